"""The older scenes reached from the Extras list: the hold-to-strike fight ("HoldFight", the bool-driven
player controller), and the older colour menu's six fights "Level0" .. "Level5", where the player
fights as the bot in its stored colour. The older menus themselves are in older_menus.py.

catalogue.py calls place(); it writes the scenes and returns the catalogue with their entries:
"HoldFight" just before "MainDup" (so Next after it lands on the hero store), the fights last.
"""
import copy

from .. import facts
from . import make_scenes as M
from . import menu_scenes

BOT_COLOURS = menu_scenes.BOT_COLOURS
BOT_MODEL = facts.hero_model(facts.BOT)
BOT_HEIGHT = menu_scenes.BOT_HEIGHT
COSTUMES = ["assets/textures/models/bot_%d_%s.png" % (i, c) for i, c in enumerate(BOT_COLOURS)]
# The six opponents of the older ladder, as its menu pictures them (opponent_Tex, p2_img).
OLDER_OPPONENTS = facts.HEROES + [facts.SHADOW]
OLDER_STAGES = ["dojo", "street", "rooftop", "temple", "dojo", "rooftop"]
# The hold-to-strike fighter strikes with "P_Punch" only (0.03 a strike: 24 to win a round), so its
# opponent takes strikes closer together and the round runs longer.
HOLD_OPPONENT_HIT_TIME = 0.3
HOLD_ROUND = 90
HOLD_BUTTONS = ["Left", "Right", "punch", "kick", "Block"]


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    raise KeyError(name)


def component(obj, type_name):
    for c in obj["components"]:
        if c["type"] == type_name:
            return c
    raise KeyError(type_name)


def as_bot(fighter, controller, costume_object="BotCostume"):
    """Puts the bot's model in a fighter (capsule, model, state machine) and dresses it by "BotColor"."""
    model = find(fighter["children"], "Model")
    component(model, "SkinnedModel")["fields"]["model"] = BOT_MODEL
    component(model, "Animator")["fields"]["controller"] = "assets/anim/%s.json" % controller
    mover = component(fighter, "CapsuleMover")["fields"]
    mover["height"] = BOT_HEIGHT
    mover["center"] = [0, BOT_HEIGHT / 2, 0]


def costume(path):
    return {"name": "BotCostume", "components": [{"type": "BotCostume", "fields": {
        "costume": path + "/Model/Bot_Costume", "colours": COSTUMES}}]}


def fight_scene(opponent_hero, stage):
    """A ladder fight with the player in the bot (the two fighters as the ladders place them)."""
    doc = M.ladder_scene(1, 0)
    objects = doc["objects"]
    # The ladder's own arena and light give way to this fight's stage.
    objects[:] = [o for o in objects if o.get("name") not in ("Arena", "Sun")]
    objects[1:1] = M.arena(stage)
    fighters = find(objects, "Fighters")
    player = find(fighters["children"], "Player")
    as_bot(player, "player")
    opponent = find(fighters["children"], "Opponent")
    opponent_model = find(opponent["children"], "Model")
    if opponent_hero == "shadow":
        as_bot(opponent, "opponent")
        # The mirror match: the rival bot keeps its own silver costume.
    else:
        component(opponent_model, "SkinnedModel")["fields"]["model"] = facts.hero_model(opponent_hero)
        mover = component(opponent, "CapsuleMover")["fields"]
        h = M.HERO_HEIGHT[opponent_hero]
        mover["height"] = h
        mover["center"] = [0, h / 2, 0]
    overrides = objects[0]["overrides"]
    overrides["Controller#PowerBar.Bot1_Tex"] = M.tex("hud/frame_p1_shadow")
    overrides["Controller#PowerBar.Bot2_Tex"] = M.tex("hud/frame_p2_" + opponent_hero)
    objects.append(costume("Fighters/Player"))
    return doc


def older_level(n):
    doc = fight_scene(OLDER_OPPONENTS[n], OLDER_STAGES[n])
    doc["objects"].append({"name": "Unlock", "components": [
        {"type": "OlderLadderUnlock", "fields": {"match": "Match/Controller"}}]})
    return doc


def hold_fight():
    """The bool-driven fighter (the bot on player_bools.json) against Bruno: five buttons, its
    controller enabled from the first frame (the fight start holds no reference to it)."""
    doc = fight_scene("bruno", "street")
    objects = doc["objects"]
    overrides = objects[0]["overrides"]
    overrides["Camera#Announcement.bot1"] = None
    overrides["Controller#PowerBar.Timer"] = HOLD_ROUND
    fighters = find(objects, "Fighters")
    player = find(fighters["children"], "Player")
    component(find(player["children"], "Model"), "Animator")["fields"]["controller"] = "assets/anim/player_bools.json"
    control = component(player, "PlayerRelativeControl")
    fields = copy.deepcopy(control["fields"])
    del fields["Hit_Effect"]
    for name in ("Up", "Down", "combo"):
        del fields[name]
    # backwardSpeed as the ladders tune it would undo this controller's own default of 4.
    del fields["backwardSpeed"]
    control.clear()
    control.update({"type": "PlayerRelativeControlMy", "fields": fields})
    opponent = find(fighters["children"], "Opponent")
    component(opponent, "AI_Bot")["fields"]["Hit_Time"] = HOLD_OPPONENT_HIT_TIME
    controls = find(objects, "Controls")
    controls["children"] = [b for b in controls["children"] if b["name"] in HOLD_BUTTONS]
    return doc


def place(scenes, write):
    """Writes the older fights; returns the catalogue with them in their places."""
    write("assets/scenes/HoldFight.json", hold_fight())
    for n in range(6):
        write("assets/scenes/Level%d.json" % n, older_level(n))
    from . import older_menus
    menus = older_menus.write_all(write)
    out = []
    for s in scenes:
        if s["name"] == "MainDup":
            out.append({"name": "HoldFight", "file": "assets/scenes/HoldFight.json"})
        out.append(s)
        if s["name"] == "Gallery":
            out += menus
    return out + [{"name": "Level%d" % n, "file": "assets/scenes/Level%d.json" % n} for n in range(6)]
