"""The studio shots: which clip at which time, where the camera stands, how big the render is.

Heights are the heroes' standing heights in world units (as in assets/models/manifest.json); framing
is in fractions of that height, so every hero fills a shot the same way.
"""
import math
from dataclasses import dataclass

from .. import facts

HEROES = facts.HEROES
# the ladder's last rival is a recolour of this hero's renders (matte.py)
SHADOW_OF = facts.SHADOW_OF
HEIGHT = {h: facts.hero_height(h) for h in HEROES}

# clear colours of the two passes (the matte comes from their difference)
BACKDROPS = {"black": [0, 0, 0, 1], "white": [1, 1, 1, 1]}


@dataclass
class Shot:
    key: str
    clip: str
    at: float          # seconds into the scene when the picture is taken
    width: int         # render size in pixels
    height: int
    fov: float         # vertical field of view, degrees
    aim: float         # height looked at, fraction of the hero's height
    span: float        # height the picture covers at the hero, fraction of the hero's height
    eye: float         # camera height, fraction of the hero's height
    yaw: float         # how far the hero turns aside from facing the camera, degrees
    head_band: float   # rows below the top that hold the head, fraction of the render height
    outline: float     # ink rim around the figure, pixels

    def distance(self, hero):
        return 0.5 * self.span * HEIGHT[hero] / math.tan(math.radians(self.fov / 2))

    def camera_position(self, hero):
        return [0.0, round(self.eye * HEIGHT[hero], 4), round(-self.distance(hero), 4)]

    def camera_euler(self):
        # one pitch for every hero: the eye-to-aim slope does not depend on the height
        d = self.distance("takio") / HEIGHT["takio"]
        return [round(math.degrees(math.atan2(self.eye - self.aim, d)), 4), 0, 0]


SHOTS = [
    # head to thigh in guard, for the VS portraits
    Shot("body", "Idle", 1.0, 720, 800, 18.0, 0.6, 0.8, 0.62, -32.0, 0.06, 5.0),
    # head and shoulders early in the salute, gloves down and the face clear: for the menu tiles,
    # the name plates and the HUD faces
    Shot("face", "Greet", 0.25, 512, 512, 14.0, 0.86, 0.44, 0.88, -12.0, 0.16, 4.0),
]


def scene_name(hero, shot, backdrop):
    return "%s_%s_%s" % (hero, shot.key, backdrop)


def main():
    """The render jobs, one a line: scene, render size, time of the shot."""
    for h in HEROES:
        for s in SHOTS:
            for b in BACKDROPS:
                print(scene_name(h, s, b), "%dx%d" % (s.width, s.height), s.at)


if __name__ == "__main__":
    main()
