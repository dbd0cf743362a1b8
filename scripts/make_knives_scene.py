#!/usr/bin/env python3
"""Writes the Knives wallpaper: the karambit floating in a walnut-lined display case, in front of an
engraved slate back panel with a warm pool of light behind the knife, a cool key from above, and dust
motes and a few embers drifting up through the light.

  content/textures/knives/*.png                the walnut, the engraved slate, the mote
  content/materials/Knives/*.json              the case, the back panel, the particles (the knife's
                                               own three materials are left as they are)
  content/scenes/WallpaperThemes/Knives.json

The case is the window's alignment box (its five faces share one material, so the walnut's planks run
up the walls and along the depth of floor and ceiling). The back panel is laid over the box's back face,
wider than any screen makes the box, so the side walls hide its edges.
Usage: /usr/bin/python3 scripts/make_knives_scene.py
The output is the same on every run: everything random is seeded."""
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw

from contentgen import CONTENT, comp, projection_window, scene_object, tiling_cells, write_json

TEX = os.path.join(CONTENT, "textures", "knives")

# The box: 9 high and 9 deep behind the window; a portrait phone makes it about 4.15 wide.
DEPTH = 9.0
# Where the knife hangs (its pivot), and the centre of the engraved medallion behind it on the panel.
KNIFE = (-0.25, 0.4, 2.2)
MEDALLION = (0.25, 0.6)
PANEL_W, PANEL_H = 7.0, 9.0


def save(img, name):
    os.makedirs(TEX, exist_ok=True)
    img.save(os.path.join(TEX, name), optimize=True)


# ---------------------------------------------------------------------------------------------- noise

def smooth_noise(w, h, cells_x, cells_y, seed):
    """Tiling value noise as a list of floats 0..1, row by row: a grid of random cells blown up with
    bicubic filtering (the grid is tiled 3 x 3 first so the picture's edges meet)."""
    return [v / 255.0 for v in tiling_cells(w, h, cells_x, cells_y, random.Random(seed)).getdata()]


def fractal(w, h, cells_x, cells_y, seed, octaves=4, gain=0.5):
    layers = [smooth_noise(w, h, cells_x << o, cells_y << o, seed + 101 * o) for o in range(octaves)]
    weights = [gain ** o for o in range(octaves)]
    total = sum(weights)
    return [sum(wt * layer[i] for wt, layer in zip(weights, layers)) / total for i in range(w * h)]


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgb(c):
    return tuple(max(0, min(255, int(round(v)))) for v in c)


# ------------------------------------------------------------------------------------------- textures

def walnut():
    """Dark walnut planks running up the picture, three to a tile: each plank's grain is rings of a log
    cut along its length (bands bent by low noise), with fine pores and a darker seam between planks."""
    w, h = 384, 1024
    planks = 3
    pw = w // planks
    warp = smooth_noise(w, h, 6, 3, 11)
    wobble = smooth_noise(w, h, 24, 6, 12)
    pores = smooth_noise(w, h, 192, 24, 13)
    tone = smooth_noise(w, h, 3, 2, 14)
    rng = random.Random(15)
    plank_shift = [(rng.uniform(0, 40), rng.uniform(0.85, 1.1), rng.uniform(0.6, 1.4)) for _ in range(planks)]
    dark, mid, light = (26, 15, 9), (52, 32, 20), (86, 56, 36)
    px = []
    for y in range(h):
        for x in range(w):
            i = y * w + x
            p = x // pw
            shift, shade_k, ring_k = plank_shift[p]
            lx = x - p * pw
            # Distance from a heart that lies off to one side of the plank gives the bent bands.
            d = abs(lx - pw * 0.3 - shift) + 38 * warp[i] + 6 * wobble[i]
            ring = 0.5 + 0.5 * math.sin(d * 0.22 * ring_k)
            ring = ring ** 3
            t = 0.35 + 0.4 * tone[i] + 0.35 * ring - 0.25 * max(0.0, pores[i] - 0.62) * 3
            t = max(0.0, min(1.0, t))
            c = mix(dark, mid, t * 2) if t < 0.5 else mix(mid, light, (t - 0.5) * 2)
            c = tuple(v * shade_k for v in c)
            if lx < 2 or lx >= pw - 1:
                c = tuple(v * 0.45 for v in c)
            px.append(rgb(c))
    img = Image.new("RGB", (w, h))
    img.putdata(px)
    save(img, "Walnut.png")


def engraving(size, centre):
    """The engraved lines as an "L" mask drawn at four times the size and filtered down: a medallion of
    rings and rays round the knife. It stays inside the narrowest screen's width (3.8)."""
    w, h = size
    s = 4
    mask = Image.new("L", (w * s, h * s), 0)
    d = ImageDraw.Draw(mask)
    unit = w * s / PANEL_W  # pixels per scene unit
    cx, cy = w * s * 0.5 + centre[0] * unit, h * s * 0.5 - centre[1] * unit
    for r, width in ((1.02, 3), (1.1, 2), (1.58, 2), (1.64, 3)):
        rr = r * unit
        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), outline=255, width=width * s)
    # Rays between the inner rings and the outer ones, every 7.5 degrees, long and short by turns.
    for k in range(48):
        a = math.radians(k * 7.5)
        r0 = 1.18 * unit
        r1 = (1.52 if k % 2 == 0 else 1.36) * unit
        d.line((cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + r1 * math.cos(a), cy + r1 * math.sin(a)),
               fill=255, width=2 * s)
    # Small diamonds on the outer ring at the four quarters.
    for k in range(4):
        a = math.radians(90 * k)
        mx, my = cx + 1.61 * unit * math.cos(a), cy + 1.61 * unit * math.sin(a)
        q = 0.1 * unit
        d.polygon(((mx, my - q), (mx + q, my), (mx, my + q), (mx - q, my)), fill=0, outline=255, width=2 * s)
    return mask.resize((w, h), Image.LANCZOS)


def slate():
    """Charcoal slate, faintly layered, with the engraving cut into it: each groove darker, its lower
    lip catching the light from above and its upper lip in shadow."""
    w, h = 512, 720  # the panel's 7 x 9 at about 73 pixels a unit
    grain = fractal(w, h, 16, 20, 21, octaves=4, gain=0.6)
    layers = smooth_noise(w, h, 3, 90, 22)
    rng = random.Random(23)
    base = []
    for i in range(w * h):
        t = 0.5 * grain[i] + 0.2 * layers[i] + 0.3 * rng.random()
        # Darker into the corners with floor and ceiling, where the case shades the panel.
        y = i // w / (h - 1)
        edge = min(y, 1 - y) * PANEL_H
        base.append(rgb(tuple(v * (0.55 + 0.45 * min(1.0, edge / 0.8)) for v in mix((12, 12, 14), (44, 44, 47), t))))
    img = Image.new("RGB", (w, h))
    img.putdata(base)
    cut = engraving((w, h), MEDALLION)
    lip_lit = ImageChops.subtract(ImageChops.offset(cut, 0, 2), cut)
    lip_dark = ImageChops.subtract(ImageChops.offset(cut, 0, -2), cut)
    groove = Image.merge("RGB", [Image.eval(cut, lambda v: 255 - int(v * 0.55))] * 3)
    img = ImageChops.multiply(img, groove)
    img = ImageChops.add(img, Image.merge("RGB", [Image.eval(lip_lit, lambda v: int(v * 0.28))] * 3))
    img = ImageChops.subtract(img, Image.merge("RGB", [Image.eval(lip_dark, lambda v: int(v * 0.12))] * 3))
    save(img, "Slate.png")


def mote():
    """A soft round speck, white, fading to nothing at its edge (the particles tint it)."""
    n = 64
    px = []
    for y in range(n):
        for x in range(n):
            r = math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) / (n / 2)
            a = max(0.0, 1 - r) ** 2.2
            core = max(0.0, 1 - r * 2.5) ** 2
            px.append(rgb((255, 255, 255, 255 * min(1.0, a * 0.8 + core))))
    img = Image.new("RGBA", (n, n))
    img.putdata(px)
    save(img, "Mote.png")


# ------------------------------------------------------------------------------------------ materials

def materials():
    write_json("materials/Knives/Studio.json", {"shader": "Lit", "properties": {
        "_MainTex": "textures/knives/Walnut.png", "_Color": {"color": [1, 1, 1, 1]},
        "_SpecColor": {"color": [0.22, 0.17, 0.13, 1]}, "_Shininess": 0.18}})
    write_json("materials/Knives/Backdrop.json", {"shader": "Lit", "properties": {
        "_MainTex": "textures/knives/Slate.png", "_Color": {"color": [1, 1, 1, 1]},
        "_SpecColor": {"color": [0.12, 0.12, 0.13, 1]}, "_Shininess": 0.08}})
    write_json("materials/Knives/Dust.json", {"shader": "Particles/Additive", "properties": {
        "_MainTex": "textures/knives/Mote.png", "_Color": {"color": [1, 1, 1, 1]}}})


# ----------------------------------------------------------------------------------------------- scene

def light(name, kind, color, intensity, position=None, rotation=None, reach=None):
    fields = {"type": kind, "color": color, "intensity": intensity}
    if reach is not None:
        fields["range"] = reach
    return scene_object(name, position=position, rotation=rotation, components=[comp("Light", **fields)])


def drift(name, position, box, rate, burst, life, size, colors, rise, noise, seed, alpha_peak):
    """Specks floating in the case: a burst fills it at the start, a steady rate keeps it full; each
    fades in, rises a little and wanders on the noise field, and fades out."""
    return scene_object(name, position=position, components=[
        comp("ParticleSystem",
             main={"duration": 600, "looping": True, "startLifetime": life, "startSpeed": [0.0, 0.04],
                   "startSize": size, "startColor": colors, "simulationSpace": "World",
                   "maxParticles": int(rate * life[1] + burst + 8)},
             emission={"rateOverTime": rate, "bursts": [{"time": 0, "count": burst}]},
             shape={"shapeType": "Box", "scale": box},
             velocityOverLifetime={"enabled": True, "y": rise, "space": "World"},
             colorOverLifetime={"enabled": True, "color": {"gradient": {
                 "colorKeys": [["#FFFFFF", 0], ["#FFFFFF", 1]],
                 "alphaKeys": [[0, 0], [alpha_peak, 0.2], [alpha_peak, 0.7], [0, 1]]}}},
             noise={"enabled": True, "strength": noise, "frequency": 0.4, "scrollSpeed": 0.08},
             randomSeed=seed, useAutoRandomSeed=False),
        comp("ParticleSystemRenderer", materials=["materials/Knives/Dust.json"])])


def scene():
    # No bloom: on the blade's highlights it showed little and cost a third of the frame.
    rig = projection_window(DEPTH, "materials/Knives/Studio.json", [0.02, 0.015, 0.012, 1], max_eye_offset=0.15)
    runtime = scene_object("Runtime", components=[
        comp("QualityAdaption"),
        comp("TargetFramerate", AndroidFPS=60),
        comp("KarambitLookAt",
             AnimatorSource={"object": "Karambit", "component": "Animator"},
             StartTime=1.4, EndTime=3.6, AnimMinTriggerAngle=1.35, AnimMinRunTime=5,
             speedNormal=1, speedInspect=0.5,
             CameraObject={"object": "Eye"},
             GyroScript={"object": "Eye/Main Camera", "component": "ProjectionGyroscope"},
             CameraPosDefault=[0.35, 0, 0], CameraPosInspect=[-0.45, 0.35, 0],
             CameraInspectStartTime=1.2, CameraInspectEndTime=4.2, LerpDuration=0.8)])
    mesh = scene_object("Mesh", position=[1.55, 0, 0], scale=[3.4, 3.4, 3.4], components=[
        comp("MeshFilter", mesh="meshes/Karambit.obj"),
        comp("MeshRenderer", materials=["materials/Knives/Blade.json", "materials/Knives/Handle.json",
                                        "materials/Knives/Ring.json"])])
    knife = scene_object("Karambit", position=list(KNIFE), rotation=[0, 0, -25],
                         components=[comp("Animator", controller="anim/Knives/Karambit.json")],
                         children=[scene_object("Model", children=[mesh])])
    objects = [
        *rig,
        runtime,
        # A cool key from above the left shoulder; warm light from behind the knife: one near the slate
        # for the pool round the medallion, one above right that warms the walls beside the blade; a
        # faint cool fill from low left in front for the handle and the ring.
        light("Key Light", "Directional", [0.8, 0.88, 1.0], 1.1, rotation=[38, -32, 0]),
        light("Pool Light", "Point", [1.0, 0.6, 0.28], 2.6, position=[0.3, 0.6, 7.9], reach=4.6),
        light("Rim Light", "Point", [1.0, 0.74, 0.48], 2.2, position=[0.9, 1.3, 4.8], reach=4.2),
        light("Fill Light", "Point", [0.5, 0.65, 1.0], 0.8, position=[-2.0, -2.2, 0.5], reach=7),
        scene_object("Case", children=[
            scene_object("Back Panel", position=[0, 0, DEPTH - 0.02], scale=[PANEL_W, PANEL_H, 1], components=[
                comp("MeshFilter", mesh="meshes/Quad.json"),
                comp("MeshRenderer", materials=["materials/Knives/Backdrop.json"])])]),
        knife,
        drift("Dust", [0.2, 0.0, 4.5], [3.8, 8.4, 7.0], 6, 60, [8, 14], [0.025, 0.07],
              ["#FFF1DC", "#D8E4FF"], [0.01, 0.05], 0.12, 31, 0.55),
        drift("Embers", [0.2, -1.0, 5.0], [3.2, 6.0, 6.0], 2.0, 14, [7, 11], [0.05, 0.12],
              ["#FF9A3C", "#FFC46A"], [0.08, 0.2], 0.2, 32, 0.9),
    ]
    write_json("scenes/WallpaperThemes/Knives.json", {"objects": objects})


def main():
    walnut()
    slate()
    mote()
    materials()
    scene()


if __name__ == "__main__":
    main()
