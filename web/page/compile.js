// Starts compiling the game's WebAssembly as soon as the page starts loading, while its bytes
// still arrive: this small script runs as the head is read, before the page's other scripts are
// all there. page.js takes the compiled module up. The bytes that have arrived are counted for
// the loading sign (loading.js): on a slow network the game takes seconds to come.
'use strict';

window.cellboundDownload = { received: 0, total: 0 };

// The response with each arriving piece counted; its length, where the server tells it, is the
// whole. (A server that compresses tells the compressed length: then the sign shows no share.)
function countedResponse(response) {
  const download = window.cellboundDownload;
  const length = Number(response.headers.get('Content-Length'));
  const encoded = response.headers.get('Content-Encoding');
  download.total = length > 0 && !encoded ? length : 0;
  if (!response.body) return response;
  const reader = response.body.getReader();
  const counted = new ReadableStream({
    async pull(controller) {
      const { done, value } = await reader.read();
      if (done) {
        controller.close();
        return;
      }
      download.received += value.length;
      window.dispatchEvent(new Event('cellbound-download'));
      controller.enqueue(value);
    },
  });
  return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
}

window.cellboundCompiled = window.cellboundCompiled || (async () => {
  const response = countedResponse(await fetch('cellbound.wasm'));
  try {
    return await WebAssembly.compileStreaming(response);
  } catch {
    // A browser or server that cannot stream it: compiled from its bytes instead.
    return WebAssembly.compile(await (await fetch('cellbound.wasm')).arrayBuffer());
  }
})();
