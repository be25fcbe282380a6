#!/usr/bin/env python3
"""tune.py STYLE SEED OUT.wav

Composes a short, cheerful, loopable tune: a I-V-vi-IV progression in a major key with a
pentatonic melody, a bass line and a soft beat. The same style and seed give the same tune.
The length is a whole number of bars and every note ends before the bar line, so the tune
loops without a click.
"""
import math
import random
import struct
import sys
import wave

RATE = 22050

STYLES = {
    # tempo (bpm), bars, key (MIDI note of the tonic), melody voice
    "intro": (112, 8, 60, "bell"),
    "menu1": (120, 8, 62, "flute"),
    "menu2": (104, 8, 65, "bell"),
    "menu3": (126, 8, 60, "flute"),
    "menu4": (98, 8, 67, "bell"),
    "menu5": (116, 8, 64, "flute"),
}

PROGRESSION = [0, 7, 9, 5]  # I V vi IV, as offsets of the chord root from the tonic
MAJOR = [0, 2, 4, 5, 7, 9, 11]


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def voice(kind, f, t, length):
    # A short attack, then a decay; the note is silent by its end.
    env = min(1.0, t / 0.01) * max(0.0, 1 - t / length) ** 1.6
    if kind == "bell":
        s = math.sin(2 * math.pi * f * t) + 0.35 * math.sin(2 * math.pi * 2 * f * t) * math.exp(-6 * t)
    elif kind == "flute":
        s = math.sin(2 * math.pi * f * t) + 0.2 * math.sin(2 * math.pi * 3 * f * t)
    else:  # bass
        s = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t)
    return s * env


def compose(style, seed):
    bpm, bars, tonic, lead = STYLES[style]
    rng = random.Random(f"{style}-{seed}")
    beat = 60.0 / bpm
    total = int(round(bars * 4 * beat * RATE))
    out = [0.0] * total

    def add(kind, midi, start, length, gain):
        f = freq(midi)
        i0 = int(start * RATE)
        n = int(length * RATE)
        for i in range(n):
            j = i0 + i
            if j >= total:
                break
            out[j] += gain * voice(kind, f, i / RATE, length)

    pentatonic = [0, 2, 4, 7, 9]
    last = 2
    for bar in range(bars):
        root = tonic + PROGRESSION[bar % 4]
        bar_start = bar * 4 * beat
        # Bass on beats 1 and 3, the fifth on 2 and 4.
        for b in range(4):
            note = root - 24 + (7 if b % 2 else 0)
            add("bass", note, bar_start + b * beat, beat * 0.9, 0.35)
        # Melody: eighth and quarter notes that walk the pentatonic scale.
        t = 0.0
        while t < 4 - 1e-9:
            length = rng.choice([0.5, 0.5, 1.0]) if t < 3.5 else 0.5
            length = min(length, 4 - t)
            last = max(0, min(len(pentatonic) * 2 - 1, last + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
            octave, step = divmod(last, len(pentatonic))
            note = tonic + 12 * octave + pentatonic[step]
            if rng.random() > 0.12:
                add(lead, note, bar_start + t * beat, length * beat * 0.95, 0.28)
            t += length
        # A soft tick on every beat.
        for b in range(4):
            i0 = int((bar_start + b * beat) * RATE)
            for i in range(int(0.03 * RATE)):
                if i0 + i < total:
                    out[i0 + i] += 0.08 * rng.uniform(-1, 1) * (1 - i / (0.03 * RATE))
    peak = max(1e-6, max(abs(s) for s in out))
    return [s / peak * 0.8 for s in out]


def main():
    style, seed, path = sys.argv[1], sys.argv[2], sys.argv[3]
    samples = compose(style, seed)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


if __name__ == "__main__":
    main()
