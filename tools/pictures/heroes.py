"""The five heroes: names, colour schemes and body builds for the interim silhouettes."""
from dataclasses import dataclass

from .. import facts
from . import palette as P


@dataclass
class Hero:
    number: int
    key: str
    name: str
    primary: str
    secondary: str
    tagline: str
    shoulder: float = 1.0   # half width of the shoulders, head units
    waist: float = 0.62
    hip: float = 0.72
    limb: float = 1.0       # limb thickness factor
    glove: float = 1.0
    head: float = 1.0
    stance: float = 1.0     # how wide the feet stand
    hair: str = "short"
    female: bool = False


def names(key):
    """Number (the shadow comes after the five), key, and the name as the pictures letter it."""
    number = facts.HEROES.index(key) + 1 if key in facts.HEROES else len(facts.HEROES) + 1
    return number, key, key.upper()


HEROES = [
    Hero(*names("takio"), P.RED, "#F6F1E7", "THE RED STORM",
         shoulder=1.0, waist=0.58, hip=0.66, limb=0.95, hair="headband"),
    Hero(*names("karia"), "#17C3B2", "#10151C", "THE TEAL VIPER",
         shoulder=0.86, waist=0.5, hip=0.7, limb=0.85, glove=0.92, head=0.96, hair="ponytail", female=True),
    Hero(*names("bruno"), "#F07A1C", "#6B3F22", "THE IRON WALL",
         shoulder=1.28, waist=0.95, hip=0.92, limb=1.3, glove=1.12, head=1.05, stance=1.1, hair="beard"),
    Hero(*names("sena"), "#9B5BE8", "#E8B92E", "THE VIOLET QUEEN",
         shoulder=0.9, waist=0.52, hip=0.72, limb=0.88, glove=0.95, head=0.94, hair="long", female=True),
    Hero(*names("kwame"), "#3FAE4A", "#F5D31F", "THE JUNGLE KING",
         shoulder=1.22, waist=0.66, hip=0.74, limb=1.18, glove=1.05, hair="flattop"),
]

# The sixth opponent of the opponent ladder: a shadow palette swap of the first hero.
SHADOW = Hero(*names(facts.SHADOW), "#5B6178", "#E3262F", "THE LAST GATE",
              shoulder=1.05, waist=0.6, hip=0.68, limb=1.0, hair="headband")

BY_KEY = {h.key: h for h in HEROES + [SHADOW]}
