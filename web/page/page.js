// The page around the game: the output as a terminal's screens, the command line, the bar of
// buttons, and the host that the game's browser console talks to (see
// src/platform/web/web_console.cpp). The game runs as on a command line: the page hands it the
// arguments (--transcript and --record into its memory, --screen-reader, --replay, --seed) and
// the download buttons hand out the files it wrote.
'use strict';

(() => {
  const output = document.getElementById('output');
  const commandLine = document.getElementById('command-line');
  const command = document.getElementById('command');
  const status = document.getElementById('status');
  const restartButton = document.getElementById('restart');
  const gameOver = document.getElementById('game-over');
  const gameOverText = document.getElementById('game-over-text');
  const exportDialog = document.getElementById('export-dialog');
  const exportList = document.getElementById('export-list');
  const importFile = document.getElementById('import-file');
  const replayFile = document.getElementById('replay-file');
  const screenReader = document.getElementById('screen-reader');

  // Screens kept above the current one, as a terminal's scrollback: memory stays flat however
  // long the game. In screen-reader mode nothing is cleared, and the output is kept in passages
  // instead, one from each line sent to the next.
  const scrollbackScreens = 50;
  const scrollbackPassages = 500;
  // Far beyond any saved game: a larger file is not taken into the browser's storage at all.
  const largestImport = 16 * 1024 * 1024;
  // The game itself refuses a larger recording; this one is not even read.
  const largestRecording = 64 * 1024 * 1024;

  // The game's own transcript and recording, which it writes as it goes into its memory; the
  // download buttons hand them out as they are. The transcript goes on from game to game, as a
  // transcript file on a disk is added to.
  const transcriptFile = '/session/transcript.txt';
  const recordingFile = '/session/recording.rec';

  // The output: a clear starts a new screen at the top of the view. In screen-reader mode there
  // are no clears: the text goes on below, one passage after another.
  const screens = {
    text: null,
    // kind: 'screen' or 'passage'.
    start(kind) {
      const block = document.createElement('div');
      block.className = kind;
      this.text = document.createTextNode('');
      block.append(this.text);
      output.append(block);
      const kept = (kind === 'screen' ? scrollbackScreens : scrollbackPassages) + 1;
      while (output.childElementCount > kept) output.firstElementChild.remove();
      this.follow();
    },
    write(text) {
      this.text.appendData(text);
      this.follow();
    },
    // A line the player sent, after its prompt, as a terminal shows what is typed.
    typed(line) {
      const echo = document.createElement('span');
      echo.className = 'typed';
      echo.textContent = line;
      this.text = document.createTextNode('\n');
      output.lastElementChild.append(echo, this.text);
      this.follow();
    },
    // Keeps the end of the output in view, as a terminal follows its cursor.
    follow() {
      output.scrollTop = output.scrollHeight;
    },
  };

  // The player's choice of screen-reader mode, as this browser remembers it.
  const readerModeKey = 'cellbound.screen-reader';
  const readerMode = {
    remembered() {
      try {
        return localStorage.getItem(readerModeKey) === 'on';
      } catch {
        return false;
      }
    },
    remember(on) {
      try {
        localStorage.setItem(readerModeKey, on ? 'on' : 'off');
      } catch {
        // A browser that keeps nothing: the choice holds while the page is open.
      }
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

  // The lines the player sent; the game takes them one at a time. Once stopped, the game gets
  // no more: it ends as a game whose input has run out.
  const typed = {
    lines: [],
    waiting: null,
    stopped: false,
    reset() {
      this.lines = [];
      this.waiting = null;
      this.stopped = false;
    },
    send(line) {
      if (this.waiting) {
        const take = this.waiting;
        this.waiting = null;
        take(line);
      } else {
        this.lines.push(line);
      }
    },
    stop() {
      this.stopped = true;
      this.lines = [];
      if (this.waiting) this.send(null);
    },
    next() {
      if (this.stopped) return Promise.resolve(null);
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
  // The game under way, or the last one: its module (and memory), whether it runs, whether it
  // is told for a screen reader, and whether anything would be lost by starting another.
  let game = { module: null, running: false, screenReader: false, fresh: true };
  // What starts once the game under way has stopped (a replay, a change of mode).
  let nextGame = null;

  const host = {
    // The page shows each line sent after its prompt, as a terminal does.
    echoesInput: true,
    write(bytes) {
      screens.write(host.decoder.decode(bytes, { stream: true }));
    },
    clear() {
      screens.start('screen');
    },
    async readLine() {
      // A save reaches the browser's storage before the game reads on, so closing the tab
      // right after "saved" keeps it.
      await keepingSaves(() => savedGames.store());
      if (typed.stopped) return null;
      // How many lines the game has asked for, and that it waits: what a test waits on.
      document.body.dataset.reads = String(Number(document.body.dataset.reads || 0) + 1);
      document.body.dataset.state = 'reading';
      if (window.cellboundFirstPrompt === undefined) window.cellboundFirstPrompt = performance.now();
      const line = await typed.next();
      if (line === null) return null;
      document.body.dataset.state = 'playing';
      game.fresh = false;
      screens.typed(line);
      if (game.screenReader) screens.start('passage');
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
    // What the game wrote to its standard error: shown where it stands, as a terminal shows it.
    report(bytes) {
      screens.write(host.reportDecoder.decode(bytes, { stream: true }));
    },
    ended(exitStatus) {
      game.running = false;
      if (nextGame) {
        const wanted = nextGame;
        nextGame = null;
        startGame(wanted);
        return;
      }
      document.body.dataset.state = 'ended';
      command.disabled = true;
      const endings = {
        0: 'The game has ended.',
        2: 'The game could not start (see above).',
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

  // The file name a replayed recording is given in the game's folder, where the game names it in
  // what it says of it: the player's own, unless it would stand for something else there.
  function replayName(name) {
    return name === '' || name.startsWith('.') || name === 'Saved games' || /[/\\\u0000-\u001f]/.test(name)
      ? 'recording.rec'
      : name;
  }

  // The arguments the game gets, as on a command line: it keeps its transcript and recording,
  // is told for a screen reader when the player chose so, replays a recording, and ?seed=N
  // plays the game of seed N (a recording holds its own seed).
  function gameArguments({ replay, screenReaderMode }) {
    const args = ['--transcript', transcriptFile, '--record', recordingFile];
    if (screenReaderMode) args.push('--screen-reader');
    const seed = new URLSearchParams(location.search).get('seed');
    if (replay) {
      args.push('--replay', replay.name);
    } else if (seed !== null) {
      args.push('--seed', seed);
    }
    return args;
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

  // The file the game under way wrote into its memory, or null.
  function gameFile(path) {
    const FS = game.module && game.module.FS;
    if (!FS || !FS.analyzePath(path).exists) return null;
    return FS.readFile(path);
  }

  // Starts a game: { replay: { name, bytes } } replays a recording first.
  async function startGame({ replay = null } = {}) {
    const earlierTranscript = gameFile(transcriptFile);
    gameOver.hidden = true;
    restartButton.hidden = true;
    command.disabled = false;
    command.value = '';
    typed.reset();
    host.decoder = new TextDecoder();
    host.reportDecoder = new TextDecoder();
    const screenReaderMode = screenReader.checked;
    game = { module: null, running: true, screenReader: screenReaderMode, fresh: !replay };
    const started = game;
    document.body.dataset.state = 'starting';
    document.body.dataset.games = String(Number(document.body.dataset.games || 0) + 1);
    if (screenReaderMode) {
      screens.start('passage');
    } else if (output.childElementCount === 0) {
      screens.start('screen');
    }
    await window.createCellbound({
      arguments: gameArguments({ replay, screenReaderMode }),
      host,
      instantiateWasm(imports, receive) {
        compiled
          .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((error) => say(`The game could not start: ${error}`));
        return {};
      },
      preRun: [
        (module) => {
          started.module = module;
          savedGames = new SavedGames(module);
          savedGames.mount();
          module.FS.mkdir('/session');
          if (earlierTranscript) module.FS.writeFile(transcriptFile, earlierTranscript);
          if (replay) module.FS.writeFile(replay.name, replay.bytes);
        },
      ],
      printErr: (text) => console.error(text),
    });
    command.focus();
  }

  // Starts a new game now: the one under way, if any, gets no more lines and ends first.
  function restart(wanted = {}) {
    if (!game.running) {
      startGame(wanted);
      return;
    }
    nextGame = wanted;
    typed.stop();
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
    if (!game.running) return;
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

  // Screen-reader mode: remembered by the browser, and taken up by the next new game; at the
  // name prompt, where nothing would be lost, at once.
  screenReader.checked = readerMode.remembered();
  screenReader.addEventListener('change', () => {
    const on = screenReader.checked;
    readerMode.remember(on);
    const mode = on ? 'Screen-reader mode is on' : 'Screen-reader mode is off';
    if (game.running && game.fresh && game.screenReader !== on) {
      say(`${mode}.`);
      restart();
    } else if (game.running && game.screenReader !== on) {
      say(`${mode} from the next new game; the game under way goes on as it is.`);
      restartButton.hidden = false;
    } else {
      say(`${mode}${game.running ? '.' : ' from the next new game.'}`);
      restartButton.hidden = true;
    }
  });
  restartButton.addEventListener('click', () => {
    say('');
    restart();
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
    const transcript = gameFile(transcriptFile);
    if (transcript) {
      download('cellbound-transcript.txt', transcript, 'text/plain;charset=utf-8');
    } else {
      say('There is no transcript yet: no game has started.');
    }
    command.focus();
  });

  document.getElementById('recording').addEventListener('click', () => {
    const recording = gameFile(recordingFile);
    if (recording) {
      // Named after its seed, from its first line: "cellbound-recording 1 version 1.0.0 seed 42".
      const firstLine = new TextDecoder().decode(recording.subarray(0, 200)).split('\n')[0];
      const seed = (firstLine.match(/ seed (\d+)$/) || [])[1];
      download(seed ? `cellbound-seed-${seed}.rec` : 'cellbound.rec', recording, 'text/plain;charset=utf-8');
      say('Downloaded the recording of this game: "Replay a recording" here, or cellbound --replay at a terminal, plays it again.');
    } else {
      say('There is no recording yet: no game has started.');
    }
    command.focus();
  });

  document.getElementById('replay').addEventListener('click', () => replayFile.click());
  replayFile.addEventListener('change', async () => {
    const file = replayFile.files[0];
    replayFile.value = '';
    if (!file) return;
    if (file.size > largestRecording) {
      say(`'${file.name}' was not replayed: it is far larger than any recording.`);
    } else if (game.running && !game.fresh && !window.confirm('Replaying a recording ends the game under way. Go on?')) {
      say(`'${file.name}' was not replayed.`);
    } else {
      const bytes = new Uint8Array(await file.arrayBuffer());
      say(`Replaying '${file.name}': every screen it holds, then the game goes on at the keyboard.`);
      restart({ replay: { name: replayName(file.name), bytes } });
    }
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
