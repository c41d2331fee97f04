#!/usr/bin/env python3
"""Writes scenes/towercrane.json, the tower crane's twenty levels: the crane,
the block yard and the drop site by the river, in one scene that reads its
level from LevelNumber. scenes/towercrane.json is made by this script: edit
the script, run it, and commit both.

    tools/scenes/make_towercrane.py             # writes the scene
    tools/scenes/make_towercrane.py --check     # lists the committed file if it differs; exit 1 if so
    tools/scenes/make_towercrane.py --root DIR  # writes (or checks) it under DIR instead

Layout (metres, y up, z forward). The tower stands at the origin; its jib
points along +z at the start, the slewing part turning it about the tower
(CRANCON's X, +y turns the jib from +z towards +x). The trolley runs along the
jib (Y, local z 1.44 to 13.8, starting at 6). The hoist (Z) is the cable: its
local scale y is the cable's length in units of 5 m, so a longer cable lowers
the hook; the button that lengthens it is "Lower". The hook, 12.9 - 5 x scale
above the ground (7.9 at the start), is the load point: its trigger volume
carries towerkrn.

The block yard ("blockpick") is 10.6 m out at -45 degrees, at (-7.5, 0, 7.5);
it holds the five stacks (four blocks each, entry 0 on top) and the pallet
pile Y, which each pick shortens by 0.7 (3.5 tall: the fifth pick empties it,
later ones turn it inside out). The drop site ("river") is 12.1 m out at 51.7
degrees, at (9.5, 0, 7.5), a quay by the river; the blocks set down on levels
3, 8 and 13/18 stand on it. The zones are 4 m tall: the hook meets them once
the cable is about 1.7 long.

Cameras: the site camera (towerkrn's camera1) sits under a rig at the origin,
scaled 3, so the placements of levels 3, 8, 13 and 18 look at the quay and
those of 11 and 16 at the yard; other levels keep its overview. The operator's
camera (camera2) rides behind the tower on the slewing part and takes over at
the first pick. The site camera going off at that pick hangs the block on the
hook (disabletrue), so every level has a block to carry, stack or not.

The level ends at the quay: "Set down" shows while the hook is in the drop
zone with a block on it, sets the block down and wins the level (the level
outcome advances LevelNumber up to 20).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, rect, text, image, button, layer, held_button,  # noqa: E402
                      WHITE, GOLD, DARK, GREEN)
import scenelib  # noqa: E402

SCENE = "scenes/towercrane.json"

CRANE = "Crane"
SLEW = f"{CRANE}/Slew"
TROLLEY = f"{SLEW}/Trolley"
HOIST = f"{TROLLEY}/Hoist"
HOOK = f"{HOIST}/Hook"
CARRIED = f"{HOOK}/Carried"

JIB_HEIGHT = 12.6  # the slewing part's height on the tower
YARD = (-7.5, 0, 7.5)
QUAY = (9.5, 0, 7.5)
ZONE = [5, 4, 5]  # the pick and drop zones' size
STACK_BLOCK = 0.8
PILE_HEIGHT = 3.5  # Y's starting scale: four picks take 2.8 off it

# The stacks towerkrn picks from: its field, the levels that use it, the colour.
STACKS = [
    ("blocks", "levels 1, 6, 11, 16", "block_red", (-1.4, -1.4)),
    ("blvl3", "level 3", "block_blue", (1.4, -1.4)),
    ("blvl8", "level 8", "block_green", (-1.4, 1.4)),
    ("blvl13", "levels 13, 18", "block_orange", (1.4, 1.4)),
    ("blvl18", "unused", "block_grey", (0, 0)),
]
# The blocks set down on the quay: towerkrn's blocks1 entries 1, 2, 3.
SET_DOWN = [("Down3", "block_blue", (-0.9, -0.9)), ("Down8", "block_green", (0.9, -0.9)),
            ("Down13", "block_orange", (0, 0.9))]


def assets():
    colours = {
        "ground": [0.45, 0.55, 0.35, 1],
        "water": [0.2, 0.45, 0.8, 0.8],
        "concrete": [0.65, 0.65, 0.62, 1],
        "crane_yellow": [0.95, 0.75, 0.1, 1],
        "steel": [0.35, 0.37, 0.4, 1],
        "cable": [0.1, 0.1, 0.1, 1],
        "pallet": [0.6, 0.45, 0.25, 1],
        "beacon": [1, 0.3, 0.2, 1],
        "block_red": [0.8, 0.2, 0.15, 1],
        "block_blue": [0.2, 0.35, 0.8, 1],
        "block_green": [0.2, 0.65, 0.3, 1],
        "block_orange": [0.95, 0.55, 0.1, 1],
        "block_grey": [0.5, 0.5, 0.55, 1],
        "block_carried": [0.9, 0.85, 0.2, 1],
    }
    return {
        "materials": {name: {"color": c} for name, c in colours.items()},
        "clips": dict(scenelib.MACHINE_CLIPS, slew={"length": 1}, hoist={"length": 1}, trolley={"length": 1}),
        "models": scenelib.models("tower_crane_small_mast", "tower_crane_small_top", "crane_trolley", "cargo_block",
                                  "pad"),
    }


# ---------------------------------------------------------------------------
# The crane


def crane():
    hook = obj("Hook", [
        comp("towerkrn",
             btns=["Ui/Controls/Pick", "Ui/Controls/Drop"],
             blocks=stack_paths("blocks"),
             blocks1=[CARRIED] + [f"Quay/{name}" for name, _, _ in SET_DOWN],
             camera1="Cameras/SiteCam",
             camera2=f"{SLEW}/OperatorCam",
             Y="Yard/Pile",
             blvl3=stack_paths("blvl3"),
             blvl8=stack_paths("blvl8"),
             blvl13=stack_paths("blvl13"),
             blvl18=stack_paths("blvl18")),
        comp("BoxCollider", isTrigger=True, size=[1, 0.6, 1]),
    ], position=[0, -5, 0], children=[
        shape("Block", "box", "steel", scale=[0.5, 0.4, 0.5]),
        obj("Carried", active=False, position=[0, -0.75, 0], children=[
            block("Cube", "block_carried", scale=[0.9, 0.9, 0.9]),
        ]),
    ])
    hoist = obj("Hoist", position=[0, -0.2, 0], children=[
        shape("Cable", "box", "cable", scale=[0.06, 5, 0.06], position=[0, -2.5, 0]),
        hook,
    ])
    trolley = obj("Trolley", position=[0, 0.5, 6], children=[
        scenelib.model_shape("Carriage", "box", "steel", "crane_trolley"),
        hoist,
    ])
    slew = obj("Slew", position=[0, JIB_HEIGHT, 0], children=[
        # Jib, counter-jib and counterweight, apex, cab: one model that turns with the slewing part.
        scenelib.model_shape("Jib", "box", "crane_yellow", "tower_crane_small_top"),
        trolley,
        # Beside the tower, looking down the jib at the hook's working height.
        obj("OperatorCam", [comp("Camera", fieldOfView=60, depth=2)], active=False,
            position=[-8, 2, -2], rotation=[33.5, 36, 0]),
    ])

    def sound(name, clip):
        return obj(name, [comp("AudioSource", clip=clip, loop=True)])

    return obj(CRANE, [comp("CRANCON", X=SLEW, Y=TROLLEY, Z=HOIST, v1=f"{CRANE}/Sounds/Slew",
                            v2=f"{CRANE}/Sounds/Hoist", v3=f"{CRANE}/Sounds/Trolley")], children=[
        scenelib.model_shape("Tower", "box", "crane_yellow", "tower_crane_small_mast"),
        slew,
        obj("Sounds", children=[sound("Slew", "slew"), sound("Hoist", "hoist"), sound("Trolley", "trolley")]),
    ])


# ---------------------------------------------------------------------------
# The yard and the quay


def block(name, material, **extra):
    """A block in `material`: the model "cargo_block" (1 m a side around its centre), a box where it
    cannot be read."""
    return scenelib.model_shape(name, "box", material, "cargo_block", **extra)


def stack_paths(field):
    return [f"Yard/{field}/B{i}" for i in range(4)]


def stack(field, material, offset):
    x, z = offset
    blocks = [block(f"B{i}", material, scale=[STACK_BLOCK * 0.92] * 3,
                    position=[0, STACK_BLOCK * (3 - i) + STACK_BLOCK / 2, 0], tag="block")
              for i in range(4)]
    return obj(field, position=[x, 0, z], children=blocks)


def yard():
    x, y, z = YARD
    return obj("Yard", position=[x, y, z], children=[
        scenelib.model_shape("Pad", "box", "concrete", "pad", scale=[1, 0.5, 1]),
        obj("PickZone", [comp("BoxCollider", isTrigger=True, size=ZONE, center=[0, ZONE[1] / 2, 0])],
            tag="blockpick"),
        # Y: a pivot on the ground, so the pile shortens from the top.
        obj("Pile", scale=[1, PILE_HEIGHT, 1], position=[-3.8, 0, 0], children=[
            shape("Pallets", "box", "pallet", scale=[1.4, 1, 1.4], position=[0, 0.5, 0]),
        ]),
        beacon("Beacon"),
    ] + [stack(field, material, offset) for field, _, material, offset in STACKS])


def quay():
    x, y, z = QUAY
    down = [obj(name, active=False, position=[dx, 0.2 + STACK_BLOCK / 2, dz], children=[
        block("Cube", material, scale=[0.9, 0.9, 0.9])]) for name, material, (dx, dz) in SET_DOWN]
    # The quay wall is solid; its second collider, a mooring line along the water, is
    # switched on by the levels that use it (box12).
    return obj("Quay", [
        comp("BoxCollider", size=[6, 0.2, 6], center=[0, 0.1, 0]),
        comp("BoxCollider", enabled=False, isTrigger=True, size=[1, 2, 6], center=[3.5, 1, 0]),
        comp("box12"),
    ], position=[x, y, z], children=[
        scenelib.model_shape("Pad", "box", "concrete", "pad"),
        obj("DropZone", [comp("BoxCollider", isTrigger=True, size=ZONE, center=[0, ZONE[1] / 2, 0])],
            tag="river"),
        beacon("Beacon"),
    ] + down)


def beacon(name):
    """A lamp post at a site's corner; which site shows its lamp alternates by level (box)."""
    return obj(name, active=False, position=[-2.7, 0, -2.7], children=[
        shape("Post", "box", "steel", scale=[0.15, 3, 0.15], position=[0, 1.5, 0]),
        shape("Lamp", "sphere", "beacon", scale=[0.5, 0.5, 0.5], position=[0, 3.2, 0]),
    ])


def ground():
    return obj("Ground", children=[
        shape("Field", "plane", "ground", scale=[8, 1, 8], position=[0, 0, 5]),
        shape("River", "plane", "water", scale=[0.6, 1, 8], position=[15, 0.02, 5]),
    ])


# ---------------------------------------------------------------------------
# Cameras


def cameras():
    # The rig's scale makes the level placements of the site camera (metres in the
    # rig's space) look at the quay and the yard.
    return obj("Cameras", scale=[3, 3, 3], children=[
        obj("SiteCam", [comp("Camera", fieldOfView=55, depth=1), comp("disabletrue", nextman=CARRIED)],
            position=[0, 11, -3], rotation=[60, 0, 0]),
    ])


# ---------------------------------------------------------------------------
# The interface (reference 1280 x 720, y up)

BUTTON = [0.25, 0.35, 0.5, 0.9]  # white labels
ACTION = [0.85, 0.6, 0.15, 1]


def controls():
    def held(name, x, label, key, press, release):
        return scenelib.inked(held_button(name, x, 30, 130, 90, label, key, CRANE, press, release, BUTTON), WHITE)

    return layer("Controls", [
        held("SlewLeft", 30, "Slew left", "A", "left1", "leftfalse"),
        held("SlewRight", 170, "Slew right", "D", "right1", "rightfalse"),
        held("TrolleyOut", 340, "Trolley out", "W", "forward", "forwardfalse"),
        held("TrolleyIn", 480, "Trolley in", "S", "back1", "backfalse"),
        held("Raise", 650, "Raise", "R", "down1", "downfalse"),
        held("Lower", 790, "Lower", "F", "up1", "upfalse"),
        obj("Pick", active=False, children=[
            button("Button", 1060, 150, 190, 90, "Pick up", [bind(HOOK, "blockbtn")], ACTION, key="Space"),
        ]),
        obj("Drop", active=False, children=[
            button("Button", 1060, 30, 190, 90, "Set down",
                   [bind(HOOK, "blockmovebtn"), bind("Outcome", "EndCanWin")], GREEN, key="Return"),
        ]),
    ], sort=2)


def hud():
    return layer("Hud", [
        image("Backdrop", 20, 610, 560, 90, DARK),
        text("Title", 30, 660, 540, 36, "Tower Crane", 30, GOLD),
        text("Goal", 30, 618, 540, 40, "Pick a block up in the yard, set it down on the quay", 20, WHITE),
    ], sort=1)


def interface():
    return obj("Ui", children=[hud(), controls()])


def scene():
    return {
        "assets": assets(),
        # The level frame first in scene order: the level manager starts before the level.
        "objects": scenelib.machine_level("towercrane", controls="Ui/Controls", hud="Ui/Hud") + [
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            obj("Sites", [comp("box", pick="Yard/Beacon", drop="Quay/Beacon")]),
            ground(),
            crane(),
            yard(),
            quay(),
            cameras(),
            interface(),
        ],
    }


def files():
    return {SCENE: scene()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
