"""Writes every picture as SVG plus a manifest that build.sh bakes to PNG.

Usage: python3 -m tools.pictures.generate OUT_DIR [NAME_FILTER]
"""
import os
import sys


from . import registry
from . import controls
from . import effects
from . import extras
from . import hud
from . import menus
from . import plates
from . import practice
from . import screens
from . import showcase_cards

MODULES = [hud, controls, screens, menus, practice, plates, effects, extras, showcase_cards]


def main():
    out = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""
    os.makedirs(out, exist_ok=True)
    for m in MODULES:
        m.register()
    with open(os.path.join(out, "manifest.tsv"), "w") as manifest:
        for i, pic in enumerate(registry.PICTURES):
            if only and only not in pic.path:
                continue
            name = "%04d.svg" % i
            with open(os.path.join(out, name), "w") as f:
                f.write(pic.svg())
            manifest.write("\t".join([name, pic.path, str(int(pic.quantize)), str(pic.colours), pic.group,
                                      pic.use, "%dx%d" % (pic.width, pic.height)]) + "\n")


if __name__ == "__main__":
    main()
