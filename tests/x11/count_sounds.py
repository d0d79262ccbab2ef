#!/usr/bin/env python3
# Stretches of sound in what SDL's disk driver wrote (16-bit stereo at 44100 Hz),
# from a byte offset on, split where the output stays at digital silence for
# at least 8 ms (the recordings end and begin with 5 and 10 ms of it, so two
# sounds queued back to back stay apart). Prints the count, then each
# stretch's length in seconds.
# Usage: count_sounds.py RAWFILE OFFSET
import array
import sys

RATE, CHANNELS, MIN_GAP = 44100, 2, 0.008

with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[2]))
    samples = array.array("h", f.read())
frames = len(samples) // CHANNELS
gap = int(MIN_GAP * RATE)
stretches, first, last = [], -1, -1
for i in range(frames):
    if samples[2 * i] or samples[2 * i + 1]:
        if first >= 0 and i - last > gap:
            stretches.append((last - first + 1) / RATE)
            first = -1
        if first < 0:
            first = i
        last = i
if first >= 0:
    stretches.append((last - first + 1) / RATE)
print(len(stretches), " ".join(f"{s:.3f}" for s in stretches))
