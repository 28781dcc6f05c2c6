#!/usr/bin/python3
"""Reads the X screen for the end-to-end checks: pixels, and the places of the main
menu's items found from the screenshot itself, so no font metrics are assumed.
With --image FILE first, it reads that picture instead of the screen.

  screen.py pixel X Y            prints "R G B" of the screen pixel
  screen.py menu WINDOW N        prints "X Y", the centre of the N-th menu item (from 1)
  screen.py menu-count WINDOW    prints how many items the menu bar shows
  screen.py client-top WINDOW    prints the screen row where the workspace starts
  screen.py count-not-white X Y W H   prints how many pixels of the area are not white
  screen.py count-colour X Y W H R G B  prints how many pixels of the area are R G B
  screen.py digest X Y W H       prints a digest of the area's pixels
  screen.py size                 prints "W H" of the screen
  screen.py state                prints a digest of the whole screen and of the list of
                                 windows, which changes whenever either does
  screen.py bounds-not-white X Y W H   prints "LEFT TOP RIGHT BOTTOM" of the area's pixels
                                 that are not white (inclusive), or nothing if all are
  screen.py run X Y DX DY "R G B" N   walks from X Y in steps of DX DY and prints the
                                 position where the first N pixels in a row of that
                                 colour begin
"""
import hashlib
import subprocess
import sys


def screenshot(image=None):
    if image:
        with open(image, "rb") as file:
            png = file.read()
    else:
        png = subprocess.run(["import", "-window", "root", "png:-"],
                             check=True, capture_output=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png,
                          check=True, capture_output=True, text=False).stdout.split()
    rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png,
                         check=True, capture_output=True).stdout
    return int(size[0]), int(size[1]), rgb


def pixel(shot, x, y):
    width, _, data = shot
    i = 3 * (y * width + x)
    return data[i], data[i + 1], data[i + 2]


def geometry(window):
    out = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True,
                         text=True).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def menu_row(shot, window):
    """The menu bar's rows: from the client's top down to the first row that differs
    from the menu bar's own background colour."""
    x0, y0, w, _ = geometry(window)
    # The middle of the bar is empty whatever the bar holds.
    middle = x0 + w // 2
    background = pixel(shot, middle, y0 + 3)
    y = y0 + 3
    while y < y0 + 80 and pixel(shot, middle, y) == background:
        y += 1
    return x0, y0, w, y, background


def menu_items(shot, window):
    x0, y0, w, bottom, background = menu_row(shot, window)
    dark = []
    for x in range(x0, x0 + w):
        column = [pixel(shot, x, y) for y in range(y0, bottom)]
        dark.append(any(sum(p) < 300 for p in column))
    # Words are runs of dark columns; a gap of 8 or more blank columns ends an item.
    # The items stand together at the left: after a wide gap come only the buttons a
    # maximised child puts at the right end of the bar.
    items, start, gap = [], None, 0
    for i, d in enumerate(dark):
        if items and start is None and gap > 150:
            break
        if d:
            if start is None:
                start = i
            gap, end = 0, i
        else:
            gap += 1
            if start is not None and gap >= 8:
                items.append((start, end))
                start = None
    if start is not None:
        items.append((start, end))
    # A maximised child with a control box puts its 16-pixel icon at the left end.
    items = [(left, right) for left, right in items if right >= 20]
    return [(x0 + (left + right) // 2, (y0 + bottom) // 2) for left, right in items]


def main():
    image = None
    if sys.argv[1] == "--image":
        image = sys.argv[2]
        del sys.argv[1:3]
    shot = screenshot(image)
    if sys.argv[1] == "pixel":
        print(*pixel(shot, int(sys.argv[2]), int(sys.argv[3])))
    elif sys.argv[1] == "state":
        windows = subprocess.run(["xwininfo", "-root", "-tree"], check=True,
                                 capture_output=True).stdout
        print(hashlib.sha1(shot[2] + windows).hexdigest())
    elif sys.argv[1] == "size":
        print(shot[0], shot[1])
    elif sys.argv[1] == "menu":
        items = menu_items(shot, sys.argv[2])
        n = int(sys.argv[3])
        if not 1 <= n <= len(items):
            sys.exit(f"the menu bar has {len(items)} items, not {n}")
        print(*items[n - 1])
    elif sys.argv[1] == "menu-count":
        print(len(menu_items(shot, sys.argv[2])))
    elif sys.argv[1] in ("count-not-white", "digest"):
        x, y, w, h = (int(v) for v in sys.argv[2:6])
        pixels = [pixel(shot, x + i, y + j) for j in range(h) for i in range(w)]
        if sys.argv[1] == "digest":
            print(hashlib.sha1(bytes(c for p in pixels for c in p)).hexdigest())
        else:
            print(sum(1 for p in pixels if p != (255, 255, 255)))
    elif sys.argv[1] == "bounds-not-white":
        x, y, w, h = (int(v) for v in sys.argv[2:6])
        marked = [(x + i, y + j) for j in range(h) for i in range(w)
                  if pixel(shot, x + i, y + j) != (255, 255, 255)]
        if marked:
            xs, ys = [m[0] for m in marked], [m[1] for m in marked]
            print(min(xs), min(ys), max(xs), max(ys))
    elif sys.argv[1] == "run":
        x, y, dx, dy = (int(v) for v in sys.argv[2:6])
        colour = tuple(int(v) for v in sys.argv[6].split())
        needed = int(sys.argv[7])
        width, height, _ = shot
        start, count = None, 0
        while 0 <= x < width and 0 <= y < height:
            if pixel(shot, x, y) == colour:
                start = start or (x, y)
                count += 1
                if count == needed:
                    print(*start)
                    return
            else:
                start, count = None, 0
            x, y = x + dx, y + dy
        sys.exit(f"no run of {needed} pixels of {sys.argv[6]} found")
    elif sys.argv[1] == "count-colour":
        x, y, w, h, r, g, b = (int(v) for v in sys.argv[2:9])
        print(sum(1 for j in range(h) for i in range(w) if pixel(shot, x + i, y + j) == (r, g, b)))
    elif sys.argv[1] == "client-top":
        print(menu_row(shot, sys.argv[2])[3])


if __name__ == "__main__":
    main()
