"""Scene objects the review sheets are made of: cameras, lights, fighters, arenas, guides."""
from .. import facts

# One frame of the screenshot run: the renderer steps the clip by this much before the shot.
FRAME = 1.0 / 60.0

HEROES = facts.HEROES + [facts.BOT]
ARENAS = facts.STAGES
CLIPS = facts.FIGHT_CLIPS
SHOWCASE_CLIPS = facts.SHOWCASE_CLIPS

# Facings, as euler angles: the models face +z, the sheet camera looks along +z.
FACE_CAMERA = [0, 180, 0]
FACE_RIGHT = [0, 90, 0]
FACE_LEFT = [0, -90, 0]


def camera(x, y, size, clear, z=-51.0, pitch=0.0):
    return {"name": "Camera", "position": [x, y, z], "euler": [pitch, 0, 0],
            "components": [{"type": "Camera", "fields": {
                "orthographic": True, "orthographic_size": size, "near_clip": 0.3,
                "far_clip": 200, "clear_color": list(clear) + [1]}}]}


def light(euler=(50, -30, 0), color=(1, 0.96, 0.9), intensity=1.1, ambient=(0.42, 0.44, 0.5)):
    return {"name": "Sun", "euler": list(euler), "components": [{"type": "Light", "fields": {
        "color": list(color) + [1], "intensity": intensity, "ambient_color": list(ambient) + [1]}}]}


def box(name, position, scale, color, unlit=True):
    return {"name": name, "position": list(position), "scale": list(scale), "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "cube", "color": list(color) + [1], "unlit": unlit}}]}


def ground_guides(half_width):
    """A floor line and a tick under the fighter's origin, so travel and sinking show."""
    return [box("FloorLine", [0, -0.06, 0.8], [2 * half_width, 0.12, 0.1], (0.36, 0.38, 0.44)),
            box("OriginTick", [0, -0.06, -0.9], [0.08, 0.5, 0.1], (0.85, 0.72, 0.3))]


def fighter(name, hero, position, euler, clip=None, at=0.0, library=CLIPS, marks=(), shadow=True, model=None,
            hidden=()):
    """A hero posed at `at` seconds into `clip` (None: the file's rest pose).

    The clip plays at a speed that carries it from 0 to `at` in the run's first frame, so a shot at
    0 s shows exactly that time, whatever it is, and fighters in one scene can show different times.
    """
    path = model or facts.hero_model(hero)
    comps = [{"type": "SkinnedModel", "fields": {"model": path, "clip_library": [library], "cast_shadow": shadow}}]
    if clip is not None:
        comps.append({"type": "LegacyAnimation", "fields": {
            "clip": clip, "play_automatically": True, "wrap_mode": "clamp_forever",
            "speed": round(at / FRAME, 6)}})
    children = [{"name": limb, "children": [{
        "name": "Mark", "scale": [0.7, 0.7, 0.7], "components": [{"type": "MeshRenderer", "fields": {
            "primitive": "sphere", "color": [1, 0.12, 0.1, 1], "unlit": True}}]}]} for limb in marks]
    children += [{"name": node, "active": False} for node in hidden]
    obj = {"name": name, "position": list(position), "euler": list(euler), "components": comps}
    if children:
        obj["children"] = children
    return obj


def model_object(name, path, position=(0, 0, 0), euler=(0, 0, 0)):
    return {"name": name, "position": list(position), "euler": list(euler), "components": [
        {"type": "SkinnedModel", "fields": {"model": path}}]}
