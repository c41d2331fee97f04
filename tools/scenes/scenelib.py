"""What every scene generator shares: the builders of scene objects and
interface elements, the crocodile (its skins and its model, the same in the
hunt and in the colour shop), the JSON layout of every generated file, and the
command line (write the files, or --check them against the committed ones).

A generator is a script beside this one that makes a dict of files, each path
relative to the repository mapped to its text, and hands it to `run`:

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


def button(name, x, y, w, h, label, on_click, color=None):
    fields = dict(rect(x, y, w, h), onClick=on_click)
    if color:
        fields["color"] = color
    return obj(name, [comp("Button", **fields)], [text("Label", x, y, w, h, label, 26)])


def layer(name, children, enabled=True, sort=0, active=None):
    fields = {"sortOrder": sort} if sort else {}
    extra = {} if active is None else {"active": active}
    return obj(name, [comp("UiLayer", enabled=None if enabled else False, **fields)], children, **extra)


WHITE = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.2, 1]
DARK = [0, 0, 0, 0.75]
RED = [0.9, 0.15, 0.1, 1]
GREEN = [0.25, 0.75, 0.3, 1]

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
    """The crocodile's body, head and tail in the material "crocodile", its nose along +z."""
    return [
        shape("Body", "capsule", "crocodile", scale=[0.9, 1.3, 0.45], position=[0, 0.35, 0], rotation=[90, 0, 0]),
        shape("Head", "box", "crocodile", scale=[0.6, 0.3, 0.9], position=[0, 0.4, 1.6]),
        shape("Tail", "capsule", "crocodile", scale=[0.45, 0.9, 0.25], position=[0, 0.3, -1.8],
              rotation=[90, 0, 0]),
    ]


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


def run(args, files, generator):
    """Writes `files` under args.root, or checks them there with --check; returns the exit code."""
    name = os.path.relpath(os.path.abspath(generator), REPO)
    return check(files, args.root, name) if args.check else write(files, args.root)
