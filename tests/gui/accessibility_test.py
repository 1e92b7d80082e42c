#!/usr/bin/python3
"""The window as a screen reader reads it: an X server, a session bus and the
accessibility bus of our own, the calculator started before a reader "runs"
(it must notice one later), and everything read and pressed through the
standard AT-SPI client library. Every wait is for an event, with a deadline.

Usage: accessibility_test.py KELVORA [unittest arguments]
"""

import os
import subprocess
import sys
import tempfile
import unittest

KELVORA = sys.argv.pop(1) if len(sys.argv) > 1 else "kelvora"
DEADLINE_S = 30

KEY_NAMES = [str(d) for d in range(10)] + list("ABCDEF") + [
    "point", "plus", "minus", "times", "divided by", "equals", "AND", "OR", "XOR", "NOT",
    "shift left", "shift right", "square root", "reciprocal", "change sign", "clear entry",
    "all clear", "store", "recall", "memory add", "memory view", "help"]
SELECTORS = ["decimal", "binary", "octal", "hexadecimal"]
MENU_ITEMS = ["Restore", "Move", "Minimize", "Close", "About...", "Help...", "Copy", "Paste",
              "Always on Top", "All Bases", "Tape", "Copy Tape", "64-Bit Words"]

session = {}


def start_session():
    tmp = tempfile.mkdtemp(prefix="kelvora-a11y-")
    session["tmp"] = tmp
    env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=os.path.join(tmp, "config"),
               XDG_RUNTIME_DIR=tmp)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    # Xvfb names its display on the descriptor once it listens.
    r, w = os.pipe()
    session["xvfb"] = subprocess.Popen(
        ["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        env["DISPLAY"] = ":" + f.readline().strip()
    # The bus prints its address once it listens.
    session["dbus"] = subprocess.Popen(
        ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
        stdout=subprocess.PIPE, text=True, env=env)
    env["DBUS_SESSION_BUS_ADDRESS"] = session["dbus"].stdout.readline().strip()
    session["env"] = env
    os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "HOME",
                                           "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME")})
    # The accessibility bus, started by the session bus (at-spi-bus-launcher),
    # with no reader running yet; the call returns once it answers.
    set_a11y_enabled(False)


def set_a11y_enabled(on):
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:" + ("true" if on else "false")],
                   check=True, stdout=subprocess.DEVNULL, env=session["env"], timeout=DEADLINE_S)


def start_kelvora():
    r, w = os.pipe()
    env = dict(session["env"], KELVORA_PAINT_FD=str(w))
    session["kelvora"] = subprocess.Popen([KELVORA], pass_fds=[w], env=env,
                                          stdin=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        painted = f.readline().strip()
    if painted != "painted":
        raise RuntimeError("the window never painted")


def stop_session():
    for name in ("kelvora", "dbus", "xvfb"):
        proc = session.get(name)
        if proc is not None and proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()


def setUpModule():
    start_session()
    start_kelvora()
    global pyatspi, GLib
    import pyatspi  # after the environment names our buses
    from gi.repository import GLib


def tearDownModule():
    stop_session()


# --- waiting for the bus -----------------------------------------------------

class Recorder:
    """Events of the given types, kept from the moment it starts."""

    def __init__(self, *types):
        self.types = types
        self.events = []

    def __enter__(self):
        for t in self.types:
            pyatspi.Registry.registerEventListener(self.on_event, t)
        return self

    def __exit__(self, *exc):
        for t in self.types:
            pyatspi.Registry.deregisterEventListener(self.on_event, t)

    def on_event(self, event):
        try:
            self.events.append((event.type, event.source.name, event.source.getRole(),
                                event.detail1, event.any_data))
        except Exception:  # a source that went away meanwhile
            self.events.append((event.type, None, None, event.detail1, event.any_data))
        if self.loop is not None and self.cond():
            self.loop.quit()

    loop = None
    cond = None

    def wait(self, cond, what):
        """Runs the main loop until cond() holds, re-checked at every event."""
        if cond():
            return
        self.cond = cond
        self.loop = GLib.MainLoop()
        timed_out = []
        source = GLib.timeout_add_seconds(DEADLINE_S, lambda: (timed_out.append(1),
                                                               self.loop.quit()) and False)
        if not cond():
            self.loop.run()
        if not timed_out:
            GLib.source_remove(source)
        self.loop = None
        if not cond():
            raise AssertionError("timed out waiting for " + what + "; events: " +
                                 repr(self.events[-20:]))


ALL_EVENTS = ("object:children-changed", "object:state-changed", "object:property-change",
              "object:text-changed", "window:activate", "window:deactivate")


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "Kelvora":
            return a
    return None


def find_all(obj, pred):
    found = []
    for child in obj:
        if child is None:
            continue
        if pred(child):
            found.append(child)
        found.extend(find_all(child, pred))
    return found


def find(obj, pred):
    hits = find_all(obj, pred)
    return hits[0] if hits else None


def by_name(role, name, root=None):
    return find(root or app(), lambda o: o.getRole() == role and o.name == name)


def states(obj):
    return set(obj.getState().getStates())


def display():
    return find(app(), lambda o: o.getRole() == pyatspi.ROLE_TEXT)


def display_text():
    return display().queryText().getText(0, -1)


def click(role, name, root=None):
    obj = by_name(role, name, root)
    assert obj is not None, "no %s named %r" % (pyatspi.Role(role), name)
    action = obj.queryAction()
    assert action.getName(0) == "click"
    assert action.doAction(0)


def press_keys(*names):
    for name in names:
        click(pyatspi.ROLE_PUSH_BUTTON, name, frame())


def frame():
    return find(app(), lambda o: o.getRole() == pyatspi.ROLE_FRAME)


def choose_menu_item(name):
    menu = find(frame(), lambda o: o.getRole() == pyatspi.ROLE_MENU)
    click(pyatspi.ROLE_MENU_ITEM, name, menu)


class AccessibilityTest(unittest.TestCase):
    # unittest runs the methods in name order: the first finds the window
    # once a reader appears, the rest start from a cleared calculator.

    def test_0_window_appears_once_a_reader_runs(self):
        # The window painted while no reader ran; turning one on is noticed.
        with Recorder("object:children-changed") as rec:
            set_a11y_enabled(True)
            rec.wait(lambda: app() is not None and frame() is not None,
                     "the application on the bus")
        self.assertEqual(app().getRole(), pyatspi.ROLE_APPLICATION)
        self.assertEqual(frame().name, "Kelvora")

    def setUp(self):
        if self._testMethodName == "test_0_window_appears_once_a_reader_runs":
            return
        self.assertIsNotNone(app(), "the window is not on the bus")
        with Recorder(*ALL_EVENTS) as rec:
            press_keys("all clear")
            rec.wait(lambda: display_text() == "0", "a cleared display")

    def test_keys_are_named_described_and_enabled_as_the_window_shows_them(self):
        buttons = [c for c in display().parent if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.assertCountEqual([b.name for b in buttons], KEY_NAMES)
        disabled_in_decimal = set("ABCDEF") | {"memory view"}
        for b in buttons:
            with self.subTest(key=b.name):
                self.assertTrue(b.description, "a key tells what it does")
                self.assertEqual(pyatspi.STATE_ENABLED in states(b),
                                 b.name not in disabled_in_decimal)
                self.assertIn(pyatspi.STATE_SHOWING, states(b))
                self.assertEqual(b.queryAction().nActions, 1)
        self.assertIn("Divide", by_name(pyatspi.ROLE_PUSH_BUTTON, "divided by").description)

    def test_selectors_are_radio_buttons_that_follow_the_base(self):
        radios = find_all(frame(), lambda o: o.getRole() == pyatspi.ROLE_RADIO_BUTTON)
        self.assertCountEqual([r.name for r in radios], SELECTORS)
        checked = [r.name for r in radios if pyatspi.STATE_CHECKED in states(r)]
        self.assertEqual(checked, ["decimal"])
        with Recorder(*ALL_EVENTS) as rec:
            click(pyatspi.ROLE_RADIO_BUTTON, "hexadecimal")
            hexa = by_name(pyatspi.ROLE_RADIO_BUTTON, "hexadecimal")
            rec.wait(lambda: pyatspi.STATE_CHECKED in states(hexa), "hexadecimal checked")
            # Digits A-F are enabled in hexadecimal, the point is not.
            rec.wait(lambda: pyatspi.STATE_ENABLED in states(
                by_name(pyatspi.ROLE_PUSH_BUTTON, "A")), "A enabled")
            self.assertNotIn(pyatspi.STATE_ENABLED,
                             states(by_name(pyatspi.ROLE_PUSH_BUTTON, "point")))
            self.assertNotIn(pyatspi.STATE_CHECKED,
                             states(by_name(pyatspi.ROLE_RADIO_BUTTON, "decimal")))
            click(pyatspi.ROLE_RADIO_BUTTON, "decimal")
            rec.wait(lambda: pyatspi.STATE_CHECKED in states(
                by_name(pyatspi.ROLE_RADIO_BUTTON, "decimal")), "decimal checked again")

    def test_clicks_compute_and_each_result_reaches_the_reader(self):
        shown = display()
        self.assertIn(pyatspi.STATE_FOCUSED, states(shown), "the value holds the focus")
        self.assertIn(pyatspi.STATE_READ_ONLY, states(shown))
        with Recorder(*ALL_EVENTS) as rec:
            press_keys("7", "plus", "3", "equals")
            rec.wait(lambda: display_text() == "10.", "the display reading 10.")
            # What a reader speaks from: the focused value's new name.
            rec.wait(lambda: any(e[0] == "object:property-change:accessible-name"
                                 and e[2] == pyatspi.ROLE_TEXT and e[4] == "10."
                                 for e in rec.events), "the name change to 10.")
            inserted = [e[4] for e in rec.events if e[0] == "object:text-changed:insert"]
        self.assertEqual(inserted[-1], "10.")
        self.assertEqual(display().name, "10.")
        indicator = find(frame(), lambda o: o.getRole() == pyatspi.ROLE_LABEL)
        self.assertIsNotNone(indicator)

    def test_system_menu_items_with_their_check_marks(self):
        menu = find(frame(), lambda o: o.getRole() == pyatspi.ROLE_MENU)
        items = [c for c in menu]
        self.assertEqual([i.name for i in items], MENU_ITEMS)
        self.assertNotIn(pyatspi.STATE_ENABLED, states(items[0]), "Restore is inactive")
        on_top = by_name(pyatspi.ROLE_MENU_ITEM, "Always on Top", menu)
        was = pyatspi.STATE_CHECKED in states(on_top)
        with Recorder(*ALL_EVENTS) as rec:
            choose_menu_item("Always on Top")
            rec.wait(lambda: (pyatspi.STATE_CHECKED in states(on_top)) != was, "the check mark")
            choose_menu_item("Always on Top")
            rec.wait(lambda: (pyatspi.STATE_CHECKED in states(on_top)) == was,
                     "the check mark back")

    def test_panel_of_all_bases_lines_and_bit_toggles(self):
        with Recorder(*ALL_EVENTS) as rec:
            press_keys("1", "0")
            rec.wait(lambda: display_text() == "10", "10 entered")
            choose_menu_item("All Bases")
            rec.wait(lambda: by_name(pyatspi.ROLE_TOGGLE_BUTTON, "bit 31") is not None,
                     "the bit keys")
            bits = find_all(frame(), lambda o: o.getRole() == pyatspi.ROLE_TOGGLE_BUTTON)
            self.assertEqual(len(bits), 32)
            checked = sorted(int(b.name.split()[1]) for b in bits
                             if pyatspi.STATE_CHECKED in states(b))
            self.assertEqual(checked, [1, 3])
            labels = [lab.name for lab in find_all(frame(),
                                                   lambda o: o.getRole() == pyatspi.ROLE_LABEL)]
            self.assertTrue(any("1010" in name for name in labels), labels)
            click(pyatspi.ROLE_TOGGLE_BUTTON, "bit 0")
            rec.wait(lambda: display_text().rstrip(".") == "11", "bit 0 set")
            rec.wait(lambda: pyatspi.STATE_CHECKED in states(
                by_name(pyatspi.ROLE_TOGGLE_BUTTON, "bit 0")), "bit 0 checked")
            choose_menu_item("All Bases")
            rec.wait(lambda: by_name(pyatspi.ROLE_TOGGLE_BUTTON, "bit 0") is None,
                     "the panel closed")

    def test_tape_is_a_list_of_its_lines(self):
        with Recorder(*ALL_EVENTS) as rec:
            choose_menu_item("Tape")
            rec.wait(lambda: find(frame(), lambda o: o.getRole() == pyatspi.ROLE_LIST
                                  and pyatspi.STATE_SHOWING in states(o)) is not None,
                     "the tape")
            press_keys("2", "times", "4", "equals")
            rec.wait(lambda: display_text() == "8.", "2*4=")
            tape = find(frame(), lambda o: o.getRole() == pyatspi.ROLE_LIST)
            rec.wait(lambda: any("8" in item.name for item in tape
                                 if item.getRole() == pyatspi.ROLE_LIST_ITEM), "the line 8")
            choose_menu_item("Tape")
            rec.wait(lambda: pyatspi.STATE_SHOWING not in states(tape), "the tape closed")

    def test_about_dialog_takes_the_focus_and_is_read(self):
        with Recorder(*ALL_EVENTS) as rec:
            choose_menu_item("About...")
            rec.wait(lambda: any(e[0] == "window:activate" and e[2] == pyatspi.ROLE_DIALOG
                                 for e in rec.events), "the dialog activated")
            dialog = find(app(), lambda o: o.getRole() == pyatspi.ROLE_DIALOG)
            self.assertTrue(dialog.name)
            texts = [lab.name for lab in find_all(dialog,
                                                  lambda o: o.getRole() == pyatspi.ROLE_LABEL)]
            self.assertTrue(any("Kelvora" in t for t in texts), texts)
            focused = find_all(dialog, lambda o: pyatspi.STATE_FOCUSED in states(o))
            self.assertEqual([f.getRole() for f in focused], [pyatspi.ROLE_PUSH_BUTTON])
            focused[0].queryAction().doAction(0)
            rec.wait(lambda: find(app(), lambda o: o.getRole() == pyatspi.ROLE_DIALOG) is None,
                     "the dialog closed")
            rec.wait(lambda: pyatspi.STATE_FOCUSED in states(display()), "the value focused")

    def test_memory_box_is_an_alert_with_its_text(self):
        with Recorder(*ALL_EVENTS) as rec:
            press_keys("4", "2", "store", "memory view")
            rec.wait(lambda: find(app(), lambda o: o.getRole() == pyatspi.ROLE_ALERT) is not None,
                     "the memory box")
            alert = find(app(), lambda o: o.getRole() == pyatspi.ROLE_ALERT)
            text = find(alert, lambda o: o.getRole() == pyatspi.ROLE_LABEL)
            self.assertIn("42", text.name)
            ok = by_name(pyatspi.ROLE_PUSH_BUTTON, "OK", alert)
            self.assertIn(pyatspi.STATE_FOCUSED, states(ok))
            ok.queryAction().doAction(0)
            rec.wait(lambda: find(app(), lambda o: o.getRole() == pyatspi.ROLE_ALERT) is None,
                     "the box closed")
            press_keys("all clear")
            rec.wait(lambda: display_text() == "0", "all cleared")

    def test_help_window_text(self):
        with Recorder(*ALL_EVENTS) as rec:
            # Help twice: the general help, in the help window.
            press_keys("help", "help")
            rec.wait(lambda: find(app(), lambda o: o.getRole() == pyatspi.ROLE_DOCUMENT_TEXT)
                     is not None, "the help window")
            page = find(app(), lambda o: o.getRole() == pyatspi.ROLE_DOCUMENT_TEXT)
            text = page.queryText().getText(0, -1)
            self.assertNotIn("<", text)
            self.assertGreater(len(text), 40)
            help_window = page.parent
            click(pyatspi.ROLE_PUSH_BUTTON, "Close", help_window)
            rec.wait(lambda: find(app(), lambda o: o.getRole() == pyatspi.ROLE_DOCUMENT_TEXT)
                     is None, "the help window closed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
