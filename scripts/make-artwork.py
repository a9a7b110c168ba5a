#!/usr/bin/env python3
"""Draws the main window's picture (314 x 174, 24-bit) and the application icon.

Only the standard library: polygons are filled with 4 x 4 supersampling and the
result is written as PNG by hand. Run from the repository root:

    python3 scripts/make-artwork.py

It writes ui/resources/main-picture.png, ui/resources/tolvek-icon-{16,32,48,64,128,256}.png
(the program embeds the first four; the installer puts all of them into the icon
theme) and ui/resources/tolvek-icon.svg, the same icon drawn as scalable polygons.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "resources")
SS = 4  # supersampling per axis


def write_png(path, width, height, pixels, alpha):
    """pixels: rows of (r, g, b[, a]) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(p[:4] if alpha else p[:3])
    color_type = 6 if alpha else 2

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def inside(poly, x, y):
    """Even-odd rule."""
    hit = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
    return hit


class Canvas:
    def __init__(self, width, height, background):
        self.w, self.h = width, height
        # colour and coverage per pixel
        self.px = [[list(background(x, y)) + [0.0] for x in range(width)] for y in range(height)]

    def fill(self, poly, colour, opacity=1.0):
        xs = [p[0] for p in poly]
        ys = [p[1] for p in poly]
        x0, x1 = max(0, int(min(xs))), min(self.w - 1, int(math.ceil(max(xs))))
        y0, y1 = max(0, int(min(ys))), min(self.h - 1, int(math.ceil(max(ys))))
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(poly, x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if hits:
                    a = opacity * hits / (SS * SS)
                    p = self.px[y][x]
                    for i in range(3):
                        p[i] = p[i] * (1 - a) + colour[i] * a
                    p[3] = min(1.0, p[3] + a)

    def glow(self, cx, cy, radius, colour, strength):
        for y in range(max(0, int(cy - radius)), min(self.h, int(cy + radius) + 1)):
            for x in range(max(0, int(cx - radius)), min(self.w, int(cx + radius) + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius
                if d < 1:
                    a = strength * (1 - d) ** 2
                    p = self.px[y][x]
                    for i in range(3):
                        p[i] = min(255.0, p[i] + colour[i] * a)
                    p[3] = min(1.0, p[3] + a)

    def rows(self, alpha):
        out = []
        for row in self.px:
            r = []
            for p in row:
                c = tuple(max(0, min(255, int(round(v)))) for v in p[:3])
                r.append(c + ((max(0, min(255, int(round(p[3] * 255)))),) if alpha else ()))
            out.append(r)
        return out


class SvgCanvas:
    """Records the same polygons as Canvas.fill, for a scalable picture."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.shapes = []

    def fill(self, poly, colour, opacity=1.0):
        points = " ".join("%.3f,%.3f" % (x, y) for x, y in poly)
        rgb = "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in colour[:3])
        extra = "" if opacity >= 1.0 else ' fill-opacity="%.2f"' % opacity
        self.shapes.append('  <polygon points="%s" fill="%s"%s/>' % (points, rgb, extra))

    def write(self, path):
        with open(path, "w", encoding="ascii", newline="\n") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                    % (self.w, self.h, self.w, self.h))
            f.write("\n".join(self.shapes) + "\n</svg>\n")


def crystal(canvas, cx, top, bottom, half, hue, scale=1.0):
    """A six-sided crystal, pointed at both ends, lit from the upper left."""
    shoulder = top + (bottom - top) * 0.27
    waist = top + (bottom - top) * 0.78
    ridge_top = shoulder + (bottom - top) * 0.05
    ridge_bottom = waist + (bottom - top) * 0.05
    L, R = cx - half, cx + half
    base = hue

    def shade(k):
        return tuple(min(255, max(0, c * k)) for c in base)

    faces = [
        ([(cx, top), (L, shoulder), (cx, ridge_top)], 1.35),
        ([(cx, top), (R, shoulder), (cx, ridge_top)], 1.0),
        ([(L, shoulder), (cx, ridge_top), (cx, ridge_bottom), (L, waist)], 1.1),
        ([(R, shoulder), (cx, ridge_top), (cx, ridge_bottom), (R, waist)], 0.7),
        ([(L, waist), (cx, ridge_bottom), (cx, bottom)], 0.8),
        ([(R, waist), (cx, ridge_bottom), (cx, bottom)], 0.5),
    ]
    for poly, k in faces:
        canvas.fill(poly, shade(k))
    # a bright streak on the lit face
    w = max(1.0, 2.5 * scale)
    canvas.fill([(L + half * 0.35, shoulder + 3 * scale), (L + half * 0.35 + w, shoulder + 3 * scale),
                 (L + half * 0.35 + w, waist - 6 * scale), (L + half * 0.35, waist - 6 * scale)],
                (235, 250, 255), 0.55)


# A 5 x 7 pixel font for the few letters the picture needs.
FONT = {
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
}


def text(canvas, s, x, y, size, colour, shadow=None):
    for ch in s:
        rows = FONT[ch]
        for j, row in enumerate(rows):
            for i, bit in enumerate(row):
                if bit == "1":
                    px, py = x + i * size, y + j * size
                    if shadow:
                        canvas.fill([(px + 1, py + 1), (px + size + 1, py + 1), (px + size + 1, py + size + 1),
                                     (px + 1, py + size + 1)], shadow, 0.8)
                    canvas.fill([(px, py), (px + size, py), (px + size, py + size), (px, py + size)], colour)
        x += 6 * size


def picture():
    w, h = 314, 174

    def sky(x, y):
        t = y / (h - 1)
        return (18 + 30 * t, 14 + 10 * t, 48 + 40 * (1 - abs(0.6 - t)))

    c = Canvas(w, h, sky)
    # stars
    seed = 1234567
    for _ in range(70):
        seed = (seed * 214013 + 2531011) & 0xFFFFFFFF
        sx = (seed >> 16) % w
        seed = (seed * 214013 + 2531011) & 0xFFFFFFFF
        sy = (seed >> 16) % (h - 40)
        seed = (seed * 214013 + 2531011) & 0xFFFFFFFF
        c.glow(sx + 0.5, sy + 0.5, 1.5 + ((seed >> 16) % 3) * 0.6, (200, 210, 255), 0.9)
    # ground
    c.fill([(0, 150), (60, 140), (120, 146), (200, 138), (260, 147), (314, 142), (314, 174), (0, 174)], (28, 22, 40))
    # the crystal cluster with its glow
    c.glow(92, 92, 80, (70, 120, 200), 0.55)
    crystal(c, 52, 70, 152, 13, (120, 90, 200), 0.7)
    crystal(c, 134, 58, 150, 15, (90, 110, 210), 0.8)
    crystal(c, 92, 14, 158, 27, (80, 170, 220), 1.2)
    c.glow(92, 16, 10, (255, 255, 255), 0.9)
    # the name and version
    text(c, "TOLVEK", 158, 62, 4, (225, 235, 255), shadow=(10, 8, 25))
    text(c, "1.5", 266, 100, 2, (150, 190, 240))
    write_png(os.path.join(OUT, "main-picture.png"), w, h, c.rows(False), alpha=False)


def draw_icon(canvas, size):
    s = size / 32.0
    crystal(canvas, 16 * s, 1 * s, 31 * s, 9 * s, (80, 170, 220), s * 0.5)


def icon(size):
    c = Canvas(size, size, lambda x, y: (0, 0, 0))
    draw_icon(c, size)
    write_png(os.path.join(OUT, "tolvek-icon-%d.png" % size), size, size, c.rows(True), alpha=True)


def scalable_icon():
    c = SvgCanvas(256, 256)
    draw_icon(c, 256)
    c.write(os.path.join(OUT, "tolvek-icon.svg"))


# Every size of the PNG icon; the icon theme gets each one.
ICON_SIZES = (16, 32, 48, 64, 128, 256)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    picture()
    for n in ICON_SIZES:
        icon(n)
    scalable_icon()
