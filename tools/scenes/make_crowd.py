#!/usr/bin/env python3
"""Writes tests/fixtures/window/crowd.json, the window's crowded scene (build
name "crowd"): 306 textured props on an 18 x 17 grid, walkers leaving trails,
three fountains and a HUD, a load to read `croc play --stats` frame rates on.
The file is made by this script: edit it, run it, commit both.

    tools/scenes/make_crowd.py             # writes the scene
    tools/scenes/make_crowd.py --check     # exit 1 when the committed scene differs
    tools/scenes/make_crowd.py --root DIR  # writes (or checks) it under DIR instead

Layout (metres, y up, z forward): the camera stands at (0, 14, -16) looking
down on the grid, x -17 to 17 and z 2 to 34, 2 m apart. Each prop's shape,
height, turn and material step along the grid so that neighbours differ.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import obj, comp, rect  # noqa: E402
import scenelib  # noqa: E402

SCENE = "tests/fixtures/window/crowd.json"

# Texture name stem -> colour and pattern; each has a white material "<stem>Mat".
TEXTURES = {
    "Reed": ([0.35, 0.6, 0.25], None),
    "Mud": ([0.45, 0.33, 0.2], "spots"),
    "Stone": ([0.55, 0.55, 0.58], "checks"),
    "Hut": ([0.75, 0.55, 0.3], "stripes"),
    "Cloth": ([0.8, 0.2, 0.2], "stripes"),
    "Goat": ([0.9, 0.9, 0.85], "spots"),
    "Cow": ([0.3, 0.2, 0.15], "checks"),
    "Water": ([0.2, 0.4, 0.7], None),
}
MATERIALS = [f"{stem}Mat" for stem in TEXTURES]

COLUMNS = 18
ROWS = 17
SHAPES = ["box", "sphere", "capsule", "box", "sphere"]
HEIGHTS = 5  # a prop is 0.6 m to 2 m tall, in five steps of 0.35 m
GOLD = [1, 0.85, 0.1]


def assets():
    textures, materials = {}, {}
    for stem, (colour, pattern) in TEXTURES.items():
        textures[f"{stem}Tex"] = {"color": colour, **({"pattern": pattern} if pattern else {})}
        materials[f"{stem}Mat"] = {"texture": f"{stem}Tex", "color": [1, 1, 1, 1]}
    materials["GroundMat"] = {"color": [0.42, 0.5, 0.28, 1]}
    return {"textures": textures, "materials": materials}


def renderer(kind, material):
    return comp("Renderer", shape=kind, materials=[material])


def prop(row, column):
    """A box or a capsule stands on the ground; a sphere floats at half the prop's height."""
    i = row * COLUMNS + column
    kind = SHAPES[(column + row) % len(SHAPES)]
    height = 0.6 + 0.35 * ((2 * column + 3 * row) % HEIGHTS)
    if kind == "box":
        scale, y = [0.9, height, 0.9], height / 2
    elif kind == "sphere":
        scale, y = [0.8, 0.8, 0.8], height / 2
    else:
        scale, y = [0.8, height, 0.8], height
    material = MATERIALS[(3 * column - row) % len(MATERIALS)]
    return obj(f"Prop{i}", [renderer(kind, material)], position=[-17 + 2 * column, y, 2 + 2 * row],
               rotation=[0, (37 * i) % 360, 0], scale=scale)


def walker(i):
    return obj(f"Walker{i}", [
        comp("DemoWalker", speed=0.4, legTime=1000),
        comp("TrailRenderer", time=4),
        renderer("sphere", "ClothMat"),
    ], position=[-6 + 4 * i, 0.5, 0])


def hud():
    return obj("Hud", [comp("UiLayer")], [
        obj("Meter", [comp("Slider", **rect(40, 650, 320, 30), color=[0.9, 0.1, 0.6], value=0.7)]),
        obj("Kills", [comp("Text", **rect(1000, 650, 240, 40), text="Kills: 3", color=[1, 1, 1])]),
        obj("Star1", [comp("Image", **rect(560, 650, 40, 40), color=GOLD)]),
        obj("Star2", [comp("Image", **rect(620, 650, 40, 40), color=GOLD)]),
        obj("Star3", [comp("Image", **rect(680, 650, 40, 40), color=GOLD, fillAmount=0.5)]),
        obj("Scroll", [comp("Scrollbar", **rect(1240, 200, 20, 300), value=0.3, size=0.25)]),
        obj("Pause", [comp("Button", **rect(40, 40, 120, 60), color=[0.95, 0.95, 0.95])], [
            obj("Label", [comp("Text", **rect(40, 40, 120, 60), text="Pause")]),
        ]),
    ])


def scene():
    return {
        "assets": assets(),
        "objects": [
            obj("Sun", [comp("Light")], rotation=[45, -30, 0]),
            obj("Camera", [comp("Camera", fieldOfView=60)], position=[0, 14, -16], rotation=[32, 0, 0]),
            obj("Ground", [renderer("plane", "GroundMat")], position=[0, 0, 18], scale=[5, 1, 5]),
            obj("Lake", [renderer("plane", "WaterMat")], position=[12, 0.02, 30], scale=[1.2, 1, 0.8]),
            obj("Props", children=[prop(row, column) for row in range(ROWS) for column in range(COLUMNS)]),
            obj("Walkers", children=[walker(i) for i in range(4)]),
            obj("Fountains", children=[obj(f"Fountain{i}", [comp("ParticleSystem")], position=[-10 + 10 * i, 0, 10])
                                       for i in range(3)]),
            hud(),
        ],
    }


def files():
    return {SCENE: scene()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
