#!/usr/bin/env python3
"""Draws the fight's HUD pictures into content/ui: the scope's view (clear inside a black surround,
with a fine cross and a rim), the soft ring the damage arc is cut from and the reload ring. White
where a picture is tinted by the scene. Deterministic: the same files every run."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "menu_art"))
from make_menu_sprites import coverage, write_png  # noqa: E402


def scope():
    size = 512
    c = size / 2
    radius = c - 6

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        outside = coverage(radius - d)  # 1 beyond the glass
        rim = coverage(abs(d - radius) - 5) * 0.9
        # A fine cross, thicker toward the rim, with a gap at the middle for the aim.
        reach = abs(x - c) if abs(y - c) < 8 else (abs(y - c) if abs(x - c) < 8 else None)
        line = 0.0
        if reach is not None and reach > 10:
            half = 0.8 if reach < radius * 0.55 else 3.0
            across = abs(y - c) if abs(y - c) < 8 else abs(x - c)
            line = coverage(across - half) * 0.95
        # A faint blue-grey tint on the glass, darkening toward its edge.
        glass = 0.18 * (d / radius) ** 3 if d < radius else 0.0
        a = max(outside, rim, line, glass)
        return 0, 0, 0, a
    return size, size, pixel


def soft_ring(size, width):
    c = size / 2
    middle = c - width / 2 - 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        t = max(0.0, 1.0 - abs(d - middle) / (width / 2))
        return 1, 1, 1, t * t * (3 - 2 * t)
    return size, size, pixel


SPRITES = {
    "hud_scope": scope(),
    "hud_damage_arc": soft_ring(256, 26),
    "hud_reload_ring": soft_ring(96, 10),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui")
    for name, (w, h, pixel) in SPRITES.items():
        write_png(os.path.join(out_dir, name + ".png"), w, h, pixel)


if __name__ == "__main__":
    main()
