"""Collects glTF 2.0 objects and one binary buffer, and writes a .glb file."""
import json
import struct
import numpy as np

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
_COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
_DTYPES = {FLOAT: np.float32, UBYTE: np.uint8, USHORT: np.uint16, UINT: np.uint32}


def _clean(value):
    """Round floats so that the JSON stays short and identical from run to run."""
    if isinstance(value, float):
        r = round(value, 5)
        return 0.0 if r == 0 else r
    if isinstance(value, (np.floating,)):
        return _clean(float(value))
    if isinstance(value, (np.integer,)):
        return int(value)
    if isinstance(value, dict):
        # accessor bounds must match the stored float32 data exactly
        return {k: (v if k in ("min", "max") else _clean(v)) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [_clean(v) for v in value]
    return value


class GltfBuilder:
    def __init__(self, generator="Kickline model generator"):
        self.doc = {"asset": {"version": "2.0", "generator": generator}}
        self.bin = bytearray()
        self.extensions_used = []

    def _list(self, key):
        return self.doc.setdefault(key, [])

    def _append(self, key, obj):
        lst = self._list(key)
        lst.append(obj)
        return len(lst) - 1

    def use_extension(self, name):
        if name not in self.extensions_used:
            self.extensions_used.append(name)

    # --- raw data -------------------------------------------------------
    def buffer_view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.bin.extend(data)
        return self._append("bufferViews", view)

    def accessor(self, array, component=FLOAT, kind=None, target=None, minmax=False, normalized=False):
        arr = np.ascontiguousarray(np.asarray(array).astype(_DTYPES[component]))
        if kind is None:
            kind = "SCALAR" if arr.ndim == 1 else {2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}[arr.shape[1]]
        count = arr.shape[0]
        view = self.buffer_view(arr.tobytes(), target)
        acc = {"bufferView": view, "componentType": component, "count": int(count), "type": kind}
        if normalized:
            acc["normalized"] = True
        if minmax:
            flat = arr.reshape(count, -1)
            acc["min"] = [float(v) if component == FLOAT else int(v) for v in flat.min(axis=0)]
            acc["max"] = [float(v) if component == FLOAT else int(v) for v in flat.max(axis=0)]
        return self._append("accessors", acc)

    # --- scene graph ----------------------------------------------------
    def node(self, name, translation=None, rotation=None, scale=None, mesh=None, skin=None,
             camera=None, extras=None):
        n = {"name": name}
        if translation is not None and any(abs(v) > 1e-9 for v in translation):
            n["translation"] = [float(v) for v in translation]
        if rotation is not None and abs(rotation[3] - 1.0) > 1e-9:
            n["rotation"] = [float(v) for v in rotation]
        if scale is not None and any(abs(v - 1.0) > 1e-9 for v in scale):
            n["scale"] = [float(v) for v in scale]
        if mesh is not None:
            n["mesh"] = mesh
        if skin is not None:
            n["skin"] = skin
        if camera is not None:
            n["camera"] = camera
        if extras:
            n["extras"] = extras
        return self._append("nodes", n)

    def add_child(self, parent, child):
        self.doc["nodes"][parent].setdefault("children", []).append(child)

    def node_index(self, name):
        for i, n in enumerate(self.doc.get("nodes", [])):
            if n["name"] == name:
                return i
        raise KeyError(name)

    def scene(self, name, roots, extras=None):
        s = {"name": name, "nodes": list(roots)}
        if extras:
            s["extras"] = extras
        idx = self._append("scenes", s)
        self.doc["scene"] = 0
        return idx

    # --- look -----------------------------------------------------------
    def image_png(self, png_bytes, name):
        view = self.buffer_view(png_bytes)
        return self._append("images", {"name": name, "bufferView": view, "mimeType": "image/png"})

    def texture(self, image, nearest=False, clamp=False):
        if "samplers" not in self.doc:
            self.doc["samplers"] = [
                {"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497},
                {"magFilter": 9729, "minFilter": 9729, "wrapS": 33071, "wrapT": 33071},
            ]
        return self._append("textures", {"sampler": 1 if clamp else 0, "source": image})

    def material(self, name, texture=None, color=(1, 1, 1, 1), metallic=0.0, roughness=0.85,
                 emissive=None, emissive_texture=False, unlit=False, blend=False, double_sided=False,
                 extras=None):
        pbr = {"baseColorFactor": [float(c) for c in color], "metallicFactor": metallic,
               "roughnessFactor": roughness}
        if texture is not None:
            pbr["baseColorTexture"] = {"index": texture}
        m = {"name": name, "pbrMetallicRoughness": pbr}
        if emissive is not None:
            m["emissiveFactor"] = [float(c) for c in emissive]
            if emissive_texture and texture is not None:
                m["emissiveTexture"] = {"index": texture}
        if unlit:
            self.use_extension("KHR_materials_unlit")
            m["extensions"] = {"KHR_materials_unlit": {}}
        if blend:
            m["alphaMode"] = "BLEND"
        if double_sided:
            m["doubleSided"] = True
        if extras:
            m["extras"] = extras
        return self._append("materials", m)

    # --- geometry -------------------------------------------------------
    def mesh(self, name, primitives):
        """primitives: list of dicts with positions, normals, uvs, indices, material,
        optional joints (n x 4 ints) and weights (n x 4 floats)."""
        prims = []
        for p in primitives:
            attrs = {
                "POSITION": self.accessor(p["positions"], FLOAT, "VEC3", ARRAY_BUFFER, minmax=True),
                "NORMAL": self.accessor(p["normals"], FLOAT, "VEC3", ARRAY_BUFFER),
                "TEXCOORD_0": self.accessor(p["uvs"], FLOAT, "VEC2", ARRAY_BUFFER),
            }
            if p.get("joints") is not None:
                attrs["JOINTS_0"] = self.accessor(p["joints"], UBYTE, "VEC4", ARRAY_BUFFER)
                attrs["WEIGHTS_0"] = self.accessor(p["weights"], FLOAT, "VEC4", ARRAY_BUFFER)
            idx_type = USHORT if len(p["positions"]) < 65536 else UINT
            prim = {"attributes": attrs,
                    "indices": self.accessor(np.asarray(p["indices"]).reshape(-1), idx_type, "SCALAR",
                                             ELEMENT_ARRAY_BUFFER),
                    "material": p["material"], "mode": 4}
            if p.get("extras"):
                prim["extras"] = p["extras"]
            prims.append(prim)
        return self._append("meshes", {"name": name, "primitives": prims})

    def skin(self, name, joints, inverse_binds, skeleton=None):
        ibm = np.array([m.T.reshape(16) for m in inverse_binds])  # column-major
        s = {"name": name, "joints": list(joints),
             "inverseBindMatrices": self.accessor(ibm, FLOAT, "MAT4")}
        if skeleton is not None:
            s["skeleton"] = skeleton
        return self._append("skins", s)

    def camera(self, name, yfov_deg=40.0, znear=0.3, zfar=300.0, aspect=None):
        import math
        persp = {"yfov": math.radians(yfov_deg), "znear": znear, "zfar": zfar}
        if aspect:
            persp["aspectRatio"] = aspect
        return self._append("cameras", {"name": name, "type": "perspective", "perspective": persp})

    def animation(self, name, tracks, extras=None):
        """tracks: list of (node, path, times, values); equal time arrays share one accessor."""
        samplers, channels, inputs = [], [], {}
        for node, path, times, values in tracks:
            times = np.asarray(times, dtype=np.float32)
            key = times.tobytes()
            if key not in inputs:
                inputs[key] = self.accessor(times, FLOAT, "SCALAR", minmax=True)
            kind = {"rotation": "VEC4", "translation": "VEC3", "scale": "VEC3", "weights": "SCALAR"}[path]
            out = self.accessor(np.asarray(values, dtype=np.float32), FLOAT, kind)
            samplers.append({"input": inputs[key], "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        a = {"name": name, "channels": channels, "samplers": samplers}
        if extras is not None:
            a["extras"] = extras
        return self._append("animations", a)

    # --- output ---------------------------------------------------------
    def glb_bytes(self):
        while len(self.bin) % 4:
            self.bin.append(0)
        doc = dict(self.doc)
        if self.extensions_used:
            doc["extensionsUsed"] = list(self.extensions_used)
        if self.bin:
            doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(_clean(doc), separators=(",", ":"), ensure_ascii=True).encode("utf-8")
        while len(text) % 4:
            text += b" "
        chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
        if self.bin:
            chunks += struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        return struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks

    def write(self, path):
        data = self.glb_bytes()
        with open(path, "wb") as f:
            f.write(data)
        return len(data)
