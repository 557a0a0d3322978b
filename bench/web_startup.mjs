// The page's cost: the sizes of build-web/'s script and .wasm (as they are, gzip and brotli
// at their highest levels), and the time from navigation to the form's first paint in
// headless Chromium, against a bare page with one input field, in one run. Needs the page
// built and tests/web's packages (bash scripts/web.sh does both):
//   node bench/web_startup.mjs [runs]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { launch, serve, setLanguage } from '../tests/web/browser.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../..');
const site = path.resolve(process.env.DRAHTOLIN_WEB_DIR ?? path.join(root, 'build-web'));
const runs = Number(process.argv[2] ?? 15);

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

// Milliseconds from the navigation's start to the page's first contentful paint and to the
// mark the page sets at its own first paint (the form's drawing), each run in a fresh page.
async function startUp(browser, url, mark) {
  const times = { contentful: [], ready: [] };
  for (let k = 0; k < runs; ++k) {
    const page = await browser.newPage();
    await setLanguage(page, 'de-DE');
    await page.goto(url, { timeout: 20000, waitUntil: 'load' });
    await page.waitForFunction(
      (name) => performance.getEntriesByName(name).length > 0 &&
        performance.getEntriesByName('first-contentful-paint').length > 0,
      { timeout: 20000 }, mark);
    const [contentful, ready] = await page.evaluate((name) => [
      performance.getEntriesByName('first-contentful-paint')[0].startTime,
      performance.getEntriesByName(name)[0].startTime,
    ], mark);
    times.contentful.push(contentful);
    times.ready.push(ready);
    await page.close();
  }
  return { contentful: median(times.contentful), ready: median(times.ready) };
}

const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'drahtolin-bare-'));
fs.writeFileSync(path.join(bare, 'index.html'), `<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Eine Eingabe</title></head>
<body><input type="text" value="4,2" autofocus>
<script>requestAnimationFrame(() => performance.mark('bare-first-paint'));</script>
</body></html>
`);

const files = ['drahtolin.js', 'drahtolin.wasm'].map((file) => ({ file, ...sizes(file) }));
const total = files.reduce((sum, f) => ({ raw: sum.raw + f.raw, gzip: sum.gzip + f.gzip,
                                          brotli: sum.brotli + f.brotli }),
                           { raw: 0, gzip: 0, brotli: 0 });
console.log('file                raw      gzip -9   brotli -11');
for (const f of [...files, { file: 'together', ...total }]) {
  console.log(`${f.file.padEnd(16)} ${String(f.raw).padStart(8)} ${String(f.gzip).padStart(9)}` +
              ` ${String(f.brotli).padStart(10)}`);
}

const pageServer = await serve(site);
const bareServer = await serve(bare);
const browser = await launch();
try {
  // One page of each first, so that the browser's own start is in neither figure.
  await startUp(browser, bareServer.url, 'bare-first-paint').catch(() => {});
  const form = await startUp(browser, pageServer.url, 'drahtolin-first-paint');
  const one = await startUp(browser, bareServer.url, 'bare-first-paint');
  console.log(`\nmedian of ${runs} loads, ms from navigation   first contentful paint   own first paint`);
  console.log(`Drahtolin (form drawn)                    ${form.contentful.toFixed(1).padStart(10)}` +
              `   ${form.ready.toFixed(1).padStart(15)}`);
  console.log(`bare page, one input                      ${one.contentful.toFixed(1).padStart(10)}` +
              `   ${one.ready.toFixed(1).padStart(15)}`);
} finally {
  await browser.close();
  pageServer.close();
  bareServer.close();
  fs.rmSync(bare, { recursive: true, force: true });
}
