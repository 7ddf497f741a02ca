#!/usr/bin/env python3
"""Writes the two short toast sounds (resources/sounds/*.wav): 22,050 Hz, mono, 16-bit PCM.

error.wav   a soft falling two-tone blip, for error, success and information toasts
sparkle.wav a rising three-note chime, for notifications and "copied" confirmations
chime.wav   a soft two-note bell, for the OS notifications of new messages and orders
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def tone(freq, seconds, volume=0.6, decay=8.0):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, i / (RATE * 0.004))
        env = attack * math.exp(-decay * t)
        s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(2 * math.pi * 2 * freq * t)
        out.append(volume * env * s / 1.3)
    return out


def mix_at(buffer, samples, start):
    offset = int(RATE * start)
    need = offset + len(samples)
    if len(buffer) < need:
        buffer.extend([0.0] * (need - len(buffer)))
    for i, s in enumerate(samples):
        buffer[offset + i] += s


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources" / "sounds")
    out.mkdir(parents=True, exist_ok=True)
    error = []
    mix_at(error, tone(660, 0.12, decay=14), 0.0)
    mix_at(error, tone(440, 0.22, decay=12), 0.09)
    write(out / "error.wav", error)
    sparkle = []
    for k, f in enumerate((1318.5, 1760.0, 2637.0)):
        mix_at(sparkle, tone(f, 0.3, volume=0.4, decay=10), 0.06 * k)
    write(out / "sparkle.wav", sparkle)
    chime = []
    mix_at(chime, tone(880.0, 0.6, volume=0.45, decay=5), 0.0)
    mix_at(chime, tone(1174.7, 0.7, volume=0.4, decay=5), 0.14)
    write(out / "chime.wav", chime)


if __name__ == "__main__":
    main()
