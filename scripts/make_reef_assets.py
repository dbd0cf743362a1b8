#!/usr/bin/env python3
"""Makes the aquarium's sea anemone: two shapes of one mesh with the same vertices in the same order
(a blend shape pair) and its texture.

  content/meshes/AnemoneClosed.obj   tentacles drawn up and curled together over the mouth
  content/meshes/AnemoneOpen.obj     tentacles spread out like a flower
  content/textures/scenes/Anemone.png  u round each tube, v from the foot (0) to the tentacle tips (1)

Both files share one face list, so the engine loads their vertices in the same order.
Usage: /usr/bin/python3 scripts/make_reef_assets.py   (the output is the same on every run)"""
import math
import os

from contentgen import Noise, lerp, ramp, to_rgb, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TAU = 2 * math.pi
TENTACLES, SEGMENTS, SIDES = 18, 8, 6
STALK_ROWS, STALK_SIDES = 4, 18
STALK_HEIGHT, RIM = 0.32, 0.17


def sub(a, b):
    return tuple(a[k] - b[k] for k in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(sum(c * c for c in a)) or 1.0
    return tuple(c / length for c in a)


def tentacle_path(i, s, openness):
    """Centre line of tentacle i at s (0 at the rim, 1 at the tip) for a shape between closed (0) and
    open (1)."""
    a = (i + 0.5 * (i % 2)) / TENTACLES * TAU
    inner = i % 2  # every other tentacle starts a little inside the rim and stays shorter
    reach = (0.62 if not inner else 0.48) * (0.75 + 0.25 * math.sin(i * 2.3) ** 2)
    if openness:
        out = RIM * (1 - 0.25 * inner) + reach * (0.85 * s - 0.15 * s * s)
        up = STALK_HEIGHT + reach * (0.75 * math.sin(s * math.pi * 0.55) - 0.25 * s * s)
        twist = 0.25 * s * math.sin(i * 1.7)
    else:
        out = RIM * (1 - 0.25 * inner) * (1 - 0.8 * s) + 0.05 * math.sin(s * math.pi)
        up = STALK_HEIGHT + reach * (0.55 * s + 0.1 * math.sin(s * math.pi))
        twist = 0.6 * s
    return (out * math.cos(a + twist), up, out * math.sin(a + twist))


def shape(openness):
    """Positions, normals and uvs of every vertex, in the one order both files use."""
    verts = []  # (position, normal, uv)
    # The foot: a slightly flared column.
    for r in range(STALK_ROWS + 1):
        y = STALK_HEIGHT * r / STALK_ROWS
        rad = 0.2 - 0.05 * math.sin(math.pi * r / STALK_ROWS) + 0.02 * (r == STALK_ROWS) * openness
        for k in range(STALK_SIDES + 1):
            a = k / STALK_SIDES * TAU
            verts.append(((rad * math.cos(a), y, rad * math.sin(a)), (math.cos(a), 0.15, math.sin(a)),
                          (k / STALK_SIDES, 0.3 * r / STALK_ROWS)))
    # The mouth disc.
    verts.append(((0, STALK_HEIGHT + 0.01, 0), (0, 1, 0), (0.5, 0.3)))
    # The tentacles: tapering tubes closed at the tip.
    for i in range(TENTACLES):
        for seg in range(SEGMENTS + 1):
            s = seg / SEGMENTS
            c = tentacle_path(i, s, openness)
            ahead = tentacle_path(i, min(1.0, s + 0.01), openness)
            behind = tentacle_path(i, max(0.0, s - 0.01), openness)
            t = norm(sub(ahead, behind))
            side = norm(cross(t, (0, 1, 0)) if abs(t[1]) < 0.95 else cross(t, (1, 0, 0)))
            up = cross(side, t)
            rad = 0.032 * (1 - 0.85 * s) + 0.004
            for k in range(SIDES + 1):
                a = k / SIDES * TAU
                n = tuple(side[j] * math.cos(a) + up[j] * math.sin(a) for j in range(3))
                verts.append((tuple(c[j] + n[j] * rad for j in range(3)), n, (k / SIDES, 0.3 + 0.7 * s)))
    return verts


def faces():
    """Triangles as vertex indices (from 0), counter-clockwise seen from outside."""
    tris = []
    row = STALK_SIDES + 1
    for r in range(STALK_ROWS):
        for k in range(STALK_SIDES):
            a, b = r * row + k, r * row + k + 1
            c, d = a + row, b + row
            tris += [(a, c, b), (b, c, d)]
    centre = (STALK_ROWS + 1) * row
    top = STALK_ROWS * row
    for k in range(STALK_SIDES):
        tris.append((top + k, centre, top + k + 1))
    ring = SIDES + 1
    for i in range(TENTACLES):
        base = centre + 1 + i * (SEGMENTS + 1) * ring
        for seg in range(SEGMENTS):
            for k in range(SIDES):
                a, b = base + seg * ring + k, base + seg * ring + k + 1
                c, d = a + ring, b + ring
                tris += [(a, b, c), (b, d, c)]
    return tris


def orient(tris, verts):
    """Winds each triangle so its front is the side its corners' normals point to."""
    out = []
    for a, b, c in tris:
        pa, pb, pc = verts[a][0], verts[b][0], verts[c][0]
        n = cross(sub(pb, pa), sub(pc, pa))
        avg = [verts[a][1][k] + verts[b][1][k] + verts[c][1][k] for k in range(3)]
        out.append((a, b, c) if sum(n[k] * avg[k] for k in range(3)) >= 0 else (a, c, b))
    return out


def write_obj(path, comment, verts, tris):
    lines = ["# " + comment]
    lines += [f"v {p[0]:.5f} {p[1]:.5f} {p[2]:.5f}" for p, _, _ in verts]
    lines += [f"vt {t[0]:.5f} {t[1]:.5f}" for _, _, t in verts]
    lines += [f"vn {n[0]:.5f} {n[1]:.5f} {n[2]:.5f}" for n in (norm(v[1]) for v in verts)]
    lines += ["f " + " ".join(f"{i + 1}/{i + 1}/{i + 1}" for i in t) for t in tris]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def texture():
    n = Noise(211)
    w, h = 64, 256

    def px(i, j):
        u, v = i / w, 1 - j / h
        if v < 0.3:  # the foot: deep red with pale speckles
            c = ramp([(0.0, (120, 24, 30)), (1.0, (190, 52, 46))], v / 0.3)
            if n.value(u * 24, v * 60, 1.0) > 0.78:
                c = lerp(c, (240, 170, 130), 0.5)
        else:  # tentacles: magenta to glowing pale tips, with faint rings
            s = (v - 0.3) / 0.7
            c = ramp([(0.0, (200, 40, 110)), (0.55, (236, 96, 168)), (0.9, (255, 206, 226)), (1.0, (255, 240, 246))], s)
            c = tuple(x * (0.88 + 0.12 * math.sin(s * 40) ** 2) for x in c)
        c = tuple(x * (0.92 + 0.16 * n.value(u * 6, v * 20, 4.0)) for x in c)
        return to_rgb(c)
    return [[px(i, j) for i in range(w)] for j in range(h)]


def main():
    closed, opened = shape(0), shape(1)
    tris = orient(faces(), opened)
    meshes = os.path.join(ROOT, "content", "meshes")
    write_obj(os.path.join(meshes, "AnemoneClosed.obj"),
              "a sea anemone, tentacles drawn in; same vertices as AnemoneOpen.obj; made by make_reef_assets.py",
              closed, tris)
    write_obj(os.path.join(meshes, "AnemoneOpen.obj"),
              "a sea anemone, tentacles spread; same vertices as AnemoneClosed.obj; made by make_reef_assets.py",
              opened, tris)
    rows = texture()
    write_png(os.path.join(ROOT, "content", "textures", "scenes", "Anemone.png"), len(rows[0]), len(rows), rows)
    print("wrote AnemoneClosed.obj, AnemoneOpen.obj, Anemone.png")


if __name__ == "__main__":
    main()
