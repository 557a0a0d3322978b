// The page of build-web/ in headless Chromium, typed into with trusted key events as a user
// types: what only a browser shows (pixels, downloads and file handles byte for byte against
// the golden files, the accessibility tree, the service worker, the browser's own keys and
// focus, layout at viewports, the load failures). What the form does with its events is the
// shared behaviour suite's (behaviour_test.mjs). Run by scripts/web.sh.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { changeLanguage, expectValue, launch, serve, setLanguage, typeInto, valueOf, waitFor }
  from './browser.mjs';

const axeScript = path.join(path.dirname(fileURLToPath(import.meta.url)), 'node_modules/axe-core/axe.min.js');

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

// A fresh page in the given language, its form shown and painted once. prepare runs in the
// page before its own scripts, on every load.
async function openForm(locale = 'de-DE', scale = 1, prepare = null) {
  const page = await browser.newPage();
  if (prepare) {
    await page.evaluateOnNewDocument(prepare);
  }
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

function focusedName(page) {
  return page.evaluate(() => document.activeElement?.id ?? '');
}

// The open box: caption, text, whether the stop sign is drawn (laid out, visible, with a
// size) and whether a screen reader finds it.
async function openBox(page) {
  await page.waitForSelector('#box[open]', { timeout: 10000 });
  const box = await page.evaluate(() => {
    const stop = document.getElementById('box-stop');
    const style = getComputedStyle(stop);
    const { width, height } = stop.getBoundingClientRect();
    return {
      caption: document.getElementById('box-caption').textContent,
      text: document.getElementById('box-text').textContent,
      stop: style.display !== 'none' && style.visibility === 'visible' && width > 0 && height > 0,
      focused: document.activeElement?.id,
    };
  });
  const heard = (await accessibleNodes(page)).some((node) => node.name === 'Fehler');
  assert.equal(heard, box.stop, 'the stop sign is heard exactly where it is seen');
  return box;
}

// What the live region says now.
function news(page) {
  return page.$eval('#news', (element) => element.textContent);
}

// Waits long enough for news on its way (told a moment after it is given) to arrive.
function newsDelay() {
  return new Promise((resolve) => setTimeout(resolve, 400));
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
  // Nothing comes from elsewhere: the page, its script, the .wasm (the icon is inside), the
  // manifest with its icons and the service worker.
  const SiteFiles = ['/', '/drahtolin.js', '/drahtolin.wasm', '/manifest.webmanifest', '/sw.js',
                     '/icons/drahtolin.svg', '/icons/drahtolin-256.png', '/icons/drahtolin-128.png',
                     '/icons/drahtolin-48.png'];
  const requested = page.requested.filter((url) => !url.startsWith('data:'))
    .map((url) => url.replace(server.url, '/'));
  assert.deepEqual(requested.filter((url) => !SiteFiles.includes(url)), []);
  assert.ok(['/', '/drahtolin.js', '/drahtolin.wasm'].every((url) => requested.includes(url)),
            JSON.stringify(requested));
  const gaps = Array.from({ length: 20 }, (_, k) => `Edit${5 + k}`);
  const order = ['Button1', ...gaps, 'Edit26', 'Edit25', 'Button2', 'Edit3', 'Edit1', 'Button3'];
  const visited = [];
  for (let k = 0; k < order.length; ++k) {
    await page.keyboard.press('Tab');
    await waitFor('the focus to move', async () => (await focusedName(page)) !== (visited.at(-1) ?? 'Edit2'));
    visited.push(await focusedName(page));
  }
  assert.deepEqual(visited, order);
  // The page's own order is the tab order, so the browser's Tab and a screen reader's reading
  // follow it, and no tabindex orders it; each field is entered with its text selected.
  assert.deepEqual(await page.evaluate(() => Array.from(
    document.querySelectorAll('#client input, #client button'), (element) => element.id)),
                   ['Edit2', ...order]);
  assert.equal(await page.$$eval('[tabindex]', (elements) =>
    elements.filter((element) => element.tabIndex > 0).length), 0);
  assert.ok(await page.$eval('#Edit1', (input) => input.value !== '' && input.selectionStart === 0 &&
                                                   input.selectionEnd === input.value.length));
  // After the last control the browser's Tab leaves the form (for the browser's own bar;
  // headless, round to the first).
  await page.keyboard.press('Tab');
  await waitFor('the focus to leave Button3', async () => (await focusedName(page)) !== 'Button3');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await waitFor('Shift+Tab to come back', async () => (await focusedName(page)) === 'Button3');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await waitFor('Shift+Tab to go back', async () => (await focusedName(page)) === 'Edit1');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a field the focus enters other than by a click has its text selected: typing replaces it',
     TestTimeout, async () => {
  const page = await openForm();
  // At start: the sag field's "4,2" goes.
  await page.keyboard.type('3.8');
  await expectValue(page, 'Edit2', '3,8');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await waitFor('the first gap', async () => (await focusedName(page)) === 'Edit5');
  await page.keyboard.type('4.5');
  await expectValue(page, 'Edit5', '4,5');
  // A click puts the caret where it went and selects nothing.
  const box = await (await page.$('#Edit5')).boundingBox();
  await page.mouse.click(box.x + box.width - 2, box.y + box.height / 2);
  await page.keyboard.type('1');
  await expectValue(page, 'Edit5', '4,51');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A character the browser inserts without a key (Chromium's insertText, as an input method or
// another program sends it) still finds the backspace's flag set, which only a key-down clears.
test('a character without a key-down passes a gap after a backspace', TestTimeout, async () => {
  const page = await openForm('de-DE');
  await typeInto(page, 'Edit5', '45');
  await page.keyboard.press('Backspace');
  await page.keyboard.sendCharacter('x');
  await expectValue(page, 'Edit5', '4x');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('under English the separator is a point, and a language change is a settings notice',
     TestTimeout, async () => {
  const page = await openForm('en-US');
  assert.equal(await valueOf(page, 'Edit2'), '4.2');
  await typeInto(page, 'Edit5', '4,5');
  await expectValue(page, 'Edit5', '4.5');
  await changeLanguage(page.languageSession, 'de-DE');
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
  const gap3 = fields.find((node) => node.name === 'Abstand 3 von Gleis 2 bis Gleis 3');
  assert.equal(gap3?.description, 'Meter, Dezimaltrennzeichen Komma');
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
  await waitFor('the news', async () => (await news(page)) ===
                                        'Datei QTW.qvlobj als Download übergeben');
  const region = await page.$eval('#news', (element) => {
    const { width, height } = element.getBoundingClientRect();
    return { width, height, live: element.getAttribute('aria-live') };
  });
  assert.ok(region.width <= 1 && region.height <= 1 && region.live === 'polite',
            JSON.stringify(region));
  assert.equal(await page.$('#box[open]'), null);

  // An error box: an alert whose stop sign is named.
  await typeInto(page, 'Edit3', '1,2,3');
  await page.click('#Button1');
  await openBox(page);
  const box = (await accessibleNodes(page)).find((node) => node.role === 'alertdialog');
  assert.equal(box?.name, 'Drahtolin');
  assert.equal(box?.description, "Fehler '1,2,3' ist kein gültiger Gleitkommawert.");
  assert.ok((await accessibleNodes(page)).some((node) => node.role === 'image' && node.name === 'Fehler'));
  await closeBoxWith(page, 'Escape');
  // The closed box gives the focus back to the button first; only then is the next field
  // typed into.
  await waitFor('the focus back on the button', async () => (await focusedName(page)) === 'Button1');
  assert.equal(await page.$('#box[open]'), null);
  // A notice is described by its text alone.
  await typeInto(page, 'Edit3', '5,35');
  await expectValue(page, 'Edit3', '5,35');
  await typeInto(page, 'Edit2', '');
  await page.keyboard.press('Backspace');
  await page.click('#Button1');
  await openBox(page);
  // The accessibility tree follows the box a moment later.
  const noticeHeard = async () =>
    (await accessibleNodes(page)).find((node) => node.role === 'alertdialog')?.description;
  await waitFor('the notice described by its text', async () =>
    (await noticeHeard()) === 'Bitte Eingabe machen!').catch(async (error) =>
    assert.equal(await noticeHeard(), 'Bitte Eingabe machen!', error.message));
  await closeBoxWith(page, 'Enter');
  assert.deepEqual(page.errors, []);
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

// A browser without the File System Access API (Firefox, Safari): the page's own dialog.
function withoutFilePicker() {
  delete window.showSaveFilePicker;
}

test('the dialog offers glTF and OBJ; a .glb name downloads a file the validator accepts',
     TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm('de-DE', 1, withoutFilePicker);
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
  const page = await openForm('de-DE', 1, withoutFilePicker);
  assert.equal(await page.evaluate(() => typeof window.showSaveFilePicker), 'undefined');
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

test('under forced colours the drawing takes the theme\'s ground and text', TestTimeout,
     async () => {
  const page = await openForm();
  await typeInto(page, 'Edit5', '4,5');
  // Puppeteer's own call knows no forced-colors; Chromium's protocol does.
  const emulation = await page.createCDPSession();
  await emulation.send('Emulation.setEmulatedMedia',
                       { features: [{ name: 'forced-colors', value: 'active' }] });
  // The theme's two colours, and the drawing's most frequent one and whether the text's is
  // in it.
  const seen = () => page.evaluate(() => {
    const probe = document.createElement('div');
    probe.style.cssText = 'color: CanvasText; background: Canvas; forced-color-adjust: none';
    document.body.appendChild(probe);
    const rgb = (css) => css.match(/\d+/g).slice(0, 3).join(',');
    const theme = { ground: rgb(getComputedStyle(probe).backgroundColor),
                    text: rgb(getComputedStyle(probe).color) };
    probe.remove();
    const canvas = document.getElementById('Preview');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = new Map();
    // A pixel of neither colour nor a blend of the two (the drawing's blue, brown or red).
    const [g, t] = [theme.ground, theme.text].map((c) => c.split(',').map(Number));
    const span = t.map((v, i) => v - g[i]);
    const length2 = span.reduce((sum, v) => sum + v * v, 0) || 1;
    let foreign = 0;
    for (let k = 0; k < data.length; k += 4) {
      const pixel = [data[k], data[k + 1], data[k + 2]];
      const key = pixel.join(',');
      counts.set(key, (counts.get(key) ?? 0) + 1);
      const along = Math.min(1, Math.max(0, pixel.reduce((sum, v, i) => sum + (v - g[i]) * span[i], 0) / length2));
      const off = Math.hypot(...pixel.map((v, i) => v - (g[i] + along * span[i])));
      if (off > 12) { ++foreign; }
    }
    const commonest = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
    return { theme, commonest, hasText: counts.has(theme.text), foreign };
  });
  await waitFor('the drawing in the theme\'s colours', async () => {
    const { theme, commonest, hasText, foreign } = await seen();
    return commonest === theme.ground && hasText && foreign === 0;
  }).catch(async (error) => assert.fail(`${error.message}: ${JSON.stringify(await seen())}`));
  assert.deepEqual(page.errors, []);
  await emulation.detach();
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

// The browser's save dialog, answered as a user would: with a file of the page's private
// storage (a real File System Access handle), "Nord.qvlobj", which already holds other bytes;
// the second answer is a cancel. Every call's options are kept in window.pickerCalls.
function withPickedFile() {
  window.pickerCalls = [];
  window.showSaveFilePicker = async (options) => {
    window.pickerCalls.push(JSON.parse(JSON.stringify(options)));
    if (window.pickerCalls.length === 2) {
      throw new DOMException('Der Benutzer hat abgebrochen', 'AbortError');
    }
    const folder = await navigator.storage.getDirectory();
    const handle = await folder.getFileHandle('Nord.qvlobj', { create: true });
    const writable = await handle.createWritable();
    await writable.write('alt '.repeat(5000));
    await writable.close();
    return handle;
  };
}

async function pickedBytes(page) {
  const bytes = await page.evaluate(async () => {
    const folder = await navigator.storage.getDirectory();
    const names = [];
    for await (const name of folder.keys()) {
      names.push(name);
    }
    const file = await (await folder.getFileHandle('Nord.qvlobj')).getFile();
    return { names, bytes: Array.from(new Uint8Array(await file.arrayBuffer())) };
  });
  return { names: bytes.names, bytes: Buffer.from(bytes.bytes) };
}

test('a file picked in the browser\'s dialog is replaced by each "Erstelle!", and no download',
     TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm('de-DE', 1, withPickedFile);
  for (const [k, gap] of ['5', '10', '5'].entries()) {
    await typeInto(page, `Edit${5 + k}`, gap);
  }
  await page.click('#Button2');
  await expectValue(page, 'Edit25', 'Nord.qvlobj');
  await page.click('#Button1');
  await waitFor('the news', async () => (await news(page)) === 'Datei Nord.qvlobj geschrieben');
  let picked = await pickedBytes(page);
  assert.ok(picked.bytes.equals(fs.readFileSync(path.join(goldenDir, 'Gaps5_10_5.qvlobj'))),
            'Nord.qvlobj holds another file than Gaps5_10_5.qvlobj');
  // A second run with other gaps replaces the file: one file, the new bytes only.
  await typeInto(page, 'Edit6', '0');
  await typeInto(page, 'Edit5', '10');
  await page.click('#Button1');
  await waitFor('the news again', async () => (await news(page)) === 'Datei Nord.qvlobj geschrieben');
  picked = await pickedBytes(page);
  assert.deepEqual(picked.names, ['Nord.qvlobj']);
  assert.ok(picked.bytes.equals(fs.readFileSync(path.join(goldenDir, 'SingleGap10.qvlobj'))),
            'Nord.qvlobj holds another file than SingleGap10.qvlobj');
  // The dialog was asked for the form's one type; the second time it suggests the name
  // confirmed before, and a cancel leaves the field as it is.
  await page.click('#Button2');
  await waitFor('the second dialog', () => page.evaluate(() => window.pickerCalls.length === 2));
  await page.evaluate(() => WebUi.settled());
  assert.equal(await valueOf(page, 'Edit25'), 'Nord.qvlobj');
  const calls = await page.evaluate(() => window.pickerCalls);
  // The object file first, then the 3D formats.
  const types = [
    { description: '*.qvlobj', accept: { 'application/octet-stream': ['.qvlobj'] } },
    { description: 'glTF-Binärdatei (*.glb)', accept: { 'application/octet-stream': ['.glb'] } },
    { description: 'Wavefront OBJ (*.obj)', accept: { 'application/octet-stream': ['.obj'] } },
  ];
  assert.deepEqual(calls, [
    { excludeAcceptAllOption: true, types },
    { excludeAcceptAllOption: true, suggestedName: 'Nord.qvlobj', types },
  ]);
  // Another name in the field is no picked file: it goes as a download, and is told so.
  await typeInto(page, 'Edit25', 'Anders.qvlobj');
  await page.click('#Button1');
  await downloaded(folder, 'Anders.qvlobj');
  await waitFor('the download news', async () =>
    (await news(page)) === 'Datei Anders.qvlobj als Download übergeben');
  assert.deepEqual(fs.readdirSync(folder), ['Anders.qvlobj']);
  assert.deepEqual(page.errors, []);
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

test('a picked file is still replaced after a reload of the tab; another tab downloads',
     TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm('de-DE', 1, withPickedFile);
  await typeInto(page, 'Edit5', '10');
  await page.click('#Button2');
  await expectValue(page, 'Edit25', 'Nord.qvlobj');
  await page.click('#Button1');
  await waitFor('the news', async () => (await news(page)) === 'Datei Nord.qvlobj geschrieben');
  assert.ok((await pickedBytes(page)).bytes.equals(fs.readFileSync(path.join(goldenDir, 'SingleGap10.qvlobj'))));
  await page.reload({ timeout: 20000, waitUntil: 'load' });
  await page.waitForSelector('html[data-painted]', { timeout: 20000 });
  // The kept texts name the picked file, and its handle came back with them: the run replaces
  // the file in place, with other gaps, and no dialog was asked again.
  await expectValue(page, 'Edit25', 'Nord.qvlobj');
  for (const [k, gap] of ['5', '10', '5'].entries()) {
    await typeInto(page, `Edit${5 + k}`, gap);
  }
  await page.click('#Button1');
  await waitFor('the news after the reload', async () =>
    (await news(page)) === 'Datei Nord.qvlobj geschrieben');
  const picked = await pickedBytes(page);
  assert.deepEqual(picked.names, ['Nord.qvlobj']);
  assert.ok(picked.bytes.equals(fs.readFileSync(path.join(goldenDir, 'Gaps5_10_5.qvlobj'))),
            'Nord.qvlobj holds another file than Gaps5_10_5.qvlobj');
  assert.deepEqual(await page.evaluate(() => window.pickerCalls.length), 0);
  assert.equal(await page.evaluate(() => Module.lastDownload ?? null), null);
  // Another tab knows no picked file: the same name goes as a download.
  const other = await openForm('de-DE', 1, withPickedFile);
  await typeInto(other, 'Edit5', '10');
  await typeInto(other, 'Edit25', 'Nord.qvlobj');
  await other.click('#Button1');
  const bytes = await downloaded(folder, 'Nord.qvlobj');
  assert.ok(bytes.equals(fs.readFileSync(path.join(goldenDir, 'SingleGap10.qvlobj'))));
  await waitFor('the download news', async () =>
    (await news(other)) === 'Datei Nord.qvlobj als Download übergeben');
  assert.deepEqual(page.errors, []);
  assert.deepEqual(other.errors, []);
  await other.close();
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

test('a picked file whose permission the browser asks again and is refused goes as a download',
     TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm('de-DE', 1, () => {
    window.permissionAsks = [];
    window.showSaveFilePicker = async () => ({
      kind: 'file',
      name: 'Gefragt.qvlobj',
      queryPermission: async (options) => {
        window.permissionAsks.push(['query', options.mode]);
        return 'prompt';
      },
      requestPermission: async (options) => {
        window.permissionAsks.push(['request', options.mode, navigator.userActivation.isActive]);
        return 'denied';
      },
      createWritable: async () => { throw new Error('written though refused'); },
    });
  });
  await typeInto(page, 'Edit5', '10');
  await page.click('#Button2');
  await expectValue(page, 'Edit25', 'Gefragt.qvlobj');
  await page.click('#Button1');
  const bytes = await downloaded(folder, 'Gefragt.qvlobj');
  assert.ok(bytes.equals(fs.readFileSync(path.join(goldenDir, 'SingleGap10.qvlobj'))));
  await waitFor('the download news', async () =>
    (await news(page)) === 'Datei Gefragt.qvlobj als Download übergeben');
  // Asked on the click itself, while the browser still counts it as the user's.
  assert.deepEqual(await page.evaluate(() => window.permissionAsks),
                   [['query', 'readwrite'], ['request', 'readwrite', true]]);
  assert.equal(await page.$('#box[open]'), null);
  assert.deepEqual(page.errors, []);
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

test('news is true after each outcome: a notice or an error box is never heard as written',
     TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm();
  const written = 'Datei QTW.qvlobj als Download übergeben';
  const outcomes = [
    // The notice: no stop sign, nothing heard of a file.
    { field: 'Edit5', text: '0', box: { text: 'Bitte Gleisabstände eingeben!', stop: false } },
    // A conversion error: the stop sign.
    { field: 'Edit5', text: '1,2,3', box: { text: "'1,2,3' ist kein gültiger Gleitkommawert.", stop: true } },
  ];
  for (const outcome of outcomes) {
    await typeInto(page, 'Edit5', '10');
    await page.click('#Button1');
    await waitFor('the file\'s news', async () => (await news(page)) === written);
    await typeInto(page, outcome.field, outcome.text);
    await page.click('#Button1');
    const box = await openBox(page);
    assert.deepEqual({ text: box.text, stop: box.stop }, outcome.box);
    assert.equal(await news(page), '', 'the old news is gone once the box opens');
    await closeBoxWith(page, 'Enter');
    await newsDelay();
    assert.equal(await news(page), '', 'nothing is told after the box closes');
  }
  assert.deepEqual(page.errors, []);
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

// Whether the page kept each key-down from the browser: a listener of the window's, after
// every listener of the page's own.
function recordKeyDowns() {
  window.keyDowns = [];
  window.addEventListener('keydown', (event) => {
    window.keyDowns.push({ key: event.key, kept: event.defaultPrevented });
  });
}

async function pressWith(page, modifiers, key) {
  for (const modifier of modifiers) {
    await page.keyboard.down(modifier);
  }
  await page.keyboard.press(key);
  for (const modifier of [...modifiers].reverse()) {
    await page.keyboard.up(modifier);
  }
}

test('the browser\'s shortcuts are the browser\'s in every field; the editing keys the field\'s',
     TestTimeout, async () => {
  const page = await openForm('de-DE', 1, recordKeyDowns);
  const Shortcuts = [
    // find, address bar, print, bookmark, downloads, history, zoom, the tab's number
    [['Control'], 'KeyF'], [['Control'], 'KeyL'], [['Control'], 'KeyP'], [['Control'], 'KeyD'],
    [['Control'], 'KeyJ'], [['Control'], 'KeyH'], [['Control'], 'Equal'], [['Control'], 'Digit1'],
    [['Control', 'Shift'], 'KeyI'], [['Alt'], 'KeyD'], [['Alt'], 'ArrowLeft'], [['Meta'], 'KeyL'],
  ];
  for (const field of ['Edit5', 'Edit25']) {
    await typeInto(page, field, '45');
    const before = await valueOf(page, field);
    await page.evaluate(() => { window.keyDowns = []; });
    for (const [modifiers, key] of Shortcuts) {
      await pressWith(page, modifiers, key);
    }
    await page.evaluate(() => WebUi.settled());
    const kept = await page.evaluate(() => window.keyDowns.filter((down) =>
      !['Control', 'Shift', 'Alt', 'Meta'].includes(down.key) && down.kept));
    assert.deepEqual(kept, [], `${field} keeps browser shortcuts`);
    assert.equal(await valueOf(page, field), before, `${field} took a shortcut as text`);
  }
  // Select all: the field's own, kept from the browser (the file name's filter lets its
  // character pass; the numbers' filter drops it, as the desktop form's does).
  await page.focus('#Edit25');
  await page.evaluate(() => { window.keyDowns = []; });
  await pressWith(page, ['Control'], 'KeyA');
  await page.keyboard.type('N');
  await expectValue(page, 'Edit25', 'N');
  assert.deepEqual(await page.evaluate(() => window.keyDowns.filter((down) => down.key === 'a')),
                   [{ key: 'a', kept: true }]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the focus stays inside an open box and goes round; Escape closes it', TestTimeout,
     async () => {
  const page = await openForm('de-DE', 1, withoutFilePicker);
  await page.click('#Button2');
  await page.waitForSelector('#save[open]', { timeout: 10000 });
  const forward = [];
  for (let k = 0; k < 8; ++k) {
    await page.keyboard.press('Tab');
    forward.push(await focusedName(page));
  }
  assert.deepEqual(forward, ['save-type', 'save-ok', 'save-cancel', 'save-name',
                             'save-type', 'save-ok', 'save-cancel', 'save-name']);
  await pressWith(page, ['Shift'], 'Tab');
  assert.equal(await focusedName(page), 'save-cancel');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#save:not([open])', { timeout: 10000 });
  assert.equal(await focusedName(page), 'Button2');

  // The message box has one button: Tab keeps it there, and Enter presses it.
  await typeInto(page, 'Edit5', '0');
  await page.click('#Button1');
  await openBox(page);
  for (const modifiers of [[], ['Shift'], []]) {
    await pressWith(page, modifiers, 'Tab');
    assert.equal(await focusedName(page), 'box-ok');
  }
  await closeBoxWith(page, 'Enter');
  assert.equal(await focusedName(page), 'Button1');

  // A focus moved on before the box's close event (a quick click into a field) stays there,
  // and what is typed then goes into that field.
  await page.click('#Button1');
  await openBox(page);
  await page.evaluate(() => {
    document.getElementById('box-ok').click();
    document.getElementById('Edit3').focus();
  });
  await page.waitForSelector('#box:not([open])', { timeout: 10000 });
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  assert.equal(await focusedName(page), 'Edit3');
  await typeInto(page, 'Edit3', '5,35');
  await expectValue(page, 'Edit3', '5,35');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a reload of the tab keeps the texts and the drawing; another tab starts afresh',
     TestTimeout, async () => {
  const page = await openForm();
  await typeInto(page, 'Edit5', '4,5');
  await typeInto(page, 'Edit25', 'Süd.qvlobj');
  await typeInto(page, 'Edit2', '3,75');
  await expectValue(page, 'Edit2', '3,75');
  await page.evaluate(() => WebUi.settled());
  await page.reload({ timeout: 20000, waitUntil: 'load' });
  await page.waitForSelector('html[data-painted]', { timeout: 20000 });
  assert.deepEqual(await Promise.all(['Edit2', 'Edit5', 'Edit6', 'Edit25'].map((name) => valueOf(page, name))),
                   ['3,75', '4,5', '0', 'Süd.qvlobj']);
  // The form knows them too: the drawing shows the kept gap, not the form's default.
  await waitFor('the drawing of the kept texts', async () =>
    (await drawingHeard(page))?.description?.startsWith('kein Gleis, Spannweite 4,50 m'));
  const other = await openForm();
  assert.equal(await valueOf(other, 'Edit5'), '0');
  assert.equal(await valueOf(other, 'Edit2'), '4,2');
  assert.deepEqual(page.errors, []);
  await other.close();
  await page.close();
});

test('after the first visit the page starts without the network; it is installable',
     TestTimeout, async () => {
  const context = await browser.createBrowserContext();
  const ownServer = await serve(site);
  const page = await context.newPage();
  try {
    await setLanguage(page, 'de-DE');
    await page.goto(ownServer.url, { timeout: 20000, waitUntil: 'load' });
    await page.waitForSelector('html[data-painted]', { timeout: 20000 });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.name, 'Drahtolinbau');
    assert.equal(manifest.lang, 'de');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'));
    ownServer.close();
    await page.setOfflineMode(true);
    await page.reload({ timeout: 20000, waitUntil: 'load' });
    await page.waitForSelector('html[data-painted]', { timeout: 20000 });
    await typeInto(page, 'Edit5', '4.5');
    await expectValue(page, 'Edit5', '4,5');
    assert.equal(await page.$eval('#failure', (failure) => failure.hidden), true);
  } finally {
    await page.close();
    await context.close();
    ownServer.close();
  }
});

// A load that fails: answered with an HTTP status, or its connection failing (null).
const FailedStarts = [
  { what: 'no WebAssembly', prepare: () => { delete window.WebAssembly; },
    says: /braucht WebAssembly/ },
  { what: 'the .wasm missing', file: '.wasm', status: 404,
    says: /drahtolin\.wasm ließ sich nicht laden/ },
  { what: "the .wasm's connection failing", file: '.wasm', status: null,
    says: /drahtolin\.wasm ließ sich nicht laden/ },
  { what: 'the script missing', file: '/drahtolin.js', status: 404,
    says: /drahtolin\.js ließ sich nicht laden/ },
];

for (const start of FailedStarts) {
  test(`a start with ${start.what} says so in German, with no form`, TestTimeout, async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    try {
      if (start.prepare) {
        await page.evaluateOnNewDocument(start.prepare);
      }
      if (start.file) {
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          if (!new URL(request.url()).pathname.endsWith(start.file)) {
            request.continue();
          } else if (start.status === null) {
            request.abort('connectionfailed');
          } else {
            request.respond({ status: start.status, body: '' });
          }
        });
      }
      await page.goto(server.url, { timeout: 20000, waitUntil: 'load' });
      await page.waitForSelector('#failure:not([hidden])', { visible: true, timeout: 20000 });
      assert.match(await page.$eval('#failure', (failure) => failure.textContent), start.says);
      assert.equal(await page.$eval('#window', (window) => window.hidden), true);
      const alert = (await accessibleNodes(page)).find((node) => node.role === 'alert');
      assert.ok(alert, 'the message is an alert for screen readers');
    } finally {
      await page.close();
      await context.close();
    }
  });
}

// Whether anything of the page lies beyond its width, and where the form's controls are.
function layoutOf(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const controls = Array.from(document.querySelectorAll('#client input, #client button, #client canvas'),
                                (element) => element.getBoundingClientRect());
    return {
      sideways: root.scrollWidth - root.clientWidth,
      width: root.clientWidth,
      right: Math.max(...controls.map((rect) => rect.right)),
      left: Math.min(...controls.map((rect) => rect.left)),
      bottom: Math.max(...controls.map((rect) => rect.bottom)) + window.scrollY,
      scrollHeight: root.scrollHeight,
    };
  });
}

const NarrowScreens = [
  { what: 'a phone of 390 × 844', width: 390, height: 844, scale: 3 },
  // 200 % zoom of a 1280 × 800 screen: half the CSS pixels, each of two device pixels.
  { what: '200 % zoom', width: 640, height: 400, scale: 2 },
];

for (const screen of NarrowScreens) {
  test(`on ${screen.what} nothing needs sideways panning, and the dialog stays in view`,
       TestTimeout, async () => {
    const page = await openForm('de-DE', 1, withoutFilePicker);
    await page.setViewport({ width: screen.width, height: screen.height,
                             deviceScaleFactor: screen.scale, isMobile: screen.width < 500 });
    await waitFor('the form to fit', async () => (await layoutOf(page)).right <= screen.width);
    const layout = await layoutOf(page);
    assert.equal(layout.sideways, 0, JSON.stringify(layout));
    assert.ok(layout.left >= 0 && layout.right <= layout.width, JSON.stringify(layout));
    // Every control can be scrolled to.
    assert.ok(layout.bottom <= layout.scrollHeight, JSON.stringify(layout));
    // Typing still reaches the field it shows.
    await page.click('#Edit5', { count: 3 });
    await page.keyboard.type('4.5');
    await expectValue(page, 'Edit5', '4,5');
    await page.click('#Button2');
    await page.waitForSelector('#save[open]', { timeout: 10000 });
    const dialog = await page.$eval('#save', (element) => {
      const rect = element.getBoundingClientRect();
      const name = document.getElementById('save-name').getBoundingClientRect();
      return { left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom,
               nameRight: name.right };
    });
    assert.ok(dialog.left >= 0 && dialog.right <= screen.width && dialog.top >= 0 &&
              dialog.bottom <= screen.height && dialog.nameRight <= dialog.right,
              JSON.stringify(dialog));
    await page.keyboard.press('Escape');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('the number fields ask a phone for its number keys, the file name for letters',
     TestTimeout, async () => {
  const page = await openForm();
  const modes = await page.$$eval('#client input', (inputs) =>
    Object.fromEntries(inputs.map((input) => [input.id, input.inputMode])));
  const numeric = Object.keys(modes).filter((name) => modes[name] === 'decimal');
  assert.equal(numeric.length, 24);
  assert.equal(modes.Edit25, '');
  await page.close();
});

// axe-core's rules (WCAG 2.x A and AA, and its best practices) on the page as it stands.
async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
    await page.addScriptTag({ path: axeScript });
  }
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map((violation) => ({ id: violation.id, nodes: violation.nodes.map((node) => node.target.join(' ')) })));
  return violations;
}

test('axe-core finds nothing: the form, the error box and the save dialog', TestTimeout,
     async () => {
  const page = await openForm('de-DE', 1, withoutFilePicker);
  assert.deepEqual(await axeViolations(page), [], 'the form');
  await typeInto(page, 'Edit5', '1,2,3');
  await page.click('#Button1');
  await openBox(page);
  assert.deepEqual(await axeViolations(page), [], 'the error box');
  await closeBoxWith(page, 'Enter');
  await page.click('#Button2');
  await page.waitForSelector('#save[open]', { timeout: 10000 });
  assert.deepEqual(await axeViolations(page), [], 'the save dialog');
  await page.keyboard.press('Escape');
  await page.close();
});

// The contrast ratio of two colours as CSS gives them ("rgb(r, g, b)"), after WCAG 2.
function contrast(first, second) {
  const luminance = (colour) => {
    const [red, green, blue] = colour.match(/[0-9.]+/g).slice(0, 3).map((part) => {
      const value = Number(part) / 255;
      return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

test('every field\'s border stands out 3:1, and every field and button shows its focus',
     TestTimeout, async () => {
  const page = await openForm();
  const background = await page.$eval('#client', (client) => getComputedStyle(client).backgroundColor);
  const names = await page.$$eval('#client input, #client button', (elements) => elements.map((element) => element.id));
  assert.equal(names.length, 28);
  for (const name of names) {
    await page.focus(`#${name}`);
    const look = await page.$eval(`#${name}`, (element) => {
      const style = getComputedStyle(element);
      return {
        kind: element.tagName,
        inside: style.backgroundColor,
        borders: ['Top', 'Right', 'Bottom', 'Left'].map((side) => style[`border${side}Color`]),
        widths: ['Top', 'Right', 'Bottom', 'Left'].map((side) => parseFloat(style[`border${side}Width`])),
        ring: style.outlineStyle === 'solid' ? { colour: style.outlineColor, width: parseFloat(style.outlineWidth) }
          : { colour: style.boxShadow.match(/rgb[^)]*\)/)?.[0], width: parseFloat(style.boxShadow.split(') ')[1]?.split(' ')[3] ?? '0') },
      };
    });
    if (look.kind === 'INPUT') {
      for (const border of look.borders) {
        assert.ok(contrast(border, background) >= 3 && contrast(border, look.inside) >= 3,
                  `${name}: border ${border} on ${background} and ${look.inside}`);
      }
      assert.ok(look.widths.every((width) => width >= 1), `${name}: ${look.widths}`);
    }
    assert.ok(look.ring.colour && contrast(look.ring.colour, background) >= 3 && look.ring.width >= 2,
              `${name} shows no focus ring: ${JSON.stringify(look.ring)}`);
  }
  await page.close();
});

test('the separators the page knows without asking Intl are those Intl gives', TestTimeout,
     async () => {
  const source = fs.readFileSync(path.join(root, 'platform/web/RegionalSettings.cpp'), 'utf8');
  const table = Object.fromEntries(Array.from(source.matchAll(/'([a-z]{2}(?:-[a-z]{2})?)': '([.,])'/g),
                                              (match) => [match[1], match[2]]));
  assert.ok(Object.keys(table).length > 20);
  const page = await openForm();
  const wrong = await page.evaluate((table) => Object.keys(table).filter((tag) => {
    const decimal = new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal');
    return decimal.value !== table[tag];
  }), table);
  assert.deepEqual(wrong, []);
  // The table's answer is the one the page takes: a language Intl would not be asked for.
  const separators = await page.evaluate((tags) => tags.map((tag) => {
    Object.defineProperty(navigator, 'language', { configurable: true, get: () => tag });
    return String.fromCharCode(FormattedDecimalSeparator());
  }), ['de-CH', 'DE-de', 'pt-BR', 'es-MX']);
  assert.deepEqual(separators, ['.', ',', ',', '.']);
  await page.close();
});

test('a picked file the browser will not let the page write is an error, and nothing is told',
     TestTimeout, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-web-'));
  const session = await allowDownloads(folder);
  const page = await openForm('de-DE', 1, () => {
    window.showSaveFilePicker = async () => ({
      kind: 'file',
      name: 'Gesperrt.qvlobj',
      createWritable: async () => { throw new DOMException('Keine Erlaubnis', 'NotAllowedError'); },
    });
  });
  await typeInto(page, 'Edit5', '10');
  await page.click('#Button2');
  await expectValue(page, 'Edit25', 'Gesperrt.qvlobj');
  await page.click('#Button1');
  const box = await openBox(page);
  assert.deepEqual({ text: box.text, stop: box.stop }, { text: 'Dateizugriff verweigert.', stop: true });
  await closeBoxWith(page, 'Enter');
  await newsDelay();
  assert.equal(await news(page), '');
  assert.equal(await page.evaluate(() => Module.lastDownload ?? null), null);
  assert.deepEqual(fs.readdirSync(folder), []);
  assert.deepEqual(page.errors, []);
  await page.close();
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
});

test('with JavaScript blocked the page says in German what it needs', TestTimeout, async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setJavaScriptEnabled(false);
    await page.goto(server.url, { timeout: 20000, waitUntil: 'load' });
    const shown = await page.$eval('main', (main) => main.innerText);
    assert.match(shown, /braucht JavaScript/);
    assert.equal(await page.$eval('#window', (window) => window.hidden), true);
  } finally {
    await page.close();
    await context.close();
  }
});
