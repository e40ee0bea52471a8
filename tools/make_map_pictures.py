#!/usr/bin/env python3
"""Writes the pictures of the HUD radar and the level map into content/ui/ (RGBA PNG).

radar_back: the radar's disc with its range ring and cross; radar_arrow: the player's arrow, pointing
up; marker_enemy, marker_objective, marker_hostage: the icons of enemies (red dot), objectives
(yellow diamond) and hostages (green dot). Each shape is drawn with 4x4 samples a pixel for smooth
edges, so running it again gives the same bytes.
Usage: python3 tools/make_map_pictures.py [content folder]
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SAMPLES = 4


def write_png(path, size, pixel):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    data += chunk(b"IEND", b"")
    path.write_bytes(data)


def covered(size, x, y, inside):
    """The share of pixel (x, y) inside the shape, in centred coordinates from -1 to 1, y up."""
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            u = ((x + (sx + 0.5) / SAMPLES) / size) * 2.0 - 1.0
            v = 1.0 - ((y + (sy + 0.5) / SAMPLES) / size) * 2.0
            hits += inside(u, v)
    return hits / (SAMPLES * SAMPLES)


def layered(size, layers):
    """Layers of (shape test, (r, g, b, a)) painted over each other."""
    def pixel(x, y):
        r = g = b = a = 0.0
        for inside, (lr, lg, lb, la) in layers:
            share = covered(size, x, y, inside) * la / 255.0
            if share <= 0.0:
                continue
            out_a = share + a * (1.0 - share)
            r = (lr * share + r * a * (1.0 - share)) / out_a
            g = (lg * share + g * a * (1.0 - share)) / out_a
            b = (lb * share + b * a * (1.0 - share)) / out_a
            a = out_a
        return (round(r), round(g), round(b), round(a * 255.0))
    return pixel


def disc(radius):
    return lambda u, v: u * u + v * v <= radius * radius


def ring(inner, outer):
    return lambda u, v: inner * inner <= u * u + v * v <= outer * outer


def radar_back():
    inside = disc(0.97)
    cross = lambda u, v: inside(u, v) and (abs(u) < 0.012 or abs(v) < 0.012)
    return [(disc(1.0), (20, 30, 26, 190)), (ring(0.93, 1.0), (150, 200, 170, 230)),
            (ring(0.485, 0.505), (120, 170, 140, 150)), (cross, (120, 170, 140, 120))]


def in_triangle(points):
    (ax, ay), (bx, by), (cx, cy) = points

    def side(px, py, qx, qy, rx, ry):
        return (px - rx) * (qy - ry) - (qx - rx) * (py - ry)

    def inside(u, v):
        d1, d2, d3 = side(u, v, ax, ay, bx, by), side(u, v, bx, by, cx, cy), side(u, v, cx, cy, ax, ay)
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))
    return inside


def radar_arrow():
    outline = in_triangle([(0.0, 0.98), (0.78, -0.8), (-0.78, -0.8)])
    body = in_triangle([(0.0, 0.8), (0.6, -0.65), (-0.6, -0.65)])
    notch = in_triangle([(0.0, -0.25), (0.62, -0.9), (-0.62, -0.9)])
    return [(lambda u, v: outline(u, v) and not notch(u, v), (20, 30, 26, 255)),
            (lambda u, v: body(u, v) and not notch(u, v), (255, 255, 255, 255))]


def dot(colour):
    return [(disc(1.0), (20, 20, 20, 255)), (disc(0.72), colour)]


def diamond(colour):
    return [(lambda u, v: abs(u) + abs(v) <= 1.0, (20, 20, 20, 255)),
            (lambda u, v: abs(u) + abs(v) <= 0.7, colour)]


PICTURES = {
    "radar_back": (256, radar_back()),
    "radar_arrow": (64, radar_arrow()),
    "marker_enemy": (32, dot((235, 50, 40, 255))),
    "marker_objective": (32, diamond((250, 210, 40, 255))),
    "marker_hostage": (32, dot((60, 200, 90, 255))),
}


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    for name, (size, layers) in PICTURES.items():
        write_png(content / "ui" / f"{name}.png", size, layered(size, layers))


if __name__ == "__main__":
    main()
