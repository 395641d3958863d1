"""The Extras list of the hero store: cards in groups, three to a page, turned by two arrows.

Adding a card is one line in CARDS: (group, object name, title, line, action). A group's cards fill
its own pages (its heading on each); a group with no cards gets no page. The card's picture is
assets/textures/ui/extras_<object name in lower case>.png, made by tools/pictures/extras.py.
"""
from .menu_scenes import BONE, GOLD, MIST, STEEL, at, button, call, fill, image, node, text

PLAY_MORE = "More to play"
OLDER = "Older menus"
SHOWCASE = "Showcase"
GROUPS = [PLAY_MORE, OLDER, SHOWCASE]


def scene(name):
    """The card opens a scene of the catalogue."""
    return call("Extras", "OpenScene", "ExtrasMenu", name)


def fight(name):
    """The card starts a fight afresh (round, wins and losses 0, the usual strike pace)."""
    return call("Extras", "OpenFight", "ExtrasPages", name)


CARDS = [
    (PLAY_MORE, "Practice", "PRACTICE", "Learn the thirteen moves, one hint at a time.", scene("Testing")),
    (PLAY_MORE, "Gallery", "GALLERY", "Every fighter on one strip: drag it, flick it.", scene("Gallery")),
    (OLDER, "ClassicMenu", "CLASSIC MENU", "The original hero select with the VS screen.", scene("MenuClassic")),
    (OLDER, "DuoMenu", "TAKIO OR KARIA", "Two heroes, one slide-in face-off.", scene("MenuDuo")),
    (OLDER, "FiveHeroMenu", "FIVE HEROES", "Pick any of the five and step into their ladder.", scene("MenuFive")),
    (OLDER, "PaintShop", "PAINT THE BOT", "Pick the bot's colour, then climb a ladder of six rivals.", scene("MenuPaint")),
    (OLDER, "HoldFight", "HOLD TO STRIKE", "Punch, kick and block for as long as you hold them.", fight("HoldFight")),
]

# The move showcase's test scenes, one card each, in build order.
from . import showcase_scenes
CARDS += [(SHOWCASE, name, title, line, scene(name)) for name, title, line in showcase_scenes.SCENES]

PER_PAGE = 3
CARD_W, CARD_H = 330, 380
PICTURE_H = 186
CARD_X = [120, 475, 830]
CARD_Y = 230


def card_picture(name):
    return "ui/extras_" + name.lower()


def card(name, title, line, action, x):
    return node(name, [at(x, CARD_Y, CARD_W, CARD_H), image(color=STEEL),
                       {"type": "PanelButton", "fields": {"on_click": [action], "pressed_color": [0.7, 0.7, 0.7, 1]}}], [
        node("Picture", [at(0, 0, CARD_W, PICTURE_H), image(card_picture(name), raycast=False)]),
        node("Edge", [at(0, PICTURE_H, CARD_W, 6), image(color=GOLD, raycast=False)]),
        node("Title", [at(22, PICTURE_H + 20, CARD_W - 44, 64), text(title, 46, GOLD, alignment="middle-left")]),
        node("Line", [at(22, PICTURE_H + 92, CARD_W - 44, 110),
                      text(line, 27, MIST, font="body", alignment="upper-left")]),
    ])


def pages():
    """The pages in order: each group's cards, PER_PAGE at a time."""
    out = []
    for group in GROUPS:
        cards = [c for c in CARDS if c[0] == group]
        for first in range(0, len(cards), PER_PAGE):
            chunk = cards[first:first + PER_PAGE]
            out.append(node("Page%d" % (len(out) + 1), [fill()], [
                node("Group", [at(120, 160, 1040, 56), text(group.upper(), 40, BONE, alignment="middle-left")]),
            ] + [card(name, title, line, action, CARD_X[i]) for i, (_, name, title, line, action) in enumerate(chunk)],
                active=len(out) == 0))
    return out


def extras_panel():
    return node("ExtrasPanel", [fill(), image(color=[0.07, 0.09, 0.16, 1])], [
        node("Title", [at(0, 60, 1280, 90), text("EXTRAS", 88, GOLD)]),
        node("Pages", [fill()], pages()),
        button("PreviousPage", at(16, 370, 90, 103), "ui/panel_arrow_left",
               [call("Extras", "PreviousPage", "ExtrasPages")], active=False),
        button("NextPage", at(-106, 370, 90, 103, anchor=(1, 0)), "ui/panel_arrow_right",
               [call("Extras", "NextPage", "ExtrasPages")]),
        node("PageCounter", [at(440, 676, 400, 60), text("", 36, MIST, font="body")]),
        button("HideExtras", at(40, -130, 320, 100, anchor=(0, 1)), "ui/panel_btn_back",
               [call("Extras", "HideExtras", "ExtrasMenu")]),
    ], active=False)


def extras_pages_component():
    """The ExtrasPages component for the store scene's "Extras" object."""
    return {"type": "ExtrasPages", "fields": {
        "pages": "Canvas/ExtrasPanel/Pages", "previous": "Canvas/ExtrasPanel/PreviousPage",
        "next": "Canvas/ExtrasPanel/NextPage", "counter": "Canvas/ExtrasPanel/PageCounter"}}


def card_pictures():
    """(object name, title) of every card, for the picture generator's checks."""
    return [(c[1], c[2]) for c in CARDS]
