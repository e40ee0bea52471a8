#!/usr/bin/env python3
"""Writes the game's generated surface textures into content/textures/ (8-bit RGB PNG, tiling).

Every texture tiles seamlessly: its noise is periodic over the picture. The output depends on
nothing but this file (each texture has its own seeded generator and the PNG is compressed the same
way every time), so running it again gives the same bytes.

The pictures are kept light and near-neutral: a level's object colour gives the hue and the texture
the detail, so one concrete serves a grey wall and a sand-coloured one alike.
Usage: python3 tools/make_textures.py [content folder]
"""
import math
import random
import struct
import sys
import zlib
from pathlib import Path


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


class PeriodicNoise:
    """Value noise on a lattice that wraps every `period` cells, so the picture tiles."""

    def __init__(self, rng, period):
        self.period = period
        self.values = [rng.random() for _ in range(period * period)]

    def at(self, x, y):
        """x and y in cells; the result is in 0..1."""
        p = self.period
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        x0, y0 = x0 % p, y0 % p
        x1, y1 = (x0 + 1) % p, (y0 + 1) % p
        v = self.values
        top = v[y0 * p + x0] + (v[y0 * p + x1] - v[y0 * p + x0]) * fx
        bottom = v[y1 * p + x0] + (v[y1 * p + x1] - v[y1 * p + x0]) * fx
        return top + (bottom - top) * fy


class Fractal:
    """Octaves of periodic noise: `base` cells across the picture at the coarsest, doubling after."""

    def __init__(self, rng, base, octaves, persistence=0.5):
        self.layers = [PeriodicNoise(rng, base << i) for i in range(octaves)]
        self.persistence = persistence

    def at(self, u, v):
        """u and v in 0..1 across the picture; the result is in 0..1."""
        total, weight, amplitude = 0.0, 0.0, 1.0
        for layer in self.layers:
            total += layer.at(u * layer.period, v * layer.period) * amplitude
            weight += amplitude
            amplitude *= self.persistence
        return total / weight


class Picture:
    def __init__(self, size):
        self.size = size
        self.pixels = [(0.0, 0.0, 0.0)] * (size * size)

    def fill(self, shade):
        """shade(u, v) -> (r, g, b) in 0..1, sampled at each texel's centre."""
        n = self.size
        self.pixels = [shade((x + 0.5) / n, (y + 0.5) / n) for y in range(n) for x in range(n)]
        return self

    def png(self):
        rows = bytearray()
        for y in range(self.size):
            rows.append(0)  # no filter
            for r, g, b in self.pixels[y * self.size:(y + 1) * self.size]:
                rows += bytes((round(clamp01(r) * 255), round(clamp01(g) * 255), round(clamp01(b) * 255)))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def tint(value, hue):
    return tuple(value * h for h in hue)


def bricks(rng, size, rows, columns, mortar, hue):
    """Courses of bricks offset by half a brick, each brick its own shade, in lighter mortar."""
    grain = Fractal(rng, 8, 4)
    shades = [[0.62 + 0.2 * rng.random() for _ in range(columns)] for _ in range(rows)]

    def shade(u, v):
        row = int(v * rows) % rows
        across = u * columns + (0.5 if row % 2 else 0.0)
        column = int(across) % columns
        bu, bv = across - math.floor(across), v * rows - math.floor(v * rows)
        edge = min(bu * rows / columns, (1 - bu) * rows / columns, bv, 1 - bv)  # in brick heights
        g = grain.at(u, v)
        if edge < mortar:
            return tint(0.93 + 0.1 * (g - 0.5), (1.0, 0.98, 0.95))
        value = shades[row][column] + 0.2 * (g - 0.5) - (0.1 if edge < mortar * 1.6 else 0.0)
        return tint(value, hue)

    return Picture(size).fill(shade)


def speckled(rng, size, base, coarse, fine, hue, speck_chance=0.0, speck_shade=0.0):
    """Stone-like grain: broad blotches, fine grit and a scatter of darker or lighter specks."""
    broad = Fractal(rng, base, 3)
    grit = Fractal(rng, base * 8, 2)
    specks = {(rng.randrange(size), rng.randrange(size)) for _ in range(int(size * size * speck_chance))}
    n = size

    def shade(u, v):
        value = 0.86 + coarse * (broad.at(u, v) - 0.5) + fine * (grit.at(u, v) - 0.5)
        if (int(u * n), int(v * n)) in specks:
            value += speck_shade
        return tint(value, hue)

    return Picture(size).fill(shade)


def concrete(rng, size):
    picture = speckled(rng, size, 4, 0.22, 0.16, (1.0, 1.0, 0.98), 0.02, -0.18)
    # Form-work joints every half picture: the seams of poured slabs.
    n = size
    for i, (r, g, b) in enumerate(picture.pixels):
        x, y = i % n, i // n
        if x % (n // 2) == 0 or y % (n // 2) == 0:
            picture.pixels[i] = (r * 0.82, g * 0.82, b * 0.82)
    return picture


def asphalt(rng, size):
    return speckled(rng, size, 4, 0.12, 0.24, (0.62, 0.62, 0.64), 0.04, 0.12)


def sand(rng, size):
    ripples = Fractal(rng, 2, 2)
    grain = Fractal(rng, 32, 2)

    def shade(u, v):
        wave = 0.5 + 0.5 * math.sin(2 * math.pi * (4 * v + 1.5 * ripples.at(u, v)))
        value = 0.82 + 0.1 * wave + 0.16 * (grain.at(u, v) - 0.5)
        return tint(value, (1.0, 0.96, 0.88))

    return Picture(size).fill(shade)


def plaster(rng, size):
    return speckled(rng, size, 2, 0.18, 0.08, (1.0, 0.98, 0.94), 0.01, -0.12)


def metal(rng, size):
    """Brushed plate with faint streaks and rust blotches."""
    streak = Fractal(rng, 4, 3)
    rust = Fractal(rng, 3, 3)

    def shade(u, v):
        brushed = streak.at(u * 0.05, v)  # stretched across: long horizontal streaks
        stain = max(0.0, rust.at(u, v) - 0.64) * 1.4
        value = 0.84 + 0.16 * (brushed - 0.5)
        r, g, b = tint(value, (0.98, 1.0, 1.0))
        return (r - stain * 0.05, g - stain * 0.16, b - stain * 0.25)

    return Picture(size).fill(shade)


def corrugated(rng, size, ridges):
    """Ribbed sheet of a container or shed: light and dark ridges up the sheet, grime below."""
    grime = Fractal(rng, 4, 3)

    def shade(u, v):
        ridge = 0.5 + 0.5 * math.cos(2 * math.pi * u * ridges)
        value = 0.72 + 0.24 * ridge + 0.14 * (grime.at(u, v) - 0.5)
        return tint(value, (1.0, 1.0, 1.0))

    return Picture(size).fill(shade)


def wood_grain(grain, knots, u, v, boards):
    """Grain along u, the shade of board int(v * boards), in 0..1."""
    board = int(v * boards) % boards
    lines = 0.5 + 0.5 * math.sin(2 * math.pi * (v * boards * 6 + 3.0 * grain.at(u * 0.25, v)))
    return board, 0.78 + 0.12 * lines + 0.1 * (knots.at(u, v) - 0.5)


class Boards:
    """Planks running along u, `boards` of them up the picture, each its own shade, dark gaps between."""

    def __init__(self, rng, boards, spread, gap):
        self.grain = Fractal(rng, 4, 3)
        self.knots = Fractal(rng, 8, 2)
        self.boards = boards
        self.shades = [1.0 - spread + spread * rng.random() for _ in range(boards)]
        self.gap = gap

    def plank(self, u, v):
        board, value = wood_grain(self.grain, self.knots, u, v, self.boards)
        bv = v * self.boards - math.floor(v * self.boards)
        if bv < self.gap or bv > 1 - self.gap:
            value *= 0.6
        return tint(value * self.shades[board], (1.0, 0.88, 0.7))


def crate(rng, size):
    """A wooden crate's face: a frame of boards round the edge and planks across the middle."""
    boards = Boards(rng, 4, 0.15, 0.05)
    frame = 0.12

    def shade(u, v):
        if not (u < frame or u > 1 - frame or v < frame or v > 1 - frame):
            return boards.plank(u, v)
        # The frame's boards run round the face: along u on top and bottom, along v at the sides.
        along_u = v < frame or v > 1 - frame
        _, value = wood_grain(boards.grain, boards.knots, u if along_u else v, v if along_u else u, boards.boards)
        if abs(min(u, 1 - u, v, 1 - v) - frame) < 0.02:
            value *= 0.62  # the gap between frame and planks
        return tint(value * 1.04, (1.0, 0.9, 0.74))

    return Picture(size).fill(shade)


def planks(rng, size):
    return Picture(size).fill(Boards(rng, 4, 0.18, 0.04).plank)


def sandbag(rng, size):
    """Rows of stuffed sacks: each bag rounded (darker at its seams) over a rough weave."""
    weave = Fractal(rng, 32, 1)
    rows, columns = 2, 2

    def shade(u, v):
        row = int(v * rows) % rows
        across = u * columns + (0.5 if row % 2 else 0.0)
        bu, bv = across - math.floor(across), v * rows - math.floor(v * rows)
        bulge = math.sin(math.pi * bu) ** 0.5 * math.sin(math.pi * bv) ** 0.6
        value = 0.55 + 0.4 * bulge + 0.12 * (weave.at(u, v) - 0.5)
        return tint(value, (1.0, 0.95, 0.84))

    return Picture(size).fill(shade)


def camouflage(rng, size):
    """Woodland cloth: four colours in blotches, over a fine weave."""
    first, second = Fractal(rng, 3, 3), Fractal(rng, 3, 3)
    weave = Fractal(rng, 64, 1)
    colours = ((0.55, 0.55, 0.4), (0.38, 0.44, 0.26), (0.42, 0.32, 0.2), (0.16, 0.16, 0.13))

    def shade(u, v):
        a, b = first.at(u, v), second.at(u, v)
        index = (0 if a < 0.5 else 1) + (2 if b > 0.58 else 0)
        c = colours[index]
        w = 1.0 + 0.12 * (weave.at(u, v) - 0.5)
        return (c[0] * w * 1.25, c[1] * w * 1.25, c[2] * w * 1.25)

    return Picture(size).fill(shade)


def skin(rng, size):
    blotch = Fractal(rng, 4, 3)
    pores = Fractal(rng, 32, 1)

    def shade(u, v):
        value = 0.9 + 0.08 * (blotch.at(u, v) - 0.5) + 0.05 * (pores.at(u, v) - 0.5)
        return (value, value * 0.93, value * 0.88)

    return Picture(size).fill(shade)


# name: (seed, picture size, maker)
TEXTURES = {
    "concrete": (11, 128, concrete),
    "brick": (12, 128, lambda rng, size: bricks(rng, size, 8, 4, 0.09, (1.0, 0.88, 0.8))),
    "metal": (13, 64, metal),
    "corrugated": (14, 64, lambda rng, size: corrugated(rng, size, 8)),
    "crate": (15, 128, crate),
    "planks": (16, 64, planks),
    "sand": (17, 128, sand),
    "asphalt": (18, 64, asphalt),
    "plaster": (19, 64, plaster),
    "sandbag": (20, 64, sandbag),
    "camouflage": (21, 64, camouflage),
    "skin": (22, 32, skin),
}


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    folder = content / "textures"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (seed, size, make) in TEXTURES.items():
        data = make(random.Random(seed), size).png()
        (folder / (name + ".png")).write_bytes(data)
        print(f"{name}.png: {size}x{size}, {len(data)} bytes")


if __name__ == "__main__":
    main()
