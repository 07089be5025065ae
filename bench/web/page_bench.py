#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""make bench-web: the web page's figures, as ratios where there is one.

    page_bench.py <site folder> <native cambix-convertir>

 1. The first visit's bytes, compressed: every file the page is made of
    (its service worker fetches them all), gzip -9, as a static host
    sends them. Goal: 300 KB or less.
 2. The time from opening the page to its first result (an amount typed
    and Enter pressed as soon as the form takes it, and its result shown:
    the small core's, written inside the page; then the words, which are
    the full module's),
    on a slow phone's profile (1.6 Mbps, 150 ms, the processor 4 times
    slower) with every file sent gzip-compressed, against a page of ours
    that converts with JavaScript's doubles and nothing else
    (bench/web/dobles.html), and a page that loads the same files, starts
    the module and does nothing (bench/web/vacia.html); each opened
    without the browser's cache, the median of several. Goal: 1.5 times
    the page of doubles.
 3. A million amounts converted in the page (the module's run, one amount a
    line, in memory; through the page's worker, from a File to a Blob, as
    the page converts a file; and the page's small core, one question of
    the form at a time, as it answers before the module is there) against
    the native cambix-convertir on the same lines, the outputs compared by
    size. Goal: 3.
 4. A CSV of 100 MB converted in the page: its time, and the module's
    memory after it against a file of 1 MB: it stays flat.
"""
import functools
import gzip
import http.server
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SITE, CONVERTIR = (os.path.abspath(a) for a in sys.argv[1:3])
HERE = os.path.dirname(os.path.abspath(__file__))
ROUNDS = 7


class Handler(http.server.SimpleHTTPRequestHandler):
    """A static host that sends its files gzip-compressed, as most do, with
    the pages to compare with beside the site."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.webmanifest': 'application/manifest+json'}

    def translate_path(self, path):
        name = path.split('?')[0].lstrip('/')
        if name in ('vacia.html', 'vacia.js', 'dobles.html'):
            return os.path.join(HERE, name)
        return super().translate_path(path)

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path):
            return super().do_GET()
        with open(path, 'rb') as f:
            body = gzip.compress(f.read(), 9)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def compressed_bytes():
    total = 0
    for name in sorted(os.listdir(SITE)):
        with open(os.path.join(SITE, name), 'rb') as f:
            total += len(gzip.compress(f.read(), 9))
    return total


# On the page, as soon as its form takes an amount (its button enabled once
# the page is parsed, or else once the page says it is ready): an amount
# typed and submitted, and the time its result and its words are there.
FIRST_RESULT = '''{
const $ = (id) => document.getElementById(id);
const when = (holds, then) => { if (holds()) then(); else setTimeout(() => when(holds, then), 5); };
const ask = () => {
  $('importe').value = '1270000';
  $('conversion').requestSubmit();
  when(() => $('resultado').value, () => { window.cambixFirstResult = performance.now(); });
  when(() => !$('letra') || $('letra').value, () => { window.cambixWords = performance.now(); });
};
document.addEventListener('DOMContentLoaded', () => {
  if (!$('convertir').disabled) ask();
  else when(() => document.documentElement.dataset.listo === 'true', ask);
});
}'''

# The slow phone: 1.6 Mbps down, 750 kbps up, 150 ms a request, the
# processor four times slower.
SLOW_NETWORK = {'offline': False, 'latency': 150, 'downloadThroughput': 1600000 / 8,
                'uploadThroughput': 750000 / 8}
SLOW_CPU = 4

# The module's run in the page, on a million lines in memory, its output
# counted: the conversions themselves, without the browser's file reading
# and Blob making that the worker adds (the best of three).
IN_MODULE = '''
const [lines, done] = arguments;
const parts = [];
for (let i = 0; i < lines; ++i) parts.push(`${%s}\\n`);
const input = new TextEncoder().encode(parts.join(''));
createCambix().then((module) => {
  const run = cambixStreams.attach(module);
  let best = Infinity, size = 0;
  for (let round = 0; round < 3; ++round) {
    let position = 0;
    size = 0;
    const start = performance.now();
    run(['--de', 'ESP', '--a', 'EUR'], {
      read(view) {
        const n = Math.min(view.length, input.length - position);
        view.set(input.subarray(position, position + n));
        position += n;
        return n;
      },
      write(fd, bytes) { if (fd === 1) size += bytes.length; },
    });
    best = Math.min(best, (performance.now() - start) / 1000);
  }
  done({seconds: best, size});
});
'''

# The same amounts on both sides: a million integers of pesetas, one a line.
LINES = 1000000
AMOUNT = '(i * 7919) % 99999989 + 1'
IN_MODULE = IN_MODULE % AMOUNT

# The page's small core on the same amounts, one question at a time, as the
# conversion form asks it: its whole answer (the three figures, and the same
# with their unit) for each.
IN_CORE = '''
const [lines, done] = arguments;
window.cambixCore.then((core) => {
  let best = Infinity, size = 0;
  for (let round = 0; round < 3; ++round) {
    size = 0;
    const start = performance.now();
    for (let i = 0; i < lines; ++i)
      size += core.convert(question({from: 'ESP', to: 'EUR', amount: `${%s}`})).payable.length + 1;
    best = Math.min(best, (performance.now() - start) / 1000);
  }
  done({seconds: best, size});
});
''' % AMOUNT

IN_PAGE = '''
const [lines, options, header, row, done] = arguments;
const parts = [header];
for (let i = 0; i < lines; ++i) parts.push(row === null ? `${%s}\\n` : row);
// One piece, as a file on disk is: a Blob of a million parts reads slowly.
const file = new File([parts.join('')], 'entrada.csv');
const worker = new Worker('worker.js');
let start = 0;
worker.onmessage = ({data}) => {
  if (data.progress !== undefined) return;
  if (start === 0) { start = performance.now(); worker.postMessage({file, options}); return; }
  done({seconds: (performance.now() - start) / 1000, status: data.status, size: data.output.size,
        memory: data.memory, input: file.size});
};
// A first tiny run starts the worker's module, which is not timed.
worker.postMessage({file: new File(['1\\n'], 'uno.txt'), options: []});
''' % AMOUNT


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for arg in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--window-size=1280,800'):
        options.add_argument(arg)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(900)
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
    return driver


def first_result(driver, url, what='cambixFirstResult'):
    driver.get(url)
    return WebDriverWait(driver, 60).until(lambda d: d.execute_script(f'return window.{what}'))


def main():
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f'http://127.0.0.1:{server.server_port}/'

    size = compressed_bytes()
    print(f'first visit, compressed (gzip -9):  {size / 1000:.0f} KB of a 300 KB goal '
          f'({size / 300000:.2f} of it)')

    driver = browser()
    try:
        page_script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FIRST_RESULT})
        driver.execute_cdp_cmd('Network.emulateNetworkConditions', SLOW_NETWORK)
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': SLOW_CPU})
        page, words, doubles, empty = [], [], [], []
        for _ in range(ROUNDS):
            page.append(first_result(driver, base + 'index.html'))
            words.append(first_result(driver, base + 'index.html', 'cambixWords'))
            doubles.append(first_result(driver, base + 'dobles.html'))
            empty.append(first_result(driver, base + 'vacia.html'))
        driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', page_script)
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': 1})
        driver.execute_cdp_cmd('Network.emulateNetworkConditions', {**SLOW_NETWORK, 'latency': 0,
                                                                    'downloadThroughput': -1,
                                                                    'uploadThroughput': -1})
        p, d, e = (statistics.median(times) for times in (page, doubles, empty))
        print(f'time to the first result, 1.6 Mbps, 150 ms, 4x slower processor, gzip: {p:.0f} ms against '
              f'{d:.0f} ms for a page that converts with doubles in JavaScript: {p / d:.2f} (goal 1.5); '
              f'{p / e:.2f} of a page that loads the same files and does nothing ({e:.0f} ms); the words at '
              f'{statistics.median(words):.0f} ms (medians of {ROUNDS})')

        driver.get(base + 'index.html')
        module = driver.execute_async_script(IN_MODULE, LINES)
        million = driver.execute_async_script(IN_PAGE, LINES, ['--de', 'ESP', '--a', 'EUR'], '', None)
        core = driver.execute_async_script(IN_CORE, LINES)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'entrada.txt')
            with open(path, 'w') as f:
                f.writelines(f'{eval(AMOUNT)}\n' for i in range(LINES))
            native = []
            for _ in range(3):
                with open(path, 'rb') as f:
                    start = time.perf_counter()
                    result = subprocess.run([CONVERTIR, '--de', 'ESP', '--a', 'EUR'], stdin=f,
                                            stdout=subprocess.PIPE, env={'LC_ALL': 'C.UTF-8'}, check=True)
                    native.append(time.perf_counter() - start)
            same = len(result.stdout) == million['size'] == module['size'] == core['size']
        n = min(native)
        print(f'a million conversions in the page:  {module["seconds"]:.2f} s in the module against {n:.2f} s for '
              f'the native cambix-convertir: {module["seconds"] / n:.2f} (goal 3); through the worker, from a File '
              f'to a Blob, {million["seconds"]:.2f} s: {million["seconds"] / n:.2f} (output '
              f'{"of the same size" if same else "DIFFERENT"}: {len(result.stdout)} bytes)')
        # The core answers one question at a time, as the form asks them;
        # many amounts are the module's, whose goal is above.
        print(f'a million questions to the page\'s core, each a whole answer of the form (three figures and '
              f'their texts): {core["seconds"]:.2f} s, {core["seconds"] / LINES * 1e6:.1f} µs each; '
              f'{core["seconds"] / n:.0f} times the native\'s lawful figure of a line')

        row = 'Compra;1.270.000\n'
        small = driver.execute_async_script(IN_PAGE, 1000000 // len(row), ['--csv', '--columna', 'Importe'],
                                            'Concepto;Importe\n', row)
        big = driver.execute_async_script(IN_PAGE, 100000000 // len(row), ['--csv', '--columna', 'Importe'],
                                          'Concepto;Importe\n', row)
        print(f'a CSV of {big["input"] / 1e6:.0f} MB in the page:        {big["seconds"]:.1f} s; the module\'s '
              f'memory after it {big["memory"] / 1e6:.0f} MB, after one of {small["input"] / 1e6:.1f} MB '
              f'{small["memory"] / 1e6:.0f} MB')
    finally:
        driver.quit()
        server.shutdown()


if __name__ == '__main__':
    main()
