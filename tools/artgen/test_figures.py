#!/usr/bin/env python3
"""The battle's figures in the generated folder: every frame set the data set can ask for has the first
picture of each of its lists (a list without one falls back to a stand-in), and a general's three layers and
a soldier's pictures share their canvas and stand on its bottom edge, so they line up where the battle
anchors them. Run by CTest with the data folder and the generated folder as its arguments.

The ids are worked out here from the data files themselves, the way the battle builds its keys, not taken
from the generator."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dataset  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
GENERATED = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build", "generated-assets")

ATTACKS = ["Attack", "Attack2", "Attack3", "Attack4", "Attack5", "Attack6", "Attack7", "Attack8"]
SHOTS = ["Shot1", "Shot2", "Shot3"]
LISTS = {
    "Body": ["Wait", "Walk"] + ATTACKS + ["Spell1", "Spell2"] + SHOTS + ["Defense", "Pain", "Death", "Win"],
    "Weapon": ["Wait", "Walk"] + ATTACKS + ["Spell1", "Spell2"] + SHOTS + ["Defense", "Pain", "Death"],
    "Horse": ["Wait", "Walk"] + ATTACKS + ["Attack9", "Spell1", "Spell2"] + SHOTS + ["Defense", "Pain", "Death"],
    "Force": ["Wait", "Walk", "Attack", "Win", "Defense", "Death", "Pain"],
    "Arrow": ["Wait", "Death"],
}


def ini(name):
    return dataset.read_ini(os.path.join(DATA, "INI", name))


def number(pairs, key, default=None):
    text = dataset.first(pairs, key)
    return int(text) if text.strip() else default


def frame_sets():
    """{folder relative to the generated root: kind} for every set a battle or the mod editor can load."""
    setup = dict(ini("SETUP")[0][1])
    red, blue = int(setup["BodyRedBase"]), int(setup["BodyBlueBase"])
    types = set(range(1, 16))  # the mod editor's body types
    for n in range(1, dataset.SCENARIOS + 1):
        if os.path.exists(os.path.join(DATA, "INI", "TIMES%d" % n)):
            types |= {number(p, "TYPE") for s, p in ini("TIMES%d" % n) if s.startswith("GENERAL")}
    sets, weapon_types = {}, {0}  # a general without a weapon counts weapon type 0
    for section, pairs in ini("MORVU"):
        if section != "ITEM":
            continue
        kind = dataset.first(pairs, "TYPE")
        if kind == "JEWEL_WEAPON":
            weapon_types.add(number(pairs, "WeaponType"))
            sets["FrameSets/Weapon/%d" % number(pairs, "WeaponObject")] = "Weapon"
        elif kind == "JEWEL_HORSE":
            sets["FrameSets/Horse/%d" % number(pairs, "WeaponObject")] = "Horse"
    for t in types:
        for w in weapon_types:
            for base in (red, blue):
                sets["FrameSets/Body/%d/%d" % (t, base + 4 * t + w - 4)] = "Body"
    for section, pairs in ini("SOLDIER"):
        if section != "ITEM":
            continue
        for key in ("AttriButes4", "AttriButes5"):
            for shift in (0, 20):
                sets["FrameSets/Force/%d" % (number(pairs, key) + shift)] = "Force"
        arrow = number(pairs, "AttriButes7", -1)
        if arrow >= 0:
            sets["FrameSets/Arrow/%d" % arrow] = "Arrow"
    return sets


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def opaque_rows(path):
    """(first, last) row with a visible pixel, and the picture's height."""
    from PIL import Image
    with Image.open(path) as picture:
        alpha = picture.convert("RGBA").getchannel("A")
        box = alpha.point(lambda a: 255 if a > 40 else 0).getbbox()
        return (box[1], box[3] - 1) if box else None, picture.height


class FiguresTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sets = frame_sets()

    def test_every_set_the_data_can_ask_for_has_each_list_s_first_picture(self):
        missing = [os.path.join(folder, "%s_0.png" % name) for folder, kind in sorted(self.sets.items())
                   for name in LISTS[kind] if not os.path.exists(os.path.join(GENERATED, folder, "%s_0.png" % name))]
        self.assertEqual(missing[:20], [], "%d pictures missing" % len(missing))

    def test_a_general_s_layers_and_a_soldier_s_pictures_share_one_canvas(self):
        canvases = {"general": set(), "Force": set(), "Arrow": set()}
        for folder, kind in self.sets.items():
            group = "general" if kind in ("Body", "Weapon", "Horse") else kind
            for name in os.listdir(os.path.join(GENERATED, folder)):
                canvases[group].add(png_size(os.path.join(GENERATED, folder, name)))
        for group, sizes in canvases.items():
            self.assertEqual(len(sizes), 1, "%s pictures come in sizes %s" % (group, sorted(sizes)))

    def test_figures_stand_on_the_bottom_edge_and_riders_sit_on_their_horses(self):
        horses = [f for f, k in self.sets.items() if k == "Horse"]
        for folder in horses + [f for f, k in self.sets.items() if k == "Force"]:
            rows, height = opaque_rows(os.path.join(GENERATED, folder, "Wait_0.png"))
            self.assertIsNotNone(rows, folder)
            self.assertGreaterEqual(rows[1], height - 5, "%s floats above its ground" % folder)
        # A rider on any horse: his lowest pixel (the foot in the stirrup) lies within the horse's height.
        horse_rows = [opaque_rows(os.path.join(GENERATED, f, "Wait_0.png"))[0] for f in horses]
        top = max(r[0] for r in horse_rows)
        big = dict(ini("SETUP")[0][1]).get("BigBodyType", "").split(",")
        for folder in (f for f, k in self.sets.items() if k == "Body" and f.split("/")[2] not in big):
            rows, height = opaque_rows(os.path.join(GENERATED, folder, "Wait_0.png"))
            self.assertIsNotNone(rows, folder)
            self.assertGreater(rows[1], top, "%s rides above the saddle" % folder)
            self.assertLess(rows[1], height - 5, "%s stands on the ground, not on the horse" % folder)


if __name__ == "__main__":
    unittest.main()
