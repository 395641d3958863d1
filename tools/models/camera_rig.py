"""The showcase camera rig: CameraRotate (pivot between the fighters) > CameraBoom > Camera,
with the legacy camera clips that the move browser and the benches play."""
import math
import numpy as np
from .gltf_builder import GltfBuilder
from .mathutil import matrix_to_quat, quat_axis_angle, rot_y, frame_from, normalize

TARGET = np.array([0.0, 3.6, 0.0])
FPS = 30


def look_quat(eye, target=TARGET):
    """Rotation that points a glTF camera (looking down its -z) from eye at target."""
    f = normalize(target - eye)
    z = -f
    x = normalize(np.cross([0, 1.0, 0], z))
    y = np.cross(z, x)
    return matrix_to_quat(np.column_stack([x, y, z]))


# clip name -> (length, loop, keys of (t, yaw degrees, boom (x, y, z)))
CLIPS = {
    "CameraSubmission1": (2.4, False, [(0, 0, (0, 4.5, -14)), (1.2, 40, (0, 2.2, -9)), (2.4, 70, (0, 3.0, -10))]),
    "CameraStunt1": (1.4, False, [(0, -35, (0, 1.6, -12)), (0.7, 0, (0, 3.5, -13)), (1.4, 35, (0, 6.0, -15))]),
    "CameraCelebrate1": (2.4, False, [(0, 0, (0, 4.5, -14)), (1.2, 90, (0, 5.5, -12)), (2.4, 180, (0, 6.5, -13))]),
    "CameraDie1": (1.6, False, [(0, 0, (0, 4.5, -14)), (0.8, 10, (0, 3.0, -9)), (1.6, 15, (0, 1.6, -7.5))]),
    "CameraDie2": (1.6, False, [(0, 0, (0, 4.5, -14)), (0.8, -40, (0, 3.5, -11)), (1.6, -75, (0, 2.4, -10))]),
    "CameraDie3": (1.6, False, [(0, 0, (0, 4.5, -14)), (0.8, 45, (0, 7.0, -12)), (1.6, 80, (0, 10.0, -10))]),
    "camera": (8.0, True, [(0, 0, (0, 4.5, -14)), (2, 90, (0, 5.0, -14)), (4, 180, (0, 4.5, -14)),
                           (6, 270, (0, 5.0, -14)), (8, 360, (0, 4.5, -14))]),
}


def _smooth(keys, t):
    for i in range(len(keys) - 1):
        if keys[i][0] <= t <= keys[i + 1][0]:
            s = (t - keys[i][0]) / (keys[i + 1][0] - keys[i][0])
            s = s * s * (3 - 2 * s)
            yaw = keys[i][1] + (keys[i + 1][1] - keys[i][1]) * s
            boom = np.array(keys[i][2]) + (np.array(keys[i + 1][2]) - np.array(keys[i][2])) * s
            return yaw, boom
    return keys[-1][1], np.array(keys[-1][2])


def build_camera_rig(path):
    gb = GltfBuilder()
    cam = gb.camera("ShowcaseCamera", yfov_deg=38.0)
    boom0 = np.array([0, 4.5, -14.0])
    camera = gb.node("Camera", rotation=look_quat(boom0 - 0), camera=cam)
    boom = gb.node("CameraBoom", translation=boom0)
    rig = gb.node("CameraRotate")
    gb.add_child(rig, boom)
    gb.add_child(boom, camera)
    for name, (length, loop, keys) in CLIPS.items():
        n = int(round(length * FPS))
        times = np.array([length * k / n for k in range(n + 1)])
        rots, booms, looks = [], [], []
        for t in times:
            yaw, b = _smooth(keys, t)
            q = quat_axis_angle([0, 1, 0], yaw)
            if rots and np.dot(rots[-1], q) < 0:
                q = -q
            rots.append(q)
            booms.append(b)
            lq = look_quat(b)
            if looks and np.dot(looks[-1], lq) < 0:
                lq = -lq
            looks.append(lq)
        gb.animation(name, [(rig, "rotation", times, np.array(rots)), (boom, "translation", times, np.array(booms)),
                            (camera, "rotation", times, np.array(looks))],
                     extras={"loop": loop, "hit_time": None})
    gb.scene("CameraRig", [rig], extras={"pivot": "CameraRotate"})
    return gb.write(path)
