#!/usr/bin/env python3
"""Writes scenes/farm.json, the farm's twenty levels: the farmer, the field of
planting spots, the weeds and the ripe crop, and the barn, in one scene that
reads its level from LevelNumber. scenes/farm.json is made by this script:
edit the script, run it, and commit both.

    tools/scenes/make_farm.py             # writes the scene
    tools/scenes/make_farm.py --check     # lists the committed file if it differs; exit 1 if so
    tools/scenes/make_farm.py --root DIR  # writes (or checks) it under DIR instead

Layout (metres, y up, z forward). The farmer starts at (-11, 0, -1) facing
+z and is walked with the joystick (W A S D in the window) relative to the
camera, which looks along +z from behind and above: the camera rig follows
the farmer's position (trailren), never its heading. The field lies ahead:
three rows of six spots, 3 m apart, at z 8, 11 and 14 between x -7.5 and 7.5;
the first two rows (12 spots) are every level's, the third (under
"Field/Extra") shows on the levels that plant 18 (8 and 20, as planon counts).
A spot is planted when the farmer walks onto it: its seedling shows 1 s later.
The weeds ("pullplant") grow in a line up the left of the field (x -11, z 2
to 14, 3 m apart), the ripe wheat ("plantcut") up the right (x 11, z 2 to 11).
The barn stands to the left of the start, its door zone at (-16, -1): walking
in lowers the hay bale from the loft onto the cart (5 m; every entry lowers it
again).

The farmer's work, on the buttons (and their keys): Pull (E) turns to the
nearest plant and pulls the nearest weed within 2.5 m; Cut (held, C) cuts the
nearest ripe stalk within reach and runs the cutter while held; Push (held, Q)
pushes the seed drill; Back (held, R) pulls it backward.

The level ends when every spot shown is planted and no weed or crop is left
(farm_chores binds that to the level outcome's win, which advances LevelNumber
up to 20); the HUD counts what is left.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, model_shape, rect, text, image, button, layer,  # noqa: E402
                      WHITE, GOLD, DARK)
import scenelib  # noqa: E402

SCENE = "scenes/farm.json"

FARMER = "Farmer"
RIG = "CameraRig"
SPOT_COLUMNS = [-7.5, -4.5, -1.5, 1.5, 4.5, 7.5]
SPOT_ROWS = [8, 11, 14]  # z of the rows; the last is the extra one
FEW_SPOTS = 12  # every level's spots; farm_chores::fewSpots
REACH = 2.5  # m from the farmer to a plant it pulls or cuts
START = [-11, 0, -1]  # the farmer's, facing +z, at the foot of the weeds
WEEDS = [(-11, z) for z in (2, 5, 8, 11, 14)]
CROPS = [(11, z) for z in (2, 5, 8, 11)]
BARN_DOOR = (-16, -1)
HAY_HEIGHT = 5.6  # the bale's height in the loft; one entry lowers it onto the cart (0.6 high)


def assets():
    colours = {
        "grass": [0.4, 0.62, 0.3, 1],
        "soil": [0.42, 0.28, 0.16, 1],
        "seedling": [0.3, 0.85, 0.25, 1],
        "weed": [0.55, 0.5, 0.1, 1],
        "wheat": [0.93, 0.78, 0.3, 1],
        "barn": [0.65, 0.15, 0.12, 1],
        "hay": [0.95, 0.85, 0.45, 1],
        "wood": [0.5, 0.35, 0.2, 1],
        "shirt": [0.2, 0.45, 0.8, 1],
        "skin": [0.95, 0.75, 0.6, 1],
        "straw": [0.9, 0.8, 0.4, 1],
        "drill": [0.85, 0.2, 0.1, 1],
        "steel": [0.5, 0.52, 0.55, 1],
        "tractor": [0.2, 0.5, 0.2, 1],
    }
    farmer = {
        "default": "idle",
        "parameters": {"plant1": False, "pus": False, "Blend": 0.0, "pl": True, "walk": False, "push": False},
        "states": [
            {"name": "idle", "loop": True},
            {"name": "walk", "loop": True},
            {"name": "pull", "loop": True},
            {"name": "push", "loop": True},
            {"name": "cut", "loop": True},
        ],
        "transitions": [
            {"from": "idle", "to": "pull", "when": [{"param": "plant1", "equals": True}]},
            {"from": "walk", "to": "pull", "when": [{"param": "plant1", "equals": True}]},
            {"from": "pull", "to": "idle", "when": [{"param": "plant1", "equals": False}]},
            {"from": "idle", "to": "cut", "when": [{"param": "pl", "equals": False}]},
            {"from": "walk", "to": "cut", "when": [{"param": "pl", "equals": False}]},
            {"from": "cut", "to": "idle", "when": [{"param": "pl", "equals": True}]},
            {"from": "idle", "to": "push", "when": [{"param": "pus", "equals": True}]},
            {"from": "walk", "to": "push", "when": [{"param": "pus", "equals": True}]},
            {"from": "push", "to": "idle", "when": [{"param": "pus", "equals": False}]},
            {"from": "idle", "to": "walk", "when": [{"param": "walk", "equals": True}]},
            {"from": "walk", "to": "idle", "when": [{"param": "walk", "equals": False}]},
        ],
    }
    return {
        "materials": {name: {"color": c} for name, c in colours.items()},
        "clips": dict(scenelib.MACHINE_CLIPS, steps={"length": 0.6}, cutter={"length": 1.5},
                      barn={"length": 3}, sowing={"length": 3}),
        "controllers": {"farmer": farmer},
        "models": scenelib.models("person", "seed_drill", "tractor", "barn", "cart", "hay_bale", "weed", "wheat",
                                  "seedling"),
    }


# ---------------------------------------------------------------------------
# The farmer


def spot_paths():
    paths = []
    for row, z in enumerate(SPOT_ROWS):
        holder = "Field/Extra" if row == len(SPOT_ROWS) - 1 else "Field/Spots"
        paths += [f"{holder}/S{row * len(SPOT_COLUMNS) + i}" for i in range(len(SPOT_COLUMNS))]
    return paths


def farmer():
    def sound(name, clip, loop=False):
        return obj(name, [comp("AudioSource", clip=clip, loop=loop)])

    return obj(FARMER, tag="Player", position=START, components=[
        comp("Animator", controller="farmer"),
        comp("ThirdPersonController", joystick="Ui/Controls/Stick", camera=f"{RIG}/Cam",
             freeTurnSpeed=3),
        comp("SphereCollider", isTrigger=True, radius=0.5, center=[0, 0.9, 0]),
        comp("lookats"),
        comp("movs", v1=f"{FARMER}/Sounds/Steps"),
        comp("pushingani", a=f"{FARMER}/Sounds/Barn", b=f"{FARMER}/Sounds/Sowing", hall="Barn",
             seed=f"{FARMER}/SeedDrill"),
        comp("cutterani", cut=f"{FARMER}/Sounds/Cutter"),
        comp("farm_chores", reach=REACH, extraSpots="Field/Extra", spots=spot_paths(),
             status="Ui/Hud/Status", onDone=[bind("Outcome", "EndCanWin")]),
        comp("trailren", trailRendererObject=RIG),
    ], children=[
        # A person in the farmer's shirt, posed by the farmer's animator; the straw hat on top.
        scenelib.model_shape("Body", "capsule", "shirt", "person"),
        shape("Hat", "box", "straw", scale=[0.6, 0.1, 0.6], position=[0, 1.95, 0]),
        # Pushed ahead by its handles; the farmer's animator rolls its wheel.
        obj("SeedDrill", position=[0, 0, 1.1], children=[
            scenelib.model_shape("Drill", "box", "drill", "seed_drill"),
        ]),
        obj("Sounds", children=[sound("Steps", "steps", loop=True), sound("Cutter", "cutter", loop=True),
                                sound("Barn", "barn"), sound("Sowing", "sowing")]),
    ])


def camera_rig():
    # Placed where the farmer stands; trailren keeps it there, heading fixed.
    return obj(RIG, position=START, children=[
        obj("Cam", [comp("Camera", fieldOfView=60, depth=1)], position=[0, 11, -11], rotation=[40, 0, 0]),
    ])


# ---------------------------------------------------------------------------
# The field, the plants and the barn


def spot(index, x, z):
    name = f"S{index}"
    return obj(name, [
        comp("planon", plant=f"{spot_holder(index)}/{name}/Seedling"),
        comp("BoxCollider", isTrigger=True, size=[1.6, 1.2, 1.6], center=[0, 0.6, 0]),
    ], position=[x, 0, z], children=[
        shape("Soil", "box", "soil", scale=[1.6, 0.1, 1.6], position=[0, 0.05, 0]),
        obj("Seedling", active=False, children=[
            model_shape("Plant", "box", "seedling", "seedling", position=[0, 0.1, 0]),
        ]),
    ])


def spot_holder(index):
    return "Field/Extra" if index >= FEW_SPOTS else "Field/Spots"


def field():
    spots = [spot(row * len(SPOT_COLUMNS) + i, x, z)
             for row, z in enumerate(SPOT_ROWS) for i, x in enumerate(SPOT_COLUMNS)]
    return obj("Field", children=[
        obj("Spots", children=spots[:FEW_SPOTS]),
        obj("Extra", active=False, children=spots[FEW_SPOTS:]),
    ])


def plants():
    weeds = [obj(f"W{i}", tag="pullplant", position=[x, 0, z], children=[
        model_shape("Tuft", "sphere", "weed", "weed"),
    ]) for i, (x, z) in enumerate(WEEDS)]
    crops = [obj(f"C{i}", tag="plantcut", position=[x, 0, z], children=[
        model_shape("Stalks", "box", "wheat", "wheat"),
    ]) for i, (x, z) in enumerate(CROPS)]
    return [obj("Weeds", children=weeds), obj("Crops", children=crops)]


def barn():
    x, z = BARN_DOOR
    return obj("Barn", children=[
        # Its doors face the door zone (+x); the hoist beam reaches out over the cart.
        model_shape("Walls", "box", "barn", "barn", position=[x - 5, 0, z], rotation=[0, 90, 0]),
        model_shape("Cart", "box", "wood", "cart", position=[x - 0.5, 0, z - 3]),
        # Parked beside the barn, out of the farmer's way: scenery only.
        scenelib.model_shape("Tractor", "box", "tractor", "tractor", position=[x - 1.5, 0, z + 6.5],
                             rotation=[0, -15, 0]),
        obj("Hay", position=[x - 0.5, HAY_HEIGHT, z - 3], children=[
            model_shape("Bale", "box", "hay", "hay_bale"),
        ]),
        obj("Door", [comp("hall", wheat="Barn/Hay"),
                     comp("BoxCollider", isTrigger=True, size=[2, 2, 3], center=[0, 1, 0])],
            position=[x, 0, z]),
    ])


def ground():
    return obj("Ground", children=[
        shape("Meadow", "plane", "grass", scale=[12, 1, 12], position=[0, 0, 10]),
    ])


# ---------------------------------------------------------------------------
# The interface (reference 1280 x 720, y up)

BUTTON = [0.25, 0.35, 0.5, 0.9]  # white labels
ACTION = [0.85, 0.6, 0.15, 1]


def farmer_op(behaviour, op):
    """A binding to one of the farmer's behaviours, named: movs and pushingani both have "push"."""
    return {"target": FARMER, "type": behaviour, "op": op}


def controls():
    def held(name, y, label, key, press, release):
        fields = dict(rect(1080, y, 170, 90), key=key, color=BUTTON,
                      onDown=[farmer_op(*p) for p in press], onUp=[farmer_op(*r) for r in release])
        return obj(name, [comp("Button", **fields)], [text("Label", 1080, y, 170, 90, label, 24, WHITE)])

    return layer("Controls", [
        obj("Stick", [comp("TouchJoystick", deadZone=0.1)]),
        image("JoystickRing", 60, 60, 220, 220, [1, 1, 1, 0.3]),
        image("JoystickKnob", 130, 130, 80, 80, [1, 1, 1, 0.7]),
        scenelib.on_panel(text("Keys", 40, 290, 260, 30, "Walk: W A S D", 22, WHITE)),
        button("Pull", 1080, 420, 170, 90, "Pull (E)",
               [farmer_op("lookats", "plantpulll"), farmer_op("farm_chores", "pull")], ACTION, key="E"),
        held("Cut", 320, "Cut (C)", "C", [("cutterani", "cut11"), ("farm_chores", "cut")],
             [("cutterani", "cutoff11")]),
        held("Push", 220, "Push (Q)", "Q", [("pushingani", "push"), ("pushingani", "pushing"), ("movs", "push")],
             [("pushingani", "pushoff"), ("movs", "pushstop")]),
        held("Back", 120, "Back (R)", "R", [("pushingani", "stop")], [("pushingani", "stopoff")]),
    ], sort=2)


def hud():
    return layer("Hud", [
        image("Backdrop", 20, 590, 700, 110, DARK),
        text("Title", 30, 656, 680, 36, "Farm", 30, GOLD),
        text("Goal", 30, 624, 680, 30, "Plant every spot, pull the weeds, cut the ripe wheat", 20, WHITE),
        text("Status", 30, 594, 680, 30, "", 22, GOLD),
    ], sort=1)


def interface():
    return obj("Ui", children=[hud(), controls()])


def scene():
    return {
        "assets": assets(),
        # The level frame first in scene order: the level manager starts before the level.
        "objects": scenelib.machine_level("farm", controls="Ui/Controls", hud="Ui/Hud") + [
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            ground(),
            field(),
        ] + plants() + [
            barn(),
            farmer(),
            camera_rig(),
            interface(),
        ],
    }


def files():
    return {SCENE: scene()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
