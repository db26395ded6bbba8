#!/usr/bin/env python3
"""Draws the application's own pictures into resources/pictures, with nothing but the
standard library (PNG written with zlib), so every run makes the same bytes:

  11934 + 2g, 11935 + 2g (g = 0 to 6): the editor's bridge-stand icons and their masks,
      seen from above with the track running up the picture; the pane turns them to the
      track's direction. Masks are black where the icon shows and white elsewhere.
  11000: the about box's title picture; 11001: the one shown when Option is held.
  13000 to 13003: the default vehicle icons seen from above, running to the right: a steam
      locomotive, an electric locomotive, a box car and an automobile. The editor fits
      them into 32 x 32 pixels and turns them to each vehicle's direction.

Run from the repository root:  python3 tools/make-pictures.py
"""

import math
import os
import struct
import sys
import zlib

OUT = os.path.join("resources", "pictures")

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Canvas:
    """An RGB picture; shapes are tests of a point, filled where they hold."""

    def __init__(self, width, height, colour=WHITE):
        self.width = width
        self.height = height
        self.pixels = [list(colour) for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        pixel = self.pixels[y * self.width + x]
        for i in range(3):
            pixel[i] = round(pixel[i] + (colour[i] - pixel[i]) * min(coverage, 1.0))

    def fill(self, inside, box, colour, samples=1):
        """Fills the pixels of box (x0, y0, x1, y1) whose samples lie inside the shape;
        with samples > 1 each pixel takes the share of its samples x samples points."""
        x0, y0, x1, y1 = box
        step = 1.0 / samples
        for y in range(max(0, int(math.floor(y0))), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(math.floor(x0))), min(self.width, int(math.ceil(x1)) + 1)):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                self.blend(x, y, colour, hits / (samples * samples))

    def rect(self, x0, y0, x1, y1, colour, samples=1):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), colour, samples)

    def disc(self, cx, cy, r, colour, samples=1):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                  (cx - r, cy - r, cx + r, cy + r), colour, samples)

    def ring(self, cx, cy, r, width, colour, samples=1):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return r - width / 2 <= d <= r + width / 2
        self.fill(inside, (cx - r - width, cy - r - width, cx + r + width, cy + r + width), colour, samples)

    def line(self, ax, ay, bx, by, width, colour, samples=1):
        """A segment with round ends, width across."""
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy

        def inside(x, y):
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            ex, ey = ax + t * dx - x, ay + t * dy - y
            return ex * ex + ey * ey <= width * width / 4
        pad = width / 2 + 1
        self.fill(inside, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad),
                  colour, samples)

    def polyline(self, points, width, colour, samples=1):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            self.line(ax, ay, bx, by, width, colour, samples)

    def png(self):
        rows = b"".join(b"\x00" + bytes(v for p in self.pixels[y * self.width:(y + 1) * self.width] for v in p)
                        for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


# --- Bridge stands -------------------------------------------------------------------------
# 32 x 32, each drawn inside the circle of radius 10 about the centre: no turn cuts them,
# and in a 40-pixel cell they stay clear of the height label in the cell's top-left corner
# whatever the track's direction.
ICON = 32
C = ICON / 2
STONE = (176, 160, 136)
MORTAR = (112, 100, 84)
CONCRETE = (150, 150, 150)
CONCRETE_EDGE = (90, 90, 90)
STEEL = (60, 90, 140)
ARCH_STONE = (160, 96, 64)
ARCH_GLASS = (0, 77, 255)
COLUMN = (70, 70, 70)


def frame(c, x0, y0, x1, y1, colour):
    """A one-pixel outline along the inside of the rectangle."""
    c.rect(x0, y0, x1, y0 + 1, colour)
    c.rect(x0, y1 - 1, x1, y1, colour)
    c.rect(x0, y0, x0 + 1, y1, colour)
    c.rect(x1 - 1, y0, x1, y1, colour)


def stone_pier(c):
    """A pier of stone blocks under the track, broad across it: two courses, joints offset."""
    c.rect(C - 9, C - 4, C + 9, C + 4, STONE)
    c.rect(C - 9, C, C + 9, C + 1, MORTAR)
    for row, offset in ((0, 0), (1, 3)):
        for x in range(int(C - 9 + offset), int(C + 9), 6):
            c.rect(x, C - 4 + row * 4, x + 1, C + row * 4, MORTAR)
    frame(c, C - 9, C - 4, C + 9, C + 4, MORTAR)


def road_pier(c):
    """Blocks stacked under a road: a long cap on three block ends."""
    c.rect(C - 9, C - 3, C + 9, C + 3, CONCRETE)
    for x in (C - 3, C + 3):
        c.rect(x, C - 3, x + 1, C + 3, CONCRETE_EDGE)
    frame(c, C - 9, C - 3, C + 9, C + 3, CONCRETE_EDGE)


def monorail_column(c):
    """A round column with a narrow head across the beam."""
    c.rect(C - 9, C - 2, C + 9, C + 2, COLUMN)
    c.disc(C, C, 5, COLUMN)
    c.disc(C, C, 2.5, CONCRETE)


def steel_pier(c):
    """A square steel tower, braced crosswise."""
    frame(c, C - 7, C - 7, C + 7, C + 7, STEEL)
    frame(c, C - 6, C - 6, C + 6, C + 6, STEEL)
    c.line(C - 6, C - 6, C + 6, C + 6, 2, STEEL)
    c.line(C - 6, C + 6, C + 6, C - 6, 2, STEEL)


def arch(colour):
    """An arch along the track, drawn as its side: a wall with a half circle cut from it."""
    def draw(c):
        c.fill(lambda x, y: C - 4 <= x < C + 4 and C - 9 <= y < C + 9 and (x - (C - 4)) ** 2 + (y - C) ** 2 > 5 * 5,
               (C - 4, C - 9, C + 4, C + 9), colour)
        c.rect(C + 3, C - 9, C + 4, C + 9, BLACK)
    return draw


def plain_column(c):
    """A plain square column."""
    c.rect(C - 6, C - 6, C + 6, C + 6, CONCRETE)
    frame(c, C - 6, C - 6, C + 6, C + 6, CONCRETE_EDGE)


# Stand kinds in the order of their control types, 310 to 316.
STANDS = [stone_pier, road_pier, monorail_column, steel_pier, arch(ARCH_STONE), arch(ARCH_GLASS), plain_column]
FIRST_STAND = 11934


def stand_pictures(draw):
    icon = Canvas(ICON, ICON)
    draw(icon)
    mask = Canvas(ICON, ICON)
    for i, pixel in enumerate(icon.pixels):
        if tuple(pixel) != WHITE:
            mask.pixels[i] = list(BLACK)
    # White parts inside a stand's outline (the steel tower's inside) belong to the icon.
    if draw is steel_pier:
        mask.rect(C - 7, C - 7, C + 7, C + 7, BLACK)
    return icon, mask


# --- About box -----------------------------------------------------------------------------
TITLE_W, TITLE_H = 400, 120
SS = 4  # samples per pixel side for the smooth title pictures

# Letters on a 4 x 6 grid, as strokes.
LETTERS = {
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(1, 3.6), (3, 3.6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
}


def title(c, text, left, top, unit, width, colour):
    for index, letter in enumerate(text):
        x0 = left + index * unit * 5.6
        for stroke in LETTERS[letter]:
            c.polyline([(x0 + x * unit, top + y * unit) for x, y in stroke], width, colour, SS)


def sky(c, top_colour, bottom_colour, horizon):
    for y in range(horizon):
        t = y / max(1, horizon - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top_colour, bottom_colour))
        c.rect(0, y, TITLE_W, y + 1, colour)


def viaduct(c, deck, ground, stone, shade):
    """A line of arches carrying the track across the picture."""
    c.rect(0, 100, TITLE_W, TITLE_H, ground)
    c.rect(0, 82, TITLE_W, 88, stone)
    span = 50
    for left in range(0, TITLE_W, span):
        def pier_and_arch(x, y, left=left):
            if not (left <= x < left + span and 88 <= y < 100):
                return False
            return (x - (left + span / 2)) ** 2 + ((y - 100) * 2.2) ** 2 > (span / 2 - 5) ** 2
        c.fill(pier_and_arch, (left, 88, left + span, 100), stone, SS)
    c.rect(0, 80, TITLE_W, 82, deck)
    for x in range(0, TITLE_W, 6):
        c.rect(x, 79, x + 2, 80, shade)


def train(c, left, body, roof, window):
    """A locomotive and two coaches on the viaduct."""
    for index, length in enumerate((34, 44, 44)):
        x0 = left + sum((34, 44, 44)[:index]) + index * 3
        c.rect(x0, 64, x0 + length, 78, body)
        c.rect(x0 + 1, 62, x0 + length - 1, 64, roof)
        first = x0 + (12 if index == 0 else 4)
        for wx in range(int(first), int(x0 + length - 6), 9):
            c.rect(wx, 67, wx + 6, 72, window)
        for wheel in (x0 + 7, x0 + length - 7):
            c.disc(wheel, 78.5, 2.5, BLACK, SS)
    c.rect(left + 4, 58, left + 9, 62, roof)  # the locomotive's chimney


def about_day():
    c = Canvas(TITLE_W, TITLE_H)
    sky(c, (96, 150, 220), (214, 232, 246), 100)
    c.disc(352, 26, 12, (255, 236, 150), SS)
    viaduct(c, (80, 80, 80), (96, 148, 72), (170, 120, 90), (60, 60, 60))
    train(c, 190, (40, 110, 60), (30, 60, 40), (230, 240, 250))
    title(c, "VANTOREL", 20, 14, 5.2, 4.2, (20, 40, 110))
    return c


def about_night():
    c = Canvas(TITLE_W, TITLE_H)
    sky(c, (10, 14, 40), (40, 52, 96), 100)
    seed = 19
    for _ in range(60):
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        x = seed % TITLE_W
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        y = seed % 76
        c.rect(x, y, x + 1, y + 1, (255, 255, 230))
    c.disc(352, 26, 12, (240, 240, 210), SS)
    c.disc(357, 22, 11, (10, 14, 40), SS)
    viaduct(c, (30, 30, 30), (20, 40, 30), (60, 50, 50), (20, 20, 20))
    train(c, 190, (30, 40, 50), (20, 25, 30), (255, 214, 90))
    title(c, "VANTOREL", 20, 14, 5.2, 4.2, (255, 220, 120))
    return c


# --- Default vehicles -----------------------------------------------------------------------
VEHICLE_W = 64
VEHICLE_H = 24
FIRST_VEHICLE = 13000


def steam_locomotive():
    c = Canvas(VEHICLE_W, VEHICLE_H)
    c.rect(2, 4, 46, 20, (40, 40, 40))          # tender and cab
    c.rect(18, 5, 30, 19, (120, 20, 20))        # cab roof
    c.rect(30, 6, 60, 18, (25, 25, 25))         # boiler
    c.disc(52, 12, 3, (90, 90, 90), SS)         # chimney
    c.rect(59, 8, 62, 16, (200, 40, 30))        # buffer beam
    return c


def electric_locomotive():
    c = Canvas(VEHICLE_W, VEHICLE_H)
    c.rect(2, 4, 62, 20, (30, 110, 60))
    c.rect(4, 6, 60, 18, (70, 150, 90))
    c.line(16, 12, 48, 12, 2, (40, 40, 40), SS) # pantographs
    c.rect(56, 6, 62, 18, (230, 200, 40))       # front
    return c


def box_car():
    c = Canvas(VEHICLE_W, VEHICLE_H)
    c.rect(4, 4, 60, 20, (130, 70, 40))
    for x in range(10, 60, 10):
        c.rect(x, 4, x + 1, 20, (90, 45, 25))
    c.rect(58, 6, 62, 18, (60, 60, 60))         # coupler end
    return c


def automobile():
    c = Canvas(VEHICLE_W, VEHICLE_H)
    c.rect(14, 5, 52, 19, (30, 80, 170))
    c.rect(34, 7, 44, 17, (170, 210, 240))      # windscreen
    c.rect(50, 6, 54, 9, (250, 240, 160))       # headlights
    c.rect(50, 15, 54, 18, (250, 240, 160))
    return c


VEHICLES = [steam_locomotive, electric_locomotive, box_car, automobile]


def write(number, canvas):
    with open(os.path.join(OUT, "%d.png" % number), "wb") as out:
        out.write(canvas.png())


def main():
    if not os.path.isdir(OUT):
        sys.exit("run from the repository root: %s is missing" % OUT)
    for kind, draw in enumerate(STANDS):
        icon, mask = stand_pictures(draw)
        write(FIRST_STAND + 2 * kind, icon)
        write(FIRST_STAND + 2 * kind + 1, mask)
    write(11000, about_day())
    write(11001, about_night())
    for slot, draw in enumerate(VEHICLES):
        write(FIRST_VEHICLE + slot, draw())


if __name__ == "__main__":
    main()
