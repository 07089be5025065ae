// SPDX-License-Identifier: MIT
// cambix-convertir's standard streams, for the module: descriptors 0, 1 and
// 2 become devices of the module's file system that hand their bytes to
// whoever runs it (the page's worker: the chosen file in, a download out;
// the tests, under node: the process's own streams). Only bytes pass here;
// every rule is the module's.
(function (root) {
  'use strict';

  // The first major device number emscripten leaves free.
  const kMajor = 64;

  // Devices attached once per module; `streams` are the current run's.
  function attach(module) {
    if (module.cambixRun)
      return module.cambixRun;
    const FS = module.FS;
    let streams = null;
    const paths = ['/dev/cambix-entrada', '/dev/cambix-salida', '/dev/cambix-errores'];
    paths.forEach((path, fd) => {
      const device = FS.makedev(kMajor + fd, 0);
      FS.registerDevice(device, {
        open() {},
        close() {},
        read(stream, buffer, offset, length) {
          return fd === 0 ? streams.read(buffer.subarray(offset, offset + length)) : 0;
        },
        write(stream, buffer, offset, length) {
          streams.write(fd, buffer.subarray(offset, offset + length));
          return length;
        },
      });
      FS.mkdev(path, device);
    });
    for (let fd = 0; fd < 3; ++fd) {
      const stream = FS.getStream(fd);
      if (stream)
        FS.close(stream);
    }
    // The lowest free descriptors, in order: 0, 1 and 2.
    FS.open(paths[0], 'r');
    FS.open(paths[1], 'w');
    FS.open(paths[2], 'w');

    // Runs cambix-convertir with `args`: `io.read(view)` fills view and
    // says how many bytes it put (0 at the end); `io.write(fd, bytes)`
    // takes what the program writes (the bytes are the module's memory:
    // copy them to keep them). Either may throw errorOf(code) to fail the
    // call as the system would. `io.separator` and `io.chosen` are the
    // locale's decimal separator, as main() reads it. Returns the status.
    module.cambixRun = function (args, io) {
      const list = new module.Strings();
      for (const arg of args)
        list.push_back(arg);
      streams = io;
      try {
        return module.run(list, io.separator || ',', io.chosen !== false);
      } finally {
        streams = null;
        list.delete();
      }
    };
    module.cambixRun.errorOf = (errno) => new FS.ErrnoError(errno);
    return module.cambixRun;
  }

  // Options as a list the module takes.
  function strings(module, values) {
    const list = new module.Strings();
    for (const value of values)
      list.push_back(value);
    return list;
  }

  const api = {attach, strings};
  if (typeof module === 'object' && module && module.exports)
    module.exports = api;
  else
    root.cambixStreams = api;
})(typeof self !== 'undefined' ? self : this);
