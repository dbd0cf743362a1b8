#!/usr/bin/env python3
"""Makes the device-motion traces in content/traces/ for `pellar run|render --sensor-trace`.

A hand holding a phone is modelled as an attitude (pitch about the device's x axis, roll about its y
axis, yaw about z) made of slow tilts (a few low-frequency sines), physiological tremor (8-12 Hz, a
fraction of a degree, seeded noise) and, where a trace asks for it, a put-down: the phone is turned
flat onto a table over a second or so and then lies still. The gyroscope reads the attitude's rate
(rad/s, device axes, small-angle approximation); the accelerometer reads gravity in the device's
frame (g; (0, -1, 0) held upright, (0, 0, -1) lying face up) plus the small linear shake of the hand.

Usage: scripts/make_traces.py [OUTDIR]   (default: content/traces next to this script's repository)
The output is the same for the same script: every random part is seeded.
"""
import math
import os
import random
import sys

RATE_HZ = 100.0


def smoothstep(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3.0 - 2.0 * x)


class Tremor:
    """Band-limited noise around 8-12 Hz: a few sines with seeded phases and slowly drifting amplitude."""

    def __init__(self, rng, degrees):
        self.parts = [(rng.uniform(8.0, 12.0), rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 1.0)) for _ in range(4)]
        self.degrees = degrees
        self.drift = rng.uniform(0, 2 * math.pi)

    def __call__(self, t):
        envelope = 0.7 + 0.3 * math.sin(0.5 * t + self.drift)
        total = sum(a * math.sin(2 * math.pi * f * t + p) for f, p, a in self.parts)
        return math.radians(self.degrees) * envelope * total / len(self.parts)


def tilts(components):
    """Sum of (amplitude degrees, frequency Hz, phase) sines."""
    return lambda t: sum(math.radians(a) * math.sin(2 * math.pi * f * t + p) for a, f, p in components)


def gravity(pitch, roll):
    """Gravity (g) in the device's frame for the device pitched back by `pitch` from upright and rolled by `roll`."""
    # Upright: (0, -1, 0); pitched back 90 degrees (face up): (0, 0, -1); rolled right: x turns negative.
    return (-math.sin(roll) * math.cos(pitch), -math.cos(roll) * math.cos(pitch), -math.sin(pitch))


def make(name, seconds, seed, attitude, notes, hand_shake=0.01):
    rng = random.Random(seed)
    tremor = [Tremor(rng, 0.15), Tremor(rng, 0.15), Tremor(rng, 0.08)]
    shake = [Tremor(rng, 1.0) for _ in range(3)]
    dt = 1.0 / RATE_HZ
    rows = []
    n = int(round(seconds * RATE_HZ))
    for i in range(n + 1):
        t = i * dt
        held = attitude(t)  # (pitch, roll, yaw, how much the hand is on it: 1 held, 0 lying still)
        here = [held[k] + held[3] * tremor[k](t) for k in range(3)]
        ahead = attitude(t + 1e-3)
        there = [ahead[k] + ahead[3] * tremor[k](t + 1e-3) for k in range(3)]
        rate = [(there[k] - here[k]) / 1e-3 for k in range(3)]
        g = gravity(here[0], here[1])
        a = [g[k] + held[3] * hand_shake * shake[k](t) / math.radians(1.0) for k in range(3)]
        rows.append((t, rate[0], rate[1], rate[2], a[0], a[1], a[2]))

    lines = [f"# {name}: made by scripts/make_traces.py (seed {seed}, {RATE_HZ:.0f} rows a second, {seconds:g} s)."]
    lines += [f"# {line}" for line in notes]
    lines.append("# Columns: seconds; gyroscope rate about the device's x, y, z (rad/s); acceleration (g).")
    lines.append("t,gx,gy,gz,ax,ay,az")
    lines += [",".join(f"{v:.5f}".replace("-0.00000", "0.00000") for v in row) for row in rows]
    return name, "\n".join(lines) + "\n"


def hand_tilts():
    pitch = tilts([(9, 0.21, 0.0), (4, 0.53, 1.3), (2, 0.07, 2.0)])
    roll = tilts([(11, 0.17, 0.7), (5, 0.41, 2.9)])
    yaw = tilts([(3, 0.11, 0.4)])
    base = math.radians(35)  # held at a reading angle
    return make("hand_tilts.csv", 20.0, 7,
                lambda t: (base + pitch(t), roll(t), yaw(t), 1.0),
                ["A phone held in one hand at a reading angle (35 degrees back), turned slowly and unevenly",
                 "up and down (about 10 degrees) and side to side (about 12 degrees), with hand tremor."])


def hand_sweep():
    # Deliberate turns that show the parallax well: side to side, then up and down, then a circle.
    def attitude(t):
        base = math.radians(30)
        if t < 4.0:
            return (base, math.radians(18) * math.sin(2 * math.pi * 0.5 * t), 0.0, 1.0)
        if t < 8.0:
            return (base + math.radians(15) * math.sin(2 * math.pi * 0.5 * (t - 4.0)), 0.0, 0.0, 1.0)
        u = 2 * math.pi * 0.4 * (t - 8.0)
        return (base + math.radians(12) * math.sin(u), math.radians(12) * math.cos(u) - math.radians(12), 0.0, 1.0)
    return make("hand_sweep.csv", 12.0, 11, attitude,
                ["A phone turned on purpose to show the parallax: side to side (18 degrees, 2 s a swing)",
                 "for 4 s, up and down (15 degrees) for 4 s, then in a circle (12 degrees) for 4 s, with tremor."])


def hand_putdown():
    pitch_tilts = tilts([(8, 0.25, 0.3), (3, 0.6, 1.1)])
    roll_tilts = tilts([(10, 0.19, 2.2)])
    start, length = 6.0, 1.5

    def attitude(t):
        held = (math.radians(35) + pitch_tilts(t), roll_tilts(t), 0.0)
        flat = (math.radians(90), 0.0, held[2])
        k = smoothstep((t - start) / length)
        return tuple(h + (f - h) * k for h, f in zip(held, flat)) + (1.0 - k,)
    return make("hand_putdown.csv", 12.0, 5, attitude,
                ["A phone held and tilted slowly for 6 s, then laid flat on a table face up over 1.5 s",
                 "(the hand's tremor fading as it lets go), then lying still: the eye returns to the centre."])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "traces")
    os.makedirs(out, exist_ok=True)
    for name, text in (hand_tilts(), hand_sweep(), hand_putdown()):
        with open(os.path.join(out, name), "w") as f:
            f.write(text)
        print(os.path.join(out, name))


if __name__ == "__main__":
    main()
