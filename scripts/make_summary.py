#!/usr/bin/python3
"""Makes summary.png in an output folder of `scripts/run`: a contact sheet of the steps of the walk
through the app, each screenshot with its number, the engine that showed it and its caption.

Usage: /usr/bin/python3 scripts/make_summary.py OUT   (needs python3-pil and fonts-roboto-unhinted)

The steps are the lines of OUT/steps.jsonl ({"file", "caption", "mode", "frame"}), written by the
`step` scenario command, in the order they were taken. Exit 1 when there are none or a screenshot
is missing.
"""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

COLUMNS = 5
TILE_W = 300
CAPTION_H = 92
GAP = 22
MARGIN = 36
TITLE_H = 96
BACKGROUND = (16, 15, 26)
TEXT = (236, 234, 246)
DIM = (160, 156, 188)
# The engine that showed a step: the app, the system's preview or the live-wallpaper service.
ROLES = {
    "application": ("app", (92, 70, 210)),
    "preview": ("preview", (30, 140, 160)),
    "wallpaper": ("wallpaper", (200, 110, 40)),
}
FONT_DIRS = ["/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF", "/usr/share/fonts/truetype/roboto/unhinted",
             "/usr/share/fonts/truetype/dejavu"]


def font(names, size):
    for folder in FONT_DIRS:
        for name in names:
            path = os.path.join(folder, name)
            if os.path.exists(path):
                return ImageFont.truetype(path, size)
    sys.exit("make_summary: no Roboto or DejaVu font; run scripts/setup")


def wrap(draw, text, face, width):
    lines, line = [], ""
    for word in text.split():
        candidate = (line + " " + word).strip()
        if draw.textlength(candidate, font=face) <= width or not line:
            line = candidate
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def read_steps(out):
    path = os.path.join(out, "steps.jsonl")
    try:
        with open(path, encoding="utf-8") as f:
            steps = [json.loads(line) for line in f if line.strip()]
    except (OSError, ValueError) as e:
        sys.exit(f"make_summary: {path} cannot be read ({e})")
    if not steps:
        sys.exit(f"make_summary: {path} holds no step")
    for step in steps:
        if not os.path.exists(os.path.join(out, step["file"])):
            sys.exit(f"make_summary: the screenshot {step['file']} of step \"{step['caption']}\" is missing")
    return steps


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    steps = read_steps(out)
    shots = [Image.open(os.path.join(out, s["file"])).convert("RGB") for s in steps]
    tile_h = max(round(TILE_W * im.height / im.width) for im in shots)
    rows = (len(steps) + COLUMNS - 1) // COLUMNS
    columns = min(COLUMNS, len(steps))
    width = 2 * MARGIN + columns * TILE_W + (columns - 1) * GAP
    height = TITLE_H + MARGIN + rows * (tile_h + CAPTION_H) + (rows - 1) * GAP + MARGIN
    sheet = Image.new("RGB", (width, height), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    title = font(["Roboto-Bold.ttf", "DejaVuSans-Bold.ttf"], 40)
    badge = font(["Roboto-Medium.ttf", "DejaVuSans.ttf"], 17)
    caption = font(["Roboto-Regular.ttf", "DejaVuSans.ttf"], 19)
    number = font(["Roboto-Bold.ttf", "DejaVuSans-Bold.ttf"], 19)
    draw.text((MARGIN, MARGIN - 6), "Pellar 3D: one apply, end to end", font=title, fill=TEXT)
    draw.text((MARGIN, MARGIN + 46), f"{len(steps)} steps across the app, the system's preview and the live wallpaper",
              font=caption, fill=DIM)

    for i, (step, shot) in enumerate(zip(steps, shots)):
        x = MARGIN + (i % COLUMNS) * (TILE_W + GAP)
        y = TITLE_H + MARGIN + (i // COLUMNS) * (tile_h + CAPTION_H + GAP)
        h = round(TILE_W * shot.height / shot.width)
        sheet.paste(shot.resize((TILE_W, h), Image.LANCZOS), (x, y))
        draw.rectangle([x - 1, y - 1, x + TILE_W, y + h], outline=(58, 55, 80))
        # Which engine showed it, under the picture so that nothing of the screen is covered.
        role, colour = ROLES.get(step.get("mode", ""), (step.get("mode", "?"), (90, 90, 90)))
        ty = y + h + 10
        label_w = draw.textlength(role, font=badge) + 18
        draw.rounded_rectangle([x + TILE_W - label_w, ty, x + TILE_W, ty + 25], radius=12, fill=colour)
        draw.text((x + TILE_W - label_w + 9, ty + 2), role, font=badge, fill=(255, 255, 255))
        label = f"{i + 1}."
        draw.text((x, ty), label, font=number, fill=TEXT)
        indent = draw.textlength(label + " ", font=number)
        first_w = TILE_W - indent - label_w - 8
        words = step["caption"].split()
        lines = wrap(draw, step["caption"], caption, first_w)[:1]
        rest = " ".join(words[len(lines[0].split()):]) if lines else ""
        lines += wrap(draw, rest, caption, TILE_W - indent)[:2]
        for n, line in enumerate(lines):
            draw.text((x + indent, ty + n * 25), line, font=caption, fill=TEXT)
    path = os.path.join(out, "summary.png")
    sheet.save(path, optimize=True)
    print(path)


if __name__ == "__main__":
    main()
