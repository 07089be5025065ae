#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the real program through AT-SPI, as a screen reader does.

Starts `cambix` on a private X server (Xvfb) inside a private D-Bus session
(dbus-run-session, which activates the AT-SPI bus on demand), then, as an
AT-SPI client:

- walks the presentation window: every control that takes the focus has a
  non-empty name without the "&" of its mnemonic and the role of its kind,
  hints are descriptions, and the picture and the help menu are named;
- reads the rate field as it is shown, blanks and point included ("16_.3__"),
  with the caret offset its place on screen, after blanking positions
  through its editable text, then sets the value back;
- opens the notes on use from the help menu and reads where the memo
  places its characters on screen: the first line at the memo's top, the
  next line below it, and, once the memo is scrolled to the end through its
  scroll bar, the last characters inside the memo; then closes the window
  with "OK";
- presses "Salir" through its AT-SPI action and reads the confirmation box
  (its text, its buttons), then answers Cancel the same way;
- presses "Continuar" and walks the conversion window in its choice state,
  toggles "Pesetas a Euros", writes an amount into the named peseta field,
  presses "Ver" and reads the result label: the number as its name, the full
  and payable value as its description;
- opens the result's menu with Shift+F10, chooses "Actualizar con el IPC…"
  with its mnemonic and walks the update window: the month lists, the year fields, the
  buttons, the data and the result (the updated amount as its name); closes
  it with "Cerrar";
- goes back with "Valor Euro o Salir" and ends the program with "Salir",
  answering both boxes, and expects a clean exit.

Usage: atspi_check.py PATH/TO/cambix
Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, no D-Bus session, no
AT-SPI bus or no python3-pyatspi here). The whole run is bounded in time.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIME_LIMIT_S = 60  # the whole run, Xvfb and D-Bus included
STEP_LIMIT_S = 10  # waiting for one thing to appear or change

INNER_FLAG = "CAMBIX_ATSPI_INSIDE_SESSION"


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(SKIP)


# ---- Outside: a private X server and D-Bus session -------------------------

def start_xvfb(deadline):
    """Starts Xvfb on a free display; returns (process, ":N") or skips."""
    read_end, write_end = os.pipe()
    # No reset when the last client leaves: the AT-SPI bus launcher connects
    # and leaves before the program does, and a resetting server refuses the
    # program's connection.
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    os.close(write_end)
    number = b""
    while time.monotonic() < deadline and not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], 0.2)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        elif xvfb.poll() is not None:
            break
    os.close(read_end)
    if not number.strip().isdigit():
        stop(xvfb)
        skip("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def stop(process):
    """Ends a process group this script started, and waits for it."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, 15)
            process.wait(timeout=5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            os.killpg(process.pid, 9)
            process.wait()


def outside(cambix):
    deadline = time.monotonic() + TIME_LIMIT_S
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    if not os.access(cambix, os.X_OK):
        print(f"FAIL: no program at {cambix}")
        return 1

    xvfb, display = start_xvfb(deadline)
    env = dict(os.environ, DISPLAY=display, **{INNER_FLAG: "1"})
    for inherited in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
        env.pop(inherited, None)
    # The services the session activates (the AT-SPI bus and registry) may
    # outlive it for a moment with its output in hand: a file, not a pipe,
    # so nothing waits on them; and a process group of its own, ended below.
    with tempfile.TemporaryFile() as log:
        session = subprocess.Popen(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), cambix],
            env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            status = session.wait(timeout=max(1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            print(f"FAIL: the check took longer than {TIME_LIMIT_S} s")
            status = 1
        finally:
            stop(session)
            stop(xvfb)
        log.seek(0)
        for line in log.read().decode(errors="replace").splitlines():
            # dbus-daemon's own chatter about activations and limits
            if not line.startswith("dbus-daemon["):
                print(line)
    return status


# ---- Inside the session: the AT-SPI client ----------------------------------

def inside(cambix):
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, Gio, GLib
        import pyatspi
    except (ImportError, ValueError) as error:
        skip(f"no AT-SPI client library ({error})")

    try:
        Gio.bus_get_sync(Gio.BusType.SESSION, None).call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, STEP_LIMIT_S * 1000, None)
    except GLib.Error as error:
        skip(f"the AT-SPI bus did not start ({error.message})")

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", LANG="C.UTF-8", LC_NUMERIC="es_ES.UTF-8")
    env.pop("LC_ALL", None)
    program = subprocess.Popen([cambix], env=env)
    check = Check(pyatspi, Atspi, program)
    try:
        check.run()
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    for failure in check.failures:
        print(f"FAIL: {failure}")
    if not check.failures:
        print("PASS: names, roles, descriptions and actions as a screen reader reads them")
    return 1 if check.failures else 0


class NotFound(Exception):
    pass


class Check:
    def __init__(self, pyatspi, atspi, program):
        self.pyatspi = pyatspi
        self.Atspi = atspi
        self.program = program
        self.failures = []
        self.app = None

    # -- reading the tree

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def wait_for(self, what, find):
        """Polls `find` until it returns something; raises NotFound after a while."""
        limit = time.monotonic() + STEP_LIMIT_S
        while time.monotonic() < limit:
            try:
                found = find()
            except Exception:  # an object vanished while being read
                found = None
            if found:
                return found
            if self.program.poll() is not None:
                raise NotFound(f"{what}: the program ended (status {self.program.returncode})")
            time.sleep(0.1)
        raise NotFound(what)

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        # Read everything afresh: the windows change under our feet.
        desktop.setCacheMask(self.Atspi.Cache.NONE)
        for app in desktop:
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    @staticmethod
    def tree(accessible):
        yield accessible
        for child in accessible:
            if child is not None:
                yield from Check.tree(child)

    def states(self, accessible):
        return accessible.getState()

    def showing(self, accessible):
        return self.states(accessible).contains(self.pyatspi.STATE_SHOWING)

    def focusable(self, accessible):
        return self.states(accessible).contains(self.pyatspi.STATE_FOCUSABLE)

    def window(self, name, roles=("frame", "dialog", "alert")):
        """The showing top-level window of the program with this name."""
        def find():
            for top in self.app:
                if top is not None and top.getRoleName() in roles and top.name == name \
                        and self.showing(top):
                    return top
            return None
        return self.wait_for(f'window "{name}"', find)

    def gone(self, window_name):
        def find():
            return all(top is None or top.name != window_name or not self.showing(top)
                       for top in self.app)
        self.wait_for(f'window "{window_name}" to close', find)

    def control(self, window, name, roles):
        def find():
            for accessible in self.tree(window):
                if accessible.name == name and accessible.getRoleName() in roles \
                        and self.showing(accessible):
                    return accessible
            return None
        return self.wait_for(f'{"/".join(roles)} "{name}" in "{window.name}"', find)

    def act(self, accessible, action_name):
        """Does the named AT-SPI action of a control ("Press", "Toggle")."""
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for index, name in enumerate(names):
            if name.lower() == action_name.lower():
                action.doAction(index)
                return
        raise NotFound(f'action "{action_name}" of "{accessible.name}" (it has {names})')

    def focusable_controls(self, window):
        """(name, role, description) of every showing control that takes the focus."""
        found = []
        for accessible in self.tree(window):
            if accessible is window or not self.showing(accessible) or not self.focusable(accessible):
                continue
            found.append((accessible.name, accessible.getRoleName(), accessible.description))
        return found

    def check_controls(self, window, expected):
        """Every focusable control is named and is one of `expected`, and every
        one of `expected` is there: {name: (roles, description or None)}."""
        seen = set()
        for name, role, description in self.focusable_controls(window):
            where = f'{role} "{name}" in "{window.name}"'
            if not self.expect(name.strip() != "", f'a focusable {role} in "{window.name}" has no name'):
                continue
            self.expect("&" not in name, f"{where} speaks the mnemonic's &")
            if not self.expect(name in expected, f"{where} is not one of the expected controls"):
                continue
            roles, wanted = expected[name]
            self.expect(role in roles, f"{where}: role {role}, expected {' or '.join(roles)}")
            if wanted is not None:
                self.expect(description == wanted,
                            f"{where}: description {description!r}, expected {wanted!r}")
            seen.add(name)
        for name in expected:
            self.expect(name in seen, f'no focusable control "{name}" in "{window.name}"')

    # -- the road through the program

    def run(self):
        try:
            self.app = self.wait_for("the program on the AT-SPI bus", self.application)
            self.presentation()
            self.notes_in_place()
            self.exit_question_cancelled()
            self.conversion()
            self.update()
            self.leave()
        except NotFound as missing:
            self.failures.append(f"not found: {missing}")

    def presentation(self):
        window = self.window("Presentación")
        self.check_controls(window, {
            "Valor del Euro en pesetas": (TEXT, "Seis cifras: tres enteras y tres decimales"),
            "Salir": (BUTTON, " Pulsar para Salir del programa"),
            "Versión del programa": (TEXT, None),
            "Instrucciones": (TEXT, None),
            "Continuar": (BUTTON, " Pulsar para hacer la transformación"),
        })
        rate = self.control(window, "Valor del Euro en pesetas", TEXT)
        self.expect(rate.queryText().getText(0, -1) == "166.386",
                    f"the rate field reads {rate.queryText().getText(0, -1)!r}")
        self.rate_field_as_shown(rate)
        self.control(window, "Silueta de una ciudad de noche", ("image",))
        menu = self.control(window, "Ayuda", ("menu item", "menu"))
        commands = [item.name for item in self.tree(menu) if item.getRoleName() == "menu item"
                    and item is not menu]
        self.expect(commands == ["Sobre el autor", "Sobre el programa", "Modo Grafico"],
                    f"the help menu offers {commands}")

    def rate_field_as_shown(self, rate):
        """The rate field reads as it is shown, blanks and point included,
        with the caret where it is on screen; blanked positions through
        the editable text are blanks too, and the value comes back whole."""
        editable = rate.queryEditableText()
        for start, end, shown, caret in ((2, 3, "16_.386", 2), (5, 7, "16_.3__", 5)):
            editable.deleteText(start, end)
            text = rate.queryText()
            self.wait_for(f"the rate field to read {shown!r}",
                          lambda: text.getText(0, -1) == shown or None)
            self.expect(text.characterCount == len(shown),
                        f"the rate field counts {text.characterCount} characters for {shown!r}")
            self.expect(text.caretOffset == caret,
                        f"the caret is at {text.caretOffset} in {shown!r}, expected {caret}")
        editable.setTextContents("166386")
        self.wait_for("the rate field to read '166.386' again",
                      lambda: rate.queryText().getText(0, -1) == "166.386" or None)

    def press_menu_item(self, item):
        """Presses a menu item without waiting for the answer: Qt triggers
        its action before it answers, and an action that shows a modal
        window answers only once the window is closed."""
        action = item.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "press" not in [name.lower() for name in names]:
            raise NotFound(f'action "Press" of "{item.name}" (it has {names})')
        self.Atspi.set_timeout(200, STEP_LIMIT_S * 1000)
        try:
            action.doAction([name.lower() for name in names].index("press"))
        except Exception:  # the answer that comes with the window's closing
            pass
        finally:
            self.Atspi.set_timeout(STEP_LIMIT_S * 1000, STEP_LIMIT_S * 1000)

    def notes_in_place(self):
        """The notes memo places each character where it is drawn, before and
        after it is scrolled to the end through its scroll bar."""
        window = self.window("Presentación")
        menu = self.control(window, "Ayuda", ("menu item", "menu"))
        item = self.wait_for('menu item "Sobre el programa"', lambda: next(
            (entry for entry in self.tree(menu)
             if entry.getRoleName() == "menu item" and entry.name == "Sobre el programa"), None))
        self.press_menu_item(item)
        help_window = self.window("Ayuda", ("dialog", "frame"))
        memo = self.control(help_window, "Sobre el programa", TEXT)
        box = memo.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        text = memo.queryText()
        content = text.getText(0, -1)
        printed = [i for i, c in enumerate(content) if not c.isspace()]

        def place(offset):
            return tuple(text.getCharacterExtents(offset, self.pyatspi.DESKTOP_COORDS))

        def inside(offset):
            x, y, width, height = place(offset)
            return box.x <= x and x + width <= box.x + box.width \
                and box.y <= y and y + height <= box.y + box.height

        def where(offset):
            return f"character {offset} ({content[offset]!r}) at {place(offset)}, " \
                   f"the memo at {(box.x, box.y, box.width, box.height)}"

        first = printed[0]
        next_line = next(i for i in printed if i > content.index("\n", first))
        print(f"before scrolling: {where(first)}; {where(next_line)}; {where(printed[-1])}")
        self.expect(inside(first), f"before scrolling, {where(first)}: not inside")
        self.expect(place(next_line)[1] >= place(first)[1] + place(first)[3],
                    f"before scrolling, {where(next_line)}: not below {where(first)}")

        # The memo wraps its lines: its one showing bar is the vertical one.
        bar = self.wait_for("the memo's scroll bar", lambda: next(
            (part for part in self.tree(memo) if part.getRoleName() == "scroll bar" and self.showing(part)),
            None))
        value = bar.queryValue()
        value.currentValue = value.maximumValue
        self.wait_for("the memo scrolled to the end",
                      lambda: value.maximumValue > 0 and value.currentValue == value.maximumValue or None)
        for offset in printed[-3:]:
            print(f"after scrolling: {where(offset)}")
            self.expect(inside(offset), f"after scrolling to the end, {where(offset)}: not inside")
        self.expect(not inside(first), f"after scrolling to the end, {where(first)}: still inside")

        self.act(self.control(help_window, "OK", BUTTON), "Press")
        self.gone("Ayuda")

    def read_box(self, title, text, buttons):
        """The message box: its caption, its text and its named buttons."""
        box = self.window(title)
        texts = [accessible.name for accessible in self.tree(box) if accessible.getRoleName() == "label"]
        self.expect(text in texts, f'box "{title}" does not say {text!r} (it has {texts})')
        for button in buttons:
            self.control(box, button, BUTTON)
        return box

    def exit_question_cancelled(self):
        self.act(self.control(self.window("Presentación"), "Salir", BUTTON), "Press")
        box = self.read_box("Confirm", " ¿Realmente quiere salir de la aplicación? ", ("OK", "Cancel"))
        self.act(self.control(box, "Cancel", BUTTON), "Press")
        self.gone("Confirm")
        self.window("Presentación")

    def conversion(self):
        self.act(self.control(self.window("Presentación"), "Continuar", BUTTON), "Press")
        window = self.window("Aplicación")
        self.check_controls(window, {
            "Valor Euro o Salir": (BUTTON, ' Pulsar cambiar el valor para el Euro o para " Salir ".'),
            "Inicilizar": (BUTTON, "Pulsar para hacer otra transformación. "),
            "Pesetas a Euros": (RADIO, None),
            "Euros a Pesetas": (RADIO, None),
        })

        self.act(self.control(window, "Pesetas a Euros", RADIO), "Toggle")
        field = self.control(window, "Cantidad en pesetas", TEXT)
        self.check_controls(window, {
            "Valor Euro o Salir": (BUTTON, None),
            "Inicilizar": (BUTTON, None),
            "Cantidad en pesetas": (TEXT, None),
            "Ver": (BUTTON, ' Pulse para ver la transformación  o pulse " Intro ".'),
            "Instrucciones": (TEXT, None),
        })
        field.queryEditableText().setTextContents("1000")
        self.act(self.control(window, "Ver", BUTTON), "Press")
        result = self.control(window, "6,010", ("label",))
        self.expect(self.focusable(result), "the result cannot take the focus")
        self.expect(result.description == "Valor completo: 6,01012104383782 euros\nA pagar: 6,01 euros",
                    f"the result's description is {result.description!r}")
        self.control(window, " EUROS ", ("label",))

    def update(self):
        window = self.window("Aplicación")
        result = self.control(window, "6,010", ("label",))
        result.queryComponent().grabFocus()
        self.wait_for("the result to take the focus",
                      lambda: self.states(result).contains(self.pyatspi.STATE_FOCUSED) or None)
        # Shift+F10 opens the result's menu, and "a", its mnemonic, chooses
        # "Actualizar con el IPC…". Qt hands a popup menu to a screen reader
        # through focus events, not in the tree: the keys go in one stream,
        # and Qt gives the second to the menu the first opened.
        self.Atspi.set_timeout(200, STEP_LIMIT_S * 1000)
        try:
            self.Atspi.generate_keyboard_event(SHIFT_MASK, None, self.Atspi.KeySynthType.LOCKMODIFIERS)
            self.Atspi.generate_keyboard_event(F10_KEYSYM, None, self.Atspi.KeySynthType.SYM)
            self.Atspi.generate_keyboard_event(SHIFT_MASK, None, self.Atspi.KeySynthType.UNLOCKMODIFIERS)
            self.Atspi.generate_keyboard_event(A_KEYSYM, None, self.Atspi.KeySynthType.SYM)
        finally:
            self.Atspi.set_timeout(STEP_LIMIT_S * 1000, STEP_LIMIT_S * 1000)
        update = self.window("Actualización con el IPC", ("dialog", "frame"))
        # The window shows its result once Actualizar is pressed: wait for it.
        self.act(self.control(update, "Actualizar", BUTTON), "Press")
        self.control(update, "10,82 euros", ("label",))
        # Qt on Linux names a month list by the month chosen, and its label
        # names it through the relation a screen reader follows; each month
        # of its list is an item named by the month.
        months = ("enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
                  "octubre", "noviembre", "diciembre")
        self.check_controls(update, {month: (LIST_ITEM, None) for month in months} | {
            "diciembre": (COMBO + LIST_ITEM, None),
            "Año del importe": (SPIN, None),
            "septiembre": (COMBO + LIST_ITEM, None),
            "Año al que se actualiza": (SPIN, None),
            "Actualizar": (BUTTON, 'Pulsar para actualizar el importe o pulse " Intro ".'),
            "10,82 euros": (("label",), "Importe actualizado"),
            "Datos del IPC": (TEXT, None),
            "Copiar": (BUTTON, "Copiar el importe actualizado."),
            "Guardar justificante…": (BUTTON, "Guardar el justificante de la actualización en PDF."),
            "Imprimir justificante…": (BUTTON, "Imprimir el justificante de la actualización."),
            "Cerrar": (BUTTON, "Volver a la conversión."),
        })
        months = [accessible for accessible in self.tree(update) if accessible.getRoleName() in COMBO]
        self.expect(len(months) == 2, f"the update window has {len(months)} month lists")
        for month, label in zip(months, ("Mes del importe:", "Actualizar a:")):
            labels = [target.name for relation in month.getRelationSet()
                      if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY
                      for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
            self.expect(labels == [label], f'the month list "{month.name}" is labelled by {labels}')
        self.act(self.control(update, "Cerrar", BUTTON), "Press")
        self.gone("Actualización con el IPC")

    def leave(self):
        self.act(self.control(self.window("Aplicación"), "Valor Euro o Salir", BUTTON), "Press")
        self.gone("Aplicación")
        self.act(self.control(self.window("Presentación"), "Salir", BUTTON), "Press")
        box = self.read_box("Confirm", " ¿Realmente quiere salir de la aplicación? ", ("OK", "Cancel"))
        self.act(self.control(box, "OK", BUTTON), "Press")
        farewell = self.read_box("Cambix", " Ahora se cerrara la aplicación. ", ("OK",))
        self.act(self.control(farewell, "OK", BUTTON), "Press")
        try:
            status = self.program.wait(timeout=STEP_LIMIT_S)
            self.expect(status == 0, f"the program ended with status {status}")
        except subprocess.TimeoutExpired:
            self.failures.append("the program did not end after the farewell")


# AT-SPI role names (libatspi's spelling). Qt 6.4 gives its line edits the
# text role; later versions may call a one-line field an entry.
TEXT = ("text", "entry")
BUTTON = ("push button",)
RADIO = ("radio button",)
COMBO = ("combo box",)
LIST_ITEM = ("list item",)
SPIN = ("spin button",)
SHIFT_MASK = 1  # X's ShiftMask
F10_KEYSYM = 0xFFC7  # XK_F10
A_KEYSYM = 0x61  # XK_a


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    if os.environ.get(INNER_FLAG):
        sys.exit(inside(sys.argv[1]))
    sys.exit(outside(sys.argv[1]))
