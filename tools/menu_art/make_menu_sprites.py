#!/usr/bin/env python3
"""Draws the menu's interface pictures into content/ui: rounded buttons and panels, a coin, a
padlock, a ring and a shading gradient. White shapes on transparency, so one picture serves every
colour the scene tints it with. Deterministic: the same files every run."""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((clamp(r), clamp(g), clamp(b), clamp(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def clamp(v):
    return max(0, min(255, int(round(v * 255))))


def coverage(distance):
    """Anti-aliased edge: 1 inside, 0 outside, a pixel-wide ramp between."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_rect(w, h, r):
    def d(x, y):
        qx = abs(x - w / 2) - (w / 2 - r)
        qy = abs(y - h / 2) - (h / 2 - r)
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - r
    return d


def button(shade, alpha=1.0, border=True):
    w, h, r = 256, 72, 18
    shape = rounded_rect(w, h, r)

    def pixel(x, y):
        d = shape(x, y)
        a = coverage(d) * alpha
        # A light top edge and a darker foot give the button some depth.
        light = shade * (1.08 - 0.22 * (y / h))
        if border and d > -3:
            light *= 0.78
        return light, light, light, a
    return w, h, pixel


def panel():
    w, h = 512, 512
    shape = rounded_rect(w, h, 28)

    def pixel(x, y):
        d = shape(x, y)
        edge = 1.0 if d > -3 else 0.0
        v = 1.0 if edge else 0.92
        return v, v, v, coverage(d)
    return w, h, pixel


def circle(size, ring=None):
    c = size / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if ring:
            return 1, 1, 1, coverage(abs(d - (c - ring)) - ring / 2)
        return 1, 1, 1, coverage(d - (c - 1))
    return size, size, pixel


def coin(colour=(1.0, 1.0, 1.0)):
    size = 64
    c = size / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        rim = 0.72 if d > c - 7 else 1.0
        # A lighter spot high on the left, as if lit from above.
        shine = 1.0 + 0.25 * max(0.0, 1.0 - math.hypot(x - c * 0.7, y - c * 0.7) / (c * 0.6))
        return colour[0] * rim * shine, colour[1] * rim * shine, colour[2] * rim * shine, coverage(d - (c - 1))
    return size, size, pixel


def padlock():
    w, h = 64, 64
    body = rounded_rect(40, 30, 5)

    def pixel(x, y):
        inside_body = coverage(body(x - 12, y - 28))
        shackle = coverage(abs(math.hypot(x - 32, y - 28) - 12) - 3) if y < 30 else 0.0
        keyhole = coverage(math.hypot(x - 32, y - 41) - 4)
        a = max(inside_body, shackle) * (1 - keyhole)
        return 1, 1, 1, a
    return w, h, pixel


def gradient():
    w, h = 256, 8

    def pixel(x, y):
        return 0, 0, 0, 1.0 - x / w
    return w, h, pixel


SPRITES = {
    "menu_button": button(1.0),
    "menu_button_pressed": button(0.78),
    "menu_button_disabled": button(0.42, alpha=0.8),
    "menu_panel": panel(),
    "menu_coin": coin(),
    "menu_cash": coin((0.36, 0.78, 0.42)),
    "menu_gold": coin((1.0, 0.76, 0.22)),
    "menu_lock": padlock(),
    "menu_ring": circle(128, ring=10),
    "menu_dot": circle(32),
    "menu_shade": gradient(),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui")
    for name, (w, h, pixel) in SPRITES.items():
        write_png(os.path.join(out_dir, name + ".png"), w, h, pixel)


if __name__ == "__main__":
    main()
