#!/usr/bin/env python3
"""Writes scenes/loader.json and scenes/roadworks.json, the earthworks levels:
the loader handed over from the crane, and the road crew's truck. Both read
their level (1 to 20) from LevelNumber. Both files are made by this script:
edit the script, run it, and commit both.

    tools/scenes/make_earthworks.py             # writes both files
    tools/scenes/make_earthworks.py --check     # lists each committed file that differs; exit 1 if any
    tools/scenes/make_earthworks.py --root DIR  # writes (or checks) them under DIR instead

Loader (metres, y up, z forward; the yard's corner SITE is the origin of the
offsets below, because the cars of the hand-over are placed at fixed world
poses around it). The loader waits at the yard's entrance, parked (the
stand-in "Yard/Parked") until the player takes it from the crane's panel
("Drive the loader": loader.load). The road runs north (+z) from it: the stage
gate at 14 m reveals the level's arrow, three load bodies at 19, 23 and 27 m
darken once the loader drives through them, the loading point at 34 m starts
its conveyor and reveals the level's goal (and is solid once the loader has
left it). The goal is one of three dump sites 18 m further on (west, north,
east, by level), where the loader's bucket (tagged "lvl4b") finishes the
level through road_elements; on levels 8, 9, 13 and 19 it is the parking bay
22 m east of the loading point, where the loader's parking sensor
("parkingtag") must stay 5 s: then the loader is taken away, the level's car
stands on its deck at the pose the hand-over gives it, and that deck's finish
(the car tagged "lvl4b") wins the level. The crane stands west of the road,
its jib over the loading point; it only slews (crancon2).

Collision layers keep the reports to what the levels count: the loader's
body is layer 0, its parking sensor layer 9 (the only thing the parking bay
meets), its bucket layer 10 (the loading point meets neither, so only the
body enters and leaves it).

Roadworks (metres, the truck starts at the origin facing +z). The road runs
north 120 m to the finish. The start gate under the truck reveals the level's
task set when the first step finds the truck inside it: on level 2 the rock
field to drill (89 pieces in four groups: 10, 1, 74 and 4, so the bar can be
read between them) and the finish; on every third level the rubbish zone,
whose trash the truck's blade pushes out (the last one out wins); on the
other levels the road sections to lay (road, road1, roadnew, roaddown) and the
finish, with a pile of blocks on a pad by the road that fails the level if
one is knocked off it. The truck carries two parts tagged "lvl4b" (blade and
load), so a finish zone meets two entries.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, rect, text, image, button, layer, held_button,  # noqa: E402
                      WHITE, GOLD, DARK, GREEN)
import scenelib  # noqa: E402

LOADER = "scenes/loader.json"
ROADWORKS = "scenes/roadworks.json"

LEVELS = scenelib.MACHINE_LEVELS
DRIVE = "Ui/Drive"
CHASE = "ChaseCam"

BODY_LAYER = 0
SENSOR_LAYER = 9  # the loader's parking sensor: the only thing the parking bay meets
BUCKET_LAYER = 10  # the parts tagged "lvl4b"

MATERIALS = {
    "ground": [0.45, 0.52, 0.32, 1],
    "dirt": [0.55, 0.42, 0.28, 1],
    "gravel": [0.5, 0.5, 0.48, 1],
    "asphalt": [0.18, 0.18, 0.2, 1],
    "concrete": [0.68, 0.68, 0.65, 1],
    "paint": [0.95, 0.72, 0.1, 1],
    "steel": [0.35, 0.37, 0.4, 1],
    "glass": [0.5, 0.7, 0.85, 0.8],
    "tyre": [0.08, 0.08, 0.08, 1],
    "marker": [1, 0.45, 0.1, 0.55],
    "goal": [0.2, 0.85, 0.3, 0.5],
    "arrow": [0.2, 0.85, 0.3, 1],
    "beacon": [1, 0.3, 0.2, 1],
    "sand": [0.85, 0.75, 0.5, 1],
    "stone": [0.6, 0.58, 0.55, 1],
    "coal": [0.07, 0.07, 0.07, 1],
    "chalk": [0.95, 0.95, 0.92, 1],
    "car_red": [0.75, 0.12, 0.1, 1],
    "car_blue": [0.15, 0.3, 0.75, 1],
    "car_white": [0.9, 0.9, 0.9, 1],
    "car_dummy": [0.55, 0.55, 0.6, 1],
    "rock": [0.45, 0.4, 0.36, 1],
    "dust": [0.8, 0.7, 0.55, 0.6],
    "trash": [0.3, 0.5, 0.25, 1],
    "block": [0.8, 0.35, 0.15, 1],
    "road_new": [0.25, 0.25, 0.28, 1],
}

BUTTON = [0.25, 0.35, 0.5, 0.9]  # white labels
ACTION = [0.85, 0.6, 0.15, 1]


def assets():
    return {
        "materials": {name: {"color": c} for name, c in MATERIALS.items()},
        "clips": dict(scenelib.MACHINE_CLIPS, slew={"length": 1}),
        "animations": {"conveyor": {"length": 2, "loop": True}, "crumble": {"length": 1}},
        "models": scenelib.models("loader", "truck", "car", "wheel"),
    }


def trigger(name, size, center=None, layer_number=None, mask=None, **extra):
    fields = {"isTrigger": True, "size": size}
    if center:
        fields["center"] = center
    if layer_number is not None:
        fields["layer"] = layer_number
    if mask is not None:
        fields["mask"] = mask
    return comp("BoxCollider", **fields)


def camera(name, position, rotation, depth, active=True):
    extra = {} if active else {"active": False}
    return obj(name, [comp("Camera", fieldOfView=55, depth=depth)], position=position, rotation=rotation, **extra)


# ---------------------------------------------------------------------------
# The vehicles the player drives, and the interface that drives them


def wheels(x, z_front, z_rear, y, radius):
    out = []
    for name, wx, wz in (("FL", -x, z_front), ("FR", x, z_front), ("RL", -x, z_rear), ("RR", x, z_rear)):
        out.append(obj(name, position=[wx, y, wz], children=[
            scenelib.model_shape("Tyre", "sphere", "tyre", "wheel", scale=[0.5, radius * 2, radius * 2])]))
    return out


def vehicle(name, position, body_size, body_center, tuning, shapes, parts, active=True):
    """A simulated machine on four wheels, driven by the joystick and the gas and brake
    buttons of the driving controls, tagged "Player"."""
    fields = dict(frontWheels=[f"{name}/FL", f"{name}/FR"], rearWheels=[f"{name}/RL", f"{name}/RR"])
    fields.update(tuning["vehicle"])
    extra = {} if active else {"active": False}
    return obj(name, [
        comp("RigidBody", mass=tuning["mass"], drag=0.1, angularDrag=0.5),
        comp("BoxCollider", size=body_size, center=body_center),
        comp("Vehicle", **fields),
        comp("VehicleController", joystick=f"{DRIVE}/Stick", gasButton=f"{DRIVE}/Gas", brakeButton=f"{DRIVE}/Brake",
             steerRate=3),
    ], tag="Player", position=position, children=shapes + wheels(*tuning["wheels"]) + parts, **extra)


def drive_controls(active, goal):
    """The machine's on-screen controls: the joystick (W A S D or the arrows in the
    window), gas and brake held on screen."""
    extra = {} if active else {"active": False}

    def pedal(name, x, label, color):
        path = f"{DRIVE}/{name}"
        return obj(name, [
            comp("TouchButton", control=name.lower()),
            comp("Button", **rect(x, 40, 150, 130), color=color,
                 onDown=[bind(path, "press")], onUp=[bind(path, "release")]),
        ], [text("Label", x, 40, 150, 130, label, 28)])

    return obj("Drive", [comp("UiLayer", sortOrder=2)], [
        obj("Stick", [comp("TouchJoystick", deadZone=0.1)]),
        image("JoystickRing", 50, 40, 200, 200, [1, 1, 1, 0.3]),
        image("JoystickKnob", 110, 100, 80, 80, [1, 1, 1, 0.7]),
        scenelib.on_panel(text("Keys", 40, 245, 240, 30, "Steer: W A S D / arrows", 20, WHITE)),
        scenelib.inked(pedal("Brake", 900, "Brake", [0.8, 0.2, 0.15, 1]), WHITE),
        pedal("Gas", 1070, "Gas", [0.2, 0.7, 0.3, 0.85]),
        scenelib.on_panel(text("Goal", 340, 40, 540, 40, goal, 22, WHITE)),
        # The chase camera's steering-mode icon: the earthworks machines have one mode.
        image("SteerIcon", 0, 0, 10, 10, [1, 1, 1, 0], active=False),
    ], **extra)


def chase_camera(car, position, active=True):
    extra = {} if active else {"active": False}
    return obj(CHASE, [
        comp("Camera", fieldOfView=60, depth=5),
        comp("PlayCamera", playerCar=car, distance=11, height=5, heightOffset=1.5, minimumFOV=55, maximumFOV=65,
             sterBtn=f"{DRIVE}/SteerIcon"),
    ], position=position, **extra)


def hud(title, goal):
    return layer("Hud", [
        image("Backdrop", 20, 620, 620, 84, DARK),
        text("Title", 30, 664, 600, 34, title, 30, GOLD),
        text("Goal", 30, 626, 600, 36, goal, 20, WHITE),
    ], sort=1)


# ---------------------------------------------------------------------------
# Loader

SITE = (400, 0, 400)


def at(dx, dy, dz):
    return [SITE[0] + dx, SITE[1] + dy, SITE[2] + dz]


MACHINE = "Loader"
CRANE_CAM = at(-16, 13, -14)  # behind the parked loader, the crane on its left
MACHINE_AT = at(0, 0.25, 0)
GATE_Z = 14
LOAD_BODIES = [("Heap1", "road_materi2", 19), ("Heap2", "road_materi", 23), ("Heap3", "road_materi1", 27)]
POINT_Z = 40
BAY = (9, 64)  # the parking bay's offset (x, z)
DUMP_SITES = {"West": (-16, 60), "North": (0, 66), "East": (16, 60)}
HAND_OVER_LEVELS = (8, 9, 13, 19)
# The hand-over's cars: the level, the car placed, its world pose (the hand-over's own figures).
HAND_OVER_POSES = {
    8: ("Prado3", (510.2, 6.98, 317.5), (0.2, 87.78, 359.59)),
    9: ("Prado1", (505.3, 3.16, 317.31), (356, 89.4, 359.61)),
    13: ("Prado4", (267.1, 1.81, 315.24), (0, -90, 0)),
    19: ("Prado3", (356.09, 20.03, 616.6), (2.31, 187.02, 3.2)),
}

LOADER_TUNING = {
    "mass": 3500,
    "vehicle": dict(wheelRadius=0.6, engineForce=14000, topSpeed=9, reverseSpeed=4, brakeForce=20000,
                    maxSteerAngle=34, suspensionRestLength=0.35, frictionSlip=3, rollInfluence=0.05),
    "wheels": (1.25, 1.5, -1.5, 0.6, 0.6),
}


def dump_site(level):
    """The site where the level's load goes: by level, west, north or east of the road."""
    return list(DUMP_SITES)[level % 3]


def loader_shapes():
    return [
        scenelib.model_shape("Body", "box", "paint", "loader"),
    ]


def loader_machine():
    parts = [
        # The bucket: what finishes the level at a dump site.
        obj("Bucket", [trigger("Bucket", [2.8, 1, 1], layer_number=BUCKET_LAYER)], tag="lvl4b",
            position=[0, 1, 3.6], children=[shape("Blade", "box", "steel", scale=[2.8, 1, 0.9])]),
        obj("ParkingSensor", [trigger("Sensor", [1, 1, 1], layer_number=SENSOR_LAYER)], tag="parkingtag",
            position=[0, 1, 0]),
    ]
    return vehicle(MACHINE, MACHINE_AT, [2.4, 1.4, 4.2], [0, 1.3, 0], LOADER_TUNING, loader_shapes(), parts,
                   active=False)


def crane():
    """The site crane: a mast west of the road and a jib over the loading point, slewing only."""
    slew = obj("Slew", position=[0, 16, 0], rotation=[0, 90, 0], children=[
        shape("Jib", "box", "paint", scale=[0.8, 0.8, 20], position=[0, 0.5, 7]),
        shape("CounterJib", "box", "paint", scale=[0.8, 0.6, 6], position=[0, 0.5, -4]),
        shape("Counterweight", "box", "concrete", scale=[1.8, 1.4, 1.4], position=[0, 0, -6]),
        shape("Cab", "box", "glass", scale=[1.4, 1.4, 1.4], position=[1.1, -0.6, 0.6]),
        shape("Hook", "box", "beacon", scale=[0.8, 0.6, 0.8], position=[0, -6, 12]),
        shape("Cable", "box", "tyre", scale=[0.06, 6, 0.06], position=[0, -3, 12]),
    ])
    return obj("Crane", [comp("crancon2", X="Crane/Slew", v1="Crane/SlewSound/Source")],
               position=at(-12, 0, POINT_Z), children=[
        obj("Base", [comp("BoxCollider", size=[3, 1, 3], center=[0, 0.5, 0])], children=[
            shape("Slab", "box", "concrete", scale=[3, 1, 3], position=[0, 0.5, 0])]),
        shape("Mast", "box", "paint", scale=[1.2, 16, 1.2], position=[0, 8, 0]),
        slew,
        obj("SlewSound", children=[obj("Source", [comp("AudioSource", clip="slew", loop=True)])]),
    ])


def stage_gate():
    """The gate the loader drives under; it reveals the level's arrow."""
    return obj("Gate", [
        trigger("Gate", [8, 4, 2], center=[0, 2, 0]),
        comp("lvlrestri", levelnew=[f"Stages/Arrows/Level{n}" for n in range(1, LEVELS + 1)]),
    ], position=at(0, 0, GATE_Z), children=[
        shape("PostL", "box", "paint", scale=[0.4, 5, 0.4], position=[-4.2, 2.5, 0]),
        shape("PostR", "box", "paint", scale=[0.4, 5, 0.4], position=[4.2, 2.5, 0]),
        shape("Beam", "box", "paint", scale=[8.8, 0.5, 0.5], position=[0, 5, 0]),
    ])


def load_bodies():
    out = []
    for name, behaviour, z in LOAD_BODIES:
        fields = dict(black="coal", white="chalk", body=f"LoadBodies/{name}/Body")
        children = [obj("Body", [comp("Renderer", shape="box", materials=["sand", "stone"])],
                        position=[0, 0.35, 0], scale=[3.6, 0.7, 1.6])]
        if behaviour == "road_materi":
            fields["Animation_fall"] = f"LoadBodies/{name}/Fall"
            children.append(obj("Fall", active=False, children=[
                shape(f"Lump{i}", "box", "sand", scale=[0.4, 0.4, 0.4], position=[x, 2.5 + i * 0.6, 0])
                for i, x in enumerate((-0.8, 0.3, 0.9))]))
        out.append(obj(name, [trigger(name, [3.6, 1.5, 1.6], center=[0, 0.75, 0]), comp(behaviour, **fields)],
                       position=at(0, 0, z), children=children))
    return obj("LoadBodies", children=out)


def loading_point():
    """The loading point: a hopper over the road; the bay it stands in is its trigger
    volume, its chute the second box. Once the loader has left it the point is solid."""
    return obj("LoadingPoint", [
        trigger("Bay", [6, 3, 5], center=[0, 1.5, 0], mask=[BODY_LAYER]),
        trigger("Chute", [3, 1, 2], center=[0, 0.5, 0], mask=[BODY_LAYER]),
        comp("LegacyAnimation", clip="conveyor", clips=["conveyor"], playAutomatically=True),
        comp("loa_scr", levelnew=[f"Stages/Goals/Level{n}" for n in range(1, LEVELS + 1)]),
    ], position=at(0, 0, POINT_Z), children=[
        shape("Pad", "box", "marker", scale=[6, 0.05, 5], position=[0, 0.03, 0]),
        shape("PostL", "box", "steel", scale=[0.4, 6, 0.4], position=[-3.2, 3, 0]),
        shape("PostR", "box", "steel", scale=[0.4, 6, 0.4], position=[3.2, 3, 0]),
        shape("Hopper", "box", "steel", scale=[6.8, 1.6, 3], position=[0, 6.6, 0]),
    ])


def arrow(level):
    """The arrow over the road past the loading point, towards the level's goal."""
    if level in HAND_OVER_LEVELS:
        yaw = 90
    else:
        yaw = {"West": -50, "North": 0, "East": 50}[dump_site(level)]
    return obj(f"Level{level}", active=False, position=at(0, 3.5, POINT_Z + 10), rotation=[0, yaw, 0], children=[
        shape("Shaft", "box", "arrow", scale=[0.6, 0.6, 3], position=[0, 0, 0]),
        shape("Head", "box", "arrow", scale=[1.6, 0.6, 1.2], position=[0, 0, 2]),
    ])


def finish_zone(name, centre, look_from, truck, pad_size, road_mat_material, marker_material):
    """A goal finished by a part tagged "lvl4b": road_elements hides the marker,
    shows the finished ground, its falling load and its camera, hides the chase
    camera and the driving controls, freezes `truck` and wins the level 5 s later."""
    path = name
    cam_rotation = look_at(look_from, centre)
    return [
        obj("Zone", [trigger("Zone", [pad_size[0], 4, pad_size[1]], center=[0, 2, 0]),
                     comp("road_elements", Road_mat=f"{path}/Done", cube=f"{path}/Marker", rockani=f"{path}/Fall",
                          cam=f"{path}/Camera", camoof=CHASE, rcccanvas=DRIVE, truck=truck, a="Outcome")],
            position=centre),
        obj("Marker", position=centre, children=[
            shape("Pad", "box", marker_material, scale=[pad_size[0], 0.05, pad_size[1]], position=[0, 0.03, 0]),
            shape("Post", "box", "beacon", scale=[0.3, 4, 0.3], position=[pad_size[0] / 2, 2, pad_size[1] / 2]),
        ]),
        obj("Done", active=False, position=centre, children=[
            shape("Spread", "box", road_mat_material, scale=[pad_size[0], 0.3, pad_size[1]], position=[0, 0.15, 0]),
        ]),
        obj("Fall", active=False, position=centre, children=[
            shape(f"Lump{i}", "box", "dirt", scale=[0.6, 0.6, 0.6], position=[x, 3 + i, z])
            for i, (x, z) in enumerate(((-1, 0.5), (0.8, -0.4), (0, 1.2)))]),
        obj("Camera", [comp("Camera", fieldOfView=50, depth=8)], active=False, position=look_from,
            rotation=cam_rotation),
    ]


def look_at(eye, target):
    """Euler angles (degrees) of a camera at `eye` looking at `target`."""
    import math
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def goal(level):
    """The loading point's stage of a level: its dump site, or the beacon over the
    parking bay on the levels of the hand-over."""
    name = f"Level{level}"
    path = f"Stages/Goals/{name}"
    if level in HAND_OVER_LEVELS:
        bx, bz = BAY
        return obj(name, active=False, position=at(bx, 0, bz), children=[
            shape("Beacon", "sphere", "beacon", scale=[1, 1, 1], position=[0, 6, 0]),
            shape("Post", "box", "steel", scale=[0.3, 6, 0.3], position=[0, 3, 0]),
        ])
    x, z = DUMP_SITES[dump_site(level)]
    centre = at(x, 0, z)
    eye = at(x * 1.6, 9, z - 14)
    return obj(name, active=False, children=finish_zone(path, centre, eye, MACHINE, (7, 7), "dirt", "goal"))


def parking_bay():
    """The hand-over zone: the loader's parking sensor must stay 5 s in the bay."""
    bx, bz = BAY
    return obj("ParkingBay", [
        trigger("Bay", [5, 3, 7], center=[0, 1.5, 0], layer_number=SENSOR_LAYER, mask=[SENSOR_LAYER]),
        comp("loader_script",
             levels=[f"Stages/HandOver/Level{n}" if n in HAND_OVER_LEVELS else "Stages/HandOver/None"
                     for n in range(1, LEVELS + 1)],
             prado1="Cars/Prado1", prado3="Cars/Prado3", prado4="Cars/Prado4",
             dummy_prado1="Cars/Dummy1", dummy_prado2="Cars/Dummy2", dummy_prado3="Cars/Dummy3",
             parking="ParkingBay/Lines"),
    ], position=at(bx, 0, bz), children=[
        obj("Lines", children=[
            shape("Left", "box", "chalk", scale=[0.2, 0.05, 7], position=[-2.5, 0.03, 0]),
            shape("Right", "box", "chalk", scale=[0.2, 0.05, 7], position=[2.5, 0.03, 0]),
            shape("End", "box", "chalk", scale=[5.2, 0.05, 0.2], position=[0, 0.03, 3.5]),
            shape("P", "box", "car_blue", scale=[1.6, 0.06, 1.6], position=[0, 0.04, 0]),
        ]),
    ])


def car(name, position, yaw, material, active=True, tag=None):
    """A car of the hand-over: a body with a solid box, tagged "lvl4b" so that its deck's
    finish meets it when the hand-over puts it there."""
    extra = {"active": False} if not active else {}
    if tag:
        extra["tag"] = tag
    return obj(name, [comp("RigidBody", useGravity=False), comp("BoxCollider", size=[1.9, 1.5, 4.6],
                                                              center=[0, 0.9, 0])],
               position=position, rotation=[0, yaw, 0], children=[
        scenelib.model_shape("Body", "box", material, "car"),
    ], **extra)


def cars():
    """The car park east of the yard: prado3 (shown from the start) and the dummies;
    prado1 and prado4 wait hidden until their levels' hand-over."""
    px, pz = 36, 12
    return obj("Cars", children=[
        car("Prado3", at(px, 0, pz), 0, "car_red", tag="lvl4b"),
        car("Prado1", at(px + 4, 0, pz), 0, "car_blue", active=False, tag="lvl4b"),
        car("Prado4", at(px + 8, 0, pz), 0, "car_white", active=False, tag="lvl4b"),
        car("Dummy1", at(px, 0, pz + 8), 180, "car_dummy"),
        car("Dummy2", at(px + 4, 0, pz + 8), 180, "car_dummy"),
        car("Dummy3", at(px + 8, 0, pz + 8), 180, "car_dummy"),
    ])


def hand_over_stage(level):
    """Where the level's car stands after the hand-over: a deck whose top is at the
    car's height, and its finish."""
    name = f"Level{level}"
    car_name, (x, y, z), _ = HAND_OVER_POSES[level]
    centre = [x, y, z]
    eye = [x - 10, y + 6, z - 10]
    deck = obj("Deck", [comp("BoxCollider", size=[10, y + 1, 10], center=[0, -(y + 1) / 2, 0])],
               position=centre, children=[
                   shape("Slab", "box", "concrete", scale=[10, y + 1, 10], position=[0, -(y + 1) / 2, 0])])
    return obj(name, active=False, children=[deck] + finish_zone(
        f"Stages/HandOver/{name}", centre, eye, f"Cars/{car_name}", (8, 8), "goal", "marker"))


def stages():
    return obj("Stages", children=[
        obj("Arrows", children=[arrow(n) for n in range(1, LEVELS + 1)]),
        obj("Goals", children=[goal(n) for n in range(1, LEVELS + 1)]),
        obj("HandOver", children=[obj("None", active=False)] + [hand_over_stage(n) for n in HAND_OVER_LEVELS]),
    ])


def yard():
    return obj("Yard", children=[
        # What stands in the loader's place until the player takes it.
        obj("Parked", position=MACHINE_AT, children=loader_shapes() + [
            shape(f"Tyre{i}", "sphere", "tyre", scale=[0.5, 1.2, 1.2], position=[x, 0.6, z])
            for i, (x, z) in enumerate(((-1.25, 1.5), (1.25, 1.5), (-1.25, -1.5), (1.25, -1.5)))]),
        obj("Loader", [comp("loader", machine=MACHINE, machinecam=CHASE, crancontrol="Ui/CraneControls",
                            machinebefore="Yard/Parked", rcccanvas=DRIVE, krncam="CraneCam")]),
    ])


def loader_ground():
    centre = at(-10, 0, 65)
    return obj("Ground", [comp("BoxCollider", size=[330, 1, 350], center=[0, -0.5, 0])], position=centre, children=[
        shape("Field", "plane", "ground", scale=[33, 1, 35]),
    ])


def loader_road():
    return shape("Road", "box", "gravel", scale=[8, 0.04, 64], position=at(0, 0.02, 30))


def crane_controls():
    c = "Crane"
    return layer("CraneControls", [
        image("Panel", 880, 30, 380, 250, DARK),
        text("Title", 880, 244, 380, 32, "Site crane", 24, GOLD),
        scenelib.inked(held_button("SlewLeft", 895, 150, 170, 80, "Slew left", "A", c, "left1", "leftfalse", BUTTON),
                       WHITE),
        scenelib.inked(held_button("SlewRight", 1075, 150, 170, 80, "Slew right", "D", c, "right1", "rightfalse",
                                   BUTTON), WHITE),
        button("TakeLoader", 895, 45, 350, 90, "Drive the loader", [bind("Yard/Loader", "load")], ACTION,
               key="Return"),
    ], sort=2)


def loader_scene():
    objects = scenelib.machine_level("loader", controls=DRIVE, hud="Ui/Hud") + [
        obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
        loader_ground(),
        loader_road(),
        crane(),
        yard(),
        loader_machine(),
        stage_gate(),
        load_bodies(),
        loading_point(),
        parking_bay(),
        cars(),
        stages(),
        # The crane's camera: over the crane's shoulder, down the road to the loading point.
        camera("CraneCam", CRANE_CAM, look_at(CRANE_CAM, at(4, 0, 18)), depth=1),
        chase_camera(MACHINE, at(0, 5, -11), active=False),
        obj("Ui", children=[
            hud("Loader & Haul", "Take the loader, drive through the gate to the loading point, then to the goal"),
            crane_controls(),
            drive_controls(False, "Follow the green arrow past the loading point"),
        ]),
    ]
    return {"assets": assets(), "objects": objects}


# ---------------------------------------------------------------------------
# Roadworks

TRUCK = "Truck"
TRUCK_TUNING = {
    "mass": 4000,
    "vehicle": dict(wheelRadius=0.55, engineForce=14000, topSpeed=10, reverseSpeed=4, brakeForce=22000,
                    maxSteerAngle=32, suspensionRestLength=0.35, frictionSlip=3, rollInfluence=0.05),
    "wheels": (1.2, 2, -2, 0.55, 0.55),
}
FINISH_Z = 110
DRILL_LEVEL = 2
# The rock field of the drilling level: groups of pieces (how many, the row the group starts at, metres
# along the road), five to a row across the lane, so the bar can be read between groups.
ROCK_GROUPS = [(10, 28), (1, 40), (74, 50), (4, 70)]
ROCK_ROW = 0.7  # m between rows
ROCK_LANE = (-1, -0.5, 0, 0.5, 1)
TRASH = [(0, 43), (0.3, 46), (-0.3, 49)]  # the rubbish in its zone (x, z)
TRASH_ZONE = (47, 12)  # centre z and length of the rubbish zone
SPILL_PAD = (6, 84)  # x, z of the pad whose blocks must stay on it
SPILL_BLOCKS = [(-0.5, 0.5), (0.5, 0.5), (0, 1.5)]  # x offset, height of each block's centre


def task(level):
    if level == DRILL_LEVEL:
        return "drill"
    return "trash" if level % 3 == 0 else "road"


def truck():
    shapes = [
        scenelib.model_shape("Body", "box", "paint", "truck"),
        shape("Gravel", "box", "gravel", scale=[2.2, 0.3, 3.4], position=[0, 2.2, -1]),
    ]
    parts = [
        # The plough pushes the rubbish; it is part of the truck's body.
        obj("Plough", [comp("BoxCollider", size=[3, 0.9, 0.4], center=[0, 0, 0])], position=[0, 0.8, 3.5],
            children=[shape("Blade", "box", "steel", scale=[3, 0.9, 0.4])]),
        # The two parts a finish meets: the plough's edge and the load in the bed.
        obj("Edge", [trigger("Edge", [3, 1, 0.6], layer_number=BUCKET_LAYER)], tag="lvl4b", position=[0, 1, 3.5]),
        obj("Load", [trigger("Load", [2.2, 1, 2.4], layer_number=BUCKET_LAYER)], tag="lvl4b", position=[0, 2, 0.6]),
    ]
    return vehicle(TRUCK, [0, 0.25, 0], [2.4, 1.4, 6.4], [0, 1.3, 0], TRUCK_TUNING, shapes, parts)


def start_gate():
    """The gate the truck starts in: the first step finds the truck inside and
    reveals the level's task set."""
    return obj("StartGate", [
        trigger("Start", [8, 4, 10], center=[0, 2, 0], mask=[BODY_LAYER]),
        comp("lvlrestri", levelnew=[f"Tasks/Level{n}" for n in range(1, LEVELS + 1)]),
    ])


def road_sections():
    """The road laid as the truck drives: each section's marker is a trigger that
    meets the truck's body."""
    def marker(z):
        return shape("Marker", "box", "marker", scale=[8, 0.05, 3], position=[0, 0.03, 0])

    def surface(name, z, length, material="asphalt", active=False):
        return obj(name, active=active, position=[0, 0, z], children=[
            shape("Surface", "box", material, scale=[8, 0.08, length], position=[0, 0.06, 0])])

    return obj("Sections", children=[
        obj("Road", [trigger("Road", [8, 3, 3], center=[0, 1.5, 0]), comp("road", road1="Sections/LaneA")],
            position=[0, 0, 20], children=[marker(20)]),
        surface("LaneA", 27, 12),
        obj("Road1", [trigger("Road1", [8, 3, 3], center=[0, 1.5, 0]), comp("road1", road2="Sections/LaneB")],
            position=[0, 0, 35], children=[marker(35)]),
        surface("LaneB", 42, 12),
        obj("RoadNew", [trigger("RoadNew", [8, 3, 3], center=[0, 1.5, 0]),
                        comp("roadnew", Road_mat="Sections/Laid", animationfall="Sections/Spread")],
            position=[0, 0, 50], children=[marker(50)]),
        surface("Laid", 57, 12, "road_new"),
        obj("Spread", active=False, position=[0, 0, 57], children=[
            shape(f"Lump{i}", "box", "gravel", scale=[0.5, 0.5, 0.5], position=[x, 2 + i * 0.7, dz])
            for i, (x, dz) in enumerate(((-2, -3), (0, 0), (2, 3), (-1, 4)))]),
        # Driving onto the last marker sinks the barrier beyond it into the ground.
        obj("RoadDown", [trigger("RoadDown", [8, 3, 3], center=[0, 1.5, 0]),
                         comp("roaddown", wheat="Sections/Barrier")], position=[0, 0, 64], children=[marker(64)]),
        obj("Barrier", [comp("BoxCollider", size=[8, 2, 1], center=[0, 1, 0])], position=[0, 0, 74], children=[
            shape("Wall", "box", "beacon", scale=[8, 2, 1], position=[0, 1, 0])]),
    ])


def spill_pad():
    """Blocks on a pad by the road: one knocked off it fails the level 4 s later."""
    x, z = SPILL_PAD
    blocks = [obj(f"Block{i}", [comp("RigidBody", mass=80), comp("BoxCollider", size=[0.95, 0.95, 0.95])],
                  tag="blocks", position=[bx, y, 0], children=[shape("Cube", "box", "block", scale=[0.95] * 3)])
              for i, (bx, y) in enumerate(SPILL_BLOCKS)]
    return obj("SpillPad", [trigger("Pad", [3, 4, 3], center=[0, 2, 0]), comp("scndlevelsc", a="Outcome")],
               position=[x, 0, z], children=[
                   shape("Slab", "box", "concrete", scale=[3, 0.05, 3], position=[0, 0.03, 0])] + blocks)


def rock_pieces(level_path):
    pieces = []
    index = 0
    for count, z0 in ROCK_GROUPS:
        for i in range(count):
            row, column = divmod(i, len(ROCK_LANE))
            name = f"Piece{index}"
            path = f"{level_path}/Rocks/{name}"
            pieces.append(obj(name, [
                trigger(name, [0.4, 1, 0.4], center=[0, 0.5, 0]),
                comp("lvl2rockani", rock=f"{path}/Rock", particles=f"{path}/Dust", a=f"{path}/Rock"),
            ], position=[ROCK_LANE[column], 0, z0 + row * ROCK_ROW], children=[
                obj("Rock", [comp("LegacyAnimation", clip="crumble", clips=["crumble"], playAutomatically=True),
                             comp("rock")], children=[
                    shape("Stone", "box", "rock", scale=[0.4, 0.5, 0.4], position=[0, 0.25, 0])]),
                obj("Dust", active=False, children=[
                    shape("Cloud", "sphere", "dust", scale=[0.8, 0.5, 0.8], position=[0, 0.4, 0])]),
            ]))
            index += 1
    return obj("Rocks", children=pieces)


def drill_panel(level_path):
    return obj("DrillUi", [comp("UiLayer", sortOrder=3)], [
        obj("Panel", children=[
            image("Backdrop", 700, 620, 440, 84, DARK),
            text("Label", 710, 664, 420, 34, "Drilling", 26, GOLD),
            obj("Bar", [comp("Slider", **rect(730, 632, 380, 26), hitTarget=False, color=GOLD)]),
        ]),
        obj("Drill", [comp("drill", mainSlider=f"{level_path}/DrillUi/Panel/Bar", q=f"{level_path}/Rocks/Piece0",
                           sliderqq=f"{level_path}/DrillUi/Panel")]),
    ])


def trash_zone(level_path):
    z, length = TRASH_ZONE
    rubbish = [obj(f"Trash{i}", [comp("RigidBody", mass=40), comp("BoxCollider", size=[0.9, 0.9, 0.9])],
                   tag="trash", position=[x, 0.46, tz - z], children=[
                       shape("Bag", "box", "trash", scale=[0.9, 0.9, 0.9])])
               for i, (x, tz) in enumerate(TRASH)]
    return [
        obj("Rubbish", [trigger("Zone", [8, 3, length], center=[0, 1.5, 0]),
                        comp("trash_clear_script", win2="Outcome", trashpanel=f"{level_path}/TrashUi/Panel",
                             trash=f"{level_path}/TrashUi/Panel/Count")],
            position=[0, 0, z], children=[
                shape("Pad", "box", "marker", scale=[8, 0.05, length], position=[0, 0.03, 0])] + rubbish),
        obj("TrashUi", [comp("UiLayer", sortOrder=3)], [
            obj("Panel", active=False, children=[
                image("Backdrop", 700, 620, 440, 84, DARK),
                text("Label", 710, 634, 280, 56, "Rubbish left:", 28, GOLD),
                text("Count", 990, 634, 130, 56, "0", 38, WHITE),
            ]),
        ]),
    ]


def task_set(level):
    name = f"Level{level}"
    path = f"Tasks/{name}"
    kind = task(level)
    if kind == "trash":
        children = trash_zone(path)
    else:
        centre = [0, 0, FINISH_Z]
        children = finish_zone(path, centre, [9, 7, FINISH_Z - 12], TRUCK, (7, 7), "road_new", "goal")
        if kind == "drill":
            children += [rock_pieces(path), drill_panel(path)]
    return obj(name, active=False, children=children)


def roadworks_ground():
    return obj("Ground", [comp("BoxCollider", size=[200, 1, 260], center=[0, -0.5, 0])], position=[0, 0, 55],
               children=[shape("Field", "plane", "ground", scale=[20, 1, 26])])


def roadworks_scene():
    objects = scenelib.machine_level("roadworks", controls=DRIVE, hud="Ui/Hud") + [
        obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
        roadworks_ground(),
        shape("Road", "box", "gravel", scale=[8, 0.04, 130], position=[0, 0.02, 60]),
        truck(),
        start_gate(),
        road_sections(),
        spill_pad(),
        obj("Tasks", children=[task_set(n) for n in range(1, LEVELS + 1)]),
        chase_camera(TRUCK, [0, 5, -11]),
        obj("Ui", children=[
            hud("Roadworks", "Lay the road to the finish, clear the rubbish; keep the blocks on their pad"),
            drive_controls(True, "Drive up the road"),
        ]),
    ]
    return {"assets": assets(), "objects": objects}


def files():
    return {LOADER: loader_scene(), ROADWORKS: roadworks_scene()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
