#!/usr/bin/python3
"""Makes the test creatives that the desktop mobile ads SDK serves as native ads (content/ads/).

  creatives/<Name>.json   one native ad: headline, body, call to action, icon, images, AdChoices logo
  icons/<Name>.png        the advertiser's app icon, 256x256
  images/<Name>.png       the main image, 1200x627 (the usual landscape ratio of native ads)
  adchoices.png           the AdChoices logo
  creatives.json          the order in which the SDK serves them

Some creatives leave parts out on purpose, so that the views' hiding paths show: Trailmate has no
icon, BrewAndCo no body, ZenMinutes an empty call to action; SummerSale has a long headline with emoji.
Drawn at twice the size and scaled down, so edges are smooth. The output is the same on every run.

Usage: scripts/make_ad_creatives.py [OUTDIR]   (default: content/ads of this repository). Needs
python3-pil and the Roboto fonts (scripts/setup installs both).
"""
import json
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROBOTO = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/"
SS = 2  # supersampling


def font(style, size):
    return ImageFont.truetype(ROBOTO + "Roboto-" + style + ".ttf", size * SS)


def vertical_gradient(w, h, top, bottom):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img, "RGBA")
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def finish(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def rounded_mask(size, radius):
    m = Image.new("L", (size, size), 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 0, size - 1, size - 1], radius=radius, fill=255)
    return m


def icon_base(top, bottom):
    s = 256 * SS
    img = vertical_gradient(s, s, top, bottom).convert("RGBA")
    return img, ImageDraw.Draw(img, "RGBA"), s


def icon_finish(img):
    s = img.size[0]
    out = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    out.paste(img, (0, 0), rounded_mask(s, int(s * 0.22)))
    return finish(out, 256, 256)


def cloud(d, cx, cy, r, fill):
    for dx, dy, rr in ((-1.0, 0.25, 0.75), (0.0, 0.0, 1.0), (1.0, 0.3, 0.7), (0.45, -0.45, 0.7)):
        x, y, q = cx + dx * r, cy + dy * r, rr * r
        d.ellipse([x - q, y - q, x + q, y + q], fill=fill)
    d.rounded_rectangle([cx - 1.6 * r, cy + 0.1 * r, cx + 1.6 * r, cy + 0.95 * r], radius=int(0.45 * r), fill=fill)


def sun(img, cx, cy, r, color, glow=True):
    if glow:
        layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer, "RGBA").ellipse([cx - 2.2 * r, cy - 2.2 * r, cx + 2.2 * r, cy + 2.2 * r], fill=color + (90,))
        layer = layer.filter(ImageFilter.GaussianBlur(r * 0.8))
        if img.mode == "RGBA":
            img.alpha_composite(layer)
        else:
            img.paste(layer, (0, 0), layer)
    ImageDraw.Draw(img, "RGBA").ellipse([cx - r, cy - r, cx + r, cy + r], fill=color + (255,))


# ---- the creatives ----

def weather(out):
    img, d, s = icon_base((64, 156, 255), (22, 84, 210))
    sun(img, s * 0.62, s * 0.38, s * 0.17, (255, 206, 64))
    cloud(ImageDraw.Draw(img, "RGBA"), s * 0.45, s * 0.6, s * 0.16, (255, 255, 255, 255))
    icon_finish(img).save(os.path.join(out, "icons/SkylineWeather.png"))

    w, h = 1200 * SS, 627 * SS
    img = vertical_gradient(w, h, (44, 120, 230), (150, 205, 255))
    sun(img, w * 0.78, h * 0.3, h * 0.13, (255, 214, 90))
    d = ImageDraw.Draw(img, "RGBA")
    for cx, cy, r in ((0.2, 0.55, 0.09), (0.52, 0.36, 0.06), (0.9, 0.66, 0.07)):
        cloud(d, w * cx, h * cy, h * r, (255, 255, 255, 235))
    # a strip of the week's forecast
    d.rounded_rectangle([w * 0.06, h * 0.72, w * 0.94, h * 0.94], radius=int(h * 0.05), fill=(255, 255, 255, 70))
    f = font("Medium", 30)
    for i, (day, t) in enumerate((("Mon", "21°"), ("Tue", "19°"), ("Wed", "23°"), ("Thu", "24°"), ("Fri", "18°"), ("Sat", "22°"))):
        x = w * (0.12 + i * 0.15)
        d.text((x, h * 0.76), day, font=f, fill=(255, 255, 255))
        d.text((x, h * 0.84), t, font=font("Bold", 34), fill=(255, 255, 255))
    d.text((w * 0.06, h * 0.1), "Know before you go", font=font("Bold", 58), fill=(255, 255, 255))
    finish(img, 1200, 627).save(os.path.join(out, "images/SkylineWeather.png"))
    return {"headline": "Skyline Weather: 14-day forecast", "body": "Hourly rain alerts, live radar and air quality for your city. Free.",
            "callToAction": "Install", "icon": "ads/icons/SkylineWeather.png", "images": ["ads/images/SkylineWeather.png"]}


def puzzle(out):
    img, d, s = icon_base((120, 220, 120), (30, 150, 90))
    for i in range(5):
        a = i * 2 * math.pi / 5
        x, y = s / 2 + math.cos(a) * s * 0.16, s / 2 + math.sin(a) * s * 0.16
        d.ellipse([x - s * 0.13, y - s * 0.13, x + s * 0.13, y + s * 0.13], fill=(255, 120, 170))
    d.ellipse([s * 0.4, s * 0.4, s * 0.6, s * 0.6], fill=(255, 220, 80))
    icon_finish(img).save(os.path.join(out, "icons/PuzzleGarden.png"))

    w, h = 1200 * SS, 627 * SS
    img = vertical_gradient(w, h, (150, 230, 170), (60, 170, 120))
    d = ImageDraw.Draw(img, "RGBA")
    rng = random.Random(7)
    colors = [(255, 120, 170), (255, 200, 70), (110, 170, 255), (180, 120, 255), (255, 150, 90)]
    cell = h * 0.13
    x0, y0 = w * 0.5 - 3.5 * cell, h * 0.12
    for r in range(6):
        for c in range(7):
            col = colors[rng.randrange(len(colors))]
            x, y = x0 + c * cell, y0 + r * cell
            d.rounded_rectangle([x + 6 * SS, y + 6 * SS, x + cell - 6 * SS, y + cell - 6 * SS], radius=int(cell * 0.22), fill=col)
            d.ellipse([x + cell * 0.3, y + cell * 0.22, x + cell * 0.5, y + cell * 0.4], fill=(255, 255, 255, 120))
    d.rounded_rectangle([w * 0.02, h * 0.04, w * 0.22, h * 0.2], radius=int(h * 0.04), fill=(255, 255, 255, 200))
    d.text((w * 0.045, h * 0.075), "LEVEL 12", font=font("Black", 30), fill=(40, 130, 80))
    finish(img, 1200, 627).save(os.path.join(out, "images/PuzzleGarden.png"))
    return {"headline": "Puzzle Garden", "body": "Match tiles, grow a garden and unwind in three minutes a day.",
            "callToAction": "Play Now", "icon": "ads/icons/PuzzleGarden.png", "images": ["ads/images/PuzzleGarden.png"]}


def trail(out):
    w, h = 1200 * SS, 627 * SS
    img = vertical_gradient(w, h, (255, 150, 90), (255, 220, 160))
    sun(img, w * 0.3, h * 0.3, h * 0.1, (255, 245, 210))
    d = ImageDraw.Draw(img, "RGBA")
    for (color, base, peaks) in (((120, 80, 120), 0.62, [(0, 0.45), (0.18, 0.2), (0.35, 0.42), (0.55, 0.15), (0.75, 0.38), (1.0, 0.22)]),
                                 ((70, 50, 90), 0.8, [(0, 0.62), (0.25, 0.4), (0.45, 0.58), (0.7, 0.35), (1.0, 0.55)]),
                                 ((40, 30, 60), 1.0, [(0, 0.8), (0.3, 0.66), (0.6, 0.82), (1.0, 0.7)])):
        pts = [(w * x, h * y) for x, y in peaks] + [(w, h), (0, h)]
        d.polygon(pts, fill=color)
    d.line([(w * 0.1, h * 0.95), (w * 0.3, h * 0.85), (w * 0.5, h * 0.9), (w * 0.7, h * 0.78)], fill=(255, 220, 120), width=8 * SS)
    finish(img, 1200, 627).save(os.path.join(out, "images/Trailmate.png"))
    return {"headline": "Trailmate – offline hiking maps", "body": "Save trails before you go and find your way without signal.",
            "callToAction": "Get", "images": ["ads/images/Trailmate.png"]}


def brew(out):
    img, d, s = icon_base((120, 72, 48), (70, 40, 28))
    d.rounded_rectangle([s * 0.28, s * 0.36, s * 0.66, s * 0.74], radius=int(s * 0.08), fill=(250, 240, 225))
    d.ellipse([s * 0.6, s * 0.44, s * 0.78, s * 0.62], outline=(250, 240, 225), width=int(s * 0.045))
    for x in (0.38, 0.47, 0.56):
        d.line([(s * x, s * 0.3), (s * (x + 0.02), s * 0.2)], fill=(250, 240, 225), width=int(s * 0.03))
    icon_finish(img).save(os.path.join(out, "icons/BrewAndCo.png"))

    w, h = 1200 * SS, 627 * SS
    img = vertical_gradient(w, h, (250, 226, 196), (214, 160, 110))
    d = ImageDraw.Draw(img, "RGBA")
    cx, cy = w * 0.68, h * 0.56
    d.ellipse([cx - h * 0.42, cy + h * 0.2, cx + h * 0.42, cy + h * 0.36], fill=(150, 100, 70))
    d.rounded_rectangle([cx - h * 0.26, cy - h * 0.22, cx + h * 0.26, cy + h * 0.28], radius=int(h * 0.08), fill=(255, 255, 255))
    d.ellipse([cx - h * 0.24, cy - h * 0.28, cx + h * 0.24, cy - h * 0.14], fill=(110, 62, 36))
    d.ellipse([cx + h * 0.18, cy - h * 0.1, cx + h * 0.42, cy + h * 0.14], outline=(255, 255, 255), width=int(h * 0.045))
    d.text((w * 0.06, h * 0.18), "Fresh roast,", font=font("Bold", 64), fill=(90, 50, 30))
    d.text((w * 0.06, h * 0.34), "at your door", font=font("Bold", 64), fill=(90, 50, 30))
    d.rounded_rectangle([w * 0.06, h * 0.58, w * 0.32, h * 0.72], radius=int(h * 0.07), fill=(90, 50, 30))
    d.text((w * 0.085, h * 0.605), "20 min delivery", font=font("Medium", 28), fill=(255, 240, 220))
    finish(img, 1200, 627).save(os.path.join(out, "images/BrewAndCo.png"))
    return {"headline": "Brew & Co. Coffee", "callToAction": "Order", "icon": "ads/icons/BrewAndCo.png",
            "images": ["ads/images/BrewAndCo.png"]}


def sale(out):
    img, d, s = icon_base((255, 140, 60), (235, 70, 60))
    d.rounded_rectangle([s * 0.26, s * 0.38, s * 0.74, s * 0.78], radius=int(s * 0.06), fill=(255, 255, 255))
    d.arc([s * 0.36, s * 0.2, s * 0.64, s * 0.52], 180, 360, fill=(255, 255, 255), width=int(s * 0.05))
    d.text((s * 0.5, s * 0.6), "%", font=font("Black", 60), fill=(235, 80, 60), anchor="mm")
    icon_finish(img).save(os.path.join(out, "icons/SummerSale.png"))

    w, h = 1200 * SS, 627 * SS
    img = vertical_gradient(w, h, (255, 120, 80), (255, 190, 90))
    d = ImageDraw.Draw(img, "RGBA")
    # headphones
    cx, cy, r = w * 0.72, h * 0.52, h * 0.3
    d.arc([cx - r, cy - r, cx + r, cy + r], 180, 360, fill=(40, 40, 50), width=int(h * 0.05))
    for sx in (-1, 1):
        x = cx + sx * r
        d.rounded_rectangle([x - h * 0.08, cy - h * 0.05, x + h * 0.08, cy + h * 0.25], radius=int(h * 0.06), fill=(40, 40, 50))
        d.rounded_rectangle([x - h * 0.05, cy - h * 0.01, x + h * 0.05, cy + h * 0.21], radius=int(h * 0.04), fill=(90, 90, 110))
    d.text((w * 0.06, h * 0.16), "SUMMER", font=font("Black", 84), fill=(255, 255, 255))
    d.text((w * 0.06, h * 0.34), "SALE", font=font("Black", 84), fill=(255, 255, 255))
    d.rounded_rectangle([w * 0.06, h * 0.58, w * 0.36, h * 0.76], radius=int(h * 0.09), fill=(255, 255, 255))
    d.text((w * 0.21, h * 0.67), "UP TO 70% OFF", font=font("Bold", 30), fill=(235, 80, 60), anchor="mm")
    finish(img, 1200, 627).save(os.path.join(out, "images/SummerSale.png"))
    return {"headline": "\U0001F525 Summer Sale: up to 70% off headphones, speakers and smart watches, today only \U0001F3A7",
            "body": "Free delivery on orders over $30.", "callToAction": "Shop Now", "icon": "ads/icons/SummerSale.png",
            "images": ["ads/images/SummerSale.png"]}


def zen(out):
    img, d, s = icon_base((150, 120, 240), (90, 70, 190))
    d.ellipse([s * 0.3, s * 0.3, s * 0.7, s * 0.7], outline=(255, 255, 255), width=int(s * 0.05))
    d.ellipse([s * 0.44, s * 0.44, s * 0.56, s * 0.56], fill=(255, 255, 255))
    icon_finish(img).save(os.path.join(out, "icons/ZenMinutes.png"))

    w, h = 1200 * SS, 627 * SS
    img = vertical_gradient(w, h, (120, 100, 220), (240, 170, 200))
    d = ImageDraw.Draw(img, "RGBA")
    for i in range(6, 0, -1):
        r = h * 0.07 * i
        d.ellipse([w * 0.5 - r, h * 0.55 - r, w * 0.5 + r, h * 0.55 + r], fill=(255, 255, 255, 18 + 10 * (6 - i)))
    d.text((w * 0.5, h * 0.55), "breathe", font=font("Light", 64), fill=(255, 255, 255), anchor="mm")
    finish(img, 1200, 627).save(os.path.join(out, "images/ZenMinutes.png"))
    return {"headline": "Zen Minutes", "body": "Guided breathing and sleep sounds. Feel calmer in five minutes.",
            "callToAction": "", "icon": "ads/icons/ZenMinutes.png", "images": ["ads/images/ZenMinutes.png"]}


def adchoices(out):
    s = 64 * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img, "RGBA")
    d.rounded_rectangle([0, 0, s - 1, s - 1], radius=int(s * 0.2), fill=(255, 255, 255, 230))
    d.polygon([(s * 0.3, s * 0.2), (s * 0.3, s * 0.8), (s * 0.82, s * 0.5)], fill=(0, 170, 230))
    d.ellipse([s * 0.38, s * 0.3, s * 0.48, s * 0.4], fill=(255, 255, 255))
    d.rectangle([s * 0.39, s * 0.45, s * 0.47, s * 0.68], fill=(255, 255, 255))
    finish(img, 64, 64).save(os.path.join(out, "adchoices.png"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "ads")
    for sub in ("creatives", "icons", "images"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    adchoices(out)
    order = []
    for name, make in (("SkylineWeather", weather), ("PuzzleGarden", puzzle), ("Trailmate", trail),
                       ("BrewAndCo", brew), ("SummerSale", sale), ("ZenMinutes", zen)):
        creative = make(out)
        creative["adChoicesLogo"] = "ads/adchoices.png"
        path = os.path.join(out, "creatives", name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(creative, f, indent=2, ensure_ascii=False)
            f.write("\n")
        order.append("ads/creatives/" + name + ".json")
    with open(os.path.join(out, "creatives.json"), "w") as f:
        json.dump({"creatives": order}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
