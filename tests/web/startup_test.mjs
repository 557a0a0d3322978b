// The page's start in headless Chromium: the main form stands in the page before the program
// runs, element for element as the program builds it, and keys typed before the program runs
// pass the field's filter once it does, with the same result as typed later. The program is
// held back by keeping drahtolin.wasm from the page until the test lets it through. Run by
// scripts/web.sh, with DRAHTOLIN_WEB_PAGE_WITHOUT_FORM the page as linked, without its form.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { expectValue, launch, serve, setLanguage, valueOf } from './browser.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../../..');
const site = path.resolve(process.env.DRAHTOLIN_WEB_DIR ?? path.join(root, 'build-web'));
const withoutForm = process.env.DRAHTOLIN_WEB_PAGE_WITHOUT_FORM ??
  path.join(root, 'build-emscripten/web/index.html');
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

// A fresh page whose program waits until release() is called; page is the served page's
// text in place of index.html where given.
async function openHeld({ page: html = null, context = null } = {}) {
  const page = await (context ?? browser).newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.setViewport({ width: 1000, height: 560, deviceScaleFactor: 1 });
  // Every load from the network: the service worker would answer from its cache.
  await page.setBypassServiceWorker(true);
  await setLanguage(page, 'de-DE');
  await page.setRequestInterception(true);
  const held = [];
  let released = false;
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (html !== null && url.pathname === '/') {
      request.respond({ status: 200, contentType: 'text/html; charset=utf-8', body: html });
    } else if (!released && url.pathname.endsWith('.wasm')) {
      held.push(request);
    } else {
      request.continue();
    }
  });
  page.release = () => {
    released = true;
    held.splice(0).forEach((request) => request.continue());
  };
  page.hold = () => { released = false; };
  await page.goto(server.url, { timeout: 20000, waitUntil: 'domcontentloaded' });
  return page;
}

async function started(page) {
  await page.waitForSelector('html[data-painted]', { timeout: 20000 });
  await page.evaluate(() => WebUi.settled());
}

// The form as the page holds it: its elements with every attribute, the fields' texts and
// where the focus and the selection are.
function formOf(page) {
  return page.evaluate(() => {
    const active = document.activeElement;
    return {
      markup: document.getElementById('window').outerHTML +
              document.getElementById('descriptions').outerHTML,
      texts: Array.from(document.querySelectorAll('#client input'), (input) => input.value),
      focus: [active.id, active.selectionStart, active.selectionEnd],
    };
  });
}

test('the form stands in the page before the program runs, as the program builds it',
     TestTimeout, async () => {
  const page = await openHeld();
  const early = await formOf(page);
  assert.equal(await page.evaluate(() => WebUi.started()), false);
  assert.equal(await page.$eval('#window', (window) => window.hidden), false);
  assert.ok(early.markup.includes('id="Edit2"'), 'the sag field is in the page');
  // The first field has the focus and its whole text selected, as after the program's start.
  assert.deepEqual(early.focus, ['Edit2', 0, early.texts[0].length]);
  page.release();
  await started(page);
  const taken = await formOf(page);
  assert.deepEqual(taken, early, 'the program changed the form it took over');
  assert.deepEqual(page.errors, []);
  await page.close();

  // The page without its form: the program builds the same elements itself.
  const built = await openHeld({ page: fs.readFileSync(withoutForm, 'utf8') });
  assert.equal(await built.$eval('#client', (client) => client.children.length), 0);
  built.release();
  await started(built);
  assert.deepEqual(await formOf(built), taken);
  await built.close();
});

// Into the sag field, which has the focus at start, then past "Erstelle!" into the first gap.
async function typeKeys(page) {
  await page.keyboard.type('3.7a5');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.type('6,x1');
  await page.keyboard.press('Backspace');
}

test('keys typed before the program runs pass the filter in their order once it runs',
     TestTimeout, async () => {
  // The same keys after the start, for the texts they give there.
  const later = await openHeld();
  later.release();
  await started(later);
  await typeKeys(later);
  await expectValue(later, 'Edit5', '6,');
  await expectValue(later, 'Edit2', '3,75');
  const laterTexts = (await formOf(later)).texts;
  const laterFocus = await later.evaluate(() => document.activeElement.id);
  await later.close();

  const page = await openHeld();
  await typeKeys(page);
  // Nothing reached a field past its filter meanwhile.
  assert.equal(await valueOf(page, 'Edit2'), '4,2');
  assert.equal(await page.evaluate(() => WebUi.started()), false);
  page.release();
  await started(page);
  await expectValue(page, 'Edit2', '3,75');
  await expectValue(page, 'Edit5', '6,');
  assert.deepEqual((await formOf(page)).texts, laterTexts);
  assert.equal(await page.evaluate(() => document.activeElement.id), laterFocus);
  // The field goes on from where the keys left it.
  await page.keyboard.type('7');
  await expectValue(page, 'Edit5', '6,7');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a reload shows the kept texts before the program runs', TestTimeout, async () => {
  const context = await browser.createBrowserContext();
  const page = await openHeld({ context });
  page.release();
  await started(page);
  await page.keyboard.type('3,5');
  await expectValue(page, 'Edit2', '3,5');
  await page.evaluate(() => WebUi.settled());
  // The next load of the tab is held back again.
  page.hold();
  await page.reload({ timeout: 20000, waitUntil: 'domcontentloaded' });
  assert.equal(await valueOf(page, 'Edit2'), '3,5');
  assert.equal(await page.evaluate(() => WebUi.started()), false);
  page.release();
  await started(page);
  assert.equal(await valueOf(page, 'Edit2'), '3,5');
  await context.close();
});
