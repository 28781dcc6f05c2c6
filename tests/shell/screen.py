#!/usr/bin/python3
"""Reads the X screen for the end-to-end checks: pixels, and the places of the main
menu's items found from the screenshot itself, so no font metrics are assumed.

  screen.py pixel X Y            prints "R G B" of the screen pixel
  screen.py menu WINDOW N        prints "X Y", the centre of the N-th menu item (from 1)
  screen.py client-top WINDOW    prints the screen row where the workspace starts
"""
import subprocess
import sys


def screenshot():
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
    from the menu bar's own background colour all the way across."""
    x0, y0, w, _ = geometry(window)
    background = pixel(shot, x0 + w - 3, y0 + 3)
    y = y0 + 3
    while y < y0 + 80 and pixel(shot, x0 + w - 3, y) == background:
        y += 1
    return x0, y0, w, y, background


def menu_item(shot, window, n):
    x0, y0, w, bottom, background = menu_row(shot, window)
    dark = []
    for x in range(x0, x0 + w):
        column = [pixel(shot, x, y) for y in range(y0, bottom)]
        dark.append(any(sum(p) < 300 for p in column))
    # Words are runs of dark columns; a gap of 8 or more blank columns ends an item.
    items, start, gap = [], None, 0
    for i, d in enumerate(dark):
        if d:
            if start is None:
                start = i
            gap, end = 0, i
        elif start is not None:
            gap += 1
            if gap >= 8:
                items.append((start, end))
                start = None
    if start is not None:
        items.append((start, end))
    left, right = items[n - 1]
    return x0 + (left + right) // 2, (y0 + bottom) // 2


def main():
    shot = screenshot()
    if sys.argv[1] == "pixel":
        print(*pixel(shot, int(sys.argv[2]), int(sys.argv[3])))
    elif sys.argv[1] == "menu":
        print(*menu_item(shot, sys.argv[2], int(sys.argv[3])))
    elif sys.argv[1] == "client-top":
        print(menu_row(shot, sys.argv[2])[3])


if __name__ == "__main__":
    main()
