"""The battle's figures: generals (body, weapon and horse layers), soldiers of every troop type and their arrows.

Frame sets are folders of `<List>_<n>.png` under `FrameSets/<Kind>/<id>/`. Every figure faces left (the
battle mirrors it for the other way) and stands on the bottom centre of its canvas at 64 pixels a world
unit. A general's three layers share one canvas (GEN_W x GEN_H) and one pose model: the horse is drawn from
`horse_pose`, the rider and his weapon from `rider_pose`, both functions of the list and the frame alone, so
the layers line up whichever body, weapon and horse a general brings. The horse keeps its saddle still in
every pose but the fall, because it plays at its own rate (it does not speed up with the rider) and holds a
parry a little longer.

How many pictures a list has is part of the battle's timing: a strike lands when the rider's attack list
ends, a soldier's blow when his attack ends, so the counts below are the counts the battle was tuned with.

The two sides read apart by colour, red on the left and blue on the right: the cloth of every figure (tunic,
cape, plume, banner, a beast's collar) is its side's colour. The battle has no tint for frame sets, so each
side has its own sets.
"""

import math
import os
import shutil

import dataset
import items
import style
from artgen import Job

GEN_W, GEN_H = 128, 112
SOLDIER = 64
ARROW_W, ARROW_H = 40, 12

ATTACKS = ["Attack"] + ["Attack%d" % n for n in range(2, 9)]
BODY_LISTS = ["Wait", "Walk"] + ATTACKS + ["Spell1", "Spell2", "Shot1", "Shot2", "Shot3", "Defense", "Pain",
                                           "Death", "Win"]
WEAPON_LISTS = BODY_LISTS[:-1]
HORSE_LISTS = WEAPON_LISTS[:10] + ["Attack9"] + WEAPON_LISTS[10:]
FORCE_LISTS = ["Wait", "Walk", "Attack", "Win", "Defense", "Death", "Pain"]
ARROW_LISTS = ["Wait", "Death"]

GENERAL_COUNTS = dict({"Wait": 4, "Walk": 4, "Spell1": 1, "Spell2": 1, "Shot1": 4, "Shot2": 4, "Shot3": 4,
                       "Defense": 1, "Pain": 2, "Death": 4, "Win": 4, "Attack9": 6}, **{a: 6 for a in ATTACKS})
FORCE_COUNTS = {"Wait": 2, "Walk": 4, "Attack": 4, "Win": 1, "Defense": 1, "Death": 4, "Pain": 1}
ARROW_COUNTS = {"Wait": 2, "Death": 3}

SIDE = {"left": style.SEAL, "right": (0.196, 0.353, 0.667)}
SKIN = style.SKIN
STEEL = style.WASH_STEEL
BRONZE = (0.706, 0.529, 0.298)
DARK = (0.275, 0.271, 0.290)
WOOD = style.WASH_WOOD
RATTAN = (0.792, 0.667, 0.420)
OUT = 0.9  # ink outline of a figure's parts, in pixels

# The weapon types of the data: 0 swords (and fans, daggers, staffs), 1 blades, 2 spears, 3 axes and halberds.
TYPE_KIND = ["sword", "blade", "spear", "axe"]


# ---------------------------------------------------------------------------------------------------------
# The data the figures are drawn for.

def _ini(world, name):
    return dataset.read_ini(os.path.join(os.path.dirname(world.files[0]), name))


def setup_numbers(world):
    red, blue, big = 800, 600, [16, 17, 18, 19, 20]
    for _name, pairs in _ini(world, "SETUP"):
        red = dataset.to_int(dataset.first(pairs, "BodyRedBase", str(red)), red)
        blue = dataset.to_int(dataset.first(pairs, "BodyBlueBase", str(blue)), blue)
        text = dataset.first(pairs, "BigBodyType")
        if text:
            big = [int(x) for x in text.split(",") if x.strip()]
    return red, blue, big


def body_types(world):
    types = set()
    for i in range(dataset.SCENARIOS):
        path = os.path.join(os.path.dirname(world.files[0]), "TIMES%d" % (i + 1))
        if not os.path.exists(path):
            continue
        for name, pairs in dataset.read_ini(path):
            if name.startswith("GENERAL"):
                types.add(dataset.to_int(dataset.first(pairs, "TYPE"), 1))
    return sorted(types | set(range(1, 16)))  # the mod editor offers 1 to 15


def body_id(base, body_type, weapon_type):
    return base + 4 * body_type + weapon_type - 4


def gear(world):
    """(weapons, horses): [(WeaponObject, weapon type, kind, level)], [(WeaponObject, name, level)]."""
    weapons, horses, seen = [], [], set()
    for name, pairs in _ini(world, "MORVU"):
        if name != "ITEM":
            continue
        kind = dataset.first(pairs, "TYPE")
        obj = dataset.to_int(dataset.first(pairs, "WeaponObject"), -1)
        if kind not in ("JEWEL_WEAPON", "JEWEL_HORSE") or obj < 0 or (kind, obj) in seen:
            continue
        seen.add((kind, obj))
        item = {"name": dataset.first(pairs, "Name"), "kind": kind,
                "weapon_type": dataset.to_int(dataset.first(pairs, "WeaponType")),
                "level": dataset.to_int(dataset.first(pairs, "Level"), 1)}
        if kind == "JEWEL_WEAPON":
            weapons.append((obj, item["weapon_type"] % 4, items.kind_of(item), item["level"]))
        else:
            horses.append((obj, item["name"], item["level"]))
    return weapons, horses


def troops(world):
    """[(No, name, foot id, mounted id, arrow id or -1)] in table order."""
    out = []
    for name, pairs in _ini(world, "SOLDIER"):
        if name != "ITEM":
            continue
        arrow = dataset.first(pairs, "AttriButes7")
        out.append((dataset.to_int(dataset.first(pairs, "No")), dataset.first(pairs, "Name"),
                    dataset.to_int(dataset.first(pairs, "AttriButes4")),
                    dataset.to_int(dataset.first(pairs, "AttriButes5")),
                    dataset.to_int(arrow, -1) if arrow else -1))
    return out


def _files(folder, lists, counts):
    return ["%s/%s_%d.png" % (folder, name, n) for name in lists for n in range(counts[name])]


def jobs(world):
    red, blue, big = setup_numbers(world)
    weapons, horses = gear(world)
    out = []
    for t in body_types(world):
        for side, base in (("left", red), ("right", blue)):
            if t in big:
                # The big figures are drawn whole; the four weapon types share one drawing.
                folders = ["FrameSets/Body/%d/%d" % (t, body_id(base, t, w)) for w in range(4)]
                outs = [f for folder in folders for f in _files(folder, BODY_LISTS, GENERAL_COUNTS)]
                out.append(Job("figures", "body:%d:%s" % (t, side), outs, "draw_big",
                               [{"type": t, "side": side, "copies": 4}]))
                continue
            for w in range(4):
                folder = "FrameSets/Body/%d/%d" % (t, body_id(base, t, w))
                out.append(Job("figures", "body:%d:%d:%s" % (t, w, side), _files(folder, BODY_LISTS, GENERAL_COUNTS),
                               "draw_body", [{"type": t, "wt": w, "side": side}]))
    for obj, wt, kind, level in weapons:
        out.append(Job("figures", "weapon:%d" % obj, _files("FrameSets/Weapon/%d" % obj, WEAPON_LISTS,
                                                              GENERAL_COUNTS),
                       "draw_weapon", [{"wt": wt, "kind": kind, "level": level}]))
    for obj, name, level in horses:
        coat, build = items.HORSES.get(name, ((0.52, 0.38, 0.26), "plain"))
        out.append(Job("figures", "horse:%d" % obj, _files("FrameSets/Horse/%d" % obj, HORSE_LISTS, GENERAL_COUNTS),
                       "draw_horse", [{"coat": list(coat), "build": build, "level": level}]))
    arrows = set()
    for no, _name, foot, mounted, arrow in troops(world):
        ids = [(foot, "foot"), (mounted, "mounted")] if foot != mounted else [(mounted, "mounted")]
        for fid, mount in ids:
            for side, shift in (("right", 0), ("left", 20)):
                folder = "FrameSets/Force/%d" % (fid + shift)
                out.append(Job("figures", "force:%d" % (fid + shift), _files(folder, FORCE_LISTS, FORCE_COUNTS),
                               "draw_force", [{"troop": no, "mount": mount, "side": side}]))
        if arrow >= 0:
            arrows.add(arrow)
    for a in sorted(arrows):
        out.append(Job("figures", "arrow:%d" % a, _files("FrameSets/Arrow/%d" % a, ARROW_LISTS, ARROW_COUNTS),
                       "draw_arrow", [{"arrow": a}]))
    return out


# ---------------------------------------------------------------------------------------------------------
# Drawing helpers: limbs and shapes with an ink outline, in the wash colours.

def limb(ctx, pts, width, colour, outline=OUT):
    """A limb through the points: an ink stroke under a colour stroke, round ends."""
    for w, c in ((width + 2 * outline, style.INK), (width, colour)):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.set_line_width(w)
        ctx.set_source_rgb(*c)
        ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def shape(ctx, colour, outline=OUT, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill_preserve()
    ctx.set_source_rgb(*style.INK)
    ctx.set_line_width(outline)
    ctx.stroke()


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def direction(angle):
    """A unit vector at `angle` degrees: 0 ahead (to the left), 90 up, 180 behind, -90 down."""
    a = math.radians(angle)
    return (-math.cos(a), -math.sin(a))


def add(p, d, k=1.0):
    return (p[0] + d[0] * k, p[1] + d[1] * k)


def lerp(a, b, t):
    return a + (b - a) * t


def rot(p, pivot, deg):
    """p turned about pivot by deg degrees (positive: nose down, clockwise on the picture)."""
    a = math.radians(deg)
    x, y = p[0] - pivot[0], p[1] - pivot[1]
    return (pivot[0] + x * math.cos(a) - y * math.sin(a), pivot[1] + x * math.sin(a) + y * math.cos(a))


def progress(i, n):
    return i / (n - 1) if n > 1 else 0.0


# ---------------------------------------------------------------------------------------------------------
# Poses: what every layer of a general agrees on.
#
# A strike is six keys of (weapon angle, arm reach 0..1.2, lean forward in degrees): wind-up, blow,
# follow-through and recovery.

def swing(a0, a1, lean0=-6, lean1=14, reach=1.0):
    return [(a0 + 18, 0.75 * reach, lean0 - 4), (a0, 0.9 * reach, lean0), ((a0 + a1) / 2, 1.05 * reach,
                                                                             (lean0 + lean1) / 2),
            (a1, 1.1 * reach, lean1), (a1 - 6, 1.0 * reach, lean1 * 0.8), ((a1 + 70) / 2, 0.85, lean1 * 0.3)]


def thrust(a, lean=14):
    return [(a + 8, 0.5, -6), (a + 4, 0.3, -10), (a, 0.85, lean * 0.4), (a, 1.2, lean), (a, 1.15, lean * 0.8),
            (a + 20, 0.75, 3)]


def double(a0, a1):
    return [(a0, 0.9, -4), (a1, 1.1, 12), (a0, 0.85, -2), (a1, 1.1, 14), (a1 - 5, 1.0, 10), ((a1 + 70) / 2, 0.85, 4)]


def twin_thrust(a):
    return [(a + 6, 0.35, -8), (a, 1.15, 12), (a + 4, 0.4, -4), (a - 2, 1.2, 15), (a, 1.1, 10), (a + 25, 0.75, 2)]


def spin():
    return [(90, 0.9, -4), (190, 1.0, -10), (290, 1.1, 4), (360, 1.1, 14), (380, 1.0, 10), (430, 0.85, 4)]


STRIKES = {
    0: {"Attack": swing(110, -30), "Attack2": swing(60, 215, 4, -14), "Attack3": thrust(0),
        "Attack4": swing(-45, 120, 8, -6), "Attack5": spin(), "Attack6": double(100, -20),
        "Attack7": swing(160, -50, -10, 18), "Attack8": thrust(-5, 26)},
    1: {"Attack": swing(150, -40, -10, 16), "Attack2": swing(40, 220, 4, -14), "Attack3": swing(100, -10),
        "Attack4": swing(-50, 130, 8, -6), "Attack5": spin(), "Attack6": double(120, -30),
        "Attack7": swing(172, -60, -12, 20), "Attack8": swing(130, -45, -4, 26)},
    2: {"Attack": thrust(0), "Attack2": thrust(180, -12), "Attack3": twin_thrust(-4),
        "Attack4": swing(-30, 80, 6, -4), "Attack5": spin(), "Attack6": thrust(-18),
        "Attack7": swing(140, -30, -10, 16), "Attack8": thrust(-3, 28)},
    3: {"Attack": swing(170, -20, -12, 16, 1.1), "Attack2": swing(30, 205, 4, -14), "Attack3": thrust(6),
        "Attack4": swing(-40, 140, 8, -8), "Attack5": spin(), "Attack6": double(150, -10),
        "Attack7": swing(176, -60, -14, 20, 1.1), "Attack8": swing(160, -40, -6, 26, 1.1)},
}
REST = {0: 72, 1: 65, 2: 58, 3: 68}  # how each weapon type is held at rest


def rider_pose(lst, i, n, wt):
    """The rider's weapon angle, reach and lean, and what his other hand does, for list `lst` frame i of n."""
    t = progress(i, n)
    c = 2 * math.pi * i / max(n, 1)
    rest = REST[wt]
    p = {"angle": rest, "reach": 0.7, "lean": 2, "off": "reins", "bob": 0, "fall": 0.0, "trail": None,
         "glow": 0.0, "bow": None}
    if lst in STRIKES[wt]:
        keys = STRIKES[wt][lst]
        k = keys[min(i, len(keys) - 1)]
        p.update(angle=k[0], reach=k[1], lean=k[2])
        if i > 0:
            prev = keys[i - 1]
            if abs(prev[0] - k[0]) > 25:
                p["trail"] = (prev[0], k[0])
            elif k[1] - prev[1] > 0.25:
                p["trail"] = ("thrust", k[0])
        if lst == "Attack8":
            p["off"] = "fist"
    elif lst == "Wait":
        p.update(angle=rest + 3 * math.sin(c), bob=0.8 * (i % 2))
    elif lst == "Walk":
        p.update(angle=rest - 14 + 4 * math.sin(c), lean=7, bob=1.2 * (i % 2))
    elif lst == "Spell1":
        p.update(angle=100, reach=1.1, lean=-6, off="raise", glow=1.0)
    elif lst == "Spell2":
        p.update(angle=18, reach=1.15, lean=10, off="fist", glow=0.5)
    elif lst.startswith("Shot"):
        # The bow in the other hand, the string drawn back to the cheek and let go.
        draw = [0.2, 0.7, 1.0, 0.0][min(i, 3)]
        p.update(angle=200, reach=0.5, lean=-2, off="bow", bow=draw)
    elif lst == "Defense":
        p.update(angle=62, reach=0.55, lean=-12, off="fist")
    elif lst == "Pain":
        p.update(angle=rest - 30 - 10 * i, reach=0.6, lean=-16 - 6 * i, off="flail")
    elif lst == "Death":
        p.update(angle=rest - 50 * t, reach=0.8, lean=-20 - 50 * t, off="flail", fall=t)
    elif lst == "Win":
        p.update(angle=95 + 12 * math.sin(c), reach=1.15, lean=-4, off="fist", bob=1.0 * (i % 2))
    return p


def horse_pose(lst, i, n):
    """The horse's leg angles, neck, tail and pitch for list `lst` frame i of n; the saddle stays still."""
    t = progress(i, n)
    c = 2 * math.pi * i / max(n, 1)
    p = {"legs": [(0, 0)] * 4, "neck": 0.0, "tail": 8 * math.sin(c), "pitch": 0.0, "drop": 0.0, "mouth": 0.0,
         "lie": 0.0, "pivot": None}
    if lst == "Walk":
        # A gallop: the forelegs and the hind legs each a pair a little apart.
        legs = []
        for k, off in enumerate((0.0, 0.7, math.pi, math.pi + 0.7)):
            s = math.sin(c + off)
            legs.append((28 * s, -35 * max(0.0, math.sin(c + off + 1.2))) if k < 2 else
                        (-24 * s, 30 * max(0.0, math.sin(c + off + 1.2))))
        p.update(legs=legs, neck=5 * math.sin(c), tail=14 + 6 * math.sin(c), pitch=3 * math.sin(2 * c))
    elif lst == "Wait":
        p.update(neck=[0, 3, 1, -2][i % 4], tail=6 * math.sin(c))
    elif lst == "Attack9":
        r = math.sin(math.pi * t)
        p.update(legs=[(40 * r, -70 * r), (30 * r, -60 * r), (-10 * r, 0), (-12 * r, 0)], neck=18 * r, pitch=-28 * r,
                 pivot="hind", mouth=r)
    elif lst in ATTACKS:
        r = math.sin(math.pi * t)
        charge = lst == "Attack8"
        p.update(legs=[(18 * r, -30 * r), (8 * r, -10 * r), (-8 * r if charge else 0, 0), (0, 0)],
                 neck=(6 if charge else 10) * r, pitch=-4 * r, tail=10 * r)
    elif lst.startswith("Spell"):
        p.update(neck=10, tail=4)
    elif lst.startswith("Shot"):
        p.update(neck=2 + i % 2, tail=5 * math.sin(c))
    elif lst == "Defense":
        p.update(legs=[(-12, 0), (-8, 0), (-6, 0), (4, 0)], neck=14, pitch=-3)
    elif lst == "Pain":
        p.update(legs=[(6, -10), (0, 0), (-20, 30), (0, 0)], neck=20 - 8 * i, pitch=-5, mouth=1.0)
    elif lst == "Death":
        # Stumbles, buckles at the knees, goes down and lies on its side.
        k = min(i, 3)
        p.update(legs=[[(14, -20), (30, -90), (50, -120), (70, -40)][k]] * 2 +
                 [[(0, 0), (-10, 30), (-30, 100), (-70, 20)][k]] * 2,
                 neck=[-6, -18, -30, -20][k], pitch=[6, 14, 8, 0][k], drop=[2, 10, 20, 26][k],
                 lie=[0, 0, 0.4, 1.0][k], tail=[0, -10, -20, -30][k])
    return p


# ---------------------------------------------------------------------------------------------------------
# Quadrupeds: the general's horse, the soldiers' horses, beasts and the elephant.

# Body length (half), body height (half), height of the body centre, leg segment, leg width, neck length.
BUILDS = {
    "plain": dict(rx=25, ry=11.5, cy=44, leg=19, lw=3.6, neck=22, head="horse"),
    "heavy": dict(rx=26, ry=13, cy=44, leg=19.5, lw=4.4, neck=21, head="horse"),
    "slender": dict(rx=24, ry=10.5, cy=45, leg=20, lw=3.1, neck=23, head="horse"),
    "beast": dict(rx=25, ry=11.5, cy=44, leg=19, lw=3.6, neck=22, head="horse"),
    "elephant": dict(rx=27, ry=15, cy=42, leg=19.5, lw=8.5, neck=0, head="elephant"),
    "cat": dict(rx=24, ry=9.5, cy=23, leg=10, lw=4.8, neck=9, head="cat"),
    "wolf": dict(rx=21, ry=8.5, cy=24, leg=10.5, lw=3.8, neck=10, head="wolf"),
    "ox": dict(rx=24, ry=13, cy=36, leg=16.5, lw=5.5, neck=8, head="ox"),
}
SADDLE = (2.0, -57.0)  # on the general's horse, relative to the hooves' centre


def quadruped(ctx, ox, oy, s, build, coat, pose, mane=None, saddle=None, barding=None, collar=None, wheels=False,
              blanket=None):
    """A four-legged animal facing left with its hooves' centre at (ox, oy), scaled by s; `blanket` is a
    cloth over its back (a beast's side colour)."""
    b = BUILDS[build]
    rx, ry, cy, L, lw = b["rx"], b["ry"], b["cy"], b["leg"], b["lw"]
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(s, s)
    pivot = (SADDLE[0], SADDLE[1]) if build in ("plain", "heavy", "slender", "beast") else (0, -cy - ry)
    if pose.get("pivot") == "hind":
        pivot = (rx * 0.7, 0)
    drop = pose["drop"]
    lie = pose["lie"]

    def P(x, y):
        return rot((x, y + drop), (pivot[0], pivot[1] + drop), -pose["pitch"])

    dark = style.darker(coat, 0.28)
    hips = [(-rx * 0.68, -cy + 3), (-rx * 0.5, -cy + 3), (rx * 0.55, -cy + 2), (rx * 0.75, -cy + 2)]

    def leg(k, colour):
        a1, a2 = pose["legs"][k]
        if lie:
            a1, a2 = a1 * (1 - lie) + (70 if k < 2 else -70) * lie, a2 * (1 - lie)
        h = P(*hips[k])
        knee = add(h, (-math.sin(math.radians(a1)), math.cos(math.radians(a1))), L)
        a = a1 + a2
        foot = add(knee, (-math.sin(math.radians(a)), math.cos(math.radians(a))), L)
        limb(ctx, [h, knee, foot], lw, colour)
        if build not in ("cat", "wolf", "elephant"):
            limb(ctx, [foot, add(foot, (-1.5, 0))], lw * 0.9, style.INK, 0.3)

    # Far legs, tail, body, near legs, neck and head.
    leg(1, dark)
    leg(3, dark)
    tail_root = P(rx * 0.95, -cy - 3)
    ta = math.radians(pose["tail"])
    if build == "elephant":
        limb(ctx, [tail_root, add(tail_root, (5 + 2 * math.sin(ta), 14))], 1.6, dark)
    elif build in ("cat", "wolf"):
        tip = add(tail_root, (14 * math.cos(ta * 0.5 + 0.5), -10 + 10 * math.sin(ta)))
        limb(ctx, [tail_root, add(tail_root, (8, -2)), tip], 3.2 if build == "wolf" else 2.4, coat)
    elif build != "ox":
        limb(ctx, [tail_root, add(tail_root, (7, 6 + 4 * math.sin(ta))), add(tail_root, (10 + 6 * math.sin(ta * 0.5),
                                                                                      22 - pose["tail"] * 0.2))],
             4.2, mane or style.darker(coat, 0.55))
    # The body, turned with the pitch.
    bc = P(0, -cy)
    ellipse(ctx, bc[0], bc[1], rx, ry, math.radians(-pose["pitch"]))
    g = style.cairo.LinearGradient(0, bc[1] - ry, 0, bc[1] + ry)
    g.add_color_stop_rgb(0, *style.lighter(coat, 0.18))
    g.add_color_stop_rgb(1, *style.darker(coat, 0.15))
    ctx.set_source(g)
    ctx.fill_preserve()
    style.ink(ctx, OUT)
    if build == "cat" and mane is None:  # stripes
        for k in range(5):
            x = -rx * 0.6 + k * rx * 0.3
            limb(ctx, [P(x, -cy - ry * 0.9), P(x + 2, -cy - ry * 0.2)], 1.4, style.darker(coat, 0.6), 0)
    if wheels:  # the wooden ox's planks and wheel
        for k in range(3):
            x = -rx * 0.5 + k * rx * 0.5
            limb(ctx, [P(x, -cy - ry * 0.9), P(x, -cy + ry * 0.9)], 0.9, style.darker(coat, 0.45), 0)
    if barding:
        poly(ctx, [P(-rx * 0.9, -cy - ry * 0.6), P(rx * 0.9, -cy - ry * 0.6), P(rx * 0.8, -cy + ry * 1.05),
                   P(-rx * 0.8, -cy + ry * 1.05)])
        shape(ctx, barding)
        for k in range(6):
            x = -rx * 0.7 + k * rx * 0.28
            limb(ctx, [P(x, -cy - ry * 0.3), P(x, -cy + ry * 0.9)], 0.6, style.darker(barding, 0.45), 0)
    if blanket:
        poly(ctx, [P(-rx * 0.45, -cy - ry * 1.02), P(rx * 0.5, -cy - ry * 0.98), P(rx * 0.42, -cy + ry * 0.35),
                   P(-rx * 0.38, -cy + ry * 0.4)])
        shape(ctx, blanket)
        limb(ctx, [P(-rx * 0.38, -cy + ry * 0.4), P(rx * 0.42, -cy + ry * 0.35)], 1.0, style.GOLD, 0)
    if saddle:
        sx, sy = SADDLE if build in ("plain", "heavy", "slender", "beast") else (0, -cy - ry)
        poly(ctx, [P(sx - 9, sy + 1), P(sx + 9, sy + 1), P(sx + 7, sy + 10), P(sx - 7, sy + 10)])
        shape(ctx, saddle)
        limb(ctx, [P(sx - 8, sy + 1), P(sx - 10, sy - 3)], 2.2, style.darker(saddle, 0.3), 0.6)
        limb(ctx, [P(sx + 8, sy + 1), P(sx + 10, sy - 3)], 2.2, style.darker(saddle, 0.3), 0.6)
    leg(0, coat)
    leg(2, coat)
    # Neck and head.
    na = pose["neck"]
    head = b["head"]
    if head == "horse":
        root = P(-rx * 0.72, -cy - 4)
        top = rot(P(-rx * 0.72 - 9, -cy - b["neck"]), root, -na)
        nose = rot(P(-rx * 0.72 - 23, -cy - b["neck"] + 11), root, -na)
        jaw = rot(P(-rx * 0.72 - 12, -cy - b["neck"] + 14), root, -na)
        poly(ctx, [P(-rx * 0.55, -cy - 9), top, add(top, (-4, 0)), nose, add(nose, (1, 3.5 + 2 * pose["mouth"])),
                   jaw, P(-rx * 0.9, -cy + 6)])
        shape(ctx, coat)
        ear = add(top, (1, -5))
        poly(ctx, [add(top, (-2, 1)), ear, add(top, (3, 1))])
        shape(ctx, coat)
        eye = add(top, (-5, 3.5))
        ellipse(ctx, eye[0], eye[1], 1.1, 1.1)
        ctx.set_source_rgb(*style.INK)
        ctx.fill()
        m = mane or style.darker(coat, 0.55)
        limb(ctx, [add(top, (1, 0)), P(-rx * 0.55 + 1, -cy - 12), P(-rx * 0.3, -cy - 10)], 3.2, m, 0.5)
        if saddle:  # bridle and rein
            limb(ctx, [add(nose, (3, 1)), add(top, (-1, 5))], 0.8, style.INK, 0)
        if build == "beast":  # the cloud beast's horn
            limb(ctx, [add(top, (-2, -1)), add(top, (-4, -9))], 1.6, style.GOLD)
    elif head == "elephant":
        hc = P(-rx - 4, -cy - 6)
        ellipse(ctx, hc[0], hc[1], 11, 12)
        shape(ctx, coat)
        ellipse(ctx, hc[0] + 6, hc[1] + 1, 6, 9)  # ear
        shape(ctx, style.darker(coat, 0.1))
        trunk_a = math.radians(na * 2)
        limb(ctx, [add(hc, (-8, 4)), add(hc, (-13, 14 - 8 * math.sin(trunk_a))),
                   add(hc, (-12 - 8 * math.sin(trunk_a), 26 - 16 * math.sin(trunk_a)))], 4.5, coat)
        limb(ctx, [add(hc, (-7, 8)), add(hc, (-16, 11))], 1.8, style.PAPER, 0.5)  # tusk
        ellipse(ctx, hc[0] - 5, hc[1] - 3, 1.1, 1.1)
        ctx.set_source_rgb(*style.INK)
        ctx.fill()
    else:
        root = P(-rx * 0.85, -cy - 2)
        hc = rot(P(-rx - b["neck"] * 0.7, -cy - b["neck"] * 0.5), root, -na)
        snout = {"cat": 5, "wolf": 8, "ox": 6}[head]
        hr = {"cat": 6.5, "wolf": 5.5, "ox": 6.5}[head]
        if mane:
            ellipse(ctx, hc[0] + 3, hc[1], hr + 5, hr + 6)
            shape(ctx, mane)
        ellipse(ctx, hc[0], hc[1], hr, hr * 0.9)
        shape(ctx, coat)
        mo = pose["mouth"]
        poly(ctx, [add(hc, (-hr * 0.4, -2)), add(hc, (-hr - snout, 0)), add(hc, (-hr - snout + 1, 2 + 3 * mo)),
                   add(hc, (-hr * 0.3, 3 + mo))])
        shape(ctx, style.lighter(coat, 0.15) if head != "ox" else coat)
        if mo > 0.3:
            limb(ctx, [add(hc, (-hr - snout + 2, 1.5 + mo)), add(hc, (-hr * 0.5, 2.5))], 0.9, style.SEAL, 0)
        if head == "ox":
            limb(ctx, [add(hc, (0, -hr * 0.7)), add(hc, (-3, -hr - 5)), add(hc, (-7, -hr - 6))], 1.6, style.PAPER, 0.5)
        else:
            for dx in (-1.5, 2.5):
                poly(ctx, [add(hc, (dx - 2, -hr * 0.6)), add(hc, (dx, -hr - 4)), add(hc, (dx + 2, -hr * 0.6))])
                shape(ctx, coat, 0.6)
        eye = add(hc, (-hr * 0.45, -1.5))
        ellipse(ctx, eye[0], eye[1], 1.0, 1.0)
        ctx.set_source_rgb(*(style.GOLD if head == "cat" else style.INK))
        ctx.fill()
        if collar:
            limb(ctx, [add(hc, (hr * 0.5, -hr * 0.6)), add(hc, (hr * 0.9, hr * 0.8))], 2.4, collar, 0.5)
    ctx.restore()


# ---------------------------------------------------------------------------------------------------------
# People.

# Body types 1 to 15: armour, headgear, beard, hair, trim metal and build. 13 to 15 are women.
LOOKS = {
    1: ("scale", "crest", "long", style.HAIR_YOUNG, STEEL, 1.0),
    2: ("robe", "cap", "goatee", style.HAIR_YOUNG, style.GOLD, 0.95),
    3: ("plate", "plume", "short", style.HAIR_YOUNG, STEEL, 1.0),
    4: ("light", "band", None, style.HAIR_YOUNG, BRONZE, 0.95),
    5: ("scale", "wing", "long", style.HAIR_YOUNG, BRONZE, 1.05),
    6: ("plate", "round", "moustache", style.HAIR_YOUNG, DARK, 1.05),
    7: ("robe", "topknot", "long", style.HAIR_YOUNG, STEEL, 0.95),
    8: ("scale", "plume", None, style.HAIR_YOUNG, style.GOLD, 1.0),
    9: ("plate", "horn", "full", style.HAIR_YOUNG, DARK, 1.12),
    10: ("light", "fur", "short", style.HAIR_YOUNG, BRONZE, 1.05),
    11: ("scale", "crest", "long", style.HAIR_GREY, STEEL, 1.0),
    12: ("light", "hood", "moustache", style.HAIR_YOUNG, STEEL, 0.95),
    13: ("scale", "bun", None, style.HAIR_YOUNG, style.GOLD, 0.9),
    14: ("robe", "bun", None, style.HAIR_YOUNG, style.GOLD, 0.88),
    15: ("light", "pony", None, style.HAIR_YOUNG, STEEL, 0.9),
}


def look_of(body_type):
    if body_type in LOOKS:
        return LOOKS[body_type]
    return LOOKS[1 + (body_type - 1) % 12]


def head_and_gear(ctx, head, r, lean, look, cloth, face_dark=False):
    armour, helm, beard, hair, metal, _build = look
    hx, hy = head
    # Hair behind, face, beard, headgear.
    if helm in ("bun", "pony", "topknot", "band", "hood"):
        ellipse(ctx, hx + r * 0.35, hy - r * 0.1, r * 0.95, r)
        shape(ctx, hair)
    ellipse(ctx, hx, hy, r * 0.9, r)
    shape(ctx, style.darker(SKIN, 0.35) if face_dark else SKIN)
    ellipse(ctx, hx - r * 0.45, hy - r * 0.1, r * 0.13, r * 0.16)
    ctx.set_source_rgb(*style.INK)
    ctx.fill()
    if beard == "long":
        poly(ctx, [(hx - r * 0.7, hy + r * 0.3), (hx + r * 0.2, hy + r * 0.5), (hx - r * 0.1, hy + r * 2.0),
                   (hx - r * 0.6, hy + r * 1.6)])
        shape(ctx, hair, 0.5)
    elif beard == "full":
        poly(ctx, [(hx - r * 0.8, hy + r * 0.1), (hx + r * 0.5, hy + r * 0.2), (hx + r * 0.1, hy + r * 1.4),
                   (hx - r * 0.9, hy + r * 1.1)])
        shape(ctx, hair, 0.5)
    elif beard == "goatee":
        poly(ctx, [(hx - r * 0.6, hy + r * 0.6), (hx - r * 0.1, hy + r * 0.7), (hx - r * 0.4, hy + r * 1.5)])
        shape(ctx, hair, 0.4)
    elif beard in ("short", "moustache"):
        limb(ctx, [(hx - r * 0.95, hy + r * 0.35), (hx - r * 0.2, hy + r * 0.45)], r * 0.25, hair, 0.2)
        if beard == "short":
            ellipse(ctx, hx - r * 0.45, hy + r * 0.8, r * 0.5, r * 0.3)
            shape(ctx, hair, 0.3)
    top = (hx + r * 0.1, hy - r * 0.55)
    if helm in ("crest", "plume", "wing", "round", "horn"):
        ctx.arc(hx, hy - r * 0.15, r * 1.02, math.pi, 2 * math.pi)
        ctx.close_path()
        shape(ctx, metal)
        limb(ctx, [(hx + r * 0.9, hy - r * 0.1), (hx + r * 1.2, hy + r * 0.7)], r * 0.35, style.darker(metal, 0.2),
             0.4)
        if helm == "crest":
            limb(ctx, [(hx, hy - r * 1.1), (hx + r * 0.7, hy - r * 1.9), (hx + r * 1.6, hy - r * 1.6)], r * 0.38, cloth)
        elif helm == "plume":
            limb(ctx, [(hx, hy - r * 1.1), (hx + r * 0.4, hy - r * 2.2), (hx + r * 1.3, hy - r * 2.6)], r * 0.45, cloth)
        elif helm == "wing":
            for s in (-1, 1):
                poly(ctx, [(hx + s * r * 0.5, hy - r * 0.9), (hx + s * r * 1.3, hy - r * 2.0),
                           (hx + s * r * 0.9, hy - r * 0.8)])
                shape(ctx, style.GOLD, 0.5)
        elif helm == "horn":
            for s in (-1, 1):
                limb(ctx, [(hx + s * r * 0.6, hy - r * 0.8), (hx + s * r * 1.1, hy - r * 1.6),
                           (hx + s * r * 0.8, hy - r * 2.2)], r * 0.3, style.PAPER_DEEP, 0.5)
            limb(ctx, [(hx, hy - r * 1.1), (hx, hy - r * 1.5)], r * 0.4, cloth, 0.5)
        else:
            ellipse(ctx, hx, hy - r * 1.15, r * 0.3, r * 0.3)
            shape(ctx, cloth, 0.5)
    elif helm == "cap":
        poly(ctx, [(hx - r * 0.7, hy - r * 0.6), (hx + r * 0.8, hy - r * 0.6), (hx + r * 0.6, hy - r * 1.7),
                   (hx - r * 0.4, hy - r * 1.7)])
        shape(ctx, style.INK_SOFT, 0.6)
        limb(ctx, [(hx + r * 0.6, hy - r * 1.5), (hx + r * 1.6, hy - r * 1.2)], r * 0.15, style.INK, 0.2)
    elif helm == "band":
        limb(ctx, [(hx - r * 0.9, hy - r * 0.45), (hx + r * 0.9, hy - r * 0.5), (hx + r * 1.7, hy)], r * 0.3, cloth, 0.4)
    elif helm == "fur":
        ellipse(ctx, hx + r * 0.1, hy - r * 0.75, r * 1.05, r * 0.55)
        shape(ctx, (0.55, 0.45, 0.35))
        limb(ctx, [(hx + r * 0.2, hy - r * 1.2), (hx + r * 0.3, hy - r * 1.7)], r * 0.3, cloth, 0.4)
    elif helm == "hood":
        ctx.arc(hx + r * 0.1, hy - r * 0.05, r * 1.12, math.pi * 0.85, math.pi * 2.15)
        shape(ctx, cloth)
    elif helm == "topknot":
        ellipse(ctx, hx + r * 0.2, hy - r * 1.15, r * 0.45, r * 0.4)
        shape(ctx, hair, 0.5)
        limb(ctx, [(hx - r * 0.2, hy - r * 1.15), (hx + r * 0.7, hy - r * 1.15)], r * 0.15, style.GOLD, 0.2)
    elif helm == "bun":
        ellipse(ctx, hx + r * 0.55, hy - r * 1.0, r * 0.55, r * 0.5)
        shape(ctx, hair, 0.5)
        limb(ctx, [(hx + r * 0.1, hy - r * 1.25), (hx + r * 1.2, hy - r * 1.6)], r * 0.15, style.GOLD, 0.3)
        ellipse(ctx, hx + r * 1.2, hy - r * 1.6, r * 0.22, r * 0.22)
        shape(ctx, cloth, 0.3)
    elif helm == "pony":
        limb(ctx, [(hx + r * 0.8, hy - r * 0.6), (hx + r * 1.7, hy + r * 0.2), (hx + r * 1.9, hy + r * 1.3)], r * 0.4,
             hair, 0.4)
        limb(ctx, [(hx - r * 0.9, hy - r * 0.5), (hx + r * 0.9, hy - r * 0.55)], r * 0.22, cloth, 0.3)
    return top


def torso(ctx, hip, shoulder, width, look, cloth, skirt=True):
    """The trunk from hip to shoulder: tunic in the side's colour, armour over it by the body type's look."""
    armour, _h, _b, _hair, metal, _build = look
    dx, dy = shoulder[0] - hip[0], shoulder[1] - hip[1]
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length, dx / length  # across the trunk
    w = width / 2
    if skirt:
        poly(ctx, [add(hip, (nx, ny), w * 1.1), add(hip, (nx, ny), -w * 1.1), add(add(hip, (nx, ny), -w * 1.3), (0, 7)),
                   add(add(hip, (nx, ny), w * 1.4), (0, 7))])
        shape(ctx, cloth if armour != "robe" else style.darker(cloth, 0.1))
    poly(ctx, [add(hip, (nx, ny), w), add(hip, (nx, ny), -w), add(shoulder, (nx, ny), -w * 1.05),
               add(shoulder, (nx, ny), w * 1.05)])
    body_colour = cloth if armour in ("robe", "light") else metal
    shape(ctx, body_colour)
    if armour in ("scale", "plate"):
        rows = 4
        for k in range(1, rows):
            a = add(hip, (dx, dy), k / rows)
            limb(ctx, [add(a, (nx, ny), w * 0.9), add(a, (nx, ny), -w * 0.9)], 0.5, style.darker(metal, 0.45), 0)
        belt = add(hip, (dx, dy), 0.12)
        limb(ctx, [add(belt, (nx, ny), w), add(belt, (nx, ny), -w)], 1.6, cloth, 0.3)
        # Shoulder guard.
        ellipse(ctx, shoulder[0] + 1, shoulder[1] + 2, w * 0.75, w * 0.55)
        shape(ctx, style.lighter(metal, 0.1), 0.6)
    elif armour == "light":
        mid = add(hip, (dx, dy), 0.55)
        ellipse(ctx, mid[0], mid[1], w * 0.75, length * 0.28)
        shape(ctx, metal, 0.6)
    else:  # robe: a collar and a sash
        limb(ctx, [add(shoulder, (nx, ny), w * 0.6), add(hip, (dx, dy), 0.55)], 1.0, style.PAPER, 0.2)
        belt = add(hip, (dx, dy), 0.15)
        limb(ctx, [add(belt, (nx, ny), w), add(belt, (nx, ny), -w)], 1.5, metal, 0.3)


def arm(ctx, shoulder, hand, length, width, colour, bend=1):
    d = math.hypot(hand[0] - shoulder[0], hand[1] - shoulder[1])
    mid = ((shoulder[0] + hand[0]) / 2, (shoulder[1] + hand[1]) / 2)
    sag = math.sqrt(max(0.0, (length / 2) ** 2 - (d / 2) ** 2))
    if d > 0:
        nx, ny = -(hand[1] - shoulder[1]) / d, (hand[0] - shoulder[0]) / d
        if ny < 0:
            nx, ny = -nx, -ny
        elbow = add(mid, (nx, ny), sag * bend)
    else:
        elbow = (mid[0], mid[1] + length / 2)
    limb(ctx, [shoulder, elbow, hand], width, colour)
    ellipse(ctx, hand[0], hand[1], width * 0.55, width * 0.55)
    shape(ctx, SKIN, 0.5)


# ---------------------------------------------------------------------------------------------------------
# Weapons held in a hand: `grip` the hand, `angle` where the weapon points.

def metal_of(level):
    if level >= 45:
        return style.GOLD
    if level >= 30:
        return (0.80, 0.84, 0.90)
    return STEEL


def weapon_shape(ctx, kind, grip, angle, s=1.0, steel=STEEL, accent=style.SEAL):
    d = direction(angle)
    n = (-d[1], d[0])  # across the weapon
    if kind in ("spear", "halberd", "staff"):
        butt, tip = add(grip, d, -16 * s), add(grip, d, 40 * s)
        limb(ctx, [butt, tip], 1.7 * s, WOOD, 0.6)
        if kind == "staff":
            ellipse(ctx, tip[0], tip[1], 3.2 * s, 3.2 * s)
            shape(ctx, style.mix(style.PAPER, STEEL, 0.4), 0.6)
            return add(tip, d, 2 * s)
        point = add(tip, d, 11 * s)
        poly(ctx, [add(tip, n, 2.2 * s), point, add(tip, n, -2.2 * s)])
        shape(ctx, steel, 0.6)
        if kind == "halberd":
            a = add(tip, d, -2 * s)
            poly(ctx, [a, add(add(a, n, 8 * s), d, -3 * s), add(add(a, n, 7 * s), d, 3 * s)])
            shape(ctx, steel, 0.6)
        limb(ctx, [add(tip, d, -1), add(add(tip, d, -5 * s), n, 2.5 * s)], 1.6 * s, accent, 0.3)  # tassel
        return point
    if kind in ("axe", "hammer", "mace", "fang"):
        butt, head = add(grip, d, -10 * s), add(grip, d, 30 * s)
        if kind == "fang":
            poly(ctx, [add(grip, n, 2 * s), add(grip, d, 24 * s), add(grip, n, -2.5 * s)])
            shape(ctx, style.mix(style.PAPER, style.WASH_FIELD, 0.3), 0.7)
            return add(grip, d, 24 * s)
        limb(ctx, [butt, head], 2.0 * s, WOOD, 0.6)
        if kind == "axe":
            poly(ctx, [add(head, d, 2 * s), add(add(head, n, 10 * s), d, 5 * s), add(add(head, n, 11 * s), d, -6 * s),
                       add(head, d, -6 * s)])
            shape(ctx, steel, 0.7)
            return add(add(head, n, 10 * s), d, 0)
        if kind == "hammer":
            ellipse(ctx, head[0], head[1], 5.5 * s, 5.5 * s)
            shape(ctx, steel, 0.7)
            return head
        ellipse(ctx, head[0], head[1], 3.5 * s, 6.5 * s, math.atan2(d[1], d[0]) - math.pi / 2 + math.pi / 2)
        shape(ctx, style.darker(WOOD, 0.2), 0.7)
        for k in range(-2, 3):
            c = add(head, d, k * 2.2 * s)
            limb(ctx, [add(c, n, 3 * s), add(c, n, 5 * s)], 0.9, steel, 0.2)
            limb(ctx, [add(c, n, -3 * s), add(c, n, -5 * s)], 0.9, steel, 0.2)
        return head
    if kind == "fan":
        for k in range(7):
            a = angle - 35 + k * 70 / 6
            limb(ctx, [grip, add(grip, direction(a), 13 * s)], 0.6, WOOD, 0)
        pts = [grip] + [add(grip, direction(angle - 35 + k * 10), 13 * s) for k in range(8)]
        poly(ctx, pts)
        shape(ctx, style.PAPER, 0.7, 0.95)
        return add(grip, d, 13 * s)
    # Swords, blades and daggers.
    length = {"sword": 26, "blade": 24, "dagger": 13}.get(kind, 24) * s
    pommel = add(grip, d, -6 * s)
    limb(ctx, [pommel, add(grip, d, 2 * s)], 1.8 * s, style.darker(WOOD, 0.2), 0.5)
    guard = add(grip, d, 2.5 * s)
    limb(ctx, [add(guard, n, 3.2 * s), add(guard, n, -3.2 * s)], 1.3 * s, style.GOLD, 0.4)
    tip = add(guard, d, length)
    if kind == "blade":
        back = add(add(guard, d, length * 0.75), n, -3.4 * s)
        poly(ctx, [add(guard, n, 1.2 * s), add(guard, n, -1.6 * s), back, tip, add(add(guard, d, length * 0.5), n,
                                                                                   1.4 * s)])
    else:
        poly(ctx, [add(guard, n, 1.3 * s), add(guard, n, -1.3 * s), add(add(tip, d, -3 * s), n, -1.3 * s), tip,
                   add(add(tip, d, -3 * s), n, 1.3 * s)])
    shape(ctx, style.lighter(steel, 0.2), 0.6)
    return tip


def trail(ctx, centre, radius, a0, a1, colour=(1, 1, 1)):
    """The white arc a swing leaves behind it."""
    lo, hi = sorted((a0, a1))
    steps = 10
    for k in range(steps):
        ta, tb = lo + (hi - lo) * k / steps, lo + (hi - lo) * (k + 1) / steps
        frac = (k + 1) / steps if a1 > a0 else 1 - k / steps
        ctx.move_to(*add(centre, direction(ta), radius))
        ctx.line_to(*add(centre, direction(tb), radius))
        ctx.set_source_rgba(*colour, 0.15 + 0.5 * frac)
        ctx.set_line_width(1.2 + 2.8 * frac)
        ctx.stroke()


# ---------------------------------------------------------------------------------------------------------
# The general: rider geometry shared by the body and the weapon layer.

HOOVES = (GEN_W / 2 + 2, GEN_H - 3)


def rider_joints(lst, i, n, wt, scale=1.0):
    p = rider_pose(lst, i, n, wt)
    sx, sy = HOOVES[0] + SADDLE[0] * scale, HOOVES[1] + SADDLE[1] * scale
    hip = (sx + 1, sy - 1 - p["bob"])
    fall = p["fall"]
    if fall:
        # Thrown off backwards: he rises from the saddle and lands behind the horse.
        hip = (hip[0] + 26 * fall, hip[1] + (GEN_H - 8 - hip[1]) * fall * fall - 10 * math.sin(math.pi * fall))
    lean = math.radians(p["lean"])
    up = (-math.sin(lean), -math.cos(lean))
    shoulder = add(hip, up, 19 * scale)
    head = add(shoulder, up, 8.5 * scale)
    arm_angle = max(-70, min(215, p["angle"] if p["angle"] < 300 else p["angle"] - 360))
    if p["angle"] > 215 and p["angle"] < 300:
        arm_angle = p["angle"] - 360
    hand = add(add(shoulder, (0, 1.5)), direction(arm_angle), 16 * scale * min(1.15, p["reach"]))
    return p, hip, shoulder, head, hand, up


def draw_rider(ctx, lst, i, n, wt, look, cloth, scale=1.0, big=False, weapon=None):
    p, hip, shoulder, head, hand, up = rider_joints(lst, i, n, wt, scale)
    metal = look[4]
    # The other arm, behind the trunk.
    off = p["off"]
    oshoulder = add(shoulder, (2, 1))
    if off == "reins":
        ohand = add(hip, (-11 * scale, -7 * scale))
    elif off == "raise":
        ohand = add(oshoulder, direction(110), 15 * scale)
    elif off == "fist":
        ohand = add(oshoulder, direction(-40), 10 * scale)
    elif off == "bow":
        ohand = add(oshoulder, direction(8), 17 * scale)
    else:  # flail
        ohand = add(oshoulder, direction(150 + 20 * i), 14 * scale)
    arm(ctx, oshoulder, ohand, 19 * scale, 3.4 * scale, style.darker(cloth, 0.25), -1)
    if p["bow"] is not None:
        bowed = p["bow"]
        top, bottom = add(ohand, (1, -15 * scale)), add(ohand, (1, 15 * scale))
        ctx.move_to(*top)
        ctx.curve_to(top[0] - 9 * scale, top[1] + 6, bottom[0] - 9 * scale, bottom[1] - 6, *bottom)
        style.ink(ctx, 2.0 * scale, WOOD)
        string_at = add(ohand, (3 + 13 * bowed * scale, 0))
        limb(ctx, [top, string_at, bottom], 0.4, style.PAPER, 0.2)
        if bowed > 0:
            limb(ctx, [string_at, add(ohand, (-6 * scale, 0))], 0.7, WOOD, 0.3)
        else:  # loosed: the arrow is on its way
            limb(ctx, [add(ohand, (-12 * scale, 0)), add(ohand, (-30 * scale, 0))], 0.7, WOOD, 0.3)
            for k in range(3):
                ctx.move_to(*add(ohand, (-4 - k * 7, -3 + k * 3)))
                ctx.line_to(*add(ohand, (4 - k * 7, -3 + k * 3)))
                ctx.set_source_rgba(1, 1, 1, 0.6)
                ctx.set_line_width(0.8)
                ctx.stroke()
        hand = string_at
    # Cape.
    back = add(shoulder, (4 * scale, 1))
    flutter = 3 * math.sin(i * 1.7) + (8 if lst == "Walk" else 0)
    poly(ctx, [back, add(hip, (6 * scale + flutter * 0.3, 2)), add(hip, (10 * scale + flutter, 8 * scale)),
               add(back, (3, 2))])
    shape(ctx, style.darker(cloth, 0.15))
    # The near leg: on the horse, or flung up in the fall.
    if p["fall"] > 0.5:
        knee, foot = add(hip, (-4, -9 * scale)), add(hip, (-12 * scale, -12 * scale))
    else:
        knee, foot = add(hip, (-9 * scale, 8 * scale)), add(hip, (-6 * scale, 19 * scale))
    limb(ctx, [hip, knee, foot], 4.4 * scale, style.darker(cloth, 0.2))
    limb(ctx, [foot, add(foot, (-3.5 * scale, 0.5))], 3.2 * scale, style.INK, 0.3)
    torso(ctx, hip, shoulder, 11 * scale * look[5], look, cloth)
    head_and_gear(ctx, head, 5.6 * scale, p["lean"], look, cloth)
    if weapon:
        weapon(ctx, p, hand)
    arm(ctx, add(shoulder, (0, 1.5)), hand, 19 * scale, 3.6 * scale, cloth if look[0] != "plate" else metal)
    if p["glow"]:
        g = style.cairo.RadialGradient(ohand[0], ohand[1], 0, ohand[0], ohand[1], 11 * scale)
        g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.85 * p["glow"])
        g.add_color_stop_rgba(0.5, *style.GOLD, 0.4 * p["glow"])
        g.add_color_stop_rgba(1, *style.GOLD, 0)
        ctx.set_source(g)
        ctx.arc(ohand[0], ohand[1], 11 * scale, 0, 2 * math.pi)
        ctx.fill()
    return p, hand


def held_weapon(ctx, p, hand, kind, steel, accent, scale=1.0, lst="", i=0, n=1):
    """The weapon in the rider's hand, its swing trail behind it, or fallen to the ground in the fall."""
    angle = p["angle"]
    if p["fall"] > 0:
        # Out of his hand: it drops, turning, and lies on the ground.
        f = p["fall"]
        grip = (hand[0] - 6 * f, hand[1] + (GEN_H - 5 - hand[1]) * f)
        angle = lerp(angle, 178, f)
        if f >= 1:
            grip = (GEN_W / 2 - 8, GEN_H - 4)
        weapon_shape(ctx, kind, grip, angle, scale, steel, accent)
        return
    if lst.startswith("Shot"):
        # Slung across the back while he shoots.
        weapon_shape(ctx, kind, add(hand, (0, 0)), 240 if kind not in ("spear", "halberd", "staff") else 235,
                     scale * 0.85, steel, accent)
        return
    if p["trail"]:
        reach = {"spear": 44, "halberd": 46, "staff": 40, "axe": 34, "hammer": 32, "mace": 32}.get(kind, 26) * scale
        if p["trail"][0] == "thrust":
            tip = add(hand, direction(angle), reach + 6)
            for k in range(3):
                off = (k - 1) * 3.5
                d = direction(angle)
                a = add(add(tip, (-d[1], d[0]), off), d, -8)
                ctx.move_to(*a)
                ctx.line_to(*add(a, d, -14))
                ctx.set_source_rgba(1, 1, 1, 0.7)
                ctx.set_line_width(1.3)
                ctx.stroke()
        else:
            a0, a1 = p["trail"]
            trail(ctx, add(hand, (0, 0)), reach, a0, a1)
    weapon_shape(ctx, kind, hand, angle, scale, steel, accent)


def draw_body(paths, a):
    """A general's rider in every pose, for his body type and weapon type, in his side's colour."""
    look = look_of(a["type"])
    cloth = SIDE[a["side"]]
    wt = a["wt"]
    k = 0
    for lst in BODY_LISTS:
        n = GENERAL_COUNTS[lst]
        for i in range(n):
            s, ctx = style.surface(GEN_W, GEN_H)
            draw_rider(ctx, lst, i, n, wt, look, cloth)
            style.save(s, paths[k], 64)
            k += 1


def draw_weapon(paths, a):
    """A weapon in the rider's hand, pose by pose, on the general's canvas."""
    wt, kind = a["wt"], a["kind"]
    steel = metal_of(a["level"])
    k = 0
    for lst in WEAPON_LISTS:
        n = GENERAL_COUNTS[lst]
        for i in range(n):
            s, ctx = style.surface(GEN_W, GEN_H)
            p, _hip, shoulder, _head, hand, _up = rider_joints(lst, i, n, wt)
            held_weapon(ctx, p, hand, kind, steel, style.SEAL, 1.0, lst, i, n)
            style.save(s, paths[k], 64)
            k += 1


def draw_horse(paths, a):
    """A general's horse (or elephant, or cloud beast) in every pose, saddled, on the general's canvas."""
    coat, build = tuple(a["coat"]), a["build"]
    saddle = style.SEAL if a["level"] >= 20 else WOOD
    mane = style.lighter(style.WASH_WATER, 0.5) if build == "beast" else None
    k = 0
    for lst in HORSE_LISTS:
        n = GENERAL_COUNTS[lst]
        for i in range(n):
            s, ctx = style.surface(GEN_W, GEN_H)
            pose = horse_pose(lst, i, n)
            if build == "elephant":
                quadruped(ctx, HOOVES[0], HOOVES[1], 1.0, "elephant", coat, pose, saddle=style.SEAL)
            else:
                quadruped(ctx, HOOVES[0], HOOVES[1], 1.0, build, coat, pose, mane=mane, saddle=saddle)
            if build == "beast":  # the cloud under its hooves
                for cx in (-20, -4, 12, 26):
                    ellipse(ctx, HOOVES[0] + cx, HOOVES[1] - 2, 8, 3.5)
                    shape(ctx, style.lighter(style.PAPER, 0.5), 0.5, 0.85)
            style.save(s, paths[k], 64)
            k += 1


# ---------------------------------------------------------------------------------------------------------
# The big figures, drawn whole: 16 giant riders, 17 beast kings, 18 beasts, 19 hermits, 20 demon generals.

def beast_pose(lst, i, n):
    """A beast's pose: prowl, run, pounce and bite, roar, flinch, fall."""
    t = progress(i, n)
    c = 2 * math.pi * i / max(n, 1)
    p = horse_pose("Wait", i, n)
    p["tail"] = 20 * math.sin(c)
    if lst == "Walk":
        p = horse_pose("Walk", i, n)
    elif lst in ATTACKS or lst.startswith("Shot"):
        r = math.sin(math.pi * t)
        p.update(legs=[(40 * r, -40 * r), (30 * r, -30 * r), (-30 * r, 20 * r), (-20 * r, 10 * r)], pitch=-12 * r,
                 neck=-8 * r, mouth=r, drop=-6 * r)
    elif lst.startswith("Spell") or lst == "Win":
        p.update(neck=22, mouth=1.0, pitch=-6)
    elif lst == "Defense":
        p.update(legs=[(-15, 10), (-10, 10), (10, 20), (10, 20)], neck=-10, drop=4)
    elif lst == "Pain":
        p.update(neck=16, mouth=1.0, pitch=-8)
    elif lst == "Death":
        p = horse_pose("Death", i, n)
        p["drop"] = [1, 4, 8, 10][min(i, 3)]
    return p


def draw_big(paths, a):
    t, cloth = a["type"], SIDE[a["side"]]
    per = len(paths) // a["copies"]
    k = 0
    for lst in BODY_LISTS:
        n = GENERAL_COUNTS[lst]
        for i in range(n):
            s, ctx = style.surface(GEN_W, GEN_H)
            if t == 17 or t == 18:
                pose = beast_pose(lst, i, n)
                if t == 17:  # a beast king: a great maned cat
                    quadruped(ctx, HOOVES[0], HOOVES[1], 1.5, "cat", (0.80, 0.58, 0.28), pose,
                              mane=(0.50, 0.30, 0.14), collar=cloth, blanket=cloth)
                else:
                    quadruped(ctx, HOOVES[0], HOOVES[1], 1.35, "wolf", (0.52, 0.52, 0.55), pose, collar=cloth,
                              blanket=cloth)
            elif t == 19:
                hermit(ctx, lst, i, n, cloth)
            elif t == 20:
                demon(ctx, lst, i, n, cloth)
            else:  # a giant rider on a dark war horse
                pose = horse_pose(lst if lst != "Win" else "Wait", i, n)
                quadruped(ctx, HOOVES[0], HOOVES[1], 1.0, "heavy", (0.22, 0.20, 0.20), pose,
                          saddle=style.SEAL, barding=style.darker(cloth, 0.2) if lst != "Death" or i < 3 else None)
                look = ("plate", "horn", "full", style.HAIR_YOUNG, DARK, 1.2)
                draw_rider(ctx, lst, i, n, 3, look, cloth, 1.05,
                           weapon=lambda c, p, hand: held_weapon(c, p, hand, "halberd", STEEL, style.SEAL, 1.05,
                                                                 lst, i, n))
            style.save(s, paths[k], 64)
            k += 1
    for copy in range(1, a["copies"]):
        for j in range(per):
            shutil.copyfile(paths[j], paths[copy * per + j])


def standing(ctx, lst, i, n, foot, scale, look, cloth, weapon, wt=0, robe=False, face_dark=False):
    """A man on foot with his feet at `foot`: the hermit, the demon and every foot soldier."""
    t = progress(i, n)
    c = 2 * math.pi * i / max(n, 1)
    fx, fy = foot
    p = rider_pose(lst, i, n, wt) if lst in BODY_LISTS else {"angle": REST[wt], "reach": 0.7, "lean": 2}
    stride = 0.0
    bob = 0.0
    if lst == "Walk":
        stride = math.sin(c)
        bob = abs(math.cos(c)) * 1.5
    lean = p["lean"]
    fall = t if lst == "Death" else 0.0
    hip = (fx, fy - 17 * scale + bob * scale * 0.5)
    if fall:
        # Knocked backwards to the ground.
        ang = 90 * fall
        hip = (fx + 9 * scale * fall, fy - 17 * scale * (1 - fall) - 3 * scale * fall)
        lean = -ang
    up = (-math.sin(math.radians(lean)), -math.cos(math.radians(lean)))
    shoulder = add(hip, up, 16 * scale)
    head = add(shoulder, up, 7.5 * scale)
    far_foot = (fx - stride * 6 * scale, fy) if not fall else add(hip, (-13 * scale, 3 * scale * fall))
    near_foot = (fx + stride * 6 * scale, fy) if not fall else add(hip, (-14 * scale, -2 * scale))
    if lst in ATTACKS or lst == "Spell2":
        near_foot = (fx - 6 * scale, fy)
        far_foot = (fx + 5 * scale, fy)
    if lst in ("Defense", "Pain"):
        far_foot = (fx + 6 * scale, fy)
    for f, colour in ((far_foot, style.darker(cloth, 0.45)), (near_foot, style.darker(cloth, 0.25))):
        kx = (hip[0] + f[0]) / 2 - 1.5 * scale
        ky = (hip[1] + f[1]) / 2
        limb(ctx, [hip, (kx, ky), f], 3.6 * scale, colour)
        limb(ctx, [f, add(f, (-2.5 * scale, 0))], 2.6 * scale, style.INK, 0.3)
    arm_angle = p["angle"] if p["angle"] < 215 else p["angle"] - 360
    hand = add(add(shoulder, (0, 1.2 * scale)), direction(arm_angle), 13 * scale * min(1.15, p["reach"]))
    if fall:
        hand = add(shoulder, direction(150), 12 * scale)
    ohand = add(shoulder, direction(-50 if lst not in ("Spell1",) else 110), 11 * scale)
    arm(ctx, add(shoulder, (1.5, 0.5)), ohand, 15 * scale, 2.8 * scale, style.darker(cloth, 0.25), -1)
    if robe:
        poly(ctx, [add(shoulder, (-5 * scale, 0)), add(shoulder, (5 * scale, 0)), (hip[0] + 8 * scale, fy - 1),
                   (hip[0] - 8 * scale, fy - 1)] if not fall else
             [add(shoulder, (0, -5 * scale)), add(shoulder, (0, 5 * scale)), add(hip, (-4 * scale, 6 * scale)),
              add(hip, (-4 * scale, -6 * scale))])
        shape(ctx, cloth)
    torso(ctx, hip, shoulder, 9.5 * scale * look[5], look, cloth)
    head_and_gear(ctx, head, 4.8 * scale, lean, look, cloth, face_dark)
    if weapon:
        weapon(ctx, {"angle": p["angle"] if not fall else 160, "trail": p.get("trail"), "fall": 0}, hand)
    arm(ctx, add(shoulder, (0, 1.2 * scale)), hand, 15 * scale, 3.0 * scale, cloth)
    return hand, ohand


def hermit(ctx, lst, i, n, cloth):
    look = ("robe", "topknot", "long", style.HAIR_WHITE, style.GOLD, 0.95)
    t = progress(i, n)
    float_y = HOOVES[1] - 10 - 2 * math.sin(2 * math.pi * i / max(n, 1))
    if lst != "Death":
        for cx, r in ((-18, 9), (-4, 11), (12, 10), (24, 7)):
            ellipse(ctx, HOOVES[0] + cx, HOOVES[1] - 5, r, 4.5)
            shape(ctx, style.lighter(style.PAPER, 0.5), 0.6, 0.9)
    foot = (HOOVES[0], float_y if lst != "Death" else HOOVES[1] - 2)
    hand, ohand = standing(ctx, lst, i, n, foot, 1.9, look, cloth,
                           lambda c, p, h: weapon_shape(c, "staff", h, p["angle"], 1.4, STEEL), robe=True)
    if lst.startswith("Spell") or lst in ATTACKS:
        glow = 1.0 if lst.startswith("Spell") else math.sin(math.pi * t)
        g = style.cairo.RadialGradient(ohand[0], ohand[1], 0, ohand[0], ohand[1], 16)
        g.add_color_stop_rgba(0, 1, 0.97, 0.8, 0.9 * glow)
        g.add_color_stop_rgba(0.6, *style.lighter(cloth, 0.4), 0.4 * glow)
        g.add_color_stop_rgba(1, *cloth, 0)
        ctx.set_source(g)
        ctx.arc(ohand[0], ohand[1], 16, 0, 2 * math.pi)
        ctx.fill()


def demon(ctx, lst, i, n, cloth):
    look = ("plate", "horn", "full", style.HAIR_YOUNG, DARK, 1.25)
    foot = (HOOVES[0], HOOVES[1])
    standing(ctx, lst, i, n, foot, 2.3, look, cloth,
             lambda c, p, h: held_weapon(c, p, h, "blade", (0.55, 0.58, 0.62), style.SEAL, 1.7, lst, i, n),
             wt=1, face_dark=True)


# ---------------------------------------------------------------------------------------------------------
# Soldiers: 64 x 64, on foot or mounted, by troop type.

# Troop number: (weapon, shield, armour, headgear, mount). Mounts: horse, barded, tiger, chariot, elephant, ox.
TROOPS = {
    1: ("sword", "round", "light", "round", "horse"),
    2: ("spear", None, "light", "round", "horse"),
    3: ("bow", None, "light", "band", "horse"),
    4: ("crossbow", None, "scale", "round", "horse"),
    5: ("spear", None, "light", "plume", "horse"),
    6: ("blade", None, "plate", "crest", "barded"),
    7: ("bow", None, "light", "fur", "horse"),
    8: ("blade", "rattan", "rattan", "cap", "horse"),
    9: ("axe", None, "light", "band", "horse"),
    10: ("halberd", None, "light", "hood", "horse"),
    11: ("firebow", None, "light", "band", "horse"),
    12: ("sling", None, "light", "cap", "horse"),
    13: ("beast", None, "light", "fur", "tiger"),
    14: ("spear", None, "scale", "round", "chariot"),
    15: ("spear", None, "light", "band", "elephant"),
    16: ("crossbow", None, "light", "cap", "ox"),
}


def soldier_pose(lst, i, n):
    """(weapon angle, reach, lean, stride, fall) of a soldier."""
    t = progress(i, n)
    c = 2 * math.pi * i / max(n, 1)
    if lst == "Walk":
        return 50 + 6 * math.sin(c), 0.7, 6, math.sin(c), 0.0
    if lst == "Attack":
        keys = [(110, 0.8, -8), (40, 1.0, 6), (-20, 1.15, 16), (30, 0.8, 6)]
        k = keys[min(i, 3)]
        return k[0], k[1], k[2], 0.0, 0.0
    if lst == "Win":
        return 100, 1.15, -4, 0.0, 0.0
    if lst == "Defense":
        return 70, 0.5, -10, 0.0, 0.0
    if lst == "Pain":
        return 40, 0.6, -18, 0.0, 0.0
    if lst == "Death":
        return 60 - 40 * t, 0.8, -90 * t, 0.0, t
    return 62 + 3 * (i % 2), 0.7, 2, 0.0, 0.0


def soldier_weapon(ctx, kind, hand, angle, s, lst, i):
    if kind in ("bow", "firebow", "crossbow"):
        if kind == "crossbow":
            limb(ctx, [add(hand, (6 * s, 0)), add(hand, (-9 * s, 0))], 1.6 * s, WOOD, 0.5)
            limb(ctx, [add(hand, (-7 * s, -4 * s)), add(hand, (-8 * s, 0)), add(hand, (-7 * s, 4 * s))], 1.0 * s,
                 style.darker(WOOD, 0.2), 0.4)
            return
        top, bottom = add(hand, (0, -10 * s)), add(hand, (0, 10 * s))
        ctx.move_to(*top)
        ctx.curve_to(top[0] - 6 * s, top[1] + 4 * s, bottom[0] - 6 * s, bottom[1] - 4 * s, *bottom)
        style.ink(ctx, 1.5 * s, WOOD)
        pull = 0.6 if lst == "Attack" and i in (1, 2) else 0.0
        sa = add(hand, (4 * s + 8 * pull * s, 0))
        limb(ctx, [top, sa, bottom], 0.3, style.PAPER, 0.2)
        if kind == "firebow" and lst in ("Attack", "Wait", "Walk"):
            tip = add(hand, (-6 * s, 0))
            limb(ctx, [sa, tip], 0.5 * s, WOOD, 0.2)
            ellipse(ctx, tip[0] - 1, tip[1] - 1, 2.2 * s, 1.6 * s)
            shape(ctx, (0.96, 0.62, 0.18), 0.3)
        return
    if kind == "sling":
        limb(ctx, [hand, add(hand, direction(angle + 40), 7 * s)], 0.5, style.INK_SOFT, 0)
        ellipse(ctx, *add(hand, direction(angle + 40), 8 * s), 1.6 * s, 1.6 * s)
        shape(ctx, STEEL, 0.4)
        return
    weapon_shape(ctx, kind, hand, angle, s * 0.72, STEEL, style.SEAL)


def foot_soldier(ctx, troop, lst, i, n, cloth, foot, s=1.0):
    weapon, shield, armour, helm, _mount = TROOPS.get(troop, TROOPS[1])
    angle, reach, lean, stride, fall = soldier_pose(lst, i, n)
    if weapon in ("bow", "firebow", "crossbow", "sling") and lst in ("Attack", "Wait", "Walk", "Win"):
        angle = 0 if weapon != "sling" else angle + 60
        reach = 0.95
    fx, fy = foot
    look = (armour if armour != "rattan" else "light", helm, None, style.HAIR_YOUNG,
            RATTAN if armour == "rattan" else STEEL, 1.0)
    hip = (fx, fy - 12 * s - (abs(math.cos(math.pi * i / 2)) * 0.8 if lst == "Walk" else 0))
    if fall:
        hip = (fx + 6 * s * fall, fy - 12 * s * (1 - fall) - 2.5 * s * fall)
    up = (-math.sin(math.radians(lean)), -math.cos(math.radians(lean)))
    shoulder = add(hip, up, 11 * s)
    head = add(shoulder, up, 5.2 * s)
    if fall:
        ffar, fnear = add(hip, (-9 * s, 2 * s * fall)), add(hip, (-10 * s, -1 * s))
    else:
        ffar, fnear = (fx - stride * 4.5 * s, fy), (fx + stride * 4.5 * s, fy)
        if lst == "Attack":
            fnear, ffar = (fx - 4 * s, fy), (fx + 3.5 * s, fy)
    for f, colour in ((ffar, style.darker(cloth, 0.45)), (fnear, style.darker(cloth, 0.25))):
        kx, ky = (hip[0] + f[0]) / 2 - 1 * s, (hip[1] + f[1]) / 2
        limb(ctx, [hip, (kx, ky), f], 2.9 * s, colour, 0.7)
        limb(ctx, [f, add(f, (-1.8 * s, 0))], 2.0 * s, style.INK, 0.2)
    arm_angle = angle if angle < 215 else angle - 360
    hand = add(add(shoulder, (0, 1)), direction(arm_angle), 9 * s * min(1.15, reach))
    ohand = add(shoulder, direction(-40), 7 * s)
    if weapon in ("bow", "firebow"):
        ohand = add(shoulder, (3 * s, 1 * s))
    arm(ctx, add(shoulder, (1, 0.5)), ohand, 10 * s, 2.0 * s, style.darker(cloth, 0.3), -1)
    torso(ctx, hip, shoulder, 8 * s, look, cloth)
    head_and_gear(ctx, head, 3.7 * s, lean, look, cloth)
    if shield and not fall:
        sc = add(shoulder, (-4 * s if lst == "Defense" else -1 * s, 4 * s))
        ellipse(ctx, sc[0], sc[1], 3.2 * s, 5 * s)
        shape(ctx, RATTAN if shield == "rattan" else BRONZE, 0.7)
        ellipse(ctx, sc[0], sc[1], 1 * s, 1 * s)
        shape(ctx, style.GOLD, 0.3)
    soldier_weapon(ctx, weapon, hand, angle if not fall else 170, s, lst, i)
    arm(ctx, add(shoulder, (0, 1)), hand, 10 * s, 2.2 * s, cloth)
    if lst == "Attack" and i == 2 and weapon not in ("bow", "firebow", "crossbow", "sling"):
        trail(ctx, hand, 15 * s, 40, -20)


def draw_force(paths, a):
    troop, mounted, cloth = a["troop"], a["mount"] == "mounted", SIDE[a["side"]]
    desc = TROOPS.get(troop, TROOPS[1])
    k = 0
    for lst in FORCE_LISTS:
        n = FORCE_COUNTS[lst]
        for i in range(n):
            s, ctx = style.surface(SOLDIER, SOLDIER)
            if mounted:
                mounted_soldier(ctx, troop, desc, lst, i, n, cloth)
            elif desc[0] == "beast":
                pose = beast_pose({"Win": "Spell1"}.get(lst, lst if lst != "Attack" else "Attack"), i, n)
                quadruped(ctx, 33, 61, 0.72, "wolf", (0.50, 0.48, 0.50), pose, collar=cloth, blanket=cloth)
            else:
                foot_soldier(ctx, troop, lst, i, n, cloth, (32, 61), 1.15)
            style.save(s, paths[k], 64)
            k += 1


def mounted_soldier(ctx, troop, desc, lst, i, n, cloth):
    weapon, shield, armour, helm, mount = desc
    hp = horse_pose({"Win": "Spell1", "Attack": "Attack"}.get(lst, lst), i, n)
    if lst == "Walk":
        hp = horse_pose("Walk", i, n)
    if lst == "Death":
        hp = horse_pose("Death", i, n)
    if mount == "chariot":
        # A two-wheeled chariot behind a horse, a spearman standing in it.
        quadruped(ctx, 20, 61, 0.5, "plain", (0.52, 0.38, 0.26), hp, saddle=None)
        rot_a = i * 40 if lst == "Walk" else 0
        poly(ctx, [(30, 44), (52, 44), (54, 54), (30, 54)])
        shape(ctx, WOOD)
        limb(ctx, [(22, 50), (32, 50)], 1.2, style.darker(WOOD, 0.2), 0.4)
        ctx.arc(44, 53, 8, 0, 2 * math.pi)
        style.ink(ctx, 1.8, style.darker(WOOD, 0.3))
        for k in range(4):
            ang = math.radians(rot_a + k * 45)
            limb(ctx, [(44 - 7 * math.cos(ang), 53 - 7 * math.sin(ang)), (44 + 7 * math.cos(ang),
                                                                         53 + 7 * math.sin(ang))], 0.6, WOOD, 0)
        limb(ctx, [(31, 44), (53, 44)], 1.6, cloth, 0.4)
        foot_soldier(ctx, 2, lst if lst != "Walk" else "Wait", i if lst != "Walk" else i % 2,
                     n if lst != "Walk" else 2, cloth, (42, 45), 0.85)
        return
    if mount == "elephant":
        quadruped(ctx, 32, 62, 0.62, "elephant", (0.55, 0.53, 0.52), hp)
        base = (33, 27)
        poly(ctx, [(24, 30), (42, 30), (41, 24), (25, 24)])
        shape(ctx, cloth)
        foot_soldier(ctx, 2, lst if lst not in ("Walk",) else "Wait", i % 2 if lst == "Walk" else i,
                     2 if lst == "Walk" else n, cloth, base, 0.8)
        return
    if mount == "ox":
        quadruped(ctx, 33, 61, 0.85, "ox", style.lighter(WOOD, 0.15), hp, wheels=True)
        limb(ctx, [(26, 28), (44, 28)], 2.0, cloth, 0.5)  # a banner rail
        poly(ctx, [(40, 28), (40, 14), (48, 17), (40, 20)])
        shape(ctx, cloth, 0.6)
        return
    if mount == "tiger":
        quadruped(ctx, 33, 61, 0.62, "cat", (0.82, 0.56, 0.24), beast_pose(lst, i, n), collar=cloth)
        seat = (33, 61 - 32.5 * 0.62)
    else:
        coat = (0.52, 0.38, 0.26) if troop % 2 else (0.34, 0.28, 0.24)
        quadruped(ctx, 33, 61, 0.52, "heavy" if mount == "barded" else "plain", coat, hp, saddle=WOOD,
                  barding=style.darker(cloth, 0.25) if mount == "barded" else None)
        seat = (34, 61 - 57 * 0.52 - 1)
    rider_soldier(ctx, weapon, armour, helm, lst, i, n, cloth, seat)


def rider_soldier(ctx, weapon, armour, helm, lst, i, n, cloth, seat):
    s = 1.0
    angle, reach, lean, _stride, fall = soldier_pose(lst, i, n)
    if weapon in ("bow", "firebow", "crossbow", "sling") and lst in ("Attack", "Wait", "Walk", "Win"):
        angle, reach = (0 if weapon != "sling" else angle + 60), 0.95
    look = (armour if armour != "rattan" else "light", helm, None, style.HAIR_YOUNG, STEEL, 1.0)
    hip = (seat[0], seat[1] - (0.8 * (i % 2) if lst in ("Walk", "Wait") else 0))
    if fall:
        hip = (hip[0] + 14 * fall, hip[1] + (61 - 3 - hip[1]) * fall * fall)
    up = (-math.sin(math.radians(lean)), -math.cos(math.radians(lean)))
    shoulder = add(hip, up, 10.5 * s)
    head = add(shoulder, up, 5 * s)
    knee, foot = add(hip, (-5 * s, 4.5 * s)), add(hip, (-3.5 * s, 10 * s))
    ohand = add(hip, (-6 * s, -4 * s))
    arm(ctx, add(shoulder, (1, 0.5)), ohand, 10 * s, 2.0 * s, style.darker(cloth, 0.3), -1)
    limb(ctx, [hip, knee, foot], 2.6 * s, style.darker(cloth, 0.25), 0.7)
    torso(ctx, hip, shoulder, 8 * s, look, cloth)
    head_and_gear(ctx, head, 3.6 * s, lean, look, cloth)
    arm_angle = angle if angle < 215 else angle - 360
    hand = add(add(shoulder, (0, 1)), direction(arm_angle), 9 * s * min(1.15, reach))
    soldier_weapon(ctx, weapon, hand, angle if not fall else 170, s, lst, i)
    arm(ctx, add(shoulder, (0, 1)), hand, 10 * s, 2.2 * s, cloth)
    if lst == "Attack" and i == 2 and weapon not in ("bow", "firebow", "crossbow", "sling"):
        trail(ctx, hand, 15 * s, 40, -20)


# ---------------------------------------------------------------------------------------------------------
# Arrows, 40 x 12, flying to the right: 1 arrows, 2 crossbow bolts, 3 fire arrows, 4 stones, 5 machine bolts.

def draw_arrow(paths, a):
    kind = a["arrow"]
    k = 0
    for lst in ARROW_LISTS:
        n = ARROW_COUNTS[lst]
        for i in range(n):
            s, ctx = style.surface(ARROW_W, ARROW_H)
            t = progress(i, n)
            if lst == "Death":
                ctx.push_group()
            if kind == 4:
                r = 4.6
                cx = 20 if lst == "Wait" else 20 + 4 * t
                cy = 6 if lst == "Wait" else 6 + 1.5 * t
                pts = [(cx + r * math.cos(j * 1.05 + i * 0.8) * (0.8 + 0.2 * (j % 2)),
                        cy + r * math.sin(j * 1.05 + i * 0.8) * (0.8 + 0.2 * (j % 2))) for j in range(6)]
                if lst == "Death":
                    for j in range(4):
                        dx = (j - 1.5) * 3 * (1 + 2 * t)
                        ellipse(ctx, cx + dx, cy + (j % 2) * 2 - 1, 2.2 * (1 - 0.3 * t), 1.8 * (1 - 0.3 * t))
                        shape(ctx, style.WASH_STONE, 0.5)
                else:
                    poly(ctx, pts)
                    shape(ctx, style.WASH_STONE, 0.8)
                    for j in range(2):
                        ctx.move_to(cx - r - 2 - j * 5, cy - 1 + j * 2)
                        ctx.line_to(cx - r - 8 - j * 5, cy - 1 + j * 2)
                        ctx.set_source_rgba(1, 1, 1, 0.5)
                        ctx.set_line_width(0.8)
                        ctx.stroke()
            else:
                long_ = {1: (4, 33), 2: (12, 33), 3: (4, 33), 5: (2, 35)}.get(kind, (4, 33))
                width = {2: 1.4, 5: 1.8}.get(kind, 0.9)
                y = 6.0
                if lst == "Death":
                    # Broken at the middle, the halves dropping apart.
                    mid = (long_[0] + long_[1]) / 2
                    drop = 2.5 * t + 1
                    limb(ctx, [(long_[0], y - drop * 0.3), (mid - 1, y + drop * 0.3)], width, WOOD, 0.4)
                    limb(ctx, [(mid + 1, y + drop * 0.5), (long_[1], y - drop * 0.5)], width, WOOD, 0.4)
                    poly(ctx, [(long_[1] + 5, y - drop * 0.5), (long_[1], y - 2.5 - drop * 0.5),
                               (long_[1], y + 2.5 - drop * 0.5)])
                    shape(ctx, STEEL, 0.5)
                else:
                    limb(ctx, [(long_[0], y), (long_[1], y)], width, WOOD, 0.4)
                    poly(ctx, [(long_[1] + 5, y), (long_[1], y - 2.6), (long_[1], y + 2.6)])
                    shape(ctx, STEEL, 0.5)
                    flutter = 2.6 if i % 2 == 0 else 3.6
                    for sgn in (-1, 1):
                        poly(ctx, [(long_[0] + 7, y), (long_[0], y + sgn * flutter), (long_[0] + 2, y)])
                        shape(ctx, style.PAPER if kind != 5 else style.SEAL, 0.4)
                    if kind == 3:  # the flame at its head
                        fl = 1.0 + 0.25 * (i % 2)
                        for r, c, al in ((5.0, style.SEAL, 0.6), (3.4, (0.97, 0.65, 0.18), 0.85),
                                         (1.8, (1, 0.93, 0.6), 1.0)):
                            ellipse(ctx, long_[1] - 1 - r * 0.6 * fl, y - 0.5, r * fl * 1.3, r * 0.7)
                            ctx.set_source_rgba(*c, al)
                            ctx.fill()
            if lst == "Death":
                ctx.pop_group_to_source()
                ctx.paint_with_alpha(1 - 0.6 * t)
            style.save(s, paths[k], 64)
            k += 1
