// The glTF binary and OBJ files of drahtolin-cli read by independent readers: Khronos'
// glTF-Validator (0 errors, 0 warnings; its infos are listed), assimp (face counts and
// bounding box), and against the object file of the same run: every GLB vertex is the float32
// of its point, every OBJ vertex its text. Run by scripts/model3d-readers.sh with the
// program's path; DRAHTOLIN_RANDOM_ROWS sets the number of random rows (default 1000).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import validator from 'gltf-validator';

const { validateBytes } = validator;

const cli = process.env.DRAHTOLIN_CLI;
const assimp = process.env.DRAHTOLIN_ASSIMP ?? 'assimp';
const randomRows = Number(process.env.DRAHTOLIN_RANDOM_ROWS ?? 1000);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-readers-'));
const infos = new Map();
after(() => {
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`glTF-Validator infos: ${infos.size === 0 ? 'none' : ''}`);
  for (const [code, message] of infos) {
    console.log(`  ${code}: ${message}`);
  }
});

const KindNames = ['Quertragseil', 'Hänger', 'oberes Richtseil', 'unteres Richtseil', 'Seitenhalter'];
// Where each corner of a face lies on the texture, in glTF's convention (second from the top).
const CornerPlaces = [[0, 0], [0, 1], [1, 1], [1, 0]];

function run(args) {
  execFileSync(cli, ['--decimal-separator=,', ...args], { timeout: 20000, stdio: 'pipe' });
}

// The object file's point texts and face corners, read as lines.
function readObjectFile(file) {
  const text = fs.readFileSync(file, 'latin1');
  const points = [...text.matchAll(/Vekt="([^;]+);([^;]+);0"/g)].map((m) => [m[1], m[2]]);
  const faces = [...text.matchAll(/Points="(\d+);(\d+);(\d+);(\d+)"/g)].map((m) =>
    m.slice(1, 5).map(Number));
  return { points, faces };
}

function readGlb(file) {
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.readUInt32LE(0), 0x46546c67, 'magic');
  assert.equal(bytes.readUInt32LE(4), 2, 'version');
  assert.equal(bytes.readUInt32LE(8), bytes.length, 'length');
  const jsonLength = bytes.readUInt32LE(12);
  const json = JSON.parse(bytes.subarray(20, 20 + jsonLength).toString('utf8'));
  const binStart = 20 + jsonLength + 8;
  const bin = bytes.subarray(binStart, binStart + bytes.readUInt32LE(20 + jsonLength));
  const read = (accessorIndex) => {
    const accessor = json.accessors[accessorIndex];
    const view = json.bufferViews[accessor.bufferView];
    const size = { SCALAR: 1, VEC2: 2, VEC3: 3 }[accessor.type];
    const component = accessor.componentType === 5126 ? 4 : 2;
    const stride = view.byteStride ?? size * component;
    const values = [];
    for (let i = 0; i < accessor.count; ++i) {
      const element = [];
      for (let c = 0; c < size; ++c) {
        const at = view.byteOffset + (accessor.byteOffset ?? 0) + i * stride + c * component;
        element.push(component === 4 ? bin.readFloatLE(at) : bin.readUInt16LE(at));
      }
      values.push(element);
    }
    return values;
  };
  return { bytes, json, read };
}

function assimpInfo(file) {
  const out = execFileSync(assimp, ['info', file], { timeout: 20000, encoding: 'utf8' });
  const faces = Number(/^Faces:\s+(\d+)/m.exec(out)[1]);
  const point = (name) => new RegExp(`^${name} point\\s+\\(([^ ]+) ([^ ]+) ([^ ]+)\\)`, 'm')
    .exec(out).slice(1, 4).map(Number);
  return { faces, min: point('Minimum'), max: point('Maximum') };
}

function kindOf(face, segments) {
  if (face < segments) return 0;
  if (face < 2 * segments - 1) return 1;
  if (face === 2 * segments - 1) return 2;
  if (face === 2 * segments) return 3;
  return 4;
}

function closeTo(actual, expected, what) {
  // assimp prints six decimals.
  assert.ok(Math.abs(actual - expected) <= 5e-7 + 1e-6 * Math.abs(expected),
            `${what}: ${actual} against ${expected}`);
}

async function checkRun(name, texts) {
  const base = path.join(work, name);
  run([`--sag=${texts.sag}`, `--contact-wire-height=${texts.height}`,
       `--wire-distance=${texts.distance}`, `--gaps=${texts.gaps.join('/')}`,
       ...(texts.stagger ? [`--stagger=${texts.stagger.join('/')}`] : []), '--no-hints',
       `--output=${base}.qvlobj`, `--glb=${base}.glb`, `--obj=${base}.obj`]);
  const object = readObjectFile(`${base}.qvlobj`);
  const segments = texts.gaps.length;

  // The validator: no error, no warning; infos are collected for the report.
  const glb = readGlb(`${base}.glb`);
  const report = await validateBytes(new Uint8Array(glb.bytes), { maxIssues: 0 });
  const serious = report.issues.messages.filter((m) => m.severity <= 1);
  assert.deepEqual(serious, [], `${name}: validator`);
  for (const m of report.issues.messages.filter((m) => m.severity === 2)) {
    infos.set(m.code, m.message);
  }

  // Nodes per kind, in the order of the faces; each face four vertices, each the float32 of
  // its point, with the corner's texture place and the normal +z; two triangles that cover
  // its four corners, each counter-clockwise seen from +z.
  const { json, read } = glb;
  assert.equal(json.asset.generator.startsWith('Drahtolin '), true);
  assert.deepEqual(json.asset.extras['Abstände'], texts.gaps);
  assert.equal(json.asset.extras['Durchhang oberes Seil'], texts.sag);
  assert.deepEqual(json.asset.extras.Seitenverschiebungen, texts.stagger);
  // With stagger every track has its arm, after the lower cross wire's face.
  assert.equal(object.faces.length, 2 * segments + 1 + (texts.stagger ? segments - 1 : 0));
  assert.equal(json.materials[0].doubleSided, true);
  const kinds = [...new Set(object.faces.map((_, f) => kindOf(f, segments)))];
  assert.deepEqual(json.scenes[0].nodes.map((n) => json.nodes[n].name), kinds.map((k) => KindNames[k]));
  let face = 0;
  for (const nodeIndex of json.scenes[0].nodes) {
    const primitive = json.meshes[json.nodes[nodeIndex].mesh].primitives[0];
    const positions = read(primitive.attributes.POSITION);
    const normals = read(primitive.attributes.NORMAL);
    const places = read(primitive.attributes.TEXCOORD_0);
    const indices = read(primitive.indices).map((i) => i[0]);
    assert.equal(positions.length % 4, 0);
    for (let local = 0; local < positions.length / 4; ++local, ++face) {
      assert.equal(KindNames[kindOf(face, segments)], json.nodes[nodeIndex].name);
      for (let corner = 0; corner < 4; ++corner) {
        const vertex = 4 * local + corner;
        const [x, y] = object.points[object.faces[face][corner]];
        assert.deepEqual(positions[vertex], [Math.fround(Number(x)), Math.fround(Number(y)), 0],
                         `${name}: face ${face} corner ${corner}`);
        assert.deepEqual(normals[vertex], [0, 0, 1]);
        assert.deepEqual(places[vertex], CornerPlaces[corner]);
      }
      const triangles = indices.slice(6 * local, 6 * local + 6);
      assert.deepEqual([...new Set(triangles)].sort((a, b) => a - b),
                       [0, 1, 2, 3].map((c) => 4 * local + c));
      for (let t = 0; t < 6; t += 3) {
        const [a, b, c] = triangles.slice(t, t + 3).map((i) => positions[i]);
        const area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
        assert.ok(area >= 0, `${name}: face ${face} triangle runs clockwise`);
      }
    }
  }
  assert.equal(face, object.faces.length);

  // The OBJ: the object file's texts as vertices, each face forwards and backwards.
  const obj = fs.readFileSync(`${base}.obj`, 'utf8').split('\n');
  assert.equal(obj[0].startsWith('# Drahtolin '), true);
  assert.equal(obj[1], '# units: metres, y up');
  const vertices = obj.filter((l) => l.startsWith('v ')).map((l) => l.split(' ').slice(1));
  assert.deepEqual(vertices, object.points.map(([x, y]) => [x.trim(), y.trim(), '0']));
  const objFaces = obj.filter((l) => l.startsWith('f ')).map((l) =>
    l.split(' ').slice(1).map((c) => Number(c.split('/')[0]) - 1));
  assert.deepEqual(objFaces, object.faces.flatMap((f) => [f, [...f].reverse()]));
  assert.deepEqual(obj.filter((l) => l.startsWith('g ')).map((l) => l.slice(2)),
                   kinds.map((k) => KindNames[k]));
  assert.equal(fs.existsSync(`${base}.mtl`) && fs.existsSync(`${base}.png`), true);

  // assimp: the triangles, two per face in the GLB and four in the OBJ, and the box.
  const xs = object.points.map((p) => Number(p[0]));
  const ys = object.points.map((p) => Number(p[1]));
  for (const [file, triangles] of [[`${base}.glb`, 2], [`${base}.obj`, 4]]) {
    const info = assimpInfo(file);
    assert.equal(info.faces, triangles * object.faces.length, `${file}: faces`);
    closeTo(info.min[0], Math.min(...xs), `${file}: min x`);
    closeTo(info.min[1], Math.min(...ys), `${file}: min y`);
    closeTo(info.max[0], Math.max(...xs), `${file}: max x`);
    closeTo(info.max[1], Math.max(...ys), `${file}: max y`);
    assert.equal(info.min[2], 0);
    assert.equal(info.max[2], 0);
  }
}

const defaults = { sag: '4,2', height: '5,35', distance: '2,4' };
const evenGaps = (n) => Array.from({ length: n }, (_, i) => (i % 2 === 0 ? '4,5' : '3,25'));

const staggers = (n) => Array.from({ length: n - 1 }, (_, i) => (i % 2 === 0 ? '0,3' : '-0,3'));

for (const n of [1, 8, 9, 21]) {
  test(`N = ${n}, without and with stagger`, { timeout: 60000 }, async () => {
    await checkRun(`n${n}`, { ...defaults, gaps: evenGaps(n) });
    await checkRun(`n${n}s`, { ...defaults, gaps: evenGaps(n), stagger: staggers(n) });
  });
}

test('a gap of length zero and a track in the middle of the span', { timeout: 60000 }, async () => {
  await checkRun('zero', { ...defaults, gaps: ['4,5', '0,0', '4,5'] });
  await checkRun('middle', { ...defaults, gaps: ['5', '5'] });
});

// A fixed seed: the same rows on every run, so a failure can be repeated.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

test(`${randomRows} random rows`, { timeout: 600000 }, async () => {
  const next = random(24);
  const decimal = (low, high, places) => (low + next() * (high - low)).toFixed(places).replace('.', ',');
  for (let row = 0; row < randomRows; ++row) {
    const n = 1 + Math.floor(next() * 21);
    const gaps = Array.from({ length: n }, () => (next() < 0.05 ? '0,0' : decimal(0.5, 12, 3)));
    if (gaps.every((g) => g === '0,0')) gaps[0] = '4,5';
    // Every third row with stagger, each track's between -0,4 and 0,4 m.
    const stagger = row % 3 === 0
      ? Array.from({ length: n - 1 }, () => decimal(-0.4, 0.4, 2)) : undefined;
    await checkRun(`row${row}`, {
      sag: decimal(0.3, 6, 2), height: decimal(4.8, 6.5, 2), distance: decimal(0.8, 3, 2), gaps,
      stagger,
    });
    for (const ending of ['qvlobj', 'glb', 'obj', 'mtl', 'png']) {
      fs.rmSync(path.join(work, `row${row}.${ending}`));
    }
  }
});
