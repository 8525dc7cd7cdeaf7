#!/usr/bin/env python3
"""Draws the editor's pointer pictures (32 x 32, one per family of the cursor table) and its
two button pictures (16 x 16 on white, white being see-through) as PNG files beside this
script. Black strokes get a white rim where they meet the see-through background, so that a
pointer shows on dark and light drawings alike. Run it again after changing a picture:

    python3 vcl/editor/res/make_images.py

The hot spots the editor uses are listed in vcl/editor/EditorCursors.cpp.
"""

import os
import struct
import zlib

CLEAR, BLACK, WHITE = 0, 1, 2
RGBA = {CLEAR: (0, 0, 0, 0), BLACK: (0, 0, 0, 255), WHITE: (255, 255, 255, 255)}


class Picture:
    def __init__(self, size, fill=CLEAR):
        self.size = size
        self.px = [[fill] * size for _ in range(size)]

    def dot(self, x, y, c=BLACK):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=BLACK):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, c=BLACK):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def fill(self, x0, y0, x1, y1, c=BLACK):
        for y in range(y0, y1 + 1):
            self.line(x0, y, x1, y, c)

    def triangle(self, a, b, c, colour=BLACK):
        """A filled triangle: the pixels whose centres lie inside or on its edges."""

        def side(p, q, x, y):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

        for y in range(self.size):
            for x in range(self.size):
                s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
                if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                    self.dot(x, y, colour)

    def disc(self, cx, cy, r, c=BLACK):
        for y in range(self.size):
            for x in range(self.size):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, c=BLACK):
        x, y, err = r, 0, 1 - r
        while x >= y:
            for px, py in ((x, y), (y, x), (-y, x), (-x, y), (-x, -y), (-y, -x), (y, -x), (x, -y)):
                self.dot(cx + px, cy + py, c)
            y += 1
            if err < 0:
                err += 2 * y + 1
            else:
                x -= 1
                err += 2 * (y - x) + 1

    def transposed(self):
        """The picture mirrored on its main diagonal."""
        t = Picture(self.size)
        t.px = [list(column) for column in zip(*self.px)]
        return t

    def rim(self):
        """A white rim around every black stroke, on see-through pixels only."""
        n = self.size
        rim = []
        for y in range(n):
            for x in range(n):
                if self.px[y][x] != CLEAR:
                    continue
                near = any(
                    0 <= x + dx < n and 0 <= y + dy < n and self.px[y + dy][x + dx] == BLACK
                    for dx in (-1, 0, 1)
                    for dy in (-1, 0, 1)
                )
                if near:
                    rim.append((x, y))
        for x, y in rim:
            self.px[y][x] = WHITE

    def png(self, path):
        raw = b"".join(
            b"\x00" + b"".join(struct.pack("4B", *RGBA[c]) for c in row) for row in self.px
        )

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        head = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


# --- Pointers: the point is the middle (15, 15); a family's sign stands bottom right ---


def cross():
    p = Picture(32)
    p.line(3, 15, 12, 15)
    p.line(18, 15, 27, 15)
    p.line(15, 3, 15, 12)
    p.line(15, 18, 15, 27)
    p.dot(15, 15)
    return p


def arrow_heads(p, x0, y0, x1, y1):
    """A double arrow along a horizontal or vertical line."""
    p.line(x0, y0, x1, y1)
    if y0 == y1:
        p.triangle((x0, y0), (x0 + 4, y0 - 4), (x0 + 4, y0 + 4))
        p.triangle((x1, y1), (x1 - 4, y1 - 4), (x1 - 4, y1 + 4))
    else:
        p.triangle((x0, y0), (x0 - 4, y0 + 4), (x0 + 4, y0 + 4))
        p.triangle((x1, y1), (x1 - 4, y1 - 4), (x1 + 4, y1 - 4))


def draw_family():
    """Lines, curves and shapes: a line with its two end points."""
    p = cross()
    p.line(20, 29, 29, 20)
    p.fill(19, 28, 21, 30)
    p.fill(28, 19, 30, 21)
    return p


def text_family():
    """Texts and paragraphs: an I-beam with a letter T."""
    p = Picture(32)
    p.line(15, 5, 15, 25)
    p.line(12, 4, 14, 4)
    p.line(16, 4, 18, 4)
    p.line(12, 26, 14, 26)
    p.line(16, 26, 18, 26)
    p.line(13, 15, 17, 15)
    p.line(21, 20, 29, 20)
    p.line(21, 21, 29, 21)
    p.line(25, 20, 25, 29)
    p.line(24, 22, 24, 29)
    return p


def code_family():
    """Bar codes and two-dimensional codes: bars."""
    p = cross()
    for x in (19, 20, 22, 25, 26, 28, 30):
        p.line(x, 20, x, 29)
    return p


def object_family():
    """Pictures, symbols, tables, charts and packages: a framed picture."""
    p = cross()
    p.box(19, 19, 30, 29)
    p.fill(20, 20, 29, 28, WHITE)
    p.triangle((21, 27), (24, 22), (27, 27))
    p.fill(26, 21, 27, 22)
    return p


def dimension_family():
    """Dimensions and distances: a measured span between two ticks."""
    p = cross()
    p.line(19, 20, 19, 29)
    p.line(30, 20, 30, 29)
    p.line(20, 25, 29, 25)
    p.triangle((20, 25), (23, 22), (23, 28))
    p.triangle((29, 25), (26, 22), (26, 28))
    return p


def link_family():
    """Connectors: two boxes joined by an elbow."""
    p = cross()
    p.box(19, 19, 22, 22)
    p.box(27, 26, 30, 29)
    p.line(22, 21, 25, 21)
    p.line(25, 21, 25, 27)
    p.line(25, 27, 27, 27)
    return p


def pick_family():
    """Picking a reference (trim, extend, join, offset side): a pick box."""
    p = Picture(32)
    p.box(10, 10, 20, 20)
    p.dot(15, 15)
    p.line(15, 3, 15, 8)
    p.line(15, 22, 15, 27)
    p.line(3, 15, 8, 15)
    p.line(22, 15, 27, 15)
    return p


def move_horizontal():
    p = Picture(32)
    arrow_heads(p, 3, 15, 27, 15)
    p.line(14, 8, 14, 22)
    p.line(16, 8, 16, 22)
    return p


def move_vertical():
    return move_horizontal().transposed()


def move_family():
    p = Picture(32)
    arrow_heads(p, 3, 15, 27, 15)
    arrow_heads(p, 15, 3, 15, 27)
    return p


POINTERS = {
    "draw": draw_family,
    "text": text_family,
    "code": code_family,
    "object": object_family,
    "dimension": dimension_family,
    "link": link_family,
    "pick": pick_family,
    "movehorz": move_horizontal,
    "movevert": move_vertical,
    "move": move_family,
}


# --- Buttons: 16 x 16, black and grey on white ---


def settings_button():
    """A cog wheel."""
    p = Picture(16, WHITE)
    p.disc(7, 7, 5)
    for x0, y0, x1, y1 in ((6, 0, 8, 1), (6, 13, 8, 14), (0, 6, 1, 8), (13, 6, 14, 8)):
        p.fill(x0, y0, x1, y1)
    for x, y in ((2, 2), (11, 2), (2, 11), (11, 11)):
        p.fill(x, y, x + 1, y + 1)
    p.disc(7, 7, 2, WHITE)
    return p


def rotate_button():
    """A turning arrow: three quarters of a ring and its head."""
    p = Picture(16, WHITE)
    p.disc(7, 8, 6)
    p.disc(7, 8, 3, WHITE)
    p.fill(8, 0, 15, 7, WHITE)
    p.triangle((8, 7), (15, 7), (11, 3))
    return p


BUTTONS = {"settings": settings_button, "rotate": rotate_button}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(os.path.join(here, "cursors"), exist_ok=True)
    for name, make in POINTERS.items():
        p = make()
        p.rim()
        p.png(os.path.join(here, "cursors", name + ".png"))
    for name, make in BUTTONS.items():
        make().png(os.path.join(here, name + ".png"))


if __name__ == "__main__":
    main()
