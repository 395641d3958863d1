"""Just enough PNG for the studio: reads a render's colour, writes RGBA."""
import struct
import subprocess
import zlib

import numpy as np


def read_rgb(path):
    """The colour of a PNG as an (h, w, 3) uint8 array (decoded by netpbm's pngtopnm)."""
    ppm = subprocess.run(["pngtopnm", path], check=True, capture_output=True).stdout
    # header: P6 <w> <h> <max>, one whitespace byte, then the samples
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", path + ": unexpected netpbm output"
    w, h = int(fields[1]), int(fields[2])
    return np.frombuffer(ppm[pos + 1:pos + 1 + w * h * 3], np.uint8).reshape(h, w, 3)


def write(path, rgba):
    h, w, _ = rgba.shape
    raw = np.concatenate([np.zeros((h, 1), np.uint8), rgba.astype(np.uint8).reshape(h, w * 4)], axis=1)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw.tobytes(), 9)) + chunk(b"IEND", b""))
