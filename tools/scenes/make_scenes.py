"""The fight scenes of the five ladders and their shared templates.

Every ladder scene is a short file: the match template, the arena, the fighters, with the values
that differ per fight (portraits of the two fighters, the stage). catalogue.py writes them.
"""
from .. import facts
from . import make_controllers
from .scene_kit import BUTTONS, snd, stage_light, tex, touch_button

HEROES = facts.HEROES
LETTERS = "abcde"
# A ladder's four fights do not all look the same: stages cycle through the arenas.
STAGES = facts.STAGES
ROUND_LENGTH = 60.0


def banner(name, picture, position, scale):
    return {
        "name": name,
        "position": position,
        "scale": scale,
        "components": [{"type": "MeshRenderer", "fields": {
            "primitive": "quad", "texture": tex(picture), "transparent": True, "unlit": True, "sort_order": 10}}],
    }


def match_template():
    """The match controller with its sound source, the banners and the camera (each arena brings its light)."""
    controller = {
        "name": "Controller",
        "components": [
            {"type": "AudioSource"},
            {"type": "PowerBar", "enabled": False, "fields": {
                "gui": "assets/skins/fight.json",
                "LvlCompleteSkinn": "assets/skins/fight.json",
                "p1_progressBarEmpty": tex("hud/p1_bar_empty"),
                "p1_progressBarFull": tex("hud/p1_bar_health"),
                "p1_powerBarFull": tex("hud/p1_bar_special"),
                "Bot1_Tex": tex("hud/frame_p1_takio"),
                "p2_progressBarEmpty": tex("hud/p2_bar_empty"),
                "p2_progressBarFull": tex("hud/p2_bar_health"),
                "p2_powerBarFull": tex("hud/p2_bar_special"),
                "Bot2_Tex": tex("hud/frame_p2_karia"),
                "P1_power": 1, "P2_power": 0,
                "p1_img": tex("screens/portrait_takio"), "p2_img": tex("screens/portrait_karia"),
                "p3_img": tex("screens/portrait_bruno"), "p4_img": tex("screens/portrait_sena"),
                "p5_img": tex("screens/portrait_kwame"),
                "vs_img": tex("ui/vs_emblem"), "vs_bg": tex("screens/vs_bg"),
                "Fight_Tex": "Banners/Fight", "Win_Tex": "Banners/RoundWon", "Lose_Tex": "Banners/RoundLost",
                "R1_Tex": ["Banners/Round1", "Banners/Round2", "Banners/Round3"],
                "cam_pos": "Camera",
                "S_Round": [snd("announcer/round_1"), snd("announcer/round_2"), snd("announcer/round_final")],
                "S_Fight": snd("announcer/fight"), "S_Lose": snd("announcer/round_lost"), "S_Win": snd("announcer/round_won"),
                "pause_Tex": tex("screens/pause_panel"), "pause_bg": tex("screens/pause_bg"),
                "style": "assets/skins/result_buttons.json",
                "Resume": tex("ui/btn_resume"), "Restart": tex("ui/btn_restart"),
                "Menu": tex("ui/btn_menu"), "Next": tex("ui/btn_next"),
                "gui_style": "assets/skins/fight.json#Clock",
                "Timer": ROUND_LENGTH,
                "End_Texture": tex("screens/end_ladder"),
                "LevelComplete": tex("screens/level_complete_bg"),
            }},
        ],
    }
    # Banners stand between the camera and the fighters; the round banner slides in from the left,
    # the others pop up from nothing in front of the camera.
    banners = {
        "name": "Banners",
        "children": [
            banner("Round1", "hud/banner_round1", [-60, 3, -10], [9, 3, 1]),
            banner("Round2", "hud/banner_round2", [-60, 3, -10], [9, 3, 1]),
            banner("Round3", "hud/banner_round3", [-60, 3, -10], [9, 3, 1]),
            banner("Fight", "hud/banner_fight", [0, 3, -10], [0.01, 0.01, 0.1]),
            banner("RoundWon", "hud/banner_round_won", [0, 3, -10], [0.01, 0.01, 0.1]),
            banner("RoundLost", "hud/banner_round_lost", [0, 3, -10], [0.01, 0.01, 0.1]),
        ],
    }
    camera = {
        "name": "Camera",
        "position": [0, 1, CAMERA["Camposition"]],
        # Looking down a little shows the floor under the fighters and keeps them above the touch buttons.
        "euler": [CAMERA_PITCH, 0, 0],
        "components": [
            {"type": "Camera", "fields": {"orthographic": True, "orthographic_size": facts.FIGHT_CAMERA_SIZE,
                                          "near_clip": 0.3, "far_clip": 200, "clear_color": [0.05, 0.06, 0.1, 1]}},
            {"type": "AudioSource"},
            {"type": "Announcement"},
            {"type": "SmoothFollow", "enabled": False, "fields": CAMERA},
        ],
    }
    return {"object": {"name": "Match", "children": [controller, banners, camera]}}


# The inner faces of the fight walls stand at +-(FIGHT_WALL_X - 1): a fighter's centre stays within
# 6.5 of the middle, so its feet stay off the buttons' columns at 16:10 and a pair pressed against a
# wall (an opponent giving ground backs up to it) keeps its midpoint in the middle third of the screen.
FIGHT_WALL_X, FIGHT_WALL_SIZE = 8.75, [2, 16, 16]
# Start places (the fighters' parent is turned half a turn: the opponent stands at +OPPONENT_START_X).
# The player starts on the arena's "PlayerSpawn" at x -6; the opponent as far off as the wall lets it, so that
# with its look-about the first exchange falls after the round's fight call.
PLAYER_START_X, OPPONENT_START_X = 6.0, 6.5
# A fighter's capsule stands as tall as its model, to two places.
HERO_HEIGHT = {h: round(facts.hero_height(h), 2) for h in HEROES}
# Arena collider boxes (sizes as authored; the node gives the centre).
ARENA_COLLIDERS = {
    "dojo": {"Floor": [80, 2, 16], "Wall_Left": [2, 12, 14], "Wall_Right": [2, 12, 14]},
    "street": {"Floor": [80, 2, 16], "Wall_Left": [5, 14, 16], "Wall_Right": [5, 14, 16]},
    "rooftop": {"Floor": [80, 2, 16], "Wall_Left": [1.2, 10, 14], "Wall_Right": [1.2, 10, 14]},
    "temple": {"Floor": [80, 2, 16], "Wall_Left": [2, 14, 8], "Wall_Right": [2, 14, 8]},
}
CAPSULE_RADIUS = 1.25  # bodies (and guards) meet, they do not sink into each other
LIMB_LAYER = 2  # left out of ray casts: the distance probes must not meet a fighter's own hand
HAND_RADIUS, FOOT_RADIUS = 0.4, 0.45
GUARD_RADIUS = 1.6  # the opponent's "Enemy" trigger round its chest

# Tuning (docs/balance.md has the harness's table for these values). The probe measures from a
# fighter's centre to the other's capsule (origins less the radius).
# Every move carries gravity once more beside the velocity, so a jump must launch above 9.81 to lift:
# launched at 26 with 2.9 times gravity the player's root rises about 4.6 (below 5, where it would
# come to rest on the other's head) and is in the air about 1.15 s, long enough for the opponent to
# see it above 3 and for a low strike to pass under it.
PLAYER = {"forwardSpeed": 4, "jumpSpeed": 26, "DownSpeed": 2.9, "backwardSpeed": 2.5, "Timer": 0.3, "Hit_Time": 0.45,
          "max_distance": 1.9}
# The opponent strikes from as far as the player's punch reaches (origins about 5.4 apart), and its stun
# is shorter than the player's quickest repeat, so no held button keeps it reeling. Its jump is a hop
# (about 0.5 up): the camera rises only with the player, so a jump as high as the player's would carry
# the opponent's head up behind the power bars.
OPPONENT = {"forwardSpeed": 4.5, "jumpSpeed": 15, "DownSpeed": 2.9, "backwardSpeed": 2, "Timer": 0.3, "Hit_Time": 0.4, "back_Time": 0.7,
            "hit_Distance": 3.3, "min_Distance": 2.4}
# What changes from fight to fight of a ladder (1 to 4) beside "AttackTime", over PLAYER and OPPONENT.
# The first opponent attacks seldom, so it shrugs off a second blow for a while (a guard held between
# single punches would otherwise meet each of its attacks as it recovers from the last punch), gives
# ground to a player who steps in, and the player shrugs off its blows for longer still. Later
# opponents attack more often and take blows closer together; the player's immunity is shortest in
# the second fight. The last two shrug off blows close together again (a chain of strikes lands its
# first and last blows only) and give ground when the player steps in: the player who walks in and
# varies the blows gets its chances, a fixed rhythm from afar does not. The third gives ground the
# longest; the fourth gives ground for less and the player's immunity there is shorter: it is the
# hardest. back_Time counts whole frames (1.38 s is 83 of them), so the bot's win rate moves in steps
# with it; the distances move it smoothly. The five ladders meet the same steps with the same values
# (docs/balance.md, 192 seeds), so no ladder carries its own.
FIGHT_PLAYER = {1: {"Hit_Time": 1.5}, 2: {"Hit_Time": 0.41}, 3: {"Hit_Time": 0.75}, 4: {"Hit_Time": 0.5}}
FIGHT_OPPONENT = {1: {"Hit_Time": 1.05, "back_Time": 1.2, "min_Distance": 3.0}, 2: {"Hit_Time": 0.4},
                  3: {"Hit_Time": 0.6, "back_Time": 1.38, "min_Distance": 2.7},
                  4: {"Hit_Time": 0.6, "back_Time": 1.2, "min_Distance": 2.75}}
CAMERA = facts.FIGHT_CAMERA_FOLLOW
CAMERA_PITCH = facts.FIGHT_CAMERA_PITCH

# A reaction, a block or a strike switches state at once; the joints ease into it over this long.
POSE_BLEND = 0.08
HAND_PATH = "Root/Hips/Spine/Spine1/Chest/{s}_Shoulder/{s}_UpperArm/{s}_LowerArm/{s}_HandJoint/{s}_Hand"
FOOT_PATH = "Root/Hips/{s}_UpLeg/{s}_LowLeg/{s}_FootJoint/{s}_Foot"
CHEST_PATH = "Root/Hips/Spine/Spine1/Chest"


def limb(name, radius):
    return {"name": name, "tag": "b_", "layer": LIMB_LAYER, "components": [
        {"type": "SphereCollider", "fields": {"radius": radius, "is_trigger": True}}]}


def limb_paths(model_path):
    return {
        "L_Hand": model_path + "/" + HAND_PATH.format(s="L"), "R_Hand": model_path + "/" + HAND_PATH.format(s="R"),
        "L_Foot": model_path + "/" + FOOT_PATH.format(s="L"), "R_Foot": model_path + "/" + FOOT_PATH.format(s="R"),
    }


def dressed_limbs():
    return [limb("L_Hand", HAND_RADIUS), limb("R_Hand", HAND_RADIUS), limb("L_Foot", FOOT_RADIUS), limb("R_Foot", FOOT_RADIUS)]


def model(hero, controller):
    return [{"type": "SkinnedModel", "fields": {"model": facts.hero_model(hero),
                                                "clip_library": [facts.FIGHT_CLIPS],
                                                "cast_shadow": True}},
            {"type": "Animator", "fields": {"controller": "assets/anim/%s.json" % controller, "pose_blend": POSE_BLEND}}]


def capsule(hero):
    h = HERO_HEIGHT[hero]
    # The floors are flat: a fighter stands on nothing steeper than 5 degrees, so a jumper coming down
    # on the round top of a crouching fighter slides off it to the floor instead of standing on it.
    return {"type": "CapsuleMover", "fields": {"height": h, "radius": CAPSULE_RADIUS, "center": [0, h / 2, 0],
                                               "slope_limit": 5}}


HURT = [snd("hits/hurt_punch"), snd("hits/hurt_forward_punch"), snd("hits/hurt_down_punch"),
        snd("hits/hurt_forward_kick"), snd("hits/hurt_back_kick")]
# The player's index 2 is both its block sound and the low punch's hurt: one clip that reads as both.
PLAYER_HURT = HURT[:2] + [snd("hits/guard_down_punch")] + HURT[3:]
ACTION = [snd("attacks/swing"), snd("attacks/special"), snd("attacks/combo")]
PLAYER_ACTION = [snd("attacks/swing"), snd("attacks/swing"), snd("attacks/combo")]


def fighters(hero, opponent, fight):
    """Both fighters under a parent turned half a turn: local x runs against world x, so the player's
    probe (which compares local x) casts toward the opponent."""
    player_model = "Fighters/Player/Model"
    opp_root = "Fighters/Opponent"
    opp_model = opp_root + "/Model"
    player_fields = dict(PLAYER, **FIGHT_PLAYER[fight + 1])
    player_fields.update({
        "Bot": player_model, "enemy": opp_root, "powerBar": "Match/Controller",
        "Hit_Effect": "assets/templates/hit_spark.json", "Block_Effect": "assets/templates/block_flash.json",
        "sound_clip": PLAYER_HURT, "action_clip": PLAYER_ACTION,
    })
    player_fields.update(limb_paths(player_model))
    for name, _, _, _, _ in BUTTONS:
        player_fields[name] = "Controls/" + name
    opp_fields = dict(OPPONENT, **FIGHT_OPPONENT[fight + 1])
    opp_fields.update({
        "player": "Fighters/Player", "powerBar": "Match/Controller", "smoke": opp_model + "/Root/Smoke",
        "Hit_Effect": "assets/templates/hit_spark.json", "sound_clip": HURT, "action_clip": ACTION,
    })
    opp_fields.update(limb_paths(opp_model))
    player = {"name": "Player", "position": [PLAYER_START_X, 0, 0], "components": [
        capsule(HEROES[hero - 1]), {"type": "AudioSource"},
        {"type": "PlayerRelativeControl", "enabled": False, "fields": player_fields},
        {"type": "SpecialMeterLink", "fields": {"Bot": player_model, "powerBar": "Match/Controller"}}],
        "children": [{"name": "Model", "components": model(HEROES[hero - 1], "player"), "children": dressed_limbs()}]}
    smoke = {"name": "Smoke", "active": False, "components": [
        {"type": "SkinnedModel", "fields": {"model": "assets/models/effects/smoke.glb"}},
        {"type": "LegacyAnimation", "fields": {"clip": "Smoke", "wrap_mode": "loop"}}]}
    # The opponent's guard: touching it raises the player's "cancel", which stops a walk at once.
    guard = {"name": "Guard", "tag": "Enemy", "layer": LIMB_LAYER, "components": [
        {"type": "SphereCollider", "fields": {"radius": GUARD_RADIUS, "is_trigger": True}}]}
    # Every clip leads with the left side, which would turn the opponent's back to the camera: its
    # model is mirrored (only the model, so that the controller and the mover keep their axes).
    opponent_model = {"name": "Model", "scale": [-1, 1, 1], "components": model(HEROES[opponent - 1], "opponent"),
                      "children": [{"name": "Root", "children": [smoke]}, {"name": "Chest", "children": [guard]}] + dressed_limbs()}
    opponent_obj = {"name": "Opponent", "position": [-OPPONENT_START_X, 0, 0], "components": [
        capsule(HEROES[opponent - 1]), {"type": "AudioSource"},
        {"type": "AI_Bot", "enabled": False, "fields": opp_fields}],
        "children": [opponent_model]}
    return {"name": "Fighters", "euler": [0, 180, 0], "children": [player, opponent_obj]}


def arena(stage, fight_walls=False):
    """The stage model with its colliders, and its light beside it (a model's children name its nodes);
    a fight adds its own walls, which keep the fighters in the camera's view."""
    children = [{"name": name, "components": [{"type": "BoxCollider", "fields": {"size": size}}]}
                for name, size in ARENA_COLLIDERS[stage].items()]
    walls = {"name": "FightWalls", "children": [
        {"name": name, "position": [x, FIGHT_WALL_SIZE[1] / 2, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": FIGHT_WALL_SIZE}}]}
        for name, x in (("Left", -FIGHT_WALL_X), ("Right", FIGHT_WALL_X))]}
    return [{"name": "Arena", "components": [{"type": "SkinnedModel", "fields": {
        "model": facts.arena_model(stage)}}], "children": children}] + ([walls] if fight_walls else []) + [
        stage_light(stage)]


def ambience(stage):
    """The stage's bed: a looping source shown (and so playing) only while the music switch is on."""
    return {"name": "Ambience", "components": [{"type": "ArenaAmbience", "fields": {"bed": "Ambience/Bed"}}],
            "children": [{"name": "Bed", "active": False, "components": [{"type": "AudioSource", "fields": {
                "clip": snd("music/bed_%s_loop" % stage), "loop": True,
                "play_when_shown": True}}]}]}


def controls():
    return {"name": "Controls", "active": False, "children": [touch_button(*b) for b in BUTTONS]}


def effect_template(name, glb, clip):
    return {"object": {"name": name, "components": [
        {"type": "SkinnedModel", "fields": {"model": "assets/models/effects/%s.glb" % glb}},
        {"type": "LegacyAnimation", "fields": {"clip": clip}},
        {"type": "EffectLifetime", "fields": {"seconds": 0.3}}]}}


def ladder_scene(hero, fight):
    others = [h for h in range(1, 6) if h != hero]
    opponent = others[fight]
    stage = STAGES[(hero - 1 + fight) % len(STAGES)]
    camera = {"Match/Camera#Announcement." + k: v for k, v in {
        "bot1": "Fighters/Player", "bot2": "Fighters/Opponent", "UI": "Match/Controller", "control": "Controls"}.items()}
    follow = {"Match/Camera#SmoothFollow.target": "Fighters/Player", "Match/Camera#SmoothFollow.Opponent": "Fighters/Opponent"}
    overrides = {
        "Controller#PowerBar.Bot1_Tex": tex("hud/frame_p1_" + HEROES[hero - 1]),
        "Controller#PowerBar.Bot2_Tex": tex("hud/frame_p2_" + HEROES[opponent - 1]),
    }
    for k, v in list(camera.items()) + list(follow.items()):
        overrides[k.replace("Match/", "", 1)] = v
    return {"objects": [
        {"template": "assets/templates/fight_match.json", "overrides": overrides}] + arena(stage, fight_walls=True) + [
        ambience(stage),
        fighters(hero, opponent, fight),
        controls(),
        {"name": "HitboxViewer", "components": [{"type": "FightDebugView", "fields": {
            "player": "Fighters/Player", "opponent": "Fighters/Opponent"}}]},
    ]}


def write_all(write):
    """Writes the state machines, the fight templates and the twenty ladder scenes; returns their
    catalogue entries in build order."""
    make_controllers.write_all(write)
    write("assets/templates/fight_match.json", match_template())
    write("assets/templates/hit_spark.json", effect_template("HitSpark", "hit_spark", "HitSpark"))
    write("assets/templates/block_flash.json", effect_template("BlockFlash", "block_flash", "BlockFlash"))
    scenes = []
    for hero in range(1, 6):
        for fight in range(4):
            name = "Level%s%d" % (LETTERS[hero - 1], fight)
            write("assets/scenes/%s.json" % name, ladder_scene(hero, fight))
            scenes.append({"name": name, "file": "assets/scenes/%s.json" % name})
    return scenes
