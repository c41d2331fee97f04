#!/usr/bin/env python3
"""Writes scenes/site.json, the building site's twenty levels: a walk up the
site road past the rock fall to the goal flag, under the circling helicopter,
with the two rocket launchers firing on the far ranges. scenes/site.json is
made by this script: edit the script, run it, and commit both.

    tools/scenes/make_site.py             # writes the scene
    tools/scenes/make_site.py --check     # lists the committed file if it differs; exit 1 if so
    tools/scenes/make_site.py --root DIR  # writes (or checks) it under DIR instead

Layout (metres, y up, z forward). The walker starts at the origin facing +z
on the site road (x -3 to 3), walked with the joystick (W A S D in the window)
relative to the follow camera, whose rig follows the walker's position
(trailren), never its heading. Up the road: the rock fall's trigger across the
road at z 20 (tagged "aim", the arrow's first objective), the rocks on the
slope to the right (x 7 to 10) and the gate at z 30, a solid bar across the
road that the rock fall takes away as the walker passes; the blinking arrows at z 40, 44 and
48; the goal flag at z 70 (tagged "EndBox": the arrow turns to it once the
rock fall is passed). Walking into the goal wins the level (the level outcome
advances LevelNumber up to 20).

The helicopter circles the pivot at (40, 0, 40) at 30 degrees a second, 30 m
out and 25 m up. The launchers fire from their fixed launch points: rcoket at
(-10.7, 27.1, 480.4) and rcoket1 at (437.4, 20.4, 48.4), each on a tower; a
missile flies on along +z at 75 m/s, falling, and is gone after 5 s.

Cameras: the follow camera (two placements toggled by camlvl4, "Zoom"), and
the site's views cycled by camerasc ("View"): the overview, the view of the
first launcher's range, and back to the walker ("Cameras/Walker" is a marker
with no camera). Closing the briefing calls cameracall: levels 1, 6, 11 and 16
open on the overview; the others stay with the walker.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, text, image, button, layer,  # noqa: E402
                      WHITE, GOLD, DARK, GREEN)
import scenelib  # noqa: E402

SCENE = "scenes/site.json"

WALKER = "Walker"
RIG = "CameraRig"
ROCK_TRIGGER_Z = 20
GATE_Z = 30
GOAL_Z = 70
ARROWS_Z = [40, 44, 48]
PIVOT = [40, 0, 40]
HELI_RADIUS = 30
HELI_HEIGHT = 25
HELI_SPEED = 30  # degrees per second: a circle in 12 s
# The launch points are the launchers' own (rcoket, rcoket1).
LAUNCHERS = [("LauncherA", "rcoket", [-10.7, 27.1, 480.4]), ("LauncherB", "rcoket1", [437.4, 20.4, 48.4])]


def assets():
    colours = {
        "ground": [0.55, 0.5, 0.38, 1],
        "road": [0.3, 0.3, 0.32, 1],
        "rock": [0.45, 0.42, 0.4, 1],
        "gate": [0.95, 0.75, 0.1, 1],
        "stripe": [0.1, 0.1, 0.1, 1],
        "arrow": [1, 0.45, 0.1, 1],
        "guide": [0.2, 0.9, 0.3, 1],
        "flag": [0.9, 0.15, 0.1, 1],
        "pole": [0.85, 0.85, 0.85, 1],
        "heli": [0.2, 0.35, 0.25, 1],
        "rotor": [0.1, 0.1, 0.1, 1],
        "tower": [0.4, 0.4, 0.45, 1],
        "missile": [0.9, 0.9, 0.9, 1],
        "vest": [1, 0.55, 0.1, 1],
        "skin": [0.95, 0.75, 0.6, 1],
        "helmet": [1, 0.9, 0.1, 1],
        "trousers": [0.2, 0.25, 0.4, 1],
    }
    return {
        "materials": {name: {"color": c} for name, c in colours.items()},
        "clips": dict(scenelib.MACHINE_CLIPS),
        "controllers": {"walker": gait()},
        "models": scenelib.models("helicopter", "rocket", "person_stout"),
    }


# ---------------------------------------------------------------------------
# The walker and its cameras

WALK_SPEED = 3
RUN_SPEED = 6


def gait():
    """Idle, walk and run by the ground speed the walker's controller writes to "Speed"."""
    still, running = 0.2, (WALK_SPEED + RUN_SPEED) / 2

    def when(test, value):
        return [{"param": "Speed", test: value}]

    return {
        "default": "idle",
        "parameters": {"Speed": 0.0},
        "states": [{"name": "idle", "loop": True}, {"name": "walk", "loop": True}, {"name": "run", "loop": True}],
        "transitions": [
            {"from": "idle", "to": "walk", "when": when("greater", still)},
            {"from": "walk", "to": "idle", "when": when("less", still)},
            {"from": "walk", "to": "run", "when": when("greater", running)},
            {"from": "run", "to": "walk", "when": when("less", running)},
        ],
    }


def walker():
    return obj(WALKER, tag="Player", components=[
        comp("Animator", controller="walker"),
        comp("ThirdPersonController", joystick="Ui/Controls/Stick", camera=f"{RIG}/Near",
             freeWalkSpeed=WALK_SPEED, freeRunSpeed=RUN_SPEED),
        comp("SphereCollider", isTrigger=True, radius=0.5, center=[0, 0.9, 0]),
        comp("trailren", trailRendererObject=RIG),
    ], children=[
        # A person in the site's orange vest, the hard hat on top.
        scenelib.model_shape("Body", "capsule", "vest", "person_stout"),
        shape("Helmet", "sphere", "helmet", scale=[0.38, 0.2, 0.4], position=[0, 1.95, 0]),
        # The guide arrow over the walker's head, pointing at the current objective.
        obj("Arrow", [comp("aim")], position=[0, 2.8, 0], children=[
            shape("Shaft", "box", "guide", scale=[0.2, 0.2, 1.2]),
            shape("Tip", "box", "guide", scale=[0.5, 0.2, 0.4], position=[0, 0, 0.7]),
        ]),
    ])


def camera_rig():
    # Placed where the walker stands; trailren keeps it there, heading fixed.
    return obj(RIG, [comp("camlvl4", cam1=f"{RIG}/Near", cam2=f"{RIG}/High", btns="Ui/Controls/Zoom")], children=[
        obj("Near", [comp("Camera", fieldOfView=60, depth=1)], position=[0, 10, -12], rotation=[32, 0, 0]),
        obj("High", [comp("Camera", fieldOfView=55, depth=1)], active=False, position=[0, 30, -14],
            rotation=[62, 0, 0]),
    ])


def cameras():
    return obj("Cameras", [comp("camerasc", cam1="Cameras/Overview", cam2="Cameras/Range",
                                cam3="Cameras/Walker")], children=[
        obj("Overview", [comp("Camera", fieldOfView=60, depth=3)], active=False, position=[40, 95, -60],
            rotation=[42, 0, 0]),
        obj("Range", [comp("Camera", fieldOfView=60, depth=3)], active=False, position=[-230, 50, 600],
            rotation=[8, 90, 0]),
        obj("Walker"),
    ])


# ---------------------------------------------------------------------------
# The road, the rock fall, the gate, the arrows and the goal


def road():
    return obj("Ground", [comp("BoxCollider", size=[400, 1, 400], center=[0, -0.5, 0])], children=[
        shape("Dirt", "plane", "ground", scale=[120, 1, 120], position=[200, 0, 300]),
        shape("Road", "box", "road", scale=[6, 0.04, 100], position=[0, 0.02, 40]),
        shape("Slope", "box", "ground", scale=[8, 6, 30], position=[12, 3, 18], rotation=[0, 0, 25]),
    ])


def rock_fall():
    rocks = [obj(f"Rock{i}", [
        comp("RigidBody", mass=80, friction=0.8),
        comp("SphereCollider", radius=0.9),
    ], position=[x, y, z], children=[shape("Stone", "sphere", "rock", scale=[1.8, 1.8, 1.8])])
        for i, (x, y, z) in enumerate([(8, 9, 22), (9, 10.5, 25), (7.5, 8, 27)])]
    return [
        obj("RockTrigger", [
            comp("rockfall", Rocklvl1="Rocks", gate="Gate"),
            comp("BoxCollider", isTrigger=True, size=[6, 3, 2], center=[0, 1.5, 0]),
        ], tag="aim", position=[0, 0, ROCK_TRIGGER_Z]),
        obj("Rocks", active=False, children=rocks),
        obj("Gate", [comp("BoxCollider", size=[6, 1.2, 0.4], center=[0, 0.8, 0])], position=[0, 0, GATE_Z],
            children=[
                shape("Bar", "box", "gate", scale=[6, 0.4, 0.3], position=[0, 1, 0]),
                shape("PostL", "box", "stripe", scale=[0.3, 1.6, 0.3], position=[-3.2, 0.8, 0]),
                shape("PostR", "box", "stripe", scale=[0.3, 1.6, 0.3], position=[3.2, 0.8, 0]),
            ]),
    ]


def blinking_arrows():
    def arrow(name, z, active):
        return obj(name, active=active, position=[0, 0.1, z], children=[
            shape("Shaft", "box", "arrow", scale=[0.6, 0.05, 2]),
            shape("Head", "box", "arrow", scale=[1.6, 0.05, 0.6], position=[0, 0, 1.2]),
        ])

    names = ["A", "B", "C"]
    return obj("Arrows", [comp("arrowscrpt", a="Arrows/A", b="Arrows/B", c="Arrows/C")], children=[
        arrow(name, z, i == 0) for i, (name, z) in enumerate(zip(names, ARROWS_Z))])


def goal():
    return obj("Goal", [
        comp("goal_zone", onEnter=[bind("Outcome", "EndCanWin")]),
        comp("BoxCollider", isTrigger=True, size=[6, 3, 3], center=[0, 1.5, 0]),
    ], tag="EndBox", position=[0, 0, GOAL_Z], children=[
        shape("Pole", "box", "pole", scale=[0.15, 4, 0.15], position=[2.5, 2, 0]),
        shape("Flag", "box", "flag", scale=[1.4, 0.9, 0.05], position=[3.2, 3.5, 0]),
        shape("Line", "box", "flag", scale=[6, 0.05, 0.4], position=[0, 0.05, 0]),
    ])


# ---------------------------------------------------------------------------
# The helicopter and the rocket launchers


def helicopter():
    x, y, z = PIVOT
    return [
        obj("Pivot", position=list(PIVOT)),
        obj("Helicopter", [comp("helicopter", CapsulePivot="Pivot", HeliSpeedAccMission=HELI_SPEED)],
            position=[x + HELI_RADIUS, y + HELI_HEIGHT, z], children=[
                # Its cabin's middle on the object, rotors turning.
                scenelib.model_shape("Body", "sphere", "heli", "helicopter", position=[0, -1.4, 0]),
            ]),
    ]


def launcher(name, kind, point):
    x, y, z = point
    return obj(name, [comp(kind, MissileBarrel=f"{name}/Rack/Missile")], children=[
        shape("Tower", "box", "tower", scale=[4, y - 1, 4], position=[x, (y - 1) / 2, z]),
        shape("Ramp", "box", "tower", scale=[1.5, 1, 6], position=[x, y - 0.5, z]),
        # The template, kept from running under an inactive holder; the launcher copies it.
        obj("Rack", active=False, children=[
            obj("Missile", [comp("m15Direction"), comp("RigidBody")], position=[x, y, z], children=[
                # Laid along its flight, its middle on the object, as wide as the rack's missiles.
                scenelib.model_shape("Body", "capsule", "missile", "rocket", scale=[1.8, 1, 1.8],
                                     rotation=[90, 0, 0], position=[0, 0, -2.3]),
            ]),
        ]),
    ])


# ---------------------------------------------------------------------------
# The interface (reference 1280 x 720, y up)

BUTTON = [0.25, 0.35, 0.5, 0.9]  # white labels


def controls():
    return layer("Controls", [
        obj("Stick", [comp("TouchJoystick", deadZone=0.1)]),
        image("JoystickRing", 60, 60, 220, 220, [1, 1, 1, 0.3]),
        image("JoystickKnob", 130, 130, 80, 80, [1, 1, 1, 0.7]),
        scenelib.on_panel(text("Keys", 40, 290, 260, 30, "Walk: W A S D", 22, WHITE)),
        scenelib.inked(button("View", 1080, 220, 170, 90, "View (V)", [bind("Cameras", "cam")], BUTTON, key="V"),
                       WHITE),
        obj("Zoom", active=False, children=[
            scenelib.inked(button("Button", 1080, 120, 170, 90, "Zoom (Z)", [bind(RIG, "cam")], BUTTON, key="Z"),
                           WHITE),
        ]),
    ], sort=2)


def hud():
    return layer("Hud", [
        image("Backdrop", 20, 610, 620, 90, DARK),
        text("Title", 30, 660, 600, 36, "Building Site", 30, GOLD),
        text("Goal", 30, 618, 600, 40, "Follow the green arrow up the road to the red flag", 20, WHITE),
    ], sort=1)


def brief():
    return layer("Briefing", [
        image("Backdrop", 290, 200, 700, 320, DARK),
        text("Title", 290, 430, 700, 60, "Site walk", 44, GOLD),
        text("Words", 310, 330, 660, 90, "Walk up the road to the red flag. Mind the rock fall!", 26, WHITE),
        button("Go", 540, 230, 200, 80, "Go (Enter)", [bind("Ui/Briefing", "close")], GREEN, key="Return"),
    ], sort=3)


def interface():
    briefing = brief()
    briefing["components"].append(comp("briefing", panel="Ui/Briefing", onClose=[bind("Cameras", "cameracall")]))
    return obj("Ui", children=[hud(), controls(), briefing])


def scene():
    return {
        "assets": assets(),
        # The level frame first in scene order: the level manager starts before the level.
        "objects": scenelib.machine_level("site", controls="Ui/Controls", hud="Ui/Hud") + [
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            road(),
        ] + rock_fall() + [
            blinking_arrows(),
            goal(),
        ] + helicopter() + [launcher(*entry) for entry in LAUNCHERS] + [
            walker(),
            camera_rig(),
            cameras(),
            interface(),
        ],
    }


def files():
    return {SCENE: scene()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
