#!/usr/bin/env python3
"""Writes the showcase scenes under content/scenes/Extras/ (outside the wallpaper list), with their
templates (content/templates/Showcase/), materials (content/materials/Showcase/) and state machines
(content/anim/Showcase/): butterflies under an orbit camera with its effect buttons; physics toys; an
effect switcher with day and night, a sloshing potion, a mirror ball and a name entry; characters that
walk, fly and drive where they are sent. Run it after changing this file; the output is the same on
every run."""
from contentgen import comp, write_json
from contentgen import scene_object as obj


def material(name, shader, **props):
    return write_json(f"materials/Showcase/{name}.json", {"shader": shader, "properties": props})


def mesh(name, mesh_path, mat, position=None, rotation=None, scale=None, extra=(), children=(), layer=None):
    return obj(name, [comp("MeshFilter", mesh=mesh_path), comp("MeshRenderer", materials=[mat])] + list(extra),
               children, position, rotation, scale, layer=layer)


SPHERE, CUBE, CYLINDER, QUAD = "meshes/Sphere.json", "meshes/Cube.json", "meshes/Cylinder.json", "meshes/Quad.json"


def camera(position, rotation, extra=(), clear="Skybox", background=(0.05, 0.06, 0.1, 1), skybox=None, far=200, **cam):
    fields = dict(clearFlags=clear, backgroundColor=list(background), nearClipPlane=0.1, farClipPlane=far, **cam)
    if skybox:
        fields["skybox"] = skybox
    return obj("Main Camera", [comp("Camera", **fields)] + list(extra), position=position, rotation=rotation,
               tag="MainCamera")


def sun(rotation, color=(1, 0.95, 0.85), intensity=1.1, name="Sun", extra=()):
    return obj(name, [comp("Light", type="Directional", color=list(color), intensity=intensity)] + list(extra),
               rotation=rotation)


def bloom(intensity=1.0):
    return comp("MaskBloom", shader="Hidden/MaskBloom", type="Screen", blurIterations=3, blurDownSample=2,
                bloomIntensity=intensity)


# ---- UI -------------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pivot, pos, size):
    return comp("RectTransform", anchorMin=anchor_min, anchorMax=anchor_max, pivot=pivot, anchoredPosition=pos,
                sizeDelta=size)


def canvas(children):
    return obj("Canvas", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), comp("Canvas"),
                          comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0)], children)


# Controls are placed by their centre, offset from their anchor.
def label(name, text, anchor, pos, size, font_size=44, align="MiddleCenter", color="#FFFFFFFF"):
    return obj(name, [rect(anchor, anchor, [0.5, 0.5], pos, size),
                      comp("Text", text=text, fontSize=font_size, color=color, font="fonts/RobotoBold.json",
                           alignment=align, raycastTarget=False)])


def button(name, text, anchor, pos, size, target, operation, argument=None, color="#2A2450E6"):
    call = {"target": {"object": target}, "operation": operation}
    if argument is not None:
        call["argument"] = argument
    return obj(name, [rect(anchor, anchor, [0.5, 0.5], pos, size), comp("Image", color=color),
                      comp("Button", onClick=[call])],
               [label("Label", text, [0.5, 0.5], [0, 0], size, font_size=40)])


EVENTS = obj("EventSystem", [comp("EventSystem")])


# ---- Butterflies ------------------------------------------------------------------------------------

def butterflies():
    kinds = [("Monarchs", "Monarch", 40, ["#FFFFFF", "#FFE0B0"], 0.9),
             ("Morphos", "Morpho", 26, ["#FFFFFF", "#C8E8FF"], 1.1),
             ("Glasswings", "Glasswing", 50, ["#FFFFFF", "#FFE6F2"], 0.75)]
    templates = []
    for effect, texture, count, colours, size in kinds:
        mat = material(f"Butterfly{texture}", "Particles/Alpha Blended", _MainTex=f"textures/showcase/{texture}.png")
        templates.append(write_json(f"templates/Showcase/{effect}.json", obj(
            effect, [comp("ParticleSystem",
                          main={"duration": 30, "looping": True, "startLifetime": [9, 14], "startSpeed": [0.2, 0.6],
                                "startSize": [size * 0.7, size], "startColor": colours, "maxParticles": 80},
                          emission={"rateOverTime": count / 10, "bursts": [{"time": 0, "count": count}]},
                          shape={"shapeType": "Sphere", "radius": 2.6, "scale": [1, 0.5, 1]},
                          noise={"enabled": True, "strength": 0.9, "frequency": 0.35, "scrollSpeed": 0.2},
                          colorOverLifetime={"enabled": True, "color": {"gradient": {
                              "colorKeys": [["#FFFFFF", 0], ["#FFFFFF", 1]],
                              "alphaKeys": [[0, 0], [1, 0.08], [1, 0.9], [0, 1]]}}},
                          textureSheetAnimation={"enabled": True, "numTilesX": 2, "numTilesY": 1, "cycleCount": 36},
                          randomSeed=len(effect), useAutoRandomSeed=False),
                     comp("ParticleSystemRenderer", materials=[mat])],
            position=[0, 1.6, 0])))
    sky = material("DuskSky", "Skybox/Gradient", _Color1="#5A8BD8", _Color2="#FFD6A8")
    meadow = material("Meadow", "Lit", _MainTex="textures/showcase/Meadow.png", _MainTex_ST=[4, 4, 0, 0],
                      _SpecColor={"color": [0.02, 0.02, 0.02, 1]})
    stem = material("Stem", "Lit", _Color="#3E8A3A")
    petals = [material(f"Petal{i}", "Lit", _Color=c, _Shininess=0.2) for i, c in
              enumerate(["#FF7AB8", "#FFE15A", "#B48CFF", "#FFFFFF", "#FF9A3C"])]
    flowers = []
    spots = [(-2.2, 1.1), (1.8, 2.0), (2.6, -1.4), (-1.5, -2.3), (0.4, 3.2), (-3.1, 0.2), (3.4, 0.8), (-0.6, -3.4)]
    for i, (x, z) in enumerate(spots):
        h = 0.5 + 0.12 * (i % 3)
        flowers.append(obj(f"Flower {i + 1}", position=[x, 0, z], children=[
            mesh("Stem", CYLINDER, stem, position=[0, h / 2, 0], scale=[0.05, h / 2, 0.05]),
            mesh("Bloom", SPHERE, petals[i % len(petals)], position=[0, h, 0], scale=[0.32, 0.12, 0.32])]))
    scene = {"objects": [
        camera([0, 2.6, -6], [14, 0, 0], skybox=sky, extra=[
            comp("CameraHolderButterflies", Holder="Holder", currDistance=6.5, Templates=templates), bloom(0.8)]),
        sun([40, -30, 0], color=[1, 0.92, 0.8], intensity=1.15),
        obj("Holder", position=[0, 1.2, 0]),
        mesh("Meadow", CYLINDER, meadow, position=[0, -0.05, 0], scale=[16, 0.05, 16]),
        obj("Flowers", children=flowers),
    ]}
    write_json("scenes/Extras/Butterflies.json", scene)


# ---- Physics toys -----------------------------------------------------------------------------------

def physics_toys():
    floor = material("ToyFloor", "Lit", _MainTex="textures/fireflies/Tile.png", _MainTex_ST=[6, 6, 0, 0], _Color="#7C8498")
    proton = material("Proton", "Lit", _Color="#FF4A4A", _Shininess=0.6, _SpecColor={"color": [0.6, 0.6, 0.6, 1]})
    neutron = material("Neutron", "Lit", _Color="#C8D2E0", _Shininess=0.6, _SpecColor={"color": [0.6, 0.6, 0.6, 1]})
    drop = material("Drop", "Lit", _Color="#3CC8FF", _Shininess=0.8, _SpecColor={"color": [0.8, 0.8, 0.8, 1]})
    crate = material("Crate", "Lit", _MainTex="textures/neon/Wood.png")
    meteor = material("Meteor", "Lit", _MainTex="textures/planets/Moon.png", _Color="#FFB080")
    ring = material("Ring", "Lit", _Color="#FFD24A", _Shininess=0.7, _SpecColor={"color": [0.9, 0.8, 0.5, 1]})
    spark = material("Spark", "Particles/Additive", _MainTex="textures/scenes/Glow.png")

    def ball(name, mat, size, extra):
        return write_json(f"templates/Showcase/{name}.json", mesh(name, SPHERE, mat, scale=[size] * 3, extra=[
            comp("SphereCollider"), comp("Rigidbody", **extra[0])] + extra[1:]))

    nucleons = [ball("Proton", proton, 0.55, [dict(useGravity=False, drag=1.5), comp("Nucleon", attractionForce=8)]),
                ball("Neutron", neutron, 0.55, [dict(useGravity=False, drag=1.5), comp("Nucleon", attractionForce=8)])]
    mingie = ball("Mingie", drop, 0.18, [dict(mass=0.2), comp("Mingie", upForce=6.5, sideForce=1.1)])
    test_crate = write_json("templates/Showcase/Crate.json", mesh("Crate", CUBE, crate, extra=[
        comp("BoxCollider"), comp("Rigidbody")]))
    scene = {"objects": [
        camera([0, 6, -17], [14, 0, 0], clear="SolidColor", background=[0.06, 0.07, 0.12, 1], extra=[
            comp("CameraControler", views=["Views/Wide", "Views/Close"], transitionSpeed=2),
            comp("CameraScript", RotateTarget="Nucleus", cameraRotateSpeed=3)]),
        obj("Views", children=[obj("Wide", position=[0, 6, -17]), obj("Close", position=[-2, 4.5, -7])]),
        sun([45, -35, 0]),
        obj("Fill", [comp("Light", type="Point", color=[0.5, 0.6, 1], intensity=1.2, range=14)], position=[0, 6, -3]),
        mesh("Floor", CUBE, floor, position=[0, -0.5, 3], scale=[24, 1, 16], extra=[comp("BoxCollider")]),
        obj("Nucleus", [comp("NucleonSpawner", timeBetweenSpawns=0.3, spawnDistance=3, nucleonTemplates=nucleons)],
            position=[-4, 4, 4]),
        obj("Fountain", [comp("SphereSpawner", MingieTemplate=mingie)], position=[4, 0.3, 4]),
        mesh("Meteor", SPHERE, meteor, position=[7, 6, 8], scale=[0.8, 0.8, 0.8], extra=[
            comp("SphereCollider"), comp("Rigidbody", mass=2),
            comp("FairyMeteorAddForceDemo", strength=900, direction=[-1, 0.45, 0])],
            children=[obj("Trail", [comp("ParticleSystem",
                                         main={"duration": 5, "looping": True, "startLifetime": 0.8, "startSpeed": 0,
                                               "startSize": [0.3, 0.6], "startColor": ["#FFB050", "#FF6020"],
                                               "simulationSpace": "World", "maxParticles": 120},
                                         emission={"rateOverTime": 80}, shape={"shapeType": "Sphere", "radius": 0.3}),
                                    comp("ParticleSystemRenderer", materials=[spark])])]),
        mesh("Twister", CUBE, crate, position=[0, 1.2, 2], rotation=[10, 20, 0], scale=[1.6, 1.6, 1.6], extra=[
            comp("BoxCollider"), comp("Rigidbody", useGravity=False, angularDrag=1.2, constraints=14),
            comp("RotateRigidbody", rb={"object": "Twister", "component": "Rigidbody"}, strength=2)]),
        mesh("Halo", "meshes/PlanetRing.obj", ring, position=[-4, 4, 4], rotation=[70, 0, 0], scale=[2.6, 1, 2.6], extra=[
            comp("rotator", speed=1, direction=[0, 0, 40])]),
        obj("Spawner Key", [comp("Test", testObject=test_crate)]),
        obj("Slow Motion", [comp("SlowmoToggler")]),
        EVENTS,
        canvas([button("Slow", "Slow motion", [0, 1], [40 + 210, -90], [420, 110], "Slow Motion", "Slowmo", "true"),
                button("Full", "Full speed", [0, 1], [40 + 210 + 450, -90], [420, 110], "Slow Motion", "Slowmo", "false")]),
    ]}
    write_json("scenes/Extras/PhysicsToys.json", scene)


# ---- Effect switcher --------------------------------------------------------------------------------

def effects():
    day = material("DaySky", "Skybox/Gradient", _Color1="#3F7FE0", _Color2="#CFE6FF")
    night = material("NightSky", "Skybox/Gradient", _Color1="#02030C", _Color2="#1A1740")
    stone = material("Stone", "Lit", _MainTex="textures/scenes/Rock.png", _MainTex_ST=[3, 3, 0, 0])
    glass = material("Glass", "Lit/Transparent", _Color="#CFE8FF40", _Shininess=0.9, _SpecColor={"color": [1, 1, 1, 1]})
    potion = material("Potion", "Liquid/Wobble", _Color="#C02A8A", _TopColor="#FF7AD0", _FoamColor="#FFE6F6",
                      _FillAmount=0.05, _FoamWidth=0.04)
    mirror = material("Mirror", "Reflective/Probe", _Color="#B8C0D0", _Reflectivity=0.55)
    wood = material("Post", "Lit", _MainTex="textures/neon/Wood.png")
    lamp = material("LampHead", "Lit", _Color="#30343C", _Shininess=0.5)
    flame = material("Flame", "Particles/Additive", _MainTex="textures/scenes/Glow.png")
    sun_disc = material("SunDisc", "Unlit/Color", _Color="#FFE9A8")

    potion_effect = obj("Sloshing Potion", position=[0, 1.3, 0], children=[
        obj("Swing", [comp("Rotate", speed=70)], position=[0.7, 0, 0], children=[
            mesh("Liquid", SPHERE, potion, scale=[1.0, 1.0, 1.0], extra=[comp("WobbleT", MaxWobble=0.03, WobbleSpeed=1.2,
                                                                              Recovery=1.5)]),
            mesh("Flask", SPHERE, glass, scale=[1.06, 1.06, 1.06]),
            mesh("Neck", CYLINDER, glass, position=[0, 0.62, 0], scale=[0.28, 0.18, 0.28])])])
    mirror_effect = obj("Mirror Ball", position=[0, 1.4, 0], children=[
        mesh("Ball", SPHERE, mirror, scale=[1.6, 1.6, 1.6], layer=2)])
    fire_effect = obj("Campfire", position=[0, 0.2, 0], children=[
        mesh("Log A", CYLINDER, wood, rotation=[0, 30, 90], scale=[0.18, 0.7, 0.18]),
        mesh("Log B", CYLINDER, wood, rotation=[0, -40, 90], scale=[0.18, 0.7, 0.18]),
        obj("Flames", [comp("ParticleSystem",
                            main={"duration": 5, "looping": True, "startLifetime": [0.6, 1.1], "startSpeed": [0.6, 1.4],
                                  "startSize": [0.35, 0.7], "startColor": ["#FFB040", "#FF5A20"], "maxParticles": 160},
                            emission={"rateOverTime": 90}, shape={"shapeType": "Cone", "radius": 0.25, "angle": 12,
                                                                  "rotation": [-90, 0, 0]},
                            sizeOverLifetime={"enabled": True, "size": {"curve": {"keys": [[0, 1], [1, 0.2]]}}},
                            colorOverLifetime={"enabled": True, "color": {"gradient": {
                                "colorKeys": [["#FFFFFF", 0], ["#FFFFFF", 1]], "alphaKeys": [[0.9, 0], [0, 1]]}}}),
                       comp("ParticleSystemRenderer", materials=[flame])], position=[0, 0.15, 0]),
        obj("Glow", [comp("Light", type="Point", color=[1, 0.6, 0.3], intensity=1.6, range=5)], position=[0, 0.6, 0])])

    scene = {"objects": [
        camera([0, 2.4, -6.5], [10, 0, 0], skybox=day, extra=[bloom(0.9)]),
        sun([50, 0, 0], extra=[comp("daynight")], name="Sun"),
        obj("Sun Disc Pivot", children=[mesh("Disc", SPHERE, sun_disc, position=[0, 0, -60], scale=[5, 5, 5])],
            rotation=[-40, 0, 0], position=[0, 0, 0]),
        mesh("Ground", CYLINDER, stone, position=[0, -0.05, 0], scale=[14, 0.05, 14]),
        obj("Effects", children=[potion_effect, mirror_effect, fire_effect]),
        obj("Mirror Probe", [comp("ReflectionProbe", resolution=96, cullingMask=-5, materials=[mirror]),
                             comp("RealtimeReflection1")], position=[0, 1.4, 0]),
        obj("Lamp", position=[-2.6, 0, 1.5], children=[
            mesh("Post", CYLINDER, wood, position=[0, 1.0, 0], scale=[0.08, 1.0, 0.08]),
            mesh("Head", CUBE, lamp, position=[0, 2.1, 0], scale=[0.35, 0.25, 0.5],
                 extra=[comp("LookAtTarget", target="Effects")])]),
        obj("Music", [comp("DontDestroyOnLoad")]),
        obj("Switcher", [comp("UIController", directionalLight={"object": "Sun", "component": "Light"},
                              reflectionProbe={"object": "Mirror Probe", "component": "ReflectionProbe"},
                              daySkyboxMaterial=day, nightSkyboxMaterial=night, templateHolder="Effects",
                              text={"object": "Canvas/Effect Name", "component": "Text"})]),
        obj("Signature", [comp("NameTransfer", inputField={"object": "Canvas/Name Field", "component": "InputField"},
                               textDisplay={"object": "Canvas/Signed", "component": "Text"})]),
        EVENTS,
        canvas([
            label("Effect Name", "", [0.5, 1], [0, -110], [900, 100], font_size=64),
            button("Previous", "Previous", [0, 1], [40 + 150, -250], [300, 100], "Switcher", "ChangeEffect", "false"),
            button("Next", "Next", [1, 1], [-40 - 150, -250], [300, 100], "Switcher", "ChangeEffect", "true"),
            button("Day", "Day", [0, 0], [40 + 130, 300], [260, 100], "Switcher", "Day"),
            button("Night", "Night", [0, 0], [40 + 130 + 290, 300], [260, 100], "Switcher", "Night"),
            obj("Name Field", [rect([0, 0], [0, 0], [0.5, 0.5], [40 + 280, 190], [560, 100]), comp("Image", color="#FFFFFF30"),
                               comp("InputField", textComponent={"object": "Canvas/Name Field/Typed", "component": "Text"},
                                    characterLimit=16)],
                [label("Typed", "", [0.5, 0.5], [0, 0], [520, 90], font_size=40, align="MiddleLeft")]),
            button("Sign", "Sign", [0, 0], [40 + 560 + 30 + 130, 190], [260, 100], "Signature", "StoreName"),
            label("Signed", "", [0.5, 0], [0, 80], [900, 90], font_size=44, color="#FFE9A8FF"),
        ]),
    ]}
    write_json("scenes/Extras/Effects.json", scene)


# ---- Characters -------------------------------------------------------------------------------------

def wing_clip(path, flap):
    return {"path": path, "type": "Transform", "property": "localEulerAngles.z", "curve": flap}


def characters():
    grass = material("Grass", "Lit", _MainTex="textures/showcase/Meadow.png", _MainTex_ST=[18, 18, 0, 0])
    scale_mat = material("DragonScales", "Lit", _Color="#4CC070", _Shininess=0.4, _SpecColor={"color": [0.4, 0.5, 0.4, 1]})
    wing_mat = material("DragonWing", "Lit", _Color="#2E7A50")
    belly = material("DragonBelly", "Lit", _Color="#F2D58A")
    hero_mat = material("Hero", "Lit", _Color="#3F6FE8", _Shininess=0.5)
    skin = material("Skin", "Lit", _Color="#F1C9A5")
    car_mat = material("CarBody", "Lit", _Color="#E8332E", _Shininess=0.8, _SpecColor={"color": [0.9, 0.9, 0.9, 1]})
    tyre = material("Tyre", "Lit", _Color="#1C1C20")
    pad_fly = material("PadFly", "Neon/Emissive", _Color="#40E8FF")
    pad_land = material("PadLand", "Neon/Emissive", _Color="#FFD24A")
    pad_free = material("PadFree", "Neon/Emissive", _Color="#FF5AC8")
    pad_park = material("PadPark", "Neon/Emissive", _Color="#9CFF6A")
    ball_mat = material("Ball", "Lit", _Color="#FFFFFF", _MainTex="textures/fireflies/MarbleCoral.png")

    flap = [[0, -20], [0.25, 35], [0.5, -20]]
    dragon_anim = write_json("anim/Showcase/Dragon.json", {
        "parameters": [{"name": n, "type": "trigger"} for n in ["Walk", "IsFly", "IsLand", "IsFlyFree"]],
        "default": "Idle",
        "states": [
            {"name": "Idle", "loop": True, "clip": {"name": "Idle", "length": 2, "loop": True, "curves": [
                {"path": "Body", "type": "Transform", "property": "localScale.y", "curve": [[0, 0.9], [1, 0.95], [2, 0.9]]}]}},
            {"name": "Walk", "loop": True, "clip": {"name": "Walk", "length": 0.6, "loop": True, "curves": [
                {"path": "Body", "type": "Transform", "property": "localPosition.y", "curve": [[0, 0.7], [0.3, 0.78], [0.6, 0.7]]}]}},
            {"name": "Happy", "clip": {"name": "Happy", "length": 1.2, "curves": [
                {"path": "Body", "type": "Transform", "property": "localPosition.y", "curve": [[0, 0.7], [0.3, 1.3], [0.6, 0.7], [0.9, 1.1], [1.2, 0.7]]}]}},
            {"name": "Idle Smell", "clip": {"name": "Idle Smell", "length": 2, "curves": [
                {"path": "Head", "type": "Transform", "property": "localEulerAngles.x", "curve": [[0, 0], [0.6, 35], [1.4, 35], [2, 0]]}]}},
            {"name": "Sick(Sneeze)", "clip": {"name": "Sneeze", "length": 1, "curves": [
                {"path": "Head", "type": "Transform", "property": "localEulerAngles.x", "curve": [[0, 0], [0.5, -25], [0.6, 30], [1, 0]]}]}},
            {"name": "Fly Take off", "clip": {"name": "Take off", "length": 1, "curves": [
                {"path": "Body", "type": "Transform", "property": "localPosition.y", "curve": [[0, 0.7], [1, 2.5]]},
                wing_clip("Body/Left Wing", flap), wing_clip("Body/Right Wing", [[t, -v] for t, v in flap])]}},
            {"name": "Fly Idle", "loop": True, "clip": {"name": "Hover", "length": 0.5, "loop": True, "curves": [
                {"path": "Body", "type": "Transform", "property": "localPosition.y", "curve": [[0, 2.5], [0.25, 2.65], [0.5, 2.5]]},
                wing_clip("Body/Left Wing", flap), wing_clip("Body/Right Wing", [[t, -v] for t, v in flap])]}},
            {"name": "Landing", "clip": {"name": "Landing", "length": 1, "curves": [
                {"path": "Body", "type": "Transform", "property": "localPosition.y", "curve": [[0, 2.5], [1, 0.7]]}]}},
        ],
        "transitions": [
            {"from": "Any", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "If"}]},
            {"from": "Any", "to": "Fly Take off", "conditions": [{"parameter": "IsFly", "mode": "If"}]},
            {"from": "Any", "to": "Fly Idle", "conditions": [{"parameter": "IsFlyFree", "mode": "If"}]},
            {"from": "Any", "to": "Landing", "conditions": [{"parameter": "IsLand", "mode": "If"}]},
            {"from": "Fly Take off", "to": "Fly Idle", "exitTime": 1},
            {"from": "Landing", "to": "Idle", "exitTime": 1},
            {"from": "Happy", "to": "Idle", "exitTime": 1},
            {"from": "Idle Smell", "to": "Idle", "exitTime": 1},
            {"from": "Sick(Sneeze)", "to": "Idle", "exitTime": 1},
        ]})
    car_anim = write_json("anim/Showcase/Car.json", {
        "parameters": [{"name": "AventadorDoorsOpen", "type": "trigger"}, {"name": "AventadorDoorClose", "type": "trigger"}],
        "default": "Closed",
        "states": [
            {"name": "Closed", "clip": {"name": "Closed", "length": 1, "curves": [
                {"path": "Door", "type": "Transform", "property": "localEulerAngles.z", "curve": [[0, 0], [1, 0]]}]}},
            {"name": "Opening", "clip": {"name": "Opening", "length": 0.8, "curves": [
                {"path": "Door", "type": "Transform", "property": "localEulerAngles.z", "curve": [[0, 0], [0.8, 70]]}]}},
            {"name": "Open", "loop": True, "clip": {"name": "Open", "length": 1, "loop": True, "curves": [
                {"path": "Door", "type": "Transform", "property": "localEulerAngles.z", "curve": [[0, 70], [1, 70]]}]}},
            {"name": "Closing", "clip": {"name": "Closing", "length": 0.8, "curves": [
                {"path": "Door", "type": "Transform", "property": "localEulerAngles.z", "curve": [[0, 70], [0.8, 0]]}]}}],
        "transitions": [
            {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "AventadorDoorsOpen", "mode": "If"}]},
            {"from": "Opening", "to": "Open", "exitTime": 1},
            {"from": "Open", "to": "Closing", "conditions": [{"parameter": "AventadorDoorClose", "mode": "If"}]},
            {"from": "Closing", "to": "Closed", "exitTime": 1}]})
    hero_anim = write_json("anim/Showcase/Hero.json", {
        "parameters": [{"name": "Forward", "type": "float"}],
        "default": "Idle",
        "states": [{"name": "Idle", "loop": True, "clip": {"name": "Breathe", "length": 2, "loop": True, "curves": [
                        {"path": "Body", "type": "Transform", "property": "localScale.y", "curve": [[0, 0.6], [1, 0.62], [2, 0.6]]}]}},
                   {"name": "Walk", "loop": True, "clip": {"name": "Stride", "length": 0.5, "loop": True, "curves": [
                        {"path": "Body", "type": "Transform", "property": "localPosition.y", "curve": [[0, 0.6], [0.25, 0.68], [0.5, 0.6]]}]}}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Forward", "mode": "Greater", "threshold": 0.1}]},
                        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Forward", "mode": "Less", "threshold": 0.1}]}]})

    def pad(name, mat, at, component):
        return mesh(name, CYLINDER, mat, position=at, scale=[1.4, 0.03, 1.4],
                    extra=[comp("BoxCollider", size=[1, 2, 1]), comp(component, character="Dragon")])

    dragon = obj("Dragon", [comp("Animator", controller=dragon_anim), comp("DragonRayCast", rotSpeed=3, speed=2.5)],
                 position=[-1.6, 0, 2.5], rotation=[0, 150, 0], children=[
                     mesh("Body", SPHERE, scale_mat, position=[0, 0.7, 0], scale=[0.9, 0.9, 1.4], children=[
                         mesh("Belly", SPHERE, belly, position=[0, -0.18, 0.05], scale=[0.8, 0.7, 0.85]),
                         mesh("Left Wing", CUBE, wing_mat, position=[-0.7, 0.3, 0], scale=[1.2, 0.05, 0.6]),
                         mesh("Right Wing", CUBE, wing_mat, position=[0.7, 0.3, 0], scale=[1.2, 0.05, 0.6]),
                         mesh("Tail", CYLINDER, scale_mat, position=[0, 0, -0.8], rotation=[70, 0, 0], scale=[0.2, 0.4, 0.2])]),
                     mesh("Head", SPHERE, scale_mat, position=[0, 1.35, 0.75], scale=[0.6, 0.55, 0.7], children=[
                         mesh("Eye L", SPHERE, tyre, position=[-0.25, 0.15, 0.35], scale=[0.18, 0.18, 0.18]),
                         mesh("Eye R", SPHERE, tyre, position=[0.25, 0.15, 0.35], scale=[0.18, 0.18, 0.18])])])
    hero = obj("Hero", [comp("NavMeshAgent", speed=3.5, stoppingDistance=0.3, updatePosition=False),
                        comp("WalkingCharacter", turnSpeed=540, walkSpeed=3.5), comp("Animator", controller=hero_anim)],
               position=[2, 0, -2], tag="Player", children=[
                   mesh("Body", CYLINDER, hero_mat, position=[0, 0.6, 0], scale=[0.5, 0.6, 0.5]),
                   mesh("Head", SPHERE, skin, position=[0, 1.45, 0], scale=[0.45, 0.45, 0.45])])
    car = obj("Car", [comp("NavMeshAgent", speed=4, stoppingDistance=0.1), comp("PlayerMotor"),
                      comp("Animator", controller=car_anim)], position=[4.5, 0, 5], rotation=[0, -90, 0], children=[
        mesh("Body", CUBE, car_mat, position=[0, 0.55, 0], scale=[1.6, 0.5, 3.2]),
        mesh("Cabin", CUBE, car_mat, position=[0, 0.95, -0.2], scale=[1.3, 0.4, 1.5]),
        obj("Door", position=[0.8, 0.8, 0.3], children=[mesh("Panel", CUBE, car_mat, position=[0, 0, 0], scale=[0.06, 0.5, 1.1])])] +
        [mesh(f"Wheel {i}", CYLINDER, tyre, position=[x, 0.3, z], rotation=[0, 0, 90], scale=[0.55, 0.12, 0.55])
         for i, (x, z) in enumerate([(-0.8, 1.1), (0.8, 1.1), (-0.8, -1.1), (0.8, -1.1)])])
    scene = {"objects": [
        camera([2, 5, -10], [25, 0, 0], clear="Skybox", skybox=material("NoonSky", "Skybox/Gradient",
                                                                        _Color1="#4A86E8", _Color2="#E6F2FF"), extra=[
            comp("CameraController", rotateSpeed=1.5, offsetDistance=11, offsetHeight=6, smoothing=3)]),
        obj("Minimap", [comp("Camera", clearFlags="SolidColor", backgroundColor=[0.1, 0.12, 0.1, 1], depth=1,
                             rect=[0.68, 0.74, 0.3, 0.24], fieldOfView=50, farClipPlane=80),
                        comp("CameraControl", camSpeed=0.3)], position=[0, 14, -8]),
        sun([50, -30, 0]),
        # Wide enough that the minimap, panned to the corner of its bounds, still looks at grass.
        mesh("Ground", CUBE, grass, position=[0, -0.5, 0], scale=[70, 1, 70], extra=[comp("BoxCollider")]),
        obj("Walkable", [comp("NavSurface", size=[28, 28])]),
        dragon, hero, car,
        pad("Fly Pad", pad_fly, [-3.5, 0.02, 5], "Fly"),
        pad("Land Pad", pad_land, [-3.2, 0.02, 0.5], "Land"),
        pad("Free Flight Pad", pad_free, [0.5, 0.02, 7], "FreeFly"),
        mesh("Parking", CYLINDER, pad_park, position=[4.5, 0.02, 1], scale=[2.2, 0.03, 2.2],
             extra=[comp("BoxCollider", size=[1, 2, 1]), comp("Eat", character="Car")]),
        obj("Controls", [comp("PlayerController", cam={"object": "Main Camera", "component": "Camera"},
                              agent={"object": "Hero", "component": "NavMeshAgent"},
                              character={"object": "Hero", "component": "WalkingCharacter"}),
                         comp("animControl", theNPC="Dragon")]),
        mesh("Rolling Ball", SPHERE, ball_mat, position=[0, 0.5, 4], extra=[comp("SuperSimpleMovement", movementSpeed=3)]),
    ]}
    write_json("scenes/Extras/Characters.json", scene)


if __name__ == "__main__":
    butterflies()
    physics_toys()
    effects()
    characters()
