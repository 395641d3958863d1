"""Writes the shared skeleton as glTF nodes (joints plus the four limb nodes)."""
import numpy as np
from .skeleton import SKELETON


# suggested trigger spheres of the four limb nodes (in the skeleton's units, before the hero scale)
LIMB_COLLIDERS = {"L_Hand": 0.4, "R_Hand": 0.4, "L_Foot": 0.45, "R_Foot": 0.45}


def add_skeleton(gb, scale=1.0, extra=None):
    """Adds Root and every joint and limb node. `extra` maps a joint name to a list of
    (name, local translation, kwargs) child nodes. Returns (name -> node index, root index)."""
    sk = SKELETON
    nodes = {}
    for name in sk.all_nodes():
        t = sk.rest_local(name)
        kw = {"scale": (scale, scale, scale)} if name == "Root" else {}
        if name in LIMB_COLLIDERS:
            kw["extras"] = {"collider": {"type": "sphere", "radius": LIMB_COLLIDERS[name], "trigger": True},
                            "tag": "b_"}
        nodes[name] = gb.node(name, translation=t, **kw)
    for name in sk.all_nodes():
        parent = sk.parent[name]
        if parent is not None:
            gb.add_child(nodes[parent], nodes[name])
    for joint, children in (extra or {}).items():
        for child in children:
            gb.add_child(nodes[joint], child)
    return nodes, nodes["Root"]


def inverse_binds(scale=1.0):
    out = []
    for name in SKELETON.names:
        m = np.eye(4)
        m[:3, :3] = np.eye(3) / scale
        m[:3, 3] = -SKELETON.rest_world[name]
        out.append(m)
    return out


def joint_index():
    return {n: i for i, n in enumerate(SKELETON.names)}


def add_skin(gb, nodes, name, scale):
    return gb.skin(name, [nodes[n] for n in SKELETON.names], inverse_binds(scale), skeleton=nodes["Root"])
