#!/usr/bin/env python3
"""Lays out the browser build in build/web/: the page, the packed assets, the subset fonts with
their licences, the manifest and the service worker. kickline.js and kickline.wasm are already
there (the emcc build writes them).

Packs: "menu" holds what the start-up scene and the first menu draw (found by following every
asset path that their scene files, templates and state machines name), the fonts and the
catalogue; "game" holds what the other scenes name and is fetched after the first frame. Files no
scene and no source names are left out. packs.json tells the page which packs each scene needs.
Identical files are stored once in a pack; the clips lose the keys their neighbours already give
(glb_keys) and the models' floats are rounded (glb_floats)."""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from .glb_floats import round_floats
from .glb_keys import drop_keys

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ROOT = "/kl"  # where the game's files live in the page's file system

# The faces the GUI draws with, in the order the game tries their paths (the first found is packed
# at the same path, so the game reads them where it reads them on the desktop).
FONT_CHOICES = [
    ["/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
     "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf"],
    ["/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
     "/usr/share/fonts/truetype/roboto/hinted/Roboto-Regular.ttf"],
    ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
]
FONT_LICENCES = {
    "bebas-neue": "/usr/share/doc/fonts-bebas-neue/copyright",
    "roboto": "/usr/share/doc/fonts-roboto-unhinted/copyright",
    "dejavu": "/usr/share/doc/fonts-dejavu-core/copyright",
}
# Scenes whose files the first menu needs.
BOOT_SCENES = ["Startup", "Main"]
ALWAYS_BOOT = ["assets/build.json", "assets/input.json", "assets/skins/default.json"]
PAGE_FILES = ["index.html", "boot.js", "page.css"]


def asset_refs(path, seen):
    """Every asset path that a JSON asset names, and the ones those name, into `seen`."""
    if path in seen:
        return
    seen.add(path)
    if not path.endswith(".json"):
        return
    with open(os.path.join(REPO, path), encoding="utf-8") as f:
        data = json.load(f)
    stack = [data]
    while stack:
        v = stack.pop()
        if isinstance(v, dict):
            stack.extend(v.values())
        elif isinstance(v, list):
            stack.extend(v)
        elif isinstance(v, str) and v.startswith("assets/"):
            v = v.split("#", 1)[0]  # a skin's style: "assets/skins/x.json#Name"
            # Another scene is another load: it brings its own files when it is asked for.
            if os.path.isfile(os.path.join(REPO, v)) and not v.startswith("assets/scenes/"):
                asset_refs(v, seen)


def all_assets():
    out = []
    for base, _, files in os.walk(os.path.join(REPO, "assets")):
        for name in files:
            out.append(os.path.relpath(os.path.join(base, name), REPO))
    return sorted(out)


def source_refs():
    """Asset paths the sources spell out (the catalogue, the input map, the default skin...)."""
    found = set()
    for base, _, files in os.walk(os.path.join(REPO, "src")):
        for name in files:
            if name.endswith((".cpp", ".hpp")):
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    found |= set(re.findall(r'"(assets/[^"#]+)', f.read()))
    return {p for p in found if os.path.isfile(os.path.join(REPO, p))}


def drawn_characters():
    """Every character the game can draw: printable ASCII and Latin-1, and whatever the assets and
    the sources spell."""
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for top in ("assets", "src"):
        for base, _, files in os.walk(os.path.join(REPO, top)):
            for name in files:
                if name.endswith((".json", ".cpp", ".hpp")):
                    with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                        chars |= {c for c in f.read() if ord(c) >= 0x80}
    chars |= {"\u2026", "\u2013", "\u2014", "\u2018", "\u2019", "\u201c", "\u201d", "\u2022", "\u2212", "\u00d7"}
    return "".join(sorted(chars))


def subset_font(src, text, work):
    out = os.path.join(work, os.path.basename(src))
    text_file = os.path.join(work, "chars.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run(["pyftsubset", src, "--text-file=" + text_file, "--output-file=" + out,
                    "--layout-features=kern,liga", "--no-hinting", "--desubroutinize",
                    "--name-IDs=*", "--notdef-outline"], check=True)
    with open(out, "rb") as f:
        return f.read()


def write_pack(out_dir, name, files):
    """files: [(path in the page's file system, bytes)] -> the pack's index entry."""
    entries, blob, stored = [], bytearray(), {}
    for path, data in files:
        at = stored.get(data)
        if at is None:
            at = stored[data] = len(blob)
            blob += data
        entries.append([path, at, len(data)])
    file_name = f"packs/{name}.pack"
    os.makedirs(os.path.join(out_dir, "packs"), exist_ok=True)
    with open(os.path.join(out_dir, file_name), "wb") as f:
        f.write(blob)
    return {"file": file_name, "size": len(blob), "entries": entries}


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    return round_floats(drop_keys(data)) if path.endswith(".glb") else data


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(REPO, "build", "web"))
    args = ap.parse_args()
    out = args.out
    for need in ("kickline.js", "kickline.wasm"):
        if not os.path.isfile(os.path.join(out, need)):
            sys.exit(f"package: {out}/{need} is missing (the emcc build writes it)")

    with open(os.path.join(REPO, "assets", "build.json"), encoding="utf-8") as f:
        catalogue = json.load(f)["scenes"]
    scene_files = {s["name"]: s["file"] for s in catalogue}
    boot = set()
    for name in BOOT_SCENES:
        asset_refs(scene_files[name], boot)
    # The catalogue checks at start-up that every scene file is there: the scene files (short files)
    # come first, the files they name with their own packs.
    boot |= {p for p in all_assets() if p.startswith("assets/scenes/")}
    for path in ALWAYS_BOOT:
        if path.endswith("build.json"):
            boot.add(path)  # the catalogue: its scenes are loads of their own
        else:
            asset_refs(path, boot)

    named = set()
    for path in sorted(source_refs()) + [s["file"] for s in catalogue]:
        asset_refs(path, named)
    named |= boot
    unnamed = [p for p in all_assets() if p not in named]
    if unnamed:
        print("package: left out (no scene or source names them): " + ", ".join(unnamed))
    menu_files = [(f"{ROOT}/{p}", read(os.path.join(REPO, p))) for p in sorted(boot)]
    game_files = [(f"{ROOT}/{p}", read(os.path.join(REPO, p))) for p in sorted(named - boot)]

    # Fonts, subset to what the game draws, at the paths the game reads.
    text = drawn_characters()
    fonts_dir = os.path.join(out, "fonts")
    os.makedirs(fonts_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for choices in FONT_CHOICES:
            found = next((p for p in choices if os.path.isfile(p)), None)
            if not found:
                sys.exit(f"package: none of {choices} is installed (scripts/install-deps installs the fonts)")
            menu_files.append((found, subset_font(found, text, work)))
    for family, licence in FONT_LICENCES.items():
        if os.path.isfile(licence):
            shutil.copyfile(licence, os.path.join(fonts_dir, f"{family}-copyright.txt"))

    packs = {"menu": write_pack(out, "menu", menu_files), "game": write_pack(out, "game", game_files)}
    boot_scene_files = {scene_files[n] for n in BOOT_SCENES}
    index = {
        "wasm": {"file": "kickline.wasm", "size": os.path.getsize(os.path.join(out, "kickline.wasm"))},
        "packs": packs,
        "boot": ["menu"],
        "later": ["game"],
        # In build order: the page finds a scene by its name or build index (?scene=) or by its file.
        "scenes": [{"name": s["name"], "file": s["file"], "packs": [] if s["file"] in boot_scene_files else ["game"]}
                   for s in catalogue],
    }
    with open(os.path.join(out, "packs.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, separators=(",", ":"))

    web = os.path.join(REPO, "web")
    for name in PAGE_FILES + ["manifest.webmanifest"]:
        shutil.copyfile(os.path.join(web, name), os.path.join(out, name))
    shutil.copytree(os.path.join(web, "icons"), os.path.join(out, "icons"), dirs_exist_ok=True)

    # The service worker caches this build under a name of its own: a new build replaces the cache.
    cached = ["./", "kickline.js", "kickline.wasm", "packs.json", "manifest.webmanifest"] + PAGE_FILES
    cached += [p["file"] for p in packs.values()]
    cached += ["icons/" + n for n in sorted(os.listdir(os.path.join(web, "icons")))]
    digest = hashlib.sha256()
    for name in cached:
        if name != "./":
            digest.update(read(os.path.join(out, name)))
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    sw = sw.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(cached))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)
    print(f"package: {out}: menu pack {packs['menu']['size']} bytes, game pack {packs['game']['size']} bytes")


if __name__ == "__main__":
    main()
