#!/usr/bin/python3
# Lists the accessible objects of the running editor through AT-SPI, as a
# screen reader sees them, and checks that every control's expected name is
# among them. Arguments: the file of expected names ("control<TAB>name" per
# line) and the editor's process id. Exit 0 when every name is found.
import sys
import time

import pyatspi


def normalised(text):
    return " ".join((text or "").split())


def find_application(pid, deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def names_under(node, found, depth=0):
    if node is None or depth > 20:
        return
    try:
        found.append((normalised(node.name), node.getRoleName()))
        for child in node:
            names_under(child, found, depth + 1)
    except Exception:
        pass


def main():
    expected_file, pid = sys.argv[1], int(sys.argv[2])
    expected = []
    with open(expected_file, encoding="utf-8") as lines:
        for line in lines:
            control, _, name = line.rstrip("\n").partition("\t")
            expected.append((control, normalised(name)))

    app = find_application(pid, time.time() + 20)
    if app is None:
        print("the editor did not show up on the accessibility bus")
        return 1
    found = []
    deadline = time.time() + 10
    while True:
        found.clear()
        names_under(app, found)
        heard = {name for name, _ in found}
        missing = [(c, n) for c, n in expected if n not in heard]
        if not missing or time.time() > deadline:
            break
        time.sleep(0.3)
    for name, role in found:
        print(f"{role}: {name}")
    for control, name in missing:
        print(f"missing: {control} should be heard as '{name}'")
    return 1 if missing else 0


sys.exit(main())
