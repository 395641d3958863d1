"""Advance widths read straight from the Debian font files, so labels can be sized to fit.

Only the tables needed for widths are parsed (head, hhea, hmtx, cmap format 4);
kerning is ignored, which makes measured text a little wider than drawn: safe for fitting.
"""
import struct

DISPLAY_FILE = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"
BODY_FILES = {
    "regular": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
    "medium": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
    "bold": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
    "black": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf",
}


class FontMetrics:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        head = tables["head"][0]
        self.units_per_em = struct.unpack(">H", data[head + 18: head + 20])[0]
        hhea = tables["hhea"][0]
        self.ascender, self.descender = struct.unpack(">hh", data[hhea + 4: hhea + 8])
        num_hmetrics = struct.unpack(">H", data[hhea + 34: hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i: hmtx + 4 * i + 2])[0]
                         for i in range(num_hmetrics)]
        self.glyph_of = self._read_cmap(data, tables["cmap"][0])
        # Cap height from OS/2 when present (version 2+), else a Bebas-like guess.
        self.cap_height = int(self.units_per_em * 0.7)
        if "OS/2" in tables:
            os2 = tables["OS/2"][0]
            version = struct.unpack(">H", data[os2: os2 + 2])[0]
            if version >= 2:
                self.cap_height = struct.unpack(">h", data[os2 + 88: os2 + 90])[0]

    @staticmethod
    def _read_cmap(data, cmap):
        count = struct.unpack(">H", data[cmap + 2: cmap + 4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i: cmap + 12 + 8 * i])
            sub = cmap + offset
            if struct.unpack(">H", data[sub: sub + 2])[0] == 4 and platform in (0, 3):
                return FontMetrics._read_format4(data, sub)
        raise ValueError("no format 4 cmap")

    @staticmethod
    def _read_format4(data, sub):
        seg_x2 = struct.unpack(">H", data[sub + 6: sub + 8])[0]
        n = seg_x2 // 2
        ends = struct.unpack(">%dH" % n, data[sub + 14: sub + 14 + seg_x2])
        starts_at = sub + 16 + seg_x2
        starts = struct.unpack(">%dH" % n, data[starts_at: starts_at + seg_x2])
        deltas = struct.unpack(">%dh" % n, data[starts_at + seg_x2: starts_at + 2 * seg_x2])
        range_at = starts_at + 2 * seg_x2
        ranges = struct.unpack(">%dH" % n, data[range_at: range_at + seg_x2])
        mapping = {}
        for k in range(n):
            for code in range(starts[k], min(ends[k], 0xFFFE) + 1):
                if ranges[k] == 0:
                    glyph = (code + deltas[k]) & 0xFFFF
                else:
                    at = range_at + 2 * k + ranges[k] + 2 * (code - starts[k])
                    glyph = struct.unpack(">H", data[at: at + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[k]) & 0xFFFF
                if glyph:
                    mapping[code] = glyph
        return mapping

    def advance(self, ch):
        glyph = self.glyph_of.get(ord(ch), 0)
        return self.advances[min(glyph, len(self.advances) - 1)]

    def width(self, text, size, spacing=0.0):
        """Width in pixels of one line at font size `size` (letter spacing in pixels)."""
        units = sum(self.advance(c) for c in text)
        return units * size / self.units_per_em + spacing * max(len(text) - 1, 0)

    def fit_size(self, text, max_width, max_size, spacing=0.0):
        """Largest size not above max_size at which the widest line fits max_width."""
        size = max_size
        for line in text.split("\n"):
            w = self.width(line, max_size, spacing)
            if w > max_width:
                size = min(size, max_size * max_width / w)
        return size


_cache = {}


def display():
    if "display" not in _cache:
        _cache["display"] = FontMetrics(DISPLAY_FILE)
    return _cache["display"]


def body(weight="bold"):
    key = "body-" + weight
    if key not in _cache:
        _cache[key] = FontMetrics(BODY_FILES[weight])
    return _cache[key]
