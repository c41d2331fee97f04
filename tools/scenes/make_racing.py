#!/usr/bin/env python3
"""Writes the racing mode: scenes/racemenu.json, the race menu "PlayScreen"
(twelve race levels, four modes on three tracks), and scenes/race.json, the
race "Game" (three closed tracks, the player's car and five rivals). Both
files are made by this script: edit the script, run it, and commit them.

    tools/scenes/make_racing.py             # writes the scenes
    tools/scenes/make_racing.py --check     # lists each committed file that differs; exit 1 if any
    tools/scenes/make_racing.py --root DIR  # writes (or checks) them under DIR instead

The race menu: four mode buttons down the left (LevelSetting's Animtr shows
each mode's row of three level buttons, one a track, to their right); levels
2 to 12 are locked until lockNumb reaches them. A level button fills the
information panel (mode, goal picture and count, racers, track map, the
mode's text) with Race and Back; Race shows the loading layer and loads
"Game". "Main menu" goes back to the game chooser.

The race (metres, y up, z forward). One flat field (its top at y 0) holds the
three tracks, each where the set-up puts its grid: track 1 about (530, 542)
heading 275, track 2 about (472, 736) heading 262, track 3 about (688, 1080)
heading 180. A track is built in its own frame, x to the right of the grid's
heading and z along it, then turned by the heading about the grid's middle:
an eight-sided loop (a rectangle with its corners cut at 45 degrees) whose
first side is the start straight, ROAD wide, with a wall down both edges. The
start straight begins BEHIND m behind the grid; the finish (and, on knockout
levels, the knockout volume) crosses it just behind the last car of the grid,
so a car has driven a lap when it next crosses. The start line stands just
ahead of the grid and goes 25 s into the race.

Everything that only matters on one track rides in that track's waypoint set
("Routes/WayPoint1" to "WayPoint3"), which the set-up shows for the chosen
track alone: the waypoints (the loop's corners), the rivals' waypoint drivers,
a switched-off driver for the player's car (an autopilot for demos and tests)
and the finish volume. The knockout volumes sit under "Knockout", shown only on
knockout levels.

Cars: a 1200 kg body on four wheel rays, rear-wheel drive, settling near 39.6
m/s at full throttle (engine force falling to nothing at 40 m/s against the
body's drag), near 8 m/s in reverse, the tyres letting go a little in the
corners. A car's origin is the middle of its body, riding half a metre over
its wheels' centres (the grid's 0.2 m puts it down with a small hop): a car
that hits a wall there scrapes along it instead of rolling over. the nitro pushes the player's car to 50 m/s
and it slows back afterwards. The five player models share one spot (the
set-up shows the one of BusNumber, the Mercedes for a fresh store; the scene
itself shows the Jafreerson, which a BusNumber outside 0 to 4 leaves on), the
rivals stand on their grid spots. The chase camera follows
whichever car is tagged "Player".
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, rect, text, image, button, layer,  # noqa: E402
                      WHITE, GOLD, DARK, GREEN, RED)
import scenelib  # noqa: E402

MENU_SCENE = "scenes/racemenu.json"
RACE_SCENE = "scenes/race.json"
TABLES = "tests/scenes/tables/racing.json"
CHOOSER_MODE = "PlayScreen"  # the race menu's name in the build: the chooser's Racing button loads it

# ---------------------------------------------------------------------------
# The race levels, as the menu names them (the game's race table has the rest)

PLAYER_CARS = ["Jafreerson", "Smithcoupe", "Shubert", "Mercedes", "Lassiter"]
RIVALS = [f"{name}AI" for name in PLAYER_CARS]
AUTOPILOT_CAR = "Mercedes"  # the car of BusNumber 0, the one a fresh store races
SCENE_CAR = "Jafreerson"  # the model the scene shows for a BusNumber outside 0 to 4
MODES = [("classic", "Classic", "c"), ("knockout", "Knockout", "k"), ("tim", "Time Trial", "t"),
         ("one", "One vs One", "o")]

# The grids the set-up uses (the tracks are built around them): the heading, the
# player's spot and the rivals' (JafreersonAI to LassiterAI).
GRIDS = {
    1: (275, (540, 0.2, 545), [(520, 0.2, 546), (530, 0.2, 540), (538, 0.2, 538), (520, 0.2, 542), (530, 0.2, 545)]),
    2: (262, (480, 0.2, 740), [(465, 0.2, 737), (472, 0.2, 732), (480, 0.2, 735), (460, 0.2, 731), (472, 0.2, 738)]),
    3: (180, (685, 0.5, 1090), [(685, 0.5, 1070), (690, 0.5, 1080), (691, 0.5, 1088), (690, 0.5, 1070),
                                (685, 0.5, 1080)]),
}
# Each track's loop in its own frame: the straight's length ahead, the loop's
# width and the side it turns to (+1 right, -1 left), and the corners' cut.
TRACKS = {1: (460, 170, -1, 30), 2: (420, 220, 1, 35), 3: (340, 190, -1, 30)}
ROAD = 22  # m wide
BEHIND = 60  # m of the start straight behind the grid's middle
WALL_HEIGHT = 1.2
WALL_STOPS = 3.6  # m: the walls stop a car this high, so a crash never vaults one
WALL_THICKNESS = 1.0
FIELD = (500, 800, 1000, 1000)  # the field's middle x, z and its size along x, z

# ---------------------------------------------------------------------------
# Track geometry


def grid_middle(track):
    _, player, rivals = GRIDS[track]
    spots = [player] + rivals
    return (sum(p[0] for p in spots) / len(spots), sum(p[2] for p in spots) / len(spots))


def to_world(track, lx, lz):
    """A point of the track's own frame in the world (x, z)."""
    heading = math.radians(GRIDS[track][0])
    cx, cz = grid_middle(track)
    return (cx + lx * math.cos(heading) + lz * math.sin(heading),
            cz - lx * math.sin(heading) + lz * math.cos(heading))


def to_local(track, x, z):
    heading = math.radians(GRIDS[track][0])
    cx, cz = grid_middle(track)
    dx, dz = x - cx, z - cz
    return (dx * math.cos(heading) - dz * math.sin(heading), dx * math.sin(heading) + dz * math.cos(heading))


def grid_extent(track):
    """The nearest and furthest grid spots along the heading, in the track's frame."""
    _, player, rivals = GRIDS[track]
    along = [to_local(track, p[0], p[2])[1] for p in [player] + rivals]
    return min(along), max(along)


def loop(track):
    """The loop's corners in the track's frame, in driving order from the end of the start straight."""
    length, width, side, cut = TRACKS[track]
    start, end = -BEHIND, length
    w = side * width
    c = side * cut
    return [(0, end - cut), (c, end), (w - c, end), (w, end - cut),
            (w, start + cut), (w - c, start), (c, start), (0, start + cut)]


def offset_loop(points, distance):
    """The loop moved `distance` to the right of the driving direction at every corner (mitred)."""
    out = []
    n = len(points)
    for i in range(n):
        px, pz = points[i - 1]
        x, z = points[i]
        nx, nz = points[(i + 1) % n]
        a = _unit(x - px, z - pz)
        b = _unit(nx - x, nz - z)
        # The right of a heading (dx, dz) is (dz, -dx); the mitre halves the two sides' normals.
        mx, mz = a[1] + b[1], -a[0] - b[0]
        m = _unit(mx, mz)
        scale = distance / max(0.2, m[0] * a[1] - m[1] * a[0])
        out.append((x + m[0] * scale, z + m[1] * scale))
    return out


def _unit(x, z):
    length = math.hypot(x, z)
    return (x / length, z / length)


def r(value, digits=2):
    return round(value, digits)


def yaw_of(dx, dz):
    return r(math.degrees(math.atan2(dx, dz)) % 360)


def strip(name, material, a, b, width, height, y, extend=0.0):
    """A box from a to b (world x, z) on the ground: a road piece or a wall."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az) + extend
    return shape(name, "box", material, scale=[r(width), r(height), r(length)],
                 position=[r((ax + bx) / 2), r(y), r((az + bz) / 2)], rotation=[0, yaw_of(bx - ax, bz - az), 0])


def wall(name, a, b):
    o = strip(name, "wall", a, b, WALL_THICKNESS, WALL_HEIGHT, WALL_HEIGHT / 2, extend=WALL_THICKNESS)
    reach = WALL_STOPS / WALL_HEIGHT  # in the wall's own units
    o["components"].append(comp("BoxCollider", size=[1, r(reach), 1], center=[0, r((reach - 1) / 2), 0]))
    return o


def across(track, name, lz, depth, components=None, children=None, active=None):
    """An object across the start straight at `lz` of the track's frame, turned with the track."""
    x, z = to_world(track, 0, lz)
    extra = {} if active is None else {"active": active}
    return obj(name, components, children, position=[r(x), 0, r(z)], rotation=[0, GRIDS[track][0], 0], **extra)


def line_volume(size_z=3):
    return comp("BoxCollider", isTrigger=True, size=[ROAD, 4, size_z], center=[0, 2, 0])


def finish_place(track):
    return grid_extent(track)[0] - 6


def road(track):
    corners = [to_world(track, x, z) for x, z in loop(track)]
    pieces = [strip(f"Piece{i}", "road", corners[i], corners[(i + 1) % len(corners)], ROAD, 0.04, 0.02,
                    extend=ROAD * 0.42) for i in range(len(corners))]
    local = loop(track)
    outer = [to_world(track, x, z) for x, z in offset_loop(local, ROAD / 2 + WALL_THICKNESS / 2)]
    inner = [to_world(track, x, z) for x, z in offset_loop(local, -(ROAD / 2 + WALL_THICKNESS / 2))]
    # The loop turns to one side: the walls on that side are the inner ones.
    walls = [wall(f"Right{i}", outer[i], outer[(i + 1) % len(outer)]) for i in range(len(outer))]
    walls += [wall(f"Left{i}", inner[i], inner[(i + 1) % len(inner)]) for i in range(len(inner))]
    near, far = grid_extent(track)
    return obj(f"Track{track}", children=[
        obj("Road", children=pieces),
        obj("Walls", children=walls),
        across(track, f"StartLine{track}", far + 5, 1, children=[
            shape("Stripe", "box", "start", scale=[ROAD, 0.05, 1.5], position=[0, 0.05, 0]),
            shape("PostLeft", "box", "gantry", scale=[0.6, 6, 0.6], position=[-ROAD / 2 - 0.5, 3, 0]),
            shape("PostRight", "box", "gantry", scale=[0.6, 6, 0.6], position=[ROAD / 2 + 0.5, 3, 0]),
            shape("Banner", "box", "start", scale=[ROAD + 1.6, 1.2, 0.4], position=[0, 6.2, 0]),
        ]),
        across(track, f"EndLine{track}", finish_place(track), 1, children=[
            shape("Chequer", "box", "finish", scale=[ROAD, 0.05, 2], position=[0, 0.05, 0]),
            shape("Banner", "box", "finish", scale=[ROAD + 1.6, 1.2, 0.4], position=[0, 6.2, 0]),
            shape("PostLeft", "box", "gantry", scale=[0.6, 6, 0.6], position=[-ROAD / 2 - 0.5, 3, 0]),
            shape("PostRight", "box", "gantry", scale=[0.6, 6, 0.6], position=[ROAD / 2 + 0.5, 3, 0]),
        ]),
    ] + nitro_cans(track))


def nitro_cans(track):
    """Two drums on the far straight: running into one empties the nitro gauge."""
    length, width, side, cut = TRACKS[track]
    cans = []
    for i, lz in enumerate((length * 0.55, length * 0.35)):
        lx = side * width + (ROAD / 4 if i == 0 else -ROAD / 4)
        x, z = to_world(track, lx, lz)
        cans.append(obj(f"Nitro{i + 1}", [
            comp("RigidBody", mass=40, drag=0.5, angularDrag=0.5),
            comp("BoxCollider", size=[1.2, 1.6, 1.2], center=[0, 0.8, 0]),
            comp("NosOff", sld="Ui/Hud/Nitro", nos=f"Tracks/Track{track}/Nitro{i + 1}"),
        ], position=[r(x), 0.05, r(z)], children=[
            shape("Drum", "capsule", "drum", scale=[1.2, 0.8, 1.2], position=[0, 0.8, 0]),
        ]))
    return cans


def route(track):
    """The waypoint set of a track: the waypoints, the drivers that follow them and the finish volume."""
    name = f"WayPoint{track}"
    points = [obj(f"P{i}", position=[r(x), 0, r(z)])
              for i, (x, z) in enumerate(to_world(track, lx, lz) for lx, lz in loop(track))]
    paths = [f"Routes/{name}/P{i}" for i in range(len(points))]
    drivers = [obj(rival, [comp("WaypointDriver", vehicle=f"Rivals/{rival}", waypoints=paths,
                                targetSpeed=speed, cornerSpeed=RIVAL_CORNER, deceleration=9, reachRadius=10)])
               for rival, speed in zip(RIVALS, RIVAL_SPEEDS)]
    # The player's car on autopilot: switched off; a demo or a test switches it on.
    autopilot = obj("Autopilot", [comp("WaypointDriver", enabled=False, vehicle=f"Cars/{AUTOPILOT_CAR}",
                                       waypoints=paths, targetSpeed=34, cornerSpeed=RIVAL_CORNER, deceleration=9,
                                       reachRadius=10)])
    finish = across(track, "Finish", finish_place(track), 1, [
        line_volume(),
        comp("RaceFinish", WinorFail="Ui/Result", WFText="Ui/Result/Position"),
    ])
    return obj(name, active=track == 1, children=points + [obj("Drivers", children=drivers + [autopilot]), finish])


# Rivals' straight-line speeds, JafreersonAI to LassiterAI: a spread around the player's top speed.
RIVAL_SPEEDS = [33, 35, 31, 36, 32]
RIVAL_CORNER = 20


def knockout_volumes():
    return obj("Knockout", [comp("GameManagement", knockout="Knockout")], active=False, children=[
        across(track, f"Track{track}", finish_place(track) + 1.5, 1, [
            line_volume(),
            comp("CheckKnock", knock="Ui/Hud/Knock", WinorFail="Ui/Result", WFText="Ui/Result/Position"),
        ], children=[
            shape("Gate", "box", "knockout", scale=[ROAD + 1.6, 0.6, 0.4], position=[0, 7.2, 0]),
        ]) for track in (1, 2, 3)
    ])


# ---------------------------------------------------------------------------
# Cars

WHEELS = {"FrontLeft": (-0.82, 1.35), "FrontRight": (0.82, 1.35), "RearLeft": (-0.82, -1.3),
          "RearRight": (0.82, -1.3)}
RIDE = 0.5  # m: the body's middle, the car's origin, rides this high over the wheels' centres
WHEEL_Y = -0.2  # the wheels' centres against the car's origin at full rest length
CAR = {
    "engineForce": 12000, "topSpeed": 40, "reverseSpeed": 8, "brakeForce": 14000, "maxSteerAngle": 24,
    "frictionSlip": 1.4, "suspensionStiffness": 35, "suspensionDamping": 4.5, "rollInfluence": 0.05,
}
CAR_COLOURS = {
    "Jafreerson": [0.85, 0.2, 0.15, 1], "Smithcoupe": [0.15, 0.4, 0.85, 1], "Shubert": [0.95, 0.75, 0.1, 1],
    "Mercedes": [0.8, 0.8, 0.85, 1], "Lassiter": [0.2, 0.65, 0.3, 1],
}


def car_model(car):
    """The body model of one of PLAYER_CARS: each has its own shape (tools/models/make_models.py)."""
    return f"car_{car.lower()}"


def car_body(name, mirrored, rival):
    """A car `name` in the paint and shape of the player's car `mirrored` (itself, or the one a rival
    mirrors)."""
    wheels = [obj(wheel, position=[x, WHEEL_Y, z], children=[
        scenelib.model_shape("Tyre", "sphere", "tyre", "wheel", scale=[0.35, 0.7, 0.7])])
        for wheel, (x, z) in WHEELS.items()]
    path = f"{'Rivals' if rival else 'Cars'}/{name}"
    components = [
        comp("RigidBody", mass=1200, drag=0.012, angularDrag=0.4, friction=0.3),
        comp("BoxCollider", size=[1.8, 0.7, 4.2], center=[0, 0.25, 0]),
        comp("Vehicle", frontWheels=[f"{path}/FrontLeft", f"{path}/FrontRight"],
             rearWheels=[f"{path}/RearLeft", f"{path}/RearRight"], **CAR),
    ]
    if not rival:
        components.append(comp("VehicleController", joystick="Ui/Controls/Stick", gasButton="Ui/Controls/Gas",
                               brakeButton="Ui/Controls/Brake", steerRate=3))
    children = [
        # The body in its paint, standing where the wheels touch the ground.
        scenelib.model_shape("Body", "box", mirrored.lower(), car_model(mirrored),
                             position=[0, WHEEL_Y - 0.35, 0]),
    ] + wheels
    if not rival:
        children.append(obj("Flame", [comp("ParticleSystem", emission=False)], tag="nos",
                            position=[0, 0.1, -2.3]))
    return obj(name, components, children, tag="Vehicle" if rival else "Player")


def cars():
    _, player, rivals = GRIDS[1]
    heading = GRIDS[1][0]
    models = []
    for name in PLAYER_CARS:
        car = car_body(name, name, False)
        car["active"] = name == SCENE_CAR
        car["position"] = list(player)
        car["rotation"] = [0, heading, 0]
        models.append(car)
    opponents = []
    for name, spot in zip(RIVALS, rivals):
        car = car_body(name, PLAYER_CARS[RIVALS.index(name)], True)
        car["position"] = list(spot)
        car["rotation"] = [0, heading, 0]
        opponents.append(car)
    return [obj("Cars", children=models), obj("Rivals", children=opponents)]


# ---------------------------------------------------------------------------
# Camera, set-up and the interface (reference 1280 x 720, y up)


def camera_controller():
    """The set-up's booleans turn the camera to the chosen track's heading once; the chase takes over."""
    states = [{"name": "grid", "loop": True}, {"name": "follow", "loop": True}]
    transitions = []
    for track in (1, 2, 3):
        states.append({"name": f"track{track}", "duration": 0.1,
                       "keys": [{"time": 0, "rotation": [0, GRIDS[track][0], 0]}]})
        transitions.append({"from": "grid", "to": f"track{track}", "when": [{"param": f"R{track}", "equals": True}]})
        transitions.append({"from": f"track{track}", "to": "follow", "exitTime": True})
    return {"default": "grid", "parameters": {"R1": False, "R2": False, "R3": False}, "states": states,
            "transitions": transitions}


def chase_camera():
    _, player, _ = GRIDS[1]
    return obj("RccCamera", [
        comp("Camera", fieldOfView=50, depth=1),
        comp("Animator", controller="rcc"),
        comp("PlayCamera", distance=7, height=2.4, sterBtn="Ui/Controls/Steer", btn="steer_buttons",
             tilt="steer_tilt"),
    ], position=[player[0] + 7, 2.6, player[2]], rotation=[0, GRIDS[1][0], 0])


def setup():
    fields = {name: f"Cars/{name}" for name in PLAYER_CARS}
    fields.update({name: f"Rivals/{name}" for name in RIVALS})
    fields.update({f"WayPoint{t}": f"Routes/WayPoint{t}" for t in (1, 2, 3)})
    fields.update(knockout="Knockout", RccCamera="RccCamera")
    fields.update({f"StartLine{t}": f"Tracks/Track{t}/StartLine{t}" for t in (1, 2, 3)})
    fields.update({f"EndLine{t}": f"Tracks/Track{t}/EndLine{t}" for t in (1, 2, 3)})
    return obj("RaceSetup", [comp("CarGet", **fields)])


BUTTON = [0.2, 0.3, 0.45, 0.85]  # white labels
PEDAL = [0.25, 0.6, 0.3, 1]


def touch_pedal(name, x, label, colour):
    path = f"Ui/Controls/{name}"
    return obj(name, [
        comp("TouchButton", control=name.lower()),
        comp("Button", **rect(x, 40, 150, 150), color=colour, onDown=[bind(path, "press")],
             onUp=[bind(path, "release")]),
    ], [text("Label", x, 40, 150, 150, label, 28)])


def nitro_button():
    """Held: the push and the flame; let go, both stop."""
    x, y, w, h = 1080, 220, 150, 80
    return obj("Boost", [comp("Button", **rect(x, y, w, h), color=[0.95, 0.5, 0.1, 0.9], key="N",
                              onDown=[bind("Nitro", "fire"), bind("Nitro", "Onfunc")],
                              onUp=[bind("Nitro", "stop"), bind("Nitro", "Offfunc")])],
               [text("Label", x, y, w, h, "Nitro", 26)])


def controls():
    return layer("Controls", [
        obj("Stick", [comp("TouchJoystick", deadZone=0.1)]),
        image("JoystickRing", 50, 40, 200, 200, [1, 1, 1, 0.25]),
        image("JoystickKnob", 110, 100, 80, 80, [1, 1, 1, 0.6]),
        scenelib.on_panel(text("Keys", 20, 250, 300, 30, "W A S D / arrows: drive", 20, WHITE)),
        scenelib.inked(touch_pedal("Brake", 900, "Brake", [0.8, 0.25, 0.2, 1]), WHITE),
        touch_pedal("Gas", 1080, "Gas", PEDAL),
        nitro_button(),
        obj("Steer", [comp("Image", **rect(1190, 560, 70, 60), sprite="steer_icon"),
                      comp("Button", **rect(1190, 560, 70, 60), onClick=[bind("RccCamera", "ChangeCaring")])],
            [text("Label", 1190, 560, 70, 60, "Steer", 18, WHITE)]),
    ], sort=2)


def hud():
    return layer("Hud", [
        image("Backdrop", 20, 620, 370, 84, DARK),
        obj("Mode", [comp("Image", **rect(30, 630, 64, 64), sprite="hud_lap"), comp("LevelInstr",
            kltimage="Ui/Hud/Mode", knock="hud_knock", lap="hud_lap", time="hud_time")]),
        text("Title", 104, 660, 276, 36, "Race", 30, GOLD),
        text("Goal", 104, 628, 276, 30, "Beat them to the line!", 20, WHITE),
        text("Knock", 440, 560, 400, 60, "", 44, RED),
        scenelib.on_panel(text("NitroLabel", 1080, 330, 150, 26, "Nitro", 20, WHITE), pad=4),
        obj("Nitro", [comp("Slider", **rect(1080, 310, 150, 18), color=[0.95, 0.5, 0.1, 1], value=1,
                           hitTarget=False)]),
    ], sort=1)


def result_panel():
    return layer("Result", [
        image("Shade", 0, 0, 1280, 720, [0, 0, 0, 0.45]),
        image("Backdrop", 340, 220, 600, 300, [0.05, 0.07, 0.12, 0.95]),
        text("Title", 340, 420, 600, 80, "Race over", 52, GOLD),
        text("Position", 340, 320, 600, 80, "", 48, WHITE),
        text("Next", 340, 240, 600, 50, "Back to the race menu...", 26, WHITE),
    ], sort=10, active=False)


def pause_layers():
    """The pause button and its menu: back to the race, the race again, the race menu or the main menu."""
    return [
        layer("PauseButton", [button("Pause", 1190, 640, 70, 60, "II", [bind("Pause", "pause")])], sort=3),
        layer("Pause", [
            image("Backdrop", 390, 140, 500, 440, [0.05, 0.07, 0.12, 0.95]),
            text("Title", 390, 490, 500, 70, "Paused", 48, GOLD),
            button("Resume", 540, 400, 200, 70, "Resume", [bind("Pause", "Resume")], GREEN),
            button("Restart", 540, 315, 200, 70, "Restart", [bind("Pause", "Restart")]),
            button("RaceMenu", 540, 230, 200, 70, "Race menu", [bind("Pause", "play")]),
            button("MainMenu", 540, 145, 200, 70, "Main menu", [bind("Pause", "MainMenu")]),
        ], enabled=False, sort=12),
    ]


def race_interface():
    return obj("Ui", children=[hud(), controls(), result_panel()] + pause_layers())


def race_assets():
    colours = {
        "grass": [0.3, 0.5, 0.25, 1], "road": [0.22, 0.22, 0.24, 1], "wall": [0.85, 0.85, 0.85, 1],
        "start": [1, 1, 1, 1], "finish": [0.1, 0.1, 0.1, 1], "gantry": [0.85, 0.2, 0.15, 1],
        "knockout": [0.9, 0.15, 0.1, 1], "drum": [0.1, 0.45, 0.95, 1], "tyre": [0.08, 0.08, 0.08, 1],
        "glass": [0.15, 0.2, 0.3, 1], "lamp": [1, 0.95, 0.7, 1],
    }
    colours.update({name.lower(): c for name, c in CAR_COLOURS.items()})
    rcc = camera_controller()
    return {
        "materials": {name: {"color": c} for name, c in colours.items()},
        "sprites": {"hud_lap": {"color": [0.25, 0.6, 0.9, 1]}, "hud_knock": {"color": [0.9, 0.25, 0.2, 1]},
                    "hud_time": {"color": [0.95, 0.75, 0.15, 1]}, "steer_buttons": {"color": [0.3, 0.4, 0.6, 0.9]},
                    "steer_icon": {"color": [0.3, 0.3, 0.3, 0.9]},
                    "steer_tilt": {"color": [0.45, 0.25, 0.6, 0.9]}},
        "controllers": {"rcc": rcc},
        "clips": dict(scenelib.MACHINE_CLIPS),
        "models": scenelib.models(*(car_model(car) for car in PLAYER_CARS), "wheel"),
    }


def race_scene():
    fx, fz, sx, sz = FIELD
    return {
        "assets": race_assets(),
        # The set-up first in scene order: it places the cars before their bodies go live.
        "objects": [
            setup(),
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            obj("Field", [comp("BoxCollider", size=[sx, 1, sz], center=[0, -0.5, 0])], position=[fx, 0, fz],
                children=[shape("Grass", "plane", "grass", scale=[sx / 10, 1, sz / 10])]),
            obj("Tracks", children=[road(t) for t in (1, 2, 3)]),
        ] + cars() + [
            obj("Routes", children=[route(t) for t in (1, 2, 3)]),
            knockout_volumes(),
            obj("Nitro", [comp("NitroBoost", gauge="Ui/Hud/Nitro", push=10), comp("nosPlayScreen")]),
            # The pause menu; its "play" leads back to the race menu.
            obj("Pause", [comp("Pause_quorvin", pauseCanvas="Ui/Pause", button="Pause"),
                          comp("level_picker", mode=CHOOSER_MODE), comp("AudioSource", clip="click")]),
            chase_camera(),
            race_interface(),
        ],
    }


# ---------------------------------------------------------------------------
# The race menu

LEVEL_COLOUR = [1, 0.8, 0.4, 1]  # light: black labels read on it, greyed out under a lock too
LOCKED = [0.1, 0.1, 0.1, 0.75]
MENU_BACKDROP = [0.1, 0.12, 0.2, 1]


def level_button(level, x, y):
    b = button(f"Level{level}", x, y, 170, 80, f"Track {(level - 1) % 3 + 1}", [bind("RaceMenu", f"Level{level}")],
               LEVEL_COLOUR)
    if level > 1:
        b["components"][0]["fields"]["interactable"] = False
        # The veil greys the track's name out; "Locked" sits below the name, not over it.
        b["children"].append(image("Lock", x, y, 170, 80, LOCKED, children=[
            text("Label", x, y + 4, 170, 22, "Locked", 16, [0.8, 0.8, 0.8, 1])]))
    return b


def mode_rows():
    rows = []
    for row, (op, label, _) in enumerate(MODES):
        y = 470 - 105 * row
        levels = [level_button(3 * row + t, 330 + 190 * (t - 1), y) for t in (1, 2, 3)]
        rows.append(scenelib.inked(button(f"Mode{row + 1}", 60, y, 230, 80, label, [bind("RaceMenu", op)], BUTTON),
                                   WHITE))
        rows.append(obj(f"Row{row + 1}", children=[obj(f"Level{3 * row + t}Slot", active=False, children=[levels[t - 1]])
                                                   for t in (1, 2, 3)]))
    return rows


def slot_path(level):
    row = (level - 1) // 3 + 1
    return f"Ui/Menu/Row{row}/Level{level}Slot"


def info_panel():
    return obj("Info", active=False, children=[
        image("Backdrop", 900, 90, 350, 560, [0.05, 0.07, 0.12, 0.95]),
        obj("Mode", [comp("Image", **rect(920, 560, 70, 70), sprite="mode_classic")]),
        text("ModeLabel", 1000, 575, 240, 40, "Mode", 24, GOLD),
        obj("Goal", [comp("Image", **rect(920, 480, 70, 60), sprite="goal_laps")]),
        text("GoalCount", 1000, 485, 120, 50, "1", 36, WHITE),
        text("RacersLabel", 1110, 520, 130, 24, "Racers", 18, WHITE),
        text("Racers", 1120, 485, 110, 40, "6", 32, WHITE),
        obj("Map", [comp("Image", **rect(920, 360, 310, 110), sprite="map1")]),
        text("Descr", 915, 185, 320, 165, "", 17, WHITE),
        button("Race", 1080, 105, 150, 70, "Race", [bind("RaceMenu", "race")], GREEN),
        button("Back", 920, 105, 140, 70, "Back", [bind("RaceMenu", "back")]),
    ])


def race_menu_fields():
    fields = dict(
        btn=[f"{slot_path(level)}/Level{level}" for level in range(2, 13)],
        loc=[f"{slot_path(level)}/Level{level}/Lock" for level in range(2, 13)],
        button="Click", RaceButton="RaceClick", loading="Ui/Loading", instr="Ui/Menu/Info",
        mode="Ui/Menu/Info/Mode", clasmode="mode_classic", knockmode="mode_knockout", timemode="mode_time",
        onemode="mode_one", lap="Ui/Menu/Info/Goal", laps="goal_laps", knocks="goal_knocks", time="goal_time",
        lapknocktime="Ui/Menu/Info/GoalCount", racernum="Ui/Menu/Info/Racers", carname="Ui/Menu/Car/Name",
        maps="Ui/Menu/Info/Map", map1="map1", map2="map2", map3="map3", Descr="Ui/Menu/Info/Descr",
    )
    groups = {}
    for row, (_, _, letter) in enumerate(MODES):
        for t in (1, 2, 3):
            groups[f"{letter}{t}"] = slot_path(3 * row + t)
    groups["button"] = "Click"
    return fields, groups


def race_menu():
    fields, groups = race_menu_fields()
    menu_layer = layer("Menu", [
        image("Backdrop", 0, 0, 1280, 720, MENU_BACKDROP),
        text("Title", 40, 600, 800, 80, "Racing", 56, GOLD),
        text("Hint", 60, 560, 800, 36, "Pick a mode, then a track", 24, WHITE),
        obj("Car", children=[
            text("Label", 520, 620, 160, 40, "Your car:", 24, WHITE),
            text("Name", 680, 620, 200, 40, "Car", 28, GOLD),
        ]),
    ] + mode_rows() + [
        info_panel(),
        button("MainMenu", 40, 30, 220, 60, "Main menu", [bind("Leave", "leave")]),
    ])
    loading = layer("Loading", [
        image("Backdrop", 0, 0, 1280, 720, [0.05, 0.05, 0.1, 1]),
        text("Label", 440, 330, 400, 60, "Loading...", 44, WHITE),
    ], enabled=False, sort=5)
    sprites = {
        "mode_classic": [0.25, 0.6, 0.9, 1], "mode_knockout": [0.9, 0.25, 0.2, 1],
        "mode_time": [0.95, 0.75, 0.15, 1], "mode_one": [0.6, 0.35, 0.8, 1],
        "goal_laps": [0.3, 0.7, 0.9, 1], "goal_knocks": [0.85, 0.3, 0.25, 1], "goal_time": [0.9, 0.8, 0.3, 1],
        "map1": [0.3, 0.5, 0.3, 1], "map2": [0.45, 0.4, 0.25, 1], "map3": [0.3, 0.4, 0.55, 1],
    }
    return {
        "assets": {"sprites": {name: {"color": c} for name, c in sprites.items()},
                   "clips": dict(scenelib.MACHINE_CLIPS, engine_start={"length": 0.6})},
        "objects": [
            obj("Click", [comp("AudioSource", clip="click")]),
            obj("RaceClick", [comp("AudioSource", clip="engine_start")]),
            obj("RaceMenu", [comp("LevelSetting", **fields), comp("Animtr", **groups)]),
            obj("ModeButtons", [comp("LevelFirst")]),
            obj("Leave", [comp("level_picker", mode=CHOOSER_MODE)]),
            obj("Ui", children=[menu_layer, loading]),
        ],
    }


def tables():
    """The numbers this script shares with the game's code, for the test that compares them."""
    return {
        "about": "Written by tools/scenes/make_racing.py with the race scenes: what they repeat from the game's code",
        "grids": [{"track": t, "heading": h, "player": list(p), "rivals": [list(v) for v in rv]}
                  for t, (h, p, rv) in GRIDS.items()],
    }


def files():
    return {MENU_SCENE: race_menu(), RACE_SCENE: race_scene(), TABLES: tables()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
