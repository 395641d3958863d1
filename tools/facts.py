"""What every generator must agree on: the heroes, the stages, the fight camera, the stages' lights
and where the assets live. A generator that needs one of these reads it here, never its own copy.

Paths are the game's own (relative to the project root, as scenes name them); REPO is the root on
this machine, for generators that read or write files.
"""
import json
import math
import os
import struct

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# --- the heroes ---

# The five heroes in ladder order: hero N (from 1) is HEROES[N - 1]; ladder letters a to e follow it.
HEROES = ["takio", "karia", "bruno", "sena", "kwame"]
# The last gate of the older ladder: a shadow recolour of the first hero (pictures and renders only).
SHADOW = "shadow"
SHADOW_OF = "takio"
# The practice and showcase robot: the shared skeleton at full size, in six costumes.
BOT = "bot"
BOT_COLOURS = ["yellow", "blue", "green", "red", "orange", "silver"]

# Every hero is the shared skeleton, SKELETON_HEIGHT tall, at its own scale.
SKELETON_HEIGHT = 7.5
HERO_SCALE = {"takio": 1.0, "karia": 0.96, "bruno": 1.02, "sena": 1.06, "kwame": 1.03}


def hero_height(hero):
    """The hero's standing height in world units, as the model manifest gives it."""
    return round(SKELETON_HEIGHT * HERO_SCALE[hero], 3)


# --- the stages ---

# The fight stages; a ladder's fights cycle through them in this order.
STAGES = ["dojo", "street", "rooftop", "temple"]

# --- the fight camera ---

# Orthographic, FIGHT_CAMERA_SIZE units from the screen's centre to its top edge, pitched down a
# little so the floor shows under the fighters; it follows the fighters at the height and depth of
# FIGHT_CAMERA_FOLLOW (the fields of the camera's follower, as scenes write them) between its bounds.
# The arenas' backdrops are laid out for this view.
FIGHT_CAMERA_SIZE = 9.86
FIGHT_CAMERA_PITCH = 5.5  # degrees down
# The follow trails the player 10 units toward the opponent, which would leave the pair well left of
# centre: equal bounds hold the camera over the middle of the stage instead (the fight scenes' walls
# keep both fighters in view), and 6.75 above the floor keeps the heads clear of the power bars.
FIGHT_CAMERA_FOLLOW = {"height": 6.75, "heightDamping": 2, "Camposition": -51, "Max_Left": 0, "Max_Right": 0}

# --- asset paths ---

FIGHT_CLIPS = "assets/models/clips/fighter_moves.glb"
SHOWCASE_CLIPS = "assets/models/clips/showcase_moves.glb"


def texture(name):
    return "assets/textures/" + name + ".png"


def sound(name):
    return "assets/sounds/" + name + ".ogg"


def hero_model(hero):
    return "assets/models/heroes/%s.glb" % hero


def arena_model(stage):
    return "assets/models/arenas/%s.glb" % stage


# --- the stages' lights ---

def glb_extras(path):
    """The scene extras of a generated .glb (its JSON chunk only)."""
    with open(os.path.join(REPO, path), "rb") as f:
        f.seek(12)
        length = struct.unpack("<I", f.read(4))[0]
        f.seek(20)
        doc = json.loads(f.read(length))
    return doc["scenes"][0].get("extras", {})


def euler_of_direction(d):
    """Euler angles (degrees) whose +z is the direction d (yaw about y after pitch about x)."""
    n = math.sqrt(sum(c * c for c in d))
    x, y, z = (c / n for c in d)
    return [round(math.degrees(math.asin(max(-1.0, min(1.0, -y)))), 3), round(math.degrees(math.atan2(x, z)), 3), 0]


def stage_lighting(stage):
    """The stage's sun, ambient and sky as its arena model carries them, with the sun's direction
    turned into the game's euler angles: the model's x runs the other way in the game."""
    lit = dict(glb_extras(arena_model(stage))["lighting"])
    d = lit["sun_direction"]
    lit["sun_euler"] = euler_of_direction([-d[0], d[1], d[2]])
    return lit
