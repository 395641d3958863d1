"""Tiles the rendered cells into the review sheets (ImageMagick), then palette-reduces them (pngquant).

usage: python3 -m tools.sheets.compose ROOT OUT_DIR
"""
import json
import os
import subprocess
import sys

CONVERT = "/usr/bin/convert"  # Debian's ImageMagick 6, not whatever sits first in PATH
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LABEL_WIDTH = 190
PANEL = "#10131a"
TEXT = "#e8e4da"
HIT = "#ff2a20"


def run(args):
    subprocess.run(args, check=True)


def cell_image(cell, size, work, index):
    out = os.path.join(work, f"c{index}.png")
    w, h = size
    args = [CONVERT, cell["file"], "-resize", f"{w}x{h}!"]
    if cell["hit"]:
        args += ["-fill", "none", "-stroke", HIT, "-strokewidth", "4", "-draw", f"rectangle 2,2 {w - 3},{h - 3}"]
    args += ["-stroke", "none", "-fill", HIT if cell["hit"] else TEXT, "-font", BOLD if cell["hit"] else FONT,
             "-pointsize", "13", "-gravity", "southwest", "-annotate", "+10+9", cell["caption"],
             "-bordercolor", PANEL, "-border", "1", out]
    run(args)
    return out


def label_image(lines, height, work, index):
    out = os.path.join(work, f"l{index}.png")
    run([CONVERT, "-size", f"{LABEL_WIDTH}x{height + 2}", f"xc:{PANEL}", "-fill", TEXT, "-gravity", "northwest",
         "-font", BOLD, "-pointsize", "15", "-annotate", "+10+10", lines[0],
         "-font", FONT, "-pointsize", "12", "-interline-spacing", "2", "-annotate", "+10+34",
         "\n".join(lines[1:]) or " ", out])
    return out


def wrap(lines, width=24):
    """Short lines, so notes fit the label column."""
    out = []
    for line in lines:
        words, cur = line.split(), ""
        for word in words:
            if cur and len(cur) + 1 + len(word) > width:
                out.append(cur)
                cur = word
            else:
                cur = f"{cur} {word}".strip()
        out.append(cur)
    return out


def sheet(layout, out_dir, work):
    size = layout["cell"]
    rows = []
    n = 0
    for r, row in enumerate(layout["rows"]):
        parts = [label_image(wrap(row["label"]), size[1], work, r)]
        for cell in row["cells"]:
            parts.append(cell_image(cell, size, work, n))
            n += 1
        row_file = os.path.join(work, f"r{r}.png")
        run([CONVERT] + parts + ["-background", PANEL, "+append", row_file])
        rows.append(row_file)
    body = os.path.join(work, "body.png")
    run([CONVERT] + rows + ["-background", PANEL, "-append", body])
    out = os.path.join(out_dir, layout["out"])
    run([CONVERT, body, "-background", PANEL, "-fill", TEXT, "-font", BOLD, "-pointsize", "17",
         "-gravity", "northwest", "-splice", "0x34", "-annotate", "+10+8", layout["title"],
         "-strip", "-define", "png:exclude-chunks=date,time", out])
    # Flat backdrops and shading need few colours; dithering only costs bytes there.
    colours = layout.get("colours", 48)
    dither = [] if layout.get("dither", colours > 64) else ["--nofs"]
    run(["pngquant", "--force", "--strip", "--speed", "1"] + dither + ["--output", out, str(colours), "--", out])
    for f in os.listdir(work):
        os.remove(os.path.join(work, f))


def main():
    root, out_dir = sys.argv[1], sys.argv[2]
    work = os.path.join(root, "compose")
    os.makedirs(work, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)
    for layout in json.load(open(os.path.join(root, "sheets.json"))):
        sheet(layout, out_dir, work)
        print(f"{layout['out']}: {os.path.getsize(os.path.join(out_dir, layout['out'])) // 1024} KB")


if __name__ == "__main__":
    main()
