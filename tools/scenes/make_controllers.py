"""The fighters' state machines: assets/anim/player.json and assets/anim/opponent.json.

One move code means different moves on the two sides (6, 8 and 13), so each side has its own file.
Attacks, hit reactions and the jump play to their end (the fighters hold the code at 1 meanwhile),
then go back to idle. Attacks and blocks start with no fade: limbs are armed by the current state's
tag, which a fade would hold back; they may also cut into a running fade.

Choices the fighters leave to the state machines:
- The player's special: a combo still asked for as the combo ends (the combo button tapped again
  late in the combo, or L held) chains into "SpecialAttack1". The fighter spends a full meter there
  (and cancels the pending combo tap); with the meter not full the special plays unpaid.
- Blocking states: all three of the player's codes 18, 19 and 20 (tag "Block").
- "Skip" ends the opening look-around ("Ready") once the fighter starts.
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


def controller(attacks, blocks, walks, crouch, special_from_combo):
    """attacks: (state, clip, code); blocks: (state, clip, code); walks: (state, clip, code)."""
    hit_names = [h for h, _ in HITS]
    states = [
        # Before the fight starts the fighter looks about; "Skip" (raised on start) ends that.
        {"name": "Ready", "clip": "LookAround", "loop": True, "transitions": [{"to": "Idle", "when": "Skip", "fade": 0.2}]},
        {"name": "Idle", "clip": "Idle", "loop": True},
    ]
    for name, code in HITS:
        states.append(played_once(name, name, "Hit", END_STATES + hit_names))
    for name, clip, code in attacks:
        extra = None
        if name == "Combo" and special_from_combo:
            # The combo still asked for as it ends chains into the special attack.
            extra = [{"to": "SpecialAttack1", "exit_time": 0.9, "when": "AnimNum == 22", "fade": 0}]
        states.append(played_once(name, clip, "Attack", END_STATES + hit_names, extra))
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
        any_state.append({"to": name, "when": "AnimNum == %d" % code, "fade": 0.1})
    any_state.append({"to": "Jump", "when": "AnimNum == 10", "fade": 0.05})
    if crouch:
        any_state.append({"to": "Crouch", "when": "AnimNum == 13", "fade": 0.1})
    return {"parameters": PARAMETERS,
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
    return controller(attacks, [], walks, crouch=False, special_from_combo=False)
