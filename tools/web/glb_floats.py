"""The page's copies of the models: every float the models carry (vertices, normals, skin weights,
bone tracks) rounded to fewer mantissa bits, so the packs gzip smaller. The numbers stay 32-bit
floats where they were (the loader reads the same file layout); only their low bits become zeros.

Key times are left whole: a clip's length and its keys' frames stay exactly what the desktop reads.
At 10 bits a value moves by at most 1/2048 of itself: a millimetre at a two-metre fighter's head,
three hundredths of a degree on a bone, a quarter of a texel on a 512 picture (the packs gzip
45 KB smaller than at 12 bits). Normals keep 7 bits: a fifth of a degree, which no light shows,
for 26 KB less."""
import json
import struct
import sys
from array import array

KEEP_BITS = 10
NORMAL_BITS = 7
FLOAT = 5126
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT2": 4, "MAT3": 9, "MAT4": 16}


def _chunks(glb):
    if len(glb) < 20 or glb[:4] != b"glTF":
        raise ValueError("not a binary glTF file")
    json_len, json_type = struct.unpack_from("<II", glb, 12)
    if json_type != 0x4E4F534A:
        raise ValueError("the first chunk is not JSON")
    doc = json.loads(glb[20:20 + json_len])
    bin_at = 20 + json_len
    if bin_at + 8 > len(glb):
        return doc, None, None
    bin_len, bin_type = struct.unpack_from("<II", glb, bin_at)
    if bin_type != 0x004E4942:
        return doc, None, None
    return doc, bin_at + 8, bin_len


def round_floats(glb, keep_bits=KEEP_BITS):
    """glb bytes -> the same model with its float accessors (not its key times) rounded."""
    doc, data_at, data_len = _chunks(glb)
    if data_at is None:
        return glb
    times = {s["input"] for a in doc.get("animations", []) for s in a.get("samplers", [])}
    normals = {p["attributes"]["NORMAL"] for m in doc.get("meshes", []) for p in m.get("primitives", [])
               if "NORMAL" in p.get("attributes", {})}
    out = bytearray(glb)
    done = set()  # a view shared by two accessors is rounded once
    for i, acc in enumerate(doc.get("accessors", [])):
        if acc.get("componentType") != FLOAT or i in times or "bufferView" not in acc or acc.get("sparse"):
            continue
        view = doc["bufferViews"][acc["bufferView"]]
        if view.get("buffer", 0) != 0:
            continue
        width = WIDTH[acc["type"]]
        drop = 23 - (min(keep_bits, NORMAL_BITS) if i in normals else keep_bits)
        half, mask = 1 << (drop - 1), ~((1 << drop) - 1) & 0xFFFFFFFF
        stride = view.get("byteStride") or 4 * width
        start = data_at + view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        for n in range(acc["count"]):
            at = start + n * stride
            if at in done:
                continue
            done.add(at)
            if at + 4 * width > data_at + data_len:
                raise ValueError(f"accessor {i} runs past the binary chunk")
            words = array("I", bytes(out[at:at + 4 * width]))
            if sys.byteorder == "big":
                words.byteswap()
            for k, w in enumerate(words):
                exponent = (w >> 23) & 0xFF
                if exponent == 0xFF:
                    continue  # infinities and NaNs stay as they are
                rounded = (w + half) & mask
                if ((rounded >> 23) & 0xFF) == 0xFF:
                    continue  # would round up to infinity
                words[k] = rounded
            if sys.byteorder == "big":
                words.byteswap()
            out[at:at + 4 * width] = words.tobytes()
    return bytes(out)
