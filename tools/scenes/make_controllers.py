"""The state machines of the fight and showcase models (assets/anim/*.json, written by write_all;
the files and their choices are listed in docs/anim/controllers.md):
player.json and opponent.json for the fight and practice fighters, player_bools.json for the
bool-driven player controller, demo_fighter.json for the showcase's demo fighter.

One move code means different moves on the two sides (6, 8 and 13), so each side has its own file.
Attacks, hit reactions and the jump play to their end (the fighters hold the code at 1 meanwhile),
then go back to idle. Attacks and blocks start with no fade: limbs are armed by the current state's
tag, which a fade would hold back; they may also cut into a running fade.

Choices the fighters leave to the state machines:
- The player's special: a combo still asked for as the combo ends (the combo button tapped again
  late in the combo, or L held) chains into "SpecialAttack1" when the special meter is full (the bool
  "SpecialReady", kept by the fighter's SpecialMeterLink). The fighter spends the meter there (and
  cancels the pending combo tap); with the meter not full the combo ends as any other attack.
- Blocking states: all three of the player's codes 18, 19 and 20 (tag "Block").
- "Skip" ends the opening look-around ("Ready") once the fighter starts; the opponent's plays 2.4 s
  of it before it walks in (it still strikes a player who comes close), so it steps in as the fight
  is called.
- "cancel" stops a walk at once. It is raised by the opponent's guard (a trigger tagged "Enemy"
  round its chest) touching the player's capsule; the player's frame step lowers it again before the
  animation step of the same frame, so in play it shows only while that frame step does not run.
"""

PARAMETERS = [
    {"name": "AnimNum", "type": "int", "default": 1},
    {"name": "Skip", "type": "bool"},
    {"name": "Die", "type": "bool"},
    {"name": "Win", "type": "bool"},
    {"name": "cancel", "type": "bool"},
    {"name": "ColliderHeight", "type": "float", "default": 7.5},
    {"name": "ColliderCenter", "type": "float", "default": 3.75},
]

HITS = [("Hit1", 3), ("Hit2", 4), ("Hit3", 5)]
END_STATES = ["Die", "Win"]


def played_once(name, clip, tag, interrupted_by, extra=None):
    state = {"name": name, "clip": clip, "loop": False, "next": "Idle", "next_fade": 0.1,
             "any_state": interrupted_by}
    if tag:
        state["tag"] = tag
    if extra:
        state["transitions"] = extra
    return state


def held(name, clip, code, tag=None, fade=0.1, extra=None):
    """A looping state that lasts as long as its move code holds."""
    state = {"name": name, "clip": clip, "loop": True,
             "transitions": (extra or []) + [{"to": "Idle", "when": "AnimNum != %d" % code, "fade": fade}]}
    if tag:
        state["tag"] = tag
    return state


def controller(attacks, blocks, walks, crouch, special_from_combo, walk_fade=0.1, opening_look=0.0):
    """attacks: (state, clip, code); blocks: (state, clip, code); walks: (state, clip, code).
    opening_look: the share of the look-around clip that plays out before the fighter moves at all
    (a strike or a step back of its own, a hit or the round's end cut it short)."""
    hit_names = [h for h, _ in HITS]
    ready = {"name": "Ready", "clip": "LookAround", "loop": True, "transitions": [{"to": "Idle", "when": "Skip", "fade": 0.2}]}
    if opening_look:
        # It does not walk in meanwhile, but strikes (or backs off from) a player who comes close.
        ready["transitions"][0]["exit_time"] = opening_look
        ready["any_state"] = END_STATES + hit_names + [a[0] for a in attacks] + [w[0] for w in walks if w[2] != 9]
    states = [
        # Before the fight starts the fighter looks about; "Skip" (raised on start) ends that.
        ready,
        {"name": "Idle", "clip": "Idle", "loop": True},
    ]
    for name, code in HITS:
        states.append(played_once(name, name, "Hit", END_STATES + hit_names))
    for name, clip, code in attacks:
        extra = None
        if name == "Combo" and special_from_combo:
            # The combo still asked for as it ends chains into the special attack.
            extra = [{"to": "SpecialAttack1", "exit_time": 0.9, "when": ["AnimNum == 22", "SpecialReady"], "fade": 0}]
        state = played_once(name, clip, "Attack", END_STATES + hit_names, extra)
        if name == "DownPunch":
            # The strike ends with the lead fist still at the face; it goes back to the guard in a
            # state of its own, unarmed, so a fighter jumping in over the low fist meets no guard.
            state["next"], state["next_fade"] = "DownPunchEnd", 0
            states.append(state)
            state = played_once("DownPunchEnd", "DownPunchEnd", None, END_STATES + hit_names)
        states.append(state)
    if special_from_combo:
        states.append(played_once("SpecialAttack1", "SpecialAttack1", "Attack", END_STATES + hit_names))
    for name, clip, code in blocks:
        states.append(held(name, clip, code, tag="Block", fade=0.05))
    for name, clip, code in walks:
        # The "cancel" bool stops a walk at once (it is raised by a touch of the opponent's guard).
        states.append(held(name, clip, code, extra=[{"to": "Idle", "when": "cancel", "fade": 0.05}]))
    if crouch:
        states.append(held("Crouch", "Crouch", 13))
    states.append(played_once("Jump", "Jump", None, END_STATES + hit_names))
    states.append({"name": "Die", "clip": "Die", "loop": False, "any_state": False})
    states.append({"name": "Win", "clip": "Win", "loop": False, "any_state": False})

    any_state = [
        {"to": "Die", "when": "Die", "fade": 0.15, "interrupt": True},
        {"to": "Win", "when": "Win", "fade": 0.15, "interrupt": True},
    ]
    for name, code in HITS:
        any_state.append({"to": name, "when": "AnimNum == %d" % code, "fade": 0, "interrupt": True, "to_self": True})
    # Attacks and blocks cut into any running fade, so a press shows in the next frame.
    for name, _, code in attacks:
        any_state.append({"to": name, "when": "AnimNum == %d" % code, "fade": 0, "interrupt": True})
    for name, _, code in blocks:
        any_state.append({"to": name, "when": "AnimNum == %d" % code, "fade": 0, "interrupt": True})
    for name, _, code in walks:
        any_state.append({"to": name, "when": "AnimNum == %d" % code, "fade": walk_fade})
    any_state.append({"to": "Jump", "when": "AnimNum == 10", "fade": 0.05})
    if crouch:
        any_state.append({"to": "Crouch", "when": "AnimNum == 13", "fade": 0.1})
    parameters = PARAMETERS + ([{"name": "SpecialReady", "type": "bool"}] if special_from_combo else [])
    return {"parameters": parameters,
            "layers": [{"name": "Base Layer", "default": "Ready", "states": states, "any_state": any_state}]}


def player():
    attacks = [("Punch", "Attack2", 7), ("Kick", "Attack3", 8), ("DownPunch", "DownPunch", 14),
               ("ForwardPunch", "ForwardPunch", 15), ("BackKick", "BackKick", 16),
               ("ForwardKick", "ForwardKick", 17), ("KickForward", "KickForward", 21), ("Combo", "Combo", 22)]
    blocks = [("Block", "Block", 18), ("LowBlock", "LowBlock", 19), ("BackBlock", "BackBlock", 20)]
    walks = [("Walk", "Walk", 9), ("walkBackward", "walkBackward", 12)]
    return controller(attacks, blocks, walks, crouch=True, special_from_combo=True)


def opponent():
    attacks = [("Kick", "Attack1", 6), ("Punch", "Attack2", 7), ("SimplePunch", "SimplePunch", 8),
               ("DownPunch", "DownPunch", 13), ("ForwardPunch", "ForwardPunch", 15),
               ("BackKick", "BackKick", 16), ("ForwardKick", "ForwardKick", 17),
               ("SpecialAttack1", "SpecialAttack1", 18), ("Combo", "Combo", 22)]
    walks = [("Walk", "Walk", 9), ("walkBackward", "walkBackward", 12)]
    # The opponent steps in at once: it moves only while its walk is the current state, and a fade
    # would hold it in place between the strikes of a player who never stops striking.
    # It looks about through most of the round's intro (0.8 of the 3 s clip) before it steps in, so the
    # first exchange falls after the fight call unless the player walks in at once.
    return controller(attacks, [], walks, crouch=False, special_from_combo=False, walk_fade=0, opening_look=0.8)


# --- the bool-driven player controller: tools/scenes/bool_machine.py -------------------------------


# --- the showcase's demo fighter ---------------------------------------------------------------------
# Buttons raise their bool for one physics step; sliders pick each family's variant with a whole
# number. A move plays once from the idle or the walk and goes back to the idle; a hit or a fall may
# cut into it. The walks follow "Speed" and "Direction", the side steps first.
DEMO_FLOATS = ["Speed", "Direction", "RandomPunch", "RandomKick", "RandomBlock", "RandomGetHit", "RandomDie",
               "RandomIdle", "RandomDodge"]
DEMO_BOOLS = ["Punching", "Kicking", "Blocking", "GetHitting", "Dying", "Submission", "Clinch", "Celebrate", "Dodge"]
# bool, variant float, clips by variant, tag
DEMO_FAMILIES = [
    ("Dying", "RandomDie", ["Die1", "Die2", "Die3"], None),
    ("GetHitting", "RandomGetHit", ["GetHit1", "GetHit2", "GetHit3", "GetHit4", "GetHit5", "GetHit6"], "Hit"),
    ("Punching", "RandomPunch", ["Punch1", "Punch2", "Punch3", "Punch4"], "Attack"),
    ("Kicking", "RandomKick", ["Kick1", "Kick2", "Kick3", "Kick4", "Kick5"], "Attack"),
    ("Blocking", "RandomBlock", ["Block1", "Block2", "Block3"], "Block"),
    ("Dodge", "RandomDodge", ["Dodge1", "Dodge2", "Dodge3"], None),
    ("Submission", None, ["Submission1"], "Attack"),
    ("Clinch", None, ["Clinch1"], "Attack"),
    ("Celebrate", None, ["Celebrate1"], None),
]
DEMO_IDLES = [("Idle", "Idle1"), ("IdleBounce", "Idle2")]  # by "RandomIdle"
STILL = ["Direction < 0.1", "Direction > -0.1"]
DEMO_WALKS = [  # state, clip, conditions (the side steps win over forward and back)
    ("WalkRight", "WalkRightward", ["Direction > 0.1"]),
    ("WalkLeft", "WalkLeftWard1", ["Direction < -0.1"]),
    ("WalkForward", "WalkForward1", STILL + ["Speed > 0.1"]),
    ("WalkBackward", "WalkBackward1", STILL + ["Speed < -0.1"]),
]


def variant(param, k, count):
    """Conditions that pick variant k of count from a float holding a whole number."""
    if count == 1:
        return []
    if k == 0:
        return ["%s < 0.5" % param]
    if k == count - 1:
        return ["%s > %.1f" % (param, k - 0.5)]
    return ["%s > %.1f" % (param, k - 0.5), "%s < %.1f" % (param, k + 0.5)]


def demo_fighter():
    parameters = [{"name": n, "type": "float"} for n in DEMO_FLOATS] + [{"name": n, "type": "bool"} for n in DEMO_BOOLS]
    falls, hits = list(DEMO_FAMILIES[0][2]), list(DEMO_FAMILIES[1][2])
    states = []
    idle_a, idle_b = DEMO_IDLES
    states.append({"name": idle_a[0], "clip": idle_a[1], "loop": True,
                   "transitions": [{"to": idle_b[0], "when": "RandomIdle > 0.5", "fade": 0.3}]})
    states.append({"name": idle_b[0], "clip": idle_b[1], "loop": True,
                   "transitions": [{"to": idle_a[0], "when": "RandomIdle < 0.5", "fade": 0.3}]})
    for name, clip, when in DEMO_WALKS:
        back = [{"to": idle_a[0], "when": STILL + ["Speed < 0.1", "Speed > -0.1"], "fade": 0.15}]
        states.append({"name": name, "clip": clip, "loop": True, "transitions": back})
    any_state = []
    for flag, param, clips, tag in DEMO_FAMILIES:
        for k, clip in enumerate(clips):
            state = {"name": clip, "clip": clip, "loop": False, "next": idle_a[0], "next_fade": 0.2}
            if tag:
                state["tag"] = tag
            if flag == "Dying":
                # Lies a while, then gets back up into the guard.
                state.pop("next"), state.pop("next_fade")
                state["any_state"] = False
                state["transitions"] = [{"to": idle_a[0], "exit_time": 2.2, "fade": 0.6}]
            else:
                state["any_state"] = falls + hits
            states.append(state)
            when = [flag] + (variant(param, k, len(clips)) if param else [])
            any_state.append({"to": clip, "when": when, "fade": 0.05, "interrupt": True,
                              **({"to_self": True} if flag == "GetHitting" else {})})
    for name, _, when in DEMO_WALKS:
        any_state.append({"to": name, "when": when, "fade": 0.15})
    return {"parameters": parameters,
            "layers": [{"name": "Base Layer", "default": idle_a[0], "states": states, "any_state": any_state}]}


def write_all(write):
    """Writes every state machine file with write(path, doc)."""
    write("assets/anim/player.json", player())
    write("assets/anim/opponent.json", opponent())
    from . import bool_machine  # it reads this module's strike reactions
    write("assets/anim/player_bools.json", bool_machine.player_bools())
    write("assets/anim/demo_fighter.json", demo_fighter())
