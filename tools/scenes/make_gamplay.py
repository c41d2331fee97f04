#!/usr/bin/env python3
"""Writes scenes/gamplay.json, the hunt scene: both worlds on one terrain and
all twenty level set-ups. scenes/gamplay.json is made by this script: edit the
script, run it, and commit both. It also writes tests/scenes/tables/hunt.json,
the game's numbers this script repeats from the game's code (kill targets,
prey tags, carcass displays), which a test compares with the code.

    tools/scenes/make_gamplay.py             # writes both files
    tools/scenes/make_gamplay.py --check     # lists each committed file that differs; exit 1 if any
    tools/scenes/make_gamplay.py --root DIR  # writes (or checks) them under DIR instead
    tools/scenes/make_gamplay.py --layout    # prints each level's prey and where it stands

Layout (metres, y up, z forward). The crocodile starts at "pos" (0, 0, -30)
facing +z, inside a fence round the map. Each level set-up holds its own prey,
spread over the world's open ground from a first one in sight ahead of the
start to the far side, clear of houses, trees, rocks and water: people take
turns walking a circuit of their own (running and screaming when the
crocodile comes near) and standing idle until it reaches them; animals wander
and turn back at whatever solid they walk into. The people walking their
circuits and the idle dancers (x 45 to 85) are shared by every level, and the
village's animal pens (x -85 to -45) stand in environment 1 only; both are
held back until the instructions are dismissed. Environment 1 dresses the
terrain as a village with a pond, environment 2 as a savanna with a river;
both lie on the one terrain. Houses, trees, rocks, fences and pens are solid:
the crocodile's controller stops at them; the reeds and stones along the
water's shores are scenery, without colliders.

A bite needs the crocodile model's trigger volume to meet the prey first and
its root's within the next 0.5 s. All are spheres about the crocodile's middle
(an approach from any side meets them alike). The model's outer sphere reaches
more than one step of the fastest approach (a sprint at a fleeing person)
beyond the root's, so it meets the prey steps before the root's does, never in
the same step (where the root's would come first, in scene order). Prey that
brushes past in the outer ring for longer than 0.5 s meets the model's inner
sphere, just outside the root's, on its way in: a fresh contact a moment
before the root's. So walking into prey bites it whatever came before, at any
speed above half a metre a second. The prey's solid body (radius 0.5) stops
the crocodile's capsule well inside the root's reach. Every prey's collider sits on a child of the prey object, since a
bite hides the collider's parent.

The play camera rides on the crocodile and orbits a point above its back, in
the crocodile's own space: it starts straight behind at the lowest pitch the
orbit allows (where a drag's first pitch lands), a drag of 10 pixels turns it
3 degrees, and the pitch limits keep it above the ground.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, rect, text, image, button, layer,  # noqa: E402
                      WHITE, GOLD, DARK, RED, GREEN)
import scenelib  # noqa: E402

SCENE = "scenes/gamplay.json"
TABLES = "tests/scenes/tables/hunt.json"

# The rewarded-bonus button of the end screen needs the ad placements' types in
# the build (OstrelAdsRewardedButton1).
WITH_REWARDED_BUTTON = True

# ---------------------------------------------------------------------------
# The game's numbers. Those the game's code holds too are written into TABLES,
# and a test fails when the two differ.

ENVIRONMENTS = (1, 2)
LEVELS = range(1, 11)  # the levels of each environment

# Prey to eat in each level of each environment (thirdpe::killTarget).
KILL_TARGETS = {
    1: [1, 2, 3, 5, 7, 8, 11, 15, 17, 18],
    2: [1, 2, 3, 4, 5, 7, 8, 12, 16, 20],
}

# Prey tag -> the name its kind goes by in the scene, and its look; the tags in
# the order of the game's preyTags.
PREY_KINDS = {
    "civil1": ("Villager", "person", "shirt_red"),
    "civil2": ("Farmer", "person", "shirt_blue"),
    "civil3": ("Fisher", "person", "shirt_green"),
    "civil4": ("Hiker", "person", "shirt_orange"),
    "civil5": ("Tourist", "person", "shirt_purple"),
    "civil6": ("Worker", "person", "shirt_yellow"),
    "chicken": ("Chicken", "bird", "chicken"),
    "horse": ("Horse", "beast", "horse"),
    "stag": ("Stag", "beast", "stag"),
    "cow": ("Cow", "beast", "cow"),
    "sheep": ("Sheep", "small", "sheep"),
    "goat": ("Goat", "small", "goat"),
    "zebra": ("Zebra", "beast", "zebra"),
}

# The carcass display of each tag: civls entry i shows CARCASSES[i]'s colour.
CARCASSES = ["civil1", "civil2", "civil3", "civil4", "civil5", "civil6",
             "chicken", "goat", "horse", "cow", "zebra", "stag"]
# Tags without a display of their own show another tag's.
SHARED_CARCASSES = {"sheep": "civil6"}


def carcass_of(tag):
    """The civls entry a bite of prey tagged `tag` shows."""
    return CARCASSES.index(SHARED_CARCASSES.get(tag, tag))


# The order in which each environment hands out its prey kinds.
ENV_PREY = {
    1: ["chicken", "civil1", "cow", "civil2", "sheep", "civil3", "goat", "civil4",
        "horse", "civil5", "chicken", "civil6", "cow"],
    2: ["stag", "civil1", "zebra", "civil2", "goat", "civil3", "horse", "civil4",
        "cow", "civil5", "sheep", "civil6", "chicken"],
}

# The intro camera's last state: reaching it hands the view to the crocodile (ParkingAnim).
INTRO_END = "New State"

START = (0, 0, -30)
MAP_HALF = 90  # the fence round the map stands this far from the middle on each side
FENCE_LENGTH = 180  # the model "boundary_fence" (make_models.py's BOUNDARY_LENGTH): one side of the map

# What stands on each world, as (x, z, clearance): no prey starts within the
# clearance (houses, trees, rocks, water, the pens and the shared circuits).
OBSTACLES = {
    1: [(-36, -10, 11), (-36, 8, 11), (36, -40, 11), (36, 30, 11), (-30, -36, 8), (30, 12, 8),
        (-14, 34, 8), (14, 36, 8), (0, 45, 19), (-65, -25, 24), (-65, 25, 24)],
    2: [(-36, -20, 8), (34, -44, 8), (-30, 30, 8), (30, 28, 8), (-40, 0, 10), (40, -8, 10)],
}
PREY_AREA = {1: (-44, 40, -60, 30), 2: (-44, 40, -60, 36)}  # x from, x to, z from, z to
WATER_EDGE = {1: None, 2: 44}  # the river's near bank: no prey starts past it
SPOT_STEP = 10
START_CLEARANCE = 10  # no prey starts this near the crocodile
AHEAD = (0, -18)  # a level's first prey stands nearest this point, in sight ahead of the start
CIRCUIT_HALF = 6  # a walker's circuit: a square 12 m across round its spot
PEOPLE = [tag for tag, kind in ((t, k[1]) for t, k in PREY_KINDS.items()) if kind == "person"]


def prey_spots(env):
    """Where prey may start on a world, nearest the point ahead of the start first."""
    x0, x1, z0, z1 = PREY_AREA[env]
    spots = []
    for x in range(x0, x1 + 1, SPOT_STEP):
        for z in range(z0, z1 + 1, SPOT_STEP):
            if math.dist((x, z), START[::2]) < START_CLEARANCE:
                continue
            if any(math.dist((x, z), (ox, oz)) < c for ox, oz, c in OBSTACLES[env]):
                continue
            if WATER_EDGE[env] is not None and z > WATER_EDGE[env] - CIRCUIT_HALF:
                continue
            spots.append((x, 0, z))
    return sorted(spots, key=lambda p: (math.dist(p[::2], AHEAD), p))


def spare_prey(target):
    """Prey a level holds: its target and a quarter more, at least two more."""
    return target + max(2, math.ceil(target / 4))


def level_name(env, level):
    return f"Env{env}Level{level}"




def level_prey(env, level):
    """[(name, tag, (x, y, z), life)] of one level set-up, spread from near the start to far."""
    spots = prey_spots(env)
    count = spare_prey(KILL_TARGETS[env][level - 1])
    assert count <= len(spots), (env, level, count, len(spots))
    kinds = ENV_PREY[env]
    out = []
    persons = 0
    for i in range(count):
        tag = kinds[(i + level - 1) % len(kinds)]
        spot = spots[(i * len(spots)) // count]
        life = "wander"  # animals wander; people take turns walking a circuit and standing idle
        if tag in PEOPLE:
            life = "walk" if persons % 2 == 0 else "idle"
            persons += 1
        out.append((f"{PREY_KINDS[tag][0]}{i + 1}", tag, spot, life))
    return out


# ---------------------------------------------------------------------------
# Assets


def assets():
    textures = dict(scenelib.SKINS, **{
        "grass": {"color": [0.38, 0.62, 0.26, 1], "pattern": "grass"},
        "savanna": {"color": [0.82, 0.72, 0.45, 1], "pattern": "grass"},
        "hide_cow": {"color": [0.95, 0.95, 0.95, 1], "pattern": "spots"},
        "hide_zebra": {"color": [0.95, 0.95, 0.95, 1], "pattern": "stripes"},
        "ripples": {"color": [1, 1, 1, 1], "pattern": "water"},
    })
    colours = {
        "terrain": [0.4, 0.55, 0.3, 1],
        "water": [0.2, 0.45, 0.8, 0.7],
        "wall": [0.85, 0.8, 0.7, 1],
        "roof": [0.6, 0.2, 0.15, 1],
        "trunk": [0.4, 0.25, 0.1, 1],
        "leaves": [0.15, 0.45, 0.15, 1],
        "acacia": [0.45, 0.55, 0.2, 1],
        "rock": [0.5, 0.5, 0.5, 1],
        "fence": [0.55, 0.4, 0.25, 1],
        "waypoint": [1, 1, 1, 0.15],
        "flag": [0.9, 0.9, 0.2, 1],
        "bird": [0.95, 0.95, 0.95, 1],
        "fish": [0.9, 0.5, 0.2, 1],
        "skin_person": [0.9, 0.75, 0.6, 1],
        "shirt_red": [0.85, 0.2, 0.2, 1],
        "shirt_blue": [0.2, 0.3, 0.85, 1],
        "shirt_green": [0.2, 0.7, 0.3, 1],
        "shirt_orange": [0.95, 0.55, 0.15, 1],
        "shirt_purple": [0.55, 0.25, 0.7, 1],
        "shirt_yellow": [0.95, 0.85, 0.2, 1],
        "chicken": [1, 1, 0.95, 1],
        "horse": [0.45, 0.28, 0.15, 1],
        "stag": [0.65, 0.45, 0.25, 1],
        "sheep": [0.92, 0.92, 0.88, 1],
        "goat": [0.6, 0.55, 0.5, 1],
        "carcass": [0.55, 0.05, 0.05, 1],
        "swim": [0.8, 0.9, 1, 0.6],
    }
    materials = dict(scenelib.CROCODILE_MATERIAL)
    for name, colour in colours.items():
        materials[name] = {"color": colour}
    materials["terrain"] = {"texture": "grass"}
    materials["sand"] = {"texture": "savanna"}
    materials["cow"] = {"texture": "hide_cow"}
    materials["zebra"] = {"texture": "hide_zebra"}
    materials["water"] = {"texture": "ripples", "color": colours["water"]}

    croc_controller = {
        "default": "idle",
        "parameters": {"bite": False, "death": False, "Blend": 0.0, "swim": False},
        "states": [
            {"name": "idle", "loop": True},
            {"name": "walk", "loop": True},
            {"name": "swim", "loop": True},
            {"name": "bite", "duration": 0.5},
            {"name": "dead"},
        ],
        "transitions": [
            {"from": "any", "to": "dead", "when": [{"param": "death", "equals": True}]},
            {"from": "dead", "to": "idle", "when": [{"param": "death", "equals": False}]},
            {"from": "idle", "to": "bite", "when": [{"param": "bite", "equals": True}]},
            {"from": "walk", "to": "bite", "when": [{"param": "bite", "equals": True}]},
            {"from": "swim", "to": "bite", "when": [{"param": "bite", "equals": True}]},
            {"from": "bite", "to": "idle", "exitTime": True, "when": [{"param": "bite", "equals": False}]},
            {"from": "idle", "to": "walk", "when": [{"param": "Blend", "greater": 0.2}]},
            {"from": "walk", "to": "idle", "when": [{"param": "Blend", "less": 0.2}]},
            {"from": "walk", "to": "swim", "when": [{"param": "swim", "equals": True}]},
            {"from": "swim", "to": "walk", "when": [{"param": "swim", "equals": False}]},
            {"from": "swim", "to": "idle", "when": [{"param": "Blend", "less": 0.2}]},
        ],
    }
    intro_controller = {
        "states": [
            {
                "name": "flight",
                "duration": 4,
                "keys": [
                    {"time": 0, "position": [0, 40, -90], "rotation": [35, 0, 0]},
                    {"time": 2, "position": [0, 14, -52], "rotation": [22, 0, 0]},
                    {"time": 4, "position": [0, 4, -39], "rotation": [15, 0, 0]},
                ],
            },
            {"name": INTRO_END},
        ],
        "transitions": [{"from": "flight", "to": INTRO_END, "exitTime": True}],
    }
    walker = {
        "default": "walk",
        "parameters": {"run": False},
        "states": [{"name": "walk", "loop": True}, {"name": "run", "loop": True}],
        "transitions": [
            {"from": "walk", "to": "run", "when": [{"param": "run", "equals": True}]},
            {"from": "run", "to": "walk", "when": [{"param": "run", "equals": False}]},
        ],
    }
    dancer = {
        "default": "dance",
        "parameters": {"run": False},
        "states": [{"name": "dance", "loop": True}, {"name": "run", "loop": True},
                   {"name": "walk", "loop": True}],
        "transitions": [
            {"from": "dance", "to": "run", "when": [{"param": "run", "equals": True}]},
            {"from": "walk", "to": "run", "when": [{"param": "run", "equals": True}]},
            {"from": "run", "to": "walk", "when": [{"param": "run", "equals": False}]},
        ],
    }
    return {
        "textures": textures,
        "materials": materials,
        "clips": {
            "click": {"length": 0.2},
            "step": {"length": 0.6},
            "swim": {"length": 1.5},
            "scream": {"length": 1.2},
            "bite": {"length": 0.4},
            **scenelib.JINGLE_CLIPS,
        },
        "controllers": {"croc": croc_controller, "intro": intro_controller,
                        "walker": walker, "dancer": dancer},
        "models": scenelib.models(*scenelib.MODELS),
    }


# ---------------------------------------------------------------------------
# The level manager, the level outcome and the pause menu


def level_manager():
    levels, panels = [], []
    for env in ENVIRONMENTS:
        for level in LEVELS:
            levels.append(f"Levels/{level_name(env, level)}")
            panels.append(f"Ui/Instructions/{level_name(env, level)}")
    return obj("LevelManager", [comp(
        "mange_quorvin",
        levels=levels,
        instructions=panels,
        tim=False,
        cam2="Croc/PlayCam",
        anicam=["IntroCam"],
        mobilecon="Ui/Mobile",
        loadi="Ui/Hud/Status",
        env1="Env1",
        env2="Env2",
        terr="Terrain",
        timebtns="Ui/Hud/TimeButtons",
        mainSlider="Ui/Hud/Status/Meter",
        timerr=0,
        croc="Ui/Hud/Warning",
        instruction="Ui/Instructions/Frame",
        loading="Ui/Loading",
        levelset=False,
        levelnumber=0,
        endcanvas="Ui/EndLoad",
        joystick="Ui/Mobile/JoystickRing",
        joystickimage="Ui/Mobile/JoystickKnob",
        arrow2sprint="Ui/Mobile/Arrow2Sprint",
        humans1="People",
        animals=ANIMALS,
    )])


def level_outcome():
    return obj("LevelOutcome", [comp(
        "script_handler",
        EndCanvas="Ui/End",
        MOBILE="Ui/Mobile",
        StarNumber=0,
        imageFailed="Ui/End/Failed",
        imageComplete="Ui/End/Complete",
        star1="Ui/Hud/Star1",
        star2="Ui/Hud/Star2",
        star3="Ui/Hud/Star3",
        succespanel="Ui/Hud/Success",
        s1="Ui/End/S1",
        s2="Ui/End/S2",
        s3="Ui/End/S3",
        scor="Ui/End/Score",
        scor2="Ui/End/Bonus",
        cam1="Croc/DeathCam",
        cam2="Croc/PlayCam",
        extra="Ui/Hud/Objective",
        thircam="ThirdCam",
        thir="Ui/Instructions/Frame",  # level 1's help goes with the level
    )])


def pause_menu():
    return obj("LevelNavigation", [
        comp("Pause_quorvin", pauseCanvas="Ui/Pause", button="LevelNavigation"),
        comp("AudioSource", clip="click"),
    ])


# ---------------------------------------------------------------------------
# The crocodile

PLUS_ONE = "Feedback/PlusOne"  # the "+1" a bite pops by the kill counter
TURN_RATE = 120            # degrees a second at the controller's turning speed of 1
BITE_RADIUS = 0.8          # the root's volume
CONTACT_RADIUS = 1.05      # the model's: 0.25 m more, over a 0.02 s step at 7.5 m/s, 0.5 s at 0.5 m/s
CLOSE_CONTACT_RADIUS = 0.92  # the model's inner sphere: a contact again just before the root's
CAMERA_PIVOT = 0.6         # the orbited point, above the crocodile's back
CAMERA_DISTANCE = 9
CAMERA_PITCH = (14, 45)    # degrees: the orbit's lowest and highest pitch


def bite_feedback():
    """The "+1" a bite shows by the kill counter until the kill counts."""
    return layer("Feedback", [
        text("PlusOne", 1040, 566, 200, 56, "+1", 44, GOLD, active=False),
    ], sort=2)


def crocodile():
    carcasses = []
    for i, tag in enumerate(CARCASSES):
        material = PREY_KINDS[tag][2] if PREY_KINDS[tag][1] != "person" else "carcass"
        # At the mouth; each bite shows one, and its cue crunches, splashes and pops a "+1".
        path = f"Croc/Carcasses/C{i}"
        carcasses.append(obj(f"C{i}", [
            comp("AudioSource", clip="bite"),
            comp("BiteCue", sound=path, effect=f"{path}/Splash", popup=PLUS_ONE),
        ], active=False, position=[0, 0.3, 1.6], children=[
            scenelib.model_shape("Meat", "box", "carcass", "carcass"),
            scenelib.model_shape("Hide", "sphere", material, "hide", position=[0, 0.3, 0]),
            obj("Splash", [comp("ParticleSystem", playOnCreate=False)], position=[0, 0.4, 0.3]),
        ]))

    def sound(name, clip):
        return obj(name, [comp("AudioSource", clip=clip, loop=True)])

    orbit = {"distance": CAMERA_DISTANCE, "xSpeed": 15, "ySpeed": 10,
             "yMinLimit": CAMERA_PITCH[0], "yMaxLimit": CAMERA_PITCH[1]}
    low = math.radians(CAMERA_PITCH[0])
    camera_at = [0, round(CAMERA_PIVOT + CAMERA_DISTANCE * math.sin(low), 3),
                 round(-CAMERA_DISTANCE * math.cos(low), 3)]
    return obj("Croc", tag="Player", position=list(START), components=[
        comp("thirdpe",
             mobile="Ui/Mobile",
             civls=[f"Croc/Carcasses/C{i}" for i in range(12)],
             valus="Ui/Hud/Status/Kills",
             kj="Ui/Mobile/Sprint",
             mainSlider="Ui/Hud/Status/Stamina",
             swim1="Croc/Swim1",
             walk1="Croc/Walk1",
             walk2="Croc/Walk2",
             swim3="Croc/SwimFx"),
        comp("SphereCollider", isTrigger=True, radius=BITE_RADIUS, center=[0, 0.5, 0]),
        comp("ThirdPersonController", joystick="Ui/Mobile/Stick", sprintButton="Ui/Mobile/Sprint",
             steerFromFacing=True, turnRate=TURN_RATE, turnEase=0.15),
    ], children=[
        obj("Model", [
            comp("Animator", controller="croc"),
            comp("crocanicontrol"),
            comp("SphereCollider", isTrigger=True, radius=CONTACT_RADIUS, center=[0, 0.5, 0]),
            comp("SphereCollider", isTrigger=True, radius=CLOSE_CONTACT_RADIUS, center=[0, 0.5, 0]),
        ], scenelib.crocodile_shapes()),
        sound("Walk1", "step"),
        sound("Walk2", "step"),
        sound("Swim1", "swim"),
        obj("SwimFx", [comp("ParticleSystem")], active=False, children=[
            shape("Splash", "sphere", "swim", scale=[1.6, 0.3, 1.6], position=[0, 0.2, 0]),
        ]),
        obj("Carcasses", children=carcasses),
        obj("CameraPivot", position=[0, CAMERA_PIVOT, 0]),
        obj("PlayCam", [
            comp("Camera", enabled=False, depth=1),
            comp("AnotherCamera", target="Croc/CameraPivot", **orbit),
        ], position=camera_at, rotation=[CAMERA_PITCH[0], 0, 0]),
        obj("DeathCam", [comp("Camera", depth=2)], active=False, position=[0, 7, 6],
            rotation=[50, 180, 0]),
    ])


# ---------------------------------------------------------------------------
# The terrain and the two worlds


def house(name, x, z, turn=0):
    return obj(name, [comp("BoxCollider", size=[6, 3, 5], center=[0, 1.5, 0])],
               position=[x, 0, z], rotation=[0, turn, 0], children=[
        scenelib.model_shape("Shape", "box", "wall", "house"),
    ])


def tree(name, x, z, leaves="leaves", height=4):
    model = "acacia" if leaves == "acacia" else "tree"
    return obj(name, [comp("BoxCollider", size=[0.8, height, 0.8], center=[0, height / 2, 0])],
               position=[x, 0, z], children=[
        scenelib.model_shape("Shape", "sphere", leaves, model, scale=[height / 4] * 3),
    ])


def rock(name, x, z, size):
    return obj(name, [comp("SphereCollider", radius=size / 2, center=[0, size * 0.2, 0])], position=[x, 0, z],
               children=[scenelib.model_shape("Stone", "sphere", "rock", "rock", scale=[size, size * 0.6, size])])


def boundary():
    """The fence round the map: it stops the crocodile and turns wandering animals back."""
    span = 2 * MAP_HALF
    assert span == FENCE_LENGTH, "make the boundary fence model as long as a side of the map"
    sides = [("North", 0, MAP_HALF, span, 0.6), ("South", 0, -MAP_HALF, span, 0.6),
             ("West", -MAP_HALF, 0, 0.6, span), ("East", MAP_HALF, 0, 0.6, span)]
    # The model "boundary_fence" is one side, along x: turned for the sides along z.
    return obj("Boundary", children=[
        obj(name, [comp("BoxCollider", size=[sx, 2, sz], center=[0, 1, 0])], position=[x, 0, z],
            children=[scenelib.model_shape("Rail", "box", "fence", "boundary_fence",
                                           rotation=[0, 90, 0] if sz > sx else None)])
        for name, x, z, sx, sz in sides
    ])


EDGE_LENGTH = 12  # one "water_edge" model's stretch of shore


def shore(width, depth, sides):
    """Scenery along the water's `sides` ("near" -z, "far" +z, "west" -x, "east" +x): the model
    "water_edge" laid end to end, its reeds and stones facing the water, inside the map's fence."""
    edges = []
    for side in sides:
        across, along = (depth, width) if side in ("near", "far") else (width, depth)
        turn = {"near": 0, "far": 180, "west": 90, "east": 270}[side]
        reach = min(along, 2 * MAP_HALF)
        count = max(1, round(reach / EDGE_LENGTH))
        for i in range(count):
            offset = (i + 0.5) * reach / count - reach / 2
            edge = -across / 2
            x, z = {"near": (offset, edge), "far": (-offset, -edge), "west": (edge, -offset),
                    "east": (-edge, offset)}[side]
            edges.append(scenelib.model_shape(f"{side.capitalize()}{i + 1}", "box", "rock", "water_edge",
                                              position=[x, 0, z], rotation=[0, turn, 0],
                                              scale=[reach / count / EDGE_LENGTH, 1, 1]))
    return obj("Shore", children=edges)


def water(env, name, x, z, width, depth, birds_name, birds, sides=("near", "far")):
    """A water volume, reeds and stones along its shores, and the proximity group that shows its
    wildlife."""
    return obj(name, position=[x, 0, z], children=[
        obj("Water", [comp("BoxCollider", isTrigger=True, size=[width, 2, depth], center=[0, 0, 0])],
            tag="water", children=[
                shape("Surface", "plane", "water", scale=[width / 10, 1, depth / 10], position=[0, 0.02, 0]),
            ]),
        shore(width, depth, sides),
        obj(birds_name, [
            comp("enmemyonoff", a=f"{env}/{name}/{birds_name}/Flock"),
            comp("BoxCollider", isTrigger=True, size=[width + 16, 6, depth + 16], center=[0, 1, 0]),
        ], [obj("Flock", active=False, children=birds)]),
    ])


def environment_1():
    birds = [scenelib.model_shape(f"Bird{i + 1}", "sphere", "bird", "bird",
                                  position=[-8 + 4 * i, 3 + (i % 2), (i % 3) - 1]) for i in range(5)]
    return obj("Env1", active=False, children=[
        house("House1", -36, -10, 90),
        house("House2", -36, 8, 90),
        house("House3", 36, -40, 0),
        house("House4", 36, 30, 180),
        tree("Tree1", -30, -36),
        tree("Tree2", 30, 12),
        tree("Tree3", -14, 34),
        tree("Tree4", 14, 36),
        water("Env1", "Pond", 0, 45, 24, 12, "PondBirds", birds, ("near", "far", "west", "east")),
        animals(),
    ])


def environment_2():
    # The model faces +z: turned to swim along the river.
    fish = [scenelib.model_shape(f"Fish{i + 1}", "sphere", "fish", "fish", position=[-20 + 8 * i, 0.3, (i % 2) * 2 - 1],
                                 rotation=[0, 90 if i % 2 else -90, 0]) for i in range(6)]
    return obj("Env2", active=False, children=[
        shape("Sand", "plane", "sand", scale=[20, 1, 6], position=[0, 0.01, -10]),
        tree("Acacia1", -36, -20, "acacia", 5),
        tree("Acacia2", 34, -44, "acacia", 5),
        tree("Acacia3", -30, 30, "acacia", 5),
        tree("Acacia4", 30, 28, "acacia", 5),
        rock("Rock1", -40, 0, 4),
        rock("Rock2", 40, -8, 3),
        water("Env2", "River", 0, 55, 200, 14, "RiverFish", fish),
    ])


def terrain():
    return obj("Terrain", [comp("BoxCollider", size=[200, 1, 200], center=[0, -0.55, 0])],
               tag="terrian1", active=False, children=[
                   shape("Ground", "plane", "terrain", scale=[20, 1, 20]),
               ])


# ---------------------------------------------------------------------------
# Prey


def prey_body(tag, extra_components=None, build=0):
    """The body of prey tagged `tag`; a person comes in the build `build` picks (its shirt is the tag's)."""
    look, material = PREY_KINDS[tag][1], PREY_KINDS[tag][2]
    components = [comp("SphereCollider", radius=0.5, center=[0, 0.5, 0])] + (extra_components or [])
    model = scenelib.PERSON_BUILDS[build % len(scenelib.PERSON_BUILDS)] if look == "person" else tag
    fallback = {"person": "capsule", "bird": "sphere"}.get(look, "box")
    shapes = [scenelib.model_shape("Shape", fallback, material, model)]
    return obj("Body", components, shapes, tag=tag)


def circuit_round(x, z):
    h = CIRCUIT_HALF
    return [(x - h, z - h), (x + h, z - h), (x + h, z + h), (x - h, z + h)]


def prey(setup, name, tag, position, life, turn, build=0):
    """One prey of a level set-up at `setup`: a walker on its own circuit, an idle
    person that wakes when the crocodile comes, or an animal that wanders."""
    path = f"{setup}/Prey/{name}"
    x, _, z = position
    if life == "wander":
        body = prey_body(tag, [comp("RigidBody", useGravity=False, isKinematic=True), comp("animalmov", Y=path)])
        return [obj(name, position=list(position), rotation=[0, turn, 0], children=[body])]
    circuit = f"{setup}/Prey/{name}Circuit"
    components = walker(path, circuit, 1.4 if life == "walk" else 1.5, enabled=life == "walk")
    if life == "idle":
        components.append(comp("hiphop"))
    return [waypoints(f"{name}Circuit", circuit_round(x, z)),
            obj(name, components, [prey_body(tag, build=build)], position=[x - CIRCUIT_HALF, 0, z - CIRCUIT_HALF])]


def level_setup(env, level):
    setup = f"Levels/{level_name(env, level)}"
    animals = []
    for i, (name, tag, pos, life) in enumerate(level_prey(env, level)):
        animals += prey(setup, name, tag, pos, life, (i * 67) % 360, build=i + level)
    return obj(level_name(env, level), active=False, children=[
        obj("Marker", position=[0, 0, -26], children=[
            # The model "marker" is the pole and its flag (in the flag's colour).
            scenelib.model_shape("Pole", "box", "flag", "marker", position=[-3, 1.5, 0]),
        ]),
        obj("Prey", children=animals),
    ])


def levels():
    return obj("Levels", children=[level_setup(env, level) for env in ENVIRONMENTS for level in LEVELS])


def waypoints(name, corners):
    return obj(name, children=[
        obj(f"W{i}", [comp("BoxCollider", isTrigger=True, size=[2, 2, 2], center=[0, 1, 0])],
            position=[x, 0, z], children=[shape("Mark", "box", "waypoint", scale=[0.6, 0.05, 0.6])])
        for i, (x, z) in enumerate(corners)
    ])


def walker(path, circuit, speed, enabled=True):
    """The components of a person at `path` on a navigation agent walking the four
    waypoints of the circuit at `circuit`; one that is not enabled stands idle
    (dancing) until the crocodile wakes it (hiphop)."""
    w = [f"{circuit}/W{i}" for i in range(4)]
    return [
        comp("NavAgent", enabled=None if enabled else False, speed=speed, stoppingDistance=0.2),
        comp("Animator", controller="walker" if enabled else "dancer"),
        comp("agent_script", enabled=None if enabled else False,
             target_0=w[0], target_1=w[1], target_2=w[2], target_3=w[3],
             target1=w[0], target2=w[1], target3=w[2], target4=w[3],
             scream=path),
        comp("AudioSource", clip="scream"),
        comp("SphereCollider", isTrigger=True, radius=4, center=[0, 0.5, 0]),
    ]


def people():
    circuit_a = [(45, -40), (75, -40), (75, -10), (45, -10)]
    circuit_b = [(45, 10), (75, 10), (75, 40), (45, 40)]
    circuit_c = [(55, -75), (80, -75), (80, -55), (55, -55)]
    persons = []
    for build, (name, tag, circuit, corners, start, speed) in enumerate([
        ("Stroller1", "civil1", "CircuitA", circuit_a, 0, 1.5),
        ("Stroller2", "civil4", "CircuitA", circuit_a, 2, 1.2),
        ("Stroller3", "civil2", "CircuitB", circuit_b, 0, 1.4),
        ("Stroller4", "civil5", "CircuitB", circuit_b, 2, 1.6),
    ]):
        x, z = corners[start]
        persons.append(obj(name, walker(f"People/{name}", f"People/{circuit}", speed),
                           [prey_body(tag, build=build)], position=[x, 0, z]))
    dancers = []
    for build, (name, tag, (x, z)) in enumerate([("Dancer1", "civil3", (60, -65)), ("Dancer2", "civil6", (70, -65))]):
        dancers.append(obj(name, walker(f"People/{name}", "People/CircuitC", 1.5, enabled=False) + [
            comp("hiphop"),
        ], [prey_body(tag, build=build + 1)], position=[x, 0, z]))
    return obj("People", children=[
        waypoints("CircuitA", circuit_a),
        waypoints("CircuitB", circuit_b),
        waypoints("CircuitC", circuit_c),
    ] + persons + dancers)


def pen(name, cx, cz, size, herd):
    half = size / 2
    fences = []
    for i, (x, z, sx, sz) in enumerate([(0, -half, size + 1, 0.4), (0, half, size + 1, 0.4),
                                         (-half, 0, 0.4, size + 1), (half, 0, 0.4, size + 1)]):
        fences.append(obj(f"Fence{i + 1}", [comp("BoxCollider", size=[sx, 1.6, sz], center=[0, 0.8, 0])],
                          position=[x, 0, z]))
    # The sides' colliders hold the herd; the model "pen" (20 m across) draws them, posts, rails and a
    # shut gate facing the village (a patch of yard where the model cannot be read).
    ring = scenelib.model_shape("Ring", "plane", "fence", "pen", position=[0, 0.01, 0],
                                scale=[size / 20, 1, size / 20])
    animals = []
    for i, (tag, x, z, turn) in enumerate(herd):
        kind = PREY_KINDS[tag][0]
        body = prey_body(tag, [
            comp("RigidBody", useGravity=False, isKinematic=True),
            comp("animalmov", Y=f"{ANIMALS}/{name}/{kind}{i + 1}"),
        ])
        animals.append(obj(f"{kind}{i + 1}", position=[x, 0, z], rotation=[0, turn, 0], children=[body]))
    return obj(name, position=[cx, 0, cz], children=fences + [ring] + animals)


ANIMALS = "Env1/Animals"  # the village's pens, held back until the instructions are dismissed


def animals():
    return obj("Animals", children=[
        pen("Pen1", -65, -25, 20, [("cow", -4, -3, 90), ("horse", 3, 4, 0), ("goat", 0, -6, 270)]),
        pen("Pen2", -65, 25, 20, [("sheep", -5, 0, 0), ("zebra", 4, -2, 90), ("stag", 0, 5, 180),
                                   ("chicken", 6, 6, 270)]),
    ])


# ---------------------------------------------------------------------------
# Cameras


def intro_camera():
    return obj("IntroCam", [
        comp("Camera", depth=3),
        comp("Animator", enabled=False, controller="intro"),
        comp("ParkingAnim", rcc="Ui/Hud", rcccam="ThirdCam"),
    ], active=False, position=[0, 40, -90], rotation=[35, 0, 0])


def third_camera():
    # The overview camera: turned in place by a drag, seen only while the play camera is off.
    return obj("ThirdCam", [comp("Camera"), comp("swipe", cam="ThirdCam")], active=False,
               position=[0, 60, -95], rotation=[35, 0, 0])


# ---------------------------------------------------------------------------
# The interface (reference 1280 x 720, y up)


def hud():
    # The meters only show values: fingers pass through them to the game (a drag turns the camera).
    # Texts over the 3D view stand on dark panels, so they read whatever the view shows.
    panel = scenelib.PANEL_DARK
    status = obj("Status", children=[
        obj("MetersBack", [comp("Image", **rect(30, 582, 340, 130), color=panel, hitTarget=False)]),
        obj("KillsBack", [comp("Image", **rect(1030, 620, 220, 92), color=panel, hitTarget=False)]),
        text("MeterLabel", 40, 676, 160, 30, "Hunger", 22, WHITE),
        obj("Meter", [comp("Slider", **rect(40, 646, 320, 28), color=GREEN, value=1, hitTarget=False)]),
        text("StaminaLabel", 40, 612, 160, 26, "Stamina", 18, WHITE),
        obj("Stamina", [comp("Slider", **rect(40, 590, 220, 20), color=GOLD, value=1, hitTarget=False)]),
        text("KillsLabel", 1040, 676, 200, 30, "Prey left", 22, WHITE),
        text("Kills", 1040, 626, 200, 48, "0", 40, WHITE),
    ])
    return layer("Hud", [
        status,
        image("Star1", 560, 650, 44, 44, GOLD),
        image("Star2", 618, 650, 44, 44, GOLD),
        image("Star3", 676, 650, 44, 44, GOLD),
        obj("Warning", [comp("Image", **rect(440, 550, 400, 44), color=panel, hitTarget=False)],
            [text("Words", 440, 550, 400, 44, "You are starving! Hunt!", 30, [1, 0.55, 0.5, 1])], active=False),
        obj("Objective", [comp("Image", **rect(430, 598, 420, 40), color=panel, hitTarget=False)],
            [text("Words", 440, 600, 400, 36, "Eat before the hunger meter runs empty", 20, WHITE)]),
        obj("TimeButtons", active=False, children=[
            button("Pause", 1190, 440, 70, 60, "II", [bind("LevelNavigation", "pause")]),
        ]),
        obj("Success", [comp("Image", **rect(340, 380, 600, 80), color=panel, hitTarget=False)],
            [text("Words", 340, 380, 600, 80, "Well fed!", 56, GOLD)], active=False),
    ], sort=1)


def mobile():
    return layer("Mobile", [
        # The ring is a button without bindings: a finger that goes down on it is the
        # interface's, so it steers the stick and never turns the camera.
        obj("Stick", [comp("TouchJoystick", deadZone=0.1, pad="Ui/Mobile/JoystickRing",
                           knob="Ui/Mobile/JoystickKnob")]),
        obj("JoystickRing", [comp("Button", **rect(60, 60, 220, 220), color=[1, 1, 1, 0.3])]),
        obj("JoystickKnob", [comp("Image", **rect(130, 130, 80, 80), color=[1, 1, 1, 0.7], hitTarget=False)]),
        obj("Sprint", [
            comp("TouchButton", control="sprint"),
            comp("Button", **rect(1060, 80, 150, 150), color=[1, 0.6, 0.2, 0.8],
                 onDown=[bind("Ui/Mobile/Sprint", "press")], onUp=[bind("Ui/Mobile/Sprint", "release")]),
        ], [text("Label", 1060, 80, 150, 150, "Sprint", 28)]),
        obj("Arrow2Sprint", active=False, children=[
            image("Arrow", 900, 130, 140, 50, GOLD),
            obj("HintBack", [comp("Image", **rect(820, 190, 300, 40), color=scenelib.PANEL_DARK, hitTarget=False)]),
            text("Hint", 820, 190, 300, 40, "Hold Sprint to lunge!", 24, WHITE),
        ]),
    ], enabled=False, sort=2)


def instruction_panel(env, level):
    target = KILL_TARGETS[env][level - 1]
    world = "the village" if env == 1 else "the savanna"
    return obj(level_name(env, level), active=False, children=[
        image("Backdrop", 290, 160, 700, 400, DARK),
        text("Title", 310, 480, 660, 60, f"Level {level}", 44, GOLD),
        text("Goal", 310, 330, 660, 120,
             f"Hunt in {world}: eat {target} prey before your hunger meter runs empty.", 28, WHITE),
        button("Dismiss", 540, 190, 200, 70, "Hunt!", [bind("LevelManager", "instremove")], GREEN),
    ])


def instructions():
    return layer("Instructions", [
        # Level 1's help stays up for the whole level: a strip at the bottom, between the
        # stick and Sprint, that covers none of the meters and lets fingers through.
        obj("Frame", active=False, children=[
            obj("Backdrop", [comp("Image", **rect(300, 8, 680, 64), color=DARK, hitTarget=False)]),
            text("Help", 310, 12, 660, 56,
                 "Steer with the stick, hold Sprint to lunge, and swim through the water. "
                 "Touch your prey to bite it.", 20, WHITE),
        ]),
    ] + [instruction_panel(env, level) for env in ENVIRONMENTS for level in LEVELS], sort=5)


def end_screen():
    nav = "LevelNavigation"
    # The shade covers the whole screen, so nothing of the level under it (the pause
    # button) takes a click while the end screen is up; Revive belongs to the failed screen.
    children = [
        image("Shade", 0, 0, 1280, 720, [0, 0, 0, 0.45]),
        image("Backdrop", 240, 90, 800, 560, DARK),
        scenelib.with_jingle(image("Failed", 390, 470, 500, 120, RED, active=False, children=[
            text("Title", 390, 470, 500, 120, "You starved!", 52),
            button("Revive", 820, 120, 180, 70, "Revive", [bind("LevelOutcome", "reward12")], GREEN),
        ]), won=False),
        scenelib.with_jingle(image("Complete", 390, 470, 500, 120, GREEN, active=False,
                                   children=[text("Title", 390, 470, 500, 120, "Level complete!", 52)]), won=True),
        image("S1", 520, 400, 70, 70, GOLD, active=False),
        image("S2", 605, 400, 70, 70, GOLD, active=False),
        image("S3", 690, 400, 70, 70, GOLD, active=False),
        text("ScoreLabel", 400, 340, 220, 44, "Score", 30, WHITE),
        text("Score", 640, 340, 240, 44, "0", 30, WHITE),
        text("BonusLabel", 400, 290, 220, 44, "Level bonus", 30, WHITE),
        text("Bonus", 640, 290, 240, 44, "0", 30, WHITE),
        button("Restart", 280, 120, 160, 70, "Restart", [bind(nav, "Restart")]),
        button("Levels", 460, 120, 160, 70, "Levels", [bind(nav, "NextButton")]),
        button("Menu", 640, 120, 160, 70, "Menu", [bind(nav, "MainMenu")]),
    ]
    if WITH_REWARDED_BUTTON:
        video = button("BonusVideo", 820, 210, 180, 60, "Bonus video", [bind("Ui/End/BonusVideo", "AdVidShow")],
                       GOLD)
        video["components"].append(comp("OstrelAdsRewardedButton1", win=True, bonus="Ui/End/Bonus"))
        children.append(video)
    return layer("End", children, enabled=False, sort=6)


def pause_screen():
    nav = "LevelNavigation"
    return layer("Pause", [
        image("Backdrop", 390, 160, 500, 420, DARK),
        text("Title", 390, 480, 500, 70, "Paused", 48, GOLD),
        button("Resume", 540, 380, 200, 70, "Resume", [bind(nav, "Resume")], GREEN),
        button("Restart", 540, 290, 200, 70, "Restart", [bind(nav, "Restart")]),
        button("Menu", 540, 200, 200, 70, "Main menu", [bind(nav, "MainMenu")]),
    ], enabled=False, sort=7)


def interface():
    return obj("Ui", children=[
        hud(),
        mobile(),
        instructions(),
        end_screen(),
        pause_screen(),
        layer("EndLoad", [image("Curtain", 0, 0, 1280, 720, [0, 0, 0, 1])], enabled=False, sort=8),
        layer("Loading", [
            image("Backdrop", 0, 0, 1280, 720, [0.05, 0.1, 0.05, 1]),
            text("Label", 440, 330, 400, 60, "Loading...", 44, WHITE),
        ], sort=9, active=False),
    ])


# ---------------------------------------------------------------------------


def scene():
    return {
        "assets": assets(),
        "objects": [
            level_manager(),  # first in scene order: it holds people and animals back before they start
            level_outcome(),
            pause_menu(),
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            obj("Spotlight", [comp("Light", intensity=0.5, color=[1, 0.95, 0.8, 1]), comp("LIGHT")],
                position=[0, 30, -60]),
            obj("pos", position=list(START)),
            crocodile(),
            bite_feedback(),
            terrain(),
            environment_1(),
            environment_2(),
            people(),
            boundary(),
            levels(),
            intro_camera(),
            third_camera(),
            interface(),
        ],
    }


def tables():
    """The numbers this script shares with the game's code, for the test that compares them."""
    return {
        "about": f"Written by tools/scenes/make_gamplay.py with {SCENE}: what the scene repeats from the game's code",
        "killTargets": {str(env): KILL_TARGETS[env] for env in ENVIRONMENTS},
        "levels": len(LEVELS),
        "preyTags": list(PREY_KINDS),
        "carcasses": CARCASSES,
        "carcassOfTag": {tag: carcass_of(tag) for tag in PREY_KINDS},
        "introEndState": INTRO_END,
    }


def print_layout():
    for env in ENVIRONMENTS:
        for level in LEVELS:
            print(f"{level_name(env, level)}: target {KILL_TARGETS[env][level - 1]}")
            for name, tag, (x, _, z), life in level_prey(env, level):
                print(f"  {name:12} {tag:8} {life:6} {x:4} {z:4}")


def files():
    for env in ENVIRONMENTS:
        assert len(KILL_TARGETS[env]) == len(LEVELS), env
        for level in LEVELS:
            assert len(level_prey(env, level)) > KILL_TARGETS[env][level - 1], (env, level)
    assert sorted(CARCASSES + list(SHARED_CARCASSES)) == sorted(PREY_KINDS), "every prey tag has a carcass display"
    return {SCENE: scene(), TABLES: tables()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files,
                           {"--layout": ("print each level's prey instead", print_layout)}))
