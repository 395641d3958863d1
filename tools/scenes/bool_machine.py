"""The state machine of the bool-driven player controller (assets/anim/player_bools.json).

The controller holds "Punching", "Kick" and "Block" while their input is held, writes the walk codes
9 and 10 only when they differ, and raises "GetHitting" in every frame of a hit reaction; it never
writes code 1 or lowers "GetHitting" while the round is open. So the machine sets them back itself:
- a hit reaction (tag "Hit") and the shake-off it runs into set "AnimNum" 1 and "GetHitting" false as
  they end, so a second strike of the same kind reacts again;
- a walk sets "AnimNum" 1 each time its clip comes round: with the input still held the controller
  writes the code again before the next animation step and the walk goes on without a hitch; let go,
  the walk ends at the end of that round. A walk also sets code 1 as it ends (a strike, a block, the
  opponent's guard), so that it does not start again by itself.
- No special: the scene shows five buttons and no combo.
"""
from .make_controllers import HITS

PARAMETERS = [
    {"name": "AnimNum", "type": "int", "default": 1},
    {"name": "Skip", "type": "bool"},
    {"name": "Die", "type": "bool"},
    {"name": "Celebrate", "type": "bool"},
    {"name": "Punching", "type": "bool"},
    {"name": "Kick", "type": "bool"},
    {"name": "Block", "type": "bool"},
    {"name": "GetHitting", "type": "bool"},
    {"name": "cancel", "type": "bool"},
]
WALKS = [("WalkFW", "Walk", 9), ("WalkBW", "walkBackward", 10)]  # state, clip, code
CLEARED = {"AnimNum": 1, "GetHitting": False}


def player_bools():
    hits = [h for h, _ in HITS]
    ends = ["Die", "Celebrate"]
    states = [
        {"name": "Ready", "clip": "LookAround", "loop": True, "transitions": [{"to": "Idle", "when": "Skip", "fade": 0.2}]},
        {"name": "Idle", "clip": "Idle", "loop": True},
    ]
    for name, code in HITS:
        others = ends + [h for h in hits if h != name]
        shake_off = "GetHitting%d" % code
        states.append({"name": name, "clip": name, "tag": "Hit", "loop": False, "any_state": others,
                       "set_on_exit": CLEARED,
                       "transitions": [{"to": shake_off, "exit_time": 1, "when": "GetHitting", "fade": 0.1},
                                       {"to": "Idle", "exit_time": 1, "fade": 0.1}]})
        states.append({"name": shake_off, "clip": "ShakeOff", "loop": False, "any_state": ends + hits,
                       "set_on_exit": CLEARED, "next": "Idle", "next_fade": 0.1})
    for name, clip in (("Punch", "Attack2"), ("Kick", "Attack3")):
        # Held down, the bool strikes again as soon as the move is back in the guard.
        states.append({"name": name, "clip": clip, "tag": "Attack", "loop": False, "any_state": ends + hits,
                       "next": "Idle", "next_fade": 0.1})
    states.append({"name": "Block", "clip": "Block", "tag": "Block", "loop": True, "any_state": ends + hits,
                   "transitions": [{"to": "Idle", "when": "!Block", "fade": 0.05}]})
    for name, clip, code in WALKS:
        states.append({"name": name, "clip": clip, "loop": True, "set_on_cycle": {"AnimNum": 1},
                       "set_on_exit": {"AnimNum": 1},
                       "transitions": [{"to": "Idle", "when": "cancel", "fade": 0.05},
                                       {"to": "Idle", "when": "AnimNum != %d" % code, "fade": 0.1}]})
    states.append({"name": "Die", "clip": "Die", "loop": False, "any_state": False})
    states.append({"name": "Celebrate", "clip": "Win", "loop": False, "any_state": False})

    any_state = [
        {"to": "Die", "when": "Die", "fade": 0.15, "interrupt": True},
        {"to": "Celebrate", "when": "Celebrate", "fade": 0.15, "interrupt": True},
    ]
    for name, code in HITS:
        any_state.append({"to": name, "when": "AnimNum == %d" % code, "fade": 0, "interrupt": True})
    # The kick first: with both held, the kick's tags are the ones armed.
    any_state.append({"to": "Kick", "when": "Kick", "fade": 0, "interrupt": True})
    any_state.append({"to": "Punch", "when": "Punching", "fade": 0, "interrupt": True})
    any_state.append({"to": "Block", "when": "Block", "fade": 0, "interrupt": True})
    for name, _, code in WALKS:
        any_state.append({"to": name, "when": "AnimNum == %d" % code, "fade": 0.1})
    return {"parameters": PARAMETERS,
            "layers": [{"name": "Base Layer", "default": "Ready", "states": states, "any_state": any_state}]}
