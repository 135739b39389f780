#!/usr/bin/env python3
"""Draws the Kalvo icon, a stopwatch, and writes res/Kalvo.ico.

Nine images: 48, 32 and 16 pixels square, each with a 16-colour, a
256-colour and a 24-bit colour bitmap, and a 1-bit transparency mask.
Standard library only; run it again after changing the picture:
    python3 res/make_icon.py
"""
import math
import os
import struct

SIZES = (48, 32, 16)
BIT_COUNTS = (4, 8, 24)

# The picture uses colours of the standard 16-colour palette only, so the
# same drawing comes out identical at every colour depth.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, GREY, RED, WHITE, SILVER, BLUE = 0, 1, 8, 9, 15, 7, 4


def draw(size):
    """Returns the stopwatch as rows (top first) of palette indices, or None
    where the pixel is transparent."""
    s = size / 48.0
    cx, cy = size / 2.0, size * 0.56
    r_outer = 19.5 * s
    r_face = r_outer - max(1.0, 2.5 * s)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            dx, dy = px - cx, py - cy
            d = math.hypot(dx, dy)
            colour = None
            # Crown and its stem on top, the start button at the upper right.
            if abs(dx) <= 3.5 * s and cy - r_outer - 6 * s <= py <= cy - r_outer - 3 * s:
                colour = DARK_RED
            elif abs(dx) <= 1.6 * s + 0.3 and cy - r_outer - 3 * s < py <= cy - r_outer + 1:
                colour = GREY
            else:
                bx, by = cx + 0.78 * r_outer, cy - 0.78 * r_outer
                if math.hypot(px - bx, py - by) <= 3.2 * s + 0.4:
                    colour = DARK_RED
            if d <= r_outer:
                colour = BLACK if d > r_face else WHITE
                if colour == WHITE:
                    colour = face_pixel(dx, dy, d, r_face, s)
            row.append(colour)
        rows.append(row)
    return rows


def face_pixel(dx, dy, d, r_face, s):
    """The dial: twelve ticks, a red sweep from twelve to four o'clock
    (the period being measured) and one hand."""
    angle = math.degrees(math.atan2(dx, -dy)) % 360  # 0 at twelve, clockwise
    if d >= r_face - 3.5 * s and min(angle % 30, 30 - angle % 30) * math.pi / 180 * d < 0.9 * s + 0.35:
        return BLACK
    # The hand points at four o'clock (120 degrees).
    hand = math.radians(120)
    hx, hy = math.sin(hand), -math.cos(hand)
    along = dx * hx + dy * hy
    across = abs(dx * hy - dy * hx)
    if -1.5 * s <= along <= r_face - 3 * s and across <= 1.2 * s + 0.3:
        return BLUE
    if d <= 2.2 * s + 0.5:
        return BLUE
    if angle <= 120 and d <= r_face - 4.5 * s:
        return RED
    return WHITE


def palette_for(bit_count):
    colours = PALETTE16 if bit_count == 4 else PALETTE16 + [(0, 0, 0)] * 240
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def pad_row(data):
    return data + b"\0" * (-len(data) % 4)


def image_bytes(size, bit_count):
    """One icon image: BITMAPINFOHEADER (double height for the mask), palette,
    XOR bitmap and AND mask, rows bottom first."""
    rows = draw(size)
    xor_rows = []
    and_rows = []
    for row in reversed(rows):
        indices = [BLACK if c is None else c for c in row]
        if bit_count == 4:
            data = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        elif bit_count == 8:
            data = bytes(indices)
        else:
            data = b"".join(bytes((PALETTE16[i][2], PALETTE16[i][1], PALETTE16[i][0]))
                            for i in indices)
        xor_rows.append(pad_row(data))
        mask = 0
        bits = bytearray()
        for x, c in enumerate(row):
            mask = (mask << 1) | (1 if c is None else 0)
            if x % 8 == 7:
                bits.append(mask)
                mask = 0
        and_rows.append(pad_row(bytes(bits)))
    xor = b"".join(xor_rows)
    and_mask = b"".join(and_rows)
    palette = palette_for(bit_count) if bit_count <= 8 else b""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + palette + xor + and_mask


def icon_file():
    images = [(size, bits, image_bytes(size, bits))
              for size in SIZES for bits in BIT_COUNTS]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        colour_count = 16 if bits == 4 else 0
        out += struct.pack("<BBBBHHII", size, size, colour_count, 0, 1, bits,
                           len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in images)


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Kalvo.ico")
    with open(path, "wb") as f:
        f.write(icon_file())
