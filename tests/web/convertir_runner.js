// SPDX-License-Identifier: MIT
// cambix-convertir as the web page's module runs it, under node, for
// tests/cli/cli_test (CAMBIX_CONVERTIR_RUNNER): the module and the script
// the page ships, given the process's arguments, standard streams and
// locale, and its exit status.
//   node --no-experimental-fetch convertir_runner.js <site folder> [arguments...]
'use strict';
const fs = require('fs');
const path = require('path');

const [site, ...args] = process.argv.slice(2);
const createCambix = require(path.resolve(site, 'cambix.js'));
const {attach} = require(path.resolve(site, 'streams.js'));

// The module's file system has errno values of its own (WASI's).
const kErrno = {EACCES: 2, EAGAIN: 6, EBADF: 8, EIO: 29, EISDIR: 31, ENOENT: 44, ENOSPC: 51, EPIPE: 64};

// The decimal separator main() reads from LC_NUMERIC, which a browser has
// no C library to ask: C and POSIX choose nothing, nor does a locale the
// system lacks, and a locale that writes decimals with a comma chooses it.
function localeSeparator() {
  const name = process.env.LC_ALL || process.env.LC_NUMERIC || process.env.LANG || 'C';
  const tag = name.split('.')[0].replace('_', '-');
  const none = {separator: ',', chosen: false};
  if (name === 'C' || name === 'POSIX' || name.startsWith('C.') || !/^[a-z]{2,3}(-[A-Z]{2})?$/.test(tag))
    return none;
  if (Intl.NumberFormat.supportedLocalesOf(tag).length === 0)
    return none;
  const decimal = new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal').value;
  return decimal === ',' ? {separator: ',', chosen: true} : {separator: '.', chosen: false};
}

// A file the arguments name (--datos-ipc FILE, --datos-ipc=FILE) is put in
// the module's file system at the same place.
function copyNamedFiles(FS) {
  FS.mkdirTree(process.cwd());
  FS.chdir(process.cwd());
  for (const arg of args) {
    for (const name of [arg, arg.slice(arg.indexOf('=') + 1)]) {
      let stat = null;
      try {
        stat = fs.statSync(name);
      } catch (error) {
        continue;
      }
      if (!stat.isFile())
        continue;
      const where = path.resolve(name);
      FS.mkdirTree(path.dirname(where));
      FS.writeFile(where, fs.readFileSync(name));
    }
  }
}

createCambix().then((module) => {
  const run = attach(module);
  copyNamedFiles(module.FS);
  const failed = (error) => run.errorOf(kErrno[error.code] || kErrno.EIO);
  const status = run(args, {
    ...localeSeparator(),
    read(view) {
      try {
        return fs.readSync(0, view, 0, view.length, null);
      } catch (error) {
        if (error.code === 'EOF')
          return 0;
        throw failed(error);
      }
    },
    write(fd, bytes) {
      try {
        for (let done = 0; done < bytes.length;)
          done += fs.writeSync(fd, bytes, done, bytes.length - done);
      } catch (error) {
        throw failed(error);
      }
    },
  });
  process.exitCode = status;
});
