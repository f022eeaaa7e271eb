// The page around the game: the output as a terminal's screens, the command line, the bar of
// buttons, and the host that the game's browser console talks to (see
// src/platform/web/web_console.cpp). The game runs as on a command line: the page hands it the
// arguments (--transcript and --record into its memory, --screen-reader, --replay, --seed,
// --continue) and the download buttons hand out the files it wrote. In the newest screen each
// menu line "(K) Label", each saved game listed for loading and each pause are controls that
// send what the player would type; at a pause a tap on the text goes on too. The command line
// takes the focus (and so a phone's keyboard comes up) only where the game waits for typed
// text: the name, a code, a save's name.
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
  const continueButton = document.getElementById('continue');
  const newGameButton = document.getElementById('new-game');
  const answerButtons = [document.getElementById('yes'), document.getElementById('no')];
  const undoButton = document.getElementById('undo');
  const newGameDialog = document.getElementById('new-game-dialog');
  const menuButton = document.getElementById('menu');
  const textSize = document.getElementById('text-size');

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

  // A menu line: "(L) Look around", "(12) Carry 4: \tEmpty".
  const menuLine = /^\(([A-Za-z0-9]+)\) \S/;
  // A saved game in the load screen's listing, under its heading: "2. hallway", loaded by name.
  const savedGamesHeading = 'Your saved games:';
  const savedGameLine = /^\d+\. (.+)$/;
  // The room screen, the one screen that offers Options, where the game takes `undo`.
  const roomScreenOptions = '(O) Options';
  // A question answered with yes or no that lists no choices ("... (Y/N)", "... (y/n)? ",
  // "Do you want to receive this blessing?"), among the last lines before the prompt.
  const yesOrNoQuestion = /\?\s*$|\(y\/n\)/i;

  // A control in the output that sends `key` as a typed line: its text is the game's own, so
  // the output's text stays exactly what the game wrote.
  function choiceControl(text, key, kind) {
    const control = document.createElement('button');
    control.type = 'button';
    control.className = `choice ${kind}`;
    control.dataset.key = key;
    control.textContent = text;
    return control;
  }

  // The output: a clear starts a new screen at the top of the view. In screen-reader mode there
  // are no clears: the text goes on below, one passage after another. Text is shown a whole line
  // at a time, so that a menu line is a control from the start; the rest of a line (a prompt)
  // is shown when the game waits for a line.
  const screens = {
    block: null,
    text: null,
    partial: '',
    // Within the load screen's listing of saved games.
    listing: false,
    // What the game prints now, as it tells the page: 'prose', 'drawing' or null (lines). Every
    // line wraps at its blanks to the page's width. The game's prose is written in lines of
    // about 90 columns: on a narrower page a line of it runs on into the next line of its
    // paragraph, the line break kept in the text (for a screen reader, and as the terminal has
    // it) but shown as a blank. A drawn line (the map) would fall apart wrapped: it is kept
    // whole, and the output scrolls sideways.
    kind: null,
    // The line break after the last line of prose, while the next may run on.
    softBreak: null,
    // The controls that work: those of the text since the last line sent.
    live: [],
    // kind: 'screen' or 'passage'.
    start(kind) {
      this.flush();
      const block = document.createElement('div');
      block.className = kind;
      output.append(block);
      this.block = block;
      this.text = null;
      this.listing = false;
      this.softBreak = null;
      const kept = (kind === 'screen' ? scrollbackScreens : scrollbackPassages) + 1;
      while (output.childElementCount > kept) output.firstElementChild.remove();
      // A new screen starts at its left edge, as a terminal's does.
      output.scrollLeft = 0;
      this.follow();
    },
    write(text) {
      const lines = (this.partial + text).split('\n');
      this.partial = lines.pop();
      if (lines.length === 0) return;
      for (const line of lines) {
        this.endParagraph(line);
        const menu = menuLine.exec(line);
        const saved = this.listing ? savedGameLine.exec(line) : null;
        if (menu || saved) {
          const control = menu ? choiceControl(line, menu[1], 'menu') : choiceControl(line, saved[1], 'saved');
          this.block.append(control);
          this.live.push(control);
          this.append('\n');
        } else if (this.kind === 'drawing' && line !== '') {
          const drawn = document.createElement('span');
          drawn.className = 'drawn';
          drawn.textContent = line;
          this.block.append(drawn);
          this.append('\n');
        } else if (this.kind === 'prose' && line !== '') {
          this.append(line);
          this.softBreak = document.createElement('span');
          this.softBreak.className = 'runs-on';
          this.softBreak.textContent = '\n';
          this.block.append(this.softBreak);
        } else {
          this.append(`${line}\n`);
        }
        if (line === savedGamesHeading) this.listing = true;
        else if (this.listing && !saved && line.trim() !== '') this.listing = false;
      }
      this.follow();
    },
    // The line break after a line of prose stays a line break unless `next` goes on with its
    // paragraph: a line of prose that is not blank.
    endParagraph(next) {
      if (!this.softBreak) return;
      if (this.kind !== 'prose' || next === '') this.softBreak.className = '';
      this.softBreak = null;
    },
    // The game tells what it prints next; a paragraph of prose ends with the text it was printed in.
    textKind(kind) {
      this.endParagraph('');
      this.kind = kind;
    },
    // Plain text at the end of the output.
    append(text) {
      if (!this.text || this.text !== this.block.lastChild) {
        this.text = document.createTextNode('');
        this.block.append(this.text);
      }
      this.text.appendData(text);
    },
    // Shows the rest of the line (when the game waits for a line, or stops); a pause is a
    // control that sends an empty line, and the only one that works then.
    flush({ pause = false } = {}) {
      // A prompt or a pause is no prose: the paragraph ends before it.
      this.endParagraph('');
      if (pause) {
        this.stopControls();
        const control = choiceControl(this.partial, '', 'pause');
        this.block.append(control);
        this.live.push(control);
      } else if (this.partial !== '') {
        this.append(this.partial);
      }
      this.partial = '';
      this.follow();
    },
    // What the game, about to read a line, waits for: 'pause' (Enter: a ">" at the end of the
    // line, wherever it stands, told "Press Enter." for a screen reader), 'name' (the name
    // prompt's ">" under "Your name:"), 'code', 'save name', 'room' (a command at the room
    // screen) or 'choice' (anything else, mostly a choice to tap).
    waitsFor(screenReaderMode) {
      const rest = this.partial.trimEnd();
      if (rest.trim() === '>' && (screenReaderMode || /(^|\n)Your name:\n/.test(this.block.textContent))) return 'name';
      if (screenReaderMode ? rest.endsWith('Press Enter.') : rest.endsWith('>')) return 'pause';
      if (rest === 'Code:') return 'code';
      if (rest.startsWith('Enter save file name')) return 'save name';
      if (rest === 'Command:' && this.live.some((control) => control.textContent === roomScreenOptions)) return 'room';
      return 'choice';
    },
    // Whether the newest text waits at a pause, whose control sends an empty line.
    paused() {
      return this.live.some((control) => control.classList.contains('pause'));
    },
    // Whether the game, about to read a line, asks a yes-or-no question without choices to tap.
    asksYesOrNo() {
      if (this.live.length > 0) return false;
      const lines = `${this.block.textContent}${this.partial}`.split('\n').filter((line) => line.trim() !== '');
      return lines.slice(-3).some((line) => yesOrNoQuestion.test(line));
    },
    stopControls() {
      for (const control of this.live) control.disabled = true;
      this.live = [];
    },
    // A line the player sent, after its prompt, as a terminal shows what is typed.
    typed(line) {
      this.flush();
      this.stopControls();
      const echo = document.createElement('span');
      echo.className = 'typed';
      echo.textContent = line;
      this.block.append(echo);
      this.text = null;
      this.append('\n');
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

  // The hero at a glance, above the text: as the game itself tells it each time it waits for a
  // line. No live region: a screen reader is not told every blow, only what the game says.
  const heroStrip = {
    element: document.getElementById('hero'),
    parts: ['name', 'hitpoints', 'level', 'room'].map((part) => document.getElementById(`hero-${part}`)),
    show({ name, hitpoints, maximum, level, room }) {
      const [nameShown, hitpointsShown, levelShown, roomShown] = this.parts;
      nameShown.textContent = name;
      hitpointsShown.textContent = `${hitpoints}/${maximum} HP`;
      levelShown.textContent = `Level ${level}`;
      roomShown.textContent = room;
    },
  };

  // The size of the game's text, a setting the browser keeps between visits.
  const textSizeKey = 'cellbound.text-size';
  function showTextSize(size) {
    document.body.dataset.textSize = size;
    textSize.value = size;
  }
  try {
    const kept = localStorage.getItem(textSizeKey);
    if (kept && [...textSize.options].some((option) => option.value === kept)) showTextSize(kept);
  } catch {
    // A browser that keeps nothing: the size is the page's own.
  }
  textSize.addEventListener('change', () => {
    showTextSize(textSize.value);
    try {
      localStorage.setItem(textSizeKey, textSize.value);
    } catch {
      // Kept while the page is open.
    }
    screens.follow();
  });

  // On a phone the header's tools are behind one button, so that the game has the screen.
  menuButton.addEventListener('click', () => {
    menuButton.setAttribute('aria-expanded', String(menuButton.getAttribute('aria-expanded') !== 'true'));
  });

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

  let savedGames = null;
  let keptGame = null;
  // What the browser refuses the page (its storage, inside another site's frame), or null.
  let storageRefused = null;
  // The game under way, or the last one: its module (and memory), whether it runs, whether it
  // is told for a screen reader, and whether anything would be lost by starting another.
  let game = { module: null, running: false, screenReader: false, fresh: true, continued: false };
  // What starts once the game under way has stopped (a replay, a change of mode).
  let nextGame = null;

  const host = {
    // The page shows each line sent after its prompt, as a terminal does.
    echoesInput: true,
    // A player plays here: the game is kept, and undo is a command.
    keepsGame: true,
    write(bytes) {
      screens.write(host.decoder.decode(bytes, { stream: true }));
    },
    clear() {
      screens.start('screen');
    },
    textKind(kind) {
      screens.textKind(kind);
    },
    async readLine() {
      const waits = screens.waitsFor(game.screenReader);
      const pause = waits === 'pause';
      screens.flush({ pause });
      for (const answer of answerButtons) answer.hidden = pause || !screens.asksYesOrNo();
      undoButton.disabled = waits !== 'room';
      // A save, and the game kept at each room screen, reach the browser's storage before the
      // game reads on, so closing the tab right after keeps them.
      await keepingSaves(() => savedGames.store());
      await keepingTheGame(() => keptGame.store());
      if (typed.stopped) return null;
      // How many lines the game has asked for, and that it waits: what a test waits on.
      document.body.dataset.reads = String(Number(document.body.dataset.reads || 0) + 1);
      document.body.dataset.state = 'reading';
      if (window.cellboundFirstPrompt === undefined) {
        window.cellboundFirstPrompt = performance.now();
        window.cellboundEarly.done();
        // Once the game is ready to play, not before: the files are cached for playing offline.
        registerServiceWorker();
        // Continue, if a game is kept, is offered before the command line would take the focus.
        await keptAtStart;
      }
      keyboardFor(waits);
      document.body.dataset.waits = waits;
      // Until the hero is named there is no hero to show, only the game's placeholder.
      heroStrip.element.classList.toggle('unnamed', waits === 'name');
      const line = await typed.next();
      if (line === null) return null;
      document.body.dataset.state = 'playing';
      if (game.fresh) {
        game.fresh = false;
        // A game under way: the kept one is no longer offered (it is replaced at the next room).
        if (!gameOver.hidden) gameOver.hidden = true;
      }
      for (const answer of answerButtons) answer.hidden = true;
      undoButton.disabled = true;
      screens.typed(line);
      if (game.screenReader) screens.start('passage');
      // What other tabs saved meanwhile is in the folder before the game looks at it.
      await keepingSaves(() => savedGames.load());
      return line;
    },
    // The hero as the game tells it at each line it reads: the strip above the text.
    showHero(hero) {
      heroStrip.show(hero);
    },
    // What the game wrote to its standard error: shown where it stands, as a terminal shows it.
    report(bytes) {
      screens.write(host.reportDecoder.decode(bytes, { stream: true }));
    },
    ended(exitStatus) {
      game.running = false;
      screens.flush();
      screens.stopControls();
      for (const answer of answerButtons) answer.hidden = true;
      undoButton.disabled = true;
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
      continueButton.hidden = true;
      newGameButton.textContent = 'Start a new game';
      gameOver.hidden = false;
      newGameButton.focus();
      // The game removes the kept game when it is completed; after a death it keeps the one
      // from before the fatal fight, which the panel offers.
      const ended = game;
      const died = /You died/.test(output.lastElementChild ? output.lastElementChild.textContent : '');
      keepingTheGame(() => keptGame.store()).then(() => {
        if (game !== ended || !keptGame.exists()) return;
        continueButton.textContent = died ? 'Continue from before the fight' : 'Continue the kept game';
        continueButton.hidden = false;
        document.body.dataset.kept = 'offered';
      });
    },
  };

  async function keepingSaves(step) {
    if (storageRefused) return;
    try {
      await step();
    } catch (error) {
      say(`The browser's storage refused the saved games (${error && error.message ? error.message : error}): export them to keep them.`);
    }
  }

  async function keepingTheGame(step) {
    if (storageRefused) return;
    try {
      await step();
    } catch (error) {
      say(`The browser's storage refused to keep the game under way (${error && error.message ? error.message : error}).`);
    }
  }

  // The kept game as the browser holds it, or null. The first look into IndexedDB also tells
  // whether the browser refuses the page its storage (as some do inside another site's page):
  // then the saved games and the kept game last while the page is open, and the page says so.
  async function keptEntry() {
    if (storageRefused) return null;
    try {
      return await KeptGame.read();
    } catch (error) {
      storageRefused = error && error.name ? `${error.name}: ${error.message}` : String(error);
      document.getElementById('storage').textContent = `This browser refuses the page its storage here (${storageRefused}): saved games last only while the page is open.`;
      return null;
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
  // A continued game takes up the kept one: it has no recording, which starts with a seed.
  function gameArguments({ replay, continued, screenReaderMode }) {
    const args = ['--transcript', transcriptFile];
    if (!continued) args.push('--record', recordingFile);
    if (screenReaderMode) args.push('--screen-reader');
    if (continued) {
      args.push('--continue');
      return args;
    }
    const seed = new URLSearchParams(location.search).get('seed');
    if (replay) {
      args.push('--replay', replay.name);
    } else if (seed !== null) {
      args.push('--seed', seed);
    }
    return args;
  }

  // The WebAssembly is compiled once (compile.js starts it); each new game instantiates it
  // afresh.
  const compiled = window.cellboundCompiled;

  // The file the game under way wrote into its memory, or null.
  function gameFile(path) {
    const FS = game.module && game.module.FS;
    if (!FS || !FS.analyzePath(path).exists) return null;
    return FS.readFile(path);
  }

  // The kept game as the page found it, read while the first game starts: a new game needs
  // none (it keeps its own at its first room screen), only the offer of Continue does.
  const keptAtStart = keptEntry();

  // Starts a game: { replay: { name, bytes } } replays a recording first, { continued: true }
  // takes up the kept game.
  async function startGame({ replay = null, continued = false } = {}) {
    const earlierTranscript = gameFile(transcriptFile);
    const kept = continued ? await keptEntry() : null;
    gameOver.hidden = true;
    delete document.body.dataset.kept;
    restartButton.hidden = true;
    command.disabled = false;
    typed.reset();
    if (window.cellboundEarly.taken) {
      command.value = '';
    } else {
      // What was typed while the game loaded goes to it, and what is in the box stays there.
      for (const line of window.cellboundEarly.take()) typed.send(line);
    }
    host.decoder = new TextDecoder();
    host.reportDecoder = new TextDecoder();
    const screenReaderMode = screenReader.checked;
    game = { module: null, running: true, screenReader: screenReaderMode, fresh: !replay && !continued, continued };
    const started = game;
    document.body.dataset.state = 'starting';
    document.body.dataset.games = String(Number(document.body.dataset.games || 0) + 1);
    if (screenReaderMode) {
      screens.start('passage');
    } else if (output.childElementCount === 0) {
      screens.start('screen');
    }
    await window.createCellbound({
      arguments: gameArguments({ replay, continued, screenReaderMode }),
      host,
      instantiateWasm(imports, receive) {
        compiled
          .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((error) => {
            window.cellboundEarly.done();
            say(`The game could not start: ${error}`);
          });
        return {};
      },
      preRun: [
        (module) => {
          started.module = module;
          savedGames = new SavedGames(module);
          savedGames.memoryOnly = Boolean(storageRefused);
          savedGames.mount();
          keptGame = new KeptGame(module);
          keptGame.memoryOnly = Boolean(storageRefused);
          keptGame.mount(module.ENV, kept);
          module.FS.mkdir('/session');
          if (earlierTranscript) module.FS.writeFile(transcriptFile, earlierTranscript);
          if (replay) module.FS.writeFile(replay.name, replay.bytes);
        },
      ],
      printErr: (text) => console.error(text),
    });
  }

  // The service worker (sw.js) keeps every file the page loads, so that the page starts without
  // the network after a first visit. A new version takes its place in the background; it serves
  // the next visit.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const updating = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (updating) say('A new version of the game is ready: it starts when the page is opened again.');
    });
    navigator.serviceWorker.register('sw.js').catch(() => {
      // A browser that refuses it here: the page plays on, only not offline.
    });
  }

  // At the name prompt of a new game, while a game is kept: Continue, beside the new game.
  function offerKeptGame() {
    gameOverText.textContent = 'A game is kept in this browser from your last visit.';
    continueButton.textContent = 'Continue';
    continueButton.hidden = false;
    newGameButton.textContent = 'Start a new game';
    gameOver.hidden = false;
    document.body.dataset.kept = 'offered';
    // The keyboard is not asked for while the player may not type at all.
    if (document.activeElement === command || document.activeElement === document.body) continueButton.focus();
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
    await keptAtStart;
    if (storageRefused) return;
    const storage = navigator.storage;
    const kept = storage && storage.persist ? (await storage.persisted()) || (await storage.persist()) : false;
    document.getElementById('storage').textContent = kept
      ? 'Saved games stay in this browser (persistent storage granted).'
      : 'Saved games stay in this browser, which may clear them when short of room (persistent storage not granted): export the ones you care about.';
  }

  // Where the game waits for typed text, the command line takes the focus (and a phone shows
  // its keyboard, a number pad for a code); elsewhere it gives the focus up, so that the
  // keyboard goes, and a key typed anywhere brings it back (see the keydown below). Told for a
  // screen reader, the focus stays on the command line, where the player's reader is.
  const typedText = new Set(['name', 'code', 'save name']);
  function keyboardFor(waits = document.body.dataset.waits) {
    if (waits === 'code') {
      command.setAttribute('inputmode', 'numeric');
    } else {
      command.removeAttribute('inputmode');
    }
    const typing = game.screenReader || typedText.has(waits);
    if (typing && document.body.dataset.kept !== 'offered' && !document.querySelector('dialog[open]')) {
      command.focus();
    } else if (!typing && document.activeElement === command) {
      output.focus({ preventScroll: true });
    }
  }

  // Sent from the keyboard's Enter (or send key), the command line keeps the focus until the
  // game says what it waits for; sent by a tap on Send, the keyboard goes at once.
  let sentByTap = false;
  document.getElementById('send').addEventListener('pointerdown', () => {
    sentByTap = true;
  });
  commandLine.addEventListener('submit', (event) => {
    event.preventDefault();
    const tapped = sentByTap;
    sentByTap = false;
    if (!game.running) return;
    typed.send(command.value);
    command.value = '';
    if (tapped && !game.screenReader) output.focus({ preventScroll: true });
  });

  // A control sends what the player would type, and leaves the focus off the command line, so
  // that a phone does not open its keyboard for it.
  function sendChosen(key) {
    if (!game.running) return;
    typed.send(key);
    if (game.screenReader) {
      command.focus();
    } else {
      output.focus({ preventScroll: true });
    }
  }

  // A tap on a control sends it; at a pause, a tap anywhere on the game's text goes on, as in a
  // story read on a phone (not a selection of the text).
  output.addEventListener('click', (event) => {
    // A control that no longer works is the game's text again.
    const control = event.target.closest('button.choice:enabled');
    if (control) {
      sendChosen(control.dataset.key);
    } else if (String(window.getSelection()).length === 0 && screens.paused()) {
      sendChosen('');
    }
  });
  for (const button of [...answerButtons, undoButton]) {
    button.addEventListener('click', () => sendChosen(button.dataset.key));
  }

  // Typing with the focus elsewhere types into the command line, as at a terminal; Enter at a
  // pause goes on.
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
    if (!game.running || command.disabled || event.target.closest('input, select, textarea, dialog')) return;
    const onButton = event.target.closest('button');
    if (event.key === 'Enter') {
      if (!onButton && screens.paused()) {
        event.preventDefault();
        sendChosen('');
      }
      return;
    }
    if (event.key.length === 1 && !(onButton && event.key === ' ')) command.focus();
  });

  // Whether a game is kept in this browser: an earlier one offered, or the one under way, which
  // keeps itself at each room screen.
  function aGameIsKept() {
    return document.body.dataset.kept === 'offered' || Boolean(keptGame && keptGame.exists());
  }

  // A new game takes the kept game's place at its first room screen: while a game is kept, the
  // player is asked first, so that no single tap loses it. Resolves to the player's answer.
  async function newGameWanted() {
    if (!aGameIsKept()) return true;
    newGameDialog.returnValue = '';
    newGameDialog.showModal();
    document.getElementById('new-game-keep').focus();
    await new Promise((resolve) => newGameDialog.addEventListener('close', resolve, { once: true }));
    return newGameDialog.returnValue === 'new';
  }

  newGameButton.addEventListener('click', async () => {
    if (!(await newGameWanted())) {
      newGameButton.focus();
      return;
    }
    if (game.running && game.fresh) {
      // The offer of the kept game, declined: the new game waits at its name prompt.
      gameOver.hidden = true;
      delete document.body.dataset.kept;
      keyboardFor();
      return;
    }
    startGame();
  });
  continueButton.addEventListener('click', () => {
    say('');
    output.focus({ preventScroll: true });
    restart({ continued: true });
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
  restartButton.addEventListener('click', async () => {
    if (!(await newGameWanted())) return;
    say('');
    restart();
  });

  // The kept game's bytes: the game under way's own, or the one the browser keeps from earlier.
  async function keptBytes() {
    if (keptGame && keptGame.exists()) return keptGame.FS.readFile(KeptGame.file);
    const entry = await keptEntry();
    return entry ? entry.contents : null;
  }

  // The name the kept game is exported under, a saved game's name that says what it is.
  const keptExportName = 'kept-game.sav';

  function exportChoice(label, name, bytes, said) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', () => {
      download(name, bytes(), 'application/json');
      exportDialog.close();
      say(said);
    });
    item.append(button);
    return item;
  }

  document.getElementById('export').addEventListener('click', async () => {
    const names = savedGames ? savedGames.names() : [];
    const kept = await keptBytes();
    const choices = names.map((name) => exportChoice(name, name, () => savedGames.read(name),
      `Exported '${name}': the terminal game loads it from its "Saved games" folder too.`));
    if (kept) {
      choices.push(exportChoice(`The kept game (${keptExportName})`, keptExportName, () => kept,
        `Exported the kept game as '${keptExportName}': import it, or put it into the terminal game's "Saved games" folder, to load it.`));
    }
    exportList.replaceChildren(...choices);
    document.getElementById('export-empty').hidden = choices.length > 0;
    exportDialog.showModal();
  });
  document.getElementById('export-close').addEventListener('click', () => exportDialog.close());
  exportDialog.addEventListener('close', () => keyboardFor());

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
    keyboardFor();
  });

  document.getElementById('transcript').addEventListener('click', () => {
    const transcript = gameFile(transcriptFile);
    if (transcript) {
      download('cellbound-transcript.txt', transcript, 'text/plain;charset=utf-8');
    } else {
      say('There is no transcript yet: no game has started.');
    }
    keyboardFor();
  });

  document.getElementById('recording').addEventListener('click', () => {
    const recording = gameFile(recordingFile);
    if (!recording && game.continued) {
      say('A continued game has no recording: a recording starts with a new game.');
    } else if (recording) {
      // Named after its seed, from its first line: "cellbound-recording 1 version 1.0.0 seed 42
      // undo" (undo: a command of the game recorded, as it is in the page).
      const firstLine = new TextDecoder().decode(recording.subarray(0, 200)).split('\n')[0];
      const seed = (firstLine.match(/ seed (\d+)( undo)?$/) || [])[1];
      download(seed ? `cellbound-seed-${seed}.rec` : 'cellbound.rec', recording, 'text/plain;charset=utf-8');
      say('Downloaded the recording of this game: "Replay a recording" here, or cellbound --replay at a terminal, plays it again.');
    } else {
      say('There is no recording yet: no game has started.');
    }
    keyboardFor();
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
    keyboardFor();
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
  // After a reload or on a later visit: the game kept then, offered beside the new one.
  keptAtStart.then((kept) => {
    if (kept && game.running && game.fresh && !game.continued && document.body.dataset.games === '1') offerKeptGame();
  });
})();
