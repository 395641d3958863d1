"""The page's copies of the models: thinner and rounder, yet every track samples where it did."""
import json
import os
import struct
import unittest
from array import array

from .glb_floats import KEEP_BITS, NORMAL_BITS, round_floats
from .glb_images import squeeze_images
from .glb_keys import TOLERANCE, WIDTH, _slerp, drop_keys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CLIPS = os.path.join(ROOT, "assets", "models", "clips", "fighter_moves.glb")


def tracks(glb):
    """{(animation, node, path): (times, values)} of a binary glTF file."""
    json_len = struct.unpack_from("<I", glb, 12)[0]
    doc = json.loads(glb[20:20 + json_len])
    data_at = 20 + json_len + 8

    def rows(i, width):
        acc = doc["accessors"][i]
        at = data_at + doc["bufferViews"][acc["bufferView"]].get("byteOffset", 0) + acc.get("byteOffset", 0)
        flat = array("f", glb[at:at + 4 * width * acc["count"]])
        return [list(flat[k * width:(k + 1) * width]) for k in range(acc["count"])]

    out = {}
    for anim in doc["animations"]:
        for ch in anim["channels"]:
            s = anim["samplers"][ch["sampler"]]
            path = ch["target"]["path"]
            out[(anim["name"], ch["target"]["node"], path)] = (
                [r[0] for r in rows(s["input"], 1)], rows(s["output"], WIDTH[path]))
    return out


def sample(path, times, values, t):
    if t <= times[0]:
        return values[0]
    if t >= times[-1]:
        return values[-1]
    k = max(i for i in range(len(times)) if times[i] <= t)
    s = (t - times[k]) / (times[k + 1] - times[k])
    if path == "rotation":
        return _slerp(values[k], values[k + 1], s)
    return [a + (b - a) * s for a, b in zip(values[k], values[k + 1])]


class ModelPackingTest(unittest.TestCase):
    def test_thinned_and_rounded_clips_sample_where_the_originals_do(self):
        with open(CLIPS, "rb") as f:
            original = f.read()
        packed = round_floats(drop_keys(original))
        self.assertLess(len(packed), len(original))
        before, after = tracks(original), tracks(packed)
        self.assertEqual(before.keys(), after.keys())
        dropped = 0
        for name, (times, values) in before.items():
            path = name[2]
            new_times, new_values = after[name]
            with self.subTest(track=name):
                # the ends stay exactly: a clip's length and its first pose do not move
                self.assertEqual((new_times[0], new_times[-1]), (times[0], times[-1]))
                self.assertTrue(set(new_times) <= set(times), "key times are never rounded")
                for t, want in zip(times, values):
                    got = sample(path, new_times, new_values, t)
                    err = max(abs(a - b) for a, b in zip(got, want))
                    if path == "rotation":
                        err = min(err, max(abs(a + b) for a, b in zip(got, want)))
                    self.assertLessEqual(err, TOLERANCE[path] + 2.0 ** -KEEP_BITS * max(1.0, max(map(abs, want))))
            dropped += len(times) - len(new_times)
        self.assertGreater(dropped, 0)

    def test_rounding_keeps_specials_and_files_without_tracks_alone(self):
        # one float accessor of four values: zero, a negative, a value that rounds up, infinity
        values = array("f", [0.0, -1.2345678, 1.99999988, float("inf")]).tobytes()
        doc = {"asset": {"version": "2.0"}, "buffers": [{"byteLength": 16}],
               "bufferViews": [{"buffer": 0, "byteLength": 16}],
               "accessors": [{"bufferView": 0, "componentType": 5126, "count": 1, "type": "VEC4"}]}
        text = json.dumps(doc).encode()
        text += b" " * (-len(text) % 4)
        glb = struct.pack("<III", 0x46546C67, 2, 28 + len(text) + 16)
        glb += struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", 16, 0x004E4942) + values
        got = array("f", round_floats(glb)[-16:])
        self.assertEqual(got[0], 0.0)
        self.assertLess(got[1], 0.0)
        self.assertLessEqual(abs(got[1] + 1.2345678), 1.2345678 * 2.0 ** -(KEEP_BITS + 1))  # half a step
        self.assertEqual(got[2], 2.0)
        self.assertEqual(got[3], float("inf"))
        self.assertIs(drop_keys(glb), glb)

    def test_normals_keep_fewer_bits_than_positions(self):
        value = 0.618034  # a normal's component, and a position's
        values = array("f", [value] * 6).tobytes()
        doc = {"asset": {"version": "2.0"}, "buffers": [{"byteLength": 24}],
               "bufferViews": [{"buffer": 0, "byteLength": 12}, {"buffer": 0, "byteOffset": 12, "byteLength": 12}],
               "accessors": [{"bufferView": v, "componentType": 5126, "count": 1, "type": "VEC3"} for v in (0, 1)],
               "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}}]}]}
        text = json.dumps(doc).encode()
        text += b" " * (-len(text) % 4)
        glb = struct.pack("<III", 0x46546C67, 2, 28 + len(text) + 24)
        glb += struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", 24, 0x004E4942) + values
        words = array("I", round_floats(glb)[-24:])
        for word, bits in ((words[0], KEEP_BITS), (words[3], NORMAL_BITS)):
            self.assertEqual(word & ((1 << (23 - bits)) - 1), 0)
            self.assertLessEqual(abs(array("f", struct.pack("<I", word))[0] - value), value * 2.0 ** -(bits + 1))
        self.assertNotEqual(words[0], words[3])

    def test_squeezed_pictures_leave_every_other_view_whole(self):
        # views: floats, a picture, more floats, the same picture again; the binary chunk is laid
        # out anew around the shorter pictures
        floats_a, floats_b = array("f", [1.5, -2.0, 3.25]).tobytes(), array("f", [7.0]).tobytes()
        picture = b"\x89PNG" + bytes(range(40))
        parts = [floats_a, picture, floats_b, picture]
        views, blob = [], b""
        for part in parts:
            views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(part)})
            blob += part + b"\0" * (-len(part) % 4)
        doc = {"asset": {"version": "2.0"}, "buffers": [{"byteLength": len(blob)}], "bufferViews": views,
               "images": [{"bufferView": 1, "mimeType": "image/png"}, {"bufferView": 3, "mimeType": "image/png"}]}
        text = json.dumps(doc).encode()
        text += b" " * (-len(text) % 4)
        glb = struct.pack("<III", 0x46546C67, 2, 28 + len(text) + len(blob))
        glb += struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(blob), 0x004E4942) + blob
        squeezed = []
        out = squeeze_images(glb, lambda png: squeezed.append(png) or png[:7])
        self.assertEqual(squeezed, [picture])  # the same picture is squeezed once
        json_len = struct.unpack_from("<I", out, 12)[0]
        new = json.loads(out[20:20 + json_len])
        data_len = struct.unpack_from("<I", out, 20 + json_len)[0]
        data = out[28 + json_len:28 + json_len + data_len]
        self.assertEqual(struct.unpack_from("<I", out, 8)[0], len(out))
        self.assertEqual(new["buffers"][0]["byteLength"], data_len)
        got = [data[v["byteOffset"]:v["byteOffset"] + v["byteLength"]] for v in new["bufferViews"]]
        self.assertEqual(got, [floats_a, picture[:7], floats_b, picture[:7]])
        self.assertTrue(all(v["byteOffset"] % 4 == 0 for v in new["bufferViews"]))
        self.assertIs(squeeze_images(glb, lambda png: png), glb)  # nothing smaller: the file as it was


if __name__ == "__main__":
    unittest.main()
