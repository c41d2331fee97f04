"""What every scene generator shares: the builders of scene objects and
interface elements, the crocodile (its skins and its model, the same in the
hunt and in the colour shop), the JSON layout of every generated file, and the
command line (write the files, or --check them against the committed ones).

A generator is a script beside this one with a function that makes a dict of
files, each path relative to the repository mapped to its JSON value, and hands
that function to `main`:

    tools/scenes/make_x.py               # writes its files into the repository
    tools/scenes/make_x.py --check       # lists each committed file that differs; exit 1 if any
    tools/scenes/make_x.py --root DIR    # writes (or checks) them under DIR instead
"""

import argparse
import json
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# ---------------------------------------------------------------------------
# Scene objects and components


def obj(name, components=None, children=None, **extra):
    o = {"name": name}
    for key in ("tag", "active", "position", "rotation", "scale"):
        if key in extra:
            o[key] = extra.pop(key)
    assert not extra, extra
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, enabled=None, **fields):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def bind(target, op, arg=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def shape(name, kind, material, scale=None, position=None, rotation=None, **extra):
    o = {"name": name}
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    o.update(extra)
    o["components"] = [comp("Renderer", shape=kind, materials=[material])]
    return o


# ---------------------------------------------------------------------------
# Interface elements (reference 1280 x 720, y up, x and y the bottom-left corner)


def rect(x, y, w, h):
    return {"x": x, "y": y, "width": w, "height": h}


def text(name, x, y, w, h, words, size=24, color=None, active=None):
    fields = dict(rect(x, y, w, h), text=words, fontSize=size)
    if color:
        fields["color"] = color
    extra = {} if active is None else {"active": active}
    return obj(name, [comp("Text", **fields)], **extra)


def image(name, x, y, w, h, color, active=None, children=None):
    extra = {} if active is None else {"active": active}
    return obj(name, [comp("Image", **rect(x, y, w, h), color=color)], children, **extra)


def button(name, x, y, w, h, label, on_click, color=None, key=None):
    fields = dict(rect(x, y, w, h), onClick=on_click)
    if color:
        fields["color"] = color
    if key:
        fields["key"] = key
    return obj(name, [comp("Button", **fields)], [text("Label", x, y, w, h, label, 26)])


def held_button(name, x, y, w, h, label, key, target, press, release, color=None):
    """A button held down: `press` runs on the finger's (or the bound key's) down, `release` on its up."""
    fields = dict(rect(x, y, w, h), key=key, onDown=[bind(target, press)], onUp=[bind(target, release)])
    if color:
        fields["color"] = color
    return obj(name, [comp("Button", **fields)], [text("Label", x, y, w, h, label, 24)])


def inked(button_obj, color):
    """The button with its label in `color` (white on a dark button)."""
    label = next(c for c in button_obj["children"] if c["name"] == "Label")
    label["components"][0]["fields"]["color"] = color
    return button_obj


def on_panel(text_obj, color=None, pad=8):
    """The text with a panel (PANEL_DARK unless `color`) drawn behind it on its own object, `pad` wider
    each way, so it shows and hides with the text and keeps it readable over any view."""
    text_fields = next(c for c in text_obj["components"] if c["type"] == "Text")["fields"]
    x, y, w, h = (text_fields[k] for k in ("x", "y", "width", "height"))
    panel = comp("Image", **rect(x - pad, y - pad // 2, w + 2 * pad, h + pad), color=color or PANEL_DARK)
    text_obj["components"].insert(0, panel)
    return text_obj


def as_layer(element, sort=0):
    """The object made an interface layer of its own, keeping its name and path."""
    element["components"].insert(0, comp("UiLayer", sortOrder=sort) if sort else comp("UiLayer"))
    return element


def layer(name, children, enabled=True, sort=0, active=None):
    fields = {"sortOrder": sort} if sort else {}
    extra = {} if active is None else {"active": active}
    return obj(name, [comp("UiLayer", enabled=None if enabled else False, **fields)], children, **extra)


WHITE = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.2, 1]
DARK = [0, 0, 0, 0.75]
RED = [0.9, 0.15, 0.1, 1]
GREEN = [0.25, 0.75, 0.3, 1]
INK = [0, 0, 0, 1]  # labels on light buttons
PANEL_DARK = [0, 0, 0, 0.85]  # behind text over the 3D view: white and gold read on it whatever the view shows

# ---------------------------------------------------------------------------
# The frame of a machine level: level manager, outcome, end screen and pause

MACHINE_LEVELS = 20  # the levels of a machine mode with levels; the win advances LevelNumber up to this
LEVELS_SCENE = "menu"  # the scene that holds every mode's level picker
# The end screens' jingles: the window's sound generator makes a rising and a falling one of these names.
JINGLE_CLIPS = {"win_jingle": {"length": 1.2}, "fail_jingle": {"length": 1.6}}
# The clips machine_level's objects play: add to the scene's "clips".
MACHINE_CLIPS = {"click": {"length": 0.2}, **JINGLE_CLIPS}


def with_jingle(picture, won):
    """An end screen's picture that plays the win (or fail) jingle when it first shows. The end
    screens silence the level through the master volume; the jingle is heard over it."""
    picture["components"].append(comp("AudioSource", clip="win_jingle" if won else "fail_jingle",
                                      playOnCreate=True, ignoreMasterVolume=True))
    return picture


def machine_level(mode, picker=True, controls=None, hud=None):
    """The scene objects every machine level shares, for the mode whose scene is `mode`.

    - "LevelManager": the level manager, whose hunger meter the outcome reads; it never
      starts falling (nothing dismisses instructions here), so no level is lost by time.
      Its hunt-only references point at spares under the inactive "LevelFrame".
    - "Outcome": the level outcome. The scene ends a level with bind("Outcome", "EndCanWin")
      (or "EndCan" for a lost one); with no crocodile in the scene the win advances
      LevelNumber up to MACHINE_LEVELS and writes no star keys.
    - "EndCanvas": the end screen, with the win and fail pictures, "Next" after a win and
      "Retry" after a fail (both reload the scene), "Levels" back to the mode's level
      picker in LEVELS_SCENE (with `picker`; without it, the mode has no levels and
      "Modes" goes back to the game chooser there) and "Menu".
    - "LevelNavigation": the pause menu with Resume, Restart and Menu.
    - "LevelPicker": the way back to the menu, bound as bind("LevelPicker", "leave").

    The scene's assets must hold MACHINE_CLIPS. `controls` is the path of the mode's own controls layer, switched off by either end
    screen; `hud` a scene object the end screens hide. Without them spares stand in.
    """
    frame = "LevelFrame"
    spare = f"{frame}/Spare"
    controls = controls or f"{frame}/Controls"
    hud = hud or spare
    ui = "LevelUi"
    nav = "LevelNavigation"
    end = "EndCanvas"

    manager = obj("LevelManager", [comp(
        "mange_quorvin",
        levels=[spare] * MACHINE_LEVELS,
        instructions=[spare] * MACHINE_LEVELS,
        tim=False,
        cam2=f"{frame}/Camera",
        anicam=[spare],
        mobilecon=controls,
        loadi=spare,
        env1=spare,
        env2=spare,
        terr=spare,
        timebtns=spare,
        mainSlider=f"{frame}/Meter",
        timerr=0,
        croc=spare,
        instruction=spare,
        loading=f"{ui}/Loading",
        levelset=False,
        levelnumber=0,
        endcanvas=f"{ui}/Curtain",
        joystick=spare,
        joystickimage=spare,
        arrow2sprint=spare,
        humans1=spare,
        animals=spare,
    )])
    outcome = obj("Outcome", [comp(
        "script_handler",
        EndCanvas=end,
        MOBILE=controls,
        StarNumber=0,
        imageFailed=f"{end}/Failed",
        imageComplete=f"{end}/Complete",
        star1=f"{frame}/Star1",
        star2=f"{frame}/Star2",
        star3=f"{frame}/Star3",
        succespanel=f"{ui}/Success",
        s1=f"{end}/S1",
        s2=f"{end}/S2",
        s3=f"{end}/S3",
        scor=f"{end}/Score",
        scor2=f"{end}/Bonus",
        extra=f"{ui}/PauseButton",
        thircam=spare,
        thir=hud,
    )])
    navigation = obj(nav, [
        comp("Pause_quorvin", pauseCanvas=f"{ui}/Pause", button=nav),
        comp("AudioSource", clip="click"),
    ])
    # What the level manager and the outcome need of a hunt level and a machine level has not.
    spares = obj(frame, active=False, children=[
        obj("Spare"),
        obj("Camera", [comp("Camera")]),
        obj("Controls", [comp("UiLayer", enabled=False)]),
        obj("Meter", [comp("Slider", **rect(0, 0, 10, 10), value=1, hitTarget=False)]),
    ] + [image(f"Star{i}", 0, 0, 10, 10, GOLD) for i in (1, 2, 3)])
    interface = obj(ui, children=[
        layer("PauseButton", [button("Pause", 1190, 640, 70, 60, "II", [bind(nav, "pause")])], sort=20),
        layer("Pause", [
            image("Backdrop", 390, 160, 500, 420, DARK),
            text("Title", 390, 480, 500, 70, "Paused", 48, GOLD),
            button("Resume", 540, 380, 200, 70, "Resume", [bind(nav, "Resume")], GREEN),
            button("Restart", 540, 290, 200, 70, "Restart", [bind(nav, "Restart")]),
            button("Menu", 540, 200, 200, 70, "Main menu", [bind(nav, "MainMenu")]),
        ], enabled=False, sort=22),
        # Where the completed screen's title comes 3 s later, which then covers it; a layer of its
        # own, so it scales with the window as the end screen does.
        as_layer(on_panel(text("Success", 390, 470, 500, 120, "Well done!", 56, GOLD, active=False), pad=0), sort=19),
        layer("Curtain", [image("Curtain", 0, 0, 1280, 720, [0, 0, 0, 1])], enabled=False, sort=23),
        layer("Loading", [
            image("Backdrop", 0, 0, 1280, 720, [0.05, 0.1, 0.05, 1]),
            text("Label", 440, 330, 400, 60, "Loading...", 44, WHITE),
        ], sort=24, active=False),
    ])
    back = "Levels" if picker else "Modes"
    end_screen = layer(end, [
        # The shade covers the whole screen: nothing of the level under it takes a click.
        image("Shade", 0, 0, 1280, 720, [0, 0, 0, 0.45]),
        image("Backdrop", 240, 90, 800, 560, DARK),
        with_jingle(image("Failed", 390, 470, 500, 120, RED, active=False, children=[
            text("Title", 390, 470, 500, 120, "Try again!", 52),
            button("Retry", 300, 120, 160, 70, "Retry", [bind(nav, "Restart")], GREEN),
        ]), won=False),
        with_jingle(image("Complete", 390, 470, 500, 120, GREEN, active=False, children=[
            text("Title", 390, 470, 500, 120, "Level complete!", 52),
            button("Next", 300, 120, 160, 70, "Next", [bind(nav, "Restart")], GREEN),
        ]), won=True),
        image("S1", 520, 400, 70, 70, GOLD, active=False),
        image("S2", 605, 400, 70, 70, GOLD, active=False),
        image("S3", 690, 400, 70, 70, GOLD, active=False),
        text("ScoreLabel", 400, 340, 220, 44, "Coins", 30, WHITE),
        text("Score", 640, 340, 240, 44, "0", 30, WHITE),
        text("BonusLabel", 400, 290, 220, 44, "Level bonus", 30, WHITE),
        text("Bonus", 640, 290, 240, 44, "0", 30, WHITE),
        button(back, 560, 120, 160, 70, back, [bind("LevelPicker", "leave")]),
        button("Menu", 820, 120, 160, 70, "Menu", [bind(nav, "MainMenu")]),
    ], enabled=False, sort=21)
    leave = obj("LevelPicker", [comp("level_picker", mode=mode)])
    return [manager, outcome, navigation, leave, spares, interface, end_screen]


# ---------------------------------------------------------------------------
# The crocodile

# The colour shop's skins, worn through the material "crocodile". The hunt and
# the menu declare the same names and a World keeps one asset per name, so the
# skin chosen in the shop shows on the hunt's crocodile.
SKINS = {
    "skin0": {"color": [0.25, 0.5, 0.2, 1]},
    "skin1": {"color": [0.8, 0.15, 0.1, 1]},
    "skin2": {"color": [0.15, 0.2, 0.8, 1], "pattern": "stripes"},
    "skin3": {"color": [0.9, 0.8, 0.15, 1], "pattern": "spots"},
    "skin4": {"color": [0.1, 0.1, 0.1, 1], "pattern": "checks"},
}
CROCODILE_MATERIAL = {"crocodile": {"texture": "skin0"}}


def crocodile_shapes():
    """The crocodile in the material "crocodile", its nose along +z: the model "crocodile" (a capsule
    where the model cannot be read)."""
    return [model_shape("Body", "capsule", "crocodile", "crocodile")]


# The models of tools/models/make_models.py, declared by the scenes that draw them.
# People come in these builds, one model each, with the same parts and clips.
PERSON_BUILDS = ["person", "person_stout", "person_slim", "person_tall"]
MODELS = ["crocodile"] + PERSON_BUILDS + ["house", "tree", "acacia", "rock", "cow", "horse", "zebra", "stag", "goat",
                                          "sheep", "chicken", "pen", "water_edge", "boundary_fence", "bird",
                                          "fish", "carcass", "hide", "marker"]


def models(*names):
    """The "models" asset section for `names`."""
    return {name: {"file": f"models/{name}.glb"} for name in names}


def model_shape(name, kind, material, model, **extra):
    """An object drawn as `model` in `material` (its skin parts take the material's colour); as `kind`
    where the model cannot be read."""
    o = shape(name, kind, material, **extra)
    o["components"][0]["fields"]["model"] = model
    return o


# ---------------------------------------------------------------------------
# Files


def dump(value, indent=0, width=110):
    """JSON with short arrays and objects on one line, the rest one entry a line;
    an object with children always spreads over lines."""
    flat = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, (dict, list)) or (len(flat) + indent <= width and "children" not in flat):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def document(value):
    """The text of a generated JSON file."""
    return dump(value) + "\n"


def parser(doc):
    """The command line every generator has; a generator may add its own options."""
    p = argparse.ArgumentParser(description=doc.splitlines()[0])
    p.add_argument("--check", action="store_true",
                   help="compare the committed files with what this script writes instead of writing them; "
                        "lists each file that differs and exits 1 if any does")
    p.add_argument("--root", default=REPO,
                   help="the tree the files are written into or checked in (default: the repository)")
    return p


def _first_difference(have, want):
    have_lines, want_lines = have.split("\n"), want.split("\n")
    for i, (a, b) in enumerate(zip(have_lines, want_lines)):
        if a != b:
            return i + 1
    return min(len(have_lines), len(want_lines)) + 1


def check(files, root, generator):
    """Compares each file with its text; prints each that differs. 0 when none does, else 1."""
    stale = 0
    for path, want in files.items():
        full = os.path.join(root, path)
        if not os.path.exists(full):
            print(f"missing: {path}", file=sys.stderr)
            stale += 1
            continue
        with open(full, encoding="utf-8", newline="") as f:
            have = f.read()
        if have != want:
            print(f"stale: {path} (first difference at line {_first_difference(have, want)})", file=sys.stderr)
            stale += 1
    if stale:
        print(f"{stale} of {len(files)} differ from what {generator} writes: edit the script, "
              f"not the files, then run it and commit both", file=sys.stderr)
        return 1
    print(f"{generator}: {len(files)} file{'s' if len(files) != 1 else ''} up to date")
    return 0


def write(files, root):
    for path, content in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
    return 0


def main(doc, generator, files, actions=None):
    """The command line of the generator `generator` (its __file__), described by `doc` (its
    __doc__): writes under --root, or checks there with --check, the files `files()` makes, a dict
    of paths relative to the tree mapped to their JSON values. `actions` maps an option of the
    generator's own to (its help, what it does instead, returning nothing). Returns the exit code."""
    p = parser(doc)
    for flag, (help_text, _) in (actions or {}).items():
        p.add_argument(flag, action="store_true", help=help_text)
    args = p.parse_args()
    for flag, (_, action) in (actions or {}).items():
        if getattr(args, flag.lstrip("-").replace("-", "_")):
            action()
            return 0
    texts = {path: document(value) for path, value in files().items()}
    if args.check:
        return check(texts, args.root, os.path.relpath(os.path.abspath(generator), REPO))
    return write(texts, args.root)
