// The page around the game: the output as a terminal's screens, the command line, the bar of
// buttons, and the host that the game's browser console talks to (see
// src/platform/web/web_console.cpp).
'use strict';

(() => {
  const output = document.getElementById('output');
  const commandLine = document.getElementById('command-line');
  const command = document.getElementById('command');
  const status = document.getElementById('status');
  const gameOver = document.getElementById('game-over');
  const gameOverText = document.getElementById('game-over-text');
  const exportDialog = document.getElementById('export-dialog');
  const exportList = document.getElementById('export-list');
  const importFile = document.getElementById('import-file');

  // Screens kept above the current one, as a terminal's scrollback: memory stays flat however
  // long the game.
  const scrollbackScreens = 50;
  // Far beyond any saved game: a larger file is not taken into the browser's storage at all.
  const largestImport = 16 * 1024 * 1024;

  // The output: a clear starts a new screen at the top of the view.
  const screens = {
    text: null,
    start() {
      const screen = document.createElement('div');
      screen.className = 'screen';
      this.text = document.createTextNode('');
      screen.append(this.text);
      output.append(screen);
      while (output.childElementCount > scrollbackScreens + 1) output.firstElementChild.remove();
      this.follow();
    },
    write(text) {
      this.text.appendData(text);
      this.follow();
    },
    // Keeps the end of the output in view, as a terminal follows its cursor.
    follow() {
      output.scrollTop = output.scrollHeight;
    },
  };

  // The session as the game writes it into a pipe: form feeds between screens and each typed
  // line after its prompt, below a first line naming the version, the seed and the date.
  const transcript = {
    parts: [],
    // "cellbound 1.0.0 transcript, seed 42, 2025-01-31 14:03:22 UTC", as the terminal game's
    // transcripts begin.
    begin(version, seed) {
      const date = new Date().toISOString().replace('T', ' ').replace(/\.\d+Z$/, ' UTC');
      this.parts.push(`${version} transcript, seed ${seed}, ${date}\n`);
    },
    add(text) {
      this.parts.push(text);
    },
    text() {
      return this.parts.join('');
    },
  };

  function say(message) {
    status.textContent = message;
  }

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The lines the player sent; the game takes them one at a time.
  const typed = {
    lines: [],
    waiting: null,
    send(line) {
      if (this.waiting) {
        const take = this.waiting;
        this.waiting = null;
        take(line);
      } else {
        this.lines.push(line);
      }
    },
    next() {
      if (this.lines.length > 0) return Promise.resolve(this.lines.shift());
      return new Promise((resolve) => {
        this.waiting = resolve;
      });
    },
  };

  // The width of one character and the height of one line of the output, in pixels.
  function cellSize() {
    const probe = document.createElement('span');
    probe.textContent = 'M'.repeat(100);
    probe.style.position = 'absolute';
    probe.style.visibility = 'hidden';
    output.append(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    const lineHeight = parseFloat(getComputedStyle(output).lineHeight) || box.height;
    return { width: box.width / 100, height: lineHeight };
  }

  let savedGames = null;
  let gameRunning = false;

  const host = {
    write(bytes) {
      const text = host.decoder.decode(bytes, { stream: true });
      screens.write(text);
      transcript.add(text);
    },
    clear() {
      screens.start();
      transcript.add('\f');
    },
    async readLine() {
      // A save reaches the browser's storage before the game reads on, so closing the tab
      // right after "saved" keeps it.
      await keepingSaves(() => savedGames.store());
      // How many lines the game has asked for, and that it waits: what a test waits on.
      document.body.dataset.reads = String(Number(document.body.dataset.reads || 0) + 1);
      document.body.dataset.state = 'reading';
      if (window.cellboundFirstPrompt === undefined) window.cellboundFirstPrompt = performance.now();
      const line = await typed.next();
      document.body.dataset.state = 'playing';
      screens.write(`${line}\n`);
      transcript.add(`${line}\n`);
      // What other tabs saved meanwhile is in the folder before the game looks at it.
      await keepingSaves(() => savedGames.load());
      return line;
    },
    // The output's size in characters. The page scrolls, so it is never short of lines.
    windowSize() {
      const cell = cellSize();
      const style = getComputedStyle(output);
      const width = output.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      return {
        columns: Math.max(1, Math.floor(width / cell.width)),
        lines: Math.max(40, Math.floor(output.clientHeight / cell.height)),
      };
    },
    started(version, seed) {
      transcript.begin(version, seed);
    },
    report(text) {
      screens.write(text);
      transcript.add(text);
    },
    ended(exitStatus) {
      gameRunning = false;
      document.body.dataset.state = 'ended';
      command.disabled = true;
      const endings = {
        0: 'The game has ended.',
        2: 'The game could not start: the address asks for something it cannot do (see above).',
      };
      gameOverText.textContent = endings[exitStatus] || 'The game has stopped because of a fault (see above).';
      gameOver.hidden = false;
      document.getElementById('new-game').focus();
    },
  };

  async function keepingSaves(step) {
    try {
      await step();
    } catch (error) {
      say(`The browser's storage refused the saved games (${error && error.message ? error.message : error}): export them to keep them.`);
    }
  }

  // The arguments the game gets, as on a command line: ?seed=N plays the game of seed N.
  // (A screen-reader mode would add its flag here, from a checkbox the browser remembers.)
  function gameArguments() {
    const seed = new URLSearchParams(location.search).get('seed');
    return seed === null ? [] : ['--seed', seed];
  }

  // The WebAssembly is compiled once; each new game instantiates it afresh.
  const compiled = (async () => {
    const response = fetch('cellbound.wasm');
    try {
      return await WebAssembly.compileStreaming(response);
    } catch {
      // A server that does not call it application/wasm.
      return WebAssembly.compile(await (await fetch('cellbound.wasm')).arrayBuffer());
    }
  })();

  async function startGame() {
    gameOver.hidden = true;
    command.disabled = false;
    command.value = '';
    typed.lines = [];
    host.decoder = new TextDecoder();
    gameRunning = true;
    document.body.dataset.state = 'starting';
    if (output.childElementCount === 0) screens.start();
    await window.createCellbound({
      arguments: gameArguments(),
      host,
      instantiateWasm(imports, receive) {
        compiled
          .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((error) => say(`The game could not start: ${error}`));
        return {};
      },
      preRun: [
        (module) => {
          savedGames = new SavedGames(module);
          savedGames.mount();
        },
      ],
      printErr: (text) => console.error(text),
    });
    command.focus();
  }

  // Asks the browser not to clear the saved games when it runs short of room, and says whether
  // it agreed.
  async function askToKeepSaves() {
    const storage = navigator.storage;
    const kept = storage && storage.persist ? (await storage.persisted()) || (await storage.persist()) : false;
    document.getElementById('storage').textContent = kept
      ? 'Saved games stay in this browser (persistent storage granted).'
      : 'Saved games stay in this browser, which may clear them when short of room (persistent storage not granted): export the ones you care about.';
  }

  commandLine.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!gameRunning) return;
    typed.send(command.value);
    command.value = '';
    command.focus();
  });

  // The command line keeps the focus: a click on the output (not a selection) goes back to it.
  output.addEventListener('click', () => {
    if (String(window.getSelection()).length === 0 && !command.disabled) command.focus();
  });

  document.getElementById('new-game').addEventListener('click', () => {
    startGame();
  });

  document.getElementById('export').addEventListener('click', () => {
    const names = savedGames ? savedGames.names() : [];
    exportList.replaceChildren(
      ...names.map((name) => {
        const item = document.createElement('li');
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = name;
        button.addEventListener('click', () => {
          download(name, savedGames.read(name), 'application/json');
          exportDialog.close();
          say(`Exported '${name}': the terminal game loads it from its "Saved games" folder too.`);
        });
        item.append(button);
        return item;
      }),
    );
    document.getElementById('export-empty').hidden = names.length > 0;
    exportDialog.showModal();
  });
  document.getElementById('export-close').addEventListener('click', () => exportDialog.close());
  exportDialog.addEventListener('close', () => command.focus());

  document.getElementById('import').addEventListener('click', () => importFile.click());
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    if (!file || !savedGames) return;
    const name = file.name;
    // The game itself checks what is inside when the file is loaded; here only its name and size.
    if (!name.endsWith('.sav') || name === '.sav' || /[\u0000-\u001f\u007f/\\]/.test(name)) {
      say(`'${name}' was not imported: a saved game's file name ends in .sav and holds no '/', '\\' or control character.`);
    } else if (file.size > largestImport) {
      say(`'${name}' was not imported: it is far larger than any saved game.`);
    } else if (savedGames.has(name) && !window.confirm(`A saved game '${name}' already exists. Replace it?`)) {
      say(`'${name}' was not imported.`);
    } else {
      await keepingSaves(async () => {
        await savedGames.add(name, new Uint8Array(await file.arrayBuffer()));
        say(`Imported '${name}' into "Saved games": load it from the game's options.`);
      });
    }
    command.focus();
  });

  document.getElementById('transcript').addEventListener('click', () => {
    download('cellbound-transcript.txt', transcript.text(), 'text/plain;charset=utf-8');
    command.focus();
  });

  // On a phone the on-screen keyboard covers the bottom of the window: the page keeps to the
  // part above it, so the command line stays in sight.
  if (window.visualViewport) {
    const fit = () => {
      document.body.style.setProperty('--visible-height', `${window.visualViewport.height}px`);
      screens.follow();
    };
    window.visualViewport.addEventListener('resize', fit);
    fit();
  }

  askToKeepSaves();
  startGame();
})();
