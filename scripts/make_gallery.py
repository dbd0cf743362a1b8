#!/usr/bin/python3
"""Makes docs/gallery.png, a contact sheet of every wallpaper of the catalog from its preview still,
captioned with its scene name, and docs/gallery.json, the fingerprints of the stills it was made from.

Usage: /usr/bin/python3 scripts/make_gallery.py           (writes both; needs python3-pil, fonts-dejavu-core)
       /usr/bin/python3 scripts/make_gallery.py --check   (exit 1 when a still changed since the sheet was made)

The wallpapers are the catalog items (content/catalog/items/*.json) in name order; each names its
preview still. The check needs only the standard library, so tests can run it anywhere.
"""
import hashlib
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
SHEET = os.path.join(ROOT, "docs", "gallery.png")
STAMP = os.path.join(ROOT, "docs", "gallery.json")

COLUMNS = 4
TILE_W, TILE_H = 240, 520  # a 360x780 preview at two thirds
CAPTION_H = 44
GAP = 16
BACKGROUND = (18, 18, 24)
CAPTION = (235, 235, 240)


def wallpapers():
    """(scene name, preview path relative to content) for every catalog item, by name."""
    items_dir = os.path.join(CONTENT, "catalog", "items")
    found = []
    for file in sorted(os.listdir(items_dir)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(items_dir, file), encoding="utf-8") as f:
            fields = json.load(f).get("fields", {})
        preview = fields.get("preview")
        scene = fields.get("scene", {}).get("scenePath", "")
        name = os.path.splitext(os.path.basename(scene))[0] or os.path.splitext(file)[0]
        if preview:
            found.append((name, preview))
    return found


def fingerprints(items):
    prints = {}
    for name, preview in items:
        with open(os.path.join(CONTENT, preview), "rb") as f:
            prints[name] = {"preview": preview, "sha256": hashlib.sha256(f.read()).hexdigest()}
    return prints


def check():
    items = wallpapers()
    try:
        with open(STAMP, encoding="utf-8") as f:
            stamped = json.load(f)
    except (OSError, ValueError) as e:
        print(f"{STAMP}: cannot be read ({e}); run scripts/make_gallery.py")
        return 1
    current = fingerprints(items)
    if stamped != current:
        changed = sorted(set(stamped) ^ set(current) | {n for n in current if stamped.get(n) != current[n]})
        print("docs/gallery.png is out of date for: " + ", ".join(changed) + "; run scripts/make_gallery.py")
        return 1
    print(f"docs/gallery.png is up to date ({len(current)} wallpapers)")
    return 0


def make():
    from PIL import Image, ImageDraw, ImageFont  # only the maker needs Pillow

    items = wallpapers()
    rows = (len(items) + COLUMNS - 1) // COLUMNS
    width = GAP + COLUMNS * (TILE_W + GAP)
    height = GAP + rows * (TILE_H + CAPTION_H + GAP)
    sheet = Image.new("RGB", (width, height), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 22)
    for i, (name, preview) in enumerate(items):
        x = GAP + (i % COLUMNS) * (TILE_W + GAP)
        y = GAP + (i // COLUMNS) * (TILE_H + CAPTION_H + GAP)
        still = Image.open(os.path.join(CONTENT, preview)).convert("RGB")
        # Small placeholder stills are scaled without smoothing, so they read as what they are.
        smooth = still.width >= TILE_W // 2
        still = still.resize((TILE_W, TILE_H), Image.LANCZOS if smooth else Image.NEAREST)
        mask = Image.new("L", (TILE_W, TILE_H), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, TILE_W - 1, TILE_H - 1), radius=18, fill=255)
        sheet.paste(still, (x, y), mask)
        box = draw.textbbox((0, 0), name, font=font)
        draw.text((x + (TILE_W - (box[2] - box[0])) // 2, y + TILE_H + 10), name, font=font, fill=CAPTION)
    os.makedirs(os.path.dirname(SHEET), exist_ok=True)
    sheet.save(SHEET, optimize=True)
    with open(STAMP, "w", encoding="utf-8") as f:
        json.dump(fingerprints(items), f, indent=2, sort_keys=True)
        f.write("\n")
    print(f"wrote {os.path.relpath(SHEET, ROOT)} ({len(items)} wallpapers, {width}x{height})")
    return 0


if __name__ == "__main__":
    sys.exit(check() if "--check" in sys.argv[1:] else make())
