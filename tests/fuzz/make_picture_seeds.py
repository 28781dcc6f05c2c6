#!/usr/bin/python3
"""Writes the picture seeds of corpus/pictures: a BMP of every header, depth and coding the
program reads, and JPEGs (baseline, progressive, grey, CMYK, data after the end marker).
The BMPs are written here byte by byte, so that each variant is exactly the one named;
the JPEGs by ImageMagick. Usage: make_picture_seeds.py OUTPUT_DIR"""
import os
import struct
import subprocess
import sys
import tempfile

W, H = 24, 16


def rgb(x, y):
    return (x * 10 % 256, y * 15 % 256, (x + y) * 5 % 256)


def index16(x, y):
    # Runs of three in the top half, a new colour at every pixel in the bottom half, so
    # that both run and absolute coding show up.
    return (x // 3 + y) % 16 if y < H // 2 else (x + 3 * y) % 16


PALETTE16 = [(k * 16, 255 - k * 16, (k * 40) % 256) for k in range(16)]


def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(size, width, height, bits, compression, image_size, colours, extra=b""):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression,
                         image_size, 2835, 2835, colours, 0)
    header += extra
    return header + b"\0" * (size - len(header))


def rows(top_down=False):
    return range(H) if top_down else range(H - 1, -1, -1)


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def pixels_24(top_down=False):
    return b"".join(pad(b"".join(bytes(rgb(x, y)[::-1]) for x in range(W)))
                    for y in rows(top_down))


def pixels_indexed(bits, value):
    out = b""
    for y in rows():
        bitstring = "".join(format(value(x, y), "0%db" % bits) for x in range(W))
        bitstring += "0" * (-len(bitstring) % 8)
        out += pad(bytes(int(bitstring[i:i + 8], 2) for i in range(0, len(bitstring), 8)))
    return out


def palette_bytes(colours, quad=True):
    return b"".join(bytes((b, g, r)) + (b"\0" if quad else b"") for r, g, b in colours)


def bmp(header, palette, pixels):
    offset = 14 + len(header) + len(palette)
    return file_header(offset + len(pixels), offset) + header + palette + pixels


def rle(value, nibbles):
    out = b""
    for y in rows():
        line = [value(x, y) for x in range(W)]
        x = 0
        while x < W:
            run = 1
            while x + run < W and run < 255 and line[x + run] == line[x]:
                run += 1
            if run >= 2:
                v = line[x]
                out += bytes((run, v * 17 if nibbles else v))
                x += run
                continue
            # Absolute: as far as the next run of two, at least three pixels.
            end = x
            while end < W and end - x < 255 and not (end + 1 < W and line[end] == line[end + 1]):
                end += 1
            if end - x < 3:
                out += bytes((1, line[x] * 17 if nibbles else line[x]))
                x += 1
                continue
            block = line[x:end]
            if nibbles:
                data = bytes((block[i] << 4) | (block[i + 1] if i + 1 < len(block) else 0)
                             for i in range(0, len(block), 2))
            else:
                data = bytes(block)
            out += bytes((0, len(block))) + data + b"\0" * (len(data) % 2)
            x = end
        out += b"\0\0"  # end of line
    return out + b"\0\x01"  # end of bitmap


def core_header(bits):
    return struct.pack("<IHHHH", 12, W, H, 1, bits)


def seeds():
    grey256 = [(k, k, 255 - k) for k in range(256)]
    value8 = lambda x, y: (x * 7 + y * 13) % 256
    mono = lambda x, y: (x + y) % 2
    yield "core-24.bmp", bmp(core_header(24), b"", pixels_24())
    yield "core-8.bmp", bmp(core_header(8), palette_bytes(grey256, quad=False),
                            pixels_indexed(8, value8))
    yield "core-1.bmp", bmp(core_header(1), palette_bytes([(0, 0, 0), (255, 255, 255)], False),
                            pixels_indexed(1, mono))
    px = pixels_24()
    yield "info-24.bmp", bmp(info_header(40, W, H, 24, 0, len(px), 0), b"", px)
    px = pixels_24(top_down=True)
    yield "info-24-top-down.bmp", bmp(info_header(40, W, -H, 24, 0, len(px), 0), b"", px)
    px = pixels_indexed(8, value8)
    yield "info-8.bmp", bmp(info_header(40, W, H, 8, 0, len(px), 256), palette_bytes(grey256), px)
    px = pixels_indexed(4, index16)
    yield "info-4.bmp", bmp(info_header(40, W, H, 4, 0, len(px), 16), palette_bytes(PALETTE16), px)
    px = pixels_indexed(1, mono)
    yield "info-1.bmp", bmp(info_header(40, W, H, 1, 0, len(px), 2),
                            palette_bytes([(200, 0, 0), (0, 0, 200)]), px)
    px = rle(index16, nibbles=False)
    yield "info-rle8.bmp", bmp(info_header(40, W, H, 8, 1, len(px), 16),
                               palette_bytes(PALETTE16), px)
    px = rle(index16, nibbles=True)
    yield "info-rle4.bmp", bmp(info_header(40, W, H, 4, 2, len(px), 16),
                               palette_bytes(PALETTE16), px)

    def pixels_16(pack):
        return b"".join(pad(b"".join(struct.pack("<H", pack(*rgb(x, y))) for x in range(W)))
                        for y in rows())
    px = pixels_16(lambda r, g, b: (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
    yield "info-16.bmp", bmp(info_header(40, W, H, 16, 0, len(px), 0), b"", px)
    p565 = lambda r, g, b: (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
    px = pixels_16(p565)
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    yield "info-bitfields-565.bmp", bmp(info_header(40, W, H, 16, 3, len(px), 0), masks, px)
    px = pixels_16(p565)
    yield "v4-bitfields-565.bmp", bmp(info_header(108, W, H, 16, 3, len(px), 0,
                                                  masks + struct.pack("<I", 0)), b"", px)
    px = b"".join(b"".join(bytes(rgb(x, y)[::-1]) + b"\0" for x in range(W)) for y in rows())
    yield "info-32.bmp", bmp(info_header(40, W, H, 32, 0, len(px), 0), b"", px)
    px = b"".join(b"".join(struct.pack("<I", r << 24 | g << 16 | b << 8) for r, g, b in
                           (rgb(x, y) for x in range(W))) for y in rows())
    yield "v5-bitfields-32.bmp", bmp(info_header(124, W, H, 32, 3, len(px), 0,
                                                 struct.pack("<IIII", 0xFF000000, 0xFF0000,
                                                             0xFF00, 0)), b"", px)


def jpegs(out):
    with tempfile.TemporaryDirectory() as work:
        ppm = os.path.join(work, "picture.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (W * 4, H * 4))
            f.write(b"".join(bytes(rgb(x // 2, y // 2)) for y in range(H * 4) for x in range(W * 4)))
        variants = {
            "baseline.jpg": ["-quality", "90"],
            "baseline-420.jpg": ["-quality", "75", "-sampling-factor", "2x2"],
            "progressive.jpg": ["-quality", "90", "-interlace", "JPEG"],
            "grey.jpg": ["-colorspace", "Gray"],
            "cmyk.jpg": ["-colorspace", "CMYK"],
        }
        for name, options in variants.items():
            subprocess.run(["convert", ppm, "-strip", *options, os.path.join(out, name)],
                           check=True)
        with open(os.path.join(out, "baseline.jpg"), "rb") as f:
            whole = f.read()
        with open(os.path.join(out, "trailing-data.jpg"), "wb") as f:
            f.write(whole + bytes((k * 37) % 256 for k in range(4096)))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    jpegs(out)


main()
