#!/usr/bin/env python3
"""Writes scenes/parking.json, the car park's twenty levels in one scene that
reads its level from LevelNumber. scenes/parking.json is made by this script:
edit the script, run it, and commit both.

    tools/scenes/make_parking.py             # writes the scene
    tools/scenes/make_parking.py --check     # lists the committed file if it differs; exit 1 if so
    tools/scenes/make_parking.py --root DIR  # writes (or checks) it under DIR instead

Layout (metres, y up, z forward). The car park is walled in, x -30 to 30 and
z -40 to 30. The car ("machine", tagged "Player") starts on the entrance lane
at (0, 0, -32) facing +z; the lane runs up through the barrier at z -24, which
lifts when anything drives into it (dooranimation). Two rows of bays, 3.2 m
wide and 5.5 deep, open towards the entrance: row A centred on z 6, row B on
z 20, each with columns -4 to 4 (column 0 straight up the lane). The garage,
on the east side at x 24, z -8, opens towards the lane through a door the
"Open door" button raises (doorop); inside, a display car turns on a
turntable (crorota).

Each level is a layout under "Levels" (ParkingLevels shows the one LevelNumber
plays): its bay (the spot, carrying `game`, whose trigger volume sits in the
bay's middle, 1 x 1.2 m, so the car is all in the bay when its centre reaches
it), the cars parked round it, which fill the nearest bays first and grow in
number with the level, and on levels 3, 8, 13 and 17 a zebra crossing on the
lane at z -14 that holds the car still for 8 s (walk1) with two people who
watch the car and step away when it reaches them (walk): one beside the lane,
one in it, 3.2 m past the crossing. The car carries two
small trigger boxes tagged "parkingtag" half a metre apart at its centre: the
first one into the spot wins the level, the second changes nothing.

Cameras: the intro camera flies over the car park for 4 s (its state then
reaches "New State" and ParkingAnim hands over); the chase camera rides 8.5 m
behind the car; the map button switches it off, showing the overhead map
camera under it, and on again (ParkingAnim1).

The props: a sign that turns 1 degree a frame (Bus_Move), birds flying off at
30 m/s for 2 s (forward), a flare shot up at 75 m/s that falls and is gone
after 5 s (m15Direction), the car's trail (trailren) and tyres that copy the
wheels' rotation (tiremovs), rain and splashes switched by the rain button
(raining), the attendant cheering while the end screen shows (animacon), the
radar gauge swinging 0 to 1 and back every 4 s (testsc) and the Boost button
(management: 50 m/s along the car's forward, its flame shown for 5 s; a line
over the button says so, since the car park is only 70 m deep).

The interface: the driving controls show once the intro hands over; "Give up"
and the pause button show only while the controls do and no end screen does
(ParkingLevels keeps them so), and the end screen's shade takes every click.
Keyed buttons keep their labels below the key's tag.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, rect, text, image, button, layer,  # noqa: E402
                      WHITE, GOLD, DARK, RED, GREEN)
import scenelib  # noqa: E402

SCENE = "scenes/parking.json"
# A World keeps one asset per name across scenes: the car park's own carry this prefix.
ASSET_PREFIX = "parking_"

CAR = "machine"
START = [0, 0.6, -32]
BAY_WIDTH = 3.2
BAY_DEPTH = 5.5
ROWS = {"A": 6, "B": 20}
COLUMNS = range(-4, 5)
SPOT_SIZE = [1.0, 2, 1.2]  # the spot's trigger volume in the bay's middle
CROSSING_Z = -14
CROSSING_LEVELS = (3, 8, 13, 17)
INTRO_END = "New State"  # the intro camera's last state: reaching it hands the car over
INTRO_SECONDS = 4
RADAR_SPEED = 0.5  # testsc: 0 to 1 and back in 2 x 1 / 0.5 = 4 s

# The bay each level parks in: levels 1 to 10 in row A, 11 to 20 in row B,
# moving out from the lane and back; 19 and 20 end straight up the lane, in the
# fullest car park.
SPOT_COLUMNS = [0, 1, -1, 2, -2, 3, -3, 4, -4, 0, 1, -1, 2, -2, 3, -3, 4, -4, 0, 0]
SPOT_ROWS = ["A"] * 10 + ["B"] * 8 + ["A", "B"]


def asset(name):
    return ASSET_PREFIX + name


def shape(name, kind, material, **extra):
    return scenelib.shape(name, kind, asset(material), **extra)


def model_shape(name, kind, material, model, **extra):
    return scenelib.model_shape(name, kind, asset(material), model, **extra)


def bay_centre(row, column):
    return [column * BAY_WIDTH, 0, ROWS[row]]


def parked_bays(level):
    """The bays level `level` fills with parked cars: the nearest to its spot first,
    2 on level 1 and one more every level; the way in stays open (for a row B spot,
    the row A bay in front of it)."""
    row, column = SPOT_ROWS[level - 1], SPOT_COLUMNS[level - 1]
    spot = bay_centre(row, column)
    free = {(row, column)} | ({("A", column)} if row == "B" else set())
    bays = [(r, c) for r in ROWS for c in COLUMNS if (r, c) not in free]
    bays.sort(key=lambda b: (abs(bay_centre(*b)[0] - spot[0]) + abs(bay_centre(*b)[2] - spot[2]), b))
    return bays[:min(len(bays), 1 + level)]


def assets():
    colours = {
        "asphalt": [0.22, 0.23, 0.25, 1],
        "verge": [0.35, 0.55, 0.3, 1],
        "line": [0.95, 0.95, 0.9, 1],
        "spot": [0.2, 0.85, 0.3, 1],
        "zebra": [0.95, 0.95, 0.95, 1],
        "wall": [0.7, 0.68, 0.62, 1],
        "barrier": [0.9, 0.15, 0.1, 1],
        "post": [0.35, 0.37, 0.4, 1],
        "car": [0.1, 0.4, 0.9, 1],
        "cabin": [0.7, 0.85, 0.95, 0.9],
        "tyre": [0.08, 0.08, 0.08, 1],
        "flame": [1, 0.55, 0.1, 1],
        "trail": [1, 1, 1, 0.4],
        "parked_red": [0.75, 0.15, 0.12, 1],
        "parked_white": [0.9, 0.9, 0.88, 1],
        "parked_yellow": [0.95, 0.8, 0.15, 1],
        "parked_grey": [0.45, 0.47, 0.5, 1],
        "garage": [0.55, 0.5, 0.45, 1],
        "door": [0.3, 0.3, 0.35, 1],
        "sign": [1, 0.82, 0.2, 1],
        "bird": [0.95, 0.95, 0.95, 1],
        "flare": [1, 0.2, 0.3, 1],
        "rain": [0.6, 0.7, 0.9, 0.6],
        "shirt": [0.2, 0.6, 0.5, 1],
        "shirt_red": [0.8, 0.25, 0.2, 1],
        "attendant": [0.95, 0.8, 0.1, 1],
    }
    barrier = {
        "states": [
            {"name": "lift", "duration": 1, "keys": [
                {"time": 0, "position": [-4, 0, -24], "rotation": [0, 0, 0]},
                {"time": 1, "position": [-4, 0, -24], "rotation": [0, 0, 80]},
            ]},
            {"name": "open"},
        ],
        "transitions": [{"from": "lift", "to": "open", "exitTime": True}],
    }
    garage_door = {
        "states": [
            {"name": "raise", "duration": 1.5, "keys": [
                {"time": 0, "position": [-3, 1.5, 0]},
                {"time": 1.5, "position": [-3, 4.4, 0]},
            ]},
            {"name": "up"},
        ],
        "transitions": [{"from": "raise", "to": "up", "exitTime": True}],
    }
    intro = {
        "states": [
            {"name": "flight", "duration": INTRO_SECONDS, "keys": [
                # From over the bays, looking back across the car park, round its west side to the car.
                {"time": 0, "position": [0, 32, 46], "rotation": [42, 180, 0]},
                {"time": 2, "position": [-26, 18, -8], "rotation": [30, 110, 0]},
                {"time": INTRO_SECONDS, "position": [0, 4.47, -40.5], "rotation": [18, 0, 0]},
            ]},
            {"name": INTRO_END},
        ],
        "transitions": [{"from": "flight", "to": INTRO_END, "exitTime": True}],
    }
    attendant = {
        "default": "idle",
        "parameters": {"can": False},
        "states": [
            {"name": "idle", "loop": True},
            {"name": "cheer", "loop": True, "duration": 0.6, "keys": [
                {"time": 0, "position": [0, 0, 0]},
                {"time": 0.3, "position": [0, 0.5, 0]},
                {"time": 0.6, "position": [0, 0, 0]},
            ]},
        ],
        "transitions": [
            {"from": "idle", "to": "cheer", "when": [{"param": "can", "equals": True}]},
            {"from": "cheer", "to": "idle", "when": [{"param": "can", "equals": False}]},
        ],
    }
    return {
        "materials": {asset(name): {"color": c} for name, c in colours.items()},
        "clips": dict(scenelib.MACHINE_CLIPS),
        "models": scenelib.models("car", "car_body", "wheel", "person_stout", "person_slim", "person_tall"),
        "controllers": {asset("barrier"): barrier, asset("garagedoor"): garage_door, asset("intro"): intro,
                        asset("attendant"): attendant},
    }


# ---------------------------------------------------------------------------
# The car


def car():
    wheels = {"FL": (-0.8, 1.35), "FR": (0.8, 1.35), "RL": (-0.8, -1.35), "RR": (0.8, -1.35)}

    def tyre(name, x, z):
        # A tyre on the body at its wheel's place, turned as the wheel turns.
        return obj(f"Tyre{name}", [comp("tiremovs", tire=f"{CAR}/{name}")], position=[x, 0, z], children=[
            model_shape("Rim", "sphere", "tyre", "wheel", scale=[0.3, 0.7, 0.7]),
        ])

    def sensor(name, z):
        return obj(name, [comp("BoxCollider", isTrigger=True, size=[0.3, 0.3, 0.3])],
                   tag="parkingtag", position=[0, 0.5, z])

    return obj(CAR, [
        comp("RigidBody", mass=1200, drag=0.15, angularDrag=0.5, friction=0.5, continuousCollision=True),
        comp("BoxCollider", size=[1.8, 0.8, 4.2], center=[0, 0.5, 0]),
        comp("Vehicle", frontWheels=[f"{CAR}/FL", f"{CAR}/FR"], rearWheels=[f"{CAR}/RL", f"{CAR}/RR"],
             engineForce=6000, topSpeed=14, reverseSpeed=5, brakeForce=9000, maxSteerAngle=35,
             frictionSlip=2.5, rollInfluence=0.1),
        comp("VehicleController", joystick="Ui/Controls/Stick", gasButton="Ui/Controls/Gas",
             brakeButton="Ui/Controls/Brake", steerRate=3),
        comp("management", BoostShow=f"{CAR}/BoostFlame"),
        comp("trailren", trailRendererObject="Trail"),
    ], tag="Player", position=START, children=[
        # The body in its paint, its floor at the collider's.
        model_shape("Body", "box", "car", "car_body", position=[0, -0.3, 0]),
        obj("BoostFlame", active=False, position=[0, 0.5, -2.5], children=[
            shape("Flame", "capsule", "flame", scale=[0.5, 0.7, 0.5], rotation=[90, 0, 0]),
        ]),
        sensor("SensorFront", 0.25),
        sensor("SensorRear", -0.25),
        obj("ChaseCam", [comp("Camera", fieldOfView=60, depth=2)], active=False,
            position=[0, 4.2, -8.5], rotation=[18, 0, 0]),
    ] + [obj(name, position=[x, 0, z]) for name, (x, z) in wheels.items()]
      + [tyre(name, x, z) for name, (x, z) in wheels.items()])


def trail():
    return obj("Trail", [comp("TrailRenderer", time=1.5)], active=False, position=START)


# ---------------------------------------------------------------------------
# The car park


def wall(name, position, size):
    return obj(name, [comp("BoxCollider", size=size)], position=position, children=[
        shape("Block", "box", "wall", scale=size),
    ])


def grounds():
    return obj("Grounds", children=[
        obj("Ground", [comp("BoxCollider", size=[200, 1, 200])], position=[0, -0.5, 0]),
        shape("Verge", "plane", "verge", scale=[20, 1, 20], position=[0, -0.01, 0]),
        shape("Asphalt", "plane", "asphalt", scale=[6, 1, 7], position=[0, 0, -5]),
        wall("WallNorth", [0, 1, 30.5], [62, 2, 1]),
        wall("WallSouth", [0, 1, -40.5], [62, 2, 1]),
        wall("WallEast", [30.5, 1, -5], [1, 2, 72]),
        wall("WallWest", [-30.5, 1, -5], [1, 2, 72]),
        # The entrance lane between two kerbs up to the barrier.
        wall("KerbWest", [-5, 0.3, -32], [1, 0.6, 16]),
        wall("KerbEast", [5, 0.3, -32], [1, 0.6, 16]),
    ] + bay_lines())


def bay_lines():
    lines = []
    for row, z in ROWS.items():
        for edge in range(-4, 6):
            x = (edge - 0.5) * BAY_WIDTH
            lines.append(shape(f"Line{row}{edge + 4}", "box", "line", scale=[0.12, 0.02, BAY_DEPTH],
                               position=[x, 0.01, z]))
        lines.append(shape(f"Back{row}", "box", "line", scale=[BAY_WIDTH * 9, 0.02, 0.12],
                           position=[0, 0.01, z + BAY_DEPTH / 2]))
    return lines


def barrier():
    return obj("Barrier", [
        comp("Animator", enabled=False, controller=asset("barrier")),
        comp("BoxCollider", isTrigger=True, size=[8, 3, 6], center=[4, 1.5, 0]),
        comp("dooranimation"),
    ], position=[-4, 0, -24], children=[
        shape("Arm", "box", "barrier", scale=[8, 0.2, 0.2], position=[4, 1.1, 0]),
        shape("Post", "box", "post", scale=[0.4, 1.4, 0.4], position=[0, 0.7, 0]),
    ])


def garage():
    # Walls round x 24, z -8; the door in the west wall, raised by the "Open door" button.
    return obj("Garage", position=[24, 0, -8], children=[
        wall("Back", [3, 1.5, 0], [0.5, 3, 8]),
        wall("North", [0, 1.5, 4], [6, 3, 0.5]),
        wall("South", [0, 1.5, -4], [6, 3, 0.5]),
        shape("Roof", "box", "garage", scale=[6.5, 0.3, 8.5], position=[0, 3.1, 0]),
        obj("Door", [
            comp("Animator", enabled=False, controller=asset("garagedoor")),
            comp("BoxCollider", size=[0.3, 3, 7.5]),
            comp("doorop", doorbtn="Ui/Controls/OpenDoor"),
        ], position=[-3, 1.5, 0], children=[shape("Panel", "box", "door", scale=[0.3, 3, 7.5])]),
        obj("Turntable", [comp("crorota")], position=[0.5, 0, 0], children=[
            shape("Plate", "box", "post", scale=[4, 0.1, 4], position=[0, 0.05, 0]),
            shape("Show", "box", "parked_yellow", scale=[1.8, 0.9, 4], position=[0, 0.55, 0]),
        ]),
    ])


def props():
    birds = [obj(f"Bird{i}", [comp("forward")], position=[-8 + 4 * i, 12 + i, -20], rotation=[-10, 20, 0],
                 children=[shape("Wings", "box", "bird", scale=[1.2, 0.1, 0.4])]) for i in range(3)]
    return obj("Props", children=[
        obj("Sign", [comp("Bus_Move")], position=[-8, 4, -26], children=[
            shape("Pole", "box", "post", scale=[0.2, 4, 0.2], position=[0, -2, 0]),
            shape("Board", "box", "sign", scale=[2.4, 1.2, 0.15]),
        ]),
        obj("Birds", children=birds),
        obj("Flare", [comp("m15Direction"), comp("RigidBody", useGravity=False)],
            position=[-20, 1, 25], rotation=[-60, 0, 0],
            children=[shape("Shell", "sphere", "flare", scale=[0.6, 0.6, 0.6])]),
        # The figure under a pivot: its cheer's keys are local to the attendant's place.
        obj("Attendant", position=[-7, 0, -24], children=[
            obj("Figure", [comp("Animator", controller=asset("attendant")), comp("animacon", poi="EndCanvas")], children=[
                model_shape("Body", "capsule", "attendant", "person_stout"),
            ]),
        ]),
        obj("Weather", [comp("raining", rain1="Props/Weather/Rain", bounce1="Props/Weather/Splashes")],
            children=[
                obj("Rain", [comp("ParticleSystem", emission=False)], position=[0, 20, -5]),
                obj("Splashes", [comp("ParticleSystem", emission=False)], position=[0, 0.1, -5]),
            ]),
    ])


# ---------------------------------------------------------------------------
# The levels


PARKED_COLOURS = ["parked_red", "parked_white", "parked_yellow", "parked_grey"]


def person(name, x, z, build, shirt):
    # The pivot at the person's middle: turning to face the car keeps the trigger volume where it is.
    return obj(name, [comp("walk"), comp("BoxCollider", isTrigger=True, size=[1.5, 1.6, 1.5])],
               position=[x, 1, z], children=[model_shape("Body", "capsule", shirt, build, position=[0, -1, 0])])


def crossing():
    stripes = [shape(f"Stripe{i}", "box", "zebra", scale=[0.6, 0.02, 3], position=[-3.5 + i, 0.01, 0])
               for i in range(0, 8, 2)]
    return obj("Crossing", [comp("walk1", rcccam=f"{CAR}/ChaseCam", rccanvas="Ui/Controls"),
                            comp("BoxCollider", isTrigger=True, size=[8, 2, 3], center=[0, 1, 0])],
               position=[0, 0, CROSSING_Z], children=stripes + [
                   # One waits beside the lane, one stands in it: the car reaches that one.
                   person("WalkerWest", -3.5, 3.2, "person_slim", "shirt"),
                   person("WalkerInLane", 0, 3.2, "person_tall", "shirt_red"),
               ])


def crossing_hint():
    # The crossing holds the car without a word from the game: the HUD says why beforehand.
    return layer("CrossingHint", [
        image("Backdrop", 20, 566, 600, 40, DARK),
        text("Label", 20, 566, 600, 40, "Zebra crossing ahead: cars wait 8 s for the walkers", 20, GOLD),
    ], sort=1)


def level(n):
    row, column = SPOT_ROWS[n - 1], SPOT_COLUMNS[n - 1]
    x, _, z = bay_centre(row, column)
    spot = obj("Spot", [
        comp("game", RccCanvas="Ui/Controls", EndCanvas="EndCanvas", tryBtn="EndCanvas/Try",
             nextBtn="EndCanvas/Next", imageFailed="EndCanvas/Failed", imageComplete="EndCanvas/Complete"),
        comp("BoxCollider", isTrigger=True, size=SPOT_SIZE, center=[0, 1, 0]),
    ], position=[x, 0, z], children=[
        shape("Glow", "box", "spot", scale=[BAY_WIDTH - 0.3, 0.03, BAY_DEPTH - 0.3], position=[0, 0.02, 0]),
        # Seen over the parked cars from anywhere in the car park.
        shape("Marker", "box", "spot", scale=[0.25, 1.2, 0.25], position=[0, 3.2, 0], rotation=[0, 45, 0]),
    ])
    parked = []
    for i, bay in enumerate(parked_bays(n)):
        px, _, pz = bay_centre(*bay)
        parked.append(obj(f"Parked{i}", [comp("BoxCollider", size=[1.8, 1.4, 4.2], center=[0, 0.7, 0])],
                          position=[px, 0, pz], children=[
                              model_shape("Body", "box", PARKED_COLOURS[i % 4], "car"),
                          ]))
    # Giving up is the level's loss: its own button, shown with its layout, ends its spot.
    # Shown by ParkingLevels only while the car is driven.
    give_up = layer("GiveUp", [
        scenelib.inked(button("Button", 1100, 360, 150, 60, "Give up", [bind(f"Levels/L{n}/Spot", "EndCan")], BUTTON),
                       WHITE),
    ], enabled=False, sort=2)
    children = [spot] + parked + ([crossing(), crossing_hint()] if n in CROSSING_LEVELS else []) + [give_up]
    return obj(f"L{n}", active=False, children=children)


def levels():
    count = len(SPOT_COLUMNS)
    numbers = range(1, count + 1)
    return obj("Levels", [comp("ParkingLevels", levels=[f"Levels/L{n}" for n in numbers], label="Ui/Hud/Level",
                               controls="Ui/Controls", endScreen="EndCanvas",
                               drivingOnly=[PAUSE_BUTTON] + [f"Levels/L{n}/GiveUp" for n in numbers])],
               children=[level(n) for n in range(1, count + 1)])


# ---------------------------------------------------------------------------
# Cameras


def cameras():
    intro_start = assets()["controllers"][asset("intro")]["states"][0]["keys"][0]
    return [
        obj("MapCam", [comp("Camera", fieldOfView=60, depth=1)], position=[0, 75, -5], rotation=[90, 0, 0]),
        # ParkingAnim1 before the intro camera: its start shows the controls and the intro's hides them.
        obj("MapSwitch", [comp("ParkingAnim1", rcc="Ui/Controls", rccamera=f"{CAR}/ChaseCam", crashed="MapCam")]),
        obj("IntroCam", [
            comp("Camera", fieldOfView=60, depth=3),
            comp("Animator", controller=asset("intro")),
            comp("ParkingAnim", rcc="Ui/Controls", rcccam=f"{CAR}/ChaseCam"),
        ], position=intro_start["position"], rotation=intro_start["rotation"]),
    ]


# ---------------------------------------------------------------------------
# The interface (reference 1280 x 720, y up)

NAV = "LevelNavigation"
PAUSE_BUTTON = "Ui/PauseButton"
BUTTON = [0.25, 0.35, 0.5, 0.9]  # white labels
ACTION = [0.85, 0.6, 0.15, 1]


def hud():
    return layer("Hud", [
        image("Backdrop", 20, 610, 600, 90, DARK),
        text("Title", 30, 660, 300, 36, "Parking", 30, GOLD),
        text("Level", 330, 660, 280, 36, "Level 1", 30, WHITE),
        text("Goal", 30, 618, 580, 40, "Drive into the green bay: W A S D or the arrows", 20, WHITE),
        scenelib.on_panel(text("RadarLabel", 660, 672, 200, 28, "Radar", 20, WHITE), pad=4),
        obj("Radar", [comp("Slider", **rect(660, 640, 240, 26), color=GREEN, value=0, hitTarget=False),
                      comp("testsc", slider="Ui/Hud/Radar", speed=RADAR_SPEED)]),
    ], sort=1)


# The window tags a keyed button with its key in its top right corner, in a band
# up to this share of the button's height: the label keeps to the rest.
KEY_TAG_BAND = 0.45


def keyed_button(name, x, y, w, h, label, on_click, color, key):
    """A button bound to `key` whose label sits below the key's tag."""
    b = button(name, x, y, w, h, label, on_click, color, key=key)
    b["children"] = [text("Label", x, y, w, round(h * (1 - KEY_TAG_BAND)), label, 26)]
    return b


def held(name, x, y, w, h, label, color):
    path = f"Ui/Controls/{name}"
    return obj(name, [
        comp("TouchButton", control=name.lower()),
        comp("Button", **rect(x, y, w, h), color=color, onDown=[bind(path, "press")], onUp=[bind(path, "release")]),
    ], [text("Label", x, y, w, h, label, 26)])


def controls():
    return layer("Controls", [
        obj("Stick", [comp("TouchJoystick", deadZone=0.1)]),
        image("JoystickRing", 60, 60, 220, 220, [1, 1, 1, 0.25]),
        image("JoystickKnob", 130, 130, 80, 80, [1, 1, 1, 0.6]),
        held("Gas", 1100, 40, 150, 150, "Gas", GREEN),
        held("Brake", 930, 40, 150, 110, "Brake", RED),
        keyed_button("Boost", 1100, 210, 150, 80, "Boost", [bind(CAR, "Boost")], ACTION, "B"),
        # A boost throws the car far past its top speed: the player learns it before pressing.
        scenelib.on_panel(text("BoostHint", 940, 296, 330, 26, "Boost: a burst to 50 m/s, brake with S", 17, GOLD), pad=4),
        scenelib.inked(keyed_button("Map", 1100, 520, 150, 70, "Map", [bind("MapSwitch", "MapBtn")], BUTTON, "M"), WHITE),
        scenelib.inked(keyed_button("Rain", 1100, 440, 150, 70, "Rain", [bind("Props/Weather", "rain")], BUTTON, "R"),
                       WHITE),
        scenelib.inked(keyed_button("OpenDoor", 900, 440, 180, 70, "Open door", [bind("Garage/Door", "open")], BUTTON,
                                    "O"), WHITE),
    ], sort=2)


def pause_menu():
    return layer("Pause", [
        image("Backdrop", 390, 160, 500, 420, DARK),
        text("Title", 390, 480, 500, 70, "Paused", 48, GOLD),
        button("Resume", 540, 380, 200, 70, "Resume", [bind(NAV, "Resume")], GREEN),
        button("Restart", 540, 290, 200, 70, "Restart", [bind(NAV, "Restart")]),
        button("Menu", 540, 200, 200, 70, "Main menu", [bind(NAV, "MainMenu")]),
    ], enabled=False, sort=22)


def end_screen():
    # Try and Next both play the level LevelNumber now holds: the next one after a win.
    return layer("EndCanvas", [
        # The shade covers the whole screen: nothing of the level under it takes a click.
        image("Shade", 0, 0, 1280, 720, [0, 0, 0, 0.55]),
        image("Backdrop", 290, 140, 700, 460, DARK),
        scenelib.with_jingle(image("Failed", 390, 450, 500, 110, RED, active=False, children=[
            text("Title", 390, 450, 500, 110, "Not parked: try again", 40),
        ]), won=False),
        scenelib.with_jingle(image("Complete", 390, 450, 500, 110, GREEN, active=False, children=[
            text("Title", 390, 450, 500, 110, "Parked!", 52),
        ]), won=True),
        obj("Try", active=False, children=[
            keyed_button("Button", 540, 300, 200, 80, "Try again", [bind(NAV, "Restart")], GREEN, "Return"),
        ]),
        obj("Next", active=False, children=[
            keyed_button("Button", 540, 300, 200, 80, "Next level", [bind(NAV, "Restart")], GREEN, "Return"),
        ]),
        button("Levels", 400, 180, 200, 70, "Levels", [bind("LevelPicker", "leave")]),
        button("Menu", 680, 180, 200, 70, "Menu", [bind(NAV, "MainMenu")]),
    ], enabled=False, sort=21)


def interface():
    return obj("Ui", children=[
        hud(),
        controls(),
        # Shown by ParkingLevels only while the car is driven.
        layer("PauseButton", [button("Pause", 1190, 640, 70, 60, "II", [bind(NAV, "pause")])], enabled=False,
              sort=20),
        pause_menu(),
    ])


def scene():
    return {
        "assets": assets(),
        "objects": [
            levels(),
            obj(NAV, [comp("Pause_quorvin", pauseCanvas="Ui/Pause", button=NAV), comp("AudioSource", clip="click")]),
            obj("LevelPicker", [comp("level_picker", mode="parking")]),
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            grounds(),
            barrier(),
            garage(),
            car(),
            trail(),
            props(),
        ] + cameras() + [
            interface(),
            end_screen(),
        ],
    }


def files():
    return {SCENE: scene()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
