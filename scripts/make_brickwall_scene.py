#!/usr/bin/env python3
"""Writes the BrickWall wallpaper: a brick wall across a concrete room behind the projection window,
warm lamp light, a dusk city glowing behind it, and balls thrown at it.

  content/meshes/Brick.obj, BrickHalf.obj   the brick meshes, written by `pellar brick` (the wall
                                            generator's brick builder)
  content/textures/scenes/Concrete.png      floor and room walls (tiles)
  content/textures/scenes/Dusk.png          what the holes show: a dusk sky over city lights
  content/textures/scenes/Ball.png          the thrown ball
  content/materials/BrickWall/*.json, content/templates/BrickWall/Ball.json
  content/scenes/WallpaperThemes/BrickWall.json

Usage: /usr/bin/python3 scripts/make_brickwall_scene.py [PELLAR]   (default build/plain/host/pellar)
The output is the same on every run: everything random is seeded."""
import json
import math
import os
import random
import subprocess
import sys

from contentgen import Noise, comp, lerp, projection_window, ramp, to_rgb, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")

# Brick size (length along x, depth, height) and the wall's courses.
L, W, H = 0.9, 0.4, 0.4
GAP = 0.006
# Fired clay varies from brick to brick: a few tints, picked by a seeded die.
BRICK_TINTS = [[0.78, 0.74, 0.72, 1], [0.66, 0.6, 0.58, 1], [0.84, 0.7, 0.62, 1], [0.58, 0.56, 0.58, 1]]
COURSES, FLOOR_Y, WALL_Z, WALL_HALF_WIDTH = 23, -4.5, 4.5, 2.7


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if isinstance(data, str):
            f.write(data)
        else:
            json.dump(data, f, indent=1)
            f.write("\n")


# ---------------------------------------------------------------- textures

def concrete():
    n = Noise(301)

    def px(i, j):
        u, v = i / 256, j / 256
        h = n.fbm(u * 4, v * 4, 1.0, 5)
        c = ramp([(0.0, (92, 90, 88)), (0.5, (132, 129, 124)), (1.0, (160, 156, 150))], h)
        if n.value(u * 70, v * 70, 5.0) > 0.86:
            c = lerp(c, (70, 68, 66), 0.5)
        stain = max(0.0, n.fbm(u * 2 + 5, v * 2, 9.0, 3) - 0.55) * 1.6
        c = lerp(c, (96, 88, 78), min(0.5, stain))
        return to_rgb(c)
    return [[px(i, j) for i in range(256)] for j in range(256)]


def dusk():
    rng = random.Random(41)
    n = Noise(307)
    w, h = 256, 256
    towers = []
    x = 0
    while x < w:
        width = rng.randint(10, 26)
        towers.append((x, x + width, rng.randint(40, 150)))
        x += width + rng.randint(0, 4)

    def px(i, j):
        v = 1 - j / h  # 0 at the bottom
        c = ramp([(0.0, (255, 150, 70)), (0.3, (236, 96, 72)), (0.6, (120, 54, 96)), (1.0, (28, 24, 62))], v)
        for x0, x1, top in towers:
            if x0 <= i < x1 and j > h - top:
                c = lerp((30, 22, 40), (58, 36, 54), n.value(i * 0.1, j * 0.1, 2.0) * 0.5)
                if (i - x0) % 5 in (1, 2) and (j % 7) in (2, 3, 4) and n.value(i * 0.7, j * 0.9, 4.0) > 0.45:
                    c = lerp((255, 200, 120), (255, 236, 180), n.value(i, j, 8.0))
        return to_rgb(c)
    return [[px(i, j) for i in range(w)] for j in range(h)]


def ball():
    def px(i, j):
        u, v = i / 128, 1 - j / 64
        c = (210, 36, 32)
        if abs(v - 0.5) < 0.07:
            c = (246, 240, 230)
        if abs((u * 4) % 1 - 0.5) < 0.04 and abs(v - 0.5) > 0.07:
            c = (150, 20, 20)
        return to_rgb(tuple(x * (0.85 + 0.15 * math.cos(v * math.pi - math.pi / 2)) for x in c))
    return [[px(i, j) for i in range(128)] for j in range(64)]


def textures():
    for name, make in (("Concrete.png", concrete), ("Dusk.png", dusk), ("Ball.png", ball)):
        rows = make()
        write_png(os.path.join(CONTENT, "textures", "scenes", name), len(rows[0]), len(rows), rows)


def bricks(pellar):
    for name, length in (("Brick.obj", L - GAP), ("BrickHalf.obj", L / 2 - GAP)):
        subprocess.run([pellar, "brick", os.path.join(CONTENT, "meshes", name), "--length", str(length),
                        "--width", str(W), "--height", str(H - GAP)], check=True)


# ---------------------------------------------------------------- materials and the ball

def materials():
    lit = lambda tex, color, spec, shine, st=None: {"shader": "Lit", "properties": dict(
        {"_MainTex": tex, "_Color": {"color": color}, "_SpecColor": {"color": spec}, "_Shininess": shine},
        **({"_MainTex_ST": st} if st else {}))}
    for i, tint in enumerate(BRICK_TINTS):
        write(f"materials/BrickWall/Brick{i + 1}.json",
              lit("textures/scenes/Brick.png", tint, [0.15, 0.12, 0.1, 1], 0.2))
    write("materials/BrickWall/Concrete.json",
          lit("textures/scenes/Concrete.png", [0.9, 0.9, 0.92, 1], [0.1, 0.1, 0.1, 1], 0.15, [2, 2, 0, 0]))
    write("materials/BrickWall/Floor.json",
          lit("textures/scenes/Concrete.png", [0.8, 0.78, 0.76, 1], [0.25, 0.25, 0.25, 1], 0.35, [3, 6, 0, 0]))
    write("materials/BrickWall/Ball.json", lit("textures/scenes/Ball.png", [1, 1, 1, 1], [0.9, 0.9, 0.9, 1], 0.8))
    write("materials/BrickWall/Dusk.json", {"shader": "Unlit/Texture", "properties": {"_MainTex": "textures/scenes/Dusk.png"}})
    write("templates/BrickWall/Ball.json", {
        "name": "Ball", "transform": {"scale": [0.5, 0.5, 0.5]},
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": "meshes/Sphere.json"}},
            {"type": "MeshRenderer", "fields": {"materials": ["materials/BrickWall/Ball.json"]}},
            {"type": "SphereCollider", "fields": {"radius": 0.5}},
            {"type": "Rigidbody", "fields": {"mass": 6, "angularDrag": 0.3}},
            {"type": "DWGDestroyer", "fields": {"radius": 1.1, "force": 900}}]})


# ---------------------------------------------------------------- the scene

def quad(name, material, position, rotation, scale, extra=()):
    return {"name": name, "transform": {"position": position, "rotation": rotation, "scale": scale},
            "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/Quad.json"}},
                           {"type": "MeshRenderer", "fields": {"materials": [material]}}] + list(extra)}


def wall():
    """Running bond: every other course starts with a half brick, so joints never line up."""
    rng = random.Random(23)
    out = {"name": "Wall", "components": [{"type": "WallRebuilder", "fields": {"rebuildDelay": 7}}], "children": []}
    for row in range(COURSES):
        y = FLOOR_Y + H * (row + 0.5)
        x = -WALL_HALF_WIDTH
        col = 0
        while x < WALL_HALF_WIDTH - 1e-6:
            half = (row % 2 == 1 and col == 0) or (WALL_HALF_WIDTH - x < L - 1e-6)
            length = L / 2 if half else L
            out["children"].append({
                "name": f"Brick {row + 1}.{col + 1}", "tag": "Destructible",
                "transform": {"position": [round(x + length / 2, 4), round(y, 4), WALL_Z + W / 2],
                              "rotation": [-90, 0, 0]},
                "components": [
                    {"type": "MeshFilter", "fields": {"mesh": "meshes/BrickHalf.obj" if half else "meshes/Brick.obj"}},
                    {"type": "MeshRenderer", "fields": {"materials": [
                        f"materials/BrickWall/Brick{rng.randrange(len(BRICK_TINTS)) + 1}.json"]}},
                    {"type": "BoxCollider", "enabled": False, "fields": {"size": [length - GAP, W, H - GAP]}},
                    {"type": "Rigidbody", "fields": {"mass": 1, "isKinematic": True, "angularDrag": 0.4}},
                    {"type": "DWGColliderEnabler"},
                    {"type": "DWGPhysicsCheck"}]})
            x += length
            col += 1
    return out


def scene():
    solid = lambda name, position, size: {"name": name, "transform": {"position": position},
                                          "components": [{"type": "BoxCollider", "fields": {"size": size}}]}
    objects = [
        *projection_window(11, "materials/BrickWall/Concrete.json", [0.05, 0.04, 0.05, 1], [
            comp("BallLauncher", ball="templates/BrickWall/Ball.json", DistanceFromCamera=20, speed=26, lifetime=9,
                 idleThrowInterval=3.5)], max_eye_offset=0.25),
        {"name": "Runtime", "components": [{"type": "QualityAdaption"},
                                           {"type": "TargetFramerate", "fields": {"AndroidFPS": 60}}]},
        {"name": "Moon Light", "transform": {"rotation": [35, 25, 0]},
         "components": [{"type": "Light", "fields": {"type": "Directional", "color": [0.62, 0.7, 0.95], "intensity": 0.45}}]},
        {"name": "Lamp", "transform": {"position": [-1.4, 3.2, 2.2]},
         "components": [{"type": "Light", "fields": {"type": "Point", "color": [1.0, 0.78, 0.5], "intensity": 1.7, "range": 10}}]},
        {"name": "Low Lamp", "transform": {"position": [1.6, -3.4, 3.0]},
         "components": [{"type": "Light", "fields": {"type": "Point", "color": [1.0, 0.6, 0.4], "intensity": 0.9, "range": 6}}]},
        {"name": "Dusk Glow", "transform": {"position": [0, 0, 9.5]},
         "components": [{"type": "Light", "fields": {"type": "Point", "color": [1.0, 0.55, 0.4], "intensity": 1.2, "range": 6}}]},
        quad("Floor", "materials/BrickWall/Floor.json", [0, -4.49, 5.5], [90, 0, 0], [6, 11, 1]),
        quad("Dusk", "materials/BrickWall/Dusk.json", [0, 0, 10.9], [0, 0, 0], [6, 9.2, 1]),
        # The room's floor and walls for the loose bricks and balls (the drawn room has no colliders).
        solid("Floor Body", [0, -5.0, 5.5], [12, 1, 14]),
        solid("Left Body", [-2.75, 0, 5.5], [1, 12, 14]),
        solid("Right Body", [2.75, 0, 5.5], [1, 12, 14]),
        solid("Back Body", [0, 0, 11.5], [8, 12, 1]),
        wall(),
    ]
    write("scenes/WallpaperThemes/BrickWall.json", {"objects": objects})


def main():
    pellar = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "plain", "host", "pellar")
    bricks(pellar)
    textures()
    materials()
    scene()
    print("wrote the BrickWall scene, its meshes, textures, materials and ball")


if __name__ == "__main__":
    main()
