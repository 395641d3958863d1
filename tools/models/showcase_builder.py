"""The move showcase's attacker (with the ten equipment pieces and the prop VuKhi) and
defender (with the "head" node that carries the head collider)."""
import math
import numpy as np
from .body_builder import BodyBuilder
from .hero_builder import build_hero
from .mathutil import normalize
from .mesh_builder import MeshBuilder, ring_ellipse
from .png_io import encode_png
from .skeleton import SKELETON
from .static_parts import cylinder
from .texture_atlas import Atlas

W = SKELETON.rest_world
GEAR = {"pad": (26, 30, 38), "blue": (34, 90, 200), "white": (236, 236, 236), "steel": (200, 206, 214),
        "grip": (90, 40, 28), "gold": (220, 170, 40)}


class GearKit:
    """Builds rigid pieces in the local space of the joint that carries them."""

    def __init__(self, gb, hero):
        self.gb = gb
        self.hero = hero
        self.atlas = Atlas(GEAR)
        self.mat = None

    def material(self):
        if self.mat is None:
            tex = self.gb.texture(self.gb.image_png(encode_png(self.atlas.pixels()), "Gear_atlas"))
            self.mat = self.gb.material("Gear", texture=tex, roughness=0.6)
        return self.mat

    def _node(self, name, mb, joint, extras=None):
        local = MeshBuilder()
        for p, uv, w, g in zip(mb.pos, mb.uv, mb.wts, mb.groups):
            local.vertex(np.asarray(p) - W[joint], uv, {}, g)
        local.tris = list(mb.tris)
        mesh = self.gb.mesh(name, [local.primitive(self.material())])
        return self.gb.node(name, translation=np.zeros(3), mesh=mesh, extras=extras)

    def uv(self, name):
        u = self.atlas.uv(name)
        return lambda p, s: u

    def limb_tube(self, name, joint, child, s0, s1, radius, colour, front_bias=0.0):
        a, b = W[joint], W[child]
        d = normalize(b - a)
        f = normalize(np.array([0, 0, 1.0]) - d * d[2])
        side = normalize(np.cross(d, f))
        L = np.linalg.norm(b - a)
        mb = MeshBuilder()
        rings = []
        for s in (s0, (s0 + s1) / 2, s1):
            c = a + d * (L * s) + f * front_bias
            rings.append((c, side, f, ring_ellipse(12, radius, radius * 1.05), s))
        mb.tube(rings, self.uv(colour), lambda p, s: {}, cap_start=True, cap_end=True)
        return lambda gb: self._node(name, mb, joint)

    def shell(self, name, joint, y0, y1, grow, colour):
        bb = BodyBuilder(self.hero, self.atlas)
        mb = MeshBuilder()
        rings = [bb._torso_ring(y0 + (y1 - y0) * i / 4, grow=grow) for i in range(5)]
        mb.tube(rings, self.uv(colour), lambda p, s: {}, cap_start=False, cap_end=False)
        if name == "Belt":
            knot = np.array([0.0, (y0 + y1) / 2, bb._torso_section((y0 + y1) / 2)[1] * grow + 0.02])
            mb.blob(knot, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.16, 0.1, 0.06), 8, 4, self.uv(colour), lambda p, l: {})
            for sx in (-1, 1):
                cylinder(mb, knot, knot + [0.12 * sx, -0.5, 0.03], 0.05, self.atlas.uv(colour), sides=6)
        return lambda gb: self._node(name, mb, joint)

    def knee_pad(self, name, joint, colour):
        c = W[joint] + np.array([0, 0.02, 0.2])
        mb = MeshBuilder()
        mb.blob(c, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.3, 0.3, 0.16), 10, 6, self.uv(colour), lambda p, l: {})
        return lambda gb: self._node(name, mb, joint)

    def sword(self):
        """VuKhi: a sabre held in the right fist, blade along the thumb side."""
        grip = W["R_Hand"] - W["R_HandJoint"] * 0 - np.array([0, 0, 0])
        g = W["R_Hand"]
        mb = MeshBuilder()
        st = self.atlas.uv("steel")
        cylinder(mb, g + [0, 0, -0.35], g + [0, 0, 0.35], 0.07, self.atlas.uv("grip"), sides=8)
        cylinder(mb, g + [0, 0, 0.35], g + [0, 0, 0.42], 0.2, self.atlas.uv("gold"), sides=10)
        # a gently curved blade in segments
        prev = g + np.array([0, 0, 0.42])
        for i in range(1, 7):
            t = i / 6
            cur = g + np.array([0, 0.35 * t * t, 0.42 + 2.6 * t])
            cylinder(mb, prev, cur, 0.09 * (1 - 0.7 * t) + 0.02, st, sides=4)
            prev = cur
        del grip
        return lambda gb: self._node("VuKhi", mb, "R_HandJoint", extras={"prop": True})


def head_node(gb, hero):
    local = np.array([0.0, 0.4, 0.08])
    return gb.node("head", translation=local,
                   extras={"tag": "head", "collider": {"type": "sphere", "radius": 0.55, "trigger": False}})


def build_attacker(hero, path):
    from .gltf_builder import GltfBuilder
    gb = GltfBuilder()
    kit = GearKit(gb, hero)
    extra = {
        "R_LowerArm": [kit.limb_tube("HandR", "R_LowerArm", "R_HandJoint", 0.25, 0.9, 0.27, "blue")],
        "L_LowerArm": [kit.limb_tube("HandL", "L_LowerArm", "L_HandJoint", 0.25, 0.9, 0.27, "blue")],
        "Chest": [kit.shell("Body", "Chest", 5.0, 6.02, 1.1, "pad")],
        "Hips": [kit.shell("Belt", "Hips", 4.22, 4.5, 1.1, "blue")],
        "L_UpLeg": [kit.limb_tube("Thigh1", "L_UpLeg", "L_LowLeg", 0.6, 0.9, 0.46, "pad")],
        "R_UpLeg": [kit.limb_tube("Thigh2", "R_UpLeg", "R_LowLeg", 0.6, 0.9, 0.46, "pad")],
        "L_LowLeg": [kit.knee_pad("Knee1", "L_LowLeg", "blue"),
                     kit.limb_tube("Knee3", "L_LowLeg", "L_FootJoint", 0.15, 0.85, 0.3, "white", 0.04)],
        "R_LowLeg": [kit.knee_pad("Knee2", "R_LowLeg", "blue"),
                     kit.limb_tube("Knee4", "R_LowLeg", "R_FootJoint", 0.15, 0.85, 0.3, "white", 0.04)],
        "R_HandJoint": [kit.sword()],
        "Head": [lambda g: head_node(g, hero)],
    }
    return build_hero(hero, path, extra_nodes=extra, gb=gb)


def build_defender(hero, path):
    from .gltf_builder import GltfBuilder
    gb = GltfBuilder()
    return build_hero(hero, path, extra_nodes={"Head": [lambda g: head_node(g, hero)]}, gb=gb)
