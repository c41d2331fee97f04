#!/usr/bin/env python3
"""Writes the game's models, scenes/models/*.glb: low-poly glTF 2.0 binary files
built from parts (boxes and prisms), one node a part, with node animation
clips named as the states of the animator controllers that play them.

    tools/models/make_models.py               # writes the files into the repository
    tools/models/make_models.py --check       # lists each committed file that differs; exit 1 if any
    tools/models/make_models.py --root DIR    # writes (or checks) them under DIR instead

Models are in the game's axes: y up, z forward (the way the model faces), x to
its right, in metres, standing on y = 0. A part whose material is named "skin"
takes the colour of the renderer that draws the model (the crocodile's skins,
a person's shirt, an animal's hide); the others keep their own colour.
"""

import argparse
import json
import math
import os
import struct
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = "scenes/models"

# ---------------------------------------------------------------------------
# Geometry: each part is a list of triangles with flat normals.


def box(size, center=(0, 0, 0), taper=1.0):
    """A box of `size` around `center`; its +z end scaled by `taper` in x and y (a snout, a leg)."""
    sx, sy, sz = (s / 2 for s in size)
    cx, cy, cz = center

    def corner(x, y, z):
        t = taper if z > 0 else 1.0
        return (cx + x * sx * t, cy + y * sy * t, cz + z * sz)

    return hexahedron(corner, center)


def hexahedron(corner, center):
    """The twelve triangles of a six-sided piece around `center` whose corner (x, y, z), each -1 or 1,
    is `corner(x, y, z)`."""
    faces = [  # each face's corners counter-clockwise seen from outside
        [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)],
        [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)],
        [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)],
        [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)],
        [(1, -1, 1), (1, 1, 1), (-1, 1, 1), (-1, -1, 1)],
        [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)],
    ]
    tris = []
    for f in faces:
        p = [corner(*c) for c in f]
        tris += [(p[0], p[1], p[2]), (p[0], p[2], p[3])]
    return outward(tris, center)


def prism(radius, height, sides=6, center=(0, 0, 0), top=1.0):
    """An upright prism of `sides` sides (a trunk, a crown, a neck); its top scaled by `top`."""
    cx, cy, cz = center
    ring = [(math.cos(2 * math.pi * i / sides), math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    lo = [(cx + radius * c, cy - height / 2, cz + radius * s) for c, s in ring]
    hi = [(cx + radius * top * c, cy + height / 2, cz + radius * top * s) for c, s in ring]
    tris = []
    for i in range(sides):
        j = (i + 1) % sides
        tris += [(lo[i], hi[i], hi[j]), (lo[i], hi[j], lo[j])]
        tris.append(((cx, cy + height / 2, cz), hi[j], hi[i]))
        tris.append(((cx, cy - height / 2, cz), lo[i], lo[j]))
    return outward(tris, center)


def cone(radius, height, sides=7, center=(0, 0, 0)):
    return prism(radius, height, sides, center, top=0.0)


def cross(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def outward(tris, center):
    """The triangles of a convex piece around `center`, each wound so that its normal points out."""
    out = []
    for a, b, c in tris:
        n = cross(a, b, c)
        mid = [(a[i] + b[i] + c[i]) / 3 - center[i] for i in range(3)]
        out.append((a, b, c) if sum(n[i] * mid[i] for i in range(3)) >= 0 else (a, c, b))
    return out


def normal_of(a, b, c):
    n = cross(a, b, c)
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return [x / length for x in n]


# ---------------------------------------------------------------------------
# Rotations and clips


def quat(x=0.0, y=0.0, z=0.0):
    """The game's Euler degrees (applied z, then x, then y) as a glTF quaternion [x, y, z, w]."""
    def axis(a, deg):
        h = math.radians(deg) / 2
        q = [0.0, 0.0, 0.0, math.cos(h)]
        q[a] = math.sin(h)
        return q

    def mul(p, q):
        px, py, pz, pw = p
        qx, qy, qz, qw = q
        return [pw * qx + px * qw + py * qz - pz * qy,
                pw * qy - px * qz + py * qw + pz * qx,
                pw * qz + px * qy - py * qx + pz * qw,
                pw * qw - px * qx - py * qy - pz * qz]

    return mul(mul(axis(1, y), axis(0, x)), axis(2, z))


def swing(node, axis_index, amplitude, period, phase=0.0, offset=0.0, steps=8):
    """A rotation channel: `node` swings about one axis, a sine over `period` seconds."""
    keys = []
    for i in range(steps + 1):
        t = period * i / steps
        deg = offset + amplitude * math.sin(2 * math.pi * (i / steps + phase))
        angles = [0.0, 0.0, 0.0]
        angles[axis_index] = deg
        keys.append((t, quat(*angles)))
    return (node, "rotation", keys)


def turn(node, keys):
    """A rotation channel from (time, (x, y, z) degrees) keys."""
    return (node, "rotation", [(t, quat(*angles)) for t, angles in keys])


def slide(node, keys):
    """A translation channel from (time, (x, y, z)) keys."""
    return (node, "translation", [(t, list(p)) for t, p in keys])


# ---------------------------------------------------------------------------
# A model: parts (nodes with a mesh) under one root, materials, clips


class Model:
    def __init__(self, name):
        self.name = name
        self.parts = []  # (name, parent, translation, rotation degrees, triangles, material)
        self.materials = {}
        self.clips = []  # (name, [channels])

    def material(self, name, rgb):
        self.materials[name] = rgb
        return name

    def part(self, name, parent, at, tris, material, rotation=(0, 0, 0), scale=None):
        assert material in self.materials, material
        self.parts.append((name, parent, at, rotation, tris, material, scale))
        return name

    def clip(self, name, channels):
        assert channels, f"{self.name}: clip '{name}' moves nothing"
        self.clips.append((name, channels))


def r4(v):
    return round(v, 4)


def glb(model):
    """The glTF 2.0 binary file of a model."""
    names = [p[0] for p in model.parts]
    assert len(set(names)) == len(names), names
    material_names = list(model.materials)
    blob = bytearray()
    views, accessors = [], []

    def add(data, target=None):
        while len(blob) % 4:
            blob.append(0)
        view = {"buffer": 0, "byteOffset": len(blob), "byteLength": len(data)}
        if target:
            view["target"] = target
        blob.extend(data)
        views.append(view)
        return len(views) - 1

    def floats(values, kind, count, target=None, bounds=False):
        view = add(struct.pack(f"<{len(values)}f", *values), target)
        a = {"bufferView": view, "componentType": 5126, "count": count, "type": kind}
        if bounds:
            n = len(values) // count
            a["min"] = [min(values[i::n]) for i in range(n)]
            a["max"] = [max(values[i::n]) for i in range(n)]
        accessors.append(a)
        return len(accessors) - 1

    meshes, nodes = [], [{"name": "root", "children": []}]
    for name, parent, at, rotation, tris, material, scale in model.parts:
        positions, normals = [], []
        for t in tris:
            n = normal_of(*t)
            for p in t:
                positions += [r4(c) for c in p]
                normals += [r4(c) for c in n]
        count = len(positions) // 3
        pa = floats(positions, "VEC3", count, 34962, bounds=True)
        na = floats(normals, "VEC3", count, 34962)
        ia = len(accessors)
        view = add(struct.pack(f"<{count}H", *range(count)), 34963)
        accessors.append({"bufferView": view, "componentType": 5123, "count": count, "type": "SCALAR"})
        meshes.append({"name": name, "primitives": [{"attributes": {"POSITION": pa, "NORMAL": na}, "indices": ia,
                                                      "material": material_names.index(material)}]})
        node = {"name": name, "mesh": len(meshes) - 1, "translation": [r4(c) for c in at]}
        if any(rotation):
            node["rotation"] = [r4(c) for c in quat(*rotation)]
        if scale:
            node["scale"] = [r4(c) for c in scale]
        nodes.append(node)
        owner = 0 if parent is None else names.index(parent) + 1
        nodes[owner].setdefault("children", []).append(len(nodes) - 1)

    animations = []
    for clip_name, channels in model.clips:
        samplers, targets = [], []
        for node_name, path, keys in channels:
            times = [r4(t) for t, _ in keys]
            values = [r4(c) for _, v in keys for c in v]
            ta = floats(times, "SCALAR", len(times), bounds=True)
            va = floats(values, "VEC4" if path == "rotation" else "VEC3", len(times))
            samplers.append({"input": ta, "output": va, "interpolation": "LINEAR"})
            target = 0 if node_name == "root" else names.index(node_name) + 1
            targets.append({"sampler": len(samplers) - 1, "target": {"node": target, "path": path}})
        animations.append({"name": clip_name, "channels": targets, "samplers": samplers})

    doc = {
        "asset": {"version": "2.0", "generator": "tools/models/make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": [{"name": m, "pbrMetallicRoughness": {"baseColorFactor": list(model.materials[m]) + [1],
                                                           "metallicFactor": 0, "roughnessFactor": 1}}
                      for m in material_names],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob)}],
    }
    if animations:
        doc["animations"] = animations
    while len(blob) % 4:
        blob.append(0)
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    total = 12 + 8 + len(text) + 8 + len(blob)
    return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(text), 0x4E4F534A) + text +
            struct.pack("<II", len(blob), 0x004E4942) + bytes(blob))


# ---------------------------------------------------------------------------
# The crocodile: body, three tail segments, four legs, head with an opening jaw, eyes.
# Its clips are the states of the hunt's "croc" controller, and run.


def crocodile():
    m = Model("crocodile")
    skin = m.material("skin", (1, 1, 1))
    belly = m.material("belly", (0.85, 0.8, 0.55))
    eye = m.material("eye", (0.95, 0.85, 0.2))
    pupil = m.material("pupil", (0.05, 0.05, 0.05))
    teeth = m.material("teeth", (0.97, 0.97, 0.92))
    mouth = m.material("mouth", (0.7, 0.25, 0.25))
    m.part("Body", None, (0, 0.38, 0), box((0.9, 0.42, 2.4)) + box((0.7, 0.3, 1.8), (0, 0.18, 0)), skin)
    m.part("Belly", "Body", (0, -0.2, 0), box((0.8, 0.06, 2.2)), belly)
    m.part("Head", "Body", (0, 0.05, 1.2), box((0.62, 0.3, 1.0), (0, 0.02, 0.5), taper=0.75), skin)
    m.part("Mouth", "Head", (0, -0.12, 0.45), box((0.5, 0.04, 0.85)), mouth)
    m.part("Teeth", "Head", (0, -0.14, 0.55), box((0.52, 0.06, 0.7)), teeth)
    m.part("Jaw", "Head", (0, -0.14, 0.0), box((0.58, 0.14, 0.95), (0, -0.06, 0.48), taper=0.75), skin)
    for side, x in (("L", -0.2), ("R", 0.2)):
        m.part(f"Eye{side}", "Head", (x, 0.2, 0.15), box((0.16, 0.14, 0.16)), eye)
        m.part(f"Pupil{side}", f"Eye{side}", (0, 0.02, 0.06), box((0.06, 0.1, 0.06)), pupil)
    m.part("Tail1", "Body", (0, -0.02, -1.2), box((0.7, 0.34, 0.9), (0, 0, -0.45), taper=1.0), skin)
    m.part("Tail2", "Tail1", (0, -0.02, -0.9), box((0.5, 0.26, 0.8), (0, 0, -0.4)), skin)
    m.part("Tail3", "Tail2", (0, -0.02, -0.8), box((0.3, 0.16, 0.8), (0, 0, -0.4)) +
           box((0.04, 0.14, 0.8), (0, 0.12, -0.4)), skin)
    legs = [("LegFL", -0.5, 0.8), ("LegFR", 0.5, 0.8), ("LegBL", -0.5, -0.8), ("LegBR", 0.5, -0.8)]
    for name, x, z in legs:
        m.part(name, "Body", (x, -0.05, z), box((0.2, 0.36, 0.22), (0, -0.14, 0)) +
               box((0.26, 0.08, 0.34), (0, -0.3, 0.08)), skin)

    def gait(period, amplitude):
        out = []
        for name, x, z in legs:
            phase = 0.0 if (x < 0) == (z > 0) else 0.5  # diagonal pairs move together
            out.append(swing(name, 0, amplitude, period, phase))
        out.append(swing("Tail1", 1, amplitude * 0.3, period, 0.25))
        out.append(swing("Tail2", 1, amplitude * 0.4, period, 0.35))
        out.append(swing("Tail3", 1, amplitude * 0.5, period, 0.45))
        out.append(swing("Body", 1, amplitude * 0.12, period, 0.0))
        return out

    m.clip("idle", [swing("Tail3", 1, 6, 3.0), swing("Tail2", 1, 3, 3.0, 0.1)])
    m.clip("walk", gait(1.0, 28))
    m.clip("run", gait(0.5, 40))
    m.clip("swim", [turn(n, [(0, (0, 0, 0)), (1.2, (0, 0, 0))]) for n, _, _ in legs] +
           [turn(n, [(0, (70, 0, 0))]) for n, _, _ in legs] +
           [swing("Tail1", 1, 18, 1.2, 0.0), swing("Tail2", 1, 26, 1.2, 0.12), swing("Tail3", 1, 34, 1.2, 0.25),
            swing("Head", 1, 6, 1.2, 0.5)])
    m.clip("bite", [
        turn("Head", [(0, (0, 0, 0)), (0.15, (-22, 0, 0)), (0.3, (4, 0, 0)), (0.5, (-14, 0, 0))]),
        turn("Jaw", [(0, (0, 0, 0)), (0.15, (45, 0, 0)), (0.3, (6, 0, 0)), (0.5, (38, 0, 0))]),
    ])
    m.clip("dead", [
        turn("Body", [(0, (0, 0, 0)), (0.6, (0, 0, 100)), (1.0, (0, 0, 175))]),
        slide("Body", [(0, (0, 0.38, 0)), (0.6, (0, 0.7, 0)), (1.0, (0, 0.45, 0))]),
        turn("Jaw", [(0, (0, 0, 0)), (1.0, (30, 0, 0))]),
    ] + [turn(n, [(0, (0, 0, 0)), (1.0, (-30, 0, 20 if x < 0 else -20))]) for n, x, _ in legs])
    return m


# ---------------------------------------------------------------------------
# People: torso in the renderer's colour (the shirt), head, arms, legs, in a few builds.
# Clips: the states of the "walker", "dancer", "farmer" and "attendant" controllers, and flee.

# name: (girth, height, hair colour, trousers colour, headwear): girth widens torso, hips and
# limbs, height stretches legs and torso; all of them stand 1.85 to 2.1 m tall, hair or hat included.
BUILDS = {
    "person": (1.0, 1.0, (0.25, 0.17, 0.1), (0.2, 0.22, 0.35), None),
    "person_stout": (1.3, 0.92, (0.12, 0.1, 0.08), (0.35, 0.27, 0.18), "cap"),
    "person_slim": (0.82, 1.04, (0.75, 0.55, 0.25), (0.15, 0.3, 0.45), None),
    "person_tall": (0.95, 1.07, (0.45, 0.2, 0.08), (0.25, 0.25, 0.27), "bun"),
}


def person(name="person"):
    girth, tall, hair_rgb, trousers_rgb, headwear = BUILDS[name]
    m = Model(name)
    shirt = m.material("skin", (1, 1, 1))
    face = m.material("face", (0.9, 0.72, 0.58))
    hair = m.material("hair", hair_rgb)
    trousers = m.material("trousers", trousers_rgb)
    shoes = m.material("shoes", (0.12, 0.1, 0.08))
    leg = 0.82 * tall
    hip = leg + 0.13
    torso = 0.56 * tall
    m.part("Hips", None, (0, hip, 0), box((0.4 * girth, 0.2, 0.24 * girth)), trousers)
    m.part("Torso", "Hips", (0, 0.1, 0), box((0.46 * girth, torso, 0.26 * girth), (0, torso / 2, 0)) +
           box((0.4 * girth, 0.2, 0.3 * girth), (0, torso * 0.3, 0.02 * girth)), shirt)
    m.part("Head", "Torso", (0, torso + 0.06, 0), box((0.26, 0.28, 0.26), (0, 0.12, 0)), face)
    m.part("Hair", "Head", (0, 0.25, -0.02), hair_part(headwear), hair)
    shoulder = 0.23 * girth + 0.07
    for side, x in (("L", -1), ("R", 1)):
        arm = torso - 0.02
        m.part(f"Arm{side}", "Torso", (shoulder * x, torso - 0.04, 0),
               box((0.12 * girth, arm, 0.12 * girth), (0, -arm / 2 + 0.02, 0)), shirt)
        m.part(f"Hand{side}", f"Arm{side}", (0, -arm, 0), box((0.1, 0.1, 0.1)), face)
        m.part(f"Leg{side}", "Hips", (0.11 * girth * x, -0.08, 0),
               box((0.15 * girth, leg, 0.16 * girth), (0, -leg / 2, 0)), trousers)
        m.part(f"Shoe{side}", f"Leg{side}", (0, -leg - 0.02, 0.04), box((0.16, 0.08, 0.26)), shoes)

    def stride(period, legs, arms, lean=0.0):
        out = [swing("LegL", 0, legs, period), swing("LegR", 0, legs, period, 0.5),
               swing("ArmL", 0, arms, period, 0.5), swing("ArmR", 0, arms, period)]
        out.append(slide("Hips", [(period * i / 4, (0, hip + (0.04 if i % 2 else 0), 0)) for i in range(5)]))
        if lean:
            out.append(turn("Torso", [(0, (lean, 0, 0))]))
        return out

    m.clip("idle", [swing("Torso", 0, 2, 3.0), swing("ArmL", 2, 3, 3.0), swing("ArmR", 2, -3, 3.0)])
    m.clip("walk", stride(1.0, 30, 25))
    m.clip("run", stride(0.6, 50, 55, lean=12))
    m.clip("flee", stride(0.5, 55, 20, lean=18) + [turn("ArmL", [(0, (0, 0, -160))]),
                                                    turn("ArmR", [(0, (0, 0, 160))])])
    reach = [turn("ArmL", [(0, (-70, 0, 0))]), turn("ArmR", [(0, (-70, 0, 0))])]  # both hands on a handle
    m.clip("push", [swing("LegL", 0, 25, 1.2), swing("LegR", 0, 25, 1.2, 0.5), turn("Torso", [(0, (12, 0, 0))])] +
           reach)
    m.clip("pull", [swing("LegL", 0, 18, 1.4), swing("LegR", 0, 18, 1.4, 0.5), turn("Torso", [(0, (-8, 0, 0))])] +
           reach)
    m.clip("cut", [swing("ArmL", 0, 40, 0.6, 0.0, -60), swing("ArmR", 0, 40, 0.6, 0.0, -60),
                   swing("Torso", 1, 15, 0.6, 0.25)])
    m.clip("dance", [swing("Hips", 2, 10, 0.8), swing("Torso", 2, -14, 0.8),
                     swing("ArmL", 2, -60, 0.8, 0.0, -90), swing("ArmR", 2, 60, 0.8, 0.5, 90),
                     swing("Head", 1, 20, 0.8), swing("LegL", 0, 15, 0.8), swing("LegR", 0, 15, 0.8, 0.5)])
    # Both arms up, waving over the head (the attendant's animator lifts the whole figure meanwhile).
    m.clip("cheer", [swing("ArmL", 2, 25, 0.6, 0.0, -150), swing("ArmR", 2, -25, 0.6, 0.0, 150),
                     swing("Head", 0, -8, 0.6, 0.25)])
    return m


def hair_part(headwear):
    """A crop of hair; a cap with its peak ahead, or hair tied in a bun at the back."""
    crop = box((0.28, 0.08, 0.3))
    if headwear == "cap":
        return crop + box((0.3, 0.1, 0.3), (0, 0.04, 0)) + box((0.26, 0.03, 0.14), (0, -0.01, 0.2))
    if headwear == "bun":
        return crop + box((0.14, 0.14, 0.12), (0, -0.08, -0.18))
    return crop


def people():
    return [person(name) for name in BUILDS]


# ---------------------------------------------------------------------------
# Animals: four-legged ones from one builder, and the chicken. Clips: walk, idle.


def quadruped(name, size, leg, neck, head, extras=(), tail=0.4, horns=None):
    """A four-legged animal: body `size` (w, h, l), legs `leg` long, a neck and a head (w, h, l)."""
    m = Model(name)
    hide = m.material("skin", (1, 1, 1))
    dark = m.material("hoof", (0.15, 0.12, 0.1))
    w, h, length = size
    m.part("Body", None, (0, leg + h / 2, 0), box(size), hide)
    m.part("Neck", "Body", (0, h * 0.3, length / 2 - 0.05), prism(neck[0], neck[1], 6, (0, neck[1] / 2, 0)),
           hide, rotation=(-35, 0, 0))
    m.part("Head", "Neck", (0, neck[1], 0.05), box(head, (0, 0, head[2] / 2 - 0.05), taper=0.8), hide,
           rotation=(45, 0, 0))
    if horns:
        m.material("horn", horns[1])
        for side, x in (("L", -1), ("R", 1)):
            m.part(f"Horn{side}", "Head", (x * head[0] * 0.3, head[1] / 2, 0), cone(0.04, horns[0], 5,
                   (0, horns[0] / 2, 0)), "horn", rotation=(-20, 0, x * 25))
    for part in extras:
        part(m)
    m.part("Tail", "Body", (0, h * 0.35, -length / 2), box((0.08, 0.08, tail), (0, 0, -tail / 2)), hide,
           rotation=(35, 0, 0))
    legs = [("LegFL", -1, 1), ("LegFR", 1, 1), ("LegBL", -1, -1), ("LegBR", 1, -1)]
    for part_name, sx, sz in legs:
        m.part(part_name, "Body", (sx * (w / 2 - 0.08), -h / 2, sz * (length / 2 - 0.15)),
               box((0.14, leg, 0.14), (0, -leg / 2, 0)) + box((0.16, 0.08, 0.18), (0, -leg + 0.04, 0.01)), hide)
    period = 0.4 + leg
    m.clip("walk", [swing(n, 0, 25, period, 0.0 if (sx < 0) == (sz > 0) else 0.5) for n, sx, sz in legs] +
           [swing("Neck", 0, 5, period / 2), swing("Tail", 1, 20, period)])
    m.clip("idle", [swing("Neck", 0, 18, 3.0, 0.0, 20), swing("Tail", 1, 25, 1.5)])
    return m


def chicken():
    m = Model("chicken")
    feathers = m.material("skin", (1, 1, 1))
    beak = m.material("beak", (0.95, 0.65, 0.1))
    comb = m.material("comb", (0.85, 0.1, 0.1))
    m.part("Body", None, (0, 0.3, 0), box((0.3, 0.28, 0.4)) + box((0.08, 0.2, 0.16), (0, 0.14, -0.2)), feathers)
    m.part("Head", "Body", (0, 0.2, 0.18), box((0.16, 0.18, 0.16), (0, 0.06, 0)), feathers)
    m.part("Beak", "Head", (0, 0.04, 0.1), box((0.06, 0.05, 0.1), (0, 0, 0.04), taper=0.3), beak)
    m.part("Comb", "Head", (0, 0.17, 0), box((0.03, 0.07, 0.12)), comb)
    for side, x in (("L", -1), ("R", 1)):
        m.part(f"Wing{side}", "Body", (x * 0.16, 0.05, 0), box((0.04, 0.18, 0.3)), feathers)
        m.part(f"Leg{side}", "Body", (x * 0.07, -0.12, 0), box((0.03, 0.18, 0.03), (0, -0.09, 0)) +
               box((0.08, 0.02, 0.1), (0, -0.18, 0.03)), beak)
    m.clip("walk", [swing("LegL", 0, 30, 0.4), swing("LegR", 0, 30, 0.4, 0.5), swing("Head", 0, 12, 0.4)])
    m.clip("idle", [swing("Head", 0, 25, 1.2, 0.0, 15), swing("WingL", 2, -8, 2.0), swing("WingR", 2, 8, 2.0)])
    return m


def antlers(m):
    m.material("antler", (0.85, 0.78, 0.6))
    for side, x in (("L", -1), ("R", 1)):
        m.part(f"Antler{side}", "Head", (x * 0.08, 0.14, 0), box((0.05, 0.45, 0.05), (0, 0.22, 0)) +
               box((0.04, 0.22, 0.04), (0, 0.3, 0.12)), "antler", rotation=(-25, 0, x * 30))


def mane(m):
    m.material("mane", (0.12, 0.08, 0.06))
    m.part("Mane", "Neck", (0, 0.3, -0.12), box((0.06, 0.6, 0.1)), "mane")


def wool(m):
    m.material("face", (0.2, 0.18, 0.16))
    m.part("Face", "Head", (0, 0, 0.2), box((0.16, 0.16, 0.14)), "face")


def animals():
    return [
        quadruped("cow", (0.8, 0.8, 1.9), 0.75, (0.2, 0.45), (0.38, 0.4, 0.55), tail=0.7,
                  horns=(0.18, (0.9, 0.88, 0.8))),
        quadruped("horse", (0.6, 0.75, 1.8), 1.0, (0.18, 0.8), (0.3, 0.34, 0.7), [mane], tail=0.8),
        quadruped("zebra", (0.6, 0.7, 1.6), 0.9, (0.16, 0.7), (0.28, 0.32, 0.62), [mane], tail=0.6),
        quadruped("stag", (0.5, 0.6, 1.4), 0.95, (0.13, 0.6), (0.24, 0.26, 0.5), [antlers], tail=0.2),
        quadruped("goat", (0.4, 0.45, 0.9), 0.5, (0.1, 0.35), (0.2, 0.22, 0.36), tail=0.15,
                  horns=(0.25, (0.5, 0.45, 0.4))),
        quadruped("sheep", (0.6, 0.55, 1.0), 0.45, (0.12, 0.3), (0.22, 0.24, 0.34), [wool], tail=0.15),
        chicken(),
    ]


# ---------------------------------------------------------------------------
# Houses and trees


def house():
    m = Model("house")
    m.material("wall", (0.86, 0.8, 0.68))
    m.material("roof", (0.62, 0.22, 0.15))
    m.material("door", (0.4, 0.26, 0.14))
    m.material("window", (0.45, 0.65, 0.85))
    m.part("Walls", None, (0, 1.5, 0), box((6, 3, 5)), "wall")
    m.part("RoofL", None, (-1.55, 3.85, 0), box((3.5, 0.2, 5.6)), "roof", rotation=(0, 0, 32))
    m.part("RoofR", None, (1.55, 3.85, 0), box((3.5, 0.2, 5.6)), "roof", rotation=(0, 0, -32))
    gable = []
    for z in (-2.5, 2.5):  # the two ends under the roof, facing out
        gable += outward([((-3, 3, z), (0, 4.8, z), (3, 3, z))], (0, 3.5, 0))
    m.part("Gables", None, (0, 0, 0), gable, "wall")
    m.part("Door", None, (0, 1.0, 2.52), box((1.0, 2.0, 0.06)), "door")
    m.part("Windows", None, (0, 1.8, 2.52), box((0.9, 0.8, 0.06), (-1.9, 0, 0)) + box((0.9, 0.8, 0.06), (1.9, 0, 0)),
           "window")
    return m


def tree():
    m = Model("tree")
    m.material("trunk", (0.42, 0.27, 0.12))
    m.material("skin", (1, 1, 1))
    m.part("Trunk", None, (0, 1.5, 0), prism(0.22, 3, 6, top=0.7), "trunk")
    m.part("Crown", "Trunk", (0, 1.5, 0), cone(1.8, 2.2, 7, (0, 1.0, 0)) + cone(1.4, 1.8, 7, (0, 2.2, 0)) +
           cone(0.9, 1.4, 7, (0, 3.2, 0)), "skin")
    m.clip("idle", [swing("Crown", 2, 2, 4.0)])
    return m


def acacia():
    m = Model("acacia")
    m.material("trunk", (0.45, 0.3, 0.16))
    m.material("skin", (1, 1, 1))
    m.part("Trunk", None, (0, 2, 0), prism(0.18, 4, 5, top=0.6), "trunk")
    m.part("Branches", "Trunk", (0, 1.6, 0), box((0.12, 1.2, 0.12), (-0.4, 0.4, 0), 1) +
           box((0.12, 1.2, 0.12), (0.45, 0.4, 0.1), 1), "trunk")
    m.part("Crown", "Trunk", (0, 2.6, 0), prism(2.6, 0.5, 8, top=0.8) + prism(1.6, 0.4, 7, (0.6, 0.4, 0.3), 0.7),
           "skin")
    m.clip("idle", [swing("Crown", 2, 1.5, 5.0)])
    return m


# ---------------------------------------------------------------------------
# Machines: wheels that turn ("drive"), a rotor that spins ("fly"), a rocket's flame ("burn").


def spin(node, axis_index, period, turns=1):
    """A rotation channel: `node` turns whole turns about one axis over `period` seconds."""
    keys = []
    for i in range(4 * turns + 1):
        angles = [0.0, 0.0, 0.0]
        angles[axis_index] = 90.0 * i
        keys.append((period * i / (4 * turns), quat(*angles)))
    return (node, "rotation", keys)


def wheels(m, positions, radius, width, period):
    """Wheels (axles along x) under the body; returns their "drive" channels."""
    m.material("tyre", (0.08, 0.08, 0.08))
    m.material("hub", (0.7, 0.7, 0.72))
    out = []
    for i, (x, z) in enumerate(positions):
        name = f"Wheel{i + 1}"
        tyre = [tuple((p[1], p[0], p[2]) for p in t) for t in prism(radius, width, 10)]  # axle along x
        m.part(name, None, (x, radius, z), tyre, "tyre")
        m.part(f"Hub{i + 1}", name, (0.02 if x > 0 else -0.02, 0, 0), box((width, radius * 0.8, radius * 0.25)),
               "hub")
        out.append(spin(name, 0, period))
    return out


def car_parts(m):
    """A car's body, sized as the driven cars' colliders: 1.8 m wide, 4.2 m long, its floor 0.45 m up."""
    m.material("skin", (1, 1, 1))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("light", (1, 0.95, 0.7))
    m.material("rear", (0.8, 0.1, 0.08))
    m.part("Body", None, (0, 0.75, 0), box((1.8, 0.6, 4.2)), "skin")
    m.part("Cabin", "Body", (0, 0.55, -0.3), box((1.55, 0.5, 2.1), taper=0.85), "skin")
    m.part("Windows", "Cabin", (0, 0.02, 0), box((1.57, 0.3, 2.12), taper=0.85), "glass")  # glass all round
    m.part("Lights", "Body", (0, 0.08, 2.1), box((1.4, 0.14, 0.04)), "light")
    m.part("TailLights", "Body", (0, 0.1, -2.1), box((1.4, 0.12, 0.04)), "rear")


def car():
    """A parked car, wheels and all."""
    m = Model("car")
    car_parts(m)
    m.clip("drive", wheels(m, [(-0.8, 1.35), (0.8, 1.35), (-0.8, -1.35), (0.8, -1.35)], 0.35, 0.3, 0.6))
    return m


def car_body():
    """A driven car: its vehicle's wheel objects carry the wheels (the model "wheel")."""
    m = Model("car_body")
    car_parts(m)
    return m


# ---------------------------------------------------------------------------
# The race's cars: five bodies on the driven car's footprint (the collider's 1.8 m by 4.2 m, the
# floor 0.45 m up), wheel arches over its wheel objects, each its own shape so they tell apart at
# a glance. Their outlines are slabs: a bottom and a top section, each given at its rear and front.

RACE_AXLES = (1.35, -1.3)  # the wheel objects' z in the race's cars
FLOOR = 0.45


def pair(v):
    return v if isinstance(v, tuple) else (v, v)


def slab(lo, hi):
    """A six-sided hull between a bottom and a top section, each (y, z, half width) with y, z and the
    half width a value or a (rear, front) pair: a bonnet's slope, a windscreen's rake, a tumblehome."""
    def ring(section):
        y, z, w = (pair(v) for v in section)
        return [[(sx * w[e], y[e], z[e]) for e in (0, 1)] for sx in (-1, 1)]

    low, high = ring(lo), ring(hi)

    def corner(x, y, z):
        return (low if y < 0 else high)[x > 0][z > 0]

    corners = [corner(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    center = tuple(sum(c[i] for c in corners) / 8 for i in range(3))
    return hexahedron(corner, center)


def band(lo, hi, start, end, grow=0.015):
    """The part of slab(lo, hi) between fractions `start` and `end` of its height, grown by `grow`
    all round: a cabin's glass, standing just proud of its pillars."""
    def at(t):
        return tuple(tuple(a + (b - a) * t + grow * s for a, b, s in zip(pair(low), pair(high), signs))
                     for low, high, signs in zip(lo, hi, ((0, 0), (-1, 1), (1, 1))))

    return slab(at(start), at(end))


def arches(radius=0.4, width=1.84):
    """The dark wheel arches: a half-round across the car over each axle, showing at the sides."""
    tris = []
    for z in RACE_AXLES:
        arc = [(math.cos(math.pi * i / 3), math.sin(math.pi * i / 3)) for i in range(4)]
        ends = [[(x, FLOOR + radius * s, z + radius * c) for c, s in arc] for x in (-width / 2, width / 2)]
        piece = []
        for i in range(3):
            piece += [(ends[0][i], ends[1][i], ends[1][i + 1]), (ends[0][i], ends[1][i + 1], ends[0][i + 1])]
        piece += [(ends[0][0], ends[1][0], ends[1][3]), (ends[0][0], ends[1][3], ends[0][3])]
        for e in ends:
            piece += [(e[0], e[1], e[2]), (e[0], e[2], e[3])]
        tris += outward(piece, (0, FLOOR + radius * 0.4, z))
    return tris


def race_car(name, body, cabin, glass, front, rear, extras=()):
    """A race car's body model: `body` and `cabin` are lists of slabs (the paint), `glass` the
    cabin's (lo, hi, start, end) band; `front` and `rear` the lights' (y, z, half width)."""
    m = Model(name)
    m.material("skin", (1, 1, 1))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("light", (1, 0.95, 0.7))
    m.material("rear", (0.8, 0.1, 0.08))
    m.material("trim", (0.1, 0.1, 0.11))
    m.part("Body", None, (0, 0, 0), [t for lo, hi in body for t in slab(lo, hi)], "skin")
    m.part("Cabin", "Body", (0, 0, 0), [t for lo, hi in cabin for t in slab(lo, hi)], "skin")
    m.part("Windows", "Cabin", (0, 0, 0), band(*glass), "glass")
    m.part("Arches", "Body", (0, 0, 0), arches(), "trim")
    for part, material, (y, z, w) in (("Lights", "light", front), ("TailLights", "rear", rear)):
        m.part(part, "Body", (0, 0, 0), box((w * 2, 0.12, 0.04), (0, y, z)), material)
    for part, material, tris in extras:
        m.part(part, "Body", (0, 0, 0), tris, material)
    return m


def car_jafreerson():
    """A long saloon: three boxes, bonnet and boot either side of an upright cabin."""
    cabin = ((1.0, (-1.15, 0.85), 0.82), (1.48, (-0.7, 0.25), 0.7))
    return race_car("car_jafreerson", [((FLOOR, (-2.1, 2.1), 0.9), (1.0, (-2.05, 2.05), 0.88))], [cabin],
                    cabin + (0.1, 0.82), (0.86, 2.09, 0.7), (0.88, -2.09, 0.7),
                    [("Grille", "trim", box((0.9, 0.16, 0.04), (0, 0.66, 2.1)))])


def car_smithcoupe():
    """A low two-door coupé: a long bonnet, the cabin set back under a fastback, a ducktail."""
    cabin = ((0.88, (-1.75, 0.45), 0.82), (1.26, (-0.9, -0.15), 0.64))
    return race_car("car_smithcoupe", [((FLOOR, (-2.1, 2.1), 0.9), (0.88, (-2.02, 1.98), 0.87))], [cabin],
                    cabin + (0.12, 0.85), (0.76, 2.02, 0.72), (0.78, -2.05, 0.75),
                    [("Spoiler", "skin", slab((0.88, (-2.05, -1.8), 0.82), (0.98, (-2.1, -1.95), 0.82)))])


def car_shubert():
    """A boxy estate: the roof runs flat to an upright tailgate, rails along it."""
    cabin = ((1.05, (-2.08, 1.1), 0.88), (1.8, (-2.04, 0.55), 0.82))
    rails = box((0.06, 0.06, 2.3), (-0.66, 1.83, -0.75)) + box((0.06, 0.06, 2.3), (0.66, 1.83, -0.75))
    return race_car("car_shubert", [((FLOOR, (-2.1, 2.1), 0.9), (1.05, (-2.1, 2.05), 0.9))], [cabin],
                    cabin + (0.1, 0.78), (0.9, 2.07, 0.72), (1.15, -2.1, 0.8), [("Rails", "trim", rails)])


def car_mercedes():
    """A rounded hatchback: chamfered nose and tail, a domed cabin, a steep hatch."""
    body = [((FLOOR, (-1.95, 1.95), 0.86), (0.7, (-2.1, 2.1), 0.9)),
            ((0.7, (-2.1, 2.1), 0.9), (0.98, (-1.92, 1.8), 0.84))]
    dome = [((0.98, (-1.85, 0.95), 0.82), (1.36, (-1.72, 0.12), 0.74)),
            ((1.36, (-1.72, 0.12), 0.74), (1.55, (-1.4, -0.45), 0.58))]
    return race_car("car_mercedes", body, dome, dome[0] + (0.12, 0.95), (0.74, 2.08, 0.66),
                    (0.86, -2.04, 0.7))


def car_lassiter():
    """A wedge sports car: a nose sloping nearly to the road, a low canopy, a rear wing."""
    body = [((FLOOR, (-2.1, 1.6), 0.9), ((0.92, 0.88), (-2.1, 1.6), 0.88)),
            ((FLOOR, (1.6, 2.1), (0.9, 0.8)), ((0.88, 0.6), (1.6, 2.1), (0.88, 0.72)))]
    canopy = ((0.86, (-1.1, 0.9), 0.74), (1.2, (-0.55, 0.0), 0.55))
    wing = (box((0.08, 0.26, 0.12), (-0.6, 1.04, -1.85)) + box((0.08, 0.26, 0.12), (0.6, 1.04, -1.85)) +
            slab((1.16, (-2.1, -1.7), 0.86), (1.22, (-2.1, -1.85), 0.86)))
    intakes = box((1.82, 0.2, 0.5), (0, 0.7, -0.75))
    return race_car("car_lassiter", body, [canopy], canopy + (0.15, 0.9), (0.58, 2.06, 0.6),
                    (0.82, -2.11, 0.78), [("Wing", "trim", wing), ("Intakes", "trim", intakes)])


def race_cars():
    return [car_jafreerson(), car_smithcoupe(), car_shubert(), car_mercedes(), car_lassiter()]


def wheel():
    """A wheel 1 m across and 1 m wide, axle along x, around its centre: a vehicle's wheel object
    scales it to its tyre. The tyre is the skin; the spokes show it roll."""
    m = Model("wheel")
    m.material("skin", (1, 1, 1))
    m.material("hub", (0.7, 0.7, 0.72))
    tyre = [tuple((p[1], p[0], p[2]) for p in t) for t in prism(0.5, 1.0, 12)]  # axle along x
    m.part("Tyre", None, (0, 0, 0), tyre, "skin")
    m.part("Spokes", "Tyre", (0, 0, 0), box((1.04, 0.7, 0.16)) + box((1.04, 0.16, 0.7)), "hub")
    return m


def truck():
    """The earthworks' truck, wheels left to its vehicle: 2.4 m wide, 6.4 m long, a plough ahead of
    its cab; the skin is the paint of cab and bed."""
    m = Model("truck")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.45, 0.45, 0.48))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("light", (1, 0.9, 0.5))
    m.part("Chassis", None, (0, 0.9, 0), box((2.4, 0.5, 6.4)), "steel")
    m.part("Cab", "Chassis", (0, 1.1, 2.2), box((2.4, 1.8, 1.8)) + box((2.2, 0.5, 0.3), (0, -0.6, 0.95)), "skin")
    m.part("Windscreen", "Cab", (0, 0.4, 0.91), box((2.1, 0.7, 0.04)), "glass")
    m.part("SideWindows", "Cab", (0, 0.4, 0.2), box((2.42, 0.6, 1.0)), "glass")
    m.part("Lamps", "Cab", (0, -0.55, 1.12), box((0.3, 0.2, 0.04), (-0.85, 0, 0)) + box((0.3, 0.2, 0.04), (0.85, 0, 0)),
           "light")
    m.part("Bed", "Chassis", (0, 0.3, -1.0), box((2.4, 0.12, 3.8), (0, 0.06, 0)) +
           box((0.1, 1.0, 3.8), (-1.15, 0.5, 0)) + box((0.1, 1.0, 3.8), (1.15, 0.5, 0)) +
           box((2.4, 1.0, 0.1), (0, 0.5, -1.85)) + box((2.4, 1.1, 0.1), (0, 0.55, 1.85)), "skin")
    m.part("Exhaust", "Cab", (1.1, 1.0, -1.0), prism(0.07, 1.0, 6), "steel")
    m.clip("tip", [turn("Bed", [(0, (0, 0, 0)), (2.0, (-40, 0, 0))])])
    return m


def loader():
    """The wheel loader, wheels left to its vehicle: frame, cab, engine at the back and the lift arms
    ahead (its bucket is an object of its own); the skin is its paint."""
    m = Model("loader")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.35, 0.35, 0.38))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("stripe", (0.1, 0.1, 0.1))
    m.part("Frame", None, (0, 1.3, 0), box((2.4, 1.0, 4.2)), "skin")
    m.part("Stripe", "Frame", (0, 0.1, 0), box((2.42, 0.15, 4.0)), "stripe")
    m.part("Cab", "Frame", (0, 1.3, -0.6), box((1.8, 1.4, 1.6)), "glass")
    m.part("Pillars", "Cab", (0, 0, 0), box((0.1, 1.4, 0.1), (-0.86, 0, 0.76)) + box((0.1, 1.4, 0.1), (0.86, 0, 0.76)) +
           box((0.1, 1.4, 0.1), (-0.86, 0, -0.76)) + box((0.1, 1.4, 0.1), (0.86, 0, -0.76)), "skin")
    m.part("Roof", "Cab", (0, 0.78, 0), box((2.0, 0.15, 1.8)), "skin")
    m.part("Engine", "Frame", (0, 0.85, -1.6), box((2.2, 0.7, 1.0)), "skin")
    m.part("Grille", "Engine", (0, 0, -0.51), box((1.6, 0.4, 0.04)), "stripe")
    m.part("Exhaust", "Engine", (0.7, 0.65, 0), prism(0.07, 0.6, 6), "steel")
    m.part("Arms", "Frame", (0, 0.3, 1.6), box((0.2, 0.25, 1.8), (-0.95, 0, 0.8)) + box((0.2, 0.25, 1.8), (0.95, 0, 0.8)) +
           box((2.0, 0.2, 0.2), (0, 0, 1.2)), "steel", rotation=(12, 0, 0))
    return m


def tractor():
    m = Model("tractor")
    m.material("skin", (1, 1, 1))
    m.material("engine", (0.25, 0.25, 0.27))
    m.material("glass", (0.35, 0.5, 0.65))
    m.part("Hood", None, (0, 1.0, 0.9), box((1.0, 0.8, 1.8)), "skin")
    m.part("Cab", "Hood", (0, 0.7, -1.4), box((1.4, 1.6, 1.3)), "skin")
    m.part("Glass", "Cab", (0, 0.2, 0), box((1.42, 0.9, 1.1)), "glass")
    m.part("Exhaust", "Hood", (0.35, 0.7, 0.4), prism(0.06, 0.7, 6), "engine")
    drive = wheels(m, [(-0.8, -0.6), (0.8, -0.6)], 0.75, 0.45, 1.2)
    drive += wheels_front(m)
    m.clip("drive", drive)
    return m


def wheels_front(m):
    out = []
    for i, x in enumerate((-0.65, 0.65)):
        name = f"Front{i + 1}"
        tyre = [tuple((p[1], p[0], p[2]) for p in t) for t in prism(0.42, 0.3, 10)]
        m.part(name, None, (x, 0.42, 1.5), tyre, "tyre")
        out.append(spin(name, 0, 0.7))
    return out


def beam(a, b, thickness):
    """A square bar `thickness` thick from point `a` to point `b` (a lattice's chord or brace)."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(x * x for x in d)) or 1.0
    d = [x / length for x in d]
    helper = (0, 1, 0) if abs(d[1]) < 0.9 else (1, 0, 0)
    u = cross((0, 0, 0), d, helper)
    u_len = math.sqrt(sum(x * x for x in u))
    u = [x / u_len * thickness / 2 for x in u]
    v = cross((0, 0, 0), d, u)
    v_len = math.sqrt(sum(x * x for x in v))
    v = [x / v_len * thickness / 2 for x in v]

    def corner(end, su, sv):
        return tuple(end[i] + su * u[i] + sv * v[i] for i in range(3))

    quads = [(1, 1), (-1, 1), (-1, -1), (1, -1)]
    lo = [corner(a, su, sv) for su, sv in quads]
    hi = [corner(b, su, sv) for su, sv in quads]
    tris = []
    for i in range(4):
        j = (i + 1) % 4
        tris += [(lo[i], lo[j], hi[j]), (lo[i], hi[j], hi[i])]
    tris += [(lo[0], lo[1], lo[2]), (lo[0], lo[2], lo[3]), (hi[0], hi[2], hi[1]), (hi[0], hi[3], hi[2])]
    return outward(tris, tuple((a[i] + b[i]) / 2 for i in range(3)))


def seed_drill():
    """The farmer's seed drill, pushed ahead by its handles: a hopper in the skin colour over one
    wheel and two coulters. The farmer's animator plays it: the wheel rolls while pushed or walked."""
    m = Model("seed_drill")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.5, 0.52, 0.55))
    m.material("tyre", (0.1, 0.1, 0.1))
    m.part("Hopper", None, (0, 0.6, 0), box((0.9, 0.4, 0.5), (0, 0, 0)) + box((0.96, 0.06, 0.56), (0, 0.22, 0)), "skin")
    m.part("Frame", None, (0, 0, 0), beam((-0.3, 0.4, 0.2), (-0.3, 0.4, -0.3), 0.05) +
           beam((0.3, 0.4, 0.2), (0.3, 0.4, -0.3), 0.05) + beam((-0.3, 0.4, 0.2), (0.3, 0.4, 0.2), 0.05) +
           beam((-0.3, 0.4, -0.3), (-0.35, 0.9, -0.75), 0.05) + beam((0.3, 0.4, -0.3), (0.35, 0.9, -0.75), 0.05) +
           beam((-0.4, 0.9, -0.75), (0.4, 0.9, -0.75), 0.06) +
           beam((-0.25, 0.4, -0.1), (-0.25, 0.05, -0.2), 0.04) + beam((0.25, 0.4, -0.1), (0.25, 0.05, -0.2), 0.04),
           "steel")
    tyre = [tuple((p[1], p[0], p[2]) for p in t) for t in prism(0.18, 0.12, 8)]  # axle along x
    m.part("Wheel", None, (0, 0.18, 0.25), tyre, "tyre")
    m.part("Hub", "Wheel", (0, 0, 0), box((0.14, 0.2, 0.05)), "steel")
    still = [turn("Wheel", [(0, (0, 0, 0)), (1, (0, 0, 0))])]
    rolling = [spin("Wheel", 0, 0.8)]
    for clip, channels in (("idle", still), ("walk", rolling), ("push", rolling), ("pull", still), ("cut", still)):
        m.clip(clip, channels)
    return m


# Tower cranes: the mast on its base (standing still), the slewing top (jib, counter-jib and
# counterweight, cab, apex and ties), and the trolley that runs under the jib. The behaviours turn
# the top and move the trolley as objects of their own, so each is a rigid model of its own.

# name: (mast height, mast width, base (width, height), jib (height, from z, to z), counter-jib's
# end z, counterweight's centre, cab's centre), all in the top's space but the mast's.
TOWER_CRANES = {
    "tower_crane": (20, 1.2, (4, 1), (0.0, -1, 15), -6, (0, -0.6, -5.2), (1.2, -0.7, 0.4)),
    "tower_crane_small": (12.6, 1.0, (3, 0.6), (1.0, -4, 15), -4.2, (0, 0.4, -3.4), (0.95, 0.3, 0.6)),
}


def crane_mast(name):
    height, width, (base_w, base_h), *_ = TOWER_CRANES[name]
    m = Model(f"{name}_mast")
    m.material("skin", (1, 1, 1))
    m.material("concrete", (0.7, 0.7, 0.67))
    m.part("Base", None, (0, base_h / 2, 0), box((base_w, base_h, base_w)), "concrete")
    h = width / 2
    corners = [(-h, -h), (h, -h), (h, h), (-h, h)]
    sections = max(2, round((height - base_h) / (2 * width)))
    step = (height - base_h) / sections
    lattice = []
    for x, z in corners:
        lattice += beam((x, base_h, z), (x, height, z), 0.14)
    for k in range(sections):
        y0, y1 = base_h + k * step, base_h + (k + 1) * step
        for i, (x0, z0) in enumerate(corners):
            x1, z1 = corners[(i + 1) % 4]
            lo, hi = ((x0, y0, z0), (x1, y1, z1)) if k % 2 else ((x1, y0, z1), (x0, y1, z0))
            lattice += beam(lo, hi, 0.08)
            if k % 2:
                lattice += beam((x0, y1, z0), (x1, y1, z1), 0.08)
    m.part("Mast", None, (0, 0, 0), lattice, "skin")
    return m


def crane_top(name):
    _, width, _, (jib_y, jib_from, jib_to), counter_end, weight, cab = TOWER_CRANES[name]
    m = Model(f"{name}_top")
    m.material("skin", (1, 1, 1))
    m.material("concrete", (0.7, 0.7, 0.67))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("cable", (0.12, 0.12, 0.12))
    w, depth = 0.8, 0.8
    lo, hi = jib_y - depth / 2, jib_y + depth / 2
    jib = []
    for x, y in ((-w / 2, lo), (w / 2, lo), (0, hi)):  # two lower chords and one upper
        jib += beam((x, y, jib_from), (x, y, jib_to), 0.1)
    bays = max(2, round((jib_to - jib_from) / 2))
    for k in range(bays + 1):
        z = jib_from + (jib_to - jib_from) * k / bays
        z_next = jib_from + (jib_to - jib_from) * min(k + 0.5, bays) / bays
        jib += beam((-w / 2, lo, z), (w / 2, lo, z), 0.06)
        if k < bays:
            jib += beam((-w / 2, lo, z), (0, hi, z_next), 0.06) + beam((w / 2, lo, z), (0, hi, z_next), 0.06)
    # The counter-jib: a walkway behind the mast with a rail, the counterweight hung at its end.
    counter = box((1.0, 0.25, -counter_end), (0, lo + 0.12, counter_end / 2)) + \
        beam((-0.5, hi, 0), (-0.5, hi, counter_end), 0.06) + beam((0.5, hi, 0), (0.5, hi, counter_end), 0.06)
    apex_top = (0, jib_y + 4, 0)
    apex = sum((beam((x, hi, z), apex_top, 0.14) for x, z in ((-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5))),
               [])
    ties = beam(apex_top, (0, hi, jib_from + (jib_to - jib_from) * 0.7), 0.05) + \
        beam(apex_top, (0, hi, counter_end + 0.5), 0.05)
    m.part("Jib", None, (0, 0, 0), jib + counter + apex + box((width + 0.4, 0.3, width + 0.4), (0, lo - 0.15, 0)),
           "skin")
    m.part("Ties", None, (0, 0, 0), ties, "cable")
    m.part("Counterweight", None, weight, box((2.0, 1.4, 1.4)), "concrete")
    m.part("Cab", None, cab, box((1.3, 1.3, 1.3)), "skin")
    m.part("CabGlass", "Cab", (0, 0.1, 0.05), box((1.32, 0.7, 1.32)), "glass")
    return m


def crane_trolley():
    """The trolley under a tower crane's jib, its wheels running on the jib's lower chords."""
    m = Model("crane_trolley")
    m.material("skin", (1, 1, 1))
    m.material("tyre", (0.1, 0.1, 0.1))
    m.part("Carriage", None, (0, 0, 0), box((0.9, 0.25, 0.9)) + box((0.3, 0.2, 0.5), (0, -0.2, 0)), "skin")
    wheels = []
    for x in (-0.4, 0.4):
        for z in (-0.3, 0.3):
            wheels += box((0.06, 0.16, 0.16), (x, 0.18, z))
    m.part("Wheels", None, (0, 0, 0), wheels, "tyre")
    return m


def tower_cranes():
    return [model for name in TOWER_CRANES for model in (crane_mast(name), crane_top(name))] + [crane_trolley()]


# The crane yard's truck crane: the truck and its turret, and the boom, arm and grab that its
# sliders turn, each a rigid model on its own object (each along +z from its joint).


def crane_truck():
    m = Model("crane_truck")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.5, 0.52, 0.56))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("tyre", (0.08, 0.08, 0.08))
    m.part("Chassis", None, (0, 1, 0), box((2.4, 0.6, 9)) + box((2.6, 0.15, 1.2), (0, 0.3, 3)) +
           box((2.6, 0.15, 1.2), (0, 0.3, -3)), "steel")
    m.part("Cab", "Chassis", (0, 1.2, -3.4), box((2.4, 1.8, 2)) + box((2.2, 0.5, 0.3), (0, -0.7, -1.1)), "skin")
    m.part("Windscreen", "Cab", (0, 0.4, -1.01), box((2.1, 0.7, 0.04)), "glass")
    m.part("Turret", "Chassis", (0, 1.2, 1), box((1.4, 1.6, 1.4)) + prism(0.9, 0.2, 8, (0, -0.7, 0)), "skin")
    tyres = []
    for x, z in ((-1.3, -3), (1.3, -3), (-1.3, 3), (1.3, 3)):
        tyres += [tuple((p[1] + x, p[0] + 0.55, p[2] + z) for p in t) for t in prism(0.55, 0.5, 10)]
    m.part("Tyres", None, (0, 0, 0), tyres, "tyre")
    return m


def crane_limb(name, length, thickness, cylinder_side):
    """A boom or an arm: a box beam `length` long along +z, pins at both ends and a hydraulic
    cylinder along its `cylinder_side` (-1 under, 1 over)."""
    m = Model(name)
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.6, 0.62, 0.65))
    t = thickness
    m.part("Beam", None, (0, 0, 0), box((t, t, length), (0, 0, length / 2), taper=0.8), "skin")
    pins = beam((-t * 0.7, 0, 0), (t * 0.7, 0, 0), t * 0.6) + beam((-t * 0.6, 0, length), (t * 0.6, 0, length), t * 0.5)
    y = cylinder_side * t * 0.8
    m.part("Pins", "Beam", (0, 0, 0), pins + beam((0, y, length * 0.1), (0, y, length * 0.6), t * 0.35) +
           beam((0, y, length * 0.55), (0, y * 0.6, length * 0.85), t * 0.2), "steel")
    return m


def crane_grab():
    m = Model("crane_grab")
    m.material("skin", (1, 1, 1))
    m.material("jaws", (1.0, 0.5, 0.05))
    m.part("Stick", None, (0, 0, 0), box((0.4, 0.4, 2.4), (0, 0, 1.2)), "skin")
    m.part("Jaws", "Stick", (0, 0, 2.4), box((0.9, 0.25, 0.3), (0, 0, 0.1)) +
           beam((-0.4, 0, 0.2), (-0.5, -0.1, 0.75), 0.16) + beam((0.4, 0, 0.2), (0.5, -0.1, 0.75), 0.16) +
           beam((-0.5, -0.1, 0.75), (-0.2, -0.15, 0.95), 0.14) + beam((0.5, -0.1, 0.75), (0.2, -0.15, 0.95), 0.14),
           "jaws")
    return m


def truck_crane():
    return [crane_truck(), crane_limb("crane_boom", 6, 0.6, -1), crane_limb("crane_arm", 5, 0.5, 1), crane_grab()]


# The bridge machine: a gantry on two rows of wheels that rides over the piers. Its axles turn
# and its jacks move as objects of their own, each with an animator whose states the models
# hold still for: the objects carry the motion.


def held(m, node, states):
    """Clips for `states` that hold `node` at rest (the object the model is on does the moving)."""
    for state in states:
        m.clip(state, [turn(node, [(0, (0, 0, 0)), (1, (0, 0, 0))])])


def bridge_machine():
    """Side beams on the axles, portal legs, the gantry's two truss girders over the road (z -6.5 to
    14.5, 5 m up), the rear portal's cross beam, the cab at the rear right and the engine at the
    rear left. Nothing low between the wheels: the machine drives over the piers."""
    m = Model("bridge_machine")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.5, 0.52, 0.56))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("dark", (0.15, 0.15, 0.16))
    frame = []
    for x in (-2.2, 2.2):
        frame += box((0.5, 0.5, 12), (x, 1, 0))
        for z in (-5, 5):
            frame += box((0.4, 3.4, 0.4), (x, 2.9, z))
        frame += beam((x, 1.3, -4.8), (x, 4.4, 4.8), 0.18)
    frame += box((4.8, 0.4, 0.6), (0, 4.7, -5)) + box((4.8, 0.3, 0.5), (0, 4.8, 5))
    m.part("Frame", None, (0, 0, 0), frame, "skin")
    truss = []
    bays = 7
    for x in (-0.9, 0.9):
        lo, hi, z0, z1 = 4.65, 5.35, -6.5, 14.5
        truss += beam((x, lo, z0), (x, lo, z1), 0.3) + beam((x, hi, z0), (x, hi, z1), 0.3)
        for k in range(bays + 1):
            z = z0 + (z1 - z0) * k / bays
            truss += beam((x, lo, z), (x, hi, z), 0.14)
            if k < bays:
                z_next = z0 + (z1 - z0) * (k + 1) / bays
                ends = ((x, lo, z), (x, hi, z_next)) if k % 2 else ((x, hi, z), (x, lo, z_next))
                truss += beam(*ends, 0.12)
    m.part("Girders", None, (0, 0, 0), truss, "steel")
    m.part("Cab", None, (2.2, 2, -6), box((1.6, 1.4, 1.6)) + box((1.8, 0.12, 1.8), (0, 0.76, 0)), "skin")
    m.part("CabGlass", "Cab", (0, 0.25, 0), box((1.62, 0.6, 1.62)), "glass")
    m.part("Engine", None, (-2.2, 1.85, -5.6), box((1.3, 1.2, 1.4)), "dark")
    m.part("Exhaust", "Engine", (0.4, 0.9, -0.4), prism(0.07, 0.8, 6), "steel")
    return m


def bridge_axle():
    """One of the machine's axles: a bar across and a tyre at each end (x -2.2 and 2.2), axle along
    x, around its centre."""
    m = Model("bridge_axle")
    m.material("tyre", (0.08, 0.08, 0.08))
    m.material("hub", (0.7, 0.7, 0.72))
    tyres, hubs = [], []
    for x in (-2.2, 2.2):
        tyres += [tuple((p[1] + x, p[0], p[2]) for p in t) for t in prism(0.5, 0.5, 10)]
        hubs += box((0.54, 0.4, 0.12), (x, 0, 0)) + box((0.54, 0.12, 0.4), (x, 0, 0))
    m.part("Tyres", None, (0, 0, 0), tyres, "tyre")
    m.part("Hubs", "Tyres", (0, 0, 0), hubs + beam((-2, 0, 0), (2, 0, 0), 0.2), "hub")
    held(m, "Tyres", ("still", "rolling", "reversing"))
    return m


def bridge_jack():
    """A hydraulic jack 0.6 m tall around its centre: body, ram and head plate."""
    m = Model("bridge_jack")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.6, 0.62, 0.65))
    m.part("Body", None, (0, -0.1, 0), prism(0.24, 0.4, 8), "skin")
    m.part("Ram", "Body", (0, 0.25, 0), prism(0.12, 0.2, 8) + box((0.7, 0.08, 0.7), (0, 0.12, 0)), "steel")
    held(m, "Body", ("carried", "set", "off"))
    return m


def bridge_outrigger():
    """One of the machine's front feet around its pad's centre: pad, ram and cylinder. Its
    animator lowers and raises the object that holds both feet."""
    m = Model("bridge_outrigger")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.6, 0.62, 0.65))
    m.part("Pad", None, (0, 0, 0), box((0.9, 0.15, 0.9)), "steel")
    m.part("Ram", "Pad", (0, 0, 0), prism(0.08, 0.7, 8, (0, 0.4, 0)), "steel")
    m.part("Cylinder", "Ram", (0, 0, 0), prism(0.16, 0.5, 8, (0, 0.95, 0)), "skin")
    held(m, "Pad", ("raised", "lowering", "down", "raising"))
    return m


def bridge_carrier():
    """The jack carrier's trolley, 2.2 m across, its wheels up on the gantry's girders."""
    m = Model("bridge_carrier")
    m.material("skin", (1, 1, 1))
    m.material("tyre", (0.1, 0.1, 0.1))
    m.part("Frame", None, (0, 0, 0), box((2.2, 0.25, 1.2)) + box((0.5, 0.3, 0.5), (0.4, -0.25, 0)), "skin")
    wheels = []
    for x in (-0.9, 0.9):
        for z in (-0.4, 0.4):
            wheels += [tuple((p[1] + x, p[0] + 0.2, p[2] + z) for p in t) for t in prism(0.1, 0.12, 8)]
    m.part("Wheels", None, (0, 0, 0), wheels, "tyre")
    return m


def bridge_pier():
    """A pier 2.5 m tall: a footing, a column and a bearing plate on top."""
    m = Model("bridge_pier")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.45, 0.46, 0.5))
    m.part("Column", None, (0, 0, 0), box((1.7, 0.3, 1.7), (0, 0.15, 0)) + box((1.1, 2.15, 1.1), (0, 1.37, 0)) +
           box((1.3, 0.1, 1.3), (0, 2.4, 0)), "skin")
    m.part("Bearing", "Column", (0, 2.475, 0), box((0.9, 0.05, 0.9)), "steel")
    return m


def bridge():
    return [bridge_machine(), bridge_axle(), bridge_jack(), bridge_outrigger(), bridge_carrier(), bridge_pier()]


def helicopter():
    m = Model("helicopter")
    m.material("skin", (1, 1, 1))
    m.material("glass", (0.35, 0.5, 0.65))
    m.material("metal", (0.3, 0.3, 0.32))
    m.part("Body", None, (0, 1.4, 0), box((1.6, 1.5, 3.2), taper=0.8), "skin")
    m.part("Canopy", "Body", (0, 0.1, 1.3), box((1.3, 1.0, 0.8), taper=0.6), "glass")
    m.part("Tail", "Body", (0, 0.3, -1.6), box((0.3, 0.3, 3.2), (0, 0, -1.6), taper=1.0), "skin")
    m.part("Fin", "Tail", (0, 0.4, -3.1), box((0.08, 0.9, 0.5)), "skin")
    m.part("Skids", None, (0, 0.1, 0), box((0.1, 0.1, 3.0), (-0.7, 0, 0)) + box((0.1, 0.1, 3.0), (0.7, 0, 0)) +
           box((1.5, 0.5, 0.08), (0, 0.3, 0.8)) + box((1.5, 0.5, 0.08), (0, 0.3, -0.8)), "metal")
    m.part("Rotor", "Body", (0, 0.85, 0), box((0.2, 0.06, 7.5)) + box((7.5, 0.06, 0.2)) + prism(0.15, 0.3, 6),
           "metal")
    m.part("TailRotor", "Fin", (0.1, 0.2, 0), box((0.04, 1.2, 0.12)), "metal")
    rotors = [spin("Rotor", 1, 0.3), spin("TailRotor", 0, 0.2)]
    m.clip("fly", rotors)
    m.clip("idle", rotors)  # it is in the air unless an animator plays it
    return m


def rocket():
    m = Model("rocket")
    m.material("skin", (1, 1, 1))
    m.material("fin", (0.8, 0.15, 0.1))
    m.material("flame", (1.0, 0.6, 0.1))
    m.part("Body", None, (0, 2.0, 0), prism(0.4, 3.2, 8), "skin")
    m.part("Nose", "Body", (0, 1.6, 0), cone(0.4, 1.0, 8, (0, 0.5, 0)), "fin")
    for i in range(4):
        angle = 90 * i
        m.part(f"Fin{i + 1}", "Body", (0, -1.2, 0), box((0.06, 1.0, 0.6), (0, -0.3, 0.55)), "fin",
               rotation=(0, angle, 0))
    # The flame points down from the nozzle; out of sight (scaled to nothing) until it burns.
    unlit = [0.01, 0.01, 0.01]
    m.part("Flame", "Body", (0, -1.6, 0), cone(0.3, 0.9, 7, (0, 0.45, 0)), "flame", rotation=(180, 0, 0),
           scale=unlit)
    m.clip("burn", [("Flame", "scale", [(0, [1, 1, 1]), (0.1, [1, 1.4, 1]), (0.2, [1, 1, 1])])])
    m.clip("idle", [("Flame", "scale", [(0, unlit), (1, unlit)])])
    return m


def fence():
    m = Model("fence")
    m.material("wood", (0.55, 0.4, 0.25))
    m.part("Posts", None, (0, 0, 0), box((0.12, 1.3, 0.12), (-0.95, 0.65, 0)) + box((0.12, 1.3, 0.12), (0.95, 0.65, 0)),
           "wood")
    m.part("Rails", None, (0, 0, 0), box((2.0, 0.12, 0.06), (0, 0.45, 0)) + box((2.0, 0.12, 0.06), (0, 0.95, 0)),
           "wood")
    return m


def pen():
    """A square pen 20 m across, around its centre: posts and two rails a side, and on its +x side a
    closed gate between two stout posts."""
    m = Model("pen")
    m.material("wood", (0.55, 0.4, 0.25))
    m.material("gate", (0.7, 0.55, 0.35))
    half, gate = 10.0, 2.0
    posts, rails = [], []
    for i in range(5):
        along = -half + 5 * i
        for x, z in ((along, -half), (along, half)):
            posts += box((0.16, 1.4, 0.16), (x, 0.7, z))
        if 0 < i < 4:  # the corners are the posts above
            posts += box((0.16, 1.4, 0.16), (-half, 0.7, along))
            if along != 0:  # the gate's posts stand either side of the middle
                posts += box((0.16, 1.4, 0.16), (half, 0.7, along))
    for y in (0.5, 1.1):
        for z in (-half, half):
            rails += box((2 * half, 0.12, 0.07), (0, y, z))
        rails += box((0.07, 0.12, 2 * half), (-half, y, 0))
        for z in (-(half + gate) / 2, (half + gate) / 2):  # either side of the gate
            rails += box((0.07, 0.12, half - gate), (half, y, z))
    m.part("Posts", None, (0, 0, 0), posts + box((0.24, 1.6, 0.24), (half, 0.8, -gate)) +
           box((0.24, 1.6, 0.24), (half, 0.8, gate)), "wood")
    m.part("Rails", None, (0, 0, 0), rails, "wood")
    m.part("Gate", None, (half, 0, -gate), box((0.06, 0.12, 2 * gate - 0.2), (0, 0.35, gate)) +
           box((0.06, 0.12, 2 * gate - 0.2), (0, 0.8, gate)) + box((0.06, 0.12, 2 * gate - 0.2), (0, 1.25, gate)) +
           box((0.08, 1.1, 0.12), (0, 0.8, 2 * gate - 0.2)), "gate")
    m.part("Brace", "Gate", (0, 0.8, gate), box((0.05, 0.1, 2 * gate)), "gate", rotation=(-12, 0, 0))
    return m


def blade(base, tip, width):
    """A reed's blade: a three-sided spike from `base` on the ground to `tip`."""
    bx, by, bz = base
    corners = [(bx + width * math.cos(a), by, bz + width * math.sin(a)) for a in (0, 2.1, 4.2)]
    centre = ((bx + tip[0]) / 2, (by + tip[1]) / 2, (bz + tip[2]) / 2)
    return outward([(corners[i], corners[(i + 1) % 3], tip) for i in range(3)], centre)


def without_bottom(tris):
    """The triangles of a piece standing on the ground less those of its underside, never seen."""
    low = min(p[1] for t in tris for p in t)
    return [t for t in tris if any(abs(p[1] - low) > 1e-6 for p in t)]


def water_edge():
    """12 m of a water's edge along x, the water towards +z: a muddy bank, clumps of reeds with a
    few seed heads, and stones. Laid end to end along a shore, many to a scene: kept to few
    triangles."""
    m = Model("water_edge")
    m.material("mud", (0.36, 0.3, 0.2))
    m.material("reed", (0.35, 0.5, 0.2))
    m.material("head", (0.4, 0.25, 0.12))
    m.material("stone", (0.55, 0.54, 0.5))
    reeds, heads, stones = [], [], []
    for i, (x, z, tall) in enumerate([(-4.8, 0.2, 1.3), (-1.6, 0.4, 1.0), (1.2, 0.1, 1.5), (4.4, 0.3, 1.2)]):
        for j, (dx, dz) in enumerate(((0.0, 0.0), (0.25, 0.1), (-0.2, 0.15))):
            top = (x + dx * 2.2, tall - 0.25 * j, z + dz * 2 + 0.15)
            reeds += blade((x + dx, 0, z + dz), top, 0.06)
            if j == 0 and i % 2 == 0:
                heads += blade((top[0], top[1] - 0.35, top[2]), (top[0], top[1] + 0.05, top[2]), 0.07)
    for x, z, size in ((-3.2, -0.2, 0.35), (3.0, -0.1, 0.3)):
        stones += without_bottom(prism(size, size * 0.6, 4, (x, size * 0.3, z), top=0.6))
    m.part("Bank", None, (0, 0.03, 0), without_bottom(box((12, 0.04, 1.4))), "mud")
    m.part("Reeds", None, (0, 0, 0), reeds, "reed")
    m.part("Heads", None, (0, 0, 0), heads, "head")
    m.part("Stones", None, (0, 0, 0), stones, "stone")
    return m


def rock():
    m = Model("rock")
    m.material("skin", (1, 1, 1))
    m.part("Stone", None, (0, 0.35, 0), prism(0.7, 0.7, 7, top=0.55) + prism(0.45, 0.4, 5, (0.35, 0.2, 0.2), 0.4),
           "skin")
    return m


# ---------------------------------------------------------------------------
# The farm: the barn, its cart and hay bale, and the plants of the field. The plants stand in
# rows, many to a level: a few triangles each, their leaves the skin.


def barn():
    """A barn 8 m wide and 6 m deep, its walls 5 m high under a pitched roof (ridge at 7 m), the big
    doors on its +z end; high on the right of that end a loft door and a hoist beam reach out over
    where the cart stands (x 3, z 4.5)."""
    m = Model("barn")
    m.material("skin", (1, 1, 1))
    m.material("trim", (0.92, 0.9, 0.85))
    m.material("roof", (0.3, 0.3, 0.32))
    m.material("door", (0.45, 0.12, 0.1))
    m.material("dark", (0.12, 0.1, 0.08))
    w, d, wall, ridge = 8.0, 6.0, 5.0, 7.0
    gables = []
    for z in (-d / 2, d / 2):
        gables += outward([((-w / 2, wall, z), (0, ridge, z), (w / 2, wall, z))], (0, wall + 0.5, 0))
    m.part("Walls", None, (0, 0, 0), without_bottom(box((w, wall, d), (0, wall / 2, 0))) + gables, "skin")
    pitch = math.degrees(math.atan2(ridge - wall, w / 2))
    slope = math.hypot(w / 2, ridge - wall) + 0.4
    m.part("RoofL", None, (-w / 4, (wall + ridge) / 2 + 0.1, 0), box((slope, 0.18, d + 0.6)), "roof",
           rotation=(0, 0, pitch))
    m.part("RoofR", None, (w / 4, (wall + ridge) / 2 + 0.1, 0), box((slope, 0.18, d + 0.6)), "roof",
           rotation=(0, 0, -pitch))
    front = d / 2 + 0.03
    m.part("Doors", None, (0, 0, front), box((3.2, 3.6, 0.06), (0, 1.8, 0)), "door")
    m.part("Trim", "Doors", (0, 0, 0.02), box((3.4, 0.16, 0.04), (0, 3.66, 0)) +
           beam((-1.5, 0.1, 0), (1.5, 3.5, 0), 0.14) + beam((1.5, 0.1, 0), (-1.5, 3.5, 0), 0.14) + box((0.08, 3.6, 0.04), (0, 1.8, 0)) +
           box((0.16, wall, 0.04), (-w / 2 + 0.08, wall / 2, -0.02)) +
           box((0.16, wall, 0.04), (w / 2 - 0.08, wall / 2, -0.02)), "trim")
    m.part("Loft", None, (3, 5.6, front), box((1.4, 1.2, 0.06)), "dark")
    m.part("Hoist", None, (3, 6.9, front), box((0.2, 0.2, 1.8), (0, 0, 0.9)) + box((0.08, 0.5, 0.08), (0, -0.3, 1.5)),
           "trim")
    return m


def cart():
    """A farm cart around its bed's centre, standing on y = 0: the bed 1.4 m by 2.2 m with its floor
    0.6 m up and low sides, two wheels and a drawbar ahead (+z)."""
    m = Model("cart")
    m.material("skin", (1, 1, 1))
    m.material("tyre", (0.12, 0.1, 0.08))
    m.material("iron", (0.35, 0.35, 0.37))
    sides = (box((1.4, 0.1, 2.2), (0, 0.55, 0)) + box((0.08, 0.3, 2.2), (-0.66, 0.75, 0)) +
             box((0.08, 0.3, 2.2), (0.66, 0.75, 0)) + box((1.24, 0.3, 0.08), (0, 0.75, -1.06)) +
             box((1.24, 0.3, 0.08), (0, 0.75, 1.06)))
    m.part("Bed", None, (0, 0, 0), sides + box((1.2, 0.1, 0.12), (0, 0.45, 0)), "skin")
    m.part("Drawbar", "Bed", (0, 0, 0), beam((0, 0.45, 1.1), (0, 0.3, 2.2), 0.08) +
           beam((-0.25, 0.3, 2.2), (0.25, 0.3, 2.2), 0.06), "iron")
    tyres = []
    for x in (-0.78, 0.78):
        tyres += [tuple((p[1] + x, p[0] + 0.4, p[2]) for p in t) for t in prism(0.4, 0.1, 10)]
    m.part("Wheels", None, (0, 0, 0), tyres + beam((-0.8, 0.4, 0), (0.8, 0.4, 0), 0.06), "tyre")
    return m


def hay_bale():
    """A bale 1.2 m wide, 0.9 m high and 1.8 m long standing on y = 0, tied with two bands."""
    m = Model("hay_bale")
    m.material("skin", (1, 1, 1))
    m.material("twine", (0.55, 0.35, 0.15))
    m.part("Bale", None, (0, 0.45, 0), box((1.2, 0.9, 1.8)), "skin")
    bands = []
    for z in (-0.45, 0.45):
        bands += box((1.24, 0.94, 0.06), (0, 0, z))
    m.part("Bands", "Bale", (0, 0, 0), bands, "twine")
    return m


def leaves(count, radius, height, width, lean, turn_deg=0.0):
    """`count` blades round a clump's foot, `radius` out, leaning out by `lean` over their `height`."""
    out = []
    for i in range(count):
        a = math.radians(turn_deg + 360 * i / count)
        c, s = math.cos(a), math.sin(a)
        out += blade((radius * c, 0, radius * s), (lean * c, height * (0.8 + 0.2 * (i % 2)), lean * s), width)
    return out


def weed():
    """A weed ("pullplant"): a spiky tuft and a seed stalk, about 1 m tall."""
    m = Model("weed")
    m.material("skin", (1, 1, 1))
    m.material("seed", (0.5, 0.35, 0.15))
    m.part("Tuft", None, (0, 0, 0), leaves(7, 0.15, 0.65, 0.12, 0.5), "skin")
    m.part("Stalk", "Tuft", (0, 0, 0), blade((0.05, 0, 0), (0.1, 1.1, 0.05), 0.03), "skin")
    m.part("Seeds", "Stalk", (0.1, 0.95, 0.05), prism(0.07, 0.25, 4), "seed")
    m.clip("idle", [swing("Stalk", 2, 4, 2.5), swing("Tuft", 0, 2, 3.0)])
    return m


def wheat():
    """A patch of ripe wheat ("plantcut") 1.2 m across: stalks 1.6 m tall, an ear on each."""
    m = Model("wheat")
    m.material("skin", (1, 1, 1))
    m.material("ear", (0.85, 0.62, 0.2))
    stalks, ears = [], []
    spots = [(-0.4, -0.35), (0.05, -0.45), (0.4, -0.3), (-0.3, 0.05), (0.1, 0.0), (0.45, 0.1), (-0.4, 0.4),
             (0.0, 0.45), (0.35, 0.4)]
    for i, (x, z) in enumerate(spots):
        tall = 1.4 + 0.1 * (i % 3)
        top = (x * 1.08, tall, z * 1.08)
        stalks += blade((x, 0, z), top, 0.05)
        ears += prism(0.06, 0.32, 4, (top[0], tall + 0.1, top[2]), top=0.45)
    m.part("Stalks", None, (0, 0, 0), stalks, "skin")
    m.part("Ears", "Stalks", (0, 0, 0), ears, "ear")
    m.clip("idle", [swing("Stalks", 2, 2.5, 3.5)])
    return m


def seedling():
    """A seedling just planted: a stem and four leaves, 0.8 m tall."""
    m = Model("seedling")
    m.material("skin", (1, 1, 1))
    m.part("Stem", None, (0, 0, 0), blade((0, 0, 0), (0, 0.8, 0), 0.04), "skin")
    m.part("Leaves", "Stem", (0, 0.45, 0), leaves(4, 0.02, 0.3, 0.06, 0.3, 45), "skin")
    return m


def farm():
    return [barn(), cart(), hay_bale(), weed(), wheat(), seedling()]


# The bridge's deck and the machine's lift. The panels, the stand and the lift's parts are drawn
# around their centres, as the objects that carry them are placed.


def deck_panel():
    """A deck panel 3 m wide, 4 m long (z) and 0.25 m thick around its centre: concrete with a
    kerb along each side."""
    m = Model("deck_panel")
    m.material("skin", (1, 1, 1))
    m.material("kerb", (0.8, 0.8, 0.78))
    m.material("asphalt", (0.25, 0.25, 0.27))
    m.part("Slab", None, (0, 0, 0), box((3, 0.25, 4)), "skin")
    m.part("Surface", "Slab", (0, 0.13, 0), box((2.4, 0.02, 4)), "asphalt")
    m.part("Kerbs", "Slab", (0, 0.2, 0), box((0.3, 0.15, 4), (-1.35, 0, 0)) + box((0.3, 0.15, 4), (1.35, 0, 0)), "kerb")
    held(m, "Slab", ("laying", "laid"))  # the laid panel's animator lowers the object it is on
    return m


def panel_stand():
    """The stand a panel waits on, 1 m square and 2.2 m tall, standing on y = 0: four legs,
    braces and a top plate."""
    m = Model("panel_stand")
    m.material("skin", (1, 1, 1))
    m.material("plate", (0.35, 0.36, 0.4))
    frame = []
    for x in (-0.42, 0.42):
        for z in (-0.42, 0.42):
            frame += box((0.12, 2.1, 0.12), (x, 1.05, z))
    for y in (0.5, 1.5):
        frame += box((0.96, 0.08, 0.08), (0, y, -0.42)) + box((0.96, 0.08, 0.08), (0, y, 0.42))
        frame += box((0.08, 0.08, 0.96), (-0.42, y, 0)) + box((0.08, 0.08, 0.96), (0.42, y, 0))
    m.part("Frame", None, (0, 0, 0), frame, "skin")
    m.part("Plate", "Frame", (0, 2.15, 0), box((1.0, 0.1, 1.0)), "plate")
    return m


def winch():
    """The lift's winch, 0.8 m square and 0.4 m tall around its centre: a drum of cable between two
    cheeks on a base, the motor at one end."""
    m = Model("winch")
    m.material("skin", (1, 1, 1))
    m.material("cable", (0.15, 0.15, 0.15))
    m.material("motor", (0.2, 0.3, 0.6))
    m.part("Frame", None, (0, 0, 0), box((0.8, 0.06, 0.8), (0, -0.17, 0)) + box((0.06, 0.36, 0.6), (-0.3, 0, 0)) +
           box((0.06, 0.36, 0.6), (0.3, 0, 0)), "skin")
    drum = [tuple((p[1], p[0], p[2]) for p in t) for t in prism(0.14, 0.52, 8)]  # axle along x
    m.part("Drum", "Frame", (0, 0.02, 0), drum, "cable")
    m.part("Motor", "Frame", (0, -0.02, -0.28), box((0.3, 0.22, 0.2)), "motor")
    return m


def lift_block():
    """The lift's block, 0.8 m square and 0.4 m tall around its centre: the pulley housing in the
    skin colour, its sheave and the clamp that takes a panel underneath."""
    m = Model("lift_block")
    m.material("skin", (1, 1, 1))
    m.material("steel", (0.55, 0.56, 0.6))
    m.part("Housing", None, (0, 0, 0), box((0.8, 0.26, 0.8), (0, 0.05, 0)) + box((0.5, 0.1, 0.5), (0, 0.21, 0)),
           "skin")
    sheave = [tuple((p[1], p[0], p[2]) for p in t) for t in prism(0.12, 0.1, 8)]
    m.part("Sheave", "Housing", (0, 0.2, 0), sheave, "steel")
    m.part("Clamp", "Housing", (0, -0.13, 0), box((0.7, 0.08, 0.16), (0, -0.02, 0)) +
           box((0.08, 0.12, 0.6), (-0.3, -0.06, 0)) + box((0.08, 0.12, 0.6), (0.3, -0.06, 0)), "steel")
    return m


def bridge_deck():
    return [deck_panel(), panel_stand(), winch(), lift_block()]


# Yards and boundaries: the tower crane's blocks and pads, the fence round the hunt's map.


def cargo_block():
    """A cargo block 1 m a side around its centre, in the skin colour, with dark bands round its
    sides near the top and bottom and dark corner posts (scaled to the crane yard's blocks)."""
    m = Model("cargo_block")
    m.material("skin", (1, 1, 1))
    m.material("frame", (0.2, 0.2, 0.22))
    m.part("Block", None, (0, 0, 0), box((1, 1, 1)), "skin")
    frame = box((1.03, 0.08, 1.03), (0, -0.42, 0)) + box((1.03, 0.08, 1.03), (0, 0.42, 0))
    for x in (-0.48, 0.48):
        for z in (-0.48, 0.48):
            frame += box((0.08, 1.01, 0.08), (x, 0, z))
    m.part("Frame", "Block", (0, 0, 0), frame, "frame")
    return m


def pad():
    """A concrete pad 6 m square and 0.2 m thick standing on y = 0, a yellow line just inside its
    edge (the yard's pad is half as thick: its object scales it)."""
    m = Model("pad")
    m.material("skin", (1, 1, 1))
    m.material("line", (0.95, 0.8, 0.1))
    m.part("Slab", None, (0, 0.1, 0), without_bottom(box((6, 0.2, 6))), "skin")
    lines = []
    for s in (-2.6, 2.6):
        lines += box((5.4, 0.01, 0.12), (0, 0, s)) + box((0.12, 0.01, 5.28), (s, 0, 0))
    m.part("Lines", "Slab", (0, 0.105, 0), [t for t in lines if all(p[1] > 0 for p in t)], "line")
    return m


BOUNDARY_LENGTH = 180  # the hunt's map is 180 m a side


def boundary_fence():
    """One side of the fence round the hunt's map: 180 m along x around its middle, a post every
    6 m and two rails, 1.2 m tall. Four to a scene; nothing under the rails or the posts' feet."""
    m = Model("boundary_fence")
    m.material("skin", (1, 1, 1))
    m.material("post", (0.42, 0.3, 0.18))
    half = BOUNDARY_LENGTH / 2
    posts = []
    for i in range(BOUNDARY_LENGTH // 6 + 1):
        posts += without_bottom(box((0.16, 1.2, 0.16), (-half + 6 * i, 0.6, 0)))
    rails = box((BOUNDARY_LENGTH, 0.14, 0.06), (0, 0.45, 0)) + box((BOUNDARY_LENGTH, 0.14, 0.06), (0, 1.0, 0))
    m.part("Posts", None, (0, 0, 0), posts, "post")
    m.part("Rails", None, (0, 0, 0), rails, "skin")
    return m


def yards():
    return [cargo_block(), pad(), boundary_fence()]


# ---------------------------------------------------------------------------
# The hunt's small things: the pond's birds and the river's fish (flocks of a few, flapping and
# swaying as they idle), what a bite leaves at the crocodile's mouth, and the level marker. All of
# them are drawn around their centres, as their objects are placed; kept to few triangles.


def bird():
    """A bird 0.8 m long in flight, facing +z: a body in the skin colour, head, beak, tail and two
    wings that flap in its idle clip."""
    m = Model("bird")
    m.material("skin", (1, 1, 1))
    m.material("beak", (0.95, 0.6, 0.12))
    m.material("eye", (0.05, 0.05, 0.05))
    m.part("Body", None, (0, 0, 0), box((0.22, 0.2, 0.46), taper=0.7) + box((0.2, 0.04, 0.2), (0, 0, -0.3)), "skin")
    m.part("Head", "Body", (0, 0.07, 0.28), box((0.15, 0.15, 0.16)), "skin")
    m.part("Beak", "Head", (0, -0.01, 0.08), box((0.06, 0.05, 0.14), (0, 0, 0.07), taper=0.15), "beak")
    m.part("Eyes", "Head", (0, 0.03, 0.04), box((0.16, 0.03, 0.03)), "eye")
    for side, sign in (("L", -1), ("R", 1)):
        m.part(f"Wing{side}", "Body", (sign * 0.1, 0.04, 0.02), box((0.45, 0.025, 0.24), (sign * 0.22, 0, 0)), "skin")
    flap = 0.45
    m.clip("idle", [swing("WingL", 2, 40, flap), swing("WingR", 2, -40, flap),
                    slide("Body", [(flap * i / 4, (0, 0.03 * math.sin(2 * math.pi * i / 4 + math.pi), 0))
                                   for i in range(5)])])
    return m


def fish():
    """A fish 0.75 m long facing +z, around its centre: a body in the skin colour narrowing to the
    head, a dorsal fin and a tail that sways in its idle clip."""
    m = Model("fish")
    m.material("skin", (1, 1, 1))
    m.material("fin", (0.45, 0.3, 0.2))
    m.material("eye", (0.05, 0.05, 0.05))
    m.part("Body", None, (0, 0, 0), box((0.16, 0.22, 0.5), (0, 0, 0.05), taper=0.5) +
           box((0.1, 0.14, 0.12), (0, 0, -0.25)), "skin")
    m.part("Fin", "Body", (0, 0.12, -0.02), box((0.02, 0.1, 0.2), (0, 0.03, 0), taper=0.3), "fin")
    m.part("Eyes", "Body", (0, 0.03, 0.2), box((0.13, 0.04, 0.04)), "eye")
    m.part("Tail", "Body", (0, 0, -0.3), box((0.03, 0.28, 0.2), (0, 0, -0.1), taper=0.25), "fin")
    sway = 0.8
    m.clip("idle", [swing("Tail", 1, 28, sway), swing("Body", 1, 7, sway, 0.5)])
    return m


def carcass():
    """What a bite leaves, 0.8 m by 0.5 m and 0.3 m high: a torn chunk of meat in the skin colour,
    bare ribs arching over it and a bone sticking out."""
    m = Model("carcass")
    m.material("skin", (1, 1, 1))
    m.material("bone", (0.93, 0.9, 0.8))
    m.part("Meat", None, (0, 0, 0), box((0.7, 0.2, 0.44), (0, -0.05, 0), taper=0.8) +
           box((0.3, 0.1, 0.3), (0.18, 0.08, -0.02)), "skin")
    ribs = []
    for x in (-0.24, -0.11, 0.02):
        ribs += beam((x, -0.02, -0.2), (x, 0.14, 0), 0.035) + beam((x, 0.14, 0), (x, -0.02, 0.2), 0.035)
    bone = beam((0.25, 0.0, 0.05), (0.5, 0.05, 0.2), 0.05) + box((0.09, 0.09, 0.09), (0.5, 0.05, 0.2))
    m.part("Bones", "Meat", (0, 0, 0), ribs + bone, "bone")
    return m


def hide():
    """The torn hide on a carcass, 0.5 m across around its centre, in the skin colour (the prey's):
    a heap with a flap hanging down one side."""
    m = Model("hide")
    m.material("skin", (1, 1, 1))
    m.part("Hide", None, (0, 0, 0), prism(0.26, 0.1, 6, (0, -0.1, 0), top=0.65) +
           prism(0.12, 0.08, 5, (-0.05, -0.01, 0.04), top=0.5), "skin")
    m.part("Flap", "Hide", (0.2, -0.08, 0), box((0.22, 0.03, 0.3), (0.08, 0, 0)), "skin", rotation=(0, 0, -35))
    return m


def marker():
    """A level's marker: a pole 3 m tall around its middle, a flag 1.2 m by 0.7 m near its top in
    the skin colour, waving in its idle clip."""
    m = Model("marker")
    m.material("skin", (1, 1, 1))
    m.material("pole", (0.4, 0.25, 0.1))
    m.material("knob", (0.85, 0.75, 0.3))
    m.part("Pole", None, (0, 0, 0), prism(0.075, 3, 6), "pole")
    m.part("Knob", "Pole", (0, 1.55, 0), prism(0.1, 0.1, 6), "knob")
    m.part("Flag", "Pole", (0.07, 1.1, 0), box((0.6, 0.7, 0.04), (0.3, 0, 0)), "skin")
    m.part("FlagTip", "Flag", (0.6, 0, 0), box((0.6, 0.66, 0.04), (0.3, -0.02, 0)), "skin")
    m.clip("idle", [swing("Flag", 1, 8, 2.0), swing("FlagTip", 1, 16, 2.0, 0.2)])
    return m


def hunt_details():
    return [bird(), fish(), carcass(), hide(), marker()]


def models():
    return ([crocodile()] + people() + [house(), tree(), acacia()] + animals() + [car(), car_body()] +
            race_cars() + [wheel(), truck(), loader(), tractor(), seed_drill()] + tower_cranes() + truck_crane() +
            bridge() + [helicopter(), rocket(), fence(), pen(), water_edge(), rock()] + farm() + bridge_deck() +
            yards() + hunt_details())


# ---------------------------------------------------------------------------
# The command line


def files():
    return {f"{OUT}/{m.name}.glb": glb(m) for m in models()}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--check", action="store_true",
                   help="compare the committed files with what this script writes instead of writing them")
    p.add_argument("--root", default=REPO, help="the tree the files are written into or checked in")
    args = p.parse_args()
    out = files()
    if not args.check:
        for path, data in out.items():
            full = os.path.join(args.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
        return 0
    stale = 0
    for path, data in out.items():
        full = os.path.join(args.root, path)
        if not os.path.exists(full):
            print(f"missing: {path}", file=sys.stderr)
            stale += 1
        else:
            with open(full, "rb") as f:
                if f.read() != data:
                    print(f"stale: {path}", file=sys.stderr)
                    stale += 1
    if stale:
        print(f"{stale} of {len(out)} differ from what tools/models/make_models.py writes: edit the script, "
              f"not the files, then run it and commit both", file=sys.stderr)
        return 1
    print(f"tools/models/make_models.py: {len(out)} files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
