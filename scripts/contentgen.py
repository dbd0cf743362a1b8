"""What the content scripts share: a PNG writer (RGB or RGBA, plain zlib), seeded 3D value noise
with its fractal sum, colour helpers, an OBJ writer, and the pieces of scene, material and animation
JSON files. The output of each is the same on every run."""
import json
import math
import os
import random
import struct
import zlib

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write_png(path, width, height, rows):
    """rows of (r, g, b) or (r, g, b, a) tuples, 0-255, top row first."""
    alpha = len(rows[0][0]) == 4
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Noise:
    """Seeded 3D value noise with smooth interpolation, and its fractal sum."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.perm = list(range(256))
        rng.shuffle(self.perm)
        self.perm += self.perm
        self.values = [rng.random() for _ in range(256)]

    def value(self, x, y, z):
        xi, yi, zi = math.floor(x), math.floor(y), math.floor(z)
        xf, yf, zf = x - xi, y - yi, z - zi
        u = xf * xf * (3 - 2 * xf)
        v = yf * yf * (3 - 2 * yf)
        w = zf * zf * (3 - 2 * zf)
        p, vals = self.perm, self.values
        xi &= 255
        yi &= 255
        zi &= 255

        def at(dx, dy, dz):
            return vals[p[p[p[xi + dx] + yi + dy] + zi + dz]]

        x00 = at(0, 0, 0) + u * (at(1, 0, 0) - at(0, 0, 0))
        x10 = at(0, 1, 0) + u * (at(1, 1, 0) - at(0, 1, 0))
        x01 = at(0, 0, 1) + u * (at(1, 0, 1) - at(0, 0, 1))
        x11 = at(0, 1, 1) + u * (at(1, 1, 1) - at(0, 1, 1))
        y0 = x00 + v * (x10 - x00)
        y1 = x01 + v * (x11 - x01)
        return y0 + w * (y1 - y0)

    def fbm(self, x, y, z, octaves=5, lacunarity=2.0, gain=0.5):
        total, amp, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            total += amp * self.value(x, y, z)
            norm += amp
            amp *= gain
            x, y, z = x * lacunarity + 17.3, y * lacunarity + 9.1, z * lacunarity + 4.7
        return total / norm


def lerp(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def ramp(stops, t):
    """Colour at t from (position, colour) stops in ascending order."""
    t = min(max(t, 0.0), 1.0)
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return lerp(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


def to_rgb(c):
    return tuple(max(0, min(255, int(round(v)))) for v in c)


class ObjMesh:
    """A mesh written as Wavefront OBJ in its usual convention (right-handed, counter-clockwise fronts);
    the engine's loader mirrors x into its left-handed world. Faces go into named groups (usemtl), which
    load as submeshes, one material each."""

    def __init__(self, comment):
        self.comment = comment
        self.v, self.vt, self.vn = [], [], []
        self.groups = {}
        self.order = []

    def vertex(self, p, uv, n):
        """Adds one corner (position, uv, normal); returns its index for faces."""
        self.v.append(p)
        self.vt.append(uv)
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        self.vn.append(tuple(c / length for c in n))
        return len(self.v)

    def face(self, group, *corners):
        if group not in self.groups:
            self.groups[group] = []
            self.order.append(group)
        self.groups[group].append(corners)

    def flat(self, group, points, uvs, outward=False):
        """A flat polygon (counter-clockwise seen from its front) with its own corners and face normal.
        With outward, a convex solid's facet round the origin is turned to face away from it."""
        a, b, c = points[0], points[1], points[2]
        u = tuple(b[k] - a[k] for k in range(3))
        w = tuple(c[k] - a[k] for k in range(3))
        n = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        centre = [sum(p[k] for p in points) / len(points) for k in range(3)]
        if outward and sum(n[k] * centre[k] for k in range(3)) < 0:
            points, uvs = list(reversed(points)), list(reversed(uvs))
            n = tuple(-x for x in n)
        ids = [self.vertex(p, t, n) for p, t in zip(points, uvs)]
        for k in range(1, len(ids) - 1):
            self.face(group, ids[0], ids[k], ids[k + 1])

    def grid(self, group, rows, cols, at, wrap=False):
        """A surface of (rows+1) x (cols+1) corners, at(i, j) -> (position, uv, normal); faces wind so
        that the normal side is the front. With wrap the last column joins the first."""
        ids = [[self.vertex(*at(i, j)) for j in range(cols + 1)] for i in range(rows + 1)]
        for i in range(rows):
            for j in range(cols):
                a, b, c, d = ids[i][j], ids[i][j + 1], ids[i + 1][j + 1], ids[i + 1][j]
                self.oriented(group, a, b, c)
                self.oriented(group, a, c, d)
        return ids

    def oriented(self, group, a, b, c):
        """A triangle wound so that its front is the side its corners' normals point to."""
        pa, pb, pc = self.v[a - 1], self.v[b - 1], self.v[c - 1]
        u = [pb[k] - pa[k] for k in range(3)]
        w = [pc[k] - pa[k] for k in range(3)]
        n = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        avg = [self.vn[a - 1][k] + self.vn[b - 1][k] + self.vn[c - 1][k] for k in range(3)]
        if sum(n[k] * avg[k] for k in range(3)) < 0:
            b, c = c, b
        self.face(group, a, b, c)

    def write(self, path):
        out = ["# " + self.comment]
        several = len(self.order) > 1
        if several:
            mtl = os.path.splitext(path)[0] + ".mtl"
            with open(mtl, "w") as f:
                f.write("# the submeshes of " + os.path.basename(path) + ", one material each in the scene\n")
                f.write("".join(f"newmtl {g}\n" for g in self.order))
            out.append("mtllib " + os.path.basename(mtl))
        out += [f"v {p[0]:.5f} {p[1]:.5f} {p[2]:.5f}" for p in self.v]
        out += [f"vt {t[0]:.5f} {t[1]:.5f}" for t in self.vt]
        out += [f"vn {n[0]:.5f} {n[1]:.5f} {n[2]:.5f}" for n in self.vn]
        for g in self.order:
            if several:
                out.append(f"usemtl {g}")
            for f in self.groups[g]:
                out.append("f " + " ".join(f"{i}/{i}/{i}" for i in f))
        with open(path, "w") as f:
            f.write("\n".join(out) + "\n")


def tiling_cells(w, h, cx, cy, rng):
    """A cx x cy grid of random grey cells (drawn from rng) blown up to w x h with bicubic filtering, as
    a PIL "L" image; the grid is tiled 3 x 3 first so the picture's edges meet."""
    from PIL import Image  # only the scripts that paint with PIL need it

    small = Image.new("L", (cx, cy))
    small.putdata([rng.randrange(256) for _ in range(cx * cy)])
    tiled = Image.new("L", (cx * 3, cy * 3))
    for i in range(3):
        for j in range(3):
            tiled.paste(small, (i * cx, j * cy))
    return tiled.resize((w * 3, h * 3), Image.BICUBIC).crop((w, h, 2 * w, 2 * h))


def projection_window(depth, alignment_material, background, camera_components=(), max_eye_offset=None):
    """The window and the eye every wallpaper behind the projection window starts with: a 4.5 x 9 window
    that takes the screen's aspect, its alignment box depth deep in alignment_material, and the main
    camera 14 in front of it looking through it, parallaxed by the phone's gyroscope (14 to 15 away);
    camera_components (a launcher, a bloom) go on the camera after those. max_eye_offset, when given,
    keeps the eye within that share of the window's shorter side of its centre line, so the subject
    stays in frame (the component's own default otherwise)."""
    window = scene_object("Window", components=[comp(
        "ProjectionPlane", Size=[4.5, 9], AutoAspectRatio=True, DrawGizmo=False,
        ShowAlignmentCube=True, AlignmentDepth=depth, AlignmentMaterial=alignment_material)])
    eye_limit = {} if max_eye_offset is None else {"MaxEyeOffset": max_eye_offset}
    camera = scene_object("Main Camera", tag="MainCamera", position=[0, 0, -14], components=[
        comp("Camera", clearFlags="SolidColor", backgroundColor=list(background), nearClipPlane=0.3, farClipPlane=100),
        comp("ProjectionPlaneCamera", ProjectionScreen={"object": "Window", "component": "ProjectionPlane"},
             DrawGizmos=False, **eye_limit),
        comp("ProjectionGyroscope", MaxCameraAngleX=2.5, MaxCameraAngleY=2.5, MaxGyroAngleX=20, MaxGyroAngleY=20,
             RotationRateScaling=1.5, AccelerometerRotationRateScaling=3,
             CameraDistanceMin=-14, CameraDistanceMax=-15),
        *camera_components])
    return [window, scene_object("Eye", children=[camera])]


def write_json(rel, doc):
    """Writes doc to content/rel (one-space indent, a newline at the end); returns rel, the name scenes
    give the file by."""
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")
    return rel


def scene_object(name, components=(), children=(), position=None, rotation=None, scale=None, tag=None, layer=None):
    """A scene object as the scene files have it; what is left at its default is left out."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    """A component of that type with its fields."""
    return {"type": kind, "fields": fields} if fields else {"type": kind}
