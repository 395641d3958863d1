"""The five heroes: build, skin, hair and headgear, colour scheme. Skin tones sit well below white:
the fight light lifts a lit face by about half again. Every hero uses the shared
skeleton; `scale` sizes the whole figure (set on the Root joint), the build numbers shape the
mesh around the same bones."""
from .. import facts

LEAN_MALE = dict(shoulder=1.0, chest=1.0, chest_depth=1.0, waist=1.0, hip=1.0, belly=0.0,
                 bust=0.0, arm=1.0, forearm=1.0, thigh=1.0, calf=1.0, neck=1.0, glove=1.0, head=1.0)


def build(**changes):
    b = dict(LEAN_MALE)
    b.update(changes)
    return b


def hero(key):
    """Name, number and scale: the game's own facts about the hero."""
    return dict(name=key.title(), number=facts.HEROES.index(key) + 1, scale=facts.HERO_SCALE[key])


HEROES = [
    dict(**hero("takio"), note="lean male, red and white",
         build=build(waist=0.96, arm=0.97),
         skin=(196, 138, 100), hair=(28, 24, 26), eye=(70, 45, 30), lips=(150, 70, 62),
         hair_style="spiky", headgear="headband",
         colours=dict(shorts=(206, 28, 36), trim=(246, 246, 242), gloves=(214, 30, 38),
                      glove_trim=(250, 250, 248), shoes=(246, 246, 242), sole=(200, 30, 38),
                      gear=(214, 30, 38), top=None, wraps=(246, 246, 242))),
    dict(**hero("karia"), note="agile female, teal and black",
         build=build(shoulder=0.9, chest=0.86, chest_depth=0.9, waist=0.82, hip=1.02, bust=1.0,
                     arm=0.8, forearm=0.82, thigh=0.92, calf=0.9, neck=0.82, glove=0.92, head=0.96),
         skin=(192, 132, 92), hair=(38, 26, 22), eye=(40, 120, 104), lips=(168, 58, 66),
         hair_style="ponytail", headgear=None, lashes=True,
         colours=dict(shorts=(16, 150, 150), trim=(20, 20, 24), gloves=(18, 166, 164),
                      glove_trim=(22, 22, 26), shoes=(26, 26, 30), sole=(18, 166, 164),
                      gear=(18, 166, 164), top=(24, 24, 28), wraps=(20, 20, 24))),
    dict(**hero("bruno"), note="heavy brawler, orange and brown",
         build=build(shoulder=1.16, chest=1.2, chest_depth=1.25, waist=1.3, hip=1.12, belly=1.0,
                     arm=1.3, forearm=1.3, thigh=1.25, calf=1.2, neck=1.45, glove=1.12, head=1.04),
         skin=(184, 120, 84), hair=(92, 56, 30), eye=(60, 40, 26), lips=(136, 66, 54),
         hair_style="bald", headgear=None, beard=(96, 58, 32), brow_tilt=18,
         colours=dict(shorts=(236, 120, 20), trim=(106, 62, 30), gloves=(112, 66, 34),
                      glove_trim=(236, 120, 20), shoes=(100, 60, 32), sole=(50, 34, 24),
                      gear=(236, 120, 20), top=None, wraps=(236, 120, 20))),
    dict(**hero("sena"), note="tall female, purple and gold",
         build=build(shoulder=0.92, chest=0.88, chest_depth=0.92, waist=0.84, hip=1.04, bust=1.1,
                     arm=0.82, forearm=0.84, thigh=0.94, calf=0.92, neck=0.84, glove=0.94, head=0.95),
         skin=(206, 146, 118), hair=(222, 178, 92), eye=(96, 60, 160), lips=(178, 52, 92),
         hair_style="braid", headgear="circlet", lashes=True, brow_tilt=6,
         colours=dict(shorts=(118, 40, 160), trim=(232, 182, 48), gloves=(232, 182, 48),
                      glove_trim=(118, 40, 160), shoes=(118, 40, 160), sole=(232, 182, 48),
                      gear=(232, 182, 48), top=(118, 40, 160), wraps=(232, 182, 48))),
    dict(**hero("kwame"), note="muscular male, green and yellow",
         build=build(shoulder=1.12, chest=1.14, chest_depth=1.08, waist=0.98, hip=1.0, arm=1.3,
                     forearm=1.22, thigh=1.15, calf=1.12, neck=1.25, glove=1.05),
         skin=(116, 74, 48), hair=(20, 16, 16), eye=(40, 26, 18), lips=(80, 40, 34),
         hair_style="flattop", headgear=None, brow_tilt=14,
         colours=dict(shorts=(30, 150, 60), trim=(250, 210, 30), gloves=(250, 208, 28),
                      glove_trim=(30, 150, 60), shoes=(30, 150, 60), sole=(250, 208, 28),
                      gear=(250, 208, 28), top=None, wraps=(250, 208, 28))),
]
