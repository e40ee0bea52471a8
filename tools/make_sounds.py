#!/usr/bin/env python3
"""Writes the game's generated sounds into content/sounds/ (22050 Hz 16-bit mono PCM WAV).

The output depends on nothing but this file: every noise comes from a generator seeded per sound,
so running it again gives the same bytes.
Usage: python3 tools/make_sounds.py [content folder]
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

SAMPLE_RATE = 22050
TAU = 2.0 * math.pi


def frames(seconds):
    return int(SAMPLE_RATE * seconds)


def tone(t, hz):
    return math.sin(TAU * hz * t)


def lowpass(samples, cutoff_hz):
    """One-pole low-pass: what is left of a noise is its rumble."""
    alpha = 1.0 - math.exp(-TAU * cutoff_hz / SAMPLE_RATE)
    level = 0.0
    for s in samples:
        level += alpha * (s - level)
        yield level


def highpass(samples, cutoff_hz):
    """The part of the signal a low-pass would take away: crack and hiss."""
    samples = list(samples)
    return [s - low for s, low in zip(samples, lowpass(samples, cutoff_hz))]


def noise(seed, count):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def mix(*layers):
    length = max(len(layer) for layer in layers)
    return [sum(layer[i] for layer in layers if i < len(layer)) for i in range(length)]


def silence(seconds):
    return [0.0] * frames(seconds)


def normalised(samples, peak=0.9):
    loudest = max(abs(s) for s in samples) or 1.0
    return [peak * s / loudest for s in samples]


def click(seconds=0.04, pitch_hz=1800.0, decay_per_second=120.0):
    """A short button click: a high tone that dies away fast."""
    count = int(SAMPLE_RATE * seconds)
    for i in range(count):
        t = i / SAMPLE_RATE
        envelope = math.exp(-decay_per_second * t)
        tone = math.sin(2.0 * math.pi * pitch_hz * t) + 0.5 * math.sin(2.0 * math.pi * pitch_hz * 2.7 * t)
        yield 0.6 * envelope * tone / 1.5


def gunshot(seed, seconds, thump_hz, crack_decay, body_decay, tail_cutoff_hz):
    """A crack of bright noise over a falling low thump, and a muffled tail off the walls."""
    count = frames(seconds)
    crack = highpass(noise(seed, count), 1500.0)
    tail = list(lowpass(noise(seed + 1, count), tail_cutoff_hz))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.0015)
        thump = tone(t, thump_hz * (1.0 + 2.0 * math.exp(-40.0 * t))) * math.exp(-body_decay * t)
        out.append(attack * (crack[i] * math.exp(-crack_decay * t) + 0.9 * thump + 1.6 * tail[i] * math.exp(-6.0 * t)))
    return normalised(out)


def rifle_shot():
    return gunshot(seed=11, seconds=0.7, thump_hz=70.0, crack_decay=30.0, body_decay=12.0, tail_cutoff_hz=900.0)


def pistol_shot():
    return gunshot(seed=23, seconds=0.45, thump_hz=110.0, crack_decay=45.0, body_decay=20.0, tail_cutoff_hz=1400.0)


def metal_tick(seed, seconds, ring_hz, decay):
    """A dry mechanical contact: a sliver of noise and a short metallic ring."""
    count = frames(seconds)
    grit = highpass(noise(seed, count), 2500.0)
    return [
        (0.7 * grit[i] * math.exp(-decay * 2.0 * t) + 0.5 * tone(t, ring_hz) * math.exp(-decay * t))
        for i, t in ((i, i / SAMPLE_RATE) for i in range(count))
    ]


def empty_click():
    return normalised(metal_tick(seed=31, seconds=0.09, ring_hz=3100.0, decay=70.0), peak=0.6)


def reload():
    """Magazine out, a slide of metal on metal, magazine in, the bolt sent home."""
    count = frames(1.1)
    slide = [s * math.sin(math.pi * i / frames(0.18)) for i, s in enumerate(highpass(noise(41, frames(0.18)), 3000.0))]
    events = [
        (0.05, metal_tick(seed=42, seconds=0.08, ring_hz=1900.0, decay=60.0), 0.8),
        (0.30, slide, 0.35),
        (0.62, metal_tick(seed=43, seconds=0.10, ring_hz=1300.0, decay=45.0), 1.0),
        (0.92, metal_tick(seed=44, seconds=0.12, ring_hz=2400.0, decay=40.0), 0.9),
    ]
    out = [0.0] * count
    for at, sound, gain in events:
        start = frames(at)
        for i, s in enumerate(sound):
            if start + i < count:
                out[start + i] += gain * s
    return normalised(out, peak=0.7)


def grenade_explosion():
    """A hard blast, then a long low rumble that rolls away."""
    count = frames(1.8)
    rumble = list(lowpass(lowpass(noise(51, count), 220.0), 220.0))
    debris = highpass(noise(52, count), 1800.0)
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.004)
        boom = tone(t, 45.0 * (1.0 + 1.5 * math.exp(-12.0 * t))) * math.exp(-5.0 * t)
        out.append(attack * (1.0 * boom + 9.0 * rumble[i] * math.exp(-2.2 * t) + 0.4 * debris[i] * math.exp(-14.0 * t)))
    return normalised(out, peak=0.95)


def flashbang():
    """A sharp bang and the ringing it leaves in the ears."""
    count = frames(1.6)
    bang = highpass(noise(61, count), 800.0)
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        ring = 0.25 * tone(t, 3950.0) * math.exp(-1.6 * t) * min(1.0, t / 0.05)
        out.append(bang[i] * math.exp(-22.0 * t) + ring)
    return normalised(out, peak=0.9)


def footstep(seed):
    """A boot on hard ground: a soft heel thud and the scuff of the sole."""
    count = frames(0.22)
    thud = list(lowpass(noise(seed, count), 350.0))
    scuff = list(lowpass(highpass(noise(seed + 1, count), 1200.0), 4000.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.002)
        out.append(attack * (6.0 * thud[i] * math.exp(-28.0 * t) + 0.3 * scuff[max(0, i - frames(0.03))] * math.exp(-35.0 * t)))
    return normalised(out, peak=0.5)


def bullet_impact():
    """A round striking concrete: a snap, grit and a quick ricochet whine."""
    count = frames(0.35)
    snap = highpass(noise(71, count), 2000.0)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / SAMPLE_RATE
        phase += TAU * (2600.0 - 1800.0 * t / 0.35) / SAMPLE_RATE
        whine = 0.25 * math.sin(phase) * math.exp(-9.0 * t) * min(1.0, t / 0.02)
        out.append(snap[i] * math.exp(-40.0 * t) + whine)
    return normalised(out, peak=0.8)


def beep():
    """The countdown tick: a clean tone with soft edges so it does not click."""
    count = frames(0.15)
    return [0.5 * tone(i / SAMPLE_RATE, 880.0) * math.sin(math.pi * i / count) ** 0.5 for i in range(count)]


def brass(t, hz):
    """A bright tone of a few harmonics."""
    return sum(tone(t, hz * k) / k for k in range(1, 6))


def mission_complete():
    """A rising major arpeggio that lands on a held chord."""
    out = [0.0] * frames(2.0)
    notes = [(0.00, 261.63, 0.25), (0.18, 329.63, 0.25), (0.36, 392.00, 0.25), (0.54, 523.25, 1.4)]
    for at, hz, length in notes + [(0.54, 392.00, 1.4), (0.54, 329.63, 1.4)]:
        start, count = frames(at), frames(length)
        for i in range(count):
            t = i / SAMPLE_RATE
            envelope = min(1.0, t / 0.01) * math.exp(-2.5 * t / length)
            out[start + i] += envelope * brass(t, hz)
    return normalised(out, peak=0.8)


def music_loop():
    """Four bars of tense mission bed at 120 beats a minute, made to loop without a seam.

    Every pad frequency fits a whole number of cycles into the loop, and every note starts and ends
    inside it, so the last sample leads straight back into the first.
    """
    seconds = 4.0
    count = frames(seconds)
    beat = seconds / 8.0

    def whole_cycles(hz):
        return round(hz * seconds) / seconds

    pad = [whole_cycles(hz) for hz in (110.0, 130.81, 164.81)]
    bass_notes = [55.0, 55.0, 55.0, 65.41, 55.0, 55.0, 49.0, 51.91]
    hats = highpass(noise(81, frames(0.05)), 5000.0)
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        swell = 0.75 + 0.25 * math.sin(TAU * t / seconds)
        value = 0.12 * swell * sum(tone(t, hz) for hz in pad)
        in_beat = t % beat
        step = int(t / beat)
        bass_envelope = math.sin(math.pi * min(1.0, in_beat / (0.9 * beat))) * math.exp(-3.0 * in_beat)
        value += 0.45 * bass_envelope * tone(in_beat, bass_notes[step])
        off_beat = (t + beat / 2.0) % beat
        hat_index = int(off_beat * SAMPLE_RATE)
        if hat_index < len(hats):
            value += 0.15 * hats[hat_index]
        out.append(value)
    return normalised(out, peak=0.7)


def terrorist_rifle_shot(seed, thump_hz):
    """The terrorists' rifles: harsher and drier than the player's, a little different each time."""
    return gunshot(seed=seed, seconds=0.55, thump_hz=thump_hz, crack_decay=38.0, body_decay=15.0, tail_cutoff_hz=1100.0)


def voice(seed, seconds, start_hz, end_hz, formants, breath=0.15, peak=0.7):
    """A shouted or groaned vowel: a buzzing glottal pulse gliding in pitch, shaped by the mouth's
    resonances (each formant a two-pole band-pass), with breath noise and soft edges."""
    count = frames(seconds)
    rng = random.Random(seed)
    source = []
    phase = 0.0
    for i in range(count):
        t = i / SAMPLE_RATE
        hz = start_hz + (end_hz - start_hz) * (t / seconds) + 3.0 * math.sin(TAU * 5.5 * t)
        phase = (phase + hz / SAMPLE_RATE) % 1.0
        source.append((1.0 - 2.0 * phase) + breath * rng.uniform(-1.0, 1.0))
    out = [0.0] * count
    for centre_hz, width_hz, gain in formants:
        r = math.exp(-math.pi * width_hz / SAMPLE_RATE)
        c = 2.0 * r * math.cos(TAU * centre_hz / SAMPLE_RATE)
        y1 = y2 = 0.0
        for i, x in enumerate(source):
            y = (1.0 - r) * x + c * y1 - r * r * y2
            y2, y1 = y1, y
            out[i] += gain * y
    for i in range(count):
        t = i / SAMPLE_RATE
        out[i] *= min(1.0, t / 0.03) * min(1.0, (seconds - t) / 0.12)
    return normalised(out, peak=peak)


def terrorist_alert(seed, pitch_hz):
    """A shout that raises the alarm: a sharp "hey!" rising, then falling off."""
    return voice(seed, 0.55, pitch_hz, pitch_hz * 0.8, [(750.0, 90.0, 1.0), (1250.0, 110.0, 0.6), (2600.0, 180.0, 0.25)])


def terrorist_hurt():
    """A short grunt as a bullet lands."""
    return voice(201, 0.25, 150.0, 110.0, [(600.0, 100.0, 1.0), (1000.0, 120.0, 0.5)], breath=0.3, peak=0.6)


def terrorist_death():
    """A falling groan."""
    return voice(211, 0.9, 170.0, 85.0, [(550.0, 90.0, 1.0), (900.0, 110.0, 0.5), (2400.0, 200.0, 0.15)],
                 breath=0.25, peak=0.65)


def terrorist_blinded():
    """A cry of pain and surprise when a flash-bang goes off in the eyes."""
    return voice(221, 0.8, 260.0, 200.0, [(850.0, 120.0, 1.0), (1500.0, 150.0, 0.5), (2900.0, 220.0, 0.2)],
                 breath=0.35, peak=0.6)
def intro_drone():
    """The intro's opening bed: a low, uneasy drone of two close tones over a dark wind."""
    count = frames(4.8)
    wind = list(lowpass(noise(301, count), 300.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        swell = min(1.0, t / 1.5) * min(1.0, (4.8 - t) / 1.0)
        hum = tone(t, 55.0) + 0.8 * tone(t, 58.3) + 0.3 * tone(t, 110.0 + 2.0 * tone(t, 0.3))
        out.append(swell * (0.5 * hum + 3.0 * wind[i]))
    return normalised(out, peak=0.6)


def intro_rotor():
    """A helicopter overhead: the beat of the blades on a turbine whine, coming closer."""
    count = frames(4.0)
    wash = list(lowpass(noise(311, count), 700.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        beat = 0.5 + 0.5 * math.cos(TAU * 11.0 * t)
        closer = 0.4 + 0.6 * min(1.0, t / 3.0)
        whine = 0.08 * tone(t, 1900.0 + 30.0 * tone(t, 0.7))
        out.append(closer * (beat ** 3 * 4.0 * wash[i] + whine))
    return normalised(out, peak=0.7)


def intro_rope():
    """A fast-rope descent: gloves hissing down the rope, ending in a thud of boots."""
    count = frames(2.2)
    hiss = highpass(noise(321, count), 2500.0)
    thud = list(lowpass(noise(322, count), 150.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        slide = min(1.0, t / 0.1) * (1.0 if t < 1.9 else math.exp(-40.0 * (t - 1.9)))
        land = 0.0 if t < 1.95 else 6.0 * math.exp(-25.0 * (t - 1.95))
        out.append(0.6 * slide * hiss[i] * (0.8 + 0.2 * tone(t, 7.0)) + land * thud[i])
    return normalised(out, peak=0.8)


def intro_sting():
    """The title hit: a deep drum and a low brass chord that rings out."""
    count = frames(3.0)
    drum_noise = list(lowpass(noise(331, count), 400.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        drum = (tone(t, 50.0 * (1.0 + math.exp(-20.0 * t))) + 2.0 * drum_noise[i]) * math.exp(-6.0 * t)
        attack = min(1.0, t / 0.05)
        chord = sum(brass(t, hz) for hz in (73.4, 110.0, 146.8, 174.6)) * attack * math.exp(-1.2 * t)
        out.append(drum + 0.35 * chord)
    return normalised(out, peak=0.85)


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", round(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SAMPLE_RATE)
        out.writeframes(frames)


SOUNDS = {
    "click": click,
    "rifle_shot": rifle_shot,
    "pistol_shot": pistol_shot,
    "empty_click": empty_click,
    "reload": reload,
    "grenade_explosion": grenade_explosion,
    "flashbang": flashbang,
    "footstep_1": lambda: footstep(seed=91),
    "footstep_2": lambda: footstep(seed=93),
    "bullet_impact": bullet_impact,
    "beep": beep,
    "mission_complete": mission_complete,
    "music_loop": music_loop,
    "terrorist_shot_1": lambda: terrorist_rifle_shot(seed=101, thump_hz=80.0),
    "terrorist_shot_2": lambda: terrorist_rifle_shot(seed=103, thump_hz=86.0),
    "terrorist_shot_3": lambda: terrorist_rifle_shot(seed=107, thump_hz=76.0),
    "terrorist_alert_1": lambda: terrorist_alert(seed=181, pitch_hz=190.0),
    "terrorist_alert_2": lambda: terrorist_alert(seed=191, pitch_hz=160.0),
    "terrorist_hurt": terrorist_hurt,
    "terrorist_death": terrorist_death,
    "terrorist_blinded": terrorist_blinded,
    "intro_drone": intro_drone,
    "intro_rotor": intro_rotor,
    "intro_rope": intro_rope,
    "intro_sting": intro_sting,
}


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    folder = content / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write_wav(folder / f"{name}.wav", make())
        print(f"wrote {folder / (name + '.wav')}")


if __name__ == "__main__":
    main()
