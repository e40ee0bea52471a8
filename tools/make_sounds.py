#!/usr/bin/env python3
"""Writes the game's generated sounds into content/sounds/ (22050 Hz 16-bit mono PCM WAV).

The output depends on nothing but this file: every noise comes from a generator seeded per sound,
so running it again gives the same bytes.
Usage: python3 tools/make_sounds.py [content folder]
       python3 tools/make_sounds.py --check [content folder]   (the shipped files are the tool's output)
"""
import io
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


def gunshot(seed, seconds, thump_hz, crack_decay, body_decay, tail_cutoff_hz, tail_decay=6.0, echo=None, peak=0.9):
    """A crack of bright noise over a falling low thump, and a muffled tail off the walls.

    `echo` (delay in seconds, gain) adds the report coming back off a far wall.
    """
    count = frames(seconds)
    crack = highpass(noise(seed, count), 1500.0)
    tail = list(lowpass(noise(seed + 1, count), tail_cutoff_hz))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.0015)
        thump = tone(t, thump_hz * (1.0 + 2.0 * math.exp(-40.0 * t))) * math.exp(-body_decay * t)
        out.append(attack * (crack[i] * math.exp(-crack_decay * t) + 0.9 * thump + 1.6 * tail[i] * math.exp(-tail_decay * t)))
    if echo:
        delay, gain = frames(echo[0]), echo[1]
        dull = list(lowpass(out, 1200.0))
        for i in range(delay, count):
            out[i] += gain * dull[i - delay]
    return normalised(out, peak)


def rifle_shot():
    return gunshot(seed=11, seconds=0.7, thump_hz=70.0, crack_decay=30.0, body_decay=12.0, tail_cutoff_hz=900.0)


def pistol_shot():
    return gunshot(seed=23, seconds=0.45, thump_hz=110.0, crack_decay=45.0, body_decay=20.0, tail_cutoff_hz=1400.0)


def smg_shot():
    """Light and quick, so a burst does not smear: a bright snap and a short tail."""
    return gunshot(seed=27, seconds=0.3, thump_hz=130.0, crack_decay=60.0, body_decay=28.0, tail_cutoff_hz=1800.0,
                   tail_decay=11.0, peak=0.8)


def assault_rifle_shot():
    return gunshot(seed=13, seconds=0.6, thump_hz=78.0, crack_decay=34.0, body_decay=14.0, tail_cutoff_hz=1000.0,
                   tail_decay=7.0)


def shotgun_shot():
    """A wide, heavy boom: a slow crack, a deep body and a long rolling tail."""
    return gunshot(seed=17, seconds=0.95, thump_hz=52.0, crack_decay=18.0, body_decay=8.0, tail_cutoff_hz=700.0,
                   tail_decay=4.0, echo=(0.18, 0.25), peak=0.92)


def lmg_shot():
    """Heavier than the rifle and short enough that a long belt stays a rhythm."""
    return gunshot(seed=19, seconds=0.5, thump_hz=64.0, crack_decay=32.0, body_decay=12.0, tail_cutoff_hz=850.0,
                   tail_decay=8.0, peak=0.9)


def sniper_rifle_shot():
    """A huge crack and a long report echoing back across the ground."""
    return gunshot(seed=29, seconds=1.6, thump_hz=48.0, crack_decay=22.0, body_decay=7.0, tail_cutoff_hz=800.0,
                   tail_decay=2.8, echo=(0.32, 0.45), peak=0.93)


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


def slide(seed, seconds, cutoff_hz=3000.0):
    """Metal sliding on metal: a swell of hiss that rises and falls."""
    count = frames(seconds)
    return [s * math.sin(math.pi * i / count) for i, s in enumerate(highpass(noise(seed, count), cutoff_hz))]


def sequence(seconds, events, peak=0.7):
    """Lays (start time, samples, gain) events onto one track."""
    count = frames(seconds)
    out = [0.0] * count
    for at, sound, gain in events:
        start = frames(at)
        for i, s in enumerate(sound):
            if start + i < count:
                out[start + i] += gain * s
    return normalised(out, peak)


def reload():
    """Magazine out, a slide of metal on metal, magazine in, the bolt sent home."""
    return sequence(1.1, [
        (0.05, metal_tick(seed=42, seconds=0.08, ring_hz=1900.0, decay=60.0), 0.8),
        (0.30, slide(41, 0.18), 0.35),
        (0.62, metal_tick(seed=43, seconds=0.10, ring_hz=1300.0, decay=45.0), 1.0),
        (0.92, metal_tick(seed=44, seconds=0.12, ring_hz=2400.0, decay=40.0), 0.9),
    ])


def reload_pistol():
    """A small magazine out and in, then the slide racked and let go."""
    return sequence(0.9, [
        (0.04, metal_tick(seed=401, seconds=0.07, ring_hz=2600.0, decay=70.0), 0.7),
        (0.38, metal_tick(seed=402, seconds=0.08, ring_hz=2100.0, decay=60.0), 1.0),
        (0.62, slide(403, 0.09, 3500.0), 0.4),
        (0.74, metal_tick(seed=404, seconds=0.10, ring_hz=2900.0, decay=50.0), 0.9),
    ])


def reload_rifle():
    """Magazine out, a fresh one slapped in, the charging handle pulled and sent home."""
    return sequence(1.3, [
        (0.05, metal_tick(seed=411, seconds=0.08, ring_hz=1800.0, decay=55.0), 0.8),
        (0.55, metal_tick(seed=412, seconds=0.11, ring_hz=1200.0, decay=40.0), 1.0),
        (0.90, slide(413, 0.15), 0.35),
        (1.08, metal_tick(seed=414, seconds=0.13, ring_hz=2300.0, decay=38.0), 0.95),
    ])


def reload_shotgun():
    """Three shells pressed into the tube, then the pump back and forward."""
    shells = [(0.08 + 0.3 * k, metal_tick(seed=421 + k, seconds=0.06, ring_hz=1500.0 + 90.0 * k, decay=80.0), 0.7)
              for k in range(3)]
    return sequence(1.6, shells + [
        (1.05, slide(425, 0.14, 1800.0), 0.5),
        (1.19, metal_tick(seed=426, seconds=0.09, ring_hz=900.0, decay=45.0), 0.9),
        (1.30, slide(427, 0.12, 1800.0), 0.5),
        (1.42, metal_tick(seed=428, seconds=0.11, ring_hz=1100.0, decay=40.0), 1.0),
    ])


def reload_lmg():
    """The feed cover up, a belt rattled in link by link, the cover slammed, the bolt cocked."""
    links = [(0.35 + 0.045 * k, metal_tick(seed=440 + k, seconds=0.03, ring_hz=3200.0 - 60.0 * k, decay=120.0), 0.45)
             for k in range(12)]
    return sequence(2.2, [(0.05, metal_tick(seed=431, seconds=0.12, ring_hz=1100.0, decay=35.0), 0.8)] + links + [
        (1.20, metal_tick(seed=432, seconds=0.15, ring_hz=800.0, decay=30.0), 1.0),
        (1.60, slide(433, 0.2, 2200.0), 0.4),
        (1.82, metal_tick(seed=434, seconds=0.14, ring_hz=1700.0, decay=35.0), 0.95),
    ])


def reload_sniper():
    """The bolt lifted and drawn back, a magazine pushed home, the bolt run forward and locked."""
    return sequence(1.5, [
        (0.04, metal_tick(seed=451, seconds=0.06, ring_hz=2200.0, decay=70.0), 0.7),
        (0.12, slide(452, 0.16, 2500.0), 0.45),
        (0.55, metal_tick(seed=453, seconds=0.10, ring_hz=1400.0, decay=45.0), 1.0),
        (0.95, slide(454, 0.16, 2500.0), 0.45),
        (1.12, metal_tick(seed=455, seconds=0.09, ring_hz=2500.0, decay=55.0), 0.9),
        (1.24, metal_tick(seed=456, seconds=0.06, ring_hz=2800.0, decay=80.0), 0.6),
    ])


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
    """A boot on concrete: a soft heel thud and the scuff of the sole."""
    count = frames(0.22)
    thud = list(lowpass(noise(seed, count), 350.0))
    scuff = list(lowpass(highpass(noise(seed + 1, count), 1200.0), 4000.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.002)
        out.append(attack * (6.0 * thud[i] * math.exp(-28.0 * t) + 0.3 * scuff[max(0, i - frames(0.03))] * math.exp(-35.0 * t)))
    return normalised(out, peak=0.5)


def footstep_metal(seed):
    """A boot on a steel floor or grating: the thud and a hollow, inharmonic clang."""
    count = frames(0.35)
    thud = list(lowpass(noise(seed, count), 500.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.001)
        ring = (tone(t, 587.0) + 0.7 * tone(t, 1423.0) + 0.5 * tone(t, 2710.0) + 0.3 * tone(t, 3890.0)) * math.exp(-16.0 * t)
        out.append(attack * (5.0 * thud[i] * math.exp(-40.0 * t) + 0.35 * ring))
    return normalised(out, peak=0.5)


def footstep_dirt(seed):
    """A boot on sand and dirt: a soft crunch of grains, no hard heel."""
    count = frames(0.28)
    rng = random.Random(seed)
    grains = [0.0] * count
    for _ in range(90):
        at = int(count * min(0.95, abs(rng.gauss(0.25, 0.18))))
        size = rng.uniform(0.3, 1.0)
        for k in range(min(40, count - at)):
            grains[at + k] += size * rng.uniform(-1.0, 1.0) * math.exp(-k / 6.0)
    grit = list(lowpass(highpass(grains, 700.0), 5000.0))
    thud = list(lowpass(noise(seed + 1, count), 250.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        swell = min(1.0, t / 0.02) * math.exp(-9.0 * t)
        out.append(swell * grit[i] + 2.0 * thud[i] * math.exp(-30.0 * t) * min(1.0, t / 0.005))
    return normalised(out, peak=0.45)


def footstep_wood(seed):
    """A boot on planks: a hollow knock with the boards' low resonance."""
    count = frames(0.26)
    thud = list(lowpass(noise(seed, count), 600.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.0015)
        knock = (tone(t, 190.0) + 0.6 * tone(t, 410.0) + 0.25 * tone(t, 870.0)) * math.exp(-24.0 * t)
        out.append(attack * (4.0 * thud[i] * math.exp(-45.0 * t) + 0.5 * knock))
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


def hit_enemy():
    """A round going into a body: a dull, wet slap with a low thump."""
    count = frames(0.18)
    slap = list(lowpass(noise(501, count), 1400.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.001)
        out.append(attack * (3.0 * slap[i] * math.exp(-30.0 * t) + 0.6 * tone(t, 95.0 * (1.0 + math.exp(-30.0 * t))) * math.exp(-22.0 * t)))
    return normalised(out, peak=0.75)


def hit_player():
    """The player is struck: a heavy punch of low thump and a short pained grunt."""
    punch = [0.0] * frames(0.45)
    body = list(lowpass(noise(511, len(punch)), 300.0))
    for i in range(len(punch)):
        t = i / SAMPLE_RATE
        punch[i] = min(1.0, t / 0.001) * (5.0 * body[i] * math.exp(-25.0 * t) + tone(t, 70.0) * math.exp(-14.0 * t))
    grunt = voice(512, 0.3, 130.0, 95.0, [(520.0, 90.0, 1.0), (880.0, 110.0, 0.5)], breath=0.35, peak=0.5)
    return sequence(0.5, [(0.0, normalised(punch), 0.8), (0.05, grunt, 0.6)], peak=0.8)


def body_fall():
    """A body dropping to the floor: a heavy thud and the rustle of cloth and gear."""
    count = frames(0.6)
    thud = list(lowpass(lowpass(noise(521, count), 200.0), 200.0))
    rustle = list(lowpass(highpass(noise(522, count), 1500.0), 5000.0))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        first = 12.0 * thud[i] * math.exp(-16.0 * t) * min(1.0, t / 0.004)
        settle = 6.0 * thud[i] * math.exp(-22.0 * max(0.0, t - 0.18)) if t > 0.18 else 0.0
        out.append(first + settle + 0.25 * rustle[i] * math.exp(-7.0 * t))
    return normalised(out, peak=0.7)


def bomb_explosion():
    """The demolition charge: a deeper, longer blast than a grenade, and the building settling after."""
    count = frames(3.2)
    rumble = list(lowpass(lowpass(noise(531, count), 150.0), 150.0))
    debris = list(lowpass(highpass(noise(532, count), 1200.0), 6000.0))
    rng = random.Random(533)
    falls = sorted(rng.uniform(0.6, 2.6) for _ in range(14))
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        attack = min(1.0, t / 0.006)
        boom = tone(t, 32.0 * (1.0 + 2.0 * math.exp(-8.0 * t))) * math.exp(-2.5 * t)
        rubble = sum(math.exp(-30.0 * (t - f)) for f in falls if 0.0 <= t - f < 0.2)
        out.append(attack * (1.2 * boom + 12.0 * rumble[i] * math.exp(-1.2 * t)
                             + debris[i] * (0.6 * math.exp(-9.0 * t) + 0.35 * rubble)))
    return normalised(out, peak=0.95)


def bomb_beep():
    """One second of the planted bomb: a sharp electronic beep, then quiet; looped, it counts the seconds."""
    count = frames(1.0)
    length = frames(0.11)
    out = [0.0] * count
    for i in range(length):
        t = i / SAMPLE_RATE
        edge = min(1.0, i / 60.0, (length - i) / 60.0)
        out[i] = edge * (tone(t, 2350.0) + 0.3 * tone(t, 4700.0))
    return normalised(out, peak=0.6)


def seamless(samples, seconds, fade_seconds=0.25):
    """Folds the sound's overhang back over its start, so the last sample leads into the first."""
    count, fade = frames(seconds), frames(fade_seconds)
    out = list(samples[:count])
    for i in range(fade):
        w = i / fade
        out[i] = math.sqrt(w) * samples[i] + math.sqrt(1.0 - w) * samples[count + i]
    return out


def fire_loop():
    """Flames: a low breathing roar with the pops and snaps of burning wood."""
    seconds, extra = 3.0, 0.25
    count = frames(seconds + extra)
    roar = list(lowpass(lowpass(noise(541, count), 260.0), 400.0))
    flutter = list(lowpass(noise(542, count), 3.0))
    rng = random.Random(543)
    crackle = [0.0] * count
    for _ in range(70):
        at = rng.randrange(count - 200)
        size = rng.uniform(0.2, 1.0) ** 2
        for k in range(rng.randrange(20, 160)):
            crackle[at + k] += size * rng.uniform(-1.0, 1.0) * math.exp(-k / 18.0)
    crackle = highpass(crackle, 1500.0)
    mixed = [10.0 * roar[i] * (0.7 + 6.0 * flutter[i]) + 1.6 * crackle[i] for i in range(count)]
    return normalised(seamless(mixed, seconds), peak=0.6)


def water_loop():
    """Water pouring from a broken pipe onto the floor: a splashing rush that never settles."""
    seconds, extra = 3.0, 0.25
    count = frames(seconds + extra)
    rush = list(lowpass(highpass(noise(551, count), 400.0), 3500.0))
    wobble = list(lowpass(noise(552, count), 8.0))
    rng = random.Random(553)
    splashes = [0.0] * count
    for _ in range(160):
        at = rng.randrange(count - 400)
        hz = rng.uniform(500.0, 1600.0)
        for k in range(300):
            t = k / SAMPLE_RATE
            splashes[at + k] += 0.15 * math.sin(TAU * hz * (1.0 + 4.0 * t) * t) * math.exp(-k / 60.0)
    mixed = [rush[i] * (0.8 + 8.0 * wobble[i]) + splashes[i] for i in range(count)]
    return normalised(seamless(mixed, seconds), peak=0.55)


def steam_loop():
    """Steam jetting from a split pipe: a bright, steady hiss with a little flutter."""
    seconds, extra = 3.0, 0.25
    count = frames(seconds + extra)
    hiss = highpass(noise(561, count), 3500.0)
    flutter = list(lowpass(noise(562, count), 12.0))
    mixed = [hiss[i] * (0.85 + 3.0 * flutter[i]) for i in range(count)]
    return normalised(seamless(mixed, seconds), peak=0.5)


def purchase():
    """A weapon bought: the till's clack and two bright coin chimes rising."""
    clack = metal_tick(seed=571, seconds=0.05, ring_hz=1200.0, decay=90.0)

    def chime(hz, seconds):
        count = frames(seconds)
        return [min(1.0, i / 40.0) * (tone(i / SAMPLE_RATE, hz) + 0.4 * tone(i / SAMPLE_RATE, hz * 2.76))
                * math.exp(-6.0 * i / SAMPLE_RATE) for i in range(count)]

    return sequence(0.8, [(0.0, clack, 0.8), (0.06, chime(1318.5, 0.5), 0.5), (0.16, chime(1975.5, 0.6), 0.5)],
                    peak=0.7)


def counter_tick():
    """The reward counter rolling: one dry tick; looped, it rattles on while the numbers climb."""
    count = frames(0.07)
    grit = highpass(noise(581, count), 3000.0)
    out = []
    for i in range(count):
        t = i / SAMPLE_RATE
        env = min(1.0, i / 8.0) * math.exp(-260.0 * t)
        out.append(env * (0.6 * grit[i] + tone(t, 3300.0)))
    return normalised(out, peak=0.5)


def menu_music():
    """Eight seconds of the menu's theme: a minor chord progression under a plucked arpeggio and a soft
    kick, brighter and calmer than the mission's bed. Every note starts and ends inside the loop."""
    seconds = 8.0
    count = frames(seconds)
    bar = seconds / 4.0
    eighth = bar / 8.0
    # A minor, F, C, G: root-position triads as frequencies.
    chords = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (130.81, 164.81, 196.0), (196.0, 246.94, 293.66)]
    arpeggio = [0, 1, 2, 1, 0, 2, 1, 2]
    out = [0.0] * count
    for i in range(count):
        t = i / SAMPLE_RATE
        chord = chords[int(t / bar)]
        in_bar = t % bar
        pad_env = min(1.0, in_bar / 0.08, (bar - in_bar) / 0.08)
        value = 0.16 * pad_env * sum(tone(t, hz) + 0.3 * tone(t, 2.0 * hz * 1.003) for hz in chord)
        note = int(in_bar / eighth)
        in_note = in_bar - note * eighth
        pluck_env = min(1.0, in_note / 0.004) * math.exp(-9.0 * in_note) * min(1.0, (eighth - in_note) / 0.01)
        hz = 2.0 * chord[arpeggio[note]]
        value += 0.3 * pluck_env * (tone(in_note, hz) + 0.35 * tone(in_note, 2.0 * hz))
        beat = in_bar % (bar / 4.0)
        value += 0.5 * math.exp(-18.0 * beat) * tone(beat, 55.0 * (1.0 + 1.5 * math.exp(-40.0 * beat))) * min(1.0, beat / 0.002)
        out[i] = value
    return normalised(out, peak=0.7)


def wav_bytes(samples):
    """The whole file as bytes: a canonical header and the samples, clamped, as 16-bit integers."""
    pcm = b"".join(struct.pack("<h", round(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SAMPLE_RATE)
        out.writeframes(pcm)
    return buffer.getvalue()


SOUNDS = {
    "click": click,
    "rifle_shot": rifle_shot,
    "pistol_shot": pistol_shot,
    "smg_shot": smg_shot,
    "assault_rifle_shot": assault_rifle_shot,
    "shotgun_shot": shotgun_shot,
    "lmg_shot": lmg_shot,
    "sniper_rifle_shot": sniper_rifle_shot,
    "empty_click": empty_click,
    "reload": reload,
    "reload_pistol": reload_pistol,
    "reload_rifle": reload_rifle,
    "reload_shotgun": reload_shotgun,
    "reload_lmg": reload_lmg,
    "reload_sniper": reload_sniper,
    "grenade_explosion": grenade_explosion,
    "bomb_explosion": bomb_explosion,
    "bomb_beep": bomb_beep,
    "flashbang": flashbang,
    "footstep_concrete_1": lambda: footstep(seed=91),
    "footstep_concrete_2": lambda: footstep(seed=93),
    "footstep_metal_1": lambda: footstep_metal(seed=95),
    "footstep_metal_2": lambda: footstep_metal(seed=97),
    "footstep_dirt_1": lambda: footstep_dirt(seed=99),
    "footstep_dirt_2": lambda: footstep_dirt(seed=131),
    "footstep_wood_1": lambda: footstep_wood(seed=133),
    "footstep_wood_2": lambda: footstep_wood(seed=137),
    "hit_enemy": hit_enemy,
    "hit_player": hit_player,
    "body_fall": body_fall,
    "fire_loop": fire_loop,
    "water_loop": water_loop,
    "steam_loop": steam_loop,
    "purchase": purchase,
    "counter_tick": counter_tick,
    "menu_music": menu_music,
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


def check(folder):
    """Makes every sound twice and compares: the two runs with each other and with the shipped file.
    Also refuses shipped sounds this tool does not make. Returns the faults found."""
    faults = []
    for name, make in SOUNDS.items():
        made = wav_bytes(make())
        if wav_bytes(make()) != made:
            faults.append(f"{name}: two runs of the tool give different bytes")
        path = folder / f"{name}.wav"
        if not path.exists():
            faults.append(f"{path}: missing; run tools/make_sounds.py")
        elif path.read_bytes() != made:
            faults.append(f"{path}: differs from what the tool makes; run tools/make_sounds.py")
    for path in sorted(folder.glob("*.wav")):
        if path.stem not in SOUNDS:
            faults.append(f"{path}: not made by the tool")
    return faults


def main():
    args = sys.argv[1:]
    checking = "--check" in args
    args = [a for a in args if a != "--check"]
    content = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "content"
    folder = content / "sounds"
    if checking:
        faults = check(folder)
        for fault in faults:
            print(fault)
        print(f"{len(SOUNDS)} sounds checked, {len(faults)} faults")
        return 1 if faults else 0
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        (folder / f"{name}.wav").write_bytes(wav_bytes(make()))
        print(f"wrote {folder / (name + '.wav')}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
