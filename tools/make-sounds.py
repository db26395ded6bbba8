#!/usr/bin/env python3
"""Writes the application's sounds, resources/sounds/<id>.wav (16-bit mono PCM, 22050 Hz):
128 the running trains' loop in the layout editor (a rail rumble with wheel clicks),
129 the chime when an export has finished, 130 the movie control's loop (a soft hum).
Deterministic: the same files on every run. Usage: tools/make-sounds.py [resources folder]"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 32767


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-PEAK, min(PEAK, int(s * PEAK)))) for s in samples))


def rail_loop(seconds=1.0):
    """A low rumble with two wheel clicks per second; it loops without a seam."""
    noise = random.Random(128)
    count = int(RATE * seconds)
    smooth = 0.0
    samples = []
    for i in range(count):
        smooth += (noise.uniform(-1, 1) - smooth) * 0.05
        t = i / RATE
        rumble = 0.25 * smooth + 0.08 * math.sin(2 * math.pi * 55 * t)
        click = 0.0
        for start in (0.1, 0.18, 0.6, 0.68):
            age = t - start
            if 0 <= age < 0.03:
                click += 0.4 * math.exp(-age * 120) * math.sin(2 * math.pi * 900 * age)
        samples.append(rumble + click)
    return samples


def chime(seconds=0.6):
    """Two bell tones, the second a fifth above, fading out."""
    samples = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        tone = math.sin(2 * math.pi * 880 * t) * math.exp(-t * 6)
        if t >= 0.15:
            later = t - 0.15
            tone += math.sin(2 * math.pi * 1320 * later) * math.exp(-later * 6)
        samples.append(0.35 * tone)
    return samples


def hum(seconds=1.0):
    """A soft chord of whole cycles per loop, so the loop has no click."""
    return [0.12 * (math.sin(2 * math.pi * 110 * i / RATE) + 0.5 * math.sin(2 * math.pi * 165 * i / RATE))
            for i in range(int(RATE * seconds))]


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for number, samples in ((128, rail_loop()), (129, chime()), (130, hum())):
        write(os.path.join(folder, "%d.wav" % number), samples)


if __name__ == "__main__":
    main()
