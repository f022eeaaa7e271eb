// Starts compiling the game's WebAssembly as soon as the page starts loading (this script is
// async: it runs before the page's other scripts are all there), while the bytes still arrive.
// page.js takes the compiled module up, or starts the same itself if this has not run yet.
'use strict';

window.cellboundCompiled = window.cellboundCompiled || (async () => {
  try {
    return await WebAssembly.compileStreaming(fetch('cellbound.wasm'));
  } catch {
    // A server that does not call it application/wasm.
    return WebAssembly.compile(await (await fetch('cellbound.wasm')).arrayBuffer());
  }
})();
