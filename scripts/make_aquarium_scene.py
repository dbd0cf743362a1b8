#!/usr/bin/env python3
"""Writes content/scenes/WallpaperThemes/Aquarium.json: a lit tank behind the projection window with a
sandy floor, rocks, swaying kelp, rising bubbles and a school of fish placed by a fixed seed.
Usage: /usr/bin/python3 scripts/make_aquarium_scene.py"""
import json
import math
import os
import random

from contentgen import projection_window

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
rng = random.Random(17)


def r(a, b):
    return round(rng.uniform(a, b), 3)


def mesh(name, mesh_path, material, position, rotation=(0, 0, 0), scale=(1, 1, 1), extra=()):
    return {"name": name, "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)},
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh_path}},
                           {"type": "MeshRenderer", "fields": {"materials": [material]}}] + list(extra)}


objects = [
    *projection_window(11, "materials/Aquarium/Water.json", [0.01, 0.08, 0.14, 1], max_eye_offset=0.25),
    {"name": "Runtime", "components": [{"type": "QualityAdaption"},
                                       {"type": "TargetFramerate", "fields": {"AndroidFPS": 60}}]},
    {"name": "Sun Through Water", "transform": {"rotation": [70, -20, 0]},
     "components": [{"type": "Light", "fields": {"type": "Directional", "color": [0.75, 0.92, 1.0], "intensity": 1.05}}]},
    {"name": "Tank Lamp", "transform": {"position": [0.6, 3.6, 3.0]},
     "components": [{"type": "Light", "fields": {"type": "Point", "color": [0.55, 0.95, 1.0], "intensity": 1.4, "range": 9}}]},
    {"name": "Warm Bounce", "transform": {"position": [-1.2, -3.2, 1.5]},
     "components": [{"type": "Light", "fields": {"type": "Point", "color": [1.0, 0.75, 0.5], "intensity": 0.7, "range": 5}}]},
    {"name": "Sand", "transform": {"position": [0, -4.42, 5.5], "rotation": [90, 0, 0], "scale": [6, 11, 1]},
     "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/Quad.json"}},
                    {"type": "MeshRenderer", "fields": {"materials": ["materials/Aquarium/Sand.json"]}}]},
    {"name": "Caustics", "transform": {"position": [0, -4.38, 5.5], "rotation": [90, 0, 0], "scale": [6, 11, 1]},
     "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/Quad.json"}},
                    {"type": "MeshRenderer", "fields": {"materials": ["materials/Aquarium/Caustics.json"]}}]},
]

rocks = {"name": "Rocks", "children": []}
for i, (x, z, s) in enumerate([(-1.5, 2.2, 1.5), (1.35, 3.4, 1.2), (-0.6, 6.5, 2.0), (1.2, 8.5, 2.4),
                               (-1.6, 9.0, 1.8), (0.35, 1.3, 0.7)]):
    rocks["children"].append(mesh(f"Rock {i + 1}", "meshes/Rock.obj", "materials/Aquarium/Rock.json",
                                  (x, -4.42 + 0.3 * s, z), (0, r(0, 360), 0), (s, s * r(0.7, 1.0), s)))
objects.append(rocks)

kelp = {"name": "Kelp", "children": []}
for i in range(11):
    x, z = r(-1.9, 1.9), r(2.0, 10.3)
    height = r(3.5, 7.5)
    kelp["children"].append(mesh(
        f"Kelp {i + 1}", "meshes/Kelp.obj", "materials/Aquarium/Kelp.json", (x, -4.45, z), (0, r(-50, 50), 0),
        (3.2, height, 3.2),
        [{"type": "CurveShapeDeformer", "fields": {
            "DeformAxis": 0, "RecalculateNormals": False,
            "Refinecurve": {"keys": [[0, 0], [0.5, 0.25], [1, 1]], "tangents": "smooth"}}},
         {"type": "Animator", "fields": {"controller": "anim/Aquarium/Kelp.json", "speed": r(0.7, 1.2)}}]))
objects.append(kelp)

school = {"name": "School", "transform": {"position": [0, 0, 5.5]},
          "components": [{"type": "BoxCollider", "fields": {"center": [0, 0.4, 0], "size": [3.2, 6.6, 7.5], "isTrigger": True}},
                         {"type": "FishArea", "fields": {"speed": 1.1, "rotationSpeed": 1.4, "raycastDistance": 0.8}}],
          "children": []}
for i in range(24):
    skin = "FishTropical" if i % 3 else "FishBlue"
    size = r(0.9, 1.5)
    school["children"].append({
        "name": f"Fish {i + 1}",
        "transform": {"position": [r(-1.4, 1.4), r(-2.5, 3.4), r(-3.2, 3.2)], "rotation": [0, r(0, 360), 0],
                      "scale": [size, size, size]},
        "components": [{"type": "SphereCollider", "fields": {"radius": 0.35, "isTrigger": True}},
                       {"type": "Fish"},
                       {"type": "Animator", "fields": {"controller": "anim/Aquarium/Fish.json", "speed": r(0.8, 1.3)}}],
        "children": [{"name": "Body", "components": [
            {"type": "MeshFilter", "fields": {"mesh": "meshes/Fish.obj"}},
            {"type": "MeshRenderer", "fields": {"materials": [f"materials/Aquarium/{skin}.json"]}}]}]})
objects.append(school)

# Sea anemones on the sand slowly open and close: each blends its closed shape toward the open one by a
# weight its clip breathes.
objects.append({"name": "Anemone Open Shape", "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/AnemoneOpen.obj"}}]})
anemones = {"name": "Anemones", "children": []}
for i, (x, z, s) in enumerate([(0.1, 2.9, 2.4), (-1.35, 4.9, 2.1), (1.55, 6.0, 2.3)]):
    anemones["children"].append(mesh(
        f"Anemone {i + 1}", "meshes/AnemoneClosed.obj", "materials/Aquarium/Anemone.json", (x, -4.42, z),
        (0, r(0, 360), 0), (s, s, s),
        [{"type": "SimpleBlendShape", "fields": {"targetMeshObject": {"object": "Anemone Open Shape"}, "Weight": 1}},
         {"type": "Animator", "fields": {"controller": "anim/Aquarium/Anemone.json", "speed": r(0.8, 1.15)}}]))
objects.append(anemones)

# Small polyps on the front rock duck and shrink when the finger comes near, and grow back after.
polyps = {"name": "Polyps", "transform": {"position": [-0.45, -4.42, 1.2]}, "components": [
    {"type": "ObjectScaleEffectorDeformer", "fields": {
        "Effector": {"object": "Hand"}, "ScaleX": -0.22, "ScaleY": -0.3, "ScaleZ": -0.22}},
    {"type": "ObjectTransformEffectorDeformer", "fields": {
        "Effector": {"object": "Hand"}, "TranslateX": 0, "TranslateY": -0.12, "TranslateZ": 0}}], "children": []}
for i in range(9):
    a, d = r(0, 6.283), r(0.2, 0.6)
    s = r(0.42, 0.58)
    polyps["children"].append(mesh(
        f"Polyp {i + 1}", "meshes/AnemoneOpen.obj", "materials/Aquarium/Anemone.json",
        (round(d * math.cos(a), 3), r(0.0, 0.06), round(d * math.sin(a) * 0.6, 3)), (0, r(0, 360), 0), (s, s, s)))
objects.append(polyps)

# A touch puts a "Player" object into the water under the finger: the fish near it scatter and the
# polyps it nears retract.
objects.append({"name": "Hand", "tag": "Player", "transform": {"position": [0, 0, -30]}, "components": [
    {"type": "SphereCollider", "enabled": False, "fields": {"radius": 1.1, "isTrigger": True}},
    {"type": "EffectorVal", "fields": {"EffectorDistance": 3.5, "EffectorRecoverySpeed": 4,
                                       "FallOffCurve": {"keys": [[0, 1], [1, 0.35]], "tangents": "linear"}}},
    {"type": "FollowTouch", "fields": {"DistanceFromCamera": 18,
                                       "colliderTarget": {"object": "Hand", "component": "SphereCollider"}}}]})

objects.append({"name": "Bubbles", "transform": {"position": [0, -4.2, 5.5]}, "components": [
    {"type": "ParticleSystem", "fields": {
        "main": {"duration": 600, "looping": True, "startLifetime": [6, 9], "startSpeed": [0.9, 1.4],
                 "startSize": [0.06, 0.2], "startColor": ["#D8F4FF", "#9FE3FF"], "simulationSpace": "World",
                 "maxParticles": 300},
        "emission": {"rateOverTime": 22},
        "shape": {"shapeType": "Box", "scale": [3.6, 0.2, 9.0]},
        "colorOverLifetime": {"enabled": True, "color": {"gradient": {
            "colorKeys": [["#FFFFFF", 0], ["#FFFFFF", 1]], "alphaKeys": [[0, 0], [0.9, 0.1], [0.8, 0.8], [0, 1]]}}},
        "noise": {"enabled": True, "strength": 0.25, "frequency": 0.5, "scrollSpeed": 0.2},
        "randomSeed": 11, "useAutoRandomSeed": False}},
    {"type": "ParticleSystemRenderer", "fields": {"materials": ["materials/Aquarium/Bubble.json"]}}]})

path = os.path.join(ROOT, "content/scenes/WallpaperThemes/Aquarium.json")
with open(path, "w") as f:
    json.dump({"objects": objects}, f, indent=1)
    f.write("\n")
print(path)
