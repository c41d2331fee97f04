#!/usr/bin/env python3
"""Writes scenes/bridge.json and scenes/crane.json, the construction machines'
scenes. Both are made by this script: edit the script, run it, and commit both.

    tools/scenes/make_construction.py             # writes both files
    tools/scenes/make_construction.py --check     # lists each committed file that differs; exit 1 if any
    tools/scenes/make_construction.py --root DIR  # writes (or checks) them under DIR instead

Bridge (metres, y up, z forward). The road runs along +z. The machine (brdgcons
on "Road/Machine") rides in the road's frame, which is turned so that the
road's own y axis runs along the world's z: the machine moves along its own
forward axis and its bounds read its local y, which is its distance along the
road. It straddles the road on two rows of wheels; a probe at its front, low
between the wheels, meets the four stops on the road. The jack carrier runs
under the machine's gantry and pushes a jack whose collider rides high, at
pier height, so the jack never meets a stop and the probe never meets a jack
target. The lift hangs at the gantry's front right and picks the deck panel
from its stand at the panel stop. Three seconds after the panel is picked the
laid deck panel's animation ends the level.

Crane. A tower crane on CRANCON (slewing top, trolley on the jib, hoist cable
whose length is its scale) and an articulated crane on a truck, its boom, arm
and grab each set by a slider (cran2, cran3, cran4). Free play: the player
leaves through the Modes button (back to the game chooser) or the pause menu.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, rect, text, image, button, held_button, layer,  # noqa: E402
                      DARK, GOLD, GREEN, WHITE)
import scenelib  # noqa: E402

BRIDGE = "scenes/bridge.json"
CRANE = "scenes/crane.json"

# ---------------------------------------------------------------------------
# Shared pieces


def camera(name, position, rotation, active=True, depth=0):
    extra = {} if active else {"active": False}
    return obj(name, [comp("Camera", fieldOfView=55, depth=depth)], position=position, rotation=rotation, **extra)


def sound(name, clip):
    return obj(name, [comp("AudioSource", clip=clip, loop=True)])


def trigger(name, tag, position, size, material, active=True):
    """A trigger volume with a flat marker the size of its footprint."""
    extra = {} if active else {"active": False}
    return obj(name, [comp("BoxCollider", isTrigger=True, size=size)], tag=tag, position=position,
               children=[shape("Mark", "box", material, scale=size)], **extra)


STEEL = [0.55, 0.57, 0.6, 1]
MACHINE_YELLOW = [0.95, 0.72, 0.1, 1]
BUTTON_DRIVE = [0.12, 0.3, 0.65, 0.95]  # white labels
BUTTON_JACK = [0.85, 0.45, 0.1, 0.9]  # black labels
BUTTON_LIFT = [0.45, 0.25, 0.7, 0.9]  # white labels


def held(name, x, y, w, h, label, key, target, press, release, color):
    """A held button, its label white on the darker colours and black on the jack's orange."""
    b = held_button(name, x, y, w, h, label, key, target, press, release, color)
    return scenelib.inked(b, WHITE) if color in (BUTTON_DRIVE, BUTTON_LIFT) else b

COMMON_MATERIALS = {
    "ground": {"color": [0.42, 0.55, 0.3, 1]},
    "road": {"color": [0.3, 0.3, 0.32, 1]},
    "steel": {"color": STEEL},
    "paint": {"color": MACHINE_YELLOW},
    "tyre": {"color": [0.1, 0.1, 0.1, 1]},
    "glass": {"color": [0.6, 0.8, 0.95, 0.8]},
    "concrete": {"color": [0.75, 0.74, 0.7, 1]},
    "mark": {"color": [1, 0.85, 0.1, 0.6]},
    "target": {"color": [0.2, 0.9, 0.3, 0.45]},
    "gap": {"color": [0.9, 0.2, 0.15, 0.45]},
    "deck": {"color": [0.6, 0.6, 0.62, 1]},
    "beacon": {"color": [1, 0.5, 0.05, 1]},
    "cable": {"color": [0.15, 0.15, 0.15, 1]},
}

# ---------------------------------------------------------------------------
# Bridge

# Distances along the road (world z) of the four stops the machine's probe meets.
FIRST_JACK_STOP, SECOND_JACK_STOP, LIFT_STOP, PANEL_STOP = 0, 16, 32, 48
MACHINE_START = -20  # the machine's local y, its distance along the road
PROBE_Z = 6  # the probe's place on the machine, ahead of its origin
CARRIER_START = 3  # the carrier's local z, within 2 to 11.84
JACK_REACH = 3.37  # the jack's collider ahead of the carrier: where the jack model stands at the second stop
JACK_HEIGHT = 2.8  # the jack below the gantry, over the piers
# The jack targets sit where the carrier, pushed on from where the last stop left it, brings the jack.
FIRST_JACK_TARGET, SECOND_JACK_TARGET = 4.5, 24
LIFT_MOUNT = [0, 4.2, 8]  # on the machine; the lift hangs below it
LIFT_POSE = [1.2, -0.86, 0.64]  # the lift's rest pose, where panel and panelpicked put it back
PANEL_STAND_Z = 50.2  # under the lift when the machine is at the panel stop
PANEL_TOP = 2.9  # the pick-up target's top: the lift at rest clears it, lowered it meets it
LEVEL_END_DELAY = 3  # seconds from the panel picked to the level's end


def bridge_assets():
    outrigger = {
        "default": "raised",
        "parameters": {"jack": False},
        "states": [
            {"name": "raised", "loop": True},
            {"name": "lowering", "duration": 1,
             "keys": [{"time": 0, "position": [0, 0.6, 0]}, {"time": 1, "position": [0, 0, 0]}]},
            {"name": "down", "loop": True, "keys": [{"time": 0, "position": [0, 0, 0]}]},
            {"name": "raising", "duration": 1,
             "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 0.6, 0]}]},
        ],
        "transitions": [
            {"from": "raised", "to": "lowering", "when": [{"param": "jack", "equals": True}]},
            {"from": "lowering", "to": "down", "exitTime": True},
            {"from": "down", "to": "raising", "when": [{"param": "jack", "equals": False}]},
            {"from": "raising", "to": "raised", "exitTime": True},
        ],
    }
    wheels = {
        "default": "still",
        "parameters": {"tire": False, "back": False},
        "states": [
            {"name": "still", "loop": True},
            {"name": "rolling", "duration": 1.5, "loop": True,
             "keys": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 1.5, "rotation": [360, 0, 0]}]},
            {"name": "reversing", "duration": 1.5, "loop": True,
             "keys": [{"time": 0, "rotation": [360, 0, 0]}, {"time": 1.5, "rotation": [0, 0, 0]}]},
        ],
        "transitions": [
            {"from": "still", "to": "rolling", "when": [{"param": "tire", "equals": True}]},
            {"from": "still", "to": "reversing", "when": [{"param": "back", "equals": True}]},
            {"from": "rolling", "to": "still", "when": [{"param": "tire", "equals": False}]},
            {"from": "reversing", "to": "still", "when": [{"param": "back", "equals": False}]},
        ],
    }
    jack = {
        "default": "carried",
        "parameters": {"jeckani": False, "jeckoff": False},
        # Taken off once the lift is done: the jack's own clip runs back.
        "states": [{"name": "carried", "loop": True}, {"name": "set", "loop": True},
                   {"name": "off", "events": [{"time": 0, "binding": {"op": "Anim"}}]}],
        "transitions": [
            {"from": "carried", "to": "set", "when": [{"param": "jeckani", "equals": True}]},
            {"from": "any", "to": "off", "when": [{"param": "jeckoff", "equals": True}]},
        ],
    }
    laid_deck = {
        "states": [
            {"name": "laying", "duration": LEVEL_END_DELAY,
             "keys": [{"time": 0, "position": [0, 1.5, 0]}, {"time": 2, "position": [0, 0, 0]}],
             "events": [{"time": LEVEL_END_DELAY, "binding": bind("Outcome", "EndCanWin")}]},
            {"name": "laid", "loop": True},
        ],
        "transitions": [{"from": "laying", "to": "laid", "exitTime": True}],
    }
    return {
        "materials": dict(COMMON_MATERIALS),
        "clips": dict(scenelib.MACHINE_CLIPS, engine={"length": 1}, winch={"length": 1}, motor={"length": 1}),
        "animations": {"Take 001": {"length": 1}},
        "controllers": {"outrigger": outrigger, "wheels": wheels, "jack": jack, "laid_deck": laid_deck},
        "models": scenelib.models("bridge_machine", "bridge_axle", "bridge_jack", "bridge_outrigger", "bridge_carrier",
                                  "bridge_pier", "deck_panel", "panel_stand", "winch", "lift_block"),
    }


SHORT_PANEL = [1, 1, 0.5]  # the panel the lift carries: 2 m of the 4 m the laid ones are


def deck_panel(position, scale=None, name="Slab", **extra):
    """A deck panel: the model "deck_panel" (3 m by 4 m around its centre), a slab where it cannot
    be read."""
    if scale:
        extra["scale"] = scale
    return scenelib.model_shape(name, "box", "deck", "deck_panel", position=position, **extra)


def jack_model(**extra):
    """A jack in the beacon's orange: the model "bridge_jack", a block where it cannot be read."""
    return scenelib.model_shape("Column", "box", "beacon", "bridge_jack", **extra)


def wheel_axle(name, z):
    """One axle of the machine: tianicontrol turns it while the machine drives on the ground."""
    return obj(name, [
        comp("BoxCollider", isTrigger=True, size=[5, 1, 1]),
        comp("Animator", controller="wheels"),
        comp("tianicontrol", a="Road/Machine"),
    ], position=[0, 0.5, z], children=[scenelib.model_shape("Tyres", "sphere", "tyre", "bridge_axle")])


def machine():
    m = "Road/Machine"
    # Two side beams on the axles, portal legs up to the gantry, the gantry's two girders, the cab.
    body = [scenelib.model_shape("Body", "box", "paint", "bridge_machine")]
    outriggers = obj("Outriggers", [comp("Animator", controller="outrigger")], position=[0, 0.6, 0], children=[
        scenelib.model_shape("PadL", "box", "paint", "bridge_outrigger", position=[-2.2, 0, 6.2]),
        scenelib.model_shape("PadR", "box", "paint", "bridge_outrigger", position=[2.2, 0, 6.2]),
    ])
    jack = obj("Jack", [
        comp("BoxCollider", size=[0.6, 0.6, 0.6], center=[0.396, 0.349, JACK_REACH]),
        comp("Animator", controller="jack"),
        comp("LegacyAnimation", clip="Take 001", clips=["Take 001"], playAutomatically=False),
        comp("jackscrpt", a=m, jeck1=f"{m}/Carrier/Jack/Jeck1", jeck12=f"{m}/StowedJack",
             jeck13="Site/Pier2/Jack", jeckcube="Site/Pier1/Jack", jeckcube2="Site/Pier2/Cap"),
    ], position=[0, JACK_HEIGHT - 4.4, 0], children=[
        obj("Jeck1", position=[0.396, 0.349, JACK_REACH], children=[jack_model()]),
        shape("Rod", "box", "cable", scale=[0.08, 1.6, 0.08], position=[0.396, 0.9, JACK_REACH]),
    ])
    carrier = obj("Carrier", position=[0, 4.4, CARRIER_START], children=[
        scenelib.model_shape("Trolley", "box", "steel", "bridge_carrier", position=[0, 0, JACK_REACH]),
        jack,
    ])
    lift = obj("LiftMount", position=LIFT_MOUNT, children=[
        scenelib.model_shape("Winch", "box", "steel", "winch", position=[1.2, 0.2, 0.64]),
        obj("Lift", [comp("BoxCollider", isTrigger=True, size=[0.8, 0.4, 0.8]),
                     comp("brdpick", brdgepane1=f"{m}/LiftMount/Lift/Panel", brdgepanel2="Site/PanelStand/Panel")],
            position=LIFT_POSE, children=[
                scenelib.model_shape("Block", "box", "beacon", "lift_block"),
                obj("Panel", active=False, children=[deck_panel([0, -0.35, 0], SHORT_PANEL)]),
            ]),
    ])
    cams = [
        camera("DriveCam", [-9, 9, -14], [17, 27, 0]),
        camera("JackCam", [-12, 4, 10], [6, 90, 0], active=False),
        camera("LiftCam", [13, 5, 8.6], [8, -90, 0], active=False),
    ]
    sounds = obj("Sounds", children=[sound("Lift", "winch"), sound("Drive", "engine"), sound("Carrier", "motor")])
    children = body + [
        wheel_axle("RearAxle", -4.5),
        wheel_axle("FrontAxle", 4.5),
        outriggers,
        carrier,
        lift,
        obj("StowedJack", active=False, position=[1.2, 1.5, -3], children=[jack_model()]),
        shape("Beacon", "sphere", "beacon", scale=[0.4, 0.4, 0.4], position=[0, 5.6, 8], active=False),
        sounds,
    ] + cams
    controller = comp(
        "brdgcons",
        X=f"{m}/Carrier",
        Y=m,
        Z=f"{m}/LiftMount/Lift",
        jack=f"{m}/Outriggers",
        mainfor="Ui/Controls/Drive",
        jackfor="Ui/Controls/Carrier",
        jackcube="Site/JackTarget1",
        jackcube2="Site/JackTarget2",
        jeck1=f"{m}/Carrier/Jack/Jeck1",
        jeck12=f"{m}/StowedJack",
        jeckcube2="Site/Pier2/Cap",
        jeck13="Site/Pier2/Jack",
        cam1=f"{m}/DriveCam",
        cam2=f"{m}/JackCam",
        cam3=f"{m}/LiftCam",
        cubecontol="Ui/Controls/Lift",
        brdgcube="Site/DeckGap",
        panelpickcube="Site/PickTarget",
        brdgepanel="Site/PanelStand/Panel",
        brdgepanel2="Site/PanelStand/Panel",
        cubepanels="Road/Deck",
        brgefirstcube="Site/LaidPanel",
        pfor="Ui/Controls/Drive/Hint",
        pback="Ui/Controls/Lift/Finish",
        jackf="Ui/Controls/Carrier/Hint",
        blockup=f"{m}/Beacon",
        v1=f"{m}/Sounds/Lift",
        v2=f"{m}/Sounds/Drive",
        v3=f"{m}/Sounds/Carrier",
    )
    # The probe: low, between the wheels, at the machine's front.
    probe = comp("BoxCollider", size=[1, 0.6, 0.4], center=[0, 0.5, PROBE_Z])
    return obj("Machine", [probe, controller], position=[0, MACHINE_START, 0], rotation=[-90, 0, 0],
               children=children)


def pier(name, z, jack_shown_by):
    """A pier beside the road's centre line; its jack appears once placed."""
    return obj(name, position=[0.4, 0, z], children=[
        scenelib.model_shape("Column", "box", "concrete", "bridge_pier"),
        obj("Jack", active=False, children=[jack_model(position=[0, 2.8, 0])]),
    ] + jack_shown_by)


def site():
    height = JACK_HEIGHT + 0.349
    return obj("Site", children=[
        trigger("JackStop1", "jack", [0, 0.5, FIRST_JACK_STOP], [2, 1, 0.5], "mark"),
        trigger("JackStop2", "jack1", [0, 0.5, SECOND_JACK_STOP], [2, 1, 0.5], "mark"),
        trigger("LiftStop", "lastjeck", [0, 0.5, LIFT_STOP], [2, 1, 0.5], "mark"),
        trigger("PanelStop", "panelpick", [0, 0.5, PANEL_STOP], [2, 1, 0.5], "mark"),
        trigger("JackTarget1", "jack", [0.4, height, FIRST_JACK_TARGET], [0.8, 0.8, 0.5], "target", active=False),
        trigger("JackTarget2", "jack2", [0.4, height, SECOND_JACK_TARGET], [0.8, 0.8, 0.5], "target",
                active=False),
        pier("Pier1", FIRST_JACK_TARGET, []),
        pier("Pier2", SECOND_JACK_TARGET, [
            shape("Cap", "box", "steel", scale=[1.4, 0.2, 1.4], position=[0, 2.6, 0], active=False)]),
        shape("DeckGap", "box", "gap", scale=[3, 0.3, 4], position=[0, 0.2, 58], active=False),
        trigger("PickTarget", "panelpick2", [1.2, PANEL_TOP - 0.15, PANEL_STAND_Z], [1.2, 0.3, 1.2], "target",
                active=False),
        obj("PanelStand", position=[3.2, 0, PANEL_STAND_Z], children=[
            scenelib.model_shape("Stand", "box", "steel", "panel_stand"),
            obj("Panel", active=False, children=[deck_panel([0, 2.35, 0], SHORT_PANEL)]),
        ]),
        # Its animation lowers the panel into the gap and then ends the level.
        obj("LaidPanel", active=False, position=[0, 0, 58], children=[
            obj("Settle", [comp("Animator", controller="laid_deck")], children=[deck_panel([0, 0.2, 0])]),
        ]),
    ])


def road():
    """The road's frame: its y axis runs along the world's z, as the machine's bounds expect."""
    # Turned back to the world's axes inside the road's frame.
    deck = obj("Deck", position=[-3.49, 41.01, 0.01], children=[
        deck_panel([0, -4 * i, -0.12], name=f"Panel{i}", rotation=[-90, 0, 0]) for i in range(3)])
    return obj("Road", rotation=[90, 0, 0], children=[machine(), deck])


def ground():
    return obj("Ground", [comp("BoxCollider", size=[60, 1, 200], center=[0, -0.5, 0])], tag="solid",
               position=[0, 0, 20], children=[
                   shape("Grass", "plane", "ground", scale=[6, 1, 20]),
                   shape("Lane", "box", "road", scale=[6, 0.02, 200], position=[0, 0.01, 0]),
               ])


def bridge_controls():
    m = "Road/Machine"
    return layer("Controls", [
        obj("Drive", active=False, children=[
            held("Forward", 1080, 200, 160, 110, "Forward", "W", m, "forward", "forwardfalse", BUTTON_DRIVE),
            held("Back", 1080, 60, 160, 110, "Back", "S", m, "back1", "backfalse", BUTTON_DRIVE),
            scenelib.on_panel(text("Hint", 340, 640, 600, 40, "Drive on to the next yellow mark", 26, WHITE,
                                   active=False)),
        ]),
        obj("Carrier", active=False, children=[
            held_button("Push", 1080, 200, 160, 110, "Push jack", "D", m, "forward1", "forwardfalse1", BUTTON_JACK),
            held_button("Pull", 1080, 60, 160, 110, "Pull jack", "A", m, "back2", "backfalse2", BUTTON_JACK),
            scenelib.on_panel(text("Hint", 340, 640, 600, 40, "Push the jack onto the green mark on the pier", 26,
                                   WHITE, active=False)),
        ]),
        obj("Lift", active=False, children=[
            held("Up", 1080, 200, 160, 110, "Lift up", "R", m, "up1", "upfalse", BUTTON_LIFT),
            held("Down", 1080, 60, 160, 110, "Lift down", "F", m, "down1", "downfalse", BUTTON_LIFT),
            obj("Finish", active=False, children=[
                button("Done", 860, 60, 180, 110, "Lift done", [bind(m, "panel")], GREEN, key="Return"),
                scenelib.on_panel(text("Hint", 340, 640, 600, 40, "Work the lift, then press Lift done", 26, WHITE)),
            ]),
        ]),
    ], sort=1)


def bridge_scene():
    return {
        "assets": bridge_assets(),
        # One level: the end screen replays it or goes back to the game chooser; there is no level picker.
        "objects": scenelib.machine_level("bridge", picker=False, controls="Ui/Controls") + [
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            ground(),
            road(),
            site(),
            obj("Ui", children=[bridge_controls()]),
        ],
    }


# ---------------------------------------------------------------------------
# Crane

TOWER_HEIGHT = 20
TROLLEY_START = 6  # local z, within 1.44 to 13.8
CABLE_LENGTH = 8  # the hoist cable at scale 1


def crane_assets():
    return {
        "materials": dict(COMMON_MATERIALS),
        "clips": dict(scenelib.MACHINE_CLIPS, slew={"length": 1}, winch={"length": 1}, trolley={"length": 1}),
        "models": scenelib.models("tower_crane_mast", "tower_crane_top", "crane_trolley", "crane_truck", "crane_boom",
                                  "crane_arm", "crane_grab"),
    }


def tower_crane():
    t = "TowerCrane"
    hoist = obj("Hoist", position=[0, -0.3, 0], children=[
        shape("Cable", "box", "cable", scale=[0.06, CABLE_LENGTH, 0.06], position=[0, -CABLE_LENGTH / 2, 0]),
        shape("Hook", "box", "beacon", scale=[1, 0.5, 1], position=[0, -CABLE_LENGTH, 0]),
    ])
    # The mast, the slewing top and the trolley are models of their own: CRANCON moves them as objects.
    trolley = obj("Trolley", position=[0, -0.5, TROLLEY_START], children=[
        scenelib.model_shape("Carriage", "box", "steel", "crane_trolley"), hoist])
    top = obj("Top", position=[0, TOWER_HEIGHT, 0], children=[
        scenelib.model_shape("Jib", "box", "paint", "tower_crane_top"),
        trolley,
    ])
    sounds = obj("Sounds", children=[sound("Slew", "slew"), sound("Winch", "winch"), sound("Trolley", "trolley")])
    return obj(t, [comp("CRANCON", X=f"{t}/Top", Y=f"{t}/Top/Trolley", Z=f"{t}/Top/Trolley/Hoist",
                        v1=f"{t}/Sounds/Slew", v2=f"{t}/Sounds/Winch", v3=f"{t}/Sounds/Trolley")],
               position=[-10, 0, 18], rotation=[0, -90, 0], children=[
                   scenelib.model_shape("Mast", "box", "paint", "tower_crane_mast"),
                   top,
                   sounds,
               ])


def knuckle_crane():
    """A truck with a crane whose boom, arm and grab each follow a slider."""
    k = "KnuckleCrane"
    # Truck, boom, arm and grab are models of their own: the sliders turn the boom, arm and grab objects.
    grab = obj("Grab", position=[0, 0, 5], children=[scenelib.model_shape("Stick", "box", "paint", "crane_grab")])
    arm = obj("Arm", position=[0, 0, 6], children=[scenelib.model_shape("Beam", "box", "paint", "crane_arm"), grab])
    boom = obj("Boom", position=[0, 3.2, 1], children=[
        scenelib.model_shape("Beam", "box", "paint", "crane_boom"), arm])
    return obj(k, position=[5, 0, 4], rotation=[0, 90, 0], children=[
        scenelib.model_shape("Truck", "box", "paint", "crane_truck"),
        boom,
    ])


def slider(name, y, label, joint, part):
    return obj(name, [comp("Slider", **rect(60, y, 360, 36), color=GOLD), comp(joint, X=part)],
               [text("Label", 60, y + 40, 360, 30, label, 22, WHITE)])


def crane_controls():
    c = "TowerCrane"
    k = "KnuckleCrane/Boom"
    return layer("Controls", [
        image("TowerPanel", 900, 30, 360, 280, DARK),
        text("TowerTitle", 900, 274, 360, 32, "Tower crane", 24, GOLD),
        held("SlewLeft", 915, 190, 160, 74, "Slew left", "Q", c, "left1", "leftfalse", BUTTON_DRIVE),
        held("SlewRight", 1085, 190, 160, 74, "Slew right", "E", c, "right1", "rightfalse", BUTTON_DRIVE),
        held_button("TrolleyOut", 915, 110, 160, 74, "Trolley out", "W", c, "forward", "forwardfalse", BUTTON_JACK),
        held_button("TrolleyIn", 1085, 110, 160, 74, "Trolley in", "S", c, "back1", "backfalse", BUTTON_JACK),
        # The hoist's scale is the cable's length: the longer cable lowers the hook.
        held("HookDown", 915, 30, 160, 74, "Hook down", "F", c, "up1", "upfalse", BUTTON_LIFT),
        held("HookUp", 1085, 30, 160, 74, "Hook up", "R", c, "down1", "downfalse", BUTTON_LIFT),
        image("ArmPanel", 40, 40, 400, 290, DARK),
        text("ArmTitle", 40, 290, 400, 36, "Truck crane", 26, GOLD),
        slider("BoomSlider", 210, "Boom", "cran2", k),
        slider("ArmSlider", 130, "Arm", "cran3", f"{k}/Arm"),
        slider("GrabSlider", 50, "Grab", "cran4", f"{k}/Arm/Grab"),
        # Free play has no end screen: this is the way back to the game chooser.
        button("Modes", 40, 640, 160, 60, "Modes", [bind("LevelPicker", "leave")], key="M"),
    ], sort=1)


def crane_scene():
    return {
        "assets": crane_assets(),
        # Free play: no level end; the player leaves through the Modes button or the pause menu.
        "objects": scenelib.machine_level("crane", picker=False, controls="Ui/Controls") + [
            obj("CraneLevel", [comp("CRANLVL", a="Outcome")]),
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            obj("Ground", children=[shape("Grass", "plane", "ground", scale=[10, 1, 10])]),
            tower_crane(),
            knuckle_crane(),
            camera("Overview", [0, 12, -30], [8, 0, 0]),
            obj("Ui", children=[crane_controls()]),
        ],
    }


def files():
    return {BRIDGE: bridge_scene(), CRANE: crane_scene()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
