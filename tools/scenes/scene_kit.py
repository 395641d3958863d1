"""What the ladder fights and the menu scenes both build: asset paths, the on-screen fight controls,
a stage's light, and the writer every scene file goes through."""
import json
import os

from .. import facts

tex = facts.texture
snd = facts.sound

# On-screen controls: name, picture, centre and size in 1280 x 800 units; left thumb, right thumb.
# The fights and the practice overlay put them in the same places.
BUTTONS = [("Up", "up", 196, 480, 120), ("Down", "down", 196, 720, 120), ("Left", "left", 76, 600, 120),
           ("Right", "right", 316, 600, 120), ("punch", "punch", 1005, 705, 150), ("kick", "kick", 1175, 675, 150),
           ("Block", "block", 1185, 509, 130), ("combo", "combo", 1021, 535, 130)]


def touch_button(name, picture, cx, cy, size):
    """A control anchored to the nearer bottom corner, so it keeps its thumb's place on any screen."""
    right_side = cx > 640
    anchor = [1, 1] if right_side else [0, 1]
    offset = [cx - 1280 if right_side else cx, cy - 800]
    return {"name": name, "components": [{"type": "TouchButton", "fields": {
        "anchor": anchor, "offset": offset, "size": [size, size],
        "picture": tex("hud/controls/" + picture), "pressed_picture": tex("hud/controls/%s_pressed" % picture)}}]}


def stage_light(stage):
    """The stage's own sun and ambient, as the arena model describes them."""
    lit = facts.stage_lighting(stage)
    return {"name": "Sun", "euler": lit["sun_euler"], "components": [
        {"type": "Light", "fields": {"color": lit["sun_color"] + [1], "intensity": lit["sun_intensity"],
                                     "ambient_color": lit["ambient"] + [1]}}]}


def text_of(doc):
    """A generated file's text: two-space indents and a final newline, the same bytes every time."""
    return json.dumps(doc, indent=2) + "\n"


def write(path, doc):
    """Writes a scene, template or state machine (path from the project root)."""
    path = os.path.join(facts.REPO, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text_of(doc))
