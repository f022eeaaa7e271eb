// The page's first second, before the game is there: the loading sign, with the share of the
// game's bytes that have arrived, and the lines typed meanwhile, kept for the game (page.js
// hands them to it once it reads). Runs as soon as the page's body is read.
'use strict';

(() => {
  const sign = document.getElementById('loading');
  const progress = document.getElementById('loading-progress');
  const download = window.cellboundDownload;

  const show = () => {
    if (download.total > 0) {
      progress.max = download.total;
      progress.value = Math.min(download.received, download.total);
    }
  };
  window.addEventListener('cellbound-download', show);
  show();

  // Lines sent before the game is ready: page.js takes them up and stops this.
  const early = [];
  const commandLine = document.getElementById('command-line');
  const command = document.getElementById('command');
  const keep = (event) => {
    event.preventDefault();
    early.push(command.value);
    command.value = '';
  };
  commandLine.addEventListener('submit', keep);

  window.cellboundEarly = {
    taken: false,
    // The lines sent so far; from now on page.js takes them.
    take() {
      this.taken = true;
      commandLine.removeEventListener('submit', keep);
      window.removeEventListener('cellbound-download', show);
      return early.splice(0);
    },
    // The game is there: the sign goes.
    done() {
      sign.hidden = true;
    },
  };
})();
