// The page in headless Chromium, played as a player would: through the command line and the
// buttons, compared with what the terminal game does with the same moves.
//   CELLBOUND_SITE=build-web CELLBOUND_BINARY=build/cellbound node --test browser.test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.CELLBOUND_SITE || path.join(here, '../../build-web'));
const native = path.resolve(process.env.CELLBOUND_BINARY || path.join(here, '../../build/cellbound'));
const screenshots = path.resolve(process.env.CELLBOUND_SCREENSHOTS || path.join(site, '../build-wasm/screenshots'));
const wholeGame = fs.readFileSync(path.join(here, '../../tests/whole_game/whole_game_seed1_moves.txt'), 'utf8').split('\n');

const desktop = { width: 1280, height: 800 };
const phone = { width: 390, height: 844 };

let server;
let browser;
let work;

before(async () => {
  server = await serve(site);
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'cellbound-web-'));
  fs.mkdirSync(screenshots, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// A page of the game in a browser profile of its own (or the one given), at its name prompt.
async function open(query = '?seed=1', context = null, viewport = desktop) {
  const owner = context || (await browser.newContext({ viewport, acceptDownloads: true }));
  const page = await owner.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(server.url + query);
  await waitForReads(page, 1);
  return page;
}

function reads(page) {
  return page.evaluate(() => Number(document.body.dataset.reads || 0));
}

function waitForReads(page, count) {
  return page.waitForFunction(
    (wanted) => Number(document.body.dataset.reads || 0) >= wanted || document.body.dataset.state === 'ended',
    count,
  );
}

// Types each line and sends it with Enter, waiting until the game asks for the next one.
async function type(page, lines) {
  for (const line of lines) {
    const count = await reads(page);
    await page.fill('#command', line);
    await page.press('#command', 'Enter');
    await waitForReads(page, count + 1);
  }
}

// The screen the game shows now: the text since its last clear.
function screen(page) {
  return page.evaluate(() => document.querySelector('#output .screen:last-child').textContent);
}

// The terminal game's output into a pipe for these lines, in a folder of its own.
function terminal(lines, { folder = fs.mkdtempSync(path.join(work, 'native-')), args = ['--seed', '1'] } = {}) {
  const run = spawnSync(native, args, { cwd: folder, input: `${lines.join('\n')}\n` });
  assert.equal(run.status, 0, String(run.stderr));
  return run.stdout.toString('utf8');
}

// The moves of the seeded whole game (the hero is Ann) up to the first time it shows the Hallway.
async function playToTheHallway(page) {
  for (const line of wholeGame) {
    await type(page, [line]);
    if ((await screen(page)).startsWith('+Hallway+')) return;
  }
  assert.fail('the seeded whole game never showed the Hallway');
}

async function download(page, click) {
  const [file] = await Promise.all([page.waitForEvent('download'), click()]);
  const saved = path.join(work, `${Date.now()}-${file.suggestedFilename()}`);
  await file.saveAs(saved);
  return { name: file.suggestedFilename(), bytes: fs.readFileSync(saved) };
}

// The status sheet, from the room screen and back to it.
async function heroSheet(page) {
  await type(page, ['S']);
  const sheet = await screen(page);
  await type(page, ['']);
  return sheet;
}

describe('a player in the browser', () => {
  test('plays to the Hallway, saves, reloads the page and loads the hero as saved', async () => {
    const page = await open();
    await playToTheHallway(page);
    const sheet = await heroSheet(page);
    assert.match(sheet, /Hero name: \t\tAnn/);
    await type(page, ['O', 'S', 'hallway']);
    assert.match(await screen(page), /Current game has been saved as 'hallway'\./);

    // No waiting: the save reached the browser's storage before the game read on.
    await page.reload();
    await waitForReads(page, 1);
    await type(page, ['Bob', '', 'O', 'L']);
    assert.match(await screen(page), /1\. hallway/);
    await type(page, ['hallway']);
    assert.match(await screen(page), /The game has now been loaded\./);
    await type(page, ['', '1']);
    assert.match(await screen(page), /^\+Hallway\+/);
    assert.equal(await heroSheet(page), sheet);

    // The same file, exported, loads in the terminal game to the same hero.
    await page.click('#export');
    const exported = await download(page, () => page.getByRole('button', { name: 'hallway.sav' }).click());
    assert.equal(exported.name, 'hallway.sav');
    const folder = fs.mkdtempSync(path.join(work, 'export-'));
    fs.mkdirSync(path.join(folder, 'Saved games'));
    fs.writeFileSync(path.join(folder, 'Saved games', 'hallway.sav'), exported.bytes);
    const output = terminal(['Cid', '', 'O', 'L', 'hallway', '', '1', 'S'], { folder });
    assert.match(output, /\fThe game has now been loaded\./);
    assert.equal(output.split('\f').at(-1), sheet);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('sees the loader refuse a damaged saved game it imported, with the terminal\'s words', async () => {
    const page = await open();
    const damaged = Buffer.from('{"format": "cellbound-save", "version": 1, "objects": [');
    await page.setInputFiles('#import-file', { name: 'damaged.sav', mimeType: 'application/json', buffer: damaged });
    await page.waitForFunction(() => document.getElementById('status').textContent.includes("Imported 'damaged.sav'"));
    await type(page, ['Ann', '', 'O', 'L', 'damaged']);
    const refusal = await screen(page);

    const folder = fs.mkdtempSync(path.join(work, 'damaged-'));
    fs.mkdirSync(path.join(folder, 'Saved games'));
    fs.writeFileSync(path.join(folder, 'Saved games', 'damaged.sav'), damaged);
    const screens = terminal(['Ann', '', 'O', 'L', 'damaged'], { folder }).split('\f');
    assert.equal(refusal, screens.at(-1));
    assert.doesNotMatch(refusal, /has now been loaded/);

    // A file that is no saved game by its name is not taken in at all.
    await page.setInputFiles('#import-file', { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('x') });
    await page.waitForFunction(() => document.getElementById('status').textContent.includes("'notes.txt' was not imported"));
    await page.context().close();
  });

  test('downloads a transcript: the terminal\'s screens with each typed line after its prompt', async () => {
    const page = await open();
    const moves = ['Ann', ...wholeGame.slice(1, 40)];
    await type(page, moves);
    const transcript = (await download(page, () => page.click('#transcript'))).bytes.toString('utf8');

    const [first, ...rest] = transcript.split('\n');
    const version = terminal([], { args: ['--version'] }).split('\n')[0];
    assert.match(first, new RegExp(`^${version.replace(/\./g, '\\.')} transcript, seed 1, \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d UTC$`));
    const expected = terminal(moves);
    assert.equal(withoutTypedLines(rest.join('\n'), moves, expected), expected);
    await page.context().close();
  });

  test('ends the game with a word and an offer of a new one', async () => {
    const page = await open('?seed=5');
    await type(page, ['Ann', '', 'O', 'Q', 'Y']);
    await page.waitForSelector('body[data-state=ended]');
    assert.equal(await page.isVisible('#game-over'), true);
    assert.match(await page.textContent('#game-over'), /The game has ended\./);
    assert.equal(await page.isDisabled('#command'), true);
    await page.click('#new-game');
    await page.waitForSelector('body[data-state=reading]');
    assert.equal(await page.isVisible('#game-over'), false);
    await type(page, ['Dee']);
    assert.match(await screen(page), /^You wake/);
    await page.context().close();
  });

  test('is told, as at the terminal, when the address holds a seed the game cannot play', async () => {
    const page = await open('?seed=x');
    await page.waitForSelector('body[data-state=ended]');
    const told = await page.evaluate(() => document.getElementById('output').textContent);
    const run = spawnSync(native, ['--seed', 'x']);
    assert.equal(run.status, 2);
    assert.equal(told, String(run.stderr));
    assert.match(await page.textContent('#game-over'), /could not start/);
    await page.context().close();
  });

  test('keeps the saves of two tabs: the last writer of a name wins', async () => {
    const context = await browser.newContext({ viewport: desktop });
    const first = await open('?seed=2', context);
    const second = await open('?seed=3', context);
    await type(first, ['Ann', '', 'O', 'S', 'first', '', 'S', 'same', '']);
    await type(second, ['Bea', '', 'O', 'S', 'second', '', 'S', 'same', 'y', '']);
    // The first tab's listing holds what the second saved after the first tab last read it.
    await type(first, ['L']);
    const listing = await screen(first);
    for (const name of ['first', 'same', 'second']) assert.match(listing, new RegExp(`\\. ${name}\\n`));
    await type(first, ['same', '', '1']);
    assert.match(await heroSheet(first), /Hero name: \t\tBea/);
    // And a page opened afterwards finds all three.
    const third = await open('?seed=4', context);
    await type(third, ['Cid', '', 'O', 'L']);
    for (const name of ['first', 'same', 'second']) assert.match(await screen(third), new RegExp(`\\. ${name}\\n`));
    await context.close();
  });
});

describe('the page', () => {
  test('has a command line as asked, and says whether the browser keeps the saves', async () => {
    const page = await open();
    const input = page.locator('#command');
    for (const [name, value] of [['aria-label', 'Command'], ['autocomplete', 'off'], ['autocapitalize', 'off'],
      ['spellcheck', 'false'], ['enterkeyhint', 'send']]) {
      assert.equal(await input.getAttribute(name), value, name);
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    const log = page.locator('#output');
    assert.equal(await log.getAttribute('role'), 'log');
    assert.equal(await log.getAttribute('aria-live'), 'polite');
    await page.waitForFunction(() => /persistent storage (not )?granted/.test(document.getElementById('storage').textContent));
    // A click on the output leaves the focus on the command line.
    await page.click('#output');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    await page.context().close();
  });

  test('keeps a bounded scrollback of earlier screens above the current one', async () => {
    const page = await open();
    await type(page, ['Ann', '']);
    for (let i = 0; i < 40; i++) await type(page, ['R', '']);
    const counted = await page.evaluate(() => document.querySelectorAll('#output .screen').length);
    assert.ok(counted > 2 && counted <= 51, `${counted} screens`);
    // The current screen starts at the top of the view.
    const top = await page.evaluate(() => {
      const output = document.getElementById('output');
      return output.lastElementChild.getBoundingClientRect().top - output.getBoundingClientRect().top;
    });
    assert.ok(Math.abs(top) < 2, `the current screen starts ${top}px from the top`);
    await page.context().close();
  });

  test('imports a late saved game of the terminal\'s, and shows its map and symbols as the terminal does', async () => {
    // The terminal game's saves session leaves a game saved in Wilhelm's quarters.
    const folder = fs.mkdtempSync(path.join(work, 'late-'));
    terminal(fs.readFileSync(path.join(here, '../../tests/whole_game/save_and_load_seed1_moves.txt'), 'utf8').split('\n'), { folder });
    const late = fs.readFileSync(path.join(folder, 'Saved games', 'other.sav'));
    const moves = ['Ann', '', 'O', 'L', 'other', '', '1', 'P'];
    const expected = terminal(moves, { folder }).split('\f');

    const page = await open('?seed=1', null, phone);
    await page.setInputFiles('#import-file', { name: 'other.sav', mimeType: 'application/json', buffer: late });
    await page.waitForFunction(() => document.getElementById('status').textContent.includes("Imported 'other.sav'"));
    await type(page, moves);
    assert.equal(await screen(page), expected.at(-1));
    const layout = await page.evaluate(() => {
      const output = document.getElementById('output');
      const input = document.getElementById('command').getBoundingClientRect();
      return {
        wide: output.scrollWidth > output.clientWidth,
        pageWide: document.documentElement.scrollWidth > window.innerWidth,
        whiteSpace: getComputedStyle(output).whiteSpace,
        fontSize: parseFloat(getComputedStyle(output).fontSize),
        inputBottom: input.bottom,
        height: window.innerHeight,
      };
    });
    assert.equal(layout.whiteSpace, 'pre', 'no line of the map is wrapped');
    assert.ok(layout.wide, 'the map is wider than a phone and scrolls sideways');
    assert.ok(!layout.pageWide, 'the page itself does not scroll sideways');
    assert.ok(layout.fontSize >= 14, `text of ${layout.fontSize}px`);
    assert.ok(layout.inputBottom <= layout.height, 'the command line is in sight');
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844.png') });
    await page.setViewportSize(desktop);
    await page.screenshot({ path: path.join(screenshots, 'desktop-1280x800.png') });

    // The sides of the room, each behind its mark.
    await type(page, ['', 'L']);
    const look = await screen(page);
    assert.match(look, /⌂ /);
    assert.equal(look, terminal([...moves, '', 'L'], { folder }).split('\f').at(-1));
    await page.context().close();
  });

  test('passes axe-core\'s checks, with and without the export dialog open', async () => {
    const page = await open();
    await type(page, ['Ann', '', 'P']);
    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    const check = () => page.evaluate(async () => (await window.axe.run(document)).violations
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(await check(), []);
    await page.click('#export');
    assert.deepEqual(await check(), []);
    await page.context().close();
  });
});

// The transcript without the typed lines that follow the prompts, checked against what the
// terminal game writes into a pipe: where the two part, the next typed line and its line break
// must stand in the transcript.
function withoutTypedLines(transcript, typed, terminalOutput) {
  let t = 0;
  let n = 0;
  let next = 0;
  while (t < transcript.length) {
    if (n < terminalOutput.length && transcript[t] === terminalOutput[n]) {
      t += 1;
      n += 1;
      continue;
    }
    const echo = `${typed[next] ?? ''}\n`;
    assert.ok(next < typed.length && transcript.startsWith(echo, t),
      `at ${t}, the transcript holds ${JSON.stringify(transcript.slice(t, t + 40))} where the terminal wrote ${JSON.stringify(terminalOutput.slice(n, n + 40))}`);
    t += echo.length;
    next += 1;
  }
  assert.equal(next, typed.length, 'every typed line is in the transcript');
  return terminalOutput.slice(0, n);
}
