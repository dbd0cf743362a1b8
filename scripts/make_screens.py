#!/usr/bin/env python3
"""Writes the catalog app's screens: content/scenes/Start.json (bridge, ads, navigator, canvas with
the wallpaper list and the apply reminder dialog) and the list's row template. The layout is kept
here as code so that a change of spacing or colour is one edit, not a hundred JSON lines."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

BG = "#0E0D18FF"
CARD = "#1C1B2EFF"
ACCENT = "#4319B7FF"
TEXT = "#FFFFFFFF"
MUTED = "#A9A6C9FF"


def rt(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
                                                 "anchoredPosition": pos, "sizeDelta": size}}


def fill(inset=(0, 0)):
    return rt([0, 0], [1, 1], [0.5, 0.5], [0, 0], list(inset))


def image(color, sprite=None, kind="Simple", raycast=False, **extra):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
        f["type"] = kind
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size, color=TEXT, font="Roboto", align="UpperLeft", wrap="Wrap"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "font": f"fonts/{font}.json",
                                        "alignment": align, "wrap": wrap, "raycastTarget": False}}


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


def row_template():
    # A card with the wallpaper's preview on the left (phone-shaped, rounded), its name and a chevron.
    return obj("WallpaperRow", [
        rt([0, 1], [0, 1], [0.5, 1], [0, 0], [984, 300]),
        image(CARD, "sprites/Card.json", "Sliced", raycast=True),
        {"type": "Button"},
        {"type": "WallpaperListItem", "fields": {"uiText": ref("WallpaperRow/Name", "Text")}},
    ], [
        obj("Image", [rt([0, 0.5], [0, 0.5], [0, 0.5], [24, 0], [124, 260]), image("#FFFFFFFF")], [
            obj("Corners", [fill(), image(CARD, "sprites/Corners.json", "Sliced", pixelsPerUnitMultiplier=0.45)]),
        ]),
        obj("Name", [rt([0, 1], [1, 1], [0, 1], [184, -88], [-300, 60]), text("", 46, font="RobotoMedium")]),
        obj("Tagline", [rt([0, 1], [1, 1], [0, 1], [184, -156], [-300, 44]),
                        text("Live 3D wallpaper · tap to set", 30, MUTED)]),
        obj("Chevron", [rt([1, 0.5], [1, 0.5], [1, 0.5], [-36, 0], [80, 80]), image("#2C2A45FF", "sprites/Circle.json")], [
            obj("Arrow", [fill(), text("›", 56, font="RobotoMedium", align="MiddleCenter", wrap="Overflow")]),
        ]),
    ])


def top_bar(subtitle):
    return obj("TopBar", [rt([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 300]), image("#15132AFF")], [
        obj("Title", [rt([0, 1], [1, 1], [0, 1], [48, -110], [-96, 90]), text("Pellar 3D", 72, font="RobotoBold")]),
        obj("Subtitle", [rt([0, 1], [1, 1], [0, 1], [48, -206], [-96, 50]), text(subtitle, 36, "#C9C3F0FF")]),
    ])


def screen_wallpapers():
    return obj("ScreenWallpapers", [
        fill(),
        image(BG),
        {"type": "ScreenWallpapers", "fields": {
            "wallpapersUI": ref("WallpapersUI", "WallpapersUI"),
            "adManager": ref("AdManager", "AdManager"),
            "itemsParent": ref("Canvas/ScreenWallpapers/List/Content"),
            "itemTemplate": "templates/catalog/WallpaperRow.json"}},
    ], [
        top_bar("Live wallpapers that move with you"),
        obj("List", [
            rt([0, 0], [1, 1], [0.5, 1], [0, -324], [0, -324]),
            image("#00000000", raycast=True),
            {"type": "Mask", "fields": {"showMaskGraphic": False}},
            {"type": "ScrollRect", "fields": {"content": ref("Canvas/ScreenWallpapers/List/Content", "RectTransform")}},
        ], [
            obj("Content", [
                rt([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]),
                {"type": "VerticalLayoutGroup", "fields": {"spacing": 28, "padding": [48, 48, 0, 48], "childAlignment": "UpperCenter"}},
                {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
            ]),
        ]),
    ])


def button(name, pos, size, label, color, target, operation, text_color=TEXT):
    return obj(name, [
        rt([0.5, 0], [0.5, 0], [0.5, 0], pos, size),
        image(color, "sprites/Pill.json", "Sliced", raycast=True),
        {"type": "Button", "fields": {"onClick": [{"target": ref(target), "operation": operation}]}},
    ], [obj("Label", [fill(), text(label, 44, text_color, "RobotoMedium", "MiddleCenter", "Overflow")])])


def dialog():
    me = "Canvas/DialogApplyReminder"
    card = obj("Card", [fill(), image("#000000B8", raycast=True)], [
        obj("Panel", [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [900, 1400]), image(CARD, "sprites/Card.json", "Sliced", raycast=True)], [
            obj("Title", [rt([0, 1], [1, 1], [0.5, 1], [0, -56], [-96, 70]),
                          text("Your wallpaper is ready", 54, font="RobotoBold", align="UpperCenter")]),
            obj("Message", [rt([0, 1], [1, 1], [0.5, 1], [0, -140], [-120, 100]),
                            text("Set it as your live wallpaper and see it move with your phone.", 34, MUTED, align="UpperCenter")]),
            obj("Preview", [rt([0.5, 1], [0.5, 1], [0.5, 1], [0, -270], [380, 800]), image("#FFFFFFFF")], [
                obj("Corners", [fill(), image(CARD, "sprites/Corners.json", "Sliced", pixelsPerUnitMultiplier=0.45)]),
            ]),
            button("ApplyButton", [0, 170], [720, 130], "Apply wallpaper", ACCENT, me, "Apply"),
            button("CloseButton", [0, 40], [720, 110], "Not now", "#00000000", me, "Dismiss", MUTED),
        ]),
    ])
    return obj("DialogApplyReminder", [
        fill(),
        {"type": "DialogApplyReminder", "fields": {
            "wallpapersUI": ref("WallpapersUI", "WallpapersUI"),
            "dialogCard": ref(me + "/Card"),
            "imagePreview": ref(me + "/Card/Panel/Preview", "Image")}},
    ], [card])


def loading_screen():
    # What the start scene shows until the launcher opens the first screen; the screens draw over it.
    return obj("LoadingScreen", [fill(), image("#FFFFFFFF", "sprites/Backdrop.json")], [
        obj("Title", [rt([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 60], [0, 110]),
                      text("Pellar 3D", 96, font="RobotoBold", align="MiddleCenter", wrap="Overflow")]),
        obj("Subtitle", [rt([0, 0.5], [1, 0.5], [0.5, 0.5], [0, -40], [0, 60]),
                         text("Live wallpapers", 40, "#C9C3F0FF", align="MiddleCenter", wrap="Overflow")]),
    ])


def start_scene(ads_fields):
    return {"objects": [
        obj("Main Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0.055, 0.05, 0.095, 1]}}]),
        obj("EventSystem", [{"type": "EventSystem"}]),
        obj("AndroidWallpaperManager", [{"type": "AndroidWallpaperManager", "fields": {
            "appLauncher": ref("AppLauncher", "AppLauncher"),
            "WallpaperChangedEvent": "events/WallpaperChanged.json"}}]),
        obj("AppLauncher", [{"type": "AppLauncher", "fields": {
            "wallpapersUI": ref("WallpapersUI", "WallpapersUI"),
            "loadingScreen": ref("Canvas/LoadingScreen"),
            "adManager": ref("AdManager", "AdManager"),
            "startupAdEnabled": True,
            "nativePlacementStartup": "ads/placements/NativeStartup.json"}}]),
        obj("AdManager", [{"type": "AdManager", "fields": ads_fields}]),
        obj("WallpapersUI", [{"type": "WallpapersUI", "fields": {
            "screenWallpapers": ref("Canvas/ScreenWallpapers", "ScreenWallpapers"),
            "dialogApplyReminder": ref("Canvas/DialogApplyReminder", "DialogApplyReminder"),
            "adManager": ref("AdManager", "AdManager"),
            "wallpaperHelper": ref("AndroidWallpaperManager", "AndroidWallpaperManager"),
            "wallpaperItemList": "catalog/lists/AllWallpapers.json",
            "wallpaperRemindApplyList": "catalog/lists/RemindApply.json",
            "WallpaperChangedEvent": "events/WallpaperChanged.json"}}]),
        obj("Canvas", [
            fill(),
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}},
        ], [loading_screen(), screen_wallpapers(), dialog()]),
    ]}


def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    start = os.path.join(ROOT, "content/scenes/Start.json")
    with open(start) as f:
        old = json.load(f)
    ads = next(c["fields"] for o in old["objects"] for c in o["components"] if c["type"] == "AdManager")
    write("content/templates/catalog/WallpaperRow.json", row_template())
    write("content/scenes/Start.json", start_scene(ads))


if __name__ == "__main__":
    main()
