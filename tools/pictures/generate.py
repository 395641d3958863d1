#!/usr/bin/env python3
"""Writes every picture as SVG plus a manifest that build.sh bakes to PNG.

Usage: generate.py OUT_DIR [NAME_FILTER]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import registry  # noqa: E402
import controls  # noqa: E402
import effects  # noqa: E402
import extras  # noqa: E402
import hud  # noqa: E402
import menus  # noqa: E402
import plates  # noqa: E402
import practice  # noqa: E402
import screens  # noqa: E402
import showcase_cards  # noqa: E402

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
