"""Every picture the game ships: where it goes, its size in texels and how it is drawn."""
from dataclasses import dataclass, field
from typing import Callable

from . import svg


@dataclass
class Picture:
    path: str                 # relative to the repository root
    width: int
    height: int
    draw: Callable            # draw(canvas)
    group: str                # contact-sheet section
    use: str                  # what draws it (component field or style)
    quantize: bool = True     # palette-reduce the PNG (pngquant)
    colours: int = 256

    def svg(self):
        c = svg.Canvas(self.width, self.height)
        self.draw(c)
        return c.svg()


PICTURES = []


def picture(path, width, height, group, use, quantize=True, colours=256):
    def wrap(fn):
        PICTURES.append(Picture(path, width, height, fn, group, use, quantize, colours))
        return fn
    return wrap


def add(path, width, height, group, use, fn, quantize=True, colours=256):
    PICTURES.append(Picture(path, width, height, fn, group, use, quantize, colours))
