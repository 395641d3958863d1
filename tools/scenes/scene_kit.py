"""What the ladder fights and the menu scenes both build: asset paths, the on-screen fight controls,
a stage's light, and the writer every scene file goes through."""
import json
import os

from .. import facts

tex = facts.texture
snd = facts.sound

# On-screen controls: name, picture, centre and size in 1280 x 800 units; left thumb, right thumb.
# The fights and the practice overlay put them in the same places. At 16:10 (the narrowest screen)
# the standing fighters' toes come down to about y 492 between x 320 and 955; a fighter knocked out
# against a wall lies full length on the floor, out to x 150 or 1135, no lower than about 460. So
# every button starts below those lines (the D-pad is a little smaller to fit under Up's).
BUTTONS = [("Up", "up", 196, 535, 102), ("Down", "down", 196, 739, 102), ("Left", "left", 94, 637, 102),
           ("Right", "right", 298, 637, 102), ("punch", "punch", 1005, 712, 150), ("kick", "kick", 1175, 695, 150),
           ("Block", "block", 1185, 550, 130), ("combo", "combo", 1025, 560, 130)]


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
