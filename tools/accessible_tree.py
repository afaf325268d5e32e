"""The lesson's accessible tree as a screen reader reads it (tools/accessible-tree.sh)."""
import subprocess
import sys
import time

import pyatspi

program, folder = sys.argv[1], sys.argv[2]


def wait_for(look, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = look()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit("tools/accessible-tree.sh: timed out")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "drn2":
            return app
    return None


def value_of(node):
    try:
        v = node.queryValue()
        return f" value={v.currentValue:g} [{v.minimumValue:g}..{v.maximumValue:g}]"
    except NotImplementedError:
        return ""


def dump(node, depth=0):
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING) and depth > 0:
        return  # what is not on the screen
    description = f" — {node.description}" if node.description else ""
    focused = " (focused)" if states.contains(pyatspi.STATE_FOCUSED) else ""
    print(f"{'  ' * depth}[{node.getRoleName()}] \"{node.name}\"{focused}{value_of(node)}{description}")
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def window(app, caption):
    for w in app:
        if w is not None and w.name.startswith(caption) and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def find(node, role, name):
    if not node.getState().contains(pyatspi.STATE_SHOWING):
        return None
    if node.getRole() == role and node.name == name:
        return node
    for child in node:
        if child is not None:
            hit = find(child, role, name)
            if hit is not None:
                return hit
    return None


def press(node):
    node.queryAction().doAction(0)


lesson = subprocess.Popen([program], cwd=folder)
try:
    app = wait_for(application)
    kavro = wait_for(lambda: window(app, "Kavro - урочно"))
    time.sleep(1)
    print("=== The lesson window at the start")
    dump(kavro)

    press(find(kavro, pyatspi.ROLE_MENU_ITEM, "Задачи/Речник"))
    tasks = wait_for(lambda: window(app, "Kavro - задачи"))
    time.sleep(2.5)
    print("\n=== The tasks window, its countdown running")
    dump(tasks)

    press(find(tasks, pyatspi.ROLE_MENU_ITEM, "Връщане към урока"))
    kavro = wait_for(lambda: window(app, "Kavro - урочно"))
    time.sleep(1)
    point = find(kavro, pyatspi.ROLE_LIST, "План на урока - точка/подточка")[0]
    x, y, w, h = point.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    time.sleep(0.12)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    time.sleep(3.5)
    print("\n=== The lesson window, the first point's time running")
    dump(kavro)

    subprocess.run(["xdotool", "key", "--delay", "150", "Tab", "Tab"], check=True)  # a control has the focus ring
    wait_for(lambda: find(kavro, pyatspi.ROLE_PROGRESS_BAR, "Преминати точки от плана"), 90)
    print("\n=== The lesson window, the first point viewed, the focus on a control")
    dump(kavro)
finally:
    lesson.terminate()
    lesson.wait(10)
