"""Writes a GIF of solid frames of any size in a second, where ImageMagick takes minutes on a
large one: compressed as encoders do, so that no decoder spends long on it beyond its pixels.

Usage: solid_gif.py FILE WIDTH HEIGHT FRAME...   FRAME: WIDTHxHEIGHT:COLOUR[:DELAY[:PIXELS]]
WIDTH x HEIGHT is the logical screen; a frame may claim more (a decoder walks every pixel of
it and keeps those on the screen). COLOUR is an index into the table red, blue, lime, white;
DELAY is in hundredths of a second (10 unless given); PIXELS, when given, is how many pixels
the frame's compressed data makes, more than its rectangle holds for a hostile one.
"""
import sys

TABLE = bytes([255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 255])
CLEAR, END, FIRST = 4, 5, 6


def lzw(colour, pixels):
    """LZW for one colour: each code stands for a run one pixel longer than the last, so a
    picture of a hundred million pixels takes a few tens of thousands of codes."""
    out, acc, bits = bytearray(), 0, 0

    def put(code, width):
        nonlocal acc, bits
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8

    width, free, longest, left = 3, FIRST, 1, pixels
    put(CLEAR, width)
    while left:
        take = min(longest, left)
        put(colour if take == 1 else FIRST + take - 2, width)
        left -= take
        if free >= 1 << width and width < 12:
            width += 1
        if not left:
            break
        if free >= 4095:
            put(CLEAR, width)
            width, free, longest = 3, FIRST, 1
        else:
            free += 1
            longest = take + 1
    put(END, width)
    if bits:
        out.append(acc)
    data = bytes(out)
    return b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255)) + b"\x00"


def frame(description):
    parts = description.split(":")
    w, h = (int(side) for side in parts[0].split("x"))
    colour = int(parts[1])
    delay = int(parts[2]) if len(parts) > 2 else 10
    pixels = int(parts[3]) if len(parts) > 3 else w * h
    # A run of one pixel is the colour's own code, which a two-bit table keeps below CLEAR.
    assert 0 <= colour < 4
    control = b"\x21\xf9\x04\x00" + delay.to_bytes(2, "little") + b"\x00\x00"
    return control + b"\x2c" + bytes(4) + w.to_bytes(2, "little") + h.to_bytes(2, "little") + b"\x00\x02" + lzw(
        colour, pixels)


def main():
    path, w, h, frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    head = b"GIF89a" + w.to_bytes(2, "little") + h.to_bytes(2, "little") + bytes([0x81, 0, 0]) + TABLE
    loop = b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00" if len(frames) > 1 else b""
    with open(path, "wb") as out:
        out.write(head + loop + b"".join(frame(each) for each in frames) + b"\x3b")


main()
