#!/usr/bin/env python3
"""Draws the command palette's button icons into resources/icons, 20 x 20 pixels each, with
the picture drawer of make-pictures.py, so every run makes the same bytes.

Run from the repository root:  python3 tools/make-icons.py
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("pictures", os.path.join(HERE, "make-pictures.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)
Canvas = pictures.Canvas

OUT = os.path.join("resources", "icons")
SIDE = 20
PAPER = (250, 250, 250)
INK = (40, 40, 40)
ACCENT = (30, 100, 200)
RAIL = (110, 80, 50)
S = 4  # samples per pixel side


def page(c, fold=True):
    """A sheet of paper with its top-right corner folded."""
    c.rect(4, 2, 16, 18, PAPER, S)
    c.polyline([(4, 2), (12, 2), (16, 6), (16, 18), (4, 18), (4, 2)], 1.2, INK, S)
    if fold:
        c.polyline([(12, 2), (12, 6), (16, 6)], 1.0, INK, S)


def new():
    c = Canvas(SIDE, SIDE)
    page(c)
    c.line(10, 9, 10, 15, 1.6, ACCENT, S)
    c.line(7, 12, 13, 12, 1.6, ACCENT, S)
    return c


def open_file():
    c = Canvas(SIDE, SIDE)
    c.polyline([(2, 6), (7, 6), (9, 8), (17, 8), (17, 16), (2, 16), (2, 6)], 1.4, INK, S)
    c.polyline([(4, 16), (6, 11), (19, 11), (17, 16)], 1.4, ACCENT, S)
    return c


def save():
    c = Canvas(SIDE, SIDE)
    c.polyline([(3, 3), (15, 3), (17, 5), (17, 17), (3, 17), (3, 3)], 1.4, INK, S)
    c.rect(6, 3, 14, 8, ACCENT, S)
    c.rect(6, 11, 14, 17, PAPER, S)
    c.polyline([(6, 11), (14, 11), (14, 17)], 1.0, INK, S)
    return c


def arrow_head(c, x, y, dx, dy, colour):
    """Two strokes meeting at (x, y), opening against the direction (dx, dy)."""
    c.line(x, y, x - 4 * dx - 3 * dy, y - 4 * dy + 3 * dx, 1.6, colour, S)
    c.line(x, y, x - 4 * dx + 3 * dy, y - 4 * dy - 3 * dx, 1.6, colour, S)


def undo():
    c = Canvas(SIDE, SIDE)
    c.polyline([(4, 8), (13, 8), (16, 11), (16, 13), (13, 16), (8, 16)], 1.6, INK, S)
    arrow_head(c, 4, 8, -1, 0, INK)
    return c


def cut():
    c = Canvas(SIDE, SIDE)
    c.ring(6, 14, 2.5, 1.4, INK, S)
    c.ring(14, 14, 2.5, 1.4, INK, S)
    c.line(7.5, 12, 14, 2, 1.4, INK, S)
    c.line(12.5, 12, 6, 2, 1.4, INK, S)
    return c


def copy():
    c = Canvas(SIDE, SIDE)
    c.rect(3, 3, 12, 13, PAPER, S)
    c.polyline([(3, 3), (12, 3), (12, 13), (3, 13), (3, 3)], 1.2, INK, S)
    c.rect(8, 7, 17, 17, PAPER, S)
    c.polyline([(8, 7), (17, 7), (17, 17), (8, 17), (8, 7)], 1.2, ACCENT, S)
    return c


def paste():
    c = Canvas(SIDE, SIDE)
    c.polyline([(4, 4), (16, 4), (16, 18), (4, 18), (4, 4)], 1.4, RAIL, S)
    c.rect(7, 2, 13, 6, INK, S)
    c.rect(8, 9, 18, 19, PAPER, S)
    c.polyline([(8, 9), (18, 9), (18, 19), (8, 19), (8, 9)], 1.2, ACCENT, S)
    return c


def turn():
    c = Canvas(SIDE, SIDE)
    c.fill(lambda x, y: 5.2 <= ((x - 10) ** 2 + (y - 10) ** 2) ** 0.5 <= 6.8 and not (x > 10 and y < 10),
           (2, 2, 18, 18), INK, S)
    arrow_head(c, 16, 10, 0, 1, INK)
    return c


def mirror():
    c = Canvas(SIDE, SIDE)
    c.line(10, 2, 10, 18, 1.0, INK, S)
    c.fill(lambda x, y: 2 <= x <= 8 and abs(y - 10) <= (x - 2) * 0.9, (2, 4, 8, 16), INK, S)
    c.polyline([(18, 10), (12, 4.6), (12, 15.4), (18, 10)], 1.0, ACCENT, S)
    return c


def trains():
    c = Canvas(SIDE, SIDE)
    c.rect(3, 6, 15, 13, ACCENT, S)
    c.rect(12, 3, 15, 6, ACCENT, S)
    c.rect(5, 8, 9, 10, PAPER, S)
    c.disc(6, 14.5, 2, INK, S)
    c.disc(12, 14.5, 2, INK, S)
    c.line(1, 17.5, 19, 17.5, 1.0, RAIL, S)
    return c


def layer(level):
    """Stacked plates with the level's plate coloured; level 5 is the landscape."""
    def draw():
        c = Canvas(SIDE, SIDE)
        for plate in range(6):
            y = 17 - plate * 2.8
            colour = ACCENT if plate == level else (170, 170, 170)
            c.line(4, y, 16, y, 1.8 if plate == level else 1.0, colour, S)
        return c
    return draw


ICONS = {
    "palette-new": new, "palette-open": open_file, "palette-save": save, "palette-undo": undo,
    "palette-cut": cut, "palette-copy": copy, "palette-paste": paste, "palette-turn": turn,
    "palette-mirror": mirror, "palette-trains": trains,
}
ICONS.update({"palette-layer%d" % level: layer(level) for level in range(6)})


def main():
    if not os.path.isdir("resources"):
        sys.exit("run from the repository root: resources is missing")
    os.makedirs(OUT, exist_ok=True)
    for name, draw in sorted(ICONS.items()):
        with open(os.path.join(OUT, name + ".png"), "wb") as out:
            out.write(draw().png())


if __name__ == "__main__":
    main()
