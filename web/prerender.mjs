// Puts the main form into the page, as the program itself builds it: opens the linked page
// (index.html, drahtolin.js and drahtolin.wasm in one folder) in headless Chromium, lets the
// program build and show its form, and writes the page again with the form's elements, as the
// program left them, between its "form" markers. The browser then draws the form before the
// program has run; the program takes the elements over. Nothing of it is typed by hand, so
// that it cannot differ from what the program builds. Run by the build (web/CMakeLists.txt):
//   node web/prerender.mjs <folder> <output>
import fs from 'node:fs';
import path from 'node:path';

import { launch, serve, setLanguage } from '../tests/web/browser.mjs';

const [folder, output] = process.argv.slice(2).map((name) => path.resolve(name));
const template = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
const Begin = '<!-- form -->\n';
const End = '<!-- /form -->';
const from = template.indexOf(Begin);
const to = template.indexOf(End);
if (from < 0 || to < from) {
  throw new Error(`${folder}/index.html has no form markers`);
}

const server = await serve(folder);
const browser = await launch();
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // Wide enough for the designed size: the window is not drawn smaller.
  await page.setViewport({ width: 1600, height: 1200, deviceScaleFactor: 1 });
  // The interface is German: the texts as German settings give them.
  await setLanguage(page, 'de-DE');
  await page.goto(server.url, { timeout: 30000, waitUntil: 'load' });
  await page.waitForFunction(() => typeof WebUi === 'object' && WebUi.started(),
                             { timeout: 30000 });
  const form = await page.evaluate(async () => {
    await WebUi.settled();
    // Hidden as in the page without the form: the page's script shows it, so that without
    // JavaScript only the page's message stands.
    const window = document.getElementById('window').cloneNode(true);
    window.hidden = true;
    return `${window.outerHTML}\n` +
           `${document.getElementById('descriptions').outerHTML}\n`;
  });
  if (errors.length > 0) {
    throw new Error(`the page failed: ${errors.join('; ')}`);
  }
  fs.writeFileSync(output, template.slice(0, from + Begin.length) + form + template.slice(to));
} finally {
  await browser.close();
  server.close();
}
