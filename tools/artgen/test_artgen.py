#!/usr/bin/env python3
"""The generator's own promises: the same bytes on every run, a warm run draws nothing, and a missing or
changed picture is drawn again alone. Run by CTest with the data folder as its argument."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artgen  # noqa: E402

DATA = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
FAMILIES = ["--only", "flags", "--only", "items"]


def run(out, *extra):
    text = io.StringIO()
    with contextlib.redirect_stdout(text):
        artgen.main(["--data", DATA, "--out", out, "--jobs", "2"] + FAMILIES + list(extra))
    return text.getvalue()


def files(folder):
    found = {}
    for root, _dirs, names in os.walk(folder):
        for name in names:
            if name.endswith(".png"):
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    found[os.path.relpath(path, folder)] = f.read()
    return found


class ArtgenTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.mkdtemp(prefix="artgen_test_")
        self.a, self.b = os.path.join(self.temp, "a"), os.path.join(self.temp, "b")

    def tearDown(self):
        shutil.rmtree(self.temp, ignore_errors=True)

    def test_two_runs_give_the_same_bytes_and_a_warm_run_draws_nothing(self):
        first = run(self.a)
        self.assertRegex(first, r"artgen: (\d+) pictures, \1 drawn")
        run(self.b)
        self.assertEqual(files(self.a), files(self.b))
        self.assertIn(", 0 drawn", run(self.a))

    def test_a_missing_picture_is_drawn_again_alone_and_other_files_stay(self):
        run(self.a)
        victim = os.path.join(self.a, "Troop", "FLAG0101.png")
        before = open(victim, "rb").read()
        os.remove(victim)
        stranger = os.path.join(self.a, "Sound", "BG03A.wav")
        os.makedirs(os.path.dirname(stranger))
        open(stranger, "wb").write(b"RIFF")
        out = run(self.a)
        # The flag's job draws its four frames again, nothing else.
        self.assertIn(", 4 drawn", out)
        self.assertEqual(open(victim, "rb").read(), before)
        self.assertTrue(os.path.exists(stranger))


if __name__ == "__main__":
    unittest.main()
