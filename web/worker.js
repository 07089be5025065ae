// SPDX-License-Identifier: MIT
// The page's worker: cambix-convertir, the module's run(), on a file chosen
// on the page. The file is read in pieces as the program asks for them and
// the output is kept as a list of pieces the browser holds, so a file of
// any size converts with memory flat; nothing leaves the device.
'use strict';
importScripts('cambix.js', 'streams.js');

let cambix = null;
const ready = createCambix().then((created) => cambixStreams.attach(cambix = created));
// Input is read, and output handed to the browser, in pieces of this size.
const kPiece = 1 << 22;
// Of the messages, the page shows the first ones.
const kMessages = 1 << 16;

onmessage = async ({data: {file, options}}) => {
  const run = await ready;
  const reader = new FileReaderSync();
  let position = 0;
  let piece = new Uint8Array(0);
  let offset = 0;
  const pieces = [];
  let pending = [];
  let pendingBytes = 0;
  const decoder = new TextDecoder();
  let messages = '';
  const seal = () => {
    if (pending.length)
      pieces.push(new Blob(pending));
    pending = [];
    pendingBytes = 0;
  };
  const status = run(options, {
    separator: ',',
    chosen: true,
    // The file is read a piece at a time (each read of a Blob is a trip to
    // the browser), and handed to the program as it asks.
    read(view) {
      if (offset === piece.length) {
        if (position >= file.size)
          return 0;
        piece = new Uint8Array(reader.readAsArrayBuffer(file.slice(position, position + kPiece)));
        offset = 0;
        position += piece.length;
        postMessage({progress: position / file.size});
      }
      const n = Math.min(view.length, piece.length - offset);
      view.set(piece.subarray(offset, offset + n));
      offset += n;
      return n;
    },
    write(fd, bytes) {
      if (fd === 2) {
        if (messages.length < kMessages)
          messages += decoder.decode(bytes, {stream: true});
        return;
      }
      pending.push(bytes.slice());
      pendingBytes += bytes.length;
      if (pendingBytes >= kPiece)
        seal();
    },
  });
  seal();
  if (messages.length >= kMessages)
    messages += '\n…';
  // The module's memory is told too: make bench-web shows it stays flat.
  postMessage({status, messages, output: new Blob(pieces, {type: 'text/csv'}), memory: cambix.HEAP8.length});
};
