#!/usr/bin/python3
"""Makes the native ad view templates in content/templates/ads/ from one description per layout.

Every view is a card of the UI toolkit with an AdmobNativePresenter on its root and the parts it
binds: the AdChoices logo, the main image (in a frame, fitted to the ad's aspect ratio), the icon,
the headline, the body and the call-to-action button with its label. Each carries the yellow "Ad"
badge that a native ad must show. Sizes are in canvas units of the app's 1080-wide reference.

  SmallSolidBlue, SmallStrokeBlue, SmallFullSolidBlue, SmallLongSolidBlue   no main image
  LargeFullSolidBlue, LargeVerticalBlue, LargeVerticalWhiteCtaBlue           with the main image
  LargeCategoriesTop, LargeCategoriesBottom                                  in the home categories list
  Carousel                                                                   a strip under the carousel's pages
  Startup                                                                    the loading screen's ad

Usage: scripts/make_ad_views.py [OUTDIR]   (default: content/templates/ads of this repository)
"""
import json
import os
import sys

BLUE = "#3662E9FF"
INK = "#202124FF"
GREY = "#5F6368FF"
WHITE = "#FFFFFFFF"
FONT = "fonts/Roboto.json"
BOLD = "fonts/RobotoBold.json"
MEDIUM = "fonts/RobotoMedium.json"


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
                                                "anchoredPosition": pos, "sizeDelta": size}}


def top_left(x, y, w, h):
    """A fixed box whose top-left is (x, y) below the parent's top-left."""
    return rect([0, 1], [0, 1], [0, 1], [x, -y], [w, h])


def top_stretch(left, y, right, h):
    """A box spanning the parent's width less left and right margins, y below the top."""
    return rect([0, 1], [1, 1], [0, 1], [left, -y], [-(left + right), h])


def bottom_stretch(left, y, right, h):
    return rect([0, 0], [1, 0], [0, 0], [left, y], [-(left + right), h])


def bottom_right(x, y, w, h):
    return rect([1, 0], [1, 0], [1, 0], [-x, y], [w, h])


def fill(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-2 * inset, -2 * inset])


def image(color, sprite="sprites/Card.json", raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f.update({"sprite": sprite, "type": "Sliced"})
    return {"type": "Image", "fields": f}


def text(value, size, color, font=FONT, align="UpperLeft", wrap="Wrap", raycast=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "font": font,
                                       "alignment": align, "wrap": wrap, "raycastTarget": raycast}}


def obj(name, *components, children=()):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    return o


def badge(x, y):
    return obj("AdBadge", top_left(x, y, 64, 40), image("#FBBC04FF", "sprites/Pill.json"),
               children=[obj("Label", fill(), text("Ad", 26, INK, BOLD, "MiddleCenter", "Overflow", False))])


def adchoices():
    return obj("AdChoice", rect([1, 1], [1, 1], [1, 1], [-16, -16], [40, 40]),
               {"type": "RawImage", "fields": {"color": WHITE, "raycastTarget": True}})


def icon(x, y, size):
    return obj("AdIcon", top_left(x, y, size, size), {"type": "RawImage", "fields": {"color": WHITE, "raycastTarget": True}})


def headline(box, size=40, lines=2):
    # The clip keeps a long headline to its lines.
    return obj("HeadlineClip", box, image("#FFFFFF00", None), {"type": "Mask", "fields": {"showMaskGraphic": False}},
               children=[obj("Headline", top_stretch(0, 0, 0, int(size * 1.25 * lines + 4)), text("Headline", size, INK, BOLD))])


def body(box, size=32, color=GREY):
    return obj("BodyClip", box, image("#FFFFFF00", None), {"type": "Mask", "fields": {"showMaskGraphic": False}},
               children=[obj("Body", fill(), text("Body", size, color))])


def cta(box, stroke=False, label_size=36):
    children = []
    label_color = WHITE
    if stroke:
        children.append(obj("Inner", fill(4), image(WHITE, "sprites/Pill.json")))
        label_color = BLUE
    children.append(obj("CtaText", fill(), text("Open", label_size, label_color, MEDIUM, "MiddleCenter", "Overflow", False)))
    return obj("CtaButton", box, image(BLUE, "sprites/Pill.json", raycast=True), children=children)


def beside_icon(width):
    # A call to action at the right, level with a 144-unit icon at 84 from the top: a pill of the
    # height every small view's button has.
    return rect([1, 1], [1, 1], [1, 0.5], [-32, -156], [width, 96])


def main_image(box, frame="#F1F3F4FF", around=WHITE):
    # The picture covers its frame and is cropped to it (no bands), its corners rounded by an
    # overlay in the colour around the frame.
    return obj("ImageFrame", box, image(frame, "sprites/Card.json"), {"type": "Mask", "fields": {"showMaskGraphic": True}},
               children=[obj("AdImage", fill(), {"type": "RawImage", "fields": {"color": WHITE, "raycastTarget": True}},
                             {"type": "AspectRatioFitter", "fields": {"aspectMode": "EnvelopeParent", "aspectRatio": 1.91}}),
                         obj("Corners", fill(), {"type": "Image", "fields": {"color": around, "raycastTarget": False, "sprite": "sprites/Corners.json",
                                                                           "type": "Sliced", "pixelsPerUnitMultiplier": 0.6}})])


def presenter(name, back=False):
    p = name + "/"
    return {"type": "AdmobNativePresenter", "fields": {
        "CloseOnBackPress": back,
        "AdChoice": {"object": p + "AdChoice", "component": "RawImage"},
        "AdImage": {"object": p + "ImageFrame/AdImage", "component": "RawImage"},
        "AdIcon": {"object": p + "AdIcon", "component": "RawImage"},
        "Headline": {"object": p + "HeadlineClip/Headline", "component": "Text"},
        "Body": {"object": p + "BodyClip/Body", "component": "Text"},
        "CtaText": {"object": p + "CtaButton/CtaText", "component": "Text"},
        "CtaButton": p + "CtaButton"}}


def card(name, placement, background, parts, back=False, with_image=True):
    fields = presenter(name, back)
    if not with_image:
        del fields["fields"]["AdImage"]
    return obj(name, placement, fields, image(background, "sprites/Card.json", raycast=True), children=parts)


def small(name, variant):
    h = {"solid": 300, "stroke": 300, "full": 420, "long": 300}[variant]
    parts = [badge(32, 28), adchoices(), icon(32, 84, 144)]
    text_right = {"solid": 280, "stroke": 280, "full": 72, "long": 300}[variant]
    parts.append(headline(top_stretch(200, 80, text_right, 96), 38, 2))
    parts.append(body(top_stretch(200, 184, text_right, 76), 28))
    if variant == "full":
        parts.append(cta(bottom_stretch(32, 28, 32, 96)))
    elif variant == "long":
        parts.append(cta(beside_icon(252)))
    else:
        parts.append(cta(bottom_right(32, 32, 220, 96), stroke=variant == "stroke"))
    return card(name, bottom_stretch(24, 24, 24, h), WHITE, parts, with_image=False)


def large_full(name):
    parts = [badge(32, 28), adchoices(), icon(32, 84, 120),
             headline(top_stretch(176, 84, 72, 96), 36, 2), body(top_stretch(176, 180, 72, 40), 30),
             main_image(top_stretch(32, 240, 32, 540)),
             cta(bottom_stretch(32, 28, 32, 104))]
    return card(name, bottom_stretch(24, 24, 24, 920), WHITE, parts)


def large_vertical(name, background, frame):
    parts = [main_image(top_stretch(16, 16, 16, 524), frame, background), badge(32, 572), adchoices(), icon(32, 632, 120),
             headline(top_stretch(176, 632, 32, 96), 38, 2), body(top_stretch(32, 772, 32, 84), 30),
             cta(bottom_stretch(32, 32, 32, 108))]
    return card(name, bottom_stretch(24, 24, 24, 1020), background, parts)


def categories(name, top):
    # A row of the home categories list: image to one side, text and button to the other.
    parts = [badge(32, 28), adchoices(),
             main_image(rect([0, 0], [0, 1], [0, 0.5], [24, -24], [470, -104]) if top else
                        rect([1, 0], [1, 1], [1, 0.5], [-24, -24], [470, -104])),
             ]
    x = 518 if top else 32
    right = 32 if top else 518
    parts += [icon(x, 84, 96), headline(top_stretch(x + 112, 84, right, 96), 34, 2),
              body(top_stretch(x, 196, right, 80), 28),
              cta(rect([0, 0], [0, 0], [0, 0], [x, 32], [1032 - x - right - 24, 96]))]
    placement = top_stretch(24, 24, 24, 420) if top else bottom_stretch(24, 24, 24, 420)
    return card(name, placement, WHITE, parts)


def carousel(name):
    # A strip under the carousel's pages: the pages keep the screen, the ad stays in one place.
    parts = [badge(32, 28), adchoices(), icon(32, 84, 144),
             headline(top_stretch(200, 80, 300, 96), 38, 2), body(top_stretch(200, 184, 300, 76), 28),
             cta(beside_icon(252))]
    return card(name, bottom_stretch(24, 24, 24, 300), WHITE, parts, with_image=False)


def startup(name):
    parts = [main_image(top_stretch(0, 0, 0, 620), "#E8EAEDFF"), badge(40, 660), adchoices(), icon(40, 724, 160),
             headline(top_stretch(224, 724, 40, 110), 44, 2), body(top_stretch(40, 904, 40, 132), 34),
             cta(bottom_stretch(40, 48, 40, 124), label_size=42)]
    return card(name, rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1000, 1320]), WHITE, parts, back=True)


VIEWS = {
    "NativeSmallSolidBlue": lambda n: small(n, "solid"),
    "NativeSmallStrokeBlue": lambda n: small(n, "stroke"),
    "NativeSmallFullSolidBlue": lambda n: small(n, "full"),
    "NativeSmallLongSolidBlue": lambda n: small(n, "long"),
    "NativeLargeFullSolidBlue": large_full,
    "NativeLargeVerticalBlue": lambda n: large_vertical(n, "#EAF0FFFF", "#D6E0FBFF"),
    "NativeLargeVerticalWhiteCtaBlue": lambda n: large_vertical(n, WHITE, "#F1F3F4FF"),
    "NativeLargeCategoriesTop": lambda n: categories(n, True),
    "NativeLargeCategoriesBottom": lambda n: categories(n, False),
    "NativeCarousel": carousel,
    "NativeStartup": startup,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "templates", "ads")
    os.makedirs(out, exist_ok=True)
    for name, make in VIEWS.items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(make(name), f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
