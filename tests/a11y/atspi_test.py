#!/usr/bin/env python3
"""The calculator as a screen reader meets it over AT-SPI, on a virtual X server.

    atspi_test.py PROGRAM FORM_TABLE

Run inside its own D-Bus session (dbus-run-session). Checks every key's name, description and
keyboard shortcut and every panel's description against the form table (FORM_TABLE prints it),
that the F captions label their keys, and that after typing 12 Enter 3 + the focused object,
the one a screen reader speaks from, announces 15. Then, by keyboard alone: that Tab reaches F,
П, the angle switch and 7 in turn; that F, pressed with Space, is checked with its event and
unchecked by the next key; that a parameter label's action checks it; and that the angle switch
is read as "Г" or "Р".
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import desktop

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as e:
    print(f"SKIP: no AT-SPI bindings for Python: {e}")
    sys.exit(77)

failures = []


def check(what, expected, actual):
    if expected == actual:
        print(f"ok: {what}")
    else:
        failures.append(what)
        print(f"FAIL: {what}: expected {expected!r}, got {actual!r}")


def wait_for(predicate, seconds=20.0):
    return desktop.wait_for(predicate, seconds, interval=0.1)


def tree(node, depth=0):
    """Every accessible below node, depth first."""
    yield node
    if depth > 20:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from tree(child, depth + 1)


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and name in app.get_name():
            return app
    return None


def key_binding(node):
    # Accessible implements the Action interface's calls itself.
    if node.get_n_actions() == 0:
        return ""
    return node.get_key_binding(0) or ""


def labels(node):
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                names.append(relation.get_target(i).get_name())
    return sorted(names)


# How Qt's bridge shows each kind of control the form table names (Boxes.cpp, Accessibility.cpp,
# KeyboardField.cpp).
ROLES = {
    "PushButton": Atspi.Role.PUSH_BUTTON,
    "ToggleButton": Atspi.Role.CHECK_BOX,
    "CheckBox": Atspi.Role.CHECK_BOX,
    "Slider": Atspi.Role.SPIN_BUTTON,
    "Text": Atspi.Role.SPIN_BUTTON,
}


def action_names(node):
    try:
        return [node.get_action_name(i) for i in range(node.get_n_actions())]
    except GLib.Error:
        return []


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def main():
    program, form_table = sys.argv[1], sys.argv[2]
    expected = [json.loads(line) for line in
                subprocess.run([form_table], check=True, capture_output=True,
                               text=True).stdout.splitlines()]
    work = tempfile.mkdtemp()
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    session = desktop.Desktop(dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8",
                                   XDG_RUNTIME_DIR=runtime))
    try:
        session.start_all()
        env = session.env
        os.environ["DISPLAY"] = env["DISPLAY"]
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb")
        session.start([program])
        Atspi.init()
        app = wait_for(lambda: application("zh958r"))
        if app is None:
            sys.exit("the program did not appear on the accessibility bus")
        frame = wait_for(lambda: next((n for n in tree(app)
                                       if n.get_role() == Atspi.Role.FRAME), None))
        nodes = wait_for(lambda: [n for n in tree(frame)] if len(list(tree(frame))) > 50 else None)
        # Nothing in the window is left without a name.
        unnamed = [f"{n.get_role_name()} at {n.get_index_in_parent()}" for n in nodes
                   if not n.get_name() and n.get_role() != Atspi.Role.SEPARATOR]
        check("every object of the window has a name", [], unnamed)
        by_name = {}
        for n in nodes:
            by_name.setdefault(n.get_name(), []).append(n)

        for row in expected:
            # Value panels carry their value after the name ("Регистр 0: 0").
            found = [n for name, ns in by_name.items() for n in ns
                     if name == row["name"] or name.startswith(row["name"] + ": ")]
            if row["control"] == "Edit1":
                found = [n for n in nodes if n.get_name() == row["name"]]
            if len(found) != 1:
                failures.append(row["control"])
                print(f"FAIL: {row['control']}: {len(found)} objects named {row['name']!r}")
                continue
            node = found[0]
            check(f"{row['control']} description", row["description"], node.get_description())
            if row["role"] in ROLES:
                check(f"{row['control']} role", ROLES[row["role"]], node.get_role())
            check(f"{row['control']} offers the action Press as the form table says", row["action"],
                  "Press" in action_names(node))
            if row["control"].startswith(("Button", "BitBtn")):
                check(f"{row['control']} shortcut", row["shortcut"], key_binding(node))
                check(f"{row['control']} labelled by its F captions", sorted(row["captions"]),
                      labels(node))

        # The result, spoken from the focused keyboard field: a screen reader speaks the
        # focused object again, with its text, when its value changes.
        field = next(n for n in nodes if n.get_name() == "Значение X")
        check("the keyboard field has the focus", True,
              wait_for(lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED), 5) or False)
        # Text read through the Text interface: since at-spi2-core 2.56 the bindings give
        # Accessible a get_text() of its own, which returns that interface.
        check("the keyboard field reads the X line", "0", Atspi.Text.get_text(field, 0, -1))
        heard = []

        def on_value(event):
            source = event.source
            if source is not None and source.get_state_set().contains(Atspi.StateType.FOCUSED):
                heard.append(Atspi.Text.get_text(source, 0, -1))

        listener = Atspi.EventListener.new(on_value)
        listener.register("object:property-change:accessible-value")
        def press_and_listen(key):
            """Presses one key and waits up to 3 s for what the field announces."""
            before = len(heard)
            subprocess.run(["xdotool", "key", key], env=env, check=True)
            loop = GLib.MainLoop()
            deadline = time.monotonic() + 3

            def stop_when_heard():
                if len(heard) > before or time.monotonic() > deadline:
                    loop.quit()
                    return False
                return True

            GLib.timeout_add(20, stop_when_heard)
            loop.run()

        for key in ["1", "2", "Return", "3", "plus"]:
            press_and_listen(key)
        listener.deregister("object:property-change:accessible-value")
        check("each new X line is announced by the focused field", ["1", "12", "3", "15"], heard)

        def named(name):
            return next(n for n in nodes if n.get_name() == name)

        def focused_name():
            for n in nodes:
                if n.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return n.get_name()
            return None

        def keys(*names):
            subprocess.run(["xdotool", "key", "--delay", "20"] + list(names), env=env, check=True)

        # By keyboard alone: 30, Tab to F, Space; Tab on to 7, Space: sin 30° in degrees.
        keys("Escape", "3", "0")
        wait_for(lambda: Atspi.Text.get_text(field, 0, -1) == "30", 5)
        f_key = named("Функция F")
        changes = []

        def on_checked(event):
            if event.source is not None:
                changes.append((event.source.get_name(), event.detail1))

        checked_listener = Atspi.EventListener.new(on_checked)
        checked_listener.register("object:state-changed:checked")
        stops = []
        for _ in range(4):
            before = focused_name()
            keys("Tab")
            stops.append(wait_for(lambda: (focused_name() != before) and focused_name(), 5))
            if stops[-1] == "Функция F":
                keys("space")

                def f_heard():
                    GLib.MainContext.default().iteration(False)
                    return checked(f_key) and ("Функция F", 1) in changes
                check("F pressed by Space is checked and says so", True,
                      bool(wait_for(f_heard, 5)))
        check("Tab goes from the field to F, П, the angle switch and 7",
              ["Функция F", "Запись в регистр", "Единица углов", "7"], stops)
        keys("space")
        # The program runs in the C locale here: a decimal point.
        check("Space on 7 after F gives sin 30°", "0.5",
              wait_for(lambda: Atspi.Text.get_text(field, 0, -1) == "0.5" and "0.5", 5))

        def f_released():
            GLib.MainContext.default().iteration(False)
            return not checked(f_key) and ("Функция F", 0) in changes
        check("F is unchecked by the next key and says so", True, bool(wait_for(f_released, 5)))
        # A parameter label's action marks its parameter: it is checked.
        label = named("Пометка параметра L")
        check("an unmarked parameter label is not checked", False, checked(label))
        label.do_action(action_names(label).index("Press"))

        def label_heard():
            GLib.MainContext.default().iteration(False)
            return checked(label) and ("Пометка параметра L", 1) in changes
        check("a marked parameter label is checked and says so", True,
              bool(wait_for(label_heard, 5)))
        checked_listener.deregister("object:state-changed:checked")
        # The angle switch reads as its unit, and its action moves it to the other one.
        switch = named("Единица углов")
        check("the angle switch reads Г at start", "Г", Atspi.Text.get_text(switch, 0, -1))
        switch.do_action(action_names(switch).index("Press"))
        check("the angle switch reads Р once moved", "Р",
              wait_for(lambda: Atspi.Text.get_text(switch, 0, -1) == "Р" and "Р", 5))
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} checks failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
