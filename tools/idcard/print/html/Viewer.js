// The idcard HTML report's viewer. It reads the data the tool wrote into
// the page (#idcard-data), loads three.js from the page itself through blob
// URLs, so that nothing is ever fetched, and builds the view, the element
// tree, the properties of the selected element and the verdict's table.

const data = JSON.parse(document.getElementById('idcard-data').textContent);
const embedded = (id) => document.getElementById(id).textContent;
const moduleUrl = (source) =>
    URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
const threeUrl = moduleUrl(embedded('three-module'));
const THREE = await import(threeUrl);
const {OrbitControls} = await import(
    moduleUrl(embedded('orbit-controls')
                  .replace('from \'three\'', `from '${threeUrl}'`)));

const make = (tag, className, text) => {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
};

// The page's frame.
const page = make('div', 'page');
page.innerHTML = `
  <header><h1></h1><span class="badge"></span></header>
  <div class="main">
    <nav class="tree"></nav>
    <div class="splitter" role="separator" aria-orientation="vertical"
      tabindex="0" title="Drag to widen the tree"></div>
    <div class="view"><canvas></canvas><div class="titles"></div>
      <div class="tip" hidden></div><div class="legend" hidden></div>
      <label class="own"><input type="checkbox"> the file's colours</label>
      <div class="buttons">
        <button class="frame-failed" type="button">Frame what failed</button>
        <button class="fit" type="button">Fit to view</button></div></div>
    <aside class="props"><p class="hint">Select an element in the tree,
      the view or the table.</p></aside>
  </div>
  <section class="verdict"></section>
  <section class="audit"></section>`;
document.body.appendChild(page);
const $ = (selector) => page.querySelector(selector);
$('h1').textContent = data.title;
document.title = data.title;

// Each side's elements by UID, and each element's parents.
const sides = data.sides.map((side, index) => {
  const byUid = new Map(side.elements.map((e) => [e.uid, e]));
  const parents = new Map();
  for (const e of side.elements) {
    for (const child of e.children) {
      if (!parents.has(child)) parents.set(child, []);
      parents.get(child).push(e.uid);
    }
  }
  return {
    ...side,
    index,
    byUid,
    parents,
    meshes: new Map(),
    group: new THREE.Group()
  };
});

// The faces under an element, the element itself included; an edge's
// faces.
function facesUnder(side, uid) {
  const found = new Set();
  const seen = new Set();
  const pending = [uid];
  while (pending.length) {
    const next = pending.pop();
    const e = side.byUid.get(next);
    if (!e || seen.has(next)) continue;
    seen.add(next);
    if (e.kind === 'FACE') found.add(next);
    // An edge shows on the faces it bounds.
    if (e.kind === 'EDGE') {
      for (const parent of side.parents.get(next) ?? [])
        if (side.byUid.get(parent)?.kind === 'FACE') found.add(parent);
    }
    pending.push(...e.children);
  }
  return found;
}

// The 3D view: one renderer, one camera, each side in its own viewport.
const canvas = $('canvas');
const renderer = new THREE.WebGLRenderer({canvas, antialias: true});
renderer.setPixelRatio(window.devicePixelRatio);
const camera = new THREE.PerspectiveCamera(35, 1, 0.1, 1000);
const headlight = new THREE.DirectionalLight(0xffffff, 2.2);
camera.add(headlight);
const controls = new OrbitControls(camera, canvas);
const edgeMaterial = new THREE.LineBasicMaterial({color: 0x30343a});
const litEdgeMaterial = new THREE.LineBasicMaterial({color: 0x2a5cff});
const dimEdgeMaterial = new THREE.LineBasicMaterial(
    {color: 0x30343a, transparent: true, opacity: 0.15});

function colourOf([r, g, b]) {
  return new THREE.Color().setRGB(
      r / 255, g / 255, b / 255, THREE.SRGBColorSpace);
}

// The colour of what is out of tolerance, one that no face of either file
// uses for itself. A failing face's edges outline it: darker on the face
// that shows the colour, the colour itself over the file's own colours.
const failure = colourOf(data.failureColour);
const failureCss = `rgb(${data.failureColour.join(',')})`;
const failureEdge = (ownColours) =>
    (ownColours ? failure.clone() : failure.clone().multiplyScalar(0.4));
const failingEdgeMaterial =
    new THREE.LineBasicMaterial({color: failureEdge(false)});

const plainEdges = (mesh) =>
    (mesh.userData.failing ? failingEdgeMaterial : edgeMaterial);

for (const side of sides) {
  side.scene = new THREE.Scene();
  side.scene.background = new THREE.Color(0xf4f5f7);
  side.scene.add(new THREE.AmbientLight(0xffffff, 1.4));
  side.scene.add(side.group);
  for (const face of side.faces) {
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute(
        'position', new THREE.Float32BufferAttribute(face.positions, 3));
    geometry.setIndex(face.triangles);
    geometry.computeVertexNormals();
    const material = new THREE.MeshLambertMaterial({
      color: colourOf(face.colour),
      side: THREE.DoubleSide,
      polygonOffset: true,
      polygonOffsetFactor: 1,
      polygonOffsetUnits: 1,
    });
    const mesh = new THREE.Mesh(geometry, material);
    mesh.userData = {
      side: side.index,
      uid: face.uid,
      failing: face.failing,
      verdict: colourOf(face.colour),
      own: colourOf(face.own)
    };
    mesh.add(new THREE.LineSegments(
        new THREE.EdgesGeometry(geometry, 40), plainEdges(mesh)));
    side.group.add(mesh);
    side.meshes.set(face.uid, mesh);
  }
}

const titles = $('.titles');
// An ID card read back, or a part without geometry, has no faces to draw.
for (const side of sides) {
  const empty = side.faces.length ? '' : ' (no faces to show)';
  titles.appendChild(make('span', '', side.title + empty));
}

function viewports() {
  const width = canvas.clientWidth;
  const height = canvas.clientHeight;
  const each = Math.floor(width / sides.length);
  return sides.map((side, i) => ({side, x: i * each, width: each, height}));
}

let renders = 0;
function render() {
  const width = canvas.clientWidth;
  const height = canvas.clientHeight;
  renderer.setSize(width, height, false);
  renderer.setScissorTest(true);
  for (const port of viewports()) {
    camera.aspect = port.width / Math.max(port.height, 1);
    camera.updateProjectionMatrix();
    renderer.setViewport(port.x, 0, port.width, port.height);
    renderer.setScissor(port.x, 0, port.width, port.height);
    port.side.scene.add(camera);
    renderer.render(port.side.scene, camera);
  }
  renders += 1;
  document.body.dataset.renders = String(renders);
}
let pending = false;
function requestRender() {
  if (pending) return;
  pending = true;
  requestAnimationFrame(() => {
    pending = false;
    render();
  });
}
controls.addEventListener('change', requestRender);
new ResizeObserver(requestRender).observe(canvas);

// Frames the meshes (every side's, when none are given).
function frame(meshes) {
  const box = new THREE.Box3();
  for (const mesh of meshes) box.expandByObject(mesh);
  if (box.isEmpty()) return;
  const sphere = box.getBoundingSphere(new THREE.Sphere());
  const radius = Math.max(sphere.radius, 1e-6);
  const port = viewports()[0];
  const aspect = port.width / Math.max(port.height, 1);
  const fov = THREE.MathUtils.degToRad(camera.fov) / 2;
  const distance =
      radius / Math.sin(Math.min(fov, Math.atan(Math.tan(fov) * aspect)));
  const direction = new THREE.Vector3(1, -1.4, 1.1).normalize();
  if (controls.target.distanceTo(camera.position) > 0 && renders > 0)
    direction.copy(camera.position).sub(controls.target).normalize();
  controls.target.copy(sphere.center);
  camera.position.copy(sphere.center)
      .addScaledVector(direction, distance * 1.05);
  camera.up.set(0, 0, 1);
  camera.near = distance / 100;
  camera.far = distance * 100;
  camera.updateProjectionMatrix();
  controls.update();
  requestRender();
}
const allMeshes = () => sides.flatMap((side) => [...side.meshes.values()]);
$('.fit').addEventListener('click', () => frame(allMeshes()));

// Every failing face of both sides in view at once; nothing to frame on a
// card, or where no face is out of tolerance.
const failingMeshes = allMeshes().filter((mesh) => mesh.userData.failing);
const frameFailed = $('.frame-failed');
frameFailed.hidden = !data.verdict;
frameFailed.disabled = !failingMeshes.length;
frameFailed.title = failingMeshes.length ?
    `Frame the ${failingMeshes.length} faces out of tolerance` :
    'No face is out of tolerance';
frameFailed.addEventListener('click', () => frame(failingMeshes));

// The faces in the file's own colours, or as the verdict shows them.
const ownColours = $('.own input');
ownColours.addEventListener('change', () => {
  for (const mesh of allMeshes())
    mesh.material.color.copy(
        ownColours.checked ? mesh.userData.own : mesh.userData.verdict);
  failingEdgeMaterial.color.copy(failureEdge(ownColours.checked));
  showFailureKey();
  requestRender();
});

// What the pointer is over: the face of a side's viewport, or nothing.
const raycaster = new THREE.Raycaster();
function faceAt(event) {
  const rect = canvas.getBoundingClientRect();
  const x = event.clientX - rect.left;
  const y = event.clientY - rect.top;
  const port = viewports().find((p) => x >= p.x && x < p.x + p.width);
  if (!port) return null;
  camera.aspect = port.width / Math.max(port.height, 1);
  camera.updateProjectionMatrix();
  const pointer = new THREE.Vector2(
      ((x - port.x) / port.width) * 2 - 1, -(y / port.height) * 2 + 1);
  raycaster.setFromCamera(pointer, camera);
  const hit =
      raycaster.intersectObjects([...port.side.meshes.values()], false)[0];
  return hit ? {side: port.side, uid: hit.object.userData.uid} : null;
}

const number = (value) =>
    (Math.abs(value) >= 1e-3 || value === 0 ? value.toFixed(4) :
                                              value.toExponential(3));

const tip = $('.tip');
canvas.addEventListener('pointermove', (event) => {
  const found = faceAt(event);
  if (!found) {
    tip.hidden = true;
    return;
  }
  const e = found.side.byUid.get(found.uid);
  const face = found.side.faces.find((f) => f.uid === found.uid);
  let text = `${e.uid}  ${e.name || '(no name)'}`;
  if (face.deviation !== null)
    text += `\ndeviation ${number(face.deviation)} mm`;
  if (face.failing) text += '\nout of tolerance';
  tip.textContent = text;
  const rect = canvas.getBoundingClientRect();
  tip.style.left = `${event.clientX - rect.left + 14}px`;
  tip.style.top = `${event.clientY - rect.top + 14}px`;
  tip.hidden = false;
});
canvas.addEventListener('pointerleave', () => {
  tip.hidden = true;
});
let down = null;
canvas.addEventListener('pointerdown', (event) => {
  down = [event.clientX, event.clientY];
});
canvas.addEventListener('pointerup', (event) => {
  // A click, not the end of a drag that turned the view.
  if (!down || Math.hypot(event.clientX - down[0], event.clientY - down[1]) > 4)
    return;
  const found = faceAt(event);
  if (found) select([[found.side.index, found.uid]], false);
});

// The legend: which colour means out of tolerance, where a face is, and
// the scale of the faces' distances, where the shape was measured.
function distancesLegend({tolerance, largest}) {
  const part = make('div', 'distances');
  if (largest <= tolerance) {
    part.textContent = `every face within the tolerance ${
        number(tolerance)} mm (the file's colours)`;
    return part;
  }
  part.append(
      make('div', '', 'largest distance of each face, mm'), make('div', 'bar'),
      make('div', 'ends'));
  part.querySelector('.bar').style.background =
      `linear-gradient(to right, #b2b4b8, ${failureCss})`;
  part.querySelector('.ends').append(
      make('span', '', `${number(tolerance)} (tolerance: the file's colours)`),
      make('span', '', number(largest)));
  return part;
}
// The failure colour's key: a patch of it, or an outline of it while the
// faces show the file's own colours.
const failureKey = make('div', 'failure-key');
function showFailureKey() {
  const swatch = make('span', 'swatch');
  if (ownColours.checked) {
    swatch.style.borderColor = failureCss;
    swatch.classList.add('outline');
  } else {
    swatch.style.background = failureCss;
  }
  failureKey.replaceChildren(
      swatch,
      ownColours.checked ? 'out of tolerance: outlined' : 'out of tolerance');
}
{
  const legend = $('.legend');
  if (failingMeshes.length) {
    showFailureKey();
    legend.appendChild(failureKey);
  }
  const scaled = sides.find((side) => side.legend);
  if (scaled) legend.appendChild(distancesLegend(scaled.legend));
  legend.hidden = !legend.childElementCount;
}

// The element tree of each side, its children listed when opened.
const tree = $('.tree');
const treeNodes = new Map();  // "side uid" -> row
function treeLabel(e) {
  return `${e.kind} ${e.uid}${e.name && e.name !== e.uid ? ` ${e.name}` : ''}`;
}
function treeItem(side, uid) {
  const e = side.byUid.get(uid);
  const item = make('li');
  const row = make('div', 'node');
  const toggle = make('span', 'toggle', e.children.length ? '+' : '');
  row.append(toggle, make('span', 'label', treeLabel(e)));
  // A label cut at the panel's edge still reads whole on hover.
  row.title = treeLabel(e);
  row.dataset.uid = uid;
  row.dataset.side = String(side.index);
  item.appendChild(row);
  treeNodes.set(`${side.index} ${uid}`, row);
  const open = () => {
    if (item.querySelector('ul') || !e.children.length) return;
    const list = make('ul');
    for (const child of e.children) list.appendChild(treeItem(side, child));
    item.appendChild(list);
    toggle.textContent = '-';
  };
  toggle.addEventListener('click', (event) => {
    event.stopPropagation();
    const list = item.querySelector('ul');
    if (list) {
      list.remove();
      toggle.textContent = '+';
    } else {
      open();
    }
  });
  row.addEventListener('click', () => select([[side.index, uid]], true));
  row.open = open;
  return item;
}
for (const side of sides) {
  if (sides.length > 1) tree.appendChild(make('h2', '', side.title));
  const root = make('ul', 'root');
  if (side.elements.length)
    root.appendChild(treeItem(side, side.elements[0].uid));
  tree.appendChild(root);
  treeNodes.get(`${side.index} ${side.elements[0]?.uid}`)?.open();
}

// Opens the tree down to uid along its first parents, and gives its row.
function revealInTree(side, uid) {
  const path = [uid];
  for (let at = uid; side.parents.has(at);) {
    at = side.parents.get(at)[0];
    path.unshift(at);
  }
  let row = null;
  for (const step of path) {
    row = treeNodes.get(`${side.index} ${step}`);
    if (!row) return null;
    if (step !== uid) row.open();
  }
  return row;
}

// The verdict: badge, notes, counts and the rows, failing first.
const verdict = data.verdict;
// A row's look by its result: a warning is shown apart from a failure.
const rowClasses = {'pass': 'ok', 'warning': 'warning', 'fail': 'fail',
                    'not checked': 'unchecked'};
const rowMarks = {'fail': '\u2717', 'warning': '!', 'not checked': '?'};
const rowClass = (row) => rowClasses[row.result] ?? 'fail';
const rowsOf = new Map();  // "side uid" -> the verdict's rows that name it
const tableRows = [];
if (verdict) {
  // The verdict the tool decided, as its word says: never decided here.
  const badges = {
    'pass': ['passed', 'passed'],
    'pass with warnings': ['passed with warnings', 'warned'],
    'unchecked': ['unchecked', 'unchecked'],
    'fail': ['failed', 'failed'],
  };
  const [said, look] = badges[verdict.verdict] ?? badges['fail'];
  const badge = $('.badge');
  badge.textContent = said;
  badge.classList.add(look);
  const section = $('.verdict');
  section.appendChild(make('h2', '', verdict.line));
  section.appendChild(make('p', 'tolerances', verdict.tolerances));
  const notes = make('ul', 'notes');
  for (const note of verdict.notes) notes.appendChild(make('li', '', note));
  section.appendChild(notes);
  if (verdict.counts.length) {
    const counts = make('table', 'counts');
    counts.innerHTML =
        '<thead><tr><th>count</th><th>before</th><th>after</th></tr></thead>';
    const body = make('tbody');
    for (const [kind, before, after] of verdict.counts) {
      const tr = make('tr', before === after ? '' : 'differs');
      tr.append(
          make('td', '', kind), make('td', 'number', String(before)),
          make('td', 'number', String(after)));
      body.appendChild(tr);
    }
    counts.appendChild(body);
    section.appendChild(counts);
  }
  const table = make('table', 'rows');
  const head = make('tr');
  head.appendChild(make('th', '', ''));
  for (const title of verdict.columns) head.appendChild(make('th', '', title));
  table.appendChild(make('thead')).appendChild(head);
  const body = table.appendChild(make('tbody'));
  verdict.rows.forEach((row) => {
    const tr = make('tr', rowClass(row));
    tr.appendChild(make('td', 'mark', rowMarks[row.result] ?? ''));
    for (const cell of row.cells) tr.appendChild(make('td', '', cell));
    if (row.implied) tr.title = row.implied;
    // What a read row names beneath its result: the entities that failed.
    if (row.details.length) {
      const details = tr.lastChild.appendChild(make('ul', 'details'));
      for (const line of row.details) details.appendChild(make('li', '', line));
    }
    const targets = [];
    // A check has one side; its rows name the part's elements twice.
    row.uids.slice(0, sides.length).forEach((uids, s) => {
      const side = sides[s];
      for (const uid of uids) {
        targets.push([side.index, uid]);
        const key = `${side.index} ${uid}`;
        if (!rowsOf.has(key)) rowsOf.set(key, []);
        rowsOf.get(key).push(row);
      }
    });
    tr.dataset.selectable = targets.length ? 'yes' : 'no';
    tr.addEventListener('click', () => {
      select(targets, true);
      for (const other of tableRows)
        other.classList.toggle('selected', other === tr);
    });
    body.appendChild(tr);
    tableRows.push(tr);
  });
  section.appendChild(table);
} else {
  $('.verdict').hidden = true;
}

// The audit trail: who made the page, when, from what command line, and the
// size and SHA-256 of each input and of the part files an assembly was read
// with.
{
  const audit = data.audit;
  const section = $('.audit');
  section.appendChild(make('h2', '', 'Audit'));
  const list = make('ul', 'notes');
  // A word with a space in it, or none at all, quoted to read as one.
  const quoted = (word) => /^\S+$/.test(word) ? word : JSON.stringify(word);
  list.append(
      make('li', '', `${audit.tool}, ${audit.date}`),
      make('li', '', ['idcard', ...audit.arguments.map(quoted)].join(' ')));
  const digest = (file) =>
      `${file.path}: ${file.bytes} bytes, SHA-256 ${file.sha256}`;
  for (const input of audit.inputs) {
    list.appendChild(make('li', '', digest(input)));
    for (const part of input.part_files ?? [])
      list.appendChild(make('li', '', `part file ${digest(part)}`));
  }
  section.appendChild(list);
}

// The properties of the selected element, with the rows that name it.
function showProperties(side, uid) {
  const props = $('.props');
  props.replaceChildren();
  const e = side.byUid.get(uid);
  props.appendChild(make('h2', 'selected-uid', e.uid));
  if (sides.length > 1) props.appendChild(make('p', 'side', side.title));
  const table = make('table', 'pairs');
  for (const [key, value] of e.pairs) {
    const tr = make('tr');
    tr.append(make('th', '', key), make('td', '', value));
    table.appendChild(tr);
  }
  const face = side.faces.find((f) => f.uid === uid);
  if (face && face.deviation !== null) {
    const tr = make('tr');
    tr.append(
        make('th', '', 'Deviation'),
        make('td', '', `${number(face.deviation)} mm`));
    table.appendChild(tr);
  }
  props.appendChild(table);
  for (const row of rowsOf.get(`${side.index} ${uid}`) || []) {
    props.appendChild(make(
        'p', `row ${rowClass(row)}`,
        `${row.cells[1]}: ${row.cells[2]} / ${row.cells[3]}, ${row.cells[5]}`));
  }
}

// Shows a face as it is, as part of the selection (its edges in blue), or
// faded behind the selection, so that the selection keeps its colours.
function shade(mesh, look) {
  const faded = look === 'dimmed';
  mesh.material.transparent = faded;
  mesh.material.opacity = faded ? 0.2 : 1;
  mesh.material.depthWrite = !faded;
  const edges = {lit: litEdgeMaterial, dimmed: dimEdgeMaterial};
  mesh.children[0].material = edges[look] ?? plainEdges(mesh);
}

// Selects elements (pairs of side and UID): the rest of the part faded, the
// tree opened to the first, its properties shown; framed when asked.
let selected = [];
function select(targets, framed) {
  for (const row of treeNodes.values()) row.classList.remove('selected');
  const lit = [];
  for (const [s, uid] of targets) {
    const side = sides[s];
    for (const face of facesUnder(side, uid)) {
      const mesh = side.meshes.get(face);
      if (mesh) lit.push(mesh);
    }
    revealInTree(side, uid)?.classList.add('selected');
  }
  const litSet = new Set(lit);
  for (const mesh of allMeshes())
    shade(mesh, !lit.length ? 'plain' : litSet.has(mesh) ? 'lit' : 'dimmed');
  selected = targets.map(([s, uid]) => ({side: s, uid}));
  document.body.dataset.selected = selected.map((t) => t.uid).join(' ');
  if (targets.length) {
    showProperties(sides[targets[0][0]], targets[0][1]);
    tree.querySelector('.node.selected')?.scrollIntoView({block: 'nearest'});
  }
  if (framed && lit.length) frame(lit);
  requestRender();
}

// The tree panel as wide as the reader drags its edge (or moves it with the
// arrow keys), so that long names of bodies can be told apart.
const main = $('.main');
const splitter = $('.splitter');
function setTreeWidth(width) {
  const widest = main.clientWidth * 0.6;
  main.style.setProperty(
      '--tree-width',
      `${Math.round(Math.min(Math.max(width, 120), widest))}px`);
}
splitter.addEventListener('pointerdown', (event) => {
  splitter.setPointerCapture(event.pointerId);
  const start = event.clientX - tree.getBoundingClientRect().width;
  const drag = (move) => setTreeWidth(move.clientX - start);
  splitter.addEventListener('pointermove', drag);
  // Released or cancelled, the pointer lets go of the edge.
  splitter.addEventListener('lostpointercapture', () => {
    splitter.removeEventListener('pointermove', drag);
  }, {once: true});
});
splitter.addEventListener('keydown', (event) => {
  const step = {ArrowLeft: -20, ArrowRight: 20}[event.key];
  if (step) setTreeWidth(tree.getBoundingClientRect().width + step);
});

// For whoever drives the page (the tool's browser test): what it shows.
window.idcardReport = {
  selected: () => selected,
  view: () => (
      {target: controls.target.toArray(), position: camera.position.toArray()}),
};

frame(allMeshes());
render();
document.body.dataset.ready = 'yes';
