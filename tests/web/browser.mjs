// What the browser tests and the start-up benchmark share: a static server for a folder,
// Debian's Chromium and Firefox ESR, headless, driven by puppeteer-core, and the form's fields
// as a user types into them. Every wait has a bound.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Serves the files of root on a free port of the loopback interface; nothing else. A file's
// precompressed twin (.br, .gz beside it) is sent in its place where the browser takes that
// encoding, as a server set up for the page would.
export async function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] ?? '');
    const encoding = [['br', '.br'], ['gzip', '.gz']].find(([coding, suffix]) =>
      new RegExp(`\\b${coding}\\b`).test(accepted) && fs.existsSync(file + suffix));
    fs.readFile(encoding ? file + encoding[1] : file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'content-type': Types[path.extname(file)] ?? 'application/octet-stream',
        'cache-control': 'no-store',
        vary: 'accept-encoding',
        ...(encoding ? { 'content-encoding': encoding[0] } : {}),
      });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function chromiumPath() {
  return process.env.DRAHTOLIN_CHROMIUM ?? '/usr/bin/chromium';
}

export async function launch() {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    timeout: 30000,
    protocolTimeout: 30000,
    // Chromium names a download's file in the locale's encoding: under the C locale (a
    // machine with no LANG) "Süd.qvlobj" would arrive under another name.
    env: { ...process.env, LC_ALL: 'C.UTF-8' },
    // Root in a container has no user namespace for the sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
  });
}

export function firefoxPath() {
  return process.env.DRAHTOLIN_FIREFOX ?? '/usr/bin/firefox-esr';
}

// Debian's Firefox ESR, headless, over WebDriver BiDi, in German; downloads go to the folder
// without a question.
export async function launchFirefox(downloads) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxPath(),
    headless: true,
    timeout: 30000,
    protocolTimeout: 30000,
    env: { ...process.env, LC_ALL: 'C.UTF-8' },
    extraPrefsFirefox: {
      'intl.accept_languages': 'de-DE',
      'intl.locale.requested': 'de-DE',
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
    },
  });
}

// Makes the page's language (navigator.language, Intl, the Accept-Language header) the given
// one from its next load on; answers the session that changeLanguage takes.
export async function setLanguage(page, locale) {
  const session = await page.createCDPSession();
  await changeLanguage(session, locale);
  return session;
}

// The browser's language is another from now on (navigator.language at once, Intl as a
// page's next formatter asks).
export async function changeLanguage(session, locale) {
  const { userAgent } = await session.send('Browser.getVersion');
  await session.send('Emulation.setLocaleOverride', {});
  await session.send('Emulation.setLocaleOverride', { locale });
  await session.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: locale });
}

// Polls until condition() answers a true value; fails after the bound.
export async function waitFor(what, condition, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The form's fields as a user sees them: a field's text, waited for, typed over.
export function valueOf(page, name) {
  return page.$eval(`#${name}`, (input) => input.value);
}

export async function expectValue(page, name, expected) {
  await waitFor(`${name} to read ${JSON.stringify(expected)}`,
                async () => (await valueOf(page, name)) === expected).catch(async (error) => {
    assert.equal(await valueOf(page, name), expected, error.message);
  });
}

// Selects the field's text with the keys and types over it.
export async function typeInto(page, name, text) {
  await page.focus(`#${name}`);
  await page.keyboard.press('Home');
  await page.keyboard.down('Shift');
  await page.keyboard.press('End');
  await page.keyboard.up('Shift');
  await page.keyboard.type(text);
}

