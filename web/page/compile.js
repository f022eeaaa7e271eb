// Starts compiling the game's WebAssembly as soon as the page starts loading, while its bytes
// still arrive: this small script runs as the head is read, before the page's other scripts are
// all there. page.js takes the compiled module up.
'use strict';

window.cellboundCompiled = window.cellboundCompiled || (async () => {
  try {
    return await WebAssembly.compileStreaming(fetch('cellbound.wasm'));
  } catch {
    // A server that does not call it application/wasm.
    return WebAssembly.compile(await (await fetch('cellbound.wasm')).arrayBuffer());
  }
})();
