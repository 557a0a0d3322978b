// The page's cost: the sizes of build-web/'s page, script and .wasm (as they are, gzip and
// brotli at their highest levels), and, in headless Chromium, the time from navigation to the
// first contentful paint, to the form's own first paint, to the moment a field takes keys
// (its focus, with a listener in place that keeps each key for the field's filter), and to the
// moment a key typed then shows in the field, past the filter (typed as soon as the field has
// the focus), against a bare page with one input field, in one run: over loopback, and at 10 Mbit/s with the compressed files and without them. Every
// load is a first visit (no service worker, no cache). Needs the page built and tests/web's
// packages (bash scripts/web.sh does both):
//   node bench/web_startup.mjs [runs]
// DRAHTOLIN_WEB_DIR=<folder> measures another build of the page.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { launch, serve, setLanguage } from '../tests/web/browser.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../..');
const site = path.resolve(process.env.DRAHTOLIN_WEB_DIR ?? path.join(root, 'build-web'));
const runs = Number(process.argv[2] ?? 20);
// 10 Mbit/s both ways, in bytes per second as the protocol takes them.
const TenMegabits = { offline: false, latency: 0, downloadThroughput: 1.25e6, uploadThroughput: 1.25e6 };

function sizes(file) {
  const bytes = fs.readFileSync(path.join(site, file));
  return {
    raw: bytes.length,
    gzip: zlib.gzipSync(bytes, { level: 9 }).length,
    brotli: zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 },
    }).length,
  };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The first input that gets the focus: from then on the page takes keys. Then the first frame
// in which its text differs from the text it had: the typed key's effect.
function watchForKeys() {
  addEventListener('focusin', (event) => {
    if (event.target.tagName === 'INPUT' && window.takesKeysAt === undefined) {
      window.takesKeysAt = performance.now();
      const input = event.target;
      const text = input.value;
      const watch = () => {
        if (input.value !== text) {
          window.keyShownAt = performance.now();
        } else {
          requestAnimationFrame(watch);
        }
      };
      requestAnimationFrame(watch);
    }
  }, true);
}

// Milliseconds from the navigation's start, medians over the runs, each in a fresh page.
async function startUp(browser, url, mark, network) {
  const times = { contentful: [], painted: [], keys: [], shown: [] };
  for (let k = 0; k < runs; ++k) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setBypassServiceWorker(true);
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(watchForKeys);
    const session = await setLanguage(page, 'de-DE');
    if (network) {
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', network);
    }
    const loaded = page.goto(url, { timeout: 30000, waitUntil: 'load' });
    // A key as soon as a field takes keys.
    await page.waitForFunction(() => window.takesKeysAt !== undefined,
                               { timeout: 30000, polling: 1 });
    await page.keyboard.press('Digit7');
    await loaded;
    await page.waitForFunction(
      (name) => performance.getEntriesByName(name).length > 0 &&
        performance.getEntriesByName('first-contentful-paint').length > 0 &&
        window.keyShownAt !== undefined,
      { timeout: 30000 }, mark);
    const [contentful, painted, keys, shown] = await page.evaluate((name) => [
      performance.getEntriesByName('first-contentful-paint')[0].startTime,
      performance.getEntriesByName(name)[0].startTime,
      window.takesKeysAt,
      window.keyShownAt,
    ], mark);
    times.contentful.push(contentful);
    times.painted.push(painted);
    times.keys.push(keys);
    times.shown.push(shown);
    await context.close();
  }
  return { contentful: median(times.contentful), painted: median(times.painted),
           keys: median(times.keys), shown: median(times.shown) };
}

const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-bare-'));
fs.writeFileSync(path.join(bare, 'index.html'), `<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Eine Eingabe</title></head>
<body><input type="text" value="4,2" autofocus>
<script>requestAnimationFrame(() => performance.mark('bare-first-paint'));</script>
</body></html>
`);
// The same page without its precompressed files, as a server that sends files as they are.
const plain = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-plain-'));
fs.cpSync(site, plain, { recursive: true, filter: (file) => !/\.(br|gz)$/.test(file) });

const files = ['index.html', 'drahtolin.js', 'drahtolin.wasm'].map((file) => ({ file, ...sizes(file) }));
const total = files.reduce((sum, f) => ({ raw: sum.raw + f.raw, gzip: sum.gzip + f.gzip,
                                          brotli: sum.brotli + f.brotli }),
                           { raw: 0, gzip: 0, brotli: 0 });
console.log('file                raw      gzip -9   brotli -11');
for (const f of [...files, { file: 'together', ...total }]) {
  console.log(`${f.file.padEnd(16)} ${String(f.raw).padStart(8)} ${String(f.gzip).padStart(9)}` +
              ` ${String(f.brotli).padStart(10)}`);
}

const servers = { page: await serve(site), plain: await serve(plain), bare: await serve(bare) };
const browser = await launch();
try {
  // One page of each first, so that the browser's own start is in no figure.
  await startUp(browser, servers.bare.url, 'bare-first-paint').catch(() => {});
  await startUp(browser, servers.page.url, 'drahtolin-first-paint').catch(() => {});
  const rows = [
    ['Drahtolin, loopback', servers.page, 'drahtolin-first-paint', null],
    ['bare page, loopback', servers.bare, 'bare-first-paint', null],
    ['Drahtolin, 10 Mbit/s, compressed', servers.page, 'drahtolin-first-paint', TenMegabits],
    ['Drahtolin, 10 Mbit/s, as they are', servers.plain, 'drahtolin-first-paint', TenMegabits],
    ['bare page, 10 Mbit/s', servers.bare, 'bare-first-paint', TenMegabits],
  ];
  console.log(`\nmedians of ${runs} loads, ms from navigation   contentful paint   own first paint` +
              '   takes keys   key shown');
  for (const [what, server, mark, network] of rows) {
    const times = await startUp(browser, server.url, mark, network);
    console.log(`${what.padEnd(38)} ${times.contentful.toFixed(1).padStart(16)}` +
                ` ${times.painted.toFixed(1).padStart(17)} ${times.keys.toFixed(1).padStart(12)}` +
                ` ${times.shown.toFixed(1).padStart(11)}`);
  }
} finally {
  await browser.close();
  Object.values(servers).forEach((server) => server.close());
  fs.rmSync(bare, { recursive: true, force: true });
  fs.rmSync(plain, { recursive: true, force: true });
}
