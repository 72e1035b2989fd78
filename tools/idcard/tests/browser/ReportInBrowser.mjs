// Opens idcard HTML reports in the system's chromium, headless and offline,
// and checks what a person would see in each.
//
//   node ReportInBrowser.mjs MANIFEST.json
//
// MANIFEST is a list of reports: { "html": file, "json": the --json output
// of the same run or null (the ID card form), "screenshot": PNG to write,
// "red": whether failing faces must show red, "page": PNG of the whole
// page to write once a row or the part is selected }. Every host name is
// unresolvable and every request other than the file's own fails the run.
// Prints one line per report and exits with 1 on the first failed check.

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
// background, and those plainly red: as the verdict colours the faces, and
// in the file's own colours (a file may colour a face red itself). Gives
// one pixel red in the verdict's colours alone, inside a red patch.
async function pixelsOf(verdictPng, ownPng) {
  const page = await browser.newPage();
  const source = (png) =>
      `data:image/png;base64,${Buffer.from(png).toString('base64')}`;
  const counts = await page.evaluate(async (verdictSource, ownSource) => {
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
    const isRed = (data, i) => data[i] > 140 && data[i] - data[i + 1] > 90 &&
        data[i] - data[i + 2] > 90;
    const {width} = verdict;
    const redOnly = (p) =>
        isRed(verdict.data, p * 4) && !isRed(own.data, p * 4);
    let shown = 0;
    let red = 0;
    let ownRed = 0;
    let redAt = null;
    for (let p = 0; p < verdict.data.length / 4; p += 1) {
      const i = p * 4;
      const d = verdict.data;
      if (Math.abs(d[i] - 0xf4) + Math.abs(d[i + 1] - 0xf5) +
              Math.abs(d[i + 2] - 0xf7) >
          30)
        shown += 1;
      if (isRed(d, i)) red += 1;
      if (isRed(own.data, i)) ownRed += 1;
      const patch = [-3, 0, 3].every(
          (dy) => [-3, 0, 3].every((dx) => redOnly(p + dy * width + dx)));
      if (!redAt && patch) redAt = [p % width, Math.floor(p / width)];
    }
    return {all: verdict.data.length / 4, shown, red, ownRed, redAt};
  }, source(verdictPng), source(ownPng));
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

async function checkReport(report) {
  const started = Date.now();
  const {page, errors, requests} = await open(report);
  // Two frames drawn, so that each screenshot shows what was rendered.
  await twoFrames(page);
  const canvas = await page.$('canvas');
  const box = await canvas.boundingBox();
  const shot = await canvas.screenshot({path: report.screenshot});
  await page.click('.own input');
  await twoFrames(page);
  const ownShot = await canvas.screenshot();
  await page.click('.own input');
  await twoFrames(page);
  const pixels = await pixelsOf(shot, ownShot);
  check(
      report, 'the canvas shows the part', pixels.shown > pixels.all * 0.02,
      `${pixels.shown} of ${pixels.all} pixels differ from the background`);
  const redder = pixels.red - pixels.ownRed;
  if (report.red) {
    check(
        report, 'failing faces show red',
        redder > pixels.all * 0.002 && pixels.redAt,
        `${pixels.red} red pixels, ${pixels.ownRed} in the file's colours`);
    check(
        report, 'the faces within tolerance are not red',
        pixels.shown - pixels.red > pixels.all * 0.005);
  } else {
    check(
        report, 'nothing is red that the file did not colour so', redder === 0,
        `${pixels.red} red pixels, ${pixels.ownRed} in the file's colours`);
  }

  // Hovering a red face names it, out of tolerance (before a click
  // frames another view).
  if (report.red && pixels.redAt) {
    await page.mouse.move(box.x + pixels.redAt[0], box.y + pixels.redAt[1]);
    const tip =
        await page.$eval('.tip', (t) => (t.hidden ? '' : t.textContent));
    check(
        report, 'hovering a red face shows its UID, out of tolerance',
        /FACE-\d+/.test(tip) && tip.includes('out of tolerance'),
        JSON.stringify(tip));
  }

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
    const expected = rows.map((r) => key(r.element, r.property)).sort();
    const listed = shown.map((r) => key(r.cells[1], r.cells[2])).sort();
    check(
        report, 'the table lists every row of the --json output',
        JSON.stringify(expected) === JSON.stringify(listed),
        `${listed.length} rows shown, ${expected.length} in JSON`);
    // Faces measured against the other side are coloured on a scale, which
    // a legend explains.
    const legend = await page.$eval('.legend', (l) => !l.hidden);
    check(
        report, 'a legend of the distance scale where the shape was measured',
        legend === rows.some((r) => r.property === 'shape'));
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
          redder} red for the verdict, ` +
      `checked in ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

try {
  for (const report of manifest) await checkReport(report);
} finally {
  await browser.close();
}
for (const failure of failures) console.error(`FAILED ${failure}`);
process.exit(failures.length ? 1 : 0);
