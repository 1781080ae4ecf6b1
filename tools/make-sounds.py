#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesises the game's four sounds into resources/sounds/.

    mimo.wav     a splash: the shot missed and fell into the water
    Ranen.wav    a metallic thud: the shot hit a ship
    umer.wav     an explosion: the ship went down
    konigri.wav  a sad descending fanfare: the Pirate has won

16-bit PCM, mono, 22050 Hz, each normalised to a fixed peak (-1 dBFS, the
steady fanfare -6 dBFS). Standard
library only, and seeded, so every run writes the same bytes. The generated
files are kept in the repository; run this only to change the sounds:

    python3 tools/make-sounds.py [output-folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 10 ** (-1.0 / 20.0)  # -1 dBFS leaves headroom for resampling


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(target, source, start=0.0, gain=1.0):
    """Adds source into target from start seconds on, growing target if needed."""
    offset = int(start * RATE)
    end = offset + len(source)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, value in enumerate(source):
        target[offset + i] += gain * value


def lowpass(samples, cutoff_at):
    """One-pole low-pass; cutoff_at(t) gives the cutoff in Hz at time t."""
    out = []
    state = 0.0
    for i, value in enumerate(samples):
        cutoff = cutoff_at(i / RATE)
        alpha = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        state += alpha * (value - state)
        out.append(state)
    return out


def highpass(samples, cutoff):
    """One-pole high-pass at a fixed cutoff in Hz."""
    alpha = 1.0 / (1.0 + 2.0 * math.pi * cutoff / RATE)
    out = []
    previous_in = 0.0
    previous_out = 0.0
    for value in samples:
        previous_out = alpha * (previous_out + value - previous_in)
        previous_in = value
        out.append(previous_out)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def envelope(samples, attack, decay):
    """Linear attack of `attack` seconds, then exponential decay with time constant `decay`."""
    out = []
    for i, value in enumerate(samples):
        t = i / RATE
        gain = t / attack if t < attack else math.exp(-(t - attack) / decay)
        out.append(value * gain)
    return out


def sweep(seconds, f_start, f_end, decay, curve=1.0):
    """A sine gliding from f_start to f_end, fading with time constant decay."""
    out = []
    phase = 0.0
    n = int(seconds * RATE)
    tail = max(1, int(0.01 * RATE))  # ends softly, without a click
    for i in range(n):
        x = (i / n) ** curve
        freq = f_start + (f_end - f_start) * x
        phase += 2.0 * math.pi * freq / RATE
        out.append(math.sin(phase) * math.exp(-i / RATE / decay) * min(1.0, (n - i) / tail))
    return out


def fade_edges(samples, fade_in=0.002, fade_out=0.03):
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    for i in range(min(n_in, len(samples))):
        samples[i] *= i / n_in
    for i in range(min(n_out, len(samples))):
        samples[-1 - i] *= i / n_out
    return samples


def normalise(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def saturate(samples, drive):
    """Soft clipping that thickens a burst with a sharp spike and a long body."""
    top = max(abs(v) for v in samples) or 1.0
    return [math.tanh(drive * v / top) for v in samples]


def splash(rng):
    """Water thrown up by the shell, then bubbles rising in the wake."""
    length = 0.95
    body = noise(rng, length)
    body = lowpass(body, lambda t: 5200.0 * math.exp(-t / 0.18) + 500.0)
    body = highpass(body, 150.0)
    body = envelope(body, 0.012, 0.16)
    sound = silence(length)
    mix_into(sound, body)
    mix_into(sound, sweep(0.09, 900.0, 240.0, 0.05, 0.5), 0.0, 0.5)  # the plunge
    for _ in range(14):
        start = rng.uniform(0.08, 0.7)
        base = rng.uniform(500.0, 1300.0)
        bubble = sweep(0.035, base, base * 1.6, 0.012)
        mix_into(sound, bubble, start, rng.uniform(0.08, 0.22) * math.exp(-start / 0.4))
    return saturate(sound[: int(length * RATE)], 1.6)


def metal_thud(rng):
    """A heavy blow on a steel hull: a low knock and ringing plates."""
    length = 0.8
    sound = silence(length)
    mix_into(sound, sweep(0.35, 130.0, 55.0, 0.08, 0.4), 0.0, 1.0)  # the knock
    partials = [(187.0, 0.45, 0.30), (431.0, 0.35, 0.22), (758.0, 0.28, 0.16),
                (1123.0, 0.20, 0.11), (1597.0, 0.14, 0.08), (2311.0, 0.09, 0.05)]
    for freq, gain, decay in partials:
        ring = []
        phase = rng.uniform(0.0, 2.0 * math.pi)
        for i in range(int(length * RATE)):
            t = i / RATE
            wobble = 1.0 + 0.002 * math.sin(2.0 * math.pi * 6.0 * t)
            ring.append(math.sin(phase + 2.0 * math.pi * freq * wobble * t) * math.exp(-t / decay))
        mix_into(sound, ring, 0.0, gain)
    click = envelope(noise(rng, 0.03), 0.0008, 0.006)
    mix_into(sound, highpass(click, 1500.0), 0.0, 0.6)
    return sound


def explosion(rng):
    """A blast: a sharp crack, a deep boom and a long rumble with debris."""
    length = 2.0
    crack = envelope(noise(rng, 0.25), 0.002, 0.035)
    rumble = noise(rng, length)
    rumble = lowpass(rumble, lambda t: 1800.0 * math.exp(-t / 0.25) + 140.0)
    rumble = lowpass(rumble, lambda t: 900.0 * math.exp(-t / 0.4) + 120.0)
    rumble = envelope(rumble, 0.01, 0.55)
    sound = silence(length)
    mix_into(sound, rumble, 0.0, 2.6)
    mix_into(sound, crack, 0.0, 0.55)
    mix_into(sound, sweep(0.9, 70.0, 32.0, 0.3, 0.5), 0.0, 0.9)  # the boom
    for _ in range(40):
        start = rng.uniform(0.05, 1.2)
        debris = envelope(noise(rng, 0.02), 0.0005, 0.004)
        mix_into(sound, highpass(debris, 900.0), start, rng.uniform(0.05, 0.25) * math.exp(-start / 0.5))
    return saturate(sound[: int(length * RATE)], 3.0)


def brass_note(freq, seconds, vibrato=0.0, droop=0.0):
    """A muted horn: a mute that opens and closes ("wah"), soft attack,
    optional vibrato and a sagging pitch."""
    out = []
    phase = 0.0
    n = int(seconds * RATE)
    harmonics = [(1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2), (6, 0.12), (7, 0.08), (8, 0.05)]
    for i in range(n):
        t = i / RATE
        x = i / n
        depth = vibrato * min(1.0, t / 0.25)
        f = freq * (1.0 - droop * x) * (1.0 + depth * math.sin(2.0 * math.pi * 5.2 * t))
        phase += 2.0 * math.pi * f / RATE
        brightness = 0.35 + 0.65 * math.sin(math.pi * min(1.0, x * 1.6)) ** 2
        value = sum(a * brightness ** (k - 1) * math.sin(k * phase) for k, a in harmonics)
        attack = min(1.0, t / 0.04)
        release = min(1.0, (seconds - t) / 0.08)
        out.append(value * attack * release)
    return out


def sad_fanfare(rng):
    """Four falling notes, the last one long, wavering and sagging."""
    notes = [(392.00, 0.42, 0.0, 0.0),   # G4
             (369.99, 0.42, 0.0, 0.0),   # F#4
             (349.23, 0.42, 0.0, 0.0),   # F4
             (329.63, 1.05, 0.018, 0.03)]  # E4
    sound = []
    start = 0.0
    for freq, seconds, vibrato, droop in notes:
        mix_into(sound, brass_note(freq, seconds + 0.05, vibrato, droop), start)
        start += seconds
    mix_into(sound, silence(0.05), start)
    sound = lowpass(sound, lambda t: 2600.0)
    return sound


def write_wave(path, samples, peak_db):
    samples = normalise(fade_edges(samples), 10 ** (peak_db / 20.0))
    frames = b"".join(struct.pack("<h", int(round(v * 32767.0))) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return len(samples) / RATE


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    # The fanfare is a steady tone, the others short bursts: a lower peak for
    # it keeps the four about equally loud.
    makers = [("mimo.wav", splash, -1.0), ("Ranen.wav", metal_thud, -1.0),
              ("umer.wav", explosion, -1.0), ("konigri.wav", sad_fanfare, -6.0)]
    for index, (name, make, peak_db) in enumerate(makers):
        rng = random.Random(7919 + index)
        seconds = write_wave(os.path.join(folder, name), make(rng), peak_db)
        print(f"{name}: {seconds:.2f} s")


if __name__ == "__main__":
    main()
