#!/usr/bin/env python3
"""The generators' --check: it passes on what the generator just wrote, and
fails, naming the file, on a file edited by hand, a file missing, or a file
whose line endings changed. Each generator writes into a scratch tree first
(--root), so the repository is never touched.

    tools/scenes/test_generators.py
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATORS = sorted(glob.glob(os.path.join(HERE, "make_*.py")))


def generate(generator, root, *options):
    return subprocess.run([sys.executable, generator, "--root", root, *options],
                          capture_output=True, text=True, check=False)


def edit(path):
    with open(path, "a", encoding="utf-8") as f:
        f.write(" ")


def crlf(path):
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data.replace(b"\n", b"\r\n"))


def written(root):
    return sorted(os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "**", "*"), recursive=True)
                  if os.path.isfile(p))


class Check(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="croc_generators_")

    def tearDown(self):
        shutil.rmtree(self.root)

    def fresh(self, generator):
        """Writes the generator's files into a scratch tree of its own; returns their paths."""
        root = os.path.join(self.root, os.path.basename(generator))
        self.assertEqual(generate(generator, root).returncode, 0)
        files = written(root)
        self.assertTrue(files, f"{generator} wrote nothing")
        return root, files

    def test_generators_are_found(self):
        self.assertGreaterEqual(len(GENERATORS), 3, GENERATORS)

    def test_a_fresh_tree_passes(self):
        for generator in GENERATORS:
            with self.subTest(generator=os.path.basename(generator)):
                root, _ = self.fresh(generator)
                run = generate(generator, root, "--check")
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn("up to date", run.stdout)

    def test_every_damaged_file_is_named(self):
        damages = {"edited": edit, "missing": os.remove, "crlf": crlf}
        for generator in GENERATORS:
            for damage, hurt in damages.items():
                with self.subTest(generator=os.path.basename(generator), damage=damage):
                    root, files = self.fresh(generator)
                    hurt(os.path.join(root, files[0]))
                    run = generate(generator, root, "--check")
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertIn(files[0], run.stderr)
                    for intact in files[1:]:
                        self.assertNotIn(intact, run.stderr)
                    shutil.rmtree(root)

    def test_the_line_of_the_first_difference_is_given(self):
        generator = os.path.join(HERE, "make_menus.py")
        root, _ = self.fresh(generator)
        path = os.path.join(root, "scenes", "splash.json")
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        lines[4] = lines[4].replace("Splash", "Spalsh")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        run = generate(generator, root, "--check")
        self.assertIn("stale: scenes/splash.json (first difference at line 5)", run.stderr)


if __name__ == "__main__":
    unittest.main()
