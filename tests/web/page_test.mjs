// The page of build-web/ in headless Chromium, typed into with trusted key events as a user
// types: the filters, the boxes, the save dialog, Tab, and the downloaded files byte for byte
// against the golden files. Run by scripts/web.sh.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launch, serve, setLanguage, waitFor } from './browser.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../../..');
const site = path.resolve(process.env.DRAHTOLIN_WEB_DIR ?? path.join(root, 'build-web'));
const goldenDir = path.join(root, 'tests/generator/data');
const screenshot = process.env.DRAHTOLIN_WEB_SCREENSHOT;
const TestTimeout = { timeout: 60000 };

let server;
let browser;

before(async () => {
  server = await serve(site);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh page in the given language, its form shown and painted once.
async function openForm(locale = 'de-DE', scale = 1) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  page.requested = [];
  page.on('request', (request) => page.requested.push(request.url()));
  await page.setViewport({ width: 1000, height: 560, deviceScaleFactor: scale });
  page.languageSession = await setLanguage(page, locale);
  await page.goto(server.url, { timeout: 20000, waitUntil: 'load' });
  await page.waitForSelector('html[data-painted]', { timeout: 20000 });
  return page;
}

function valueOf(page, name) {
  return page.$eval(`#${name}`, (input) => input.value);
}

async function expectValue(page, name, expected) {
  await waitFor(`${name} to read ${JSON.stringify(expected)}`,
                async () => (await valueOf(page, name)) === expected).catch(async (error) => {
    assert.equal(await valueOf(page, name), expected, error.message);
  });
}

function focusedName(page) {
  return page.evaluate(() => document.activeElement?.id ?? '');
}

// Selects the field's text with the keys and types over it.
async function typeInto(page, name, text) {
  await page.focus(`#${name}`);
  await page.keyboard.press('Home');
  await page.keyboard.down('Shift');
  await page.keyboard.press('End');
  await page.keyboard.up('Shift');
  await page.keyboard.type(text);
}

// The open box: caption, text, whether it shows the stop sign.
async function openBox(page) {
  await page.waitForSelector('#box[open]', { timeout: 10000 });
  return page.evaluate(() => ({
    caption: document.getElementById('box-caption').textContent,
    text: document.getElementById('box-text').textContent,
    stop: !document.getElementById('box-stop').hidden,
    focused: document.activeElement?.id,
  }));
}

async function closeBoxWith(page, key) {
  await page.keyboard.press(key);
  await page.waitForSelector('#box:not([open])', { timeout: 10000 });
}

async function allowDownloads(folder) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  return session;
}

async function downloaded(folder, name) {
  const file = path.join(folder, name);
  await waitFor(`the download ${name}`, () => fs.existsSync(file) &&
                !fs.readdirSync(folder).some((entry) => entry.endsWith('.crdownload')))
    .catch((error) => {
      throw new Error(`${error.message}; the folder holds ${JSON.stringify(fs.readdirSync(folder))}`);
    });
  return fs.readFileSync(file);
}

test('the focus starts in the sag field, and Tab goes along the designed order', TestTimeout,
     async () => {
  const page = await openForm();
  assert.equal(await focusedName(page), 'Edit2');
  // Nothing comes from elsewhere: the page, its script and the .wasm (the icon is inside).
  assert.deepEqual(page.requested.filter((url) => !url.startsWith('data:')).map((url) => url.replace(server.url, '/')).sort(),
                   ['/', '/drahtolin.js', '/drahtolin.wasm']);
  const gaps = Array.from({ length: 20 }, (_, k) => `Edit${5 + k}`);
  const order = ['Button1', ...gaps, 'Edit26', 'Edit25', 'Button2', 'Edit3', 'Edit1', 'Edit2'];
  const visited = [];
  for (let k = 0; k < order.length; ++k) {
    await page.keyboard.press('Tab');
    await waitFor('the focus to move', async () => (await focusedName(page)) !== (visited.at(-1) ?? 'Edit2'));
    visited.push(await focusedName(page));
  }
  assert.deepEqual(visited, order);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await waitFor('Shift+Tab to go back', async () => (await focusedName(page)) === 'Edit1');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('keys pass the filters: "3.7a5" becomes "3,75" under German', TestTimeout, async () => {
  const page = await openForm('de-DE');
  assert.equal(await valueOf(page, 'Edit2'), '4,2');
  await typeInto(page, 'Edit2', '3.7a5');
  await expectValue(page, 'Edit2', '3,75');
  // A backspace lets the next character pass, until the next key-down: each key goes down
  // before its character arrives, and a character without a key-down still finds it set.
  await typeInto(page, 'Edit5', '45');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('x');
  await expectValue(page, 'Edit5', '4');
  await page.keyboard.press('Backspace');
  await page.keyboard.sendCharacter('x');
  await expectValue(page, 'Edit5', 'x');
  // Delete is a key-down only (virtual key 0x2E), carried out as the handler leaves it.
  await typeInto(page, 'Edit6', '45');
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  await expectValue(page, 'Edit6', '5');
  // The file name's filter drops what no Windows name holds; Backspace deletes.
  await typeInto(page, 'Edit25', 'a*b?c.qvlobj');
  await expectValue(page, 'Edit25', 'abc.qvlobj');
  await page.keyboard.press('Backspace');
  await expectValue(page, 'Edit25', 'abc.qvlob');
  await page.close();
});

test('under English the separator is a point, and a language change is a settings notice',
     TestTimeout, async () => {
  const page = await openForm('en-US');
  assert.equal(await valueOf(page, 'Edit2'), '4.2');
  await typeInto(page, 'Edit5', '4,5');
  await expectValue(page, 'Edit5', '4.5');
  await page.languageSession.send('Emulation.setLocaleOverride', {});
  await page.languageSession.send('Emulation.setLocaleOverride', { locale: 'de-DE' });
  await page.evaluate(() => window.dispatchEvent(new Event('languagechange')));
  await typeInto(page, 'Edit6', '4.5');
  await expectValue(page, 'Edit6', '4,5');
  // The texts typed before stay as they are.
  assert.equal(await valueOf(page, 'Edit2'), '4.2');
  await page.close();
});

const GoldenCases = [
  // Windows drops the dots and spaces at a name's end.
  { file: 'SingleGap10.qvlobj', gaps: ['10'], name: 'Süd.qvlobj. .', saved: 'Süd.qvlobj' },
  { file: 'Gaps5_10_5.qvlobj', gaps: ['5', '10', '5'], name: 'Drei.qvlobj' },
  { file: 'Gaps4,5_4,5.qvlobj', gaps: ['4.5', '4,5'], name: 'QTW.qvlobj' },
];

for (const golden of GoldenCases) {
  test(`gaps ${golden.gaps.join(' / ')}: "Erstelle!" downloads ${golden.file} byte for byte`,
       TestTimeout, async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
    const session = await allowDownloads(folder);
    const page = await openForm('de-DE');
    for (const [k, gap] of golden.gaps.entries()) {
      await typeInto(page, `Edit${5 + k}`, gap);
    }
    await expectValue(page, `Edit${4 + golden.gaps.length}`, golden.gaps.at(-1).replace('.', ','));
    if (golden.name !== 'QTW.qvlobj') {
      await typeInto(page, 'Edit25', golden.name);
      await expectValue(page, 'Edit25', golden.name);
    }
    await page.click('#Button1');
    const saved = golden.saved ?? golden.name;
    const bytes = await downloaded(folder, saved);
    assert.ok(bytes.equals(fs.readFileSync(path.join(goldenDir, golden.file))),
              `${saved} differs from ${golden.file}`);
    assert.deepEqual(fs.readdirSync(folder), [saved]);
    // Handed over in the writer's blocks: 128 bytes each but the last.
    const { blockSizes } = await page.evaluate(() => Module.lastDownload ?? null);
    assert.equal(blockSizes.reduce((sum, size) => sum + size, 0), bytes.length);
    assert.ok(blockSizes.slice(0, -1).every((size) => size === 128), `blocks ${blockSizes}`);
    assert.ok(blockSizes.at(-1) > 0 && blockSizes.at(-1) <= 128);
    assert.equal(await page.$('#box[open]'), null);
    assert.deepEqual(page.errors, []);
    await page.close();
    await session.detach();
    fs.rmSync(folder, { recursive: true, force: true });
  });
}

test('an empty file name gives the notice; the focus comes back to the form', TestTimeout,
     async () => {
  const page = await openForm();
  await typeInto(page, 'Edit5', '10');
  await page.focus('#Edit25');
  await page.keyboard.press('End');
  for (let k = 0; k < 'QTW.qvlobj'.length; ++k) {
    await page.keyboard.press('Backspace');
  }
  await expectValue(page, 'Edit25', '');
  await page.focus('#Edit5');
  await page.click('#Button1');
  const box = await openBox(page);
  assert.deepEqual(box, { caption: 'Drahtolin', text: 'Du solltest einen Dateinamen eingeben',
                          stop: false, focused: 'box-ok' });
  await closeBoxWith(page, 'Enter');
  assert.equal(await focusedName(page), 'Button1');
  await page.close();
});

test('"1,2,3" gives the error box with its period and the stop sign; long texts wrap',
     TestTimeout, async () => {
  const page = await openForm();
  await typeInto(page, 'Edit5', '1,2,3');
  await expectValue(page, 'Edit5', '1,2,3');
  await page.click('#Button1');
  const box = await openBox(page);
  assert.deepEqual(box, { caption: 'Drahtolin', text: "'1,2,3' ist kein gültiger Gleitkommawert.",
                          stop: true, focused: 'box-ok' });
  // The rest of the page is inert while the box is open.
  await page.keyboard.type('7');
  await closeBoxWith(page, 'Escape');
  assert.equal(await focusedName(page), 'Button1');
  assert.equal(await valueOf(page, 'Edit5'), '1,2,3');
  // A long text wraps at half the width of the page's window (1000 px here).
  const long = '1,'.repeat(150);
  await typeInto(page, 'Edit5', long);
  await expectValue(page, 'Edit5', long);
  await page.click('#Button1');
  await openBox(page);
  const text = await page.$eval('#box-text', (element) => {
    const { width, height } = element.getBoundingClientRect();
    return { width, height };
  });
  assert.ok(text.width <= 500 && text.width > 400 && text.height > 40,
            `${text.width} × ${text.height}`);
  await closeBoxWith(page, 'Enter');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The page as Chromium lays it out for a screen reader: every node of its accessibility tree.
async function accessibleNodes(page) {
  const nodes = [];
  const walk = (node) => {
    nodes.push(node);
    (node.children ?? []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return nodes;
}

async function drawingHeard(page) {
  const drawing = (await accessibleNodes(page)).find((node) => node.name === 'Vorschau');
  return drawing && { role: drawing.role, description: drawing.description };
}

test('a screen reader hears each field by its name, the drawing in words, a written file and ' +
     'the stop sign', TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm();
  const fields = (await accessibleNodes(page)).filter((node) => node.role === 'textbox');
  assert.equal(fields.length, 25);
  assert.equal(new Set(fields.map((node) => node.name).filter((name) => name !== '')).size, 25);
  const gap3 = fields.find((node) => node.name === 'Abstand 3: Gleis 2 bis Gleis 3');
  assert.equal(gap3?.description, 'Meter, Dezimaltrennzeichen ,');
  assert.equal(fields.find((node) => node.name === 'Dateiname')?.description,
               'Name oder Pfad der Objektdatei');
  assert.deepEqual(await drawingHeard(page),
                   { role: 'image', description: 'Bitte Gleisabstände eingeben!' });
  await typeInto(page, 'Edit5', '4,5');
  const oneGap = 'kein Gleis, Spannweite 4,50 m, Abstand 4,50 m, Fahrdrahthöhe 5,35 m, ' +
                 'Höhe oberes Richtseil 7,75 m, Durchhang 4,20 m';
  await waitFor('the drawing to be described anew',
                async () => (await drawingHeard(page))?.description === oneGap);

  // The written file is told through the live region, which nobody sees.
  await page.click('#Button1');
  await downloaded(folder, 'QTW.qvlobj');
  await waitFor('the news', async () => (await page.$eval('#news', (news) => news.textContent)) ===
                                        'Datei QTW.qvlobj geschrieben');
  const news = await page.$eval('#news', (element) => {
    const { width, height } = element.getBoundingClientRect();
    return { width, height, live: element.getAttribute('aria-live') };
  });
  assert.ok(news.width <= 1 && news.height <= 1 && news.live === 'polite', JSON.stringify(news));
  assert.equal(await page.$('#box[open]'), null);

  // An error box: an alert whose stop sign is named.
  await typeInto(page, 'Edit3', '1,2,3');
  await page.click('#Button1');
  await openBox(page);
  const box = (await accessibleNodes(page)).find((node) => node.role === 'alertdialog');
  assert.equal(box?.name, 'Drahtolin');
  assert.ok((await accessibleNodes(page)).some((node) => node.role === 'image' && node.name === 'Fehler'));
  await closeBoxWith(page, 'Enter');
  assert.deepEqual(page.errors, []);
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

test('the dialog offers glTF and OBJ; a .glb name downloads a file the validator accepts',
     TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm('de-DE');
  await typeInto(page, 'Edit5', '5');
  await typeInto(page, 'Edit6', '10');
  await typeInto(page, 'Edit7', '5');
  await page.click('#Button2');
  await page.waitForSelector('#save[open]', { timeout: 10000 });
  assert.deepEqual(await page.$eval('#save-type', (select) =>
    [...select.options].map((option) => option.textContent)),
  ['*.qvlobj', 'glTF-Binärdatei (*.glb)', 'Wavefront OBJ (*.obj)']);
  await page.select('#save-type', '*.glb');
  await page.focus('#save-name');
  await page.keyboard.type('Brücke');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#save:not([open])', { timeout: 10000 });
  await expectValue(page, 'Edit25', 'Brücke.glb');
  await page.click('#Button1');
  const bytes = await downloaded(folder, 'Brücke.glb');
  assert.deepEqual(fs.readdirSync(folder), ['Brücke.glb']);
  // Khronos' validator, pinned beside the readers' checks (scripts/web.sh installs it).
  const { default: validator } =
    await import(path.join(root, 'tests/gltf-validator/node_modules/gltf-validator/index.js'));
  const report = await validator.validateBytes(new Uint8Array(bytes), { maxIssues: 0 });
  assert.equal(report.issues.numErrors, 0);
  assert.equal(report.issues.numWarnings, 0);
  assert.equal(report.info.totalTriangleCount, 2 * 7);
  assert.deepEqual(page.errors, []);
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

test('the save dialog asks with the form\'s settings; its name reaches the field unfiltered',
     TestTimeout, async () => {
  const page = await openForm();
  await page.click('#Button2');
  await page.waitForSelector('#save[open]', { timeout: 10000 });
  assert.equal(await focusedName(page), 'save-name');
  assert.equal(await page.$eval('#save-type', (select) => select.options[0].textContent),
               '*.qvlobj');
  // Empty the first time: the field's name is not handed to the dialog.
  assert.equal(await valueOf(page, 'save-name'), '');
  await page.keyboard.type('Nord');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#save:not([open])', { timeout: 10000 });
  await expectValue(page, 'Edit25', 'Nord.qvlobj');
  assert.equal(await focusedName(page), 'Button2');

  // Cancelled: the field keeps its name. The dialog opens with the name last confirmed in
  // it, before the cancel and after it.
  await typeInto(page, 'Edit25', 'Feld.qvlobj');
  await page.click('#Button2');
  await page.waitForSelector('#save[open]', { timeout: 10000 });
  assert.equal(await valueOf(page, 'save-name'), 'Nord.qvlobj');
  await page.keyboard.type('Anders');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#save:not([open])', { timeout: 10000 });
  assert.equal(await valueOf(page, 'Edit25'), 'Feld.qvlobj');

  // A name Windows refuses: its number in the error box, and no download.
  await page.click('#Button2');
  await page.waitForSelector('#save[open]', { timeout: 10000 });
  assert.equal(await valueOf(page, 'save-name'), 'Nord.qvlobj');
  await page.keyboard.press('End');
  for (let k = 0; k < 'Nord.qvlobj'.length; ++k) {
    await page.keyboard.press('Backspace');
  }
  await page.keyboard.type('neu*');
  await page.click('#save-ok');
  await expectValue(page, 'Edit25', 'neu*.qvlobj');
  await typeInto(page, 'Edit5', '10');
  await page.click('#Button1');
  const box = await openBox(page);
  assert.equal(box.text, 'E/A-Fehler 123.');
  assert.equal(box.stop, true);
  assert.equal(await page.evaluate(() => Module.lastDownload ?? null), null);
  await closeBoxWith(page, 'Enter');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Ctrl+V is a character for the filter; a paste from the menu passes no filter', TestTimeout,
     async () => {
  const page = await openForm();
  await browser.defaultBrowserContext().overridePermissions(
    server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.evaluate(() => navigator.clipboard.writeText('1,2x*'));
  const pressCtrlV = async () => {
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
  };
  // The number filter drops the character Ctrl+V delivers, so nothing is pasted.
  await typeInto(page, 'Edit5', '4');
  await pressCtrlV();
  await page.keyboard.type('5');
  await expectValue(page, 'Edit5', '45');
  // The file name filter lets it pass: the clipboard's text arrives as it is.
  await page.focus('#Edit25');
  await page.keyboard.press('End');
  await pressCtrlV();
  await expectValue(page, 'Edit25', 'QTW.qvlobj1,2x*');
  // The paste of the context menu is an editing command, no keystroke.
  await page.focus('#Edit6');
  await page.keyboard.press('End');
  await page.keyboard.press('F13', { commands: ['paste'] });
  await expectValue(page, 'Edit6', '01,2x*');
  await page.close();
});

test('characters of an input method pass the filter when the composition ends', TestTimeout,
     async () => {
  const page = await openForm();
  await typeInto(page, 'Edit5', '4');
  await expectValue(page, 'Edit5', '4');
  const session = await page.createCDPSession();
  for (const text of ['.', 'x', '5']) {
    await session.send('Input.imeSetComposition', { text, selectionStart: 1, selectionEnd: 1 });
    await session.send('Input.insertText', { text });
  }
  await expectValue(page, 'Edit5', '4,5');
  await page.close();
});

test('the drawing is crisp at the device pixel ratio; the form has its designed size',
     TestTimeout, async () => {
  const page = await openForm('de-DE', 2);
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('Preview');
    const client = document.getElementById('client').getBoundingClientRect();
    const sag = document.getElementById('Edit2').getBoundingClientRect();
    const gap21 = document.getElementById('Edit26').getBoundingClientRect();
    return {
      backing: [canvas.width, canvas.height],
      css: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
      client: [client.width, client.height],
      sag: [sag.left - client.left, sag.top - client.top, sag.width, sag.height],
      gap21: [gap21.left - client.left, gap21.top - client.top],
    };
  });
  assert.deepEqual(layout, {
    backing: [1808, 464],
    css: [904, 232],
    client: [934, 468],
    sag: [56, 16, 33, 21],
    gap21: [865, 160],
  });
  // At another ratio the next drawing is made at that one.
  await page.setViewport({ width: 1000, height: 560, deviceScaleFactor: 3 });
  await typeInto(page, 'Edit5', '10');
  await waitFor('the drawing at ratio 3', () => page.$eval('#Preview', (canvas) =>
    canvas.width === 2712 && canvas.height === 696));
  await page.close();
});

test('the page as a user sees it', TestTimeout, async () => {
  const page = await openForm();
  await typeInto(page, 'Edit2', '3.7a5');
  await typeInto(page, 'Edit5', '4,5');
  await typeInto(page, 'Edit6', '4,5');
  await expectValue(page, 'Edit6', '4,5');
  await page.evaluate(() => WebUi.settled());
  const window = await page.$('#window');
  const picture = await window.screenshot({ type: 'png' });
  assert.ok(picture.length > 1000);
  if (screenshot) {
    fs.writeFileSync(screenshot, picture);
  }
  await page.close();
});
