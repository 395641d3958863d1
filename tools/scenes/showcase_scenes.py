"""The move showcase's test scenes: the two move browsers, the pad, clip and gear benches, the two
touch joystick benches, the demo fighter and the display case.

Each stands on the dojo under its own light and has a way out: a back button in the top-right
corner (which no showcase screen uses) and the back key, both to the Extras list. The immediate-mode
screens here are in raw screen pixels, laid out for 1280 x 800. catalogue.py calls write_all().
"""
import json
import os
import struct

from .. import facts
from . import make_scenes
from .menu_scenes import GOLD, MIST, at, call, node, text
from .scene_kit import tex

SHOWCASE_CLIPS = [facts.SHOWCASE_CLIPS]
ATTACKER = "assets/models/showcase/attacker.glb"
DEFENDER = "assets/models/showcase/defender.glb"
CAMERA_RIG = "assets/models/showcase/camera_rig.glb"
DEMO_FIGHTER = facts.hero_model("sena")
STAGE = "dojo"
CLEAR = [0.05, 0.06, 0.1, 1]

# The attacker stands left facing +x, the defender right facing -x, about the spacing the exchanges
# were animated at, round the rig's pivot.
ATTACKER_AT, DEFENDER_AT = -2.2, 2.2

# (scene name, Extras card title, card line), in build order.
SCENES = [
    ("MoveBrowser", "MOVE BROWSER", "Every exchange of the two showcase fighters, one tap each."),
    ("MoveBrowserScript", "MOVE LIST", "The same browser in its second build, counting its list."),
    ("PadBench", "PAD BENCH", "Submission, punch, kick and clinch on four pad buttons."),
    ("ClipBench", "CLIP BENCH", "Single clips, the orbit camera, a sabre and delayed hits."),
    ("GearBench", "GEAR BENCH", "Show and hide each piece of the attacker's gear."),
    ("TouchBench2D", "TOUCH BENCH 2D", "Walk and jump a flat body with three thumb pads."),
    ("TouchBench3D", "TOUCH BENCH 3D", "The same pads on a solid body that remembers its flags."),
    ("DemoFighter", "DEMO FIGHTER", "A state-machine fighter: keys for moves, sliders for variants."),
    ("DisplayCase", "DISPLAY CASE", "A spinning coin, a sprite burst, a model to turn, a camera."),
]


# --- model files ---

def glb_nodes(path):
    """{node name: path from the model's root} of a generated .glb (its JSON chunk only)."""
    with open(os.path.join(facts.REPO, path), "rb") as f:
        f.seek(12)
        length = struct.unpack("<I", f.read(4))[0]
        f.seek(20)
        doc = json.loads(f.read(length))
    nodes = doc["nodes"]
    parent = {}
    for i, n in enumerate(nodes):
        for c in n.get("children", []):
            parent[c] = i
    out = {}
    for i, n in enumerate(nodes):
        names, at_ = [], i
        while at_ is not None:
            names.append(nodes[at_]["name"])
            at_ = parent.get(at_)
        out[n["name"]] = "/".join(reversed(names))
    return out


ATTACKER_NODES = glb_nodes(ATTACKER)
DEFENDER_NODES = glb_nodes(DEFENDER)


# --- shared pieces ---

def stage():
    # the ladder scenes own the arenas and their lights
    return make_scenes.arena(STAGE)


def camera_rig():
    """The rig with its camera clips; the camera looks down the rig camera node's -z, as glTF's do."""
    return {"name": "CameraRotate", "components": [
        {"type": "SkinnedModel", "fields": {"model": CAMERA_RIG}},
        {"type": "LegacyAnimation", "fields": {"play_automatically": False}}], "children": [
        {"name": "Camera", "children": [
            {"name": "Eye", "tag": "MainCamera", "euler": [0, 180, 0], "components": [
                {"type": "Camera", "fields": {"field_of_view": 38, "near_clip": 0.3, "far_clip": 300,
                                              "clear_color": CLEAR}}]}]}]}


def fixed_camera(position, euler, fov=40):
    return {"name": "Camera", "tag": "MainCamera", "position": position, "euler": euler, "components": [
        {"type": "Camera", "fields": {"field_of_view": fov, "near_clip": 0.3, "far_clip": 300, "clear_color": CLEAR}}]}


def fighter(name, model, x, yaw, idle, components=None, children=None, sabre=False):
    o = {"name": name, "position": [x, 0, 0], "euler": [0, yaw, 0], "components": [
        {"type": "SkinnedModel", "fields": {"model": model, "clip_library": SHOWCASE_CLIPS, "cast_shadow": True}},
        {"type": "LegacyAnimation", "fields": {"clip": idle}}] + (components or [])}
    kids = list(children or [])
    if model == ATTACKER and not sabre:
        kids.append({"name": "VuKhi", "active": False})  # the sabre belongs to the clip bench
    if kids:
        o["children"] = kids
    return o


def attacker(components=None, children=None, sabre=False):
    return fighter("Attacker", ATTACKER, ATTACKER_AT, 90, "Idle1", components, children, sabre)


def defender(children=None):
    return fighter("Defender", DEFENDER, DEFENDER_AT, -90, "Idle2", children=children)


def canvas(title, hint, extra=None):
    """The panel layer: the scene's title, a hint line and the back button in the top-right corner."""
    return {"name": "Canvas", "components": [{"type": "PanelCanvas"}], "children": [
        # Beside the back button: the clip bench's buttons fill the top-left.
        node("Title", [at(-640, 16, 410, 60, anchor=(1, 0)), text(title, 44, GOLD, alignment="middle-right")]),
        node("Hint", [at(240, 748, 800, 40), text(hint, 26, MIST, font="body")]),
        node("BackToExtras", [at(-212, 16, 192, 60, anchor=(1, 0)),
                              {"type": "PanelImage", "fields": {"sprite": tex("ui/panel_btn_back")}},
                              {"type": "PanelButton", "fields": {
                                  "pressed_sprite": tex("ui/panel_btn_back_pressed"),
                                  "on_click": [call("WayBack", "BackToExtras", WAY_BACK)]}}]),
    ] + (extra or [])}


# The way back to Extras: its operation BackToExtras, and its back key doing the same.
WAY_BACK = "ExtrasWayBack"


def way_back():
    return {"name": "WayBack", "components": [{"type": WAY_BACK}]}


def scene(objects, title, hint, extra_panels=None):
    return {"objects": stage() + objects + [way_back(), canvas(title, hint, extra_panels)]}


# --- the move browsers ---

# One label per action, naming the exchange: the attacker model's clip, then the defender model's.
EXCHANGES = [
    ("Clinch1", "GetHit6"), ("Punch1", "GetHit1"), ("Punch2", "GetHit1"), ("Punch3", "dodges"),
    ("Punch4", "GetHit2"), ("Kick1", "GetHit2"), ("Kick2", "GetHit1"), ("Kick3", "GetHit2"),
    ("Kick4", "GetHit2"), ("Kick5", "Block1"), ("Kick6", "Block3"), ("Submission1", "GetHitSubMission1"),
    ("Stunt1", "Kick4"), ("Celebrate1", "Idle2"), ("Die1", "Kick6"), ("Die2", "Kick4"), ("Die3", "Punch2"),
    ("Dodge1", "Punch1"), ("Dodge2", "Punch2"), ("Dodge3", "Kick4"), ("Block1", "Kick5"), ("Block2", "Kick6"),
    ("Block3", "Punch4"), ("Idle2", "Idle1"), ("Idle1", "Idle2"), ("WalkForward1", "WalkForward1"),
    ("WalkBackward1", "WalkBackward1"), ("WalkRightward", "WalkRightward"), ("WalkLeftWard1", "WalkLeftWard1"),
    ("GetHit1", "Kick2"), ("GetHit2", "Kick3"), ("GetHit3", "Kick4"), ("GetHit6", "Clinch1"),
    ("GetHitSubMission1", "Submission1"),
]
BROWSER_LABELS = ["%s / %s" % e for e in EXCHANGES] + ["(rest)", "select 1"]
assert len(BROWSER_LABELS) == 36

# Twelve 44-pixel buttons show at once, down the left edge under the title.
LIST_BEGIN, LIST_SIZE, LIST_SHOW = [16, 84], [300, 44], 12


def browser_scene(component, title):
    fields = {"CameraRotate": "CameraRotate", "animationObject": "Attacker", "animationObject2": "Defender",
              "begin": LIST_BEGIN, "size": LIST_SIZE, "buttons": BROWSER_LABELS, "show": LIST_SHOW}
    return scene([camera_rig(), attacker(), defender(),
                  {"name": "Browser", "components": [{"type": component, "fields": fields}]}],
                 title, "Tap an exchange; scroll the list for more")


# --- the benches ---

def limb_path(model_nodes, owner, name):
    return owner + "/" + model_nodes[name]


# The defender's body colliders that the pad bench's clinch and submission may pass through.
BODY_COLLIDERS = [("Hips", 0.8), ("Chest", 0.85), ("L_UpLeg", 0.5), ("R_UpLeg", 0.5), ("L_LowLeg", 0.45),
                  ("R_LowLeg", 0.45)]


def head(model_nodes):
    return {"name": "head", "tag": "head", "components": [{"type": "SphereCollider", "fields": {"radius": 0.55}}]}


def pad_bench_scene():
    hand = {"name": "R_Hand", "components": [
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"radius": 0.4}},
        {"type": "HandCollision", "fields": {"animationObject2": "Defender"}}]}
    # Round the legs only: the attacker's own hands never reach its collider.
    body = [{"type": "Rigidbody", "fields": {"use_gravity": False, "mass": 70}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 1.9, 0], "height": 3.6, "radius": 0.5}}]
    fields = {"CameraRotate": "CameraRotate", "animationObject": "Attacker", "animationObject2": "Defender",
              "Button1": tex("hud/controls/bench_submission"), "Button2": tex("hud/controls/bench_punch"),
              "Button3": tex("hud/controls/bench_kick"), "Button4": tex("hud/controls/bench_clinch")}
    for i, (joint, _) in enumerate(BODY_COLLIDERS):
        fields["object%d" % (i + 1)] = limb_path(DEFENDER_NODES, "Defender", joint)
    pads = [{"name": joint, "components": [{"type": "SphereCollider", "fields": {"radius": r}}]}
            for joint, r in BODY_COLLIDERS]
    return scene([camera_rig(),
                  attacker(body + [{"type": "MyButtons", "fields": fields}], [hand]),
                  defender(pads + [head(DEFENDER_NODES)])],
                 "PAD BENCH", "Submission, punch, kick, clinch: the pad at the lower right")


CLIP_GRID = ["Clinch", "Orbit", "Rest", "Rest"]


def clip_bench_scene():
    fields = {"camera1": "CameraRotate", "animationObject": "Attacker", "animationObjec2": "Defender",
              "VuKhi": limb_path(ATTACKER_NODES, "Attacker", "VuKhi"), "buttons": CLIP_GRID}
    return scene([camera_rig(), attacker(sabre=True), defender(),
                  {"name": "Bench", "components": [{"type": "ClicktoPlay", "fields": fields}]}],
                 "CLIP BENCH", "Grid: Clinch repeats, Orbit circles the camera, Rest stops")


GEAR = ["HandR", "HandL", "Body", "Belt", "Thigh1", "Thigh2", "Knee1", "Knee2", "Knee3", "Knee4"]
GEAR_LABELS = ["Forearm guards", "Chest protector", "Belt", "Thigh pads", "Knee and shin guards",
               "(spare 5)", "(spare 6)", "(spare 7)", "(spare 8)", "(spare 9)", "select 1"]


def gear_bench_scene():
    fields = {piece: limb_path(ATTACKER_NODES, "Attacker", piece) for piece in GEAR}
    fields.update({"begin": LIST_BEGIN, "size": LIST_SIZE, "buttons": GEAR_LABELS, "show": 8})
    return scene([camera_rig(), attacker(), defender(),
                  {"name": "Bench", "components": [{"type": "CustomCharacter", "fields": fields}]}],
                 "GEAR BENCH", "Tap a piece to show or hide it")


# --- the touch joystick benches ---

# Thumb pads: the two sides under the left thumb, the jump under the right.
PADS = [("guiLeft", "left", [40, -210], [0, 1]), ("guiRight", "right", [230, -210], [0, 1]),
        ("guiJump", "up", [-210, -210], [1, 1])]
# With a jump force of 50 a body of 0.125 gains 8 units a second in its one force step: it leaves
# the floor at about 7.8 and rises about 3 units, over a third of the fighter's height.
BENCH_MASS = 0.125


def pads():
    return [{"name": name, "components": [{"type": "ScreenImage", "fields": {
        "texture": tex("hud/controls/" + picture), "rect": offset + [170, 170], "anchor": anchor, "sort_order": 1}}]}
            for name, picture, offset, anchor in PADS]


def touch_bench_scene(component, two_d):
    if two_d:
        body = [{"type": "Body2D", "fields": {"mass": BENCH_MASS}},
                {"type": "BoxCollider2D", "fields": {"offset": [0, 3.75], "size": [2, 7.5]}}]
        ground = [{"name": "Ground2D", "position": [0, -1, 0], "components": [
                      {"type": "BoxCollider2D", "fields": {"size": [80, 2]}}]},
                  {"name": "WallLeft2D", "position": [-17, 10, 0], "components": [
                      {"type": "BoxCollider2D", "fields": {"size": [2, 20]}}]},
                  {"name": "WallRight2D", "position": [17, 10, 0], "components": [
                      {"type": "BoxCollider2D", "fields": {"size": [2, 20]}}]}]
    else:
        body = [{"type": "Rigidbody", "fields": {"mass": BENCH_MASS}},
                {"type": "CapsuleCollider", "fields": {"center": [0, 3.8, 0], "height": 7.4, "radius": 1.0}}]
        ground = []
    fields = {name: name for name, _, _, _ in PADS}
    fields["animationObject"] = "Fighter/Model"
    # The model faces -x: the forward walk then goes the way the right pad pushes.
    model = {"name": "Model", "euler": [0, -90, 0], "components": [
        {"type": "SkinnedModel", "fields": {"model": ATTACKER, "clip_library": SHOWCASE_CLIPS, "cast_shadow": True}},
        {"type": "LegacyAnimation", "fields": {"clip": "Idle2"}}],
        "children": [{"name": "VuKhi", "active": False}]}
    fighter_ = {"name": "Fighter", "position": [0, 0.05, 0], "components": body + [
        {"type": component, "fields": fields}], "children": [model]}
    return scene([fixed_camera([0, 5.5, -24], [6, 0, 0]), fighter_] + ground + pads(),
                 "TOUCH BENCH " + ("2D" if two_d else "3D"), "Left and right pads walk, the right-hand pad jumps")


# --- the demo fighter ---

SLIDER_LABELS = [("PUNCH", 280, 100), ("KICK", 400, 100), ("BLOCK", 200, 70), ("HIT", 100, 80), ("DIE", 20, 70),
                 ("IDLE", 520, 40), ("DODGE", 570, 70)]


def demo_fighter_scene():
    model = {"name": "DemoFighter", "position": [0, 0, 0], "euler": [0, -140, 0], "components": [
        {"type": "SkinnedModel", "fields": {"model": DEMO_FIGHTER, "clip_library": SHOWCASE_CLIPS, "cast_shadow": True}},
        {"type": "Animator", "fields": {"controller": "assets/anim/demo_fighter.json"}},
        {"type": "PlayerControlScript"}]}
    # The sliders are raw pixels at y 540; their names sit just above them (800-unit canvas = pixels here).
    labels = [node("Slider" + name.title(), [at(x, 512, w, 24), text(name, 17, MIST, font="body")])
              for name, x, w in SLIDER_LABELS]
    keys = node("Keys", [at(700, 520, 560, 120), text(
        "U punch  I kick  O block  G get hit  X die\nB submission  R clinch  C celebrate  V dodge\n"
        "W S walk  A D side-step", 22, MIST, font="body", alignment="upper-left")])
    # A level camera low down keeps the fighter's feet above the sliders.
    return scene([fixed_camera([0, 2.2, -23], [0, 0, 0]), model], "DEMO FIGHTER",
                 "Keys play the moves; each slider picks a family's variant", labels + [keys])


# --- the display case ---

def quad(name, position, scale, texture, components, unlit=True):
    return {"name": name, "position": position, "scale": scale, "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "quad", "texture": tex(texture), "unlit": unlit,
                                            "transparent": True}}] + components}


def display_case_scene():
    coin = quad("PictureSequence", [-6.5, 5.2, -2], [2.6, 2.6, 1], "hud/fx/coin_spin_0", [
        {"type": "AnimatedGif1", "fields": {"frames": [tex("hud/fx/coin_spin_%d" % i) for i in range(8)]}}])
    burst = quad("SpriteStrip", [-6.5, 1.8, -2], [2.8, 2.8, 1], "hud/fx/impact_sheet", [{"type": "SpriteTexture1"}])
    screen = {"name": "CameraScreen", "position": [6.2, 3.6, -1], "scale": [4.8, 3.6, 1], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "quad", "unlit": True}}, {"type": "cameraCapture"}]}
    turn = {"name": "TurnModel", "position": [0, 0, 0], "euler": [0, 180, 0], "components": [
        {"type": "SkinnedModel", "fields": {"model": ATTACKER, "clip_library": SHOWCASE_CLIPS, "cast_shadow": True}},
        {"type": "LegacyAnimation", "fields": {"clip": "Idle_1"}},
        {"type": "RotateObject"}], "children": [{"name": "VuKhi", "active": False}]}
    labels = [node("CoinLabel", [at(70, 150, 250, 30), text("PICTURE SEQUENCE", 22, MIST, font="body")]),
              node("BurstLabel", [at(70, 640, 250, 30), text("SPRITE STRIP", 22, MIST, font="body")]),
              node("ScreenLabel", [at(900, 170, 300, 30), text("CAMERA", 22, MIST, font="body")])]
    return scene([fixed_camera([0, 4.2, -18], [4, 0, 0]), coin, burst, screen, turn,
                  {"name": "MainFlow", "components": [{"type": "MainFlow"}]}],
                 "DISPLAY CASE", "Hold the mouse button and drag to turn the fighter", labels)


def write_all(write):
    """Writes every showcase scene; returns their catalogue entries, in build order."""
    makers = {
        "MoveBrowser": lambda: browser_scene("ScrollViewButtons", "MOVE BROWSER"),
        "MoveBrowserScript": lambda: browser_scene("ScrollViewButtonsScript", "MOVE LIST"),
        "PadBench": pad_bench_scene,
        "ClipBench": clip_bench_scene,
        "GearBench": gear_bench_scene,
        "TouchBench2D": lambda: touch_bench_scene("Joystick2dTouchTest", True),
        "TouchBench3D": lambda: touch_bench_scene("Joystick2dTouch", False),
        "DemoFighter": demo_fighter_scene,
        "DisplayCase": display_case_scene,
    }
    out = []
    for name, _, _ in SCENES:
        write("assets/scenes/%s.json" % name, makers[name]())
        out.append({"name": name, "file": "assets/scenes/%s.json" % name})
    return out
