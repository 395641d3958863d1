"""The page's copies of the clip files (models made only of bone tracks): a key that the keys beside
it already give, by the same linear or spherical blend the game samples with, is left out. The
first and last key of every track stay, so a clip's length does not change; every value the game
samples moves by less than the tolerances below."""
import json
import math
import struct
from array import array

# Largest change allowed where a key is left out: a bone's offset in model units (a fighter is about
# 7.5 tall: 0.6 mm of a grown-up), a rotation's quaternion component (a few hundredths of a degree),
# a scale.
TOLERANCE = {"translation": 2.5e-3, "rotation": 5e-4, "scale": 5e-4}
FLOAT = 5126
WIDTH = {"translation": 3, "rotation": 4, "scale": 3}


def _slerp(a, b, s):
    dot = sum(x * y for x, y in zip(a, b))
    if dot < 0:  # the short way round, as the game's blend goes
        b, dot = [-x for x in b], -dot
    if dot > 0.9995:
        r = [x + (y - x) * s for x, y in zip(a, b)]
    else:
        theta = math.acos(min(1.0, dot))
        sa, sb = math.sin((1 - s) * theta), math.sin(s * theta)
        r = [(x * sa + y * sb) / math.sin(theta) for x, y in zip(a, b)]
    n = math.sqrt(sum(x * x for x in r)) or 1.0
    return [x / n for x in r]


def _error(path, want, got):
    if path == "rotation":  # q and -q are the same turn
        return min(max(abs(x - y) for x, y in zip(want, got)), max(abs(x + y) for x, y in zip(want, got)))
    return max(abs(x - y) for x, y in zip(want, got))


def kept_keys(path, times, values):
    """Indices of the keys to keep in one linear track."""
    n = len(times)
    if n <= 2:
        return list(range(n))
    tol = TOLERANCE[path]
    kept = [0]
    for i in range(1, n - 1):
        a, b = kept[-1], i + 1
        span = times[b] - times[a]
        for j in range(a + 1, b):
            s = (times[j] - times[a]) / span if span > 0 else 0.0
            if path == "rotation":
                got = _slerp(values[a], values[b], s)
            else:
                got = [x + (y - x) * s for x, y in zip(values[a], values[b])]
            if _error(path, values[j], got) > tol:
                kept.append(i)
                break
    kept.append(n - 1)
    return kept


def drop_keys(glb):
    """glb bytes -> the same clips with fewer keys; files with meshes, skins or pictures as they are."""
    if len(glb) < 28 or glb[:4] != b"glTF":
        raise ValueError("not a binary glTF file")
    json_len = struct.unpack_from("<I", glb, 12)[0]
    doc = json.loads(glb[20:20 + json_len])
    if doc.get("meshes") or doc.get("skins") or doc.get("images") or doc.get("extensionsUsed"):
        return glb
    # Only files whose every accessor is a track's: the file is written anew from its tracks.
    used = {i for a in doc.get("animations", []) for smp in a.get("samplers", []) for i in (smp["input"], smp["output"])}
    if not used or used != set(range(len(doc.get("accessors", [])))):
        return glb
    data_at = 20 + json_len + 8
    data_len = struct.unpack_from("<I", glb, 20 + json_len)[0]
    accessors, views = doc.get("accessors", []), doc.get("bufferViews", [])

    def floats(i, width):
        acc = accessors[i]
        view = views[acc["bufferView"]]
        if acc.get("componentType") != FLOAT or acc.get("sparse") or view.get("byteStride"):
            return None
        at = data_at + view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        if at + 4 * width * acc["count"] > data_at + data_len:
            raise ValueError(f"accessor {i} runs past the binary chunk")
        flat = array("f", glb[at:at + 4 * width * acc["count"]])
        return [list(flat[k * width:(k + 1) * width]) for k in range(acc["count"])]

    new_accessors, new_views, blob = [], [], bytearray()

    def add(rows, kind, with_bounds):
        flat = array("f", [x for r in rows for x in r])
        new_views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": 4 * len(flat)})
        blob.extend(flat.tobytes())
        acc = {"bufferView": len(new_views) - 1, "componentType": FLOAT, "count": len(rows), "type": kind}
        if with_bounds:
            acc["min"] = [min(r[c] for r in rows) for c in range(len(rows[0]))]
            acc["max"] = [max(r[c] for r in rows) for c in range(len(rows[0]))]
        new_accessors.append(acc)
        return len(new_accessors) - 1

    inputs = {}  # (old input, kept keys) -> new input: tracks with the same keys share their times
    for anim in doc.get("animations", []):
        for ch in anim.get("channels", []):
            sampler = anim["samplers"][ch["sampler"]]
            path = ch["target"].get("path")
            if path not in WIDTH or sampler.get("interpolation", "LINEAR") not in ("LINEAR", "STEP"):
                return glb  # weights or cubic splines: not ours to thin out
            if "_done" in sampler:
                return glb  # a sampler shared by two channels
            times = floats(sampler["input"], 1)
            values = floats(sampler["output"], WIDTH[path])
            if times is None or values is None or len(times) != len(values):
                return glb
            t = [r[0] for r in times]
            keep = kept_keys(path, t, values) if sampler.get("interpolation", "LINEAR") == "LINEAR" else list(range(len(t)))
            key = (sampler["input"], tuple(keep))
            if key not in inputs:
                inputs[key] = add([times[k] for k in keep], "SCALAR", True)
            sampler["input"] = inputs[key]
            sampler["output"] = add([values[k] for k in keep], "VEC4" if path == "rotation" else "VEC3", False)
            sampler["_done"] = True
    for anim in doc.get("animations", []):
        for sampler in anim.get("samplers", []):
            if not sampler.pop("_done", False):
                return glb  # a sampler no channel drives: leave the file whole
    doc["accessors"], doc["bufferViews"] = new_accessors, new_views
    doc["buffers"] = [{"byteLength": len(blob)}]
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    blob += b"\0" * (-len(blob) % 4)
    out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(blob))
    out += struct.pack("<II", len(text), 0x4E4F534A) + text
    out += struct.pack("<II", len(blob), 0x004E4942) + bytes(blob)
    return out if len(out) < len(glb) else glb
