// The page in headless Chromium, played as a player would: through the command line and the
// buttons, compared with what the terminal game does with the same moves.
//   CELLBOUND_SITE=build-web CELLBOUND_BINARY=build/cellbound node --test browser.test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.CELLBOUND_SITE || path.join(here, '../../build-web'));
const native = path.resolve(process.env.CELLBOUND_BINARY || path.join(here, '../../build/cellbound'));
const screenshots = path.resolve(process.env.CELLBOUND_SCREENSHOTS || path.join(site, '../build-wasm/screenshots'));
const wholeGame = fs.readFileSync(path.join(here, '../../tests/whole_game/whole_game_seed1_moves.txt'), 'utf8').split('\n');

// Whether the terminal game keeps the game under way and takes it up with --continue: the
// page's Continue needs it.
const keeps = spawnSync(native, ['--help']).stdout.toString().includes('--continue');
const needsKeeping = keeps ? false : 'needs a game that keeps the game under way (cellbound --continue)';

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
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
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

// What the page shows in screen-reader mode, where nothing is cleared, without the lines the
// player sent: as the game tells it into a pipe.
function told(page) {
  return page.evaluate(() => [...document.querySelectorAll('#output .passage')].map((passage) => {
    const copy = passage.cloneNode(true);
    copy.querySelectorAll('.typed').forEach((typed) => typed.remove());
    return copy.textContent;
  }).join(''));
}

// Waits until the page's game number `count` asks for its first line.
async function waitForGame(page, count) {
  await page.waitForFunction((wanted) => Number(document.body.dataset.games) === wanted &&
    ['reading', 'ended'].includes(document.body.dataset.state), count);
}

// The terminal game's output into a pipe as a transcript keeps it: a blank line and a rule where
// the window was cleared (once for clears with nothing between), and each tab as the blanks to
// its stop of eight.
function asTranscript(output) {
  const rule = `\n${'='.repeat(60)}\n`;
  return output.replace(/\f+/g, rule).split('\n').map((line) => {
    let shown = '';
    let column = 0;
    for (const c of line) {
      const blanks = 8 - (column % 8);
      shown += c === '\t' ? ' '.repeat(blanks) : c;
      column += c === '\t' ? blanks : 1;
    }
    return shown;
  }).join('\n');
}

// The last game's part of a transcript that holds several: from its first line on.
function lastGame(transcript) {
  return transcript.slice(transcript.lastIndexOf('\ncellbound ') + 1);
}

// A throwaway file with these bytes.
function fileOf(name, bytes) {
  const file = path.join(fs.mkdtempSync(path.join(work, 'file-')), name);
  fs.writeFileSync(file, bytes);
  return file;
}

// The terminal game's output into a pipe for these lines, in a folder of its own.
function terminal(lines, { folder = fs.mkdtempSync(path.join(work, 'native-')), args = ['--seed', '1'] } = {}) {
  const run = spawnSync(native, args, { cwd: folder, input: lines.map((line) => `${line}\n`).join('') });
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
    const expected = asTranscript(terminal(moves));
    assert.equal(withoutTypedLines(rest.join('\n'), moves, expected), expected);
    const rules = (text) => text.split(`\n${'='.repeat(60)}\n`).length - 1;
    assert.ok(rules(expected) > 10);
    assert.equal(rules(transcript), rules(expected), 'a rule at each clear');
    assert.doesNotMatch(transcript, /[\f\t]/);
    await page.context().close();
  });

  test('downloads a recording of the game, which the terminal game replays to the same screens', async () => {
    const page = await open();
    const moves = ['Ann', ...wholeGame.slice(1, 40)];
    await type(page, moves);
    const recording = await download(page, () => page.click('#recording'));
    assert.equal(recording.name, 'cellbound-seed-1.rec');
    const version = terminal([], { args: ['--version'] }).split('\n')[0].split(' ')[1];
    // Undo is a command in the page, and the recording says so.
    assert.equal(recording.bytes.toString('utf8'), [`cellbound-recording 1 version ${version} seed 1 undo`, ...moves, ''].join('\n'));

    const replayed = terminal([], { args: ['--replay', fileOf('browser.rec', recording.bytes)] });
    const expected = terminal(moves);
    assert.equal(replayed, expected);
    assert.equal(await screen(page), expected.split('\f').at(-1));
    await page.context().close();
  });

  test('replays a recording of the terminal game\'s, every screen, then goes on at the keyboard', async () => {
    const moves = ['Ann', ...wholeGame.slice(1, 40)];
    const folder = fs.mkdtempSync(path.join(work, 'record-'));
    terminal(moves, { folder, args: ['--seed', '1', '--record', 'fault.rec'] });
    const recording = fs.readFileSync(path.join(folder, 'fault.rec'));

    // A game under way is ended first, once the player agrees.
    const page = await open('?seed=8');
    await type(page, ['Zed']);
    const asked = new Promise((resolve) => {
      page.once('dialog', (dialog) => {
        resolve(dialog.message());
        dialog.accept();
      });
    });
    await page.setInputFiles('#replay-file', { name: 'fault.rec', mimeType: 'text/plain', buffer: recording });
    assert.match(await asked, /ends the game under way/);
    await waitForGame(page, 2);
    // Every screen of the recording, each replayed line after its prompt, as the transcript
    // keeps them; then the word that the keyboard takes over, and the last prompt again.
    const transcript = (await download(page, () => page.click('#transcript'))).bytes.toString('utf8');
    // The transcript goes on from the game that was ended.
    assert.deepEqual(transcript.match(/^cellbound .* transcript, seed \d+/gm).map((line) => line.split(' ').at(-1)), ['8', '1']);
    const [first, ...rest] = lastGame(transcript).split('\n');
    assert.match(first, / transcript, seed 1, /);
    const expected = terminal(moves);
    assert.equal(withoutTypedLines(rest.join('\n'), moves, asTranscript(expected)), asTranscript(expected));
    const handOver = await screen(page);
    assert.match(handOver, /\ncellbound: the recording ends here; the game goes on at the keyboard\.\n/);
    assert.ok(handOver.startsWith(expected.split('\f').at(-1)), handOver);

    const next = wholeGame[40];
    await type(page, [next]);
    assert.equal(await screen(page), terminal([...moves, next]).split('\f').at(-1));
    // The recording goes on from the replayed one.
    const continued = await download(page, () => page.click('#recording'));
    assert.equal(continued.bytes.toString('utf8'), `${recording.toString('utf8')}${next}\n`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('refuses a damaged recording with the terminal\'s words, and a new game can start', async () => {
    const page = await open();
    const damaged = Buffer.from('cellbound-recording 1 version 1.0.0 seed x\nAnn\n');
    await page.setInputFiles('#replay-file', { name: 'damaged.rec', mimeType: 'text/plain', buffer: damaged });
    await waitForGame(page, 2);
    await page.waitForSelector('body[data-state=ended]');
    const run = spawnSync(native, ['--replay', 'damaged.rec'], { cwd: path.dirname(fileOf('damaged.rec', damaged)) });
    assert.equal(run.status, 2);
    assert.match(await page.textContent('#output'), new RegExp(`${escaped(String(run.stderr))}$`));
    assert.match(await page.textContent('#game-over'), /could not start/);
    await page.click('#new-game');
    await waitForGame(page, 3);
    await type(page, ['Dee']);
    assert.match(await screen(page), /^You wake/);
    await page.context().close();
  });

  test('ends the game with a word and an offer of a new one', async () => {
    const page = await open('?seed=5');
    await type(page, ['Ann', '', 'O', 'Q', 'Y']);
    await page.waitForSelector('body[data-state=ended]');
    assert.equal(await page.isVisible('#game-over'), true);
    assert.match(await page.textContent('#game-over'), /The game has ended\./);
    assert.equal(await page.isDisabled('#command'), true);
    // The game quit is kept at its last room screen: the new game is asked for first.
    await page.click('#new-game');
    await page.click('#new-game-yes');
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
        drawn: [...output.lastElementChild.querySelectorAll('.drawn')].map((line) => getComputedStyle(line).whiteSpace),
        fontSize: parseFloat(getComputedStyle(output).fontSize),
        inputBottom: input.bottom,
        height: window.innerHeight,
      };
    });
    assert.ok(layout.drawn.length > 20 && layout.drawn.every((whiteSpace) => whiteSpace === 'pre'), 'no line of the map is wrapped');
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

  test('wraps every line to a phone\'s width at its blanks, with the terminal\'s text to the byte', async () => {
    const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
    const page = await open('?seed=1', context);
    // The page is no terminal, and the game says nothing of a terminal's size there.
    assert.doesNotMatch(await page.textContent('#output'), /terminal/);
    // The Cell's prose, items, the status sheet, and on to the first blow of a fight.
    const moves = [];
    const overflows = [];
    const stubs = [];
    for (const move of wholeGame) {
      if (/remaining hitpoints/.test(await screen(page))) break;
      await type(page, [move]);
      moves.push(move);
      // The Cell's first paragraph, written in lines of 90 columns, runs on as one paragraph:
      // no row of it but its last is left half empty.
      if (moves.length === 1) stubs.push(await page.evaluate(() => {
        const output = document.getElementById('output');
        const range = document.createRange();
        range.selectNodeContents(output.lastElementChild);
        const rows = new Map();
        for (const box of range.getClientRects()) {
          if (box.width === 0) continue;
          const top = Math.round(box.top);
          rows.set(top, Math.max(rows.get(top) || 0, box.right - output.getBoundingClientRect().left));
        }
        // The paragraph's rows: up to the first blank line.
        const tops = [...rows.keys()].sort((a, b) => a - b);
        const lineHeight = parseFloat(getComputedStyle(output).lineHeight);
        const end = tops.findIndex((top, index) => index + 1 < tops.length && tops[index + 1] - top > 1.5 * lineHeight);
        const widths = tops.slice(0, end + 1).map((top) => rows.get(top));
        return { rows: widths.length, short: widths.slice(0, -1).filter((width) => width < output.clientWidth / 2).length };
      }));
      overflows.push(await page.evaluate(() => {
        const output = document.getElementById('output');
        const right = output.getBoundingClientRect().right;
        // Each line of the newest screen, as the page lays it out, ends inside the output.
        const range = document.createRange();
        range.selectNodeContents(output.lastElementChild);
        const beyond = [...range.getClientRects()].filter((box) => box.right > right + 1).length;
        return { beyond, wide: output.scrollWidth > output.clientWidth };
      }));
    }
    assert.deepEqual(overflows.filter((overflow) => overflow.beyond > 0 || overflow.wide), []);
    assert.ok(stubs.length === 1 && stubs[0].rows > 3 && stubs[0].short === 0, JSON.stringify(stubs));
    // The text is the terminal's, line breaks and all.
    assert.match(await screen(page), /remaining hitpoints/);
    assert.equal(await screen(page), terminal(moves).split('\f').at(-1));
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-fight.png') });
    await page.context().close();
  });

  test('plays told for a screen reader once the box is ticked, remembered by the browser', async () => {
    const context = await browser.newContext({ viewport: desktop, acceptDownloads: true });
    const page = await open('?seed=1', context);
    assert.equal(await page.isChecked('#screen-reader'), false);
    // Reached from the keyboard, and ticked with the space bar; at the name prompt, where
    // nothing is lost, the game starts again at once in that mode.
    await page.evaluate(() => document.activeElement.blur());
    for (let i = 0; i < 20 && (await page.evaluate(() => document.activeElement.id)) !== 'screen-reader'; i++) {
      await page.keyboard.press('Tab');
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen-reader');
    await page.keyboard.press('Space');
    await waitForGame(page, 2);
    assert.match(await page.textContent('#status'), /Screen-reader mode is on/);

    // Nothing is cleared: what the page shows is what the game tells into a pipe, screens
    // after one blank line, with each line sent after its prompt.
    const moves = ['Ann', ...wholeGame.slice(1, 40)];
    await type(page, moves);
    const expected = terminal(moves, { args: ['--seed', '1', '--screen-reader'] });
    assert.equal(await told(page), expected);
    assert.doesNotMatch(expected, /\f/);
    assert.match(expected, /\n\n/);
    assert.deepEqual(await page.locator('#output .passage .typed').allTextContents(), moves);
    const transcript = (await download(page, () => page.click('#transcript'))).bytes.toString('utf8');
    assert.doesNotMatch(lastGame(transcript), /\f/);
    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    assert.deepEqual(await axeViolations(page), []);
    await page.screenshot({ path: path.join(screenshots, 'desktop-1280x800-screen-reader.png') });
    await page.setViewportSize(phone);
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-screen-reader.png') });
    await page.setViewportSize(desktop);

    // The browser remembers the choice.
    await page.reload();
    await waitForReads(page, 1);
    assert.equal(await page.isChecked('#screen-reader'), true);
    await type(page, ['Bea']);
    assert.equal(await told(page), terminal(['Bea'], { args: ['--seed', '1', '--screen-reader'] }));

    // In the middle of a game a change waits for the next one, or for the player's word.
    await page.uncheck('#screen-reader');
    assert.match(await page.textContent('#status'), /off from the next new game/);
    assert.equal(await page.isVisible('#restart'), true);
    await type(page, ['']);
    assert.equal(await told(page), terminal(['Bea', ''], { args: ['--seed', '1', '--screen-reader'] }));
    // The game under way is kept: a new game is asked for first.
    await page.click('#restart');
    await page.click('#new-game-yes');
    await waitForGame(page, 2);
    await type(page, ['Cid']);
    assert.match(await screen(page), /^You wake/);
    assert.equal(await page.isVisible('#restart'), false);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('passes axe-core\'s checks, with and without the export dialog open', async () => {
    const page = await open();
    await type(page, ['Ann', '', 'P']);
    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    assert.deepEqual(await axeViolations(page), []);
    await page.click('#export');
    assert.deepEqual(await axeViolations(page), []);
    await page.context().close();
  });
});

describe('a player who taps', () => {
  test('plays from the Cell\'s first pause to the Hallway by taps alone on a phone', async () => {
    const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
    const page = await open('?seed=1', context);
    await type(page, ['Ann']);
    // The pause is a control that sends an empty line.
    const pause = page.locator('#output button.choice.pause:enabled');
    assert.equal(await pause.count(), 1);
    assert.equal(await pause.getAttribute('data-key'), '');
    assert.equal(await pause.textContent(), '>');
    const moves = ['Ann'];
    for (const move of wholeGame.slice(1)) {
      assert.equal(await page.evaluate(() => {
        const newest = document.getElementById('output').lastElementChild;
        return [...document.querySelectorAll('#output button.choice:enabled')].filter((c) => !newest.contains(c)).length;
      }), 0, 'only the newest screen\'s controls work');
      await tap(page, move);
      moves.push(move);
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'command',
        'a tap leaves the command line, and so the on-screen keyboard, closed');
      if ((await screen(page)).startsWith('+Hallway+')) break;
    }
    assert.ok(moves.length > 10, `${moves.length} moves`);
    // The text is the game's own, as the terminal shows it.
    assert.equal(await screen(page), terminal(moves).split('\f').at(-1));
    assert.equal(await page.evaluate(() => document.getElementById('output').textContent.includes('(L) Look around')), true);
    // Each menu line is a button named by its line, sending its key.
    const look = page.getByRole('button', { name: '(L) Look around', exact: true }).and(page.locator(':enabled'));
    assert.equal(await look.getAttribute('data-key'), 'L');
    // A control of an earlier screen no longer sends anything.
    const count = await reads(page);
    await page.locator('#output button.choice:disabled').first().dispatchEvent('click');
    await page.waitForTimeout(200);
    assert.equal(await reads(page), count);

    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    assert.deepEqual(await axeViolations(page), []);
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-taps.png') });
    await page.setViewportSize(desktop);
    await page.screenshot({ path: path.join(screenshots, 'desktop-1280x800-taps.png') });
    await page.setViewportSize(phone);

    // A question without choices to tap: Yes and No beside the command line.
    assert.equal(await page.isVisible('#yes'), false);
    await tap(page, 'O');
    await tap(page, 'Q');
    assert.match(await screen(page), /Are you sure you want to quit the game\? \(Y\/N\)/);
    assert.equal(await page.isVisible('#yes'), true);
    assert.equal(await page.isVisible('#no'), true);
    assert.deepEqual(await axeViolations(page), []);
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-yes-no.png') });
    const asked = await reads(page);
    await page.tap('#no');
    await waitForReads(page, asked + 1);
    assert.equal(await page.isVisible('#yes'), false);
    assert.equal(await screen(page), terminal([...moves, 'O', 'Q', 'n']).split('\f').at(-1));
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('reaches the controls with Tab and chooses with Enter, and typing still works', async () => {
    const page = await open();
    await type(page, ['Ann', '']);
    assert.match(await screen(page), /^\+Cell\+/);
    // From the command line back to the newest screen's last control.
    await page.focus('#command');
    await page.keyboard.press('Shift+Tab');
    const focused = await page.evaluate(() => ({
      key: document.activeElement.dataset.key,
      text: document.activeElement.textContent,
      newest: document.getElementById('output').lastElementChild.contains(document.activeElement),
    }));
    assert.deepEqual(focused, { key: 'O', text: '(O) Options', newest: true });
    const count = await reads(page);
    await page.keyboard.press('Enter');
    await waitForReads(page, count + 1);
    assert.equal(await screen(page), terminal(['Ann', '', 'O']).split('\f').at(-1));
    // The echo of a chosen line is the key, as if typed.
    assert.equal(await page.locator('#output .typed').last().textContent(), 'O');
    // Typed with the focus anywhere, a key goes into the command line.
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'command');
    await page.keyboard.type('1');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    assert.equal(await page.inputValue('#command'), '1');
    await page.keyboard.press('Enter');
    await waitForReads(page, count + 2);
    await type(page, ['L']);
    assert.equal(await screen(page), terminal(['Ann', '', 'O', '1', 'L']).split('\f').at(-1));
    // Enter with the focus off the command line goes on at a pause.
    await page.focus('#output');
    await page.keyboard.press('Enter');
    await waitForReads(page, count + 4);
    assert.equal(await screen(page), terminal(['Ann', '', 'O', '1', 'L', '']).split('\f').at(-1));
    await page.context().close();
  });
});

describe('the kept game', () => {
  test('is offered as Continue after a reload, and continues with the same hero in the same room', { skip: needsKeeping }, async () => {
    const page = await open();
    await playToTheHallway(page);
    const sheet = await heroSheet(page);
    await page.reload();
    await waitForReads(page, 1);
    await page.waitForSelector('#continue', { state: 'visible' });
    assert.match(await page.textContent('#game-over'), /kept/);
    await page.click('#continue');
    await waitForGame(page, 2);
    assert.match(await screen(page), /^\+Hallway\+/);
    assert.equal(await heroSheet(page), sheet);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('the page offers what its store keeps, runs the game with --continue, and a new game declines it', async () => {
    const context = await browser.newContext({ viewport: desktop });
    const page = await open('?seed=1', context);
    assert.equal(await page.isVisible('#continue'), false);
    // A game kept by an earlier visit, in the kept game's own store.
    const kept = fs.readFileSync(path.join(here, '../../tests/whole_game/save_and_load_seed1.sav'));
    await page.evaluate(async (bytes) => {
      const db = await KeptGame.open();
      const transaction = db.transaction(KeptGame.store, 'readwrite');
      transaction.objectStore(KeptGame.store).put({ contents: new Uint8Array(bytes), time: Date.now() }, KeptGame.key);
      await new Promise((resolve) => { transaction.oncomplete = resolve; });
      db.close();
    }, [...kept]);
    await page.reload();
    await waitForReads(page, 1);
    await page.waitForSelector('#continue', { state: 'visible' });
    assert.match(await screen(page), /Your name:/);
    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    assert.deepEqual(await axeViolations(page), []);
    await page.screenshot({ path: path.join(screenshots, 'desktop-1280x800-continue.png') });
    await page.setViewportSize(phone);
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-continue.png') });
    await page.setViewportSize(desktop);

    // Declined, once the player says so: the new game goes on at its name prompt.
    await page.click('#new-game');
    await page.click('#new-game-yes');
    await page.waitForSelector('#game-over', { state: 'hidden' });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    await type(page, ['Ann']);
    assert.match(await screen(page), /^You wake/);

    // Offered again on the next visit, and taken.
    await page.reload();
    await waitForReads(page, 1);
    await page.click('#continue');
    await waitForGame(page, 2);
    if (keeps) {
      assert.match(await screen(page), /^\+[A-Za-z ]+\+\n/);
    } else {
      // Until the game keeps games, it refuses the option as unknown: the page did ask for it.
      await page.waitForSelector('body[data-state=ended]');
      assert.match(await page.textContent('#output'), /unknown option '--continue'/);
      // The end-of-game panel offers the kept game again, which is still there.
      await page.waitForSelector('#continue', { state: 'visible' });
      assert.equal(await page.textContent('#continue'), 'Continue the kept game');
    }
    await context.close();
  });
});

describe('the page offline and installed', () => {
  test('has a manifest with its icons and a tab icon, and nothing it asks for is missing', async () => {
    const page = await open();
    const manifestHref = await page.getAttribute('link[rel=manifest]', 'href');
    const manifest = await page.evaluate(async (href) => (await fetch(href)).json(), manifestHref);
    assert.equal(manifest.name, 'cellbound');
    assert.equal(manifest.short_name, 'cellbound');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((entry) => entry.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size} px`);
      const png = fs.readFileSync(path.join(site, icon.src));
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], icon.src);
    }
    for (const link of await page.locator('link[rel=icon]').all()) {
      const href = await link.getAttribute('href');
      assert.equal(await page.evaluate(async (wanted) => (await fetch(wanted)).status, href), 200, href);
    }
    await type(page, ['Ann', '']);
    await page.reload();
    await waitForReads(page, 1);
    assert.deepEqual(server.requests.filter((request) => request.status !== 200), []);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('starts and plays without the network after a first visit', async () => {
    const context = await browser.newContext({ viewport: desktop });
    const page = await open('?seed=1', context);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await waitForReads(page, 1);
    await type(page, ['Ann', '', '2']);
    assert.equal(await screen(page), terminal(['Ann', '', '2']).split('\f').at(-1));
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('serves a new build after an update', async () => {
    const copy = fs.mkdtempSync(path.join(work, 'site-'));
    fs.cpSync(site, copy, { recursive: true });
    const own = await serve(copy);
    const context = await browser.newContext({ viewport: desktop });
    const page = await context.newPage();
    await page.goto(`${own.url}?seed=1`);
    await waitForReads(page, 1);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

    // The second build: another page, and so another worker.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="second">\n<title>'));
    const worker = path.join(copy, 'sw.js');
    const first = fs.readFileSync(worker, 'utf8').match(/const build = '([0-9a-f]+)'/)[1];
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(`const build = '${first}'`, `const build = '${first}-second'`));
    // The first reload still gets the first build, kept; the new one takes over behind it.
    await page.reload();
    await waitForReads(page, 1);
    assert.equal(await page.locator('meta[name=build]').count(), 0);
    // The first build's cache gone, the second's in its place.
    const cached = () => page.evaluate(async () => (await caches.keys()).map((name) => name.split(' ').at(-1)));
    for (let waited = 0; (await cached()).join() !== `${first}-second`; waited += 100) {
      assert.ok(waited < 20000, `the caches: ${await cached()}`);
      await page.waitForTimeout(100);
    }
    await page.reload();
    await waitForReads(page, 1);
    assert.equal(await page.locator('meta[name=build]').getAttribute('content'), 'second');
    await context.close();
    await own.close();
  });
});

describe('the published page', () => {
  test('from its zip, plays at a sub-path of a static host and inside another site\'s frame', async () => {
    const zip = process.env.CELLBOUND_ZIP;
    assert.ok(zip && fs.existsSync(zip), 'make dist-web first (CELLBOUND_ZIP)');
    const host = fs.mkdtempSync(path.join(work, 'host-'));
    const folder = path.join(host, 'games/cellbound');
    fs.mkdirSync(folder, { recursive: true });
    const unzipped = spawnSync('unzip', ['-q', zip, '-d', folder]);
    assert.equal(unzipped.status, 0, String(unzipped.stderr));
    for (const name of ['index.html', 'LICENSE', 'THIRD-PARTY-NOTICES', 'EMSCRIPTEN-NOTICES', 'sw.js', 'manifest.webmanifest', 'cellbound.wasm']) {
      assert.ok(fs.existsSync(path.join(folder, name)), name);
    }
    for (const name of ['index.html', 'manifest.webmanifest', 'sw.js', 'page.js']) {
      assert.doesNotMatch(fs.readFileSync(path.join(folder, name), 'utf8'), /(src|href)="\/|"start_url": "\//, name);
    }
    const own = await serve(host);
    const address = `${own.url}games/cellbound/`;

    const context = await browser.newContext({ viewport: desktop });
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    await page.goto(`${address}?seed=1`);
    await waitForReads(page, 1);
    await type(page, ['Ann', '', '2']);
    assert.equal(await screen(page), terminal(['Ann', '', '2']).split('\f').at(-1));
    assert.ok(own.requests.every((request) => request.path.startsWith('/games/cellbound/')), JSON.stringify(own.requests));

    // A portal's page on another site shows the game in a frame.
    const portal = http.createServer((request, response) => {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(`<!doctype html><title>Portal</title><iframe src="${address}?seed=1" width="1000" height="700"></iframe>`);
    });
    await new Promise((resolve) => portal.listen(0, '127.0.0.1', resolve));
    const portalPage = await context.newPage();
    portalPage.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    const portalAddress = `http://localhost:${portal.address().port}/`;
    await portalPage.goto(portalAddress);
    const frame = async () => {
      const handle = await portalPage.waitForSelector('iframe');
      const inner = await handle.contentFrame();
      await waitForReads(inner, 1);
      return inner;
    };
    let game = await frame();
    assert.notEqual(new URL(portalPage.url()).origin, new URL(game.url()).origin);
    await type(game, ['Ann', '', 'O', 'S', 'portal']);
    const storage = await game.textContent('#storage');
    if (/refuses the page its storage/.test(storage)) {
      // The page said in one line why saves last only while it is open.
      assert.doesNotMatch(storage, /\n/);
    } else {
      assert.match(await screen(game), /Current game has been saved as 'portal'\./);
      await portalPage.reload();
      game = await frame();
      await type(game, ['Bob', '', 'O', 'L']);
      assert.match(await screen(game), /1\. portal/);
    }
    await portalPage.screenshot({ path: path.join(screenshots, 'desktop-1280x800-portal.png') });
    assert.deepEqual(errors, []);
    await context.close();
    await new Promise((resolve) => portal.close(resolve));
    await own.close();
  });
});

// A phone in a browser profile of its own, with touch.
function phoneContext() {
  return browser.newContext({ viewport: phone, hasTouch: true, isMobile: true, acceptDownloads: true });
}

// What the page waits for now (page.js: 'name', 'code', 'save name', 'pause', 'room', 'choice')
// and whether the command line, and so a phone's keyboard, has the focus.
function waiting(page) {
  return page.evaluate(() => ({ waits: document.body.dataset.waits, keyboard: document.activeElement.id === 'command' }));
}

// Plays one move as a phone player would: typed text on the keyboard, which only then is up;
// everything else by a tap, a pause by a tap on the game's text.
async function playByTouch(page, typedMove, { textTaps = true } = {}) {
  let move = typedMove;
  const { waits, keyboard } = await waiting(page);
  if (['name', 'code', 'save name'].includes(waits)) {
    assert.ok(keyboard, `the keyboard is up where the game waits for the ${waits}`);
    await type(page, [move]);
    return 'typed';
  }
  assert.ok(!keyboard, `the keyboard is down where the game waits for a ${waits}`);
  // A pause takes any line and goes on (the moves of a piped game hold a few such lines).
  if (waits === 'pause' && !textTaps) move = '';
  if (waits === 'pause' && textTaps) {
    const count = await reads(page);
    const box = await page.locator('#output').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + 12);
    await waitForReads(page, count + 1);
    return 'text';
  }
  const answer = { y: '#yes', n: '#no' }[move.toLowerCase()];
  if (answer && (await page.isVisible(answer))) {
    const count = await reads(page);
    await page.tap(answer);
    await waitForReads(page, count + 1);
    return 'answer';
  }
  // The piped game's moves hold a few lines that no screen takes ("That's not a valid
  // command."): a player who taps has no way to make them, and they change nothing.
  const keys = await page.locator('#output button.choice:enabled').evaluateAll((all) => all.map((control) => control.dataset.key.toLowerCase()));
  if (!keys.includes(move.toLowerCase()) && ['room', 'choice'].includes(waits)) return 'refused';
  await tap(page, move);
  return 'control';
}

// The boxes of the page's controls in sight that are smaller than a thumb's 44 by 44 pixels.
function smallTargets(page) {
  return page.evaluate(() => [...document.querySelectorAll('button:enabled, select, input:not([type=checkbox]):not([hidden]), #reader-choice')]
    .map((control) => ({ control, box: control.getBoundingClientRect() }))
    .filter(({ control, box }) => box.width > 0 && control.checkVisibility() && (box.width < 44 || box.height < 44))
    .map(({ control, box }) => `${control.id || control.textContent.trim()}: ${box.width.toFixed(0)}x${box.height.toFixed(0)}`));
}

describe('a phone player', () => {
  test('finishes the seed-1 game by taps, the keyboard up only for the name and the codes', async () => {
    const context = await phoneContext();
    const page = await open('?seed=1', context);
    const ways = {};
    let fightPauses = 0;
    for (const [index, move] of wholeGame.entries()) {
      if (index === wholeGame.length - 1 && move === '') break;
      if ((await waiting(page)).waits === 'pause' && /remaining hitpoints: [-0-9.]+\) >$/.test(await screen(page))) {
        // A blow of a fight waits at a ">" at the end of its line: a control that sends Enter.
        const pause = page.locator('#output button.choice.pause:enabled');
        assert.equal(await pause.getAttribute('data-key'), '');
        assert.match(await pause.textContent(), /remaining hitpoints: [-0-9.]+\) >$/);
        fightPauses += 1;
      }
      // Every other pause by its control, to tap both.
      const way = await playByTouch(page, move, { textTaps: index % 2 === 0 });
      ways[way] = (ways[way] || 0) + 1;
    }
    assert.match(await screen(page), /\(C\) The cell\n\nCommand: Q\n/);
    assert.ok(fightPauses > 30, `${fightPauses} pauses in fights`);
    assert.ok(ways.typed <= 10, JSON.stringify(ways));
    assert.ok(ways.text > 100, JSON.stringify(ways));
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('has targets for a thumb, the tools behind one Menu button, and a text size kept between visits', async () => {
    const context = await phoneContext();
    const page = await open('?seed=1', context);
    assert.deepEqual(await smallTargets(page), []);
    const header = await page.locator('header').boundingBox();
    assert.ok(header.height <= 60, `the header takes ${header.height}px`);
    assert.equal(await page.isVisible('#export'), false);
    await page.tap('#menu');
    assert.equal(await page.getAttribute('#menu', 'aria-expanded'), 'true');
    for (const tool of ['#export', '#import', '#transcript', '#recording', '#replay', '#screen-reader', '#text-size']) {
      assert.equal(await page.isVisible(tool), true, tool);
    }
    assert.deepEqual(await smallTargets(page), []);
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-menu.png') });
    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    assert.deepEqual(await axeViolations(page), []);

    const fontSize = () => page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('output')).fontSize));
    const medium = await fontSize();
    await page.selectOption('#text-size', 'larger');
    assert.ok((await fontSize()) > medium * 1.3, 'larger text');
    await page.tap('#menu');
    assert.equal(await page.isVisible('#export'), false);

    // The room screen's menu lines, a fight's pause, a question's Yes and No.
    await type(page, ['Ann']);
    await playByTouch(page, '');
    assert.deepEqual(await smallTargets(page), []);
    await tap(page, 'O');
    await tap(page, 'Q');
    assert.equal(await page.isVisible('#yes'), true);
    assert.deepEqual(await smallTargets(page), []);
    await page.tap('#no');

    await page.reload();
    await waitForReads(page, 1);
    assert.equal(await page.inputValue('#text-size'), 'larger');
    assert.ok((await fontSize()) > medium * 1.3, 'the size is kept');
    await context.close();
  });

  test('gets the keyboard for the name, a code on a number pad and a save\'s name, and at no other time', async () => {
    const context = await phoneContext();
    const page = await open('?seed=1', context);
    assert.deepEqual(await waiting(page), { waits: 'name', keyboard: true });
    const moves = wholeGame.slice(0, wholeGame.indexOf('O', 80));
    const seen = new Set();
    for (const move of moves) {
      const { waits } = await waiting(page);
      seen.add(waits);
      if (waits === 'code') assert.equal(await page.getAttribute('#command', 'inputmode'), 'numeric');
      else assert.equal(await page.getAttribute('#command', 'inputmode'), null);
      await playByTouch(page, move);
    }
    assert.ok(seen.has('code') && seen.has('pause') && seen.has('room'), [...seen].join(', '));
    // The Send button sends, and puts the keyboard away.
    await page.tap('#command');
    await page.fill('#command', 'R');
    const count = await reads(page);
    await page.tap('#send');
    await waitForReads(page, count + 1);
    assert.equal((await waiting(page)).keyboard, false);
    await playByTouch(page, '');
    // A save's name is typed.
    await tap(page, 'O');
    await tap(page, 'S');
    assert.deepEqual(await waiting(page), { waits: 'save name', keyboard: true });
    await type(page, ['tapped']);
    assert.match(await screen(page), /Current game has been saved as 'tapped'\./);
    await context.close();
  });

  test('undoes room screens with Undo, as `undo` typed does, and sees the hero\'s strip follow the game', async () => {
    const context = await phoneContext();
    const page = await open('?seed=1', context);
    const strip = () => page.textContent('#hero');
    // No hero before the name.
    assert.equal(await page.isVisible('#hero'), false);
    await playToTheHallway(page);
    assert.equal(await page.isVisible('#hero'), true);
    const sheet = await heroSheet(page);
    const [, hitpoints, maximum] = sheet.match(/Current hitpoints: \t(\S+) \(Max: (\S+)\)/);
    const [, level] = sheet.match(/Current level: \t+(\d+)/);
    assert.equal(await strip(), `Ann ${hitpoints}/${maximum} HP Level ${level} Hallway`);
    // Not a live region: a screen reader is told what the game says, not each change of the strip.
    assert.equal(await page.evaluate(() => document.getElementById('hero').closest('[aria-live], [role=log], [role=status]')), null);

    // Undo, only at the room screen.
    assert.equal(await page.isEnabled('#undo'), true);
    const count = await reads(page);
    await page.tap('#undo');
    await waitForReads(page, count + 1);
    const undone = await screen(page);
    assert.match(undone, /^Undone: back one room screen \(\d+ more to undo\)\./);
    assert.equal(await page.locator('#output .typed').last().textContent(), 'undo');
    assert.doesNotMatch(await strip(), /Hallway$/);
    const room = undone.match(/^\+(.+)\+$/m)[1];
    assert.ok((await strip()).endsWith(room), `${await strip()} in the ${room}`);
    await tap(page, 'S');
    assert.equal(await page.isEnabled('#undo'), false);
    await playByTouch(page, '');
    // And again, as typed.
    await type(page, ['undo']);
    assert.match(await screen(page), /^Undone: back one room screen/);
    assert.equal(await page.isEnabled('#undo'), true);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('loads a saved game by tapping it, and exports the kept game too', async () => {
    const context = await phoneContext();
    const page = await open('?seed=1', context);
    await playToTheHallway(page);
    const sheet = await heroSheet(page);
    await tap(page, 'O');
    await tap(page, 'S');
    await type(page, ['hallway']);
    await playByTouch(page, '');
    await tap(page, '1');
    await tap(page, 'O');
    await tap(page, 'L');
    const listed = page.locator('#output button.choice.saved:enabled');
    assert.deepEqual(await listed.evaluateAll((all) => all.map((control) => [control.textContent, control.dataset.key])), [['1. hallway', 'hallway']]);
    assert.deepEqual(await smallTargets(page), []);
    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    assert.deepEqual(await axeViolations(page), []);
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-load.png') });
    await tap(page, 'hallway');
    assert.match(await screen(page), /The game has now been loaded\./);
    await playByTouch(page, '');
    await tap(page, '1');
    assert.equal(await heroSheet(page), sheet);

    // The kept game, exported, loads in the terminal game to the same hero.
    await page.tap('#menu');
    await page.tap('#export');
    const kept = page.getByRole('button', { name: 'The kept game (kept-game.sav)' });
    assert.equal(await kept.isVisible(), true);
    const exported = await download(page, () => kept.tap());
    assert.equal(exported.name, 'kept-game.sav');
    const folder = fs.mkdtempSync(path.join(work, 'kept-export-'));
    fs.mkdirSync(path.join(folder, 'Saved games'));
    fs.writeFileSync(path.join(folder, 'Saved games', 'kept-game.sav'), exported.bytes);
    const output = terminal(['Cid', '', 'O', 'L', 'kept-game', '', '1', 'S'], { folder });
    assert.equal(output.split('\f').at(-1), sheet);
    await context.close();
  });

  test('is asked before a new game takes the kept game\'s place, and keeps it when it says so', { skip: needsKeeping }, async () => {
    const context = await phoneContext();
    const page = await open('?seed=1', context);
    await playToTheHallway(page);
    await page.reload();
    await waitForReads(page, 1);
    await page.waitForSelector('#continue', { state: 'visible' });
    // Continue is offered: the keyboard stays down for it.
    assert.equal((await waiting(page)).keyboard, false);
    await page.tap('#new-game');
    assert.equal(await page.isVisible('#new-game-dialog'), true);
    await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
    assert.deepEqual(await axeViolations(page), []);
    await page.tap('#new-game-keep');
    assert.equal(await page.isVisible('#continue'), true);
    await page.tap('#continue');
    await waitForGame(page, 2);
    assert.match(await screen(page), /^\+Hallway\+/);
    assert.equal((await waiting(page)).keyboard, false);
    await context.close();
  });

  test('shows a loading sign with progress on a slow network, and keeps what is typed before the game is there', async () => {
    const context = await phoneContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    // About a fast 3G phone's network.
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 200 * 1024, uploadThroughput: 90 * 1024 });
    await page.goto(server.url + '?seed=1', { waitUntil: 'commit' });
    await page.waitForSelector('#loading', { state: 'visible' });
    await page.waitForFunction(() => document.getElementById('loading-progress').value > 0);
    const shares = new Set();
    for (let i = 0; i < 3; i++) {
      shares.add(await page.evaluate(() => document.getElementById('loading-progress').position));
      await page.waitForTimeout(300);
    }
    assert.ok([...shares].some((share) => share > 0 && share < 1), [...shares].join(', '));
    await page.screenshot({ path: path.join(screenshots, 'phone-390x844-loading.png') });
    await page.fill('#command', 'Ann');
    await page.press('#command', 'Enter');
    await page.fill('#command', 'Bo');
    assert.equal(await page.evaluate(() => document.body.dataset.reads), undefined, 'typed before the game is there');
    await waitForReads(page, 2);
    assert.equal(await page.isVisible('#loading'), false);
    assert.match(await screen(page), /^You wake/);
    assert.equal(await page.inputValue('#command'), 'Bo');
    await context.close();
  });
});

// Taps the newest screen's control that sends this move (menu keys in either case).
async function tap(page, move) {
  const controls = page.locator('#output button.choice:enabled');
  const keys = await controls.evaluateAll((all) => all.map((control) => control.dataset.key));
  const index = keys.findIndex((key) => key.toLowerCase() === move.toLowerCase());
  assert.ok(index >= 0, `no control sends ${JSON.stringify(move)}: ${JSON.stringify(keys)}`);
  const count = await reads(page);
  await controls.nth(index).tap();
  await waitForReads(page, count + 1);
}

// axe-core's findings on the page as it is, one line each (axe-core is loaded into it first).
function axeViolations(page) {
  return page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

function escaped(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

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
