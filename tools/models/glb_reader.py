"""Reads the .glb files that the generator writes, for the preview renderer: nodes, skinned
meshes, materials with their textures, and animations sampled by node name."""
import json
import struct
import numpy as np
from .mathutil import quat_to_matrix, slerp
from .png_io import decode_png

_DT = {5126: np.float32, 5121: np.uint8, 5123: np.uint16, 5125: np.uint32}
_N = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


class GlbFile:
    def __init__(self, path):
        data = open(path, "rb").read()
        magic, _, _ = struct.unpack("<III", data[:12])
        assert magic == 0x46546C67
        jlen = struct.unpack("<I", data[12:16])[0]
        self.doc = json.loads(data[20:20 + jlen])
        self.bin = b""
        if len(data) > 20 + jlen:
            blen = struct.unpack("<I", data[20 + jlen:24 + jlen])[0]
            self.bin = data[28 + jlen:28 + jlen + blen]
        self.nodes = self.doc.get("nodes", [])
        self.names = [n.get("name", "") for n in self.nodes]
        self.parent = {}
        for i, n in enumerate(self.nodes):
            for c in n.get("children", []):
                self.parent[c] = i
        self._images = {}

    def accessor(self, idx):
        a = self.doc["accessors"][idx]
        v = self.doc["bufferViews"][a["bufferView"]]
        n = _N[a["type"]]
        off = v.get("byteOffset", 0) + a.get("byteOffset", 0)
        arr = np.frombuffer(self.bin, dtype=_DT[a["componentType"]], count=a["count"] * n, offset=off)
        return arr.reshape(a["count"], n) if n > 1 else arr.copy()

    def image(self, tex_idx):
        if tex_idx not in self._images:
            src = self.doc["textures"][tex_idx]["source"]
            im = self.doc["images"][src]
            v = self.doc["bufferViews"][im["bufferView"]]
            raw = self.bin[v.get("byteOffset", 0):v.get("byteOffset", 0) + v["byteLength"]]
            self._images[tex_idx] = decode_png(raw)
        return self._images[tex_idx]

    def local_trs(self, i):
        n = self.nodes[i]
        return (np.array(n.get("translation", [0, 0, 0]), dtype=np.float64),
                np.array(n.get("rotation", [0, 0, 0, 1]), dtype=np.float64),
                np.array(n.get("scale", [1, 1, 1]), dtype=np.float64))

    def animation_names(self):
        return [a["name"] for a in self.doc.get("animations", [])]

    def animation(self, name):
        for a in self.doc.get("animations", []):
            if a["name"] == name:
                return a
        raise KeyError(name)

    def sample(self, name, t):
        """{node name: {path: value}} at time t (clamped to the clip)."""
        a = self.animation(name)
        out = {}
        for ch in a["channels"]:
            s = a["samplers"][ch["sampler"]]
            times = self.accessor(s["input"]).astype(np.float64)
            vals = self.accessor(s["output"]).astype(np.float64)
            path = ch["target"]["path"]
            if t <= times[0]:
                v = vals[0]
            elif t >= times[-1]:
                v = vals[-1]
            else:
                k = int(np.searchsorted(times, t, side="right")) - 1
                f = (t - times[k]) / (times[k + 1] - times[k])
                v = slerp(vals[k], vals[k + 1], f) if path == "rotation" else vals[k] * (1 - f) + vals[k + 1] * f
            out.setdefault(self.names[ch["target"]["node"]], {})[path] = v
        return out

    def length(self, name):
        a = self.animation(name)
        return max(float(self.doc["accessors"][s["input"]]["max"][0]) for s in a["samplers"])


def trs(t, q, s):
    m = np.eye(4)
    m[:3, :3] = quat_to_matrix(q) * s[None, :]
    m[:3, 3] = t
    return m


class PosedModel:
    """A model file placed in the world, posed by clip samples applied by node name."""

    def __init__(self, glb, world=np.eye(4)):
        self.f = glb
        self.world = world
        self.overrides = {}
        self.hidden = set()

    def apply(self, samples):
        for name, paths in samples.items():
            self.overrides.setdefault(name, {}).update(paths)

    def world_matrices(self):
        f = self.f
        mats = {}

        def visit(i, parent_m):
            t, q, s = f.local_trs(i)
            o = self.overrides.get(f.names[i])
            if o:
                t = o.get("translation", t)
                q = o.get("rotation", q)
                s = o.get("scale", s)
            m = parent_m @ trs(t, q, s)
            mats[i] = m
            for c in f.nodes[i].get("children", []):
                visit(c, m)
        scene = f.doc["scenes"][f.doc.get("scene", 0)]
        for r in scene["nodes"]:
            visit(r, self.world)
        return mats

    def node_position(self, name):
        mats = self.world_matrices()
        return mats[self.f.names.index(name)][:3, 3]

    def triangles(self):
        """World-space triangles grouped by material: list of (positions, normals, uvs, material)."""
        f = self.f
        mats = self.world_matrices()
        out = []
        for i, n in enumerate(f.nodes):
            if "mesh" not in n or n["name"] in self.hidden:
                continue
            # hidden ancestors hide the mesh too
            j, hidden = i, False
            while j in f.parent:
                j = f.parent[j]
                if f.names[j] in self.hidden:
                    hidden = True
            if hidden:
                continue
            for p in f.doc["meshes"][n["mesh"]]["primitives"]:
                at = p["attributes"]
                pos = f.accessor(at["POSITION"]).astype(np.float64)
                nor = f.accessor(at["NORMAL"]).astype(np.float64)
                uv = f.accessor(at["TEXCOORD_0"]).astype(np.float64) if "TEXCOORD_0" in at else np.zeros((len(pos), 2))
                if "skin" in n:
                    sk = f.doc["skins"][n["skin"]]
                    ibm = f.accessor(sk["inverseBindMatrices"]).reshape(-1, 4, 4).transpose(0, 2, 1)
                    jm = np.array([mats[j] @ ibm[k] for k, j in enumerate(sk["joints"])])
                    joints = f.accessor(at["JOINTS_0"]).astype(np.int64)
                    w = f.accessor(at["WEIGHTS_0"]).astype(np.float64)
                    m = np.einsum("vk,vkij->vij", w, jm[joints])
                    ph = np.concatenate([pos, np.ones((len(pos), 1))], axis=1)
                    wp = np.einsum("vij,vj->vi", m, ph)[:, :3]
                    wn = np.einsum("vij,vj->vi", m[:, :3, :3], nor)
                else:
                    m = mats[i]
                    wp = pos @ m[:3, :3].T + m[:3, 3]
                    if abs(np.linalg.det(m[:3, :3])) < 1e-12:
                        continue
                    wn = nor @ np.linalg.inv(m[:3, :3])
                wn /= np.maximum(np.linalg.norm(wn, axis=1, keepdims=True), 1e-9)
                idx = f.accessor(p["indices"]).astype(np.int64).reshape(-1, 3)
                out.append((wp[idx], wn[idx], uv[idx], self.material(p.get("material"))))
        return out

    def material(self, idx):
        if idx is None:
            return {"color": np.ones(4), "tex": None, "unlit": False, "blend": False, "emissive": np.zeros(3)}
        m = self.f.doc["materials"][idx]
        pbr = m.get("pbrMetallicRoughness", {})
        tex = pbr.get("baseColorTexture")
        return {"color": np.array(pbr.get("baseColorFactor", [1, 1, 1, 1])),
                "tex": self.f.image(tex["index"]) if tex else None,
                "unlit": "KHR_materials_unlit" in m.get("extensions", {}),
                "blend": m.get("alphaMode") == "BLEND",
                "emissive": np.array(m.get("emissiveFactor", [0, 0, 0])),
                "name": m.get("name", "")}
