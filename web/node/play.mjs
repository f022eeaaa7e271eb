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

// Standard input read as it comes, a line at a time: the bytes up to a line feed, without it;
// the last bytes even without one; null at the end.
const lines = (async function* () {
  let pending = Buffer.alloc(0);
  for await (const chunk of process.stdin) {
    pending = Buffer.concat([pending, chunk]);
    for (let end = pending.indexOf(10); end >= 0; end = pending.indexOf(10)) {
      yield pending.subarray(0, end);
      pending = pending.subarray(end + 1);
    }
  }
  if (pending.length > 0) yield pending;
})();

const writeOut = (bytes) => fs.writeSync(1, bytes);

const host = {
  write: writeOut,
  clear: () => writeOut('\f'),
  async readLine() {
    const next = await lines.next();
    return next.done ? null : new Uint8Array(next.value);
  },
  report: (text) => fs.writeSync(2, text),
  ended: (status) => {
    process.exitCode = status;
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
