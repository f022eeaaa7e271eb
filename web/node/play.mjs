#!/usr/bin/env node
// Plays the browser build of the game under node as the terminal game plays into a pipe: the
// lines come from standard input, the screens go to standard output as written (a form feed at
// each clear), and "Saved games" is the one in the working directory.
//   node web/node/play.mjs build-wasm/cellbound-checked.js [--seed N] <moves.txt >screens.txt
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [script, ...gameArguments] = process.argv.slice(2);
if (!script) {
  process.stderr.write('Usage: node play.mjs CELLBOUND_JS [ARGUMENTS...] <MOVES\n');
  process.exit(2);
}
const createCellbound = createRequire(import.meta.url)(path.resolve(script));

// Standard input read a line at a time, with blocking reads of the file or pipe: the bytes up to
// a line feed, without it; the last bytes even without one; then the end. (Read as a stream
// instead, node at times never saw the end of a file that ended in the middle of a line.)
function* readLines() {
  const chunk = Buffer.alloc(64 * 1024);
  const pause = new Int32Array(new SharedArrayBuffer(4));
  let pending = Buffer.alloc(0);
  for (;;) {
    const end = pending.indexOf(10);
    if (end >= 0) {
      yield pending.subarray(0, end);
      pending = pending.subarray(end + 1);
      continue;
    }
    let read;
    try {
      read = fs.readSync(0, chunk, 0, chunk.length, null);
    } catch (error) {
      if (error.code !== 'EAGAIN') throw error;
      Atomics.wait(pause, 0, 0, 10);  // a pipe not yet written to: 10 ms, then again
      continue;
    }
    if (read === 0) break;
    pending = Buffer.concat([pending, chunk.subarray(0, read)]);
  }
  if (pending.length > 0) yield pending;
}
const lines = readLines();

const writeOut = (bytes) => fs.writeSync(1, bytes);

const host = {
  write: writeOut,
  clear: () => writeOut('\f'),
  async readLine() {
    const next = lines.next();
    return next.done ? null : new Uint8Array(next.value);
  },
  // Standard error's bytes as the game writes them.
  report: (bytes) => fs.writeSync(2, bytes),
  // Ends at once: left to wind down by itself, node at times waits for ever at its exit on the
  // engine's background compiling of the WebAssembly. Every write above was synchronous.
  ended: (status) => {
    setImmediate(() => process.exit(status));
  },
};

const workingDirectory = process.cwd();
await createCellbound({
  arguments: gameArguments,
  // Handed in whole: this Emscripten would fetch() it, which node cannot do for a file.
  wasmBinary: fs.readFileSync(script.replace(/\.js$/, '.wasm')),
  host,
  // The game's files are the real ones in the working directory.
  preRun: [
    (module) => {
      module.FS.mkdir('/work');
      module.FS.mount(module.FS.filesystems.NODEFS, { root: workingDirectory }, '/work');
      module.FS.chdir('/work');
    },
  ],
});
