// The page in Firefox ESR (Debian's, headless, over WebDriver BiDi), which has no File System
// Access API: what differs from Chromium, and what must hold in both. The filters, the
// download byte for byte and told as a download, the browser's shortcuts, the focus inside a
// box, a reload keeping the texts, a phone's width. Run by scripts/web.sh.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { expectValue, launchFirefox, serve, typeInto, valueOf, waitFor } from './browser.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../../..');
const site = path.resolve(process.env.DRAHTOLIN_WEB_DIR ?? path.join(root, 'build-web'));
const goldenDir = path.join(root, 'tests/generator/data');
const TestTimeout = { timeout: 60000 };

let server;
let browser;
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-firefox-'));

before(async () => {
  server = await serve(site);
  browser = await launchFirefox(downloads);
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

// Puppeteer sends a screen-orientation override with every viewport, which Firefox ESR 140
// (Debian 12 without its security updates) does not know; the viewport itself is set all the
// same, so only that refusal is let pass.
async function setViewport(page, size) {
  try {
    await page.setViewport(size);
  } catch (error) {
    if (!String(error?.message).includes('unknown command emulation.setScreenOrientationOverride')) {
      throw error;
    }
  }
}

async function openForm() {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await setViewport(page, { width: 1000, height: 560 });
  await page.goto(server.url, { timeout: 20000, waitUntil: 'load' });
  await page.waitForSelector('html[data-painted]', { timeout: 20000 });
  return page;
}

test('Firefox: the filters, and "Erstelle!" hands over the file, told as a download',
     TestTimeout, async () => {
  const page = await openForm();
  assert.equal(await page.evaluate(() => typeof window.showSaveFilePicker), 'undefined');
  await typeInto(page, 'Edit2', '3.7a5');
  await expectValue(page, 'Edit2', '3,75');
  await typeInto(page, 'Edit2', '4,2');
  for (const [k, gap] of ['5', '10', '5'].entries()) {
    await typeInto(page, `Edit${5 + k}`, gap);
  }
  await expectValue(page, 'Edit7', '5');
  await page.click('#Button1');
  await waitFor('the news', () => page.$eval('#news', (news) =>
    news.textContent === 'Datei QTW.qvlobj als Download übergeben'));
  const file = path.join(downloads, 'QTW.qvlobj');
  await waitFor('the download', () => fs.existsSync(file) &&
    !fs.readdirSync(downloads).some((entry) => entry.endsWith('.part')));
  assert.ok(fs.readFileSync(file).equals(fs.readFileSync(path.join(goldenDir, 'Gaps5_10_5.qvlobj'))));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Firefox: shortcuts stay the browser\'s; Tab goes round in the save dialog; a reload ' +
     'keeps the texts', TestTimeout, async () => {
  const page = await openForm();
  await page.evaluate(() => {
    window.keptKeys = [];
    window.addEventListener('keydown', (event) => {
      if (event.ctrlKey && event.key !== 'Control') { window.keptKeys.push([event.key, event.defaultPrevented]); }
    });
  });
  await typeInto(page, 'Edit5', '45');
  for (const key of ['KeyF', 'KeyL', 'KeyP', 'KeyA']) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
  }
  assert.deepEqual(await page.evaluate(() => window.keptKeys),
                   [['f', false], ['l', false], ['p', false], ['a', true]]);
  await expectValue(page, 'Edit5', '45');

  await page.click('#Button2');
  await page.waitForSelector('#save[open]', { timeout: 10000 });
  const visited = [];
  for (let k = 0; k < 5; ++k) {
    await page.keyboard.press('Tab');
    visited.push(await page.evaluate(() => document.activeElement?.id));
  }
  assert.deepEqual(visited, ['save-type', 'save-ok', 'save-cancel', 'save-name', 'save-type']);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#save:not([open])', { timeout: 10000 });

  await page.evaluate(() => WebUi.settled());
  await page.reload({ timeout: 20000, waitUntil: 'load' });
  await page.waitForSelector('html[data-painted]', { timeout: 20000 });
  assert.equal(await valueOf(page, 'Edit5'), '45');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Firefox: on a phone\'s width nothing needs sideways panning', TestTimeout, async () => {
  const page = await openForm();
  await setViewport(page, { width: 390, height: 844 });
  await waitFor('the form to fit', () => page.evaluate(() =>
    document.getElementById('Edit26').getBoundingClientRect().right <= 390));
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth -
                                         document.documentElement.clientWidth), 0);
  await page.close();
});
