#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page in Debian's chromium, headless, driven through chromium-driver.

    page_test.py <site folder> <native cambix-convertir> <axe.min.js> <screenshots folder> [unittest arguments]

Each test serves the site on a port of its own (a fresh origin: no service
worker or cache of another test) and opens a fresh browser. Controls are
found by their accessible names, as assistive tools find them. Every wait is
for a state, bounded; none is a fixed pause.
"""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support.ui import WebDriverWait

SITE, CONVERTIR, AXE, SHOTS = (os.path.abspath(a) for a in sys.argv[1:5])
WAIT = 30  # seconds, at most, for any state


class Server:
    """The site, served as any static host serves it."""

    def __init__(self):
        handler = functools.partial(Quiet, directory=SITE)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = f'http://127.0.0.1:{self.httpd.server_port}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    """python3 -m http.server, without its log."""

    def log_message(self, *args):
        pass


def convertir(args, data):
    """The native program's output for the same options and input."""
    return subprocess.run([CONVERTIR, *args], input=data, capture_output=True,
                          env={'LC_ALL': 'es_ES.UTF-8'}, check=False).stdout


class PageTest(unittest.TestCase):
    width, height = 1280, 800

    def setUp(self):
        self.server = Server()
        self.downloads = tempfile.mkdtemp(prefix='cambix-web-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for arg in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--lang=es-ES',
                    f'--window-size={self.width},{self.height}'):
            options.add_argument(arg)
        options.add_experimental_option('prefs', {
            'download.default_directory': self.downloads, 'download.prompt_for_download': False,
            'profile.default_content_setting_values.automatic_downloads': 1})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.emulate(self.width, self.height)
        self.open()

    def tearDown(self):
        self.driver.quit()
        self.server.stop()
        shutil.rmtree(self.downloads, ignore_errors=True)

    def emulate(self, width, height, dark=False):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 600})
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
            'features': [{'name': 'prefers-color-scheme', 'value': 'dark' if dark else 'light'}]})

    def open(self):
        self.driver.get(self.server.url)
        self.until(lambda d: d.execute_script('return document.documentElement.dataset.listo === "true"'))

    def until(self, condition, what=''):
        """Waits for `condition`; `what` (a text, or a function giving one) names it when it never holds."""
        try:
            return WebDriverWait(self.driver, WAIT).until(condition)
        except TimeoutException:
            self.fail(f'never happened: {what() if callable(what) else what}')

    def named(self, name):
        """The visible control whose accessible name is `name`."""
        found = [e for e in self.driver.find_elements(By.CSS_SELECTOR, 'input, textarea, select, button')
                 if e.is_displayed() and e.accessible_name == name]
        self.assertEqual(len(found), 1, f'one control named «{name}»')
        return found[0]

    def value(self, name):
        return self.named(name).get_attribute('value')

    def focused_name(self):
        return self.driver.switch_to.active_element.accessible_name

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def tab_to(self, *names):
        """Presses Tab until a control named one of `names` has the focus."""
        for _ in range(80):
            if self.focused_name() in names:
                return
            self.keys(Keys.TAB)
        self.fail(f'Tab never reaches {names}')

    def figures(self):
        return [self.value(name) for name in ('Resultado', 'Importe a pagar', 'En letra')]

    def announced(self):
        return self.driver.find_element(By.ID, 'anuncio').text

    def convert_by_keyboard(self, direction, amount):
        # Tab enters the group on its checked choice; the arrows choose.
        self.tab_to('Pesetas a Euros', 'Euros a Pesetas')
        for _ in range(3):
            if self.focused_name() == direction:
                break
            self.keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.focused_name(), direction)
        self.tab_to('Importe')
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('a').key_up(Keys.CONTROL).perform()
        self.keys(amount, Keys.ENTER)

    def run_axe(self, state):
        self.driver.set_script_timeout(WAIT)
        with open(AXE, encoding='utf-8') as f:
            self.driver.execute_script(f.read())
        result = self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'axe.run(document).then((r) => done(r.violations.map((v) => ({id: v.id, help: v.help,'
            ' nodes: v.nodes.map((n) => n.target.join(" "))}))), (e) => done(String(e)));')
        self.assertEqual(result, [], f'axe-core, {state}')


class Conversion(PageTest):
    def test_a_person_converts_by_keyboard_in_both_directions(self):
        self.driver.find_element(By.TAG_NAME, 'body').click()
        cases = [
            ('Pesetas a Euros', '1270000', ['7632,853 euros', '7632,85 euros',
                                             'siete mil seiscientos treinta y dos euros con ochenta y cinco céntimos']),
            ('Euros a Pesetas', '5,50', ['915,123 pesetas', '915 pesetas', 'novecientas quince pesetas']),
        ]
        for direction, amount, expected in cases:
            with self.subTest(direction=direction):
                self.convert_by_keyboard(direction, amount)
                self.until(lambda d: self.figures() == expected, lambda: f'{direction} {amount}: {self.figures()}')
                self.assertIn(expected[1], self.announced())

    def test_a_refused_amount_gets_its_message_and_keeps_the_text(self):
        field = self.named('Importe')
        field.send_keys('12a', Keys.ENTER)
        self.until(lambda d: 'no es un importe' in self.announced())
        self.assertEqual(field.get_attribute('value'), '12a')
        self.assertEqual(field.get_attribute('aria-invalid'), 'true')
        self.assertEqual(self.value('Resultado'), '')
        self.assertIn('«12a» no es un importe.', self.driver.find_element(By.ID, 'aviso').text)

    def test_another_rate_is_said_not_to_be_the_lawful_one(self):
        rate = self.named('Valor del euro en pesetas')
        rate.clear()
        rate.send_keys('150,5')
        self.named('Importe').send_keys('1505', Keys.ENTER)
        self.until(lambda d: self.value('Importe a pagar') == '10,00 euros')
        self.assertIn('no es el valor legal', self.driver.find_element(By.ID, 'nota-tasa').text)
        self.driver.execute_script('window.print = () => { document.documentElement.dataset.impreso = "true"; }')
        self.named('Imprimir justificante').click()
        self.until(lambda d: d.execute_script('return document.documentElement.dataset.impreso === "true"'))
        record = self.driver.find_element(By.ID, 'justificante').get_attribute('textContent')
        self.assertIn('1 euro = 150,500 pesetas, tecleado por el usuario', record)
        self.assertIn('no es el tipo oficial de conversión de la peseta (1 euro = 166,386 pesetas)', record)

    def test_the_other_currencies_triangulate_as_cambix_convertir(self):
        self.driver.find_element(By.CSS_SELECTOR, 'input[value="otras"]').click()
        Select(self.named('De')).select_by_value('DEM')
        Select(self.named('A')).select_by_value('ESP')
        self.named('Importe').send_keys('0,10', Keys.ENTER)
        expected = convertir(['--de', 'DEM', '--a', 'ESP', '0,10'], b'').decode().strip()
        self.until(lambda d: self.value('Importe a pagar') == f'{expected} pesetas')
        self.named('Decimales del paso por el euro (vacío: exacto)').send_keys('3')
        self.named('Importe').send_keys(Keys.ENTER)
        rounded = convertir(['--de', 'DEM', '--a', 'ESP', '--triangulacion', '3', '0,10'], b'').decode().strip()
        self.assertNotEqual(rounded, expected, 'the rounded step through the euro changes this amount')
        self.until(lambda d: self.value('Importe a pagar') == f'{rounded} pesetas')

    def test_the_ipc_updates_as_cambix_convertir(self):
        self.named('Importe a actualizar').send_keys('1000')
        self.named('Desde (AAAA-MM)').clear()
        self.named('Desde (AAAA-MM)').send_keys('2001-05')
        self.named('Hasta (AAAA-MM)').clear()
        self.named('Hasta (AAAA-MM)').send_keys('2021-05', Keys.ENTER)
        expected = convertir(['--ipc', '2001-05:2021-05', '1000'], b'').decode().strip()
        self.until(lambda d: self.value('Importe actualizado') == f'{expected} euros')
        self.assertIn('44,6 %', self.driver.find_element(By.ID, 'ipc-variacion').text)
        self.assertIn('INE', self.driver.find_element(By.ID, 'ipc-fuente').text)

    def test_the_ipc_updates_to_the_currency_in_force(self):
        # The currency of the month updated to, as cambix-convertir and the
        # window choose it: pesetas of 1985 to 1995 stay pesetas, euros of
        # 2010 to 2020 stay euros.
        for currency, name, since, until, expected in (('ESP', 'pesetas', '1985-01', '1995-01', '1782 pesetas'),
                                                       ('EUR', 'euros', '2010-01', '2020-01', '1127,00 euros')):
            with self.subTest(currency=currency):
                Select(self.named('Moneda del importe')).select_by_value(currency)
                for field, text in (('Importe a actualizar', '1000'), ('Desde (AAAA-MM)', since),
                                    ('Hasta (AAAA-MM)', until)):
                    self.named(field).clear()
                    self.named(field).send_keys(text)
                self.named('Hasta (AAAA-MM)').send_keys(Keys.ENTER)
                self.until(lambda d: self.value('Importe actualizado') == expected)

    def printed(self, button, name):
        """The page printed by `button`, as one A4 page of PDF: its text."""
        # The browser's print dialog is the user's; the test prints to PDF itself.
        self.driver.execute_script('delete document.documentElement.dataset.impreso;'
                                   'window.print = () => { document.documentElement.dataset.impreso = "true"; }')
        self.named(button).click()
        self.until(lambda d: d.execute_script('return document.documentElement.dataset.impreso === "true"'))
        printed = self.driver.execute_cdp_cmd('Page.printToPDF', {'preferCSSPageSize': True})
        path = os.path.join(self.downloads, name)
        with open(path, 'wb') as f:
            f.write(base64.b64decode(printed['data']))
        info = subprocess.run(['pdfinfo', path], capture_output=True, text=True, check=True).stdout
        self.assertRegex(info, r'Pages:\s+1\n')
        self.assertRegex(info, r'Page size:.*\(A4\)')
        return ' '.join(subprocess.run(['pdftotext', path, '-'], capture_output=True, text=True, check=True).stdout.split())

    def test_the_ipc_justificante_is_the_desktops_page(self):
        self.named('Importe a actualizar').send_keys('1000')
        for field, text in (('Desde (AAAA-MM)', '1985-01'), ('Hasta (AAAA-MM)', '2026-09')):
            self.named(field).clear()
            self.named(field).send_keys(text)
        self.named('Hasta (AAAA-MM)').send_keys(Keys.ENTER)
        self.until(lambda d: self.value('Importe actualizado') == '23,36 euros')
        text = self.printed('Imprimir justificante de la actualización', 'justificante-ipc.pdf')
        for part in ('Justificante de actualización con el IPC', 'Importe 1.000 pesetas de enero de 1985',
                     '63,438 (base 1992)',
                     '104,978 (base 2025) × 2,348744 (coeficiente de enlace de septiembre) = 246,566447632',
                     'IPC general, de enero de 1985 a septiembre de 2026: 288,7 %', '23,36 euros',
                     'veintitrés euros con treinta y seis céntimos', 'Base legal de la conversión',
                     'El INE calcula con más decimales de los que publica',
                     'Elaboración propia con datos extraídos del sitio web del INE: www.ine.es'):
            self.assertIn(part, text)

    def test_the_justificante_prints_on_one_a4_page(self):
        self.named('Importe').send_keys('1270000', Keys.ENTER)
        self.until(lambda d: self.value('Importe a pagar') == '7632,85 euros')
        text = self.printed('Imprimir justificante', 'justificante.pdf')
        for part in ('Justificante de conversión', 'Importe introducido 1270000 pesetas', 'De pesetas a euros',
                     '1 euro = 166,386 pesetas, el valor por defecto', '7632,85372567404 euros', '7632,853 euros',
                     'Importe a pagar (redondeado al céntimo) 7632,85 euros',
                     'siete mil seiscientos treinta y dos euros con ochenta y cinco céntimos', 'Base legal',
                     'Reglamento (CE) n.º 2866/98'):
            self.assertIn(part, text)
        self.assertNotIn('Actualizar con el IPC', text)

    def test_installable_and_offline_after_the_first_visit(self):
        self.driver.set_script_timeout(WAIT)
        self.driver.execute_async_script('navigator.serviceWorker.ready.then(() => arguments[0]())')
        self.until(lambda d: d.execute_script('return !!navigator.serviceWorker.controller'))
        installable = self.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})
        self.assertEqual(installable['installabilityErrors'], [])
        self.server.stop()
        self.open()
        self.named('Importe').send_keys('1000', Keys.ENTER)
        self.until(lambda d: self.value('Resultado') == '6,010 euros')


class Csv(PageTest):
    ledger = ('Fecha;Concepto;Importe\r\n'
              '2001-05-02;Alquiler;65.732\r\n'
              '2001-05-03;"Compra; varios";1.270.000\r\n'
              '2001-05-04;Error;12a\r\n'
              '2001-05-05;Nómina;506766\r\n').encode()
    export = ('Banco de ejemplo\nExtracto de mayo\n'
              'Fecha,Concepto,Importe\n02/05/2001,Cuota,12.50\n03/05/2001,Recibo «agua»,1234.56\n').encode('cp1252')
    columns = 'Alquiler\t65732\nNómina\t506766\n'.encode()

    # The file, what is set on the page, and cambix-convertir's options for
    # the same, beside those the page's form starts with (page_defaults).
    cases = [
        ('libro.csv', ledger, {'Añadir el importe en letra': True, 'Totales': True},
         ['--en-letra', '--totales'], '«12a» no es un importe'),
        ('extracto.csv', export,
         {'Euros a Pesetas': True, 'Columna (nombre o número)': '3', 'Delimitador': ',', 'Separador decimal': '.',
          'Líneas antes de la cabecera': '2', 'Codificación': 'windows-1252'},
         ['--de', 'EUR', '--a', 'ESP', '--columna', '3', '--delimitador', ',', '--separador', '.',
          '--preambulo', '2', '--codificacion', 'windows-1252'], ''),
        ('columnas.txt', columns,
         {'Sin cabecera': True, 'Columna (nombre o número)': '2', 'Delimitador': '\\t'},
         ['--sin-cabecera', '--columna', '2', '--delimitador', '\\t'], ''),
    ]

    page_defaults = [('--columna', 'Importe'), ('--separador', ','), ('--codificacion', 'utf-8')]

    def set_controls(self, settings):
        for name, value in settings.items():
            control = self.named(name)
            if control.tag_name == 'select':
                # Not select_by_value: its CSS selector reads "\\t" as "t".
                values = [option.get_attribute('value') for option in Select(control).options]
                Select(control).select_by_index(values.index(value))
            elif control.get_attribute('type') in ('checkbox', 'radio'):
                if control.is_selected() != value:
                    control.click()
            else:
                control.clear()
                control.send_keys(value)

    def test_the_download_is_cambix_convertirs_output(self):
        for name, data, settings, args, message in self.cases:
            with self.subTest(file=name):
                self.open()
                path = os.path.join(self.downloads, name)
                with open(path, 'wb') as f:
                    f.write(data)
                self.driver.find_element(By.ID, 'fichero').send_keys(path)
                self.set_controls(settings)
                self.named('Convertir fichero').click()
                link = self.until(lambda d: d.find_element(By.ID, 'descarga').is_displayed()
                                  and d.find_element(By.ID, 'descarga'), f'{name}: the download')
                if message:
                    self.assertIn('rechazados', self.driver.find_element(By.ID, 'csv-estado').text)
                    self.assertIn(message, self.driver.find_element(By.ID, 'csv-mensajes').text)
                else:
                    self.assertEqual(self.driver.find_element(By.ID, 'csv-estado').text, 'Convertido.')
                link.click()
                stem, suffix = os.path.splitext(name)
                converted = os.path.join(self.downloads, f'{stem}-convertido{suffix}')
                given = {arg for arg in args if arg.startswith('--')}
                defaults = [x for option, value in self.page_defaults if option not in given for x in (option, value)]
                expected = convertir(['--csv', *defaults, *args], data)

                def download():
                    try:
                        with open(converted, 'rb') as f:
                            return f.read()
                    except FileNotFoundError:
                        return None
                self.until(lambda d: download() == expected,
                           lambda: f'{name}, byte for byte: {download()!r} instead of {expected!r}')


    def test_a_file_dropped_on_the_page_is_chosen(self):
        # A drop as the browser delivers it; the file comes from the page's
        # side, as one dragged from the desktop would.
        self.driver.execute_script('''
            const transfer = new DataTransfer();
            transfer.items.add(new File(['Importe\\n1000\\n'], 'soltado.csv'));
            document.getElementById('soltar').dispatchEvent(
                new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));''')
        self.assertEqual(self.driver.find_element(By.ID, 'csv-estado').text, 'Elegido: soltado.csv')
        self.named('Convertir fichero').click()
        self.until(lambda d: d.find_element(By.ID, 'descarga').is_displayed())
        self.assertEqual(self.driver.find_element(By.ID, 'descarga').text, 'Descargar soltado-convertido.csv')


class AsPeopleUseIt(PageTest):
    """A phone, a tablet and a desktop: every figure whole, nothing stale, Spanish input as people type it."""

    def result_fields(self):
        return [self.named(name) for name in ('Importe a pagar', 'Resultado', 'Valor exacto (15 cifras)')]

    def test_every_figure_is_seen_whole(self):
        # The largest amounts: a trillion pesetas, the euros it makes, and
        # an amount near the longest the reader takes (4096 characters).
        longest = '9' * 4000
        cases = [('ESP:EUR', '1.000.000.000.000'), ('EUR:ESP', '6.010.121.043,84'), ('ESP:EUR', longest)]
        for width in (320, 768, 1280):
            for zoom in (1, 2):
                for dark in (False, True):
                    # 200 % zoom: half as many CSS pixels, each two device pixels.
                    self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                        'width': width // zoom, 'height': 800 // zoom, 'deviceScaleFactor': zoom,
                        'mobile': width < 600})
                    self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                        'features': [{'name': 'prefers-color-scheme', 'value': 'dark' if dark else 'light'}]})
                    for direction, amount in cases:
                        with self.subTest(width=width, zoom=zoom, dark=dark, amount=amount[:20]):
                            self.driver.find_element(By.CSS_SELECTOR, f'input[value="{direction}"]').click()
                            field = self.named('Importe')
                            self.driver.execute_script('arguments[0].value = arguments[1]', field, amount)
                            field.send_keys(Keys.ENTER)
                            self.until(lambda d: self.value('Importe a pagar'), 'a result')
                            source, target = direction.split(':')
                            payable = convertir(['--de', source, '--a', target, amount], b'').decode().strip()
                            shown = self.value('Importe a pagar')
                            self.assertEqual(shown.rsplit(' ', 1)[0].replace('.', ''), payable, 'the lawful figure')
                            for element in self.result_fields():
                                sizes = self.driver.execute_script(
                                    'const e = arguments[0]; return [e.scrollWidth, e.clientWidth, e.scrollHeight,'
                                    ' e.clientHeight];', element)
                                self.assertLessEqual(sizes[0], sizes[1], f'{element.accessible_name}: as wide')
                                self.assertLessEqual(sizes[2], sizes[3] + 1, f'{element.accessible_name}: as tall')
                            fits = self.driver.execute_script(
                                'return document.documentElement.scrollWidth <= innerWidth')
                            self.assertTrue(fits, 'nothing scrolls sideways')

    def test_large_figures_are_grouped_and_copied_as_the_batch_tool_writes_them(self):
        self.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'origin': self.server.url.rstrip('/'), 'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        self.named('Importe').send_keys('1.000.000.000.000', Keys.ENTER)
        self.until(lambda d: self.value('Importe a pagar') == '6.010.121.043,84 euros')
        size = lambda name: self.driver.execute_script(
            'return parseFloat(getComputedStyle(arguments[0]).fontSize)', self.named(name))
        self.assertGreater(size('Importe a pagar'), size('Resultado'), 'the lawful figure is the largest')
        self.named('Copiar importe a pagar').click()
        self.until(lambda d: d.execute_async_script(
            'const done = arguments[arguments.length - 1]; navigator.clipboard.readText().then(done, () => done(""))')
            == '6010121043,84', 'the figure copied')

    def test_nothing_stale_once_an_input_changes(self):
        amount = self.named('Importe')
        amount.send_keys('1000', Keys.ENTER)
        self.until(lambda d: self.value('Importe a pagar') == '6,01 euros')
        self.until(lambda d: self.announced())
        for change in (lambda: amount.send_keys('0'), lambda: self.named('Valor del euro en pesetas').send_keys('1'),
                       lambda: self.named('Euros a Pesetas').click()):
            change()
            self.until(lambda d: self.figures() == ['', '', ''], 'the results cleared')
            self.assertFalse(self.named('Imprimir justificante').is_enabled())
            self.assertEqual(self.announced(), '')
            self.named('Pesetas a Euros').click()
            rate = self.named('Valor del euro en pesetas')
            rate.clear()
            rate.send_keys('166,386')
            amount.clear()
            amount.send_keys('1000', Keys.ENTER)
            self.until(lambda d: self.value('Importe a pagar') == '6,01 euros')
        self.named('Importe a actualizar').send_keys('1000', Keys.ENTER)
        self.until(lambda d: self.value('Importe actualizado'))
        self.named('Desde (AAAA-MM)').send_keys(Keys.BACKSPACE)
        self.until(lambda d: self.value('Importe actualizado') == '', 'the update cleared')
        self.assertFalse(self.named('Imprimir justificante de la actualización').is_enabled())

    def test_amounts_as_people_type_them(self):
        cases = [
            ('ESP:EUR', '1 000', '6,01 euros', None),
            ('ESP:EUR', '1\u00a0270\u00a0000', '7632,85 euros', None),
            ('EUR:ESP', '6.01', None, '«6.01» no es un importe: los decimales se escriben con coma, como 6,01.'),
            ('EUR:ESP', '', None, 'Escriba el importe.'),
        ]
        for direction, typed, payable, message in cases:
            with self.subTest(typed=typed):
                self.driver.find_element(By.CSS_SELECTOR, f'input[value="{direction}"]').click()
                field = self.named('Importe')
                field.clear()
                field.send_keys(typed, Keys.ENTER)
                if payable:
                    self.until(lambda d: self.value('Importe a pagar') == payable, payable)
                else:
                    self.until(lambda d: self.driver.find_element(By.ID, 'aviso').text == message, message)
                    self.assertEqual(field.get_attribute('aria-invalid'), 'true')
                    self.assertEqual(field.get_attribute('value'), typed)
        # 6,010 euros: two readings offered, each converts.
        field = self.named('Importe')
        field.clear()
        field.send_keys('6,010', Keys.ENTER)
        self.until(lambda d: d.find_element(By.ID, 'lecturas').is_displayed(), 'the readings')
        self.assertIn('se puede leer de dos maneras', self.driver.find_element(By.ID, 'aviso').text)
        self.named('6010 euros').click()
        self.until(lambda d: self.value('Importe a pagar') == '999.980 pesetas')
        self.assertEqual(field.get_attribute('value'), '6,010')

    def test_months_as_ledgers_write_them(self):
        self.assertEqual(self.named('Desde (AAAA-MM)').get_attribute('inputmode'), 'text')
        self.named('Importe a actualizar').send_keys('1000')
        for since in ('05/2001', 'mayo de 2001', '200105'):
            with self.subTest(since=since):
                self.named('Desde (AAAA-MM)').clear()
                self.named('Desde (AAAA-MM)').send_keys(since)
                self.named('Hasta (AAAA-MM)').clear()
                self.named('Hasta (AAAA-MM)').send_keys('2021-05', Keys.ENTER)
                self.until(lambda d: '44,6' in d.find_element(By.ID, 'ipc-variacion').text, since)
        self.named('Desde (AAAA-MM)').clear()
        self.named('Desde (AAAA-MM)').send_keys('mayo', Keys.ENTER)
        self.until(lambda d: d.find_element(By.ID, 'ipc-aviso').text.startswith('Desde: «mayo» no es un mes'))
        self.assertEqual(self.named('Desde (AAAA-MM)').get_attribute('aria-invalid'), 'true')
        self.assertEqual(self.named('Importe a actualizar').get_attribute('aria-invalid'), 'false')
        self.assertNotIn('--', self.driver.find_element(By.ID, 'ipc-aviso').text)

    def test_the_csv_says_what_it_used_and_keeps_the_last_good_download(self):
        path = os.path.join(self.downloads, 'libro.csv')
        with open(path, 'wb') as f:
            f.write(b'Importe\n1.270.000\n')
        rate = self.named('Valor del euro en pesetas')
        rate.clear()
        rate.send_keys('166,368')
        self.driver.find_element(By.ID, 'fichero').send_keys(path)
        self.named('Convertir fichero').click()
        self.until(lambda d: d.find_element(By.ID, 'descarga').is_displayed(), 'the download')
        note = self.driver.find_element(By.ID, 'csv-nota').text
        self.assertIn('de pesetas (ESP) a euros (EUR), con 1 euro = 166,368 pesetas', note)
        self.assertIn('no es el valor legal', note)
        # A second run that fails keeps the first download.
        column = self.named('Columna (nombre o número)')
        column.clear()
        column.send_keys('Imprte')
        self.named('Convertir fichero').click()
        self.until(lambda d: 'No se ha convertido' in d.find_element(By.ID, 'csv-estado').text)
        self.assertTrue(self.driver.find_element(By.ID, 'descarga').is_displayed())
        self.assertEqual(self.driver.find_element(By.ID, 'descarga').text, 'Descargar libro-convertido.csv')
        self.named('Quitar la descarga').click()
        self.until(lambda d: not d.find_element(By.ID, 'descarga').is_displayed())

    def test_a_new_choice_cancels_a_conversion_under_way(self):
        # A file large enough to be under way when the choice changes.
        self.driver.execute_script('''
            const transfer = new DataTransfer();
            const piece = new Array(100000).fill('1.270.000').join('\\n') + '\\n';
            transfer.items.add(new File(new Array(200).fill(piece), 'grande.csv'));
            document.getElementById('soltar').dispatchEvent(
                new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));''')
        self.named('Sin cabecera').click()
        column = self.named('Columna (nombre o número)')
        column.clear()
        column.send_keys('1')
        self.named('Convertir fichero').click()
        self.until(lambda d: d.find_element(By.ID, 'cancelar-csv').is_displayed(), 'under way')
        self.named('Cancelar').click()
        self.until(lambda d: d.find_element(By.ID, 'csv-estado').text == 'Conversión cancelada.')
        self.assertFalse(self.driver.find_element(By.ID, 'progreso').is_displayed())
        self.assertFalse(self.driver.find_element(By.ID, 'descarga').is_displayed())


class Accessibility(PageTest):
    def test_axe_finds_no_violation_in_any_state(self):
        states = [('at the start', lambda: None)]

        def converted():
            self.named('Importe').send_keys('1270000', Keys.ENTER)
            self.until(lambda d: self.value('Resultado'))

        def refused():
            field = self.named('Importe')
            field.clear()
            field.send_keys('12a', Keys.ENTER)
            self.until(lambda d: 'no es un importe' in self.announced())

        def other_currencies():
            self.driver.find_element(By.CSS_SELECTOR, 'input[value="otras"]').click()
            self.until(lambda d: d.find_element(By.ID, 'otras').is_displayed())

        def ipc():
            self.named('Importe a actualizar').send_keys('1000', Keys.ENTER)
            self.until(lambda d: self.value('Importe actualizado'))

        def dark():
            self.emulate(self.width, self.height, dark=True)

        def narrow():
            self.emulate(360, 740, dark=True)

        states += [('after a conversion', converted), ('with a refusal', refused),
                   ('with the other currencies', other_currencies), ('after an update with the IPC', ipc),
                   ('in dark mode', dark), ('at 360 px, dark', narrow)]
        for state, reach in states:
            with self.subTest(state=state):
                reach()
                self.run_axe(state)


class Schedules(PageTest):
    """The yearly updates of a rent and the legal interest of a debt, each in its own section.

    The figures are their publishers': a rent of 1.000,00 € updated with the
    IRAV of November 2024, 2,20 %, is 1.022,00 € (data/irav/README.md,
    "Worked examples"); 20.000 € of tax demora at 5 % for the 272 days from
    1 April 2009 are 745,21 € (tests/interest/fixtures/ejemplos.md, P1). The
    page writes four whole figures without a point, as it writes every figure.
    """

    def type_into(self, name, text):
        """Tab to the field named `name`, select what it holds and type `text`, by keyboard alone."""
        self.tab_to(name)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('a').key_up(Keys.CONTROL).perform()
        self.keys(Keys.BACKSPACE, *([text] if text else []))

    def choose(self, name, option):
        """Tab to the list named `name` and move through it with the arrows until `option` is chosen."""
        self.tab_to(name)
        field = self.driver.switch_to.active_element
        self.keys(Keys.HOME)
        for _ in range(8):
            if Select(field).first_selected_option.text == option:
                return
            self.keys(Keys.ARROW_DOWN)
        self.fail(f'{name}: no option «{option}»')

    def rent_by_keyboard(self):
        self.driver.find_element(By.ID, 'titulo-anual').click()
        self.type_into('Importe inicial del documento', '1.000,00')
        self.choose('Moneda del importe inicial', 'euros')
        self.type_into('Primer mes del documento (AAAA-MM)', '2024-01')
        self.type_into('Último mes (vacío: el último con IPC)', '2025-02')
        self.choose('Documento', 'Arrendamiento de vivienda')
        self.type_into('Fecha de firma (AAAA-MM-DD)', '2023-12-01')
        self.keys(Keys.ENTER)
        self.until(lambda d: self.value('Importe final') == '1022,00 euros', lambda: self.value('Importe final'))

    def debt_by_keyboard(self, principal='20.000', since='2009-03-31', until='2009-12-28', payments=''):
        self.driver.find_element(By.ID, 'titulo-intereses').click()
        self.type_into('Capital', principal)
        self.choose('Clase de interés', 'Interés de demora tributario')
        self.type_into('Vencimiento (AAAA-MM-DD)', since)
        self.type_into('Fecha final, incluida (AAAA-MM-DD)', until)
        if payments:
            self.type_into('Pagos, uno por línea (fecha; importe)', payments)
        self.named('Liquidar intereses').send_keys(Keys.ENTER)

    def table(self, id):
        """The rows of the table shown in the box `id`, each a list of its cells' texts."""
        return self.driver.execute_script(
            'return [...document.querySelectorAll(`#${arguments[0]} tbody tr`)]'
            '.map((row) => [...row.cells].map((cell) => cell.textContent));', id)

    def printed_pages(self, button, name):
        """The page printed by `button`, as PDF on A4: its number of pages and each page's text."""
        self.driver.execute_script('delete document.documentElement.dataset.impreso;'
                                   'window.print = () => { document.documentElement.dataset.impreso = "true"; }')
        self.named(button).click()
        self.until(lambda d: d.execute_script('return document.documentElement.dataset.impreso === "true"'))
        printed = self.driver.execute_cdp_cmd('Page.printToPDF', {'preferCSSPageSize': True})
        path = os.path.join(self.downloads, name)
        with open(path, 'wb') as f:
            f.write(base64.b64decode(printed['data']))
        info = subprocess.run(['pdfinfo', path], capture_output=True, text=True, check=True).stdout
        self.assertRegex(info, r'Page size:.*\(A4\)')
        pages = int(next(line.split()[1] for line in info.splitlines() if line.startswith('Pages:')))
        # -layout keeps a table's row on one line, as printed.
        return [' '.join(subprocess.run(['pdftotext', '-layout', '-f', str(k), '-l', str(k), path, '-'],
                                        capture_output=True, text=True, check=True).stdout.split())
                for k in range(1, pages + 1)]

    def test_a_rent_updated_by_keyboard_gives_the_irav_example(self):
        self.rent_by_keyboard()
        rows = self.table('anual-tabla')
        self.assertEqual(len(rows), 1)
        self.assertEqual(rows[0][:7], ['2025-01', '2023-11', '2024-11', '2,4', 'IRAV 2,20 %', '2,20', '1000,00'])
        self.assertEqual(rows[0][7], '1022,00')
        self.assertEqual(self.driver.find_element(By.ID, 'anual-letra').text, 'mil veintidós euros')
        self.assertIn('1022,00 euros', self.announced())
        self.assertIn('Arrendador gran tenedor: no (por defecto).', self.driver.find_element(By.ID, 'anual-notas').text)
        self.assertTrue(self.named('Copiar importe final').is_enabled())

    def test_a_debt_liquidated_by_keyboard_gives_the_published_interest(self):
        self.debt_by_keyboard()
        self.until(lambda d: self.value('Intereses') == '745,21 euros', lambda: self.value('Intereses'))
        self.assertEqual(self.value('Total adeudado'), '20.745,21 euros')
        self.assertEqual(self.driver.find_element(By.ID, 'intereses-letra').text,
                         'veinte mil setecientos cuarenta y cinco euros con veintiún céntimos')
        rows = self.table('intereses-tabla')
        self.assertEqual([row[0] for row in rows], ['01/04/2009', 'Total'])
        self.assertEqual(rows[0][2], '272')
        self.assertEqual(rows[-1][6], '745,21')
        self.assertIn('745,21 euros', self.announced())

    def test_figures_are_copied_as_the_batch_tool_writes_them(self):
        self.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'origin': self.server.url.rstrip('/'), 'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        self.debt_by_keyboard()
        self.until(lambda d: self.value('Total adeudado') == '20.745,21 euros')
        self.named('Copiar total adeudado').click()
        self.until(lambda d: d.execute_async_script(
            'const done = arguments[arguments.length - 1]; navigator.clipboard.readText().then(done, () => done(""))')
            == '20745,21', 'the figure copied')

    def test_a_refusal_is_said_on_its_field_and_keeps_the_text(self):
        self.debt_by_keyboard(until='2009-02-30')
        message = 'Fecha final: «2009-02-30» no es una fecha que exista.'
        self.until(lambda d: d.find_element(By.ID, 'intereses-aviso').text == message,
                   lambda: self.driver.find_element(By.ID, 'intereses-aviso').text)
        field = self.named('Fecha final, incluida (AAAA-MM-DD)')
        self.assertEqual(field.get_attribute('aria-invalid'), 'true')
        self.assertEqual(field.get_attribute('value'), '2009-02-30')
        self.assertEqual(self.named('Capital').get_attribute('aria-invalid'), 'false')
        self.assertEqual(self.announced(), message)
        self.assertFalse(self.named('Imprimir liquidación de intereses').is_enabled())

    def test_results_clear_as_soon_as_an_input_changes(self):
        self.rent_by_keyboard()
        self.named('Solo al alza: una variación negativa no baja el importe').click()
        self.until(lambda d: self.value('Importe final') == '', 'the update cleared')
        self.assertEqual(self.table('anual-tabla'), [])
        self.assertFalse(self.named('Imprimir justificante de las actualizaciones').is_enabled())
        self.assertFalse(self.named('Copiar importe final').is_enabled())
        self.debt_by_keyboard()
        self.until(lambda d: self.value('Intereses') == '745,21 euros')
        self.named('Capital').send_keys('0')
        self.until(lambda d: self.value('Intereses') == '', 'the liquidación cleared')
        self.assertEqual(self.table('intereses-tabla'), [])
        self.assertEqual(self.announced(), '')

    def test_the_justificantes_print_every_row_over_as_many_pages_as_needed(self):
        # A pension of 1961 updated to 2026: 65 yearly rows and the change-over, more than one sheet.
        self.type_into('Importe inicial del documento', '1.500')
        self.type_into('Primer mes del documento (AAAA-MM)', '1961-03')
        self.type_into('Último mes (vacío: el último con IPC)', '2026-03')
        self.choose('Documento', 'Pensión de alimentos o compensatoria')
        self.named('Actualizar año a año').send_keys(Keys.ENTER)
        self.until(lambda d: len(self.table('anual-tabla')) == 66, lambda: len(self.table('anual-tabla')))
        rows = self.table('anual-tabla')
        pages = self.printed_pages('Imprimir justificante de las actualizaciones', 'actualizaciones.pdf')
        self.assertGreater(len(pages), 1)
        text = ' '.join(pages)
        self.assertIn('Justificante de actualizaciones anuales con el IPC', text)
        self.assertIn('Importe inicial 1.500 pesetas', text)
        # The justificante groups every figure in threes; the page, from five whole figures on.
        ungrouped = text.replace('.', '')
        for row in rows:
            self.assertIn(' '.join(cell.replace('.', '') for cell in row if cell), ungrouped, 'every row printed')
        self.assertIn(self.value('Importe final').replace('.', ''), ungrouped)
        header = ' '.join(['Efecto', 'Desde', 'Hasta', 'Variación', 'Límite', 'Aplicada', 'Anterior', 'Nuevo', 'Moneda'])
        for number, page in enumerate(pages, start=1):
            if any(f'{row[0]} {row[1]}' in page for row in rows if row[1]):
                self.assertIn(header, page, f'the header on sheet {number}')
        self.assertNotIn('Una renta o una pensión que su documento', text, 'the page itself is not printed')

        # A debt of pesetas from 1990, paid in part each year: every stretch and payment printed.
        lines = '\n'.join(f'{year}-06-30; 10.000' for year in range(1991, 2001))
        self.debt_by_keyboard('1.000.000 pesetas', '1990-01-15', '2000-12-31', lines)
        self.until(lambda d: self.value('Intereses'), 'the liquidación')
        rows = self.table('intereses-tabla')
        self.assertGreater(len(rows), 20)
        pages = self.printed_pages('Imprimir liquidación de intereses', 'liquidacion.pdf')
        text = ' '.join(pages)
        self.assertIn('Liquidación de intereses', text)
        for row in rows[:-1]:
            self.assertIn(f'{row[0]} {row[1]}', text, 'every stretch and payment printed')
        self.assertIn(self.value('Intereses').replace('.', ''), text.replace('.', ''))

    def test_nothing_scrolls_sideways_at_360_px(self):
        self.emulate(360, 740)
        self.rent_by_keyboard()
        self.debt_by_keyboard()
        self.until(lambda d: self.value('Intereses') == '745,21 euros')
        fits = self.driver.execute_script('return document.documentElement.scrollWidth <= innerWidth')
        self.assertTrue(fits, 'nothing scrolls sideways')
        sizes = self.driver.execute_script(
            'const box = document.getElementById("anual-tabla"); return [box.scrollWidth, box.clientWidth];')
        self.assertGreater(sizes[0], sizes[1], 'the table scrolls inside its own box')
        box = self.driver.find_element(By.ID, 'anual-tabla')
        self.assertEqual(box.accessible_name, 'Actualizaciones')
        self.tab_to('Actualizaciones')
        self.keys(Keys.ARROW_RIGHT)
        self.until(lambda d: d.execute_script('return document.getElementById("anual-tabla").scrollLeft > 0'),
                   'the table scrolls by keyboard')

    def test_axe_finds_no_violation(self):
        def rent():
            self.rent_by_keyboard()

        def owed():
            self.type_into('Pagado cada mes', '1.000,00')
            self.type_into('Debido desde (vacío: el primer mes)', '2025-01')
            self.named('Actualizar año a año').send_keys(Keys.ENTER)
            # January and February 2025, each 22,00 € short of the updated rent.
            self.until(lambda d: self.value('Diferencia debida') == '44,00 euros',
                       lambda: self.value('Diferencia debida'))

        def debt():
            self.debt_by_keyboard(payments='2009-06-30; 1.000')
            self.until(lambda d: self.value('Intereses'))

        def refused():
            self.debt_by_keyboard(until='2009-01-01')
            self.until(lambda d: d.find_element(By.ID, 'intereses-aviso').is_displayed())

        def narrow():
            self.emulate(360, 740, dark=True)
            self.debt_by_keyboard()
            self.until(lambda d: self.value('Intereses'))

        for state, reach in (('after a yearly update of a housing lease', rent), ('with what is owed', owed),
                             ('after a liquidación with a payment', debt), ('with a refused date', refused),
                             ('at 360 px, dark', narrow)):
            with self.subTest(state=state):
                reach()
                self.run_axe(state)


    def picture(self, heading, name):
        """The whole section under `heading`, however tall, as a picture in docs/."""
        rect = self.driver.execute_script(
            'const r = document.getElementById(arguments[0]).closest("section").getBoundingClientRect();'
            'return {x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height};', heading)
        shot = self.driver.execute_cdp_cmd('Page.captureScreenshot', {
            'format': 'png', 'captureBeyondViewport': True, 'clip': {**rect, 'scale': 1}})
        with open(os.path.join(SHOTS, name), 'wb') as f:
            f.write(base64.b64decode(shot['data']))

    def test_pictures_of_both_sections(self):
        # The two sections as a phone and a desktop show them, into docs/.
        for width, height in ((1280, 800), (360, 740)):
            with self.subTest(width=width):
                self.open()
                self.emulate(width, height)
                self.rent_by_keyboard()
                self.picture('titulo-anual', f'web-anual-{width}.png')
                self.debt_by_keyboard()
                self.until(lambda d: self.value('Intereses') == '745,21 euros', lambda: self.value('Intereses'))
                self.picture('titulo-intereses', f'web-intereses-{width}.png')

class Pictures(PageTest):
    def test_screenshots_at_360_and_1280(self):
        for width, height, name in ((360, 740, 'web-360.png'), (1280, 800, 'web-1280.png')):
            self.emulate(width, height)
            self.driver.execute_script('window.scrollTo(0, 0)')
            field = self.named('Importe')
            field.clear()
            field.send_keys('1270000', Keys.ENTER)
            self.until(lambda d: self.value('Resultado') == '7632,853 euros')
            fits = self.driver.execute_script('return document.documentElement.scrollWidth <= innerWidth')
            self.assertTrue(fits, f'nothing scrolls sideways at {width} px')
            self.driver.save_screenshot(os.path.join(SHOTS, name))



class ServedFrom(Server):
    """The site served from `folder`, as python3 -m http.server serves it (no
    Cache-Control), with `gate` (a threading.Event) holding back the module
    until it is set."""

    def __init__(self, folder, gate=None):
        class Handler(Quiet):
            def do_GET(self):
                if gate is not None and self.path.split('?')[0].endswith('.wasm'):
                    gate.wait(WAIT)
                super().do_GET()
        handler = functools.partial(Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = f'http://127.0.0.1:{self.httpd.server_port}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()


class Loading(PageTest):
    def test_what_is_sent_before_the_module_is_ready_is_answered_when_it_is(self):
        gate = threading.Event()
        slow = ServedFrom(SITE, gate)
        try:
            # Not driver.get: the page does not finish loading while its module is held.
            self.driver.execute_script('location.href = arguments[0]', slow.url)
            self.until(lambda d: d.execute_script(
                'return location.href === arguments[0] && !!document.getElementById("ipc-importe")', slow.url))
            # The conversion is answered at once by the page's core; the
            # update waits for the full module, and so do the words.
            self.named('Importe').send_keys('1000', Keys.ENTER)
            self.until(lambda d: self.value('Resultado') == '6,010 euros',
                       lambda: f'the core answers the conversion: «{self.value("Resultado")}»')
            self.assertEqual(self.value('En letra'), '')
            self.named('Importe a actualizar').send_keys('1000', Keys.ENTER)
            loading = self.driver.find_element(By.ID, 'cargando')
            self.until(lambda d: loading.is_displayed() and self.announced() == 'Cargando…',
                       lambda: f'«Cargando…» seen and announced: {loading.is_displayed()}, «{self.announced()}»')
            self.assertNotEqual(self.driver.execute_script('return document.documentElement.dataset.listo'), 'true')
            self.assertEqual(self.value('Importe actualizado'), '')
            gate.set()
            self.until(lambda d: self.value('En letra') == 'seis euros con un céntimo'
                       and self.value('Importe actualizado'),
                       lambda: f'both answered: «{self.value("En letra")}», «{self.value("Importe actualizado")}»')
            self.assertEqual(self.value('Resultado'), '6,010 euros')
            expected = convertir(['--ipc', f'2001-05:{self.value("Hasta (AAAA-MM)")}', '1000'], b'')
            self.assertEqual(self.value('Importe actualizado'), f'{expected.decode().strip()} euros')
            self.assertFalse(loading.is_displayed())
            self.assertEqual(self.named('Importe').get_attribute('value'), '1000')
        finally:
            gate.set()
            slow.stop()


class NewVersion(PageTest):
    def test_a_new_version_reaches_a_returning_user_after_one_reload_and_the_notice(self):
        folder = tempfile.mkdtemp(prefix='cambix-web-site-')
        month_ago = time.time() - 31 * 86400
        try:
            site = os.path.join(folder, 'site')
            shutil.copytree(SITE, site)
            # Files dated long ago, from a host that sends no Cache-Control:
            # the browser may keep them for days without asking again.
            for name in os.listdir(site):
                os.utime(os.path.join(site, name), (month_ago - 86400, month_ago - 86400))
            host = ServedFrom(site)
            try:
                self.driver.get(host.url)
                self.until(lambda d: d.execute_script('return document.documentElement.dataset.listo === "true"'
                                                      ' && !!navigator.serviceWorker.controller'))
                self.deploy(site, month_ago)
                self.driver.refresh()
                self.until(lambda d: d.execute_script('return document.documentElement.dataset.listo === "true"'))
                self.driver.execute_script('window.sameDocument = true')
                notice = self.driver.find_element(By.ID, 'version-nueva')
                self.until(lambda d: notice.is_displayed(), 'the notice of the new version')
                self.assertEqual(self.driver.find_element(By.ID, 'version-nueva-texto').text,
                                 'Hay una versión nueva de Cambix.')
                self.until(lambda d: 'versión nueva' in self.announced(), 'the notice announced')
                # Never reloaded under the user: the same document, the old code.
                self.assertTrue(self.driver.execute_script('return window.sameDocument === true'))
                self.assertIsNone(self.driver.execute_script('return document.documentElement.dataset.version'))
                self.named('Recargar').click()
                self.until(lambda d: d.execute_script('return document.documentElement.dataset.version === "nueva"'
                                                      ' && document.documentElement.dataset.listo === "true"'),
                           'the new code after pressing «Recargar»')
                self.assertFalse(self.driver.find_element(By.ID, 'version-nueva').is_displayed())
            finally:
                host.stop()
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    @staticmethod
    def deploy(site, when):
        """A changed copy of the page: its script marks the document, and the
        worker carries a new version, as a new build's does."""
        with open(os.path.join(site, 'app.js'), 'a', encoding='utf-8') as f:
            f.write("\ndocument.documentElement.dataset.version = 'nueva';\n")
        worker = os.path.join(site, 'sw.js')
        with open(worker, encoding='utf-8') as f:
            text = f.read()
        changed = re.sub(r"const kVersion = 'cambix-[^']*'", "const kVersion = 'cambix-nueva'", text)
        assert changed != text
        with open(worker, 'w', encoding='utf-8') as f:
            f.write(changed)
        for name in os.listdir(site):
            os.utime(os.path.join(site, name), (when, when))


class Icons(PageTest):
    def test_installers_find_png_icons_and_a_maskable_one(self):
        manifest = self.driver.execute_cdp_cmd('Page.getAppManifest', {})
        self.assertEqual(manifest.get('errors', []), [])
        icons = json.loads(manifest['data'])['icons']
        pngs = {(icon['sizes'], icon.get('purpose', 'any')): icon['src'] for icon in icons
                if icon['type'] == 'image/png'}
        self.assertEqual(set(pngs), {('192x192', 'any'), ('512x512', 'any'), ('512x512', 'maskable')})
        self.driver.set_script_timeout(WAIT)
        for (sizes, purpose), src in pngs.items():
            with self.subTest(icon=src):
                # Drawn by the browser: its size, whether its corners are
                # filled, and, for a maskable icon, whether everything outside
                # the circle an installer may keep (80 % of the side) is the
                # plain ground, so that no coin is cut.
                seen = self.driver.execute_async_script('''
                    const [src, done] = arguments;
                    const image = new Image();
                    image.onerror = () => done(null);
                    image.onload = () => {
                      const size = image.naturalWidth;
                      const canvas = new OffscreenCanvas(size, image.naturalHeight);
                      const context = canvas.getContext('2d');
                      context.drawImage(image, 0, 0);
                      const pixels = context.getImageData(0, 0, size, image.naturalHeight).data;
                      const at = (x, y) => pixels.slice((y * size + x) * 4, (y * size + x) * 4 + 4).join();
                      const ground = at(0, 0);
                      let outside = 0, plain = 0;
                      for (let y = 0; y < image.naturalHeight; ++y)
                        for (let x = 0; x < size; ++x)
                          if (Math.hypot(x + .5 - size / 2, y + .5 - size / 2) > .4 * size) {
                            ++outside;
                            plain += at(x, y) === ground;
                          }
                      done({sizes: `${size}x${image.naturalHeight}`, corner: pixels[3], outside, plain});
                    };
                    image.src = src;''', src)
                self.assertIsNotNone(seen, f'{src} is served and is a picture')
                self.assertEqual(seen['sizes'], sizes)
                if purpose == 'maskable':
                    self.assertEqual(seen['corner'], 255, 'a maskable icon fills its square')
                    self.assertEqual(seen['plain'], seen['outside'], 'nothing but the ground outside the safe circle')
                else:
                    self.assertEqual(seen['corner'], 0, 'the icon on a transparent ground')
                    self.assertLess(seen['plain'], seen['outside'], 'the coins reach beyond the safe circle')
        installable = self.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})
        self.assertEqual(installable['installabilityErrors'], [])


class EarlyAnswers(PageTest):
    def held(self):
        """The page opened anew with its full module held back: the gate to
        let it through, and the server to stop."""
        gate = threading.Event()
        slow = ServedFrom(SITE, gate)
        self.driver.execute_script('location.href = arguments[0]', slow.url)
        self.until(lambda d: d.execute_script(
            'return location.href === arguments[0] && !!document.getElementById("ipc-importe")', slow.url))
        return gate, slow

    def aviso(self):
        return self.driver.find_element(By.ID, 'aviso').text

    def test_a_conversion_the_core_leaves_waits_for_the_full_module(self):
        gate, slow = self.held()
        try:
            loading = self.driver.find_element(By.ID, 'cargando')
            for amount in ('12a', '85,000'):
                with self.subTest(amount=amount):
                    field = self.named('Importe')
                    field.clear()
                    field.send_keys(amount, Keys.ENTER)
                    self.until(lambda d: loading.is_displayed(), f'{amount}: «Cargando…» seen')
                    self.assertEqual(self.value('Resultado'), '')
            gate.set()
            expected = '«85,000» se puede leer de dos maneras: elija la que quería decir.'
            self.until(lambda d: self.aviso() == expected, lambda: f'answered as the field holds it: «{self.aviso()}»')
            self.assertFalse(loading.is_displayed())
        finally:
            gate.set()
            slow.stop()

    def test_figures_answered_early_go_once_a_field_changes(self):
        gate, slow = self.held()
        try:
            field = self.named('Importe')
            field.send_keys('1000', Keys.ENTER)
            self.until(lambda d: self.value('Importe a pagar') == '6,01 euros',
                       lambda: f'answered early: «{self.value("Importe a pagar")}»')
            field.send_keys('0')
            shown = ('Importe a pagar', 'Resultado', 'Valor exacto (15 cifras)')
            self.until(lambda d: [self.value(name) for name in shown] == ['', '', ''],
                       'the figures of 1000 go when it becomes 10000')
            self.assertFalse(self.driver.find_element(By.ID, 'cargando').is_displayed())
            gate.set()
            self.until(lambda d: d.execute_script('return document.documentElement.dataset.listo === "true"'))
            self.assertEqual(self.value('Importe a pagar'), '', 'nothing answered that was not asked again')
            field.send_keys(Keys.ENTER)
            self.until(lambda d: self.value('Importe a pagar') == '60,10 euros',
                       lambda: f'10000 asked: «{self.value("Importe a pagar")}»')
        finally:
            gate.set()
            slow.stop()


class CoreModule(PageTest):
    # The conversion form's questions, and whether the page's small core
    # answers them (the full module answers the others).
    QUESTIONS = [
        ('pesetas', {'from': 'ESP', 'to': 'EUR', 'amount': '1000'}, True),
        ('pesetas grouped', {'from': 'ESP', 'to': 'EUR', 'amount': '1.270.000'}, True),
        ('pesetas grouped by blanks', {'from': 'ESP', 'to': 'EUR', 'amount': '1 270\u00a0000'}, True),
        ('pesetas with their unit', {'from': 'ESP', 'to': 'EUR', 'amount': '100.000 ptas.'}, True),
        ('pesetas negative', {'from': 'ESP', 'to': 'EUR', 'amount': '-1.000'}, True),
        ('pesetas negative as accounts write it', {'from': 'ESP', 'to': 'EUR', 'amount': '(1.000)'}, True),
        ('pesetas with a trailing minus', {'from': 'ESP', 'to': 'EUR', 'amount': '1000-'}, True),
        ('pesetas zero', {'from': 'ESP', 'to': 'EUR', 'amount': '0'}, True),
        ('pesetas, thirty figures', {'from': 'ESP', 'to': 'EUR', 'amount': '123456789012345678901234567890'}, True),
        ('pesetas to marks', {'from': 'ESP', 'to': 'DEM', 'amount': '1000'}, True),
        ('euros', {'from': 'EUR', 'to': 'ESP', 'amount': '6,01'}, True),
        ('one euro', {'from': 'EUR', 'to': 'ESP', 'amount': '1'}, True),
        ('euros, four whole figures', {'from': 'EUR', 'to': 'ESP', 'amount': '7632,85'}, True),
        ('euros, five whole figures', {'from': 'EUR', 'to': 'ESP', 'amount': '12345,6'}, True),
        ('euros negative', {'from': 'EUR', 'to': 'ESP', 'amount': '-0,01'}, True),
        ('euros large', {'from': 'EUR', 'to': 'ESP', 'amount': '9.999.999.999,99'}, True),
        ('euros with their sign before', {'from': 'EUR', 'to': 'ESP', 'amount': '€ -1.000'}, True),
        ('marks to euros', {'from': 'DEM', 'to': 'EUR', 'amount': '1000'}, True),
        ('euros to marks', {'from': 'EUR', 'to': 'DEM', 'amount': '511,29'}, True),
        ('marks to francs', {'from': 'DEM', 'to': 'FRF', 'amount': '1000'}, True),
        ('lire to escudos', {'from': 'ITL', 'to': 'PTE', 'amount': '1.000.000.000'}, True),
        ('a rate typed', {'from': 'ESP', 'to': 'EUR', 'rate': '166,39', 'amount': '1000'}, True),
        ('a rate typed with a point', {'from': 'EUR', 'to': 'ESP', 'rate': '200.5', 'amount': '10'}, True),
        ('a rate typed, pesetas to marks', {'from': 'ESP', 'to': 'DEM', 'rate': '150', 'amount': '1000'}, True),
        ('not an amount', {'from': 'ESP', 'to': 'EUR', 'amount': '12a'}, False),
        ('reads two ways', {'from': 'ESP', 'to': 'EUR', 'amount': '85,000'}, False),
        ('a point for decimals', {'from': 'EUR', 'to': 'ESP', 'amount': '12.50'}, False),
        ('blank', {'from': 'ESP', 'to': 'EUR', 'amount': '  '}, False),
        ('a reading chosen', {'from': 'ESP', 'to': 'EUR', 'amount': '85,000', 'separator': '.'}, False),
        ('a rate refused', {'from': 'ESP', 'to': 'EUR', 'rate': '1,2345', 'amount': '1000'}, False),
        ('a rate without pesetas', {'from': 'DEM', 'to': 'FRF', 'rate': '150', 'amount': '1000'}, False),
        ('through the euro rounded', {'from': 'DEM', 'to': 'FRF', 'triangulation': '3', 'amount': '1000'}, False),
        ('the same currency', {'from': 'ESP', 'to': 'ESP', 'amount': '1000'}, False),
        ('an unknown currency', {'from': 'XXX', 'to': 'EUR', 'amount': '1000'}, False),
    ]
    SHOWN = ['status', 'payable', 'shown', 'full', 'payableText', 'shownText', 'fullText', 'from', 'to', 'rate',
             'lawfulRate', 'rateNote']

    def answers(self):
        """Each question's answer from the core written in the page (None
        where it leaves it) and from a full module of the page's own."""
        self.driver.set_script_timeout(WAIT)
        answers = self.driver.execute_async_script(
            'const [asked, shown, done] = arguments;'
            'const pick = (figures) => figures && Object.fromEntries(shown.map((name) => [name, figures[name]]));'
            'Promise.all([window.cambixCore, createCambix()]).then(([core, full]) => done(asked.map((fields) => {'
            '  const whole = full.convert(question(fields));'
            '  whole.readings.delete();'
            '  return {early: pick(core.convert(question(fields))), whole: pick(whole)};'
            '})), (error) => done(String(error)));', [fields for _, fields, _ in self.QUESTIONS], self.SHOWN)
        self.assertIsInstance(answers, list, answers)
        return {tag: answer for (tag, _, _), answer in zip(self.QUESTIONS, answers)}

    def test_the_core_answers_as_the_full_module_byte_for_byte(self):
        answers = self.answers()
        for tag, _, early in self.QUESTIONS:
            with self.subTest(tag):
                answer = answers[tag]
                if early:
                    self.assertEqual(answer['whole']['status'], 0, f'{tag}: the full module converts it')
                    self.assertEqual(answer['early'], answer['whole'], tag)
                else:
                    self.assertIsNone(answer['early'], f'{tag}: left to the full module')
        # The rate itself, as Council Regulation (EC) No 2866/98 fixes it:
        # 1 euro = 166,386 pesetas. The other rows have no published check
        # here: they are held to the full module's figures, which the
        # command-line tests hold to the published ones.
        one = answers['one euro']['early']
        self.assertEqual((one['full'], one['payable'], one['payableText']), ('166,386', '166', '166 pesetas'))

    def test_the_core_is_inside_the_page(self):
        requested = self.driver.execute_script(
            'return performance.getEntriesByType("resource").map((entry) => entry.name)')
        self.assertEqual([name for name in requested if 'core' in name], [], 'no request for the core')
        self.assertFalse(os.path.exists(os.path.join(SITE, 'cambix-core.wasm')), 'no file of its own')
        answered = self.driver.execute_async_script(
            'const done = arguments[0];'
            'window.cambixCore.then((core) => done(core.convert(question({from: "ESP", to: "EUR", amount: "1000"}))'
            '.payableText), (error) => done(String(error)));')
        self.assertEqual(answered, '6,01 euros')


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0], *sys.argv[5:]], verbosity=2)
