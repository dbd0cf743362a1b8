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
    # A card with the wallpaper's preview on the left (phone-shaped, rounded), its name, its one-line
    # description (two lines at most) and a chevron.
    return obj("WallpaperRow", [
        rt([0, 1], [0, 1], [0.5, 1], [0, 0], [984, 300]),
        image(CARD, "sprites/Card.json", "Sliced", raycast=True),
        {"type": "Button"},
        {"type": "WallpaperListItem", "fields": {"uiText": ref("WallpaperRow/Name", "Text")}},
        {"type": "WallpaperCaption", "fields": {"title": ref("WallpaperRow/Name", "Text"), "subtitle": ref("WallpaperRow/Tagline", "Text")}},
    ], [
        obj("Image", [rt([0, 0.5], [0, 0.5], [0, 0.5], [24, 0], [124, 260]), image("#FFFFFFFF")], [
            obj("Corners", [fill(), image(CARD, "sprites/Corners.json", "Sliced", pixelsPerUnitMultiplier=0.45)]),
        ]),
        obj("Name", [rt([0, 1], [1, 1], [0, 1], [184, -72], [-300, 60]), text("", 46, font="RobotoMedium")]),
        obj("Tagline", [rt([0, 1], [1, 1], [0, 1], [184, -142], [-300, 84]),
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
            # Ends above the home ad's strip, so the last row can be scrolled into view over it.
            rt([0, 0], [1, 1], [0.5, 1], [0, -324], [0, -672]),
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
            "imagePreview": ref(me + "/Card/Panel/Preview", "Image"),
            "dialogAnimator": ref(me, "Animator")}},
        {"type": "Animator", "fields": {"controller": "anim/catalog/DialogApplyReminder.json"}},
    ], [card])


def loading_screen():
    # What the start scene shows until the launcher opens the first screen; the screens draw over it.
    return obj("LoadingScreen", [fill(), image("#FFFFFFFF", "sprites/Backdrop.json")], [
        obj("Title", [rt([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 60], [0, 110]),
                      text("Pellar 3D", 96, font="RobotoBold", align="MiddleCenter", wrap="Overflow")]),
        obj("Subtitle", [rt([0, 0.5], [1, 0.5], [0.5, 0.5], [0, -40], [0, 60]),
                         text("Live wallpapers", 40, "#C9C3F0FF", align="MiddleCenter", wrap="Overflow")]),
    ])


def catalog_item(path):
    with open(os.path.join(ROOT, "content", path)) as f:
        return json.load(f)["fields"]


def category_wallpapers(name):
    with open(os.path.join(ROOT, "content/catalog/categories", name + ".json")) as f:
        return json.load(f)["fields"]["Wallpapers"]


def back_button(target, operation):
    return obj("Back", [rt([0, 0.5], [0, 0.5], [0, 0.5], [32, 0], [112, 112]), image("#2C2A45FF", "sprites/Circle.json", raycast=True),
                        {"type": "Button", "fields": {"onClick": [{"target": ref(target), "operation": operation}]}}], [
        obj("Arrow", [rt([0, 0], [1, 1], [0.5, 0.5], [-4, 4], [0, 0]), text("‹", 84, font="RobotoMedium", align="MiddleCenter", wrap="Overflow")]),
    ])


def header(title, target, operation, subtitle=None, caption=None):
    # A sub-screen's bar: back at the left, the title beside it. With a caption its words are the
    # shown wallpaper's ("subtitle": its description, "hint": its hint, "title": the name alone).
    children = [back_button(target, operation),
                obj("Title", [rt([0, 0.5], [1, 0.5], [0, 0.5], [176, 22 if subtitle else 0], [-208, 70]),
                              text(title, 52, font="RobotoBold", wrap="Overflow")])]
    if subtitle:
        children.append(obj("Subtitle", [rt([0, 0.5], [1, 0.5], [0, 0.5], [176, -38], [-208, 44]), text(subtitle, 32, MUTED, wrap="Overflow")]))
    components = [rt([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 200]), image("#15132AFF")]
    if caption:
        me = target + "/Header"
        fields = {"title": ref(me + "/Title", "Text")}
        if caption != "title":
            fields["subtitle"] = ref(me + "/Subtitle", "Text")
            fields["subtitleShowsHint"] = caption == "hint"
        components.append({"type": "WallpaperCaption", "fields": fields})
    return obj("Header", components, children)


def phone(name, box, texture, corner=CARD, raw=True):
    # A preview framed like a phone screen: the picture, its corners rounded by an overlay.
    pic = {"type": "RawImage", "fields": {"color": "#FFFFFFFF", "raycastTarget": False, "texture": texture}} if raw else image("#FFFFFFFF")
    return obj(name, [box, pic], [
        obj("Corners", [fill(), image(corner, "sprites/Corners.json", "Sliced", pixelsPerUnitMultiplier=0.45)]),
    ])


CATEGORY_LOOK = {
    "Premium": ("#3A1F7AFF", "Our finest scenes, hand-made", "#F5C542FF"),
    "Hot": ("#6E1E3AFF", "What everyone sets this week", "#FF7A59FF"),
    "Fresh": ("#11515CFF", "Just landed in the catalog", "#5BE3C4FF"),
}


def category_button(layout, name, amin, amax):
    colour, tagline, accent = CATEGORY_LOOK[name]
    items = category_wallpapers(name)
    me = "Canvas/ScreenHomeCategories/" + layout + "/" + name
    previews = []
    # Three phone previews stacked at the right of the card, the first in front and the others
    # smaller behind it, each a whole rounded phone with its shadow, so they read as a stack.
    for i, item in reversed(list(enumerate(items[:3]))):
        preview = catalog_item(item)["preview"]
        margin = 0.09 + 0.08 * i
        x = -40 - i * 140
        box = rt([1, margin], [1, 1 - margin], [1, 0.5], [x, 0], [0, 0])
        previews.append(obj("Preview%d" % i, [box, {"type": "AspectRatioFitter", "fields": {"aspectMode": "HeightControlsWidth", "aspectRatio": 0.4615}}], [
            obj("Shadow", [rt([0, 0], [1, 1], [0.5, 0.5], [-6, -8], [44, 44]), image("#000000A0", "sprites/Shadow.json", "Sliced")]),
            phone("Picture", fill(), preview, colour),
        ]))
    return obj(name, [
        rt(amin, amax, [0.5, 0.5], [0, 0], [-48, -28]),
        image(colour, "sprites/Card.json", "Sliced", raycast=True),
        {"type": "Button"},
    ], [
        obj("Glow", [fill(), image("#FFFFFF14", "sprites/Backdrop.json")]),
        obj("Name", [rt([0, 0.5], [0.5, 0.5], [0, 0], [44, 20], [0, 90]), text(name, 76, font="RobotoBold", wrap="Overflow")]),
        obj("Tagline", [rt([0, 0.5], [0.55, 0.5], [0, 1], [44, 8], [0, 90]), text(tagline, 32, "#E4E0FFFF")]),
        # The count comes from the category when the screen shows it.
        obj("Count", [rt([0, 0], [0, 0], [0, 0], [44, 36], [260, 64]), image(accent, "sprites/Pill.json", "Sliced"),
                      {"type": "CategoryCount", "fields": {"category": "catalog/categories/%s.json" % name,
                                                           "label": ref(me + "/Count/Label", "Text")}}], [
            obj("Label", [fill(), text("", 30, "#14122AFF", "RobotoMedium", "MiddleCenter", "Overflow")]),
        ]),
    ] + previews)


def screen_home():
    me = "Canvas/ScreenHomeCategories"
    # The screen's own rectangle starts under the top bar, so the ad views it creates (pinned to its
    # top or bottom edge) never cover the bar.
    # The screen shows or hides the buttons themselves, so both holders stay active.
    def layout(name, top, bottom, shown):
        buttons = [category_button(name, "Premium", [0, 2 / 3], [1, 1]),
                   category_button(name, "Hot", [0, 1 / 3], [1, 2 / 3]),
                   category_button(name, "Fresh", [0, 0], [1, 1 / 3])]
        for b in buttons:
            if not shown:
                b["active"] = False
        return obj(name, [rt([0, 0], [1, 1], [0.5, 0.5], [0, (bottom - top) / 2], [0, -(top + bottom)])], buttons)

    fields = {"wallpapersUI": ref("WallpapersUI", "WallpapersUI"), "adManager": ref("AdManager", "AdManager")}
    for cat in ("Premium", "Hot", "Fresh"):
        fields["buttonCategory" + cat] = ref(me + "/LayoutA/" + cat, "Button")
        fields["LayoutB_buttonCategory" + cat] = ref(me + "/LayoutB/" + cat, "Button")
        fields["Category" + cat] = "catalog/categories/%s.json" % cat
    bar = top_bar("Live wallpapers that move with you")
    bar["components"][0] = rt([0, 1], [1, 1], [0.5, 0], [0, 0], [0, 300])
    return obj("ScreenHomeCategories", [
        rt([0, 0], [1, 1], [0.5, 0.5], [0, -150], [0, -300]),
        {"type": "ScreenHomeCategories", "fields": fields},
    ], [
        obj("Background", [rt([0, 0], [1, 1], [0.5, 0], [0, 0], [0, 300]), image(BG)]),
        bar,
        obj("Heading", [rt([0, 1], [1, 1], [0, 1], [48, -20], [-96, 60]), text("Collections", 40, MUTED, "RobotoMedium", wrap="Overflow")]),
        # Bottom ad: cards from under the heading to above the 420-unit ad; top ad: the reverse.
        layout("LayoutA", 92, 468, True),
        layout("LayoutB", 468, 24, False),
    ])


def page_template():
    me = "CarouselPage"
    return obj(me, [
        rt([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        {"type": "DetailCarouselItem", "fields": {"previewImage": ref(me + "/Phone/Preview", "Image"),
                                                  "previewVideoTexture": ref(me + "/Phone/Video", "RawImage")}},
        {"type": "WallpaperCaption", "fields": {"title": ref(me + "/Title", "Text"), "subtitle": ref(me + "/Description", "Text")}},
    ], [
        # The phone above the wallpaper's name and description.
        obj("Title", [rt([0, 0], [1, 0], [0.5, 0], [0, 66], [-96, 60]), text("", 46, font="RobotoBold", align="MiddleCenter", wrap="Overflow")]),
        obj("Description", [rt([0, 0], [1, 0], [0.5, 0], [0, 14], [-96, 44]), text("", 30, MUTED, align="MiddleCenter", wrap="Overflow")]),
        obj("Phone", [rt([0.5, 0], [0.5, 1], [0.5, 0.5], [0, 70], [0, -180]),
                      {"type": "AspectRatioFitter", "fields": {"aspectMode": "HeightControlsWidth", "aspectRatio": 0.4615}}], [
            obj("Shadow", [rt([0, 0], [1, 1], [0.5, 0.5], [0, -12], [60, 60]), image("#000000A0", "sprites/Shadow.json", "Sliced")]),
            obj("Preview", [fill(), image("#FFFFFFFF")]),
            obj("Video", [fill(), {"type": "RawImage", "fields": {"color": "#FFFFFFFF", "raycastTarget": False,
                                                                  "texture": "textures/catalog/PreviewVideo.json"}}], active=False),
            obj("Corners", [fill(), image(BG, "sprites/Corners.json", "Sliced", pixelsPerUnitMultiplier=1.2)]),
        ]),
    ])


def apply_button(name, box, target, operation, label="Apply wallpaper", interactable=True):
    fields = {"onClick": [{"target": ref(target), "operation": operation}]}
    if not interactable:
        fields["interactable"] = False
    return obj(name, [box, image(ACCENT, "sprites/Pill.json", "Sliced", raycast=True), {"type": "Button", "fields": fields}], [
        obj("Label", [fill(), text(label, 46, TEXT, "RobotoBold", "MiddleCenter", "Overflow")]),
    ])


def screen_carousel():
    me = "Canvas/ScreenDetailCarousel"
    return obj("ScreenDetailCarousel", [
        fill(),
        image(BG, raycast=True),
        {"type": "ScreenDetailCarousel", "fields": {
            "wallpapersUI": ref("WallpapersUI", "WallpapersUI"),
            "adManager": ref("AdManager", "AdManager"),
            "horizontalList": ref(me + "/Pages", "HorizontalScrollSnap"),
            "itemTemplate": "templates/catalog/CarouselPage.json",
            "videoPlayer": ref(me + "/VideoPlayer", "VideoPlayer"),
            "adParent": ref(me + "/AdParent"),
            "applyButton": ref(me + "/ApplyButton"),
            "currentBadge": ref(me + "/CurrentBadge")}},
    ], [
        header("Swipe to explore", me, "Back", "Tap apply to set the one you like"),
        obj("Pages", [rt([0, 0], [1, 1], [0.5, 0.5], [0, 160], [0, -800]), image("#00000000", raycast=True),
                      {"type": "Mask", "fields": {"showMaskGraphic": False}},
                      {"type": "HorizontalScrollSnap", "fields": {"content": ref(me + "/Pages/Content", "RectTransform")}}], [
            obj("Content", [rt([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0])]),
        ]),
        apply_button("ApplyButton", rt([0.5, 0], [0.5, 0], [0.5, 0], [0, 376], [760, 140]), me, "OnClickApplyButton"),
        # In the button's place on the page of the wallpaper already set.
        obj("CurrentBadge", [rt([0.5, 0], [0.5, 0], [0.5, 0], [0, 376], [760, 140]), image("#23213AFF", "sprites/Pill.json", "Sliced")], [
            obj("Label", [fill(), text("✓  Your current wallpaper", 44, "#5BE3C4FF", "RobotoMedium", "MiddleCenter", "Overflow")]),
        ], active=False),
        obj("AdParent", [rt([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 348])]),
        obj("VideoPlayer", [{"type": "VideoPlayer", "fields": {"targetTexture": "textures/catalog/PreviewVideo.json",
                                                                "isLooping": True, "playOnAwake": False}}]),
    ])


def detail_variant(name, me, ad_box, button_y, active):
    path = me + "/" + name
    return obj(name, [fill(), {"type": "ScreenDetailViewHolder", "fields": {
        "btnApply": ref(path + "/ApplyButton", "Button"), "adParent": ref(path + "/AdParent")}}], [
        apply_button("ApplyButton", rt([0.5, 0], [0.5, 0], [0.5, 0], [0, button_y], [760, 140]), me, "OnClickApplyButton"),
        obj("AdParent", [ad_box]),
    ], active=active)


def screen_detail_video():
    me = "Canvas/ScreenDetailVideo"
    return obj("ScreenDetailVideo", [
        fill(),
        image(BG, raycast=True),
        {"type": "ScreenDetailVideo", "fields": {
            "wallpapersUI": ref("WallpapersUI", "WallpapersUI"),
            "caption": ref(me + "/Header", "WallpaperCaption"),
            "videoPlayer": ref(me + "/VideoPlayer", "VideoPlayer"),
            "imagePreview": ref(me + "/Phone/Preview", "Image"),
            "adManager": ref("AdManager", "AdManager"),
            "layoutBannerBottom": ref(me + "/LayoutBannerBottom", "ScreenDetailViewHolder"),
            "layoutNativeBottom": ref(me + "/LayoutNativeBottom", "ScreenDetailViewHolder"),
            "layoutNativeMid": ref(me + "/LayoutNativeMid", "ScreenDetailViewHolder")}},
    ], [
        header("Live preview", me, "Back", "It moves with your phone", caption="hint"),
        obj("Phone", [rt([0.5, 0], [0.5, 1], [0.5, 0.5], [0, 150], [0, -820]),
                      {"type": "AspectRatioFitter", "fields": {"aspectMode": "HeightControlsWidth", "aspectRatio": 0.4615}}], [
            obj("Shadow", [rt([0, 0], [1, 1], [0.5, 0.5], [0, -12], [60, 60]), image("#000000A0", "sprites/Shadow.json", "Sliced")]),
            obj("Video", [fill(), {"type": "RawImage", "fields": {"color": "#FFFFFFFF", "raycastTarget": False,
                                                                  "texture": "textures/catalog/PreviewVideo.json"}}]),
            obj("Preview", [fill(), image("#FFFFFFFF")]),
            obj("Corners", [fill(), image(BG, "sprites/Corners.json", "Sliced", pixelsPerUnitMultiplier=1.2)]),
        ]),
        # Native at the bottom: the ad under the button; native mid: the ad between the preview and
        # the button is not room enough, so mid puts the button at the very bottom, the ad above it;
        # banner: the button over the banner's strip.
        detail_variant("LayoutNativeBottom", me, rt([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 348]), 376, True),
        detail_variant("LayoutNativeMid", me, rt([0, 0], [1, 0], [0.5, 0], [0, 188], [0, 348]), 36, False),
        detail_variant("LayoutBannerBottom", me, rt([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 348]), 200, False),
        obj("VideoPlayer", [{"type": "VideoPlayer", "fields": {"targetTexture": "textures/catalog/PreviewVideo.json",
                                                                "isLooping": True, "playOnAwake": False}}]),
    ])


def screen_detail():
    me = "Canvas/ScreenDetail"
    return obj("ScreenDetail", [
        fill(),
        image(BG, raycast=True),
        {"type": "ScreenDetail", "fields": {"wallpapersUI": ref("WallpapersUI", "WallpapersUI"), "caption": ref(me + "/Header", "WallpaperCaption"),
                                            "renderTexture": "textures/catalog/ScenePreview.json"}},
    ], [
        header("Live preview", me, "Back", "The wallpaper itself, running", caption="hint"),
        # From 48 under the header to 48 over the button.
        obj("Phone", [rt([0.5, 0], [0.5, 1], [0.5, 0.5], [0, 30], [0, -556]),
                      {"type": "AspectRatioFitter", "fields": {"aspectMode": "HeightControlsWidth", "aspectRatio": 0.4615}}], [
            obj("Shadow", [rt([0, 0], [1, 1], [0.5, 0.5], [0, -12], [60, 60]), image("#000000A0", "sprites/Shadow.json", "Sliced")]),
            obj("Scene", [fill(), {"type": "RawImage", "fields": {"color": "#FFFFFFFF", "raycastTarget": False,
                                                                  "texture": "textures/catalog/ScenePreview.json"}}]),
            obj("Corners", [fill(), image(BG, "sprites/Corners.json", "Sliced", pixelsPerUnitMultiplier=1.2)]),
        ]),
        apply_button("ApplyButton", rt([0.5, 0], [0.5, 0], [0.5, 0], [0, 120], [760, 140]), me, "ApplyWallpaper"),
    ])


STEPS = ["Loading the scene", "Preparing textures", "Tuning motion for your phone", "Almost ready"]


def step_text(i, y):
    # The step's own object is its text (the state machine sits on it); the dot hangs to its left.
    return obj("Step%d" % (i + 1), [rt([0, 1], [1, 1], [0, 1], [76, y], [-76, 72]),
                                    text(STEPS[i], 40, "#8E8AB0FF", "RobotoMedium", "MiddleLeft", "Overflow"),
                                    {"type": "Animator", "fields": {"controller": "anim/catalog/PrepareStep.json"}}], [
        obj("Dot", [rt([0, 0.5], [0, 0.5], [0.5, 0.5], [-54, 0], [44, 44]), image("#3A3858FF", "sprites/Circle.json")], [
            obj("Check", [fill(), text("✓", 32, TEXT, "RobotoBold", "MiddleCenter", "Overflow")], active=False),
        ]),
    ])


def prepare_variant(name, me, ad_box, button_y, active):
    path = me + "/" + name
    panel = path + "/Panel"
    steps = [step_text(i, -i * 96) for i in range(4)]
    return obj(name, [fill(), {"type": "ScreenPrepareViewHolder", "fields": {
        "progressBar": ref(panel + "/Progress", "Slider"),
        "btnApply": ref(path + "/ApplyButton", "Button"),
        "text1": ref(panel + "/Steps/Step1", "Text"), "text2": ref(panel + "/Steps/Step2", "Text"),
        "text3": ref(panel + "/Steps/Step3", "Text"), "text4": ref(panel + "/Steps/Step4", "Text"),
        "heroText": ref(panel + "/Hero", "Text"), "hintText": ref(panel + "/Hint", "Text"),
        "adParent": ref(path + "/AdParent")}}], [
        # One card in the free space above the button: what happens, how far it is, and the steps.
        obj("Panel", [rt([0.5, 0.58], [0.5, 0.58], [0.5, 0.5], [0, 0], [984, 780]), image(CARD, "sprites/Card.json", "Sliced")], [
            obj("Hero", [rt([0, 1], [1, 1], [0.5, 1], [0, -64], [-112, 70]),
                         text("Getting your wallpaper ready", 50, font="RobotoBold", align="UpperCenter", wrap="Overflow")]),
            obj("Hint", [rt([0, 1], [1, 1], [0.5, 1], [0, -144], [-112, 50]),
                         text("This takes a few seconds", 34, MUTED, align="UpperCenter", wrap="Overflow")]),
            obj("Progress", [rt([0, 1], [1, 1], [0.5, 1], [0, -244], [-128, 28]), image("#37345EFF", "sprites/Pill.json", "Sliced"),
                             {"type": "Slider", "fields": {"interactable": False, "fillRect": ref(panel + "/Progress/Fill", "RectTransform")}}], [
                obj("Fill", [rt([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), image("#7C5CFFFF", "sprites/Pill.json", "Sliced")]),
            ]),
            obj("Steps", [rt([0, 1], [1, 1], [0, 1], [64, -330], [-128, 400])], steps),
        ]),
        apply_button("ApplyButton", rt([0.5, 0], [0.5, 0], [0.5, 0], [0, button_y], [760, 140]), me, "OnClickApply", interactable=False),
        obj("AdParent", [ad_box]),
    ], active=active)


def screen_prepare():
    me = "Canvas/ScreenPrepare"
    return obj("ScreenPrepare", [
        fill(),
        image(BG, raycast=True),
        {"type": "ScreenPrepare", "fields": {
            "wallpapersUI": ref("WallpapersUI", "WallpapersUI"),
            "adManager": ref("AdManager", "AdManager"),
            "caption": ref(me + "/Header", "WallpaperCaption"),
            "headerSubtitle": ref(me + "/Header/Subtitle", "Text"),
            "readySubtitle": "Ready to set",
            "readyHero": "Your wallpaper is ready",
            "readyHint": "Tap Apply wallpaper to see it on your home screen",
            "layoutBannerBottom": ref(me + "/LayoutBannerBottom", "ScreenPrepareViewHolder"),
            "layoutNativeBottom": ref(me + "/LayoutNativeBottom", "ScreenPrepareViewHolder"),
            "layoutNativeMid": ref(me + "/LayoutNativeMid", "ScreenPrepareViewHolder")}},
    ], [
        header("Setting things up", me, "Back", "Your wallpaper is being prepared", caption="title"),
        prepare_variant("LayoutNativeBottom", me, rt([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 348]), 376, True),
        prepare_variant("LayoutNativeMid", me, rt([0, 0], [1, 0], [0.5, 0], [0, 188], [0, 348]), 36, False),
        prepare_variant("LayoutBannerBottom", me, rt([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 348]), 200, False),
    ])


def step_controller():
    def clip(colour, dot, check, pulse=False):
        curves = [{"path": "", "type": "Text", "property": "color." + ch, "curve": [[0, v]]} for ch, v in zip("rgb", colour)]
        curves += [{"path": "Dot", "type": "Image", "property": "color." + ch, "curve": [[0, v]]} for ch, v in zip("rgb", dot)]
        curves.append({"path": "Dot/Check", "type": "SceneObject", "property": "active", "curve": [[0, 1 if check else 0]]})
        if pulse:
            curves.append({"path": "", "type": "Text", "property": "color.a", "curve": {"keys": [[0, 1], [0.6, 0.45], [1.2, 1]], "tangents": "smooth"}})
            curves.append({"path": "Dot", "type": "Transform", "property": "localScale.x", "curve": {"keys": [[0, 1], [0.6, 0.8], [1.2, 1]], "tangents": "smooth"}})
            curves.append({"path": "Dot", "type": "Transform", "property": "localScale.y", "curve": {"keys": [[0, 1], [0.6, 0.8], [1.2, 1]], "tangents": "smooth"}})
        else:
            curves.append({"path": "", "type": "Text", "property": "color.a", "curve": [[0, 1]]})
            for axis in "xy":
                curves.append({"path": "Dot", "type": "Transform", "property": "localScale." + axis, "curve": [[0, 1]]})
        return {"length": 1.2 if pulse else 0.1, "loop": pulse, "curves": curves}
    return {
        "parameters": [{"name": "running", "type": "bool"}, {"name": "completed", "type": "bool"}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "clip": clip((0.56, 0.54, 0.69), (0.23, 0.22, 0.35), False)},
            {"name": "Running", "clip": clip((1, 1, 1), (0.49, 0.36, 1), False, pulse=True), "loop": True},
            {"name": "Completed", "clip": clip((0.85, 0.84, 0.95), (0.2, 0.75, 0.5), True)},
        ],
        "transitions": [
            {"from": "Any", "to": "Completed", "conditions": [{"parameter": "completed", "mode": "If"}]},
            {"from": "Any", "to": "Running", "conditions": [{"parameter": "running", "mode": "If"}, {"parameter": "completed", "mode": "IfNot"}]},
            {"from": "Any", "to": "Idle", "conditions": [{"parameter": "running", "mode": "IfNot"}, {"parameter": "completed", "mode": "IfNot"}]},
        ],
    }


def dialog_controller():
    def clip(scale_from, scale_to, alpha_from, alpha_to):
        return {"length": 0.2, "curves": [
            {"path": "Card/Panel", "type": "Transform", "property": "localScale.x", "curve": {"easeInOut": [0, scale_from, 0.2, scale_to]}},
            {"path": "Card/Panel", "type": "Transform", "property": "localScale.y", "curve": {"easeInOut": [0, scale_from, 0.2, scale_to]}},
            {"path": "Card", "type": "Image", "property": "color.a", "curve": {"easeInOut": [0, alpha_from, 0.2, alpha_to]}},
        ]}
    return {
        "parameters": [{"name": "Visible", "type": "bool"}],
        "default": "Hidden",
        "states": [{"name": "Hidden", "clip": clip(0.9, 0.9, 0, 0)}, {"name": "Shown", "clip": clip(0.9, 1, 0, 0.72)}],
        "transitions": [
            {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Visible", "mode": "If"}]},
            {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Visible", "mode": "IfNot"}]},
        ],
    }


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
            "screenHomeCategories": ref("Canvas/ScreenHomeCategories", "ScreenHomeCategories"),
            "screenWallpapers": ref("Canvas/ScreenWallpapers", "ScreenWallpapers"),
            "screenDetail": ref("Canvas/ScreenDetail", "ScreenDetail"),
            "screenDetailVideo": ref("Canvas/ScreenDetailVideo", "ScreenDetailVideo"),
            "screenDetailCarousel": ref("Canvas/ScreenDetailCarousel", "ScreenDetailCarousel"),
            "screenPrepare": ref("Canvas/ScreenPrepare", "ScreenPrepare"),
            "dialogApplyReminder": ref("Canvas/DialogApplyReminder", "DialogApplyReminder"),
            "adManager": ref("AdManager", "AdManager"),
            "wallpaperHelper": ref("AndroidWallpaperManager", "AndroidWallpaperManager"),
            "wallpaperItemList": "catalog/lists/AllWallpapers.json",
            "wallpaperRemindApplyList": "catalog/lists/RemindApply.json",
            "WallpaperChangedEvent": "events/WallpaperChanged.json",
            "CategoryPremium": "catalog/categories/Premium.json",
            "DetailEnabled": True}}]),
        obj("Canvas", [
            fill(),
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}},
        ], [loading_screen(), screen_home(), screen_wallpapers(), screen_detail_video(), screen_detail(),
            screen_carousel(), screen_prepare(), dialog()]),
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
    os.makedirs(os.path.join(ROOT, "content/anim/catalog"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "content/textures/catalog"), exist_ok=True)
    write("content/templates/catalog/WallpaperRow.json", row_template())
    write("content/templates/catalog/CarouselPage.json", page_template())
    write("content/anim/catalog/PrepareStep.json", step_controller())
    write("content/anim/catalog/DialogApplyReminder.json", dialog_controller())
    # The previews' size: one picture of the video a frame, shown by every phone frame.
    write("content/textures/catalog/PreviewVideo.json", {"width": 360, "height": 780, "depth": 0})
    # The scene preview draws at a phone's shape, a third of the screen's size.
    write("content/textures/catalog/ScenePreview.json", {"width": 540, "height": 1170, "depth": 24, "antiAliasing": 4})
    write("content/scenes/Start.json", start_scene(ads))


if __name__ == "__main__":
    main()
