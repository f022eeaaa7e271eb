// The browser version's benchmark: the size of what the page loads, plain and gzipped, and the
// time from navigation to the name prompt in headless Chromium, each run in a fresh browser
// profile (nothing cached, no service worker yet).
//   node web/tests/page-bench.mjs build-web [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 9);

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`.padStart(11);

const server = await serve(site);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
const times = [];
let loaded = null;
for (let run = 0; run < runs; run++) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const files = new Set();
  page.on('request', (request) => files.add(decodeURIComponent(new URL(request.url()).pathname)));
  await page.goto(server.url);
  // Milliseconds from the start of the navigation to the game waiting at its name prompt.
  const handle = await page.waitForFunction(() => window.cellboundFirstPrompt);
  const prompt = await page.evaluate(() => document.querySelector('#output .screen:last-child').textContent);
  if (!prompt.includes('Your name:')) throw new Error(`the first prompt is not the name prompt: ${prompt}`);
  times.push(await handle.jsonValue());
  loaded = loaded || files;
  await context.close();
}
await browser.close();
await server.close();

// What the page loaded up to the name prompt (the service worker then keeps the same files and
// the manifest's icons for playing offline).
let plain = 0;
let gzipped = 0;
console.log(`${'file'.padEnd(22)}${'plain'.padStart(11)}${'gzipped'.padStart(11)}`);
for (const wanted of [...loaded].sort()) {
  const name = wanted === '/' ? 'index.html' : wanted.slice(1);
  const bytes = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  plain += bytes.length;
  gzipped += packed;
  console.log(`${name.padEnd(22)}${kilobytes(bytes.length)}${kilobytes(packed)}`);
}
console.log(`${'what the page loads'.padEnd(22)}${kilobytes(plain)}${kilobytes(gzipped)}`);
let all = 0;
for (const name of fs.readdirSync(site).filter((file) => !file.endsWith('.zip'))) {
  all += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
}
console.log(`${'every file of the page'.padEnd(22)}${''.padStart(11)}${kilobytes(all)}`);

times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`navigation to the name prompt, ${runs} fresh profiles: median ${median.toFixed(0)} ms, ` +
  `fastest ${times[0].toFixed(0)} ms, slowest ${times.at(-1).toFixed(0)} ms`);
