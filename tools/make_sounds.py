#!/usr/bin/env python3
"""Writes the game's generated sounds into content/sounds/ (16-bit mono PCM WAV).

The output depends on nothing but this file, so running it again gives the same bytes.
Usage: python3 tools/make_sounds.py [content folder]
"""
import math
import struct
import sys
import wave
from pathlib import Path

SAMPLE_RATE = 22050


def click(seconds=0.04, pitch_hz=1800.0, decay_per_second=120.0):
    """A short button click: a high tone that dies away fast."""
    count = int(SAMPLE_RATE * seconds)
    for i in range(count):
        t = i / SAMPLE_RATE
        envelope = math.exp(-decay_per_second * t)
        tone = math.sin(2.0 * math.pi * pitch_hz * t) + 0.5 * math.sin(2.0 * math.pi * pitch_hz * 2.7 * t)
        yield 0.6 * envelope * tone / 1.5


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", round(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SAMPLE_RATE)
        out.writeframes(frames)


SOUNDS = {"click": click}


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    folder = content / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write_wav(folder / f"{name}.wav", make())
        print(f"wrote {folder / (name + '.wav')}")


if __name__ == "__main__":
    main()
