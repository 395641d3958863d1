"""Writes a clip library: the shared skeleton (no mesh) with every clip as a glTF animation.
Every joint below Root gets a rotation channel in every clip, Hips also a translation channel,
so cross-fades never leave a joint behind."""
import numpy as np
from .gltf_builder import GltfBuilder
from .rig_nodes import add_skeleton


def write_library(clips, path, name):
    gb = GltfBuilder()
    nodes, root = add_skeleton(gb, 1.0)
    rows = []
    for clip in clips:
        times, rots, hips = clip.sample()
        tracks = []
        end = np.array([times[0], times[-1]])
        for joint, q in rots.items():
            if np.abs(q - q[0]).max() < 1e-5:
                tracks.append((nodes[joint], "rotation", end, np.array([q[0], q[0]])))
            else:
                tracks.append((nodes[joint], "rotation", times, q))
        tracks.append((nodes["Hips"], "translation", times, hips))
        gb.animation(clip.name, tracks, extras=clip.extras())
        rows.append(clip)
    gb.scene(name, [root], extras={"clips": len(clips), "fps": 30,
                                   "standing_capsule": {"height": 7.5, "center": 3.75},
                                   "note": "capsule values are for a fighter 7.5 tall; scale them with the hero"})
    size = gb.write(path)
    return size, rows
