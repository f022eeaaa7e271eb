// Draws the page's PNG icons from web/page/icon.svg with headless Chromium, at the sizes the web
// app manifest names. The PNG files are kept in the repository; run this after changing the SVG.
//   node web/tests/render-icons.mjs
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const pageFolder = path.join(path.dirname(fileURLToPath(import.meta.url)), '../page');
const svg = fs.readFileSync(path.join(pageFolder, 'icon.svg'), 'utf8');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
for (const size of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  await page.setContent(`<body style="margin:0">${svg.replace('<svg ', `<svg width="${size}" height="${size}" `)}</body>`);
  await page.screenshot({ path: path.join(pageFolder, `icon-${size}.png`), omitBackground: true });
  await page.close();
}
await browser.close();
