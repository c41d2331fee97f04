#!/usr/bin/env python3
"""Checks every #include "..." of the project's sources against tools/layers.txt.

A file may include files of its own folder and of any layer below its own. An
include that climbs up the order, or reaches a sibling folder of the same
layer, is a violation; every one is printed as file:line with both folders.
Exit status 0 when there is none, 1 when there is any, 2 when the layer file
or the tree is not as expected (a folder in no layer, a malformed line).

usage: tools/check_layers.py [--root DIR] [--layers FILE]
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class LayerFile:
    def __init__(self, path):
        self.rank = {}  # folder -> index of its layer, 0 at the bottom
        self.folders = []
        for number, raw in enumerate(open(path, encoding="utf-8"), 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            layer = len(set(self.rank.values()))
            for folder in line:
                if folder in self.rank:
                    raise ValueError(f"{path}:{number}: {folder} is listed twice")
                if "*" in folder and not (folder.endswith("/*") and "*" not in folder[:-2]):
                    raise ValueError(f"{path}:{number}: only a final /* is understood in {folder}")
                self.rank[folder] = layer
                self.folders.append(folder)
        self.tops = sorted({f.split("/", 1)[0] for f in self.folders})

    def folder_of(self, path):
        """The listed folder that owns `path` (relative to the root), or None."""
        best = None
        for folder in self.folders:
            if folder.endswith("/*"):
                owns = os.path.dirname(path) == folder[:-2]
            else:
                owns = path.startswith(folder + "/")
            if owns and (best is None or len(folder) > len(best)):
                best = folder
        return best


def sources(root, tops):
    for top in tops:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def resolve(root, source, written, tops):
    """The included file relative to the root, or None for a header outside the project."""
    if written.split("/", 1)[0] in tops:
        return os.path.normpath(written)
    beside = os.path.normpath(os.path.join(os.path.dirname(source), written))
    if os.path.isfile(os.path.join(root, beside)) and beside.split("/", 1)[0] in tops:
        return beside
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--layers", default=os.path.join(here, "layers.txt"))
    args = parser.parse_args()

    try:
        layers = LayerFile(args.layers)
    except (OSError, ValueError) as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2

    unowned, violations, checked = [], [], 0
    for source in sources(args.root, layers.tops):
        own = layers.folder_of(source)
        if own is None:
            unowned.append(source)
            continue
        with open(os.path.join(args.root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(args.root, source, match.group(1), layers.tops)
                if target is None:
                    continue
                checked += 1
                theirs = layers.folder_of(target)
                if theirs is None:
                    unowned.append(f"{target} (included by {source}:{number})")
                elif theirs == own:
                    continue
                elif layers.rank[theirs] > layers.rank[own]:
                    violations.append(f"{source}:{number}: {own} includes {target} of {theirs}, a layer above it")
                elif layers.rank[theirs] == layers.rank[own]:
                    violations.append(f"{source}:{number}: {own} includes {target} of {theirs}, a sibling it may not see")

    for path in unowned:
        print(f"{path}: in no folder of {os.path.relpath(args.layers, args.root)}; give its folder a layer")
    for v in violations:
        print(v)
    if unowned:
        return 2
    if violations:
        print(f"layers: {len(violations)} include(s) against {os.path.relpath(args.layers, args.root)}")
        return 1
    print(f"layers: {checked} includes follow {os.path.relpath(args.layers, args.root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
