// Opens idcard HTML reports in the system's chromium, headless and offline,
// and checks what a person would see in each.
//
//   node ReportInBrowser.mjs MANIFEST.json
//
// MANIFEST is a list of reports: { "html": file, "json": the --json output
// of the same run or null (the ID card form), "screenshot": PNG to write,
// "failing": whether faces out of tolerance must show in the failure colour,
// "fileRed": whether the file colours faces red itself, "zooms": whether
// framing what failed must fill more of the view, "page": PNG of the whole
// page to write once a row or the part is selected, "own": PNG of the view
// in the file's colours, "framed": PNG of the view framed on what failed }.
// Every host name is unresolvable and every request other than the file's own
// fails the run. Prints one line per report and exits with 1 on the first
// failed check.

import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {pathToFileURL} from 'node:url';

// puppeteer-core from the pinned install beside the report's assets.
const require =
    createRequire(new URL('../../print/html/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const manifest = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const failures = [];
const check = (report, what, ok, detail = '') => {
  if (!ok)
    failures.push(`${report.html}: ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
};

const browser = await puppeteer.launch({
  executablePath: process.env.PYX_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: [
    '--no-sandbox',  // as root, chromium's sandbox will not start
    '--host-resolver-rules=MAP * ~NOTFOUND',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--window-size=1280,900',
  ],
});

// Counts the pixels of the view that show something other than its
// background, those in the failure colour's hue (shading changes only their
// lightness) and those plainly red: as the verdict colours the faces, and
// in the file's own colours. Gives one pixel in the failure colour in the
// verdict's colours alone, inside a patch of it, and whether the file's own
// colours show any such patch.
async function pixelsOf(verdictPng, ownPng, failure) {
  const page = await browser.newPage();
  const source = (png) =>
      `data:image/png;base64,${Buffer.from(png).toString('base64')}`;
  const counts =
      await page.evaluate(async (verdictSource, ownSource, failure) => {
        const pixels = async (src) => {
          const image = new Image();
          image.src = src;
          await image.decode();
          const canvas = document.createElement('canvas');
          canvas.width = image.width;
          canvas.height = image.height;
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          return {
            width: image.width,
            data: context.getImageData(0, 0, image.width, image.height).data
          };
        };
        const verdict = await pixels(verdictSource);
        const own = await pixels(ownSource);
        const isRed = (data, i) => data[i] > 140 &&
            data[i] - data[i + 1] > 90 && data[i] - data[i + 2] > 90;
        const hue = (r, g, b) => {
          const max = Math.max(r, g, b);
          const span = max - Math.min(r, g, b);
          if (!span) return {hue: 0, saturation: 0, value: max};
          const h = max === r ? (g - b) / span :
              max === g       ? 2 + (b - r) / span :
                                4 + (r - g) / span;
          return {
            hue: (h * 60 + 360) % 360,
            saturation: span / max,
            value: max
          };
        };
        const marked = hue(...failure);
        const isFailure = (data, i) => {
          const p = hue(data[i], data[i + 1], data[i + 2]);
          const apart = Math.abs(p.hue - marked.hue);
          return p.saturation > 0.5 && p.value > 60 &&
              Math.min(apart, 360 - apart) < 18;
        };
        const {width} = verdict;
        const patchAt = (p, is) => [-3, 0, 3].every(
            (dy) => [-3, 0, 3].every((dx) => is(p + dy * width + dx)));
        const failureOnly = (p) =>
            isFailure(verdict.data, p * 4) && !isFailure(own.data, p * 4);
        let shown = 0;
        let red = 0;
        let ownRed = 0;
        let failing = 0;
        let ownFailing = 0;
        let failingAt = null;
        let ownPatch = false;
        for (let p = 0; p < verdict.data.length / 4; p += 1) {
          const i = p * 4;
          const d = verdict.data;
          if (Math.abs(d[i] - 0xf4) + Math.abs(d[i + 1] - 0xf5) +
                  Math.abs(d[i + 2] - 0xf7) >
              30)
            shown += 1;
          if (isRed(d, i)) red += 1;
          if (isRed(own.data, i)) ownRed += 1;
          if (isFailure(d, i)) failing += 1;
          if (isFailure(own.data, i)) ownFailing += 1;
          if (!failingAt && patchAt(p, failureOnly))
            failingAt = [p % width, Math.floor(p / width)];
          ownPatch = ownPatch || patchAt(p, (q) => isFailure(own.data, q * 4));
        }
        return {
          all: verdict.data.length / 4,
          shown,
          red,
          ownRed,
          failing,
          ownFailing,
          failingAt,
          ownPatch
        };
      }, source(verdictPng), source(ownPng), failure);
  await page.close();
  return counts;
}

const twoFrames = (page) => page.evaluate(
    () => new Promise(
        (done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function open(report) {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 900});
  const errors = [];
  const requests = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn')
      errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (/^(file|data|blob|about):/.test(url)) {
      request.continue();
    } else {
      requests.push(url);
      request.abort('internetdisconnected');
    }
  });
  await page.goto(pathToFileURL(report.html).href, {waitUntil: 'load'});
  await page.waitForSelector('body[data-ready="yes"]', {timeout: 30000});
  return {page, errors, requests};
}

// What the legend shows: the failure colour's key and the distance scale.
const legendOf = (page) => page.$eval(
    '.legend', (l) => ({
                 shown: !l.hidden,
                 key: l.querySelector('.failure-key')?.textContent,
                 swatch: l.querySelector('.swatch')?.style.background,
                 distances: l.querySelector('.distances')?.textContent,
                 bar: !!l.querySelector('.bar'),
               }));

// The legend names the failure colour where a face fails, and explains the
// distance scale where the shape was measured: a bar from the tolerance to
// the largest distance, or, where every face is within, that sentence alone.
function checkLegend(report, legend, rows, failure) {
  check(
      report, 'the legend keys the failure colour where a face fails',
      !!legend.key === report.failing &&
          (!legend.key ||
           (legend.key.includes('out of tolerance') &&
            legend.swatch === `rgb(${failure.join(', ')})`)),
      JSON.stringify(legend));
  const shape = rows.filter((r) => r.property === 'shape');
  check(
      report, 'a legend of the distance scale where the shape was measured',
      !!legend.distances === shape.length > 0 &&
          legend.shown === (report.failing || shape.length > 0),
      JSON.stringify(legend));
  if (!shape.length || !legend.distances) return;
  const within = shape.every((r) => r.ok);
  const numbers = legend.distances.match(/\d+\.\d+/g) ?? [];
  check(
      report,
      within ?
          'a passing legend says every face is within the tolerance, once' :
          'a failing legend runs from the tolerance to the largest',
      within ? /^every face within the tolerance \d+\.\d+ mm/.test(
                   legend.distances) &&
              numbers.length === 1 && !legend.bar :
               legend.bar && numbers.length === 2 &&
              Number(numbers[1]) > Number(numbers[0]),
      legend.distances);
}

// The box of the faces that fail on either side, from the report's data.
const failingBox = (page) => page.$eval('#idcard-data', (d) => {
  const low = [Infinity, Infinity, Infinity];
  const high = [-Infinity, -Infinity, -Infinity];
  for (const side of JSON.parse(d.textContent).sides) {
    for (const face of side.faces.filter((f) => f.failing)) {
      face.positions.forEach((v, i) => {
        low[i % 3] = Math.min(low[i % 3], v);
        high[i % 3] = Math.max(high[i % 3], v);
      });
    }
  }
  return {low, high, empty: low[0] === Infinity};
});

// "Frame what failed" aims the camera at the centre of the failing faces'
// box and brings them nearer; with nothing failing it cannot be pressed.
async function checkFrameWhatFailed(
    report, page, canvas, shot, ownShot, failure) {
  const button = await page.$eval(
      '.frame-failed', (b) => ({hidden: b.hidden, disabled: b.disabled}));
  const box = await failingBox(page);
  if (!report.json) {
    check(report, 'no frame-what-failed button on a card', button.hidden);
    return;
  }
  check(
      report, 'frame what failed can be pressed exactly where a face fails',
      !button.hidden && button.disabled === box.empty, JSON.stringify(button));
  if (box.empty) return;
  await page.click('.frame-failed');
  await twoFrames(page);
  const view = await page.evaluate(() => window.idcardReport.view());
  const centre = box.low.map((v, i) => (v + box.high[i]) / 2);
  const size = Math.hypot(...box.high.map((v, i) => v - box.low[i]));
  const off = Math.hypot(...view.target.map((v, i) => v - centre[i]));
  check(
      report, 'frame what failed aims at the failing faces\' centre',
      off <= size * 1e-4 + 1e-6, `target ${view.target}, centre ${centre}`);
  const framed = await canvas.screenshot({path: report.framed});
  const before = await pixelsOf(shot, ownShot, failure);
  const after = await pixelsOf(framed, ownShot, failure);
  if (report.zooms) {
    check(
        report, 'frame what failed brings the failing faces nearer',
        after.failing > before.failing * 1.3,
        `${before.failing} pixels in the failure colour, ${
            after.failing} framed`);
  }
  await page.click('.fit');
  await twoFrames(page);
}

// The tree panel widens as its edge is dragged, and the view narrows to
// make room; every row names its element whole on hover.
async function checkTreeResizes(report, page) {
  const widths = () => page.evaluate(() => {
    const rect = (selector) =>
        document.querySelector(selector).getBoundingClientRect();
    return {
      tree: rect('.tree').width,
      view: rect('canvas').width,
      height: rect('canvas').height,
      main: rect('.main').height,
    };
  });
  const before = await widths();
  const edge = await (await page.$('.splitter')).boundingBox();
  const y = edge.y + edge.height / 2;
  await page.mouse.move(edge.x + edge.width / 2, y);
  await page.mouse.down();
  await page.mouse.move(edge.x + edge.width / 2 + 160, y, {steps: 4});
  await page.mouse.up();
  await twoFrames(page);
  const after = await widths();
  check(
      report,
      'dragging the tree\'s edge widens it, the view gives way in width alone',
      Math.abs(after.tree - before.tree - 160) <= 2 &&
          Math.abs(before.view - after.view - 160) <= 2 &&
          Math.abs(after.height - after.main) <= 1,
      `${JSON.stringify(before)} then ${JSON.stringify(after)}`);
  // The arrow keys move the focused edge too.
  await page.focus('.splitter');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  const keyed = await widths();
  check(
      report, 'the arrow keys move the tree\'s edge',
      Math.abs(after.tree - keyed.tree - 40) <= 2,
      `${after.tree} then ${keyed.tree}`);
  const untitled = await page.$$eval(
      '.tree .node',
      (rows) =>
          rows.filter((r) => r.title !== r.querySelector('.label').textContent)
              .length);
  check(
      report, 'every tree row names its element whole on hover', untitled === 0,
      `${untitled} rows without`);
}

async function checkReport(report) {
  const started = Date.now();
  const {page, errors, requests} = await open(report);
  // Two frames drawn, so that each screenshot shows what was rendered.
  await twoFrames(page);
  const canvas = await page.$('canvas');
  const box = await canvas.boundingBox();
  const shot = await canvas.screenshot({path: report.screenshot});
  // The file's colours without the legend, whose scale shows the failure
  // colour on purpose.
  await page.click('.own input');
  await page.$eval('.legend', (l) => (l.style.visibility = 'hidden'));
  await twoFrames(page);
  const ownShot = await canvas.screenshot({path: report.own});
  await page.$eval('.legend', (l) => (l.style.visibility = ''));
  await page.click('.own input');
  await twoFrames(page);
  const failure = await page.$eval(
      '#idcard-data', (d) => JSON.parse(d.textContent).failureColour);
  // The audit block shows what the data carries: the date and each input
  // with its size and digest; a verdict's heading is its verdict line.
  const audit = await page.$eval('#idcard-data', (d) => {
    const {audit, verdict} = JSON.parse(d.textContent);
    const shown = document.querySelector('.audit').textContent;
    const heading = document.querySelector('.verdict h2');
    return {
      inputs: audit.inputs.length,
      shown: shown.includes(audit.date) &&
          audit.inputs.every(
              (i) => shown.includes(`${i.bytes} bytes, SHA-256 ${i.sha256}`)),
      verdict: !verdict || (heading && heading.textContent === verdict.line),
    };
  });
  check(
      report, 'the audit block shows the date and each input\'s digest',
      audit.inputs > 0 && audit.shown && audit.verdict, JSON.stringify(audit));
  const pixels = await pixelsOf(shot, ownShot, failure);
  check(
      report, 'the canvas shows the part', pixels.shown > pixels.all * 0.02,
      `${pixels.shown} of ${pixels.all} pixels differ from the background`);
  const marked = pixels.failing - pixels.ownFailing;
  const counted = `${pixels.failing} pixels in the failure colour ${failure}, ${
      pixels.ownFailing} in the file's colours`;
  // No face of the file shows the failure colour itself (the outline of a
  // failing face, a line, is no patch of it).
  check(
      report, 'the file\'s own colours show no patch of the failure colour',
      !pixels.ownPatch, counted);
  if (report.failing) {
    check(
        report, 'failing faces show the failure colour',
        marked > pixels.all * 0.002 && pixels.failingAt, counted);
    check(
        report, 'the faces within tolerance are not in the failure colour',
        pixels.shown - pixels.failing > pixels.all * 0.005);
  } else {
    check(
        report, 'nothing shows the failure colour', pixels.failing === 0,
        counted);
  }
  if (report.fileRed) {
    // The file's red face, within tolerance, stays red and is no failure.
    check(
        report, 'a face the file colours red stays red, the failure another',
        pixels.red > pixels.all * 0.01 &&
            Math.abs(pixels.red - pixels.ownRed) < pixels.all * 0.002 &&
            !(failure[0] > 140 && failure[0] - failure[1] > 90 &&
              failure[0] - failure[2] > 90),
        `${pixels.red} red pixels, ${pixels.ownRed} in the file's colours, ` +
            `failure colour ${failure}`);
  }

  // Hovering a failing face names it, out of tolerance (before a click
  // frames another view).
  if (report.failing && pixels.failingAt) {
    await page.mouse.move(
        box.x + pixels.failingAt[0], box.y + pixels.failingAt[1]);
    const tip =
        await page.$eval('.tip', (t) => (t.hidden ? '' : t.textContent));
    check(
        report, 'hovering a failing face shows its UID, out of tolerance',
        /FACE-\d+/.test(tip) && tip.includes('out of tolerance'),
        JSON.stringify(tip));
  }

  await checkFrameWhatFailed(report, page, canvas, shot, ownShot, failure);
  await checkTreeResizes(report, page);

  if (report.json) {
    const rows = JSON.parse(readFileSync(report.json, 'utf8')).rows;
    const shown = await page.$$eval(
        'table.rows tbody tr',
        (trs) => trs.map((tr) => ({
                           cells: [...tr.children].map((td) => td.textContent),
                           failing: tr.classList.contains('fail'),
                           selectable: tr.dataset.selectable === 'yes',
                         })));
    const key = (element, property) => `${element}\u0000${property}`;
    // A PMI or attribute item's row shows the item's name for its property.
    const expected =
        rows.map((r) => key(r.element, r.item ?? r.property)).sort();
    const listed = shown.map((r) => key(r.cells[1], r.cells[2])).sort();
    check(
        report, 'the table lists every row of the --json output',
        JSON.stringify(expected) === JSON.stringify(listed),
        `${listed.length} rows shown, ${expected.length} in JSON`);
    checkLegend(report, await legendOf(page), rows, failure);
    const failing = rows.filter((r) => !r.ok).length;
    const firstOk = shown.findIndex((r) => !r.failing);
    check(
        report, 'failing rows come first, marked',
        shown.filter((r) => r.failing && r.cells[0] !== '').length ===
                failing &&
            (firstOk === -1 || firstOk === failing));
    // A click on a row selects its element, in the tree and in the panel:
    // the last failing row that names one (the narrowest), else the first.
    const failingRows =
        shown.map((r, i) => (r.failing && r.selectable ? i : -1))
            .filter((i) => i >= 0);
    const index = failingRows.length ? failingRows.at(-1) :
                                       shown.findIndex((r) => r.selectable);
    if (check(report, 'a row names an element of the view', index >= 0)) {
      await page.click(`table.rows tbody tr:nth-child(${index + 1})`);
      const state = await page.evaluate(
          () => ({
            selected: window.idcardReport.selected().map((s) => s.uid),
            panel: document.querySelector('.props .selected-uid')?.textContent,
            tree: document.querySelector('.tree .node.selected')?.dataset.uid,
          }));
      check(
          report, 'a click on a row selects its element',
          state.selected.length > 0 && state.selected.includes(state.panel) &&
              state.selected.includes(state.tree),
          JSON.stringify(state));
    }
  } else {
    await page.click('.tree .node');
    const panel =
        await page.$eval('.props .selected-uid', (h) => h.textContent);
    check(
        report, 'a click in the tree shows the element', panel === 'PART-1',
        panel);
  }

  await twoFrames(page);
  await page.screenshot({path: report.page});
  check(report, 'no console error', errors.length === 0, errors.join(' | '));
  check(
      report, 'no request left the file', requests.length === 0,
      requests.join(' '));
  await page.close();
  console.log(
      `${report.html}: ${pixels.shown} pixels of the part, ${
          marked} in the failure colour ${failure}, ` +
      `checked in ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

try {
  for (const report of manifest) await checkReport(report);
} finally {
  await browser.close();
}
for (const failure of failures) console.error(`FAILED ${failure}`);
process.exit(failures.length ? 1 : 0);
