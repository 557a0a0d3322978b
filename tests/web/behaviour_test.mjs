// The shared behaviour suite (tests/controls/FormBehaviour.h) on the web backend: its
// Emscripten build (web_FormBehaviour.js and .wasm beside a copy of the page) runs in headless
// Chromium, where ui.js handles its events as a user's; GoogleTest's report arrives on the
// console. Run by scripts/web.sh with DRAHTOLIN_WEB_BEHAVIOUR_DIR set to that folder.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launch, serve, setLanguage } from './browser.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../../..');
const folder = path.resolve(process.env.DRAHTOLIN_WEB_BEHAVIOUR_DIR ??
                            path.join(root, 'build-emscripten/web/behaviour'));

test('the shared behaviour suite passes on the web backend', { timeout: 120000 }, async () => {
  const server = await serve(folder);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const report = [];
    const errors = [];
    page.on('console', (message) => report.push(message.text()));
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({ width: 1000, height: 560 });
    await setLanguage(page, 'de-DE');
    await page.goto(server.url, { timeout: 20000, waitUntil: 'load' });
    await page.waitForFunction(() => window.behaviourResult !== undefined, { timeout: 100000 })
      .catch(() => {});
    const result = await page.evaluate(() => window.behaviourResult ?? null);
    const text = report.join('\n');
    console.log(text);
    assert.deepEqual(errors, []);
    assert.equal(result, 0, 'GoogleTest reports failures');
    // Every case of the suite ran and passed, however many it holds.
    assert.match(text, /\[ {2}PASSED {2}\] \d+ tests?\./);
    assert.doesNotMatch(text, /\[ {2}(FAILED|SKIPPED) {2}\]/);
  } finally {
    await browser.close();
    server.close();
  }
});
