#!/usr/bin/env python3
"""Lays out the browser build in build/web/: the page, the packed assets, the subset fonts with
their licences, the manifest and the service worker. kickline.js and kickline.wasm are already
there (the emcc build writes them).

Packs: "menu" holds what the start-up scene and the first menu draw (found by following every
asset path that their scene files, templates and state machines name), the fonts and the
catalogue. After the first frame come, in this order: "fight" (what the ladders' fights share),
one "stage-NAME" pack per stage (what only that stage's fights name: its arena, its bed, ...),
then "extras" (the other menus and benches). The first menu's music comes first of all, in
"music": no scene waits for it, its sources start it when it arrives. Files no scene and no source names are left out.
packs.json tells the page which packs each scene needs: a fight waits only for its own.
Identical files are stored once in a pack; the clips lose the keys their neighbours already give
(glb_keys), the models' floats are rounded (glb_floats) and their pictures made palette PNGs
(glb_images)."""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from .. import facts
from .glb_floats import round_floats
from .glb_images import squeeze_images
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
LADDERS = range(1, 21)  # build indices of the five ladders' fights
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


def later_packs(catalogue, boot):
    """The packs fetched after the first frame, in fetch order ({name: files}), and the packs each
    scene needs ({scene: [names]})."""
    names = {}  # scene -> the files it names beyond the first menu's
    for s in catalogue:
        seen = set()
        asset_refs(s["file"], seen)
        names[s["name"]] = seen - boot
    ladder = [catalogue[i]["name"] for i in LADDERS if i < len(catalogue)]
    arenas = {facts.arena_model(stage): stage for stage in facts.STAGES}
    stage_of = {}
    for name in ladder:
        stages = {arenas[p] for p in names[name] if p in arenas}
        if len(stages) == 1:
            stage_of[name] = stages.pop()
    fights = {p for name in ladder for p in names[name]}
    pack_of = {}
    for path in sorted({p for files in names.values() for p in files}):
        if path not in fights:
            pack_of[path] = "extras"
            continue
        stages = {stage_of.get(name) for name in ladder if path in names[name]}
        pack_of[path] = f"stage-{stages.pop()}" if len(stages) == 1 and None not in stages else "fight"
    order = ["fight"] + [f"stage-{stage}" for stage in facts.STAGES] + ["extras"]
    later = {n: [p for p, k in pack_of.items() if k == n] for n in order}
    later = {n: files for n, files in later.items() if files}
    needs = {name: [n for n in later if any(pack_of[p] == n for p in files)] for name, files in names.items()}
    return later, needs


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
    return squeeze_images(round_floats(drop_keys(data))) if path.endswith(".glb") else data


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

    # What the sources name (the input map, the default skin) is read outside any scene: at start.
    for path in sorted(source_refs()):
        asset_refs(path, boot)
    # The menu music streams in after the first frame: no scene waits for it.
    music = {p for p in boot if p.startswith("assets/sounds/music/")}
    later, needs = later_packs(catalogue, boot)
    boot -= music
    if music:
        later = {"music": sorted(music), **later}
    named = boot | {p for files in later.values() for p in files}
    unnamed = [p for p in all_assets() if p not in named]
    if unnamed:
        print("package: left out (no scene or source names them): " + ", ".join(unnamed))
    menu_files = [(f"{ROOT}/{p}", read(os.path.join(REPO, p))) for p in sorted(boot)]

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

    shutil.rmtree(os.path.join(out, "packs"), ignore_errors=True)  # no pack of an older build stays
    packs = {"menu": write_pack(out, "menu", menu_files)}
    for name, files in later.items():
        packs[name] = write_pack(out, name, [(f"{ROOT}/{p}", read(os.path.join(REPO, p))) for p in sorted(files)])
    index = {
        "wasm": {"file": "kickline.wasm", "size": os.path.getsize(os.path.join(out, "kickline.wasm"))},
        "packs": packs,
        "boot": ["menu"],
        "later": list(later),
        # In build order: the page finds a scene by its name or build index (?scene=) or by its file.
        "scenes": [{"name": s["name"], "file": s["file"], "packs": needs[s["name"]]} for s in catalogue],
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
    print(f"package: {out}: " + ", ".join(f"{n} pack {p['size']} bytes" for n, p in packs.items()))


if __name__ == "__main__":
    main()
