#!/usr/bin/python3
"""Draws the program's pictures into app/images/: the circular logo (also at
480 px for zoomed windows), the about logo and the application icon in six
sizes. All are the same small clock face
(cream dial, green rim, maroon hour hand, green minute hand at ten past ten).

The pictures are committed; the build does not run this. Run it again after
changing the drawing:  /usr/bin/python3 tools/make-pictures.py
Needs Debian's python3-pil.
"""
import math
import os
import sys

if __name__ == "__main__" and len(sys.argv) > 1:
    if sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0)
    sys.exit("make-pictures.py takes no arguments; see --help")

from PIL import Image, ImageDraw

GREEN = (0, 128, 0)
MAROON = (128, 0, 0)
CREAM = (255, 251, 240)
DARK = (40, 40, 40)

# Drawn this many times larger, then scaled down, for smooth edges.
OVERSAMPLE = 8


def clock_face(size, background=(0, 0, 0, 0)):
    """The clock face as an RGBA image of size x size pixels."""
    big = size * OVERSAMPLE
    img = Image.new("RGBA", (big, big), background)
    d = ImageDraw.Draw(img)
    c = big / 2
    # Small icons get relatively thicker strokes so they stay readable.
    bold = 1.0 if size >= 64 else 1.6 if size >= 32 else 2.2
    rim = max(big * 0.07 * bold, OVERSAMPLE)
    r = big / 2 - OVERSAMPLE * 0.5
    d.ellipse([c - r, c - r, c + r, c + r], fill=GREEN + (255,))
    inner = r - rim
    d.ellipse([c - inner, c - inner, c + inner, c + inner], fill=CREAM + (255,))

    # Hour marks: all twelve on larger pictures, the four quarters on small ones.
    marks = range(12) if size >= 48 else range(0, 12, 3)
    for i in marks:
        a = math.radians(i * 30)
        long_mark = i % 3 == 0
        outer = inner * 0.92
        start = inner * (0.74 if long_mark else 0.82)
        w = max(big * (0.035 if long_mark else 0.02) * bold, OVERSAMPLE)
        d.line([(c + start * math.sin(a), c - start * math.cos(a)),
                (c + outer * math.sin(a), c - outer * math.cos(a))],
               fill=DARK + (255,), width=round(w))

    def hand(angle_deg, length, width, colour):
        a = math.radians(angle_deg)
        tip = (c + length * math.sin(a), c - length * math.cos(a))
        d.line([(c, c), tip], fill=colour + (255,), width=round(width))
        rr = width / 2
        d.ellipse([tip[0] - rr, tip[1] - rr, tip[0] + rr, tip[1] + rr], fill=colour + (255,))

    # Ten past ten: the hands lift like a smile.
    hand(10 * 30 + 10 * 0.5, inner * 0.5, max(big * 0.06 * bold, OVERSAMPLE), MAROON)
    hand(10 * 6, inner * 0.78, max(big * 0.04 * bold, OVERSAMPLE), GREEN)
    p = max(big * 0.05 * bold, OVERSAMPLE)
    d.ellipse([c - p, c - p, c + p, c + p], fill=DARK + (255,))
    return img.resize((size, size), Image.LANCZOS)


def palette_with_transparency(rgba):
    """An 8-bit palette image whose entry 0 is the one transparent colour."""
    alpha = rgba.getchannel("A")
    # No partial transparency in a palette with one clear entry: edge pixels
    # take the dial's surroundings' colour against white.
    flat = Image.new("RGB", rgba.size, (255, 255, 255))
    flat.paste(rgba, mask=alpha)
    quant = flat.quantize(colors=255, method=Image.MEDIANCUT, dither=Image.NONE)
    pal = quant.getpalette()[: 255 * 3]
    out = Image.new("P", rgba.size, 0)
    out.putpalette([255, 255, 255] + pal + [0] * (3 * (256 - 1 - len(pal) // 3)))
    src = quant.load()
    dst = out.load()
    a = alpha.load()
    w, h = rgba.size
    for y in range(h):
        for x in range(w):
            dst[x, y] = 0 if a[x, y] < 128 else src[x, y] + 1
    out.info["transparency"] = 0
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "app", "images")
    os.makedirs(out, exist_ok=True)

    logo = palette_with_transparency(clock_face(150))
    logo.save(os.path.join(out, "logo.png"), transparency=0, optimize=True)
    # The same logo for a zoomed window, up to four times the 120 px logo.
    large = palette_with_transparency(clock_face(480))
    large.save(os.path.join(out, "logo-480.png"), transparency=0, optimize=True)

    about = clock_face(100, background=(255, 255, 255, 255)).convert("RGB")
    about.save(os.path.join(out, "about.jpg"), quality=92)

    for n in (256, 128, 64, 48, 32, 16):
        clock_face(n).save(os.path.join(out, f"icon-{n}.png"), optimize=True)


if __name__ == "__main__":
    main()
