"""Portraits of every general of the scenarios (200 x 240, "Arts/Shape/<FACE>.png"), drawn from parts.

A general's parts are chosen by a random source seeded by his name: the face shape, eyes, brows, nose and
mouth; hair and beard by age and sex; headgear by class (a warrior's helmet, an official's cap, a versatile
general's headband, a ruler's crown); armour or robe by class, washed in his ruler's flag colour. Within a
scenario no two generals get the same parts: a repeat is drawn again with the next seed.
"""

import math

import style
from artgen import Job

W, H = 200, 240

FACES = ["oval", "round", "long", "square", "heart"]
EYES = ["almond", "narrow", "round", "hooded"]
BROWS = ["straight", "sword", "arched", "thick", "thin"]
MOUTHS = ["flat", "smile", "stern", "full"]
BEARDS_MALE = ["none", "stubble", "moustache", "goatee", "full", "long"]
HELMETS = ["dome", "plume", "horned", "winged"]
CAPS = ["futou", "guan", "hood", "gauze"]
BANDS = ["band", "topknot", "scarf"]
FEMALE_HAIR = ["bun", "twin", "crown", "veil"]
SCENES = ["hills", "sun", "bamboo", "river", "pines", "clouds", "moon"]
METALS = ["steel", "bronze", "iron", "gilt"]
ARMOURS = ["scale", "lamellar", "plate", "brigandine"]
METAL_COLOURS = {"steel": style.WASH_STEEL, "bronze": (0.70, 0.53, 0.33), "iron": (0.36, 0.37, 0.40),
                 "gilt": (0.84, 0.70, 0.38)}


def age_of(g, rng):
    """An age band, 0 young, 1 middle, 2 old: older with experience, with some spread."""
    level = math.sqrt(max(0, g["exp"]) / 68.0)
    a = level + rng.uniform(-8, 8)
    return 0 if a < 17 else (1 if a < 32 else 2)


def choose(g, salt):
    rng = style.rng_for("portrait", g["name"], salt)
    female = g["sex"] != 0
    age = age_of(g, rng)
    p = {
        "female": female, "age": age, "klass": g["klass"], "ruler": g["is_ruler"],
        "face": rng.choice(FACES), "eyes": rng.choice(EYES), "brows": rng.choice(BROWS),
        "mouth": rng.choice(MOUTHS),
        "beard": "none" if female else rng.choice(BEARDS_MALE[: (3 if age == 0 else 6)]),
        "hair": rng.choice(FEMALE_HAIR) if female else "",
        "skin": round(rng.uniform(0.0, 1.0), 3),
        "width": round(rng.uniform(0.9, 1.1), 3), "jaw": round(rng.uniform(0.0, 1.0), 3),
        "eye_gap": round(rng.uniform(0.9, 1.12), 3), "tilt": round(rng.uniform(-0.12, 0.12), 3),
        "bg": round(rng.uniform(0, 1), 3), "trim": rng.randrange(3),
        "scene": rng.choice(SCENES), "metal": rng.choice(METALS), "armour": rng.choice(ARMOURS),
        "cape": rng.random() < 0.45, "shade": round(rng.uniform(-0.3, 0.3), 3),
        "collar": rng.randrange(3), "shift": round(rng.uniform(-9, 9), 2), "size": round(rng.uniform(0.92, 1.08), 3),
    }
    if p["ruler"]:
        p["head"] = "crown"
    elif g["klass"] == 0:
        p["head"] = rng.choice(HELMETS)
    elif g["klass"] == 1:
        p["head"] = rng.choice(CAPS)
    else:
        p["head"] = rng.choice(BANDS)
    if female and p["head"] not in ("crown",) and g["klass"] != 0:
        p["head"] = "none"
    return p


# The parts that shape most of the picture: two generals of a scenario differ in at least MIN_PARTS of them.
BIG_PARTS = ("scene", "metal", "armour", "cape", "head", "beard", "hair", "age", "collar", "trim", "face")
MIN_PARTS = 4


def signature(p):
    return tuple(p[k] for k in BIG_PARTS)


def far_enough(sig, others):
    return all(sum(a != b for a, b in zip(sig, o)) >= MIN_PARTS for o in others)


def jobs(world):
    """A portrait per FACE of each scenario; a painting per name (the first scenario that has him draws it)."""
    out, paintings = [], set()
    for scen in world.scenarios:
        used = []
        for g in scen.generals:
            if not g["face"]:
                continue
            salt = 0
            p = choose(g, salt)
            while not far_enough(signature(p), used) and salt < 200:
                salt += 1
                p = choose(g, salt)
            used.append(signature(p))
            colour = style.flag_colour(world, g["flag"]) if g["ruler"] else style.WASH_STONE
            p["colour"] = [round(c, 4) for c in colour]
            out.append(Job("portraits", "face:" + g["face"], ["Arts/Shape/%s.png" % g["face"]], "draw_face", [p]))
            if g["name"] not in paintings:
                paintings.add(g["name"])
                out.append(Job("portraits", "painting:" + g["name"], ["Arts/Shape/Painting/%s.png" % g["name"]],
                               "draw_painting", [p, g["name"]]))
    return out


# ---------------------------------------------------------------------------------------------------------
# Drawing.

def skin_of(p):
    return style.mix(style.SKIN, style.SKIN_DEEP, p["skin"] * 0.8)


def hair_of(p):
    return [style.HAIR_YOUNG, style.mix(style.HAIR_YOUNG, style.HAIR_GREY, 0.6), style.HAIR_WHITE][p["age"]]


def head_outline(ctx, cx, cy, p, hw, hh):
    """The face's contour: the shape picks the jaw and the cheek."""
    shape = p["face"]
    jaw = {"oval": 0.55, "round": 0.8, "long": 0.45, "square": 0.92, "heart": 0.32}[shape]
    jaw = jaw * (0.9 + 0.2 * p["jaw"])
    length = {"oval": 1.0, "round": 0.92, "long": 1.1, "square": 0.98, "heart": 1.0}[shape]
    hh *= length
    ctx.move_to(cx, cy - hh)
    ctx.curve_to(cx + hw * 0.75, cy - hh, cx + hw, cy - hh * 0.5, cx + hw, cy)
    ctx.curve_to(cx + hw, cy + hh * 0.45, cx + hw * jaw, cy + hh * 0.8, cx + hw * 0.35 * jaw, cy + hh)
    ctx.curve_to(cx + hw * 0.15, cy + hh * 1.04, cx - hw * 0.15, cy + hh * 1.04, cx - hw * 0.35 * jaw, cy + hh)
    ctx.curve_to(cx - hw * jaw, cy + hh * 0.8, cx - hw, cy + hh * 0.45, cx - hw, cy)
    ctx.curve_to(cx - hw, cy - hh * 0.5, cx - hw * 0.75, cy - hh, cx, cy - hh)
    ctx.close_path()
    return hh


def eye(ctx, x, y, p, side, u):
    kind = p["eyes"]
    w = {"almond": 11, "narrow": 12, "round": 9, "hooded": 11}[kind] * u
    h = {"almond": 4.2, "narrow": 2.6, "round": 5.2, "hooded": 3.4}[kind] * u
    lift = {"almond": 1.8, "narrow": 2.4, "round": 0.4, "hooded": -0.6}[kind] * u
    ctx.move_to(x - w * side, y)
    ctx.curve_to(x - w * 0.4 * side, y - h * 1.2, x + w * 0.5 * side, y - h - lift, x + w * side, y - lift)
    ctx.curve_to(x + w * 0.4 * side, y + h * 0.8, x - w * 0.4 * side, y + h * 0.8, x - w * side, y)
    ctx.close_path()
    ctx.set_source_rgb(0.97, 0.95, 0.9)
    ctx.fill_preserve()
    style.ink(ctx, style.FINE * u)
    ctx.arc(x + w * 0.1 * side, y - lift * 0.4, h * 0.75, 0, 2 * math.pi)
    ctx.set_source_rgb(*style.INK)
    ctx.fill()
    if kind == "hooded" or p["age"] == 2:
        ctx.move_to(x - w * side, y - h * 0.9)
        ctx.curve_to(x, y - h * 2.0, x + w * 0.6 * side, y - h * 1.8, x + w * 1.05 * side, y - lift - h * 0.4)
        style.ink(ctx, style.FINE * u * 0.8, style.INK_SOFT, 0.8)
    if p["age"] == 2:
        ctx.move_to(x + w * 1.1 * side, y + h * 0.3)
        ctx.line_to(x + w * 1.5 * side, y + h * 1.1)
        style.ink(ctx, style.FINE * u * 0.6, style.INK_SOFT, 0.6)


def brow(ctx, x, y, p, side, u):
    kind = p["brows"]
    w = 13 * u
    colour = hair_of(p) if p["age"] < 2 else style.mix(style.HAIR_GREY, style.HAIR_WHITE, 0.4)
    if kind == "straight":
        pts = [(x - w * side, y), (x, y - 1.5 * u), (x + w * side, y - 1 * u)]
        weight = 3.0
    elif kind == "sword":
        pts = [(x - w * 0.9 * side, y + 2 * u), (x, y - 2 * u), (x + w * 1.1 * side, y - 6 * u)]
        weight = 3.6
    elif kind == "arched":
        pts = [(x - w * side, y + 1 * u), (x - w * 0.2 * side, y - 4 * u), (x + w * side, y)]
        weight = 2.4
    elif kind == "thick":
        pts = [(x - w * side, y), (x, y - 2.5 * u), (x + w * side, y - 1.5 * u)]
        weight = 5.0
    else:
        pts = [(x - w * 0.9 * side, y), (x, y - 3 * u), (x + w * 0.9 * side, y - 1 * u)]
        weight = 1.6
    if p["female"]:
        weight = min(weight, 2.2)
    ctx.move_to(*pts[0])
    ctx.curve_to(pts[1][0], pts[1][1], pts[1][0], pts[1][1], pts[2][0], pts[2][1])
    style.ink(ctx, weight * u, colour)


def mouth(ctx, cx, y, p, u):
    kind = p["mouth"]
    w = (7 if p["female"] else 9) * u
    lip = style.mix(style.SEAL, skin_of(p), 0.45 if p["female"] else 0.7)
    if kind == "smile":
        ctx.move_to(cx - w, y - 1 * u)
        ctx.curve_to(cx - w * 0.3, y + 3 * u, cx + w * 0.3, y + 3 * u, cx + w, y - 1 * u)
    elif kind == "stern":
        ctx.move_to(cx - w, y + 1.5 * u)
        ctx.curve_to(cx - w * 0.3, y - 1 * u, cx + w * 0.3, y - 1 * u, cx + w, y + 1.5 * u)
    elif kind == "full":
        ctx.move_to(cx - w, y)
        ctx.curve_to(cx - w * 0.4, y - 3 * u, cx + w * 0.4, y - 3 * u, cx + w, y)
        ctx.curve_to(cx + w * 0.4, y + 4 * u, cx - w * 0.4, y + 4 * u, cx - w, y)
        ctx.set_source_rgba(*lip, 0.9)
        ctx.fill_preserve()
    else:
        ctx.move_to(cx - w, y)
        ctx.line_to(cx + w, y)
    style.ink(ctx, style.FINE * u * 1.2, style.darker(lip, 0.5))


def nose(ctx, cx, y, p, u):
    ctx.move_to(cx - 1 * u, y - 16 * u)
    ctx.curve_to(cx - 2 * u, y - 6 * u, cx - 5 * u, y - 2 * u, cx - 4 * u, y)
    ctx.curve_to(cx - 2 * u, y + 2 * u, cx + 2 * u, y + 2 * u, cx + 4.5 * u, y)
    style.ink(ctx, style.FINE * u, style.INK_SOFT, 0.9)


def beard(ctx, cx, chin, mouth_y, p, u, hw):
    kind = p["beard"]
    colour = hair_of(p)
    if kind == "none":
        return
    if kind == "stubble":
        ctx.move_to(cx - hw * 0.7, mouth_y - 8 * u)
        ctx.curve_to(cx - hw * 0.6, chin + 2 * u, cx + hw * 0.6, chin + 2 * u, cx + hw * 0.7, mouth_y - 8 * u)
        ctx.curve_to(cx + hw * 0.3, mouth_y + 6 * u, cx - hw * 0.3, mouth_y + 6 * u, cx - hw * 0.7, mouth_y - 8 * u)
        ctx.set_source_rgba(*colour, 0.22)
        ctx.fill()
        return
    # Moustache, in every beard but stubble.
    for side in (-1, 1):
        ctx.move_to(cx, mouth_y - 5 * u)
        ctx.curve_to(cx + 6 * side * u, mouth_y - 7 * u, cx + 12 * side * u, mouth_y - 4 * u,
                     cx + 15 * side * u, mouth_y + (4 if kind != "moustache" else 1) * u)
        style.ink(ctx, 3.2 * u, colour)
    if kind == "goatee":
        ctx.move_to(cx - 5 * u, mouth_y + 5 * u)
        ctx.curve_to(cx - 4 * u, chin + 10 * u, cx + 4 * u, chin + 10 * u, cx + 5 * u, mouth_y + 5 * u)
        ctx.close_path()
        style.fill_outline(ctx, colour, style.FINE * u)
    elif kind in ("full", "long"):
        drop = 14 if kind == "full" else 40
        ctx.move_to(cx - hw * 0.85, mouth_y - 14 * u)
        ctx.curve_to(cx - hw * 0.9, chin + 4 * u, cx - hw * 0.4, chin + drop * u, cx, chin + drop * u)
        ctx.curve_to(cx + hw * 0.4, chin + drop * u, cx + hw * 0.9, chin + 4 * u, cx + hw * 0.85, mouth_y - 14 * u)
        ctx.curve_to(cx + hw * 0.5, mouth_y + 2 * u, cx + 8 * u, mouth_y + 5 * u, cx, mouth_y + 5 * u)
        ctx.curve_to(cx - 8 * u, mouth_y + 5 * u, cx - hw * 0.5, mouth_y + 2 * u, cx - hw * 0.85, mouth_y - 14 * u)
        ctx.close_path()
        style.fill_outline(ctx, colour, style.FINE * u)
        for i in range(5):
            x = cx + (i - 2) * 6 * u
            ctx.move_to(x, mouth_y + 8 * u)
            ctx.line_to(x + (i - 2) * 1.5 * u, chin + (drop - 4) * u)
            style.ink(ctx, 0.8 * u, style.lighter(colour, 0.3) if p["age"] < 2 else style.HAIR_GREY, 0.6)


def hair_back(ctx, cx, cy, p, hw, hh, u):
    colour = hair_of(p)
    if p["female"]:
        ctx.move_to(cx - hw * 1.15, cy - hh * 0.2)
        ctx.curve_to(cx - hw * 1.3, cy + hh * 0.8, cx - hw * 1.2, cy + hh * 1.6, cx - hw * 0.9, cy + hh * 1.9)
        ctx.line_to(cx + hw * 0.9, cy + hh * 1.9)
        ctx.curve_to(cx + hw * 1.2, cy + hh * 1.6, cx + hw * 1.3, cy + hh * 0.8, cx + hw * 1.15, cy - hh * 0.2)
        ctx.close_path()
        style.fill_outline(ctx, colour, style.LINE * u)


def hair_front(ctx, cx, cy, p, hw, hh, u):
    """The hairline cap over the forehead, and the knot or bun on top."""
    colour = hair_of(p)
    top = cy - hh
    ctx.move_to(cx - hw * 1.02, cy - hh * 0.05)
    ctx.curve_to(cx - hw * 1.1, top - hh * 0.25, cx + hw * 1.1, top - hh * 0.25, cx + hw * 1.02, cy - hh * 0.05)
    part = 0.35 if p["female"] else 0.5
    ctx.curve_to(cx + hw * 0.8, cy - hh * part, cx + hw * 0.2, cy - hh * 0.62, cx, cy - hh * 0.6)
    ctx.curve_to(cx - hw * 0.2, cy - hh * 0.62, cx - hw * 0.8, cy - hh * part, cx - hw * 1.02, cy - hh * 0.05)
    ctx.close_path()
    style.fill_outline(ctx, colour, style.LINE * u)
    if p["female"]:
        kind = p["hair"]
        if kind in ("bun", "crown"):
            ctx.arc(cx, top - hh * 0.2, hw * (0.45 if kind == "bun" else 0.6), 0, 2 * math.pi)
            style.fill_outline(ctx, colour, style.LINE * u)
            ctx.move_to(cx - hw * 0.9, top - hh * 0.25)
            ctx.line_to(cx + hw * 0.9, top - hh * 0.1)
            style.ink(ctx, 2.4 * u, style.GOLD)
            ctx.arc(cx + hw * 0.9, top - hh * 0.1, 3.5 * u, 0, 2 * math.pi)
            style.fill_outline(ctx, style.mix(style.SEAL, style.GOLD, 0.3), style.FINE * u)
        elif kind == "twin":
            for side in (-1, 1):
                ctx.arc(cx + side * hw * 0.75, top + hh * 0.02, hw * 0.3, 0, 2 * math.pi)
                style.fill_outline(ctx, colour, style.LINE * u)
        else:
            ctx.move_to(cx - hw * 1.2, top + hh * 0.2)
            ctx.curve_to(cx - hw * 1.0, top - hh * 0.5, cx + hw * 1.0, top - hh * 0.5, cx + hw * 1.2, top + hh * 0.2)
            ctx.curve_to(cx + hw * 1.4, cy + hh * 0.8, cx + hw * 1.3, cy + hh * 1.5, cx + hw * 1.2, cy + hh * 1.9)
            ctx.line_to(cx + hw * 1.0, cy + hh * 1.9)
            ctx.curve_to(cx + hw * 1.1, cy, cx + hw * 1.1, top + hh * 0.4, cx, top + hh * 0.1)
            ctx.curve_to(cx - hw * 1.1, top + hh * 0.4, cx - hw * 1.1, cy, cx - hw * 1.0, cy + hh * 1.9)
            ctx.line_to(cx - hw * 1.2, cy + hh * 1.9)
            ctx.curve_to(cx - hw * 1.3, cy + hh * 1.5, cx - hw * 1.4, cy + hh * 0.8, cx - hw * 1.2, top + hh * 0.2)
            ctx.close_path()
            veil = style.lighter(tuple(p["colour"]), 0.45)
            style.fill_outline(ctx, veil, style.FINE * u, 0.75)
    elif p["head"] in ("none", "band", "scarf", "topknot"):
        ctx.arc(cx, top - hh * 0.12, hw * 0.28, 0, 2 * math.pi)
        style.fill_outline(ctx, colour, style.LINE * u)


def headgear(ctx, cx, cy, p, hw, hh, u):
    kind = p["head"]
    c = ruler_wash(p)
    top = cy - hh
    if kind == "none":
        return
    if kind == "crown":
        # A board on top with hanging beads, over a gold band.
        ctx.rectangle(cx - hw * 0.9, top - hh * 0.05, hw * 1.8, hh * 0.2)
        style.fill_outline(ctx, style.GOLD, style.LINE * u)
        ctx.move_to(cx - hw * 0.5, top)
        ctx.line_to(cx - hw * 0.4, top - hh * 0.45)
        ctx.line_to(cx + hw * 0.4, top - hh * 0.45)
        ctx.line_to(cx + hw * 0.5, top)
        ctx.close_path()
        style.fill_outline(ctx, style.darker(c, 0.3), style.LINE * u)
        ctx.rectangle(cx - hw * 1.25, top - hh * 0.55, hw * 2.5, hh * 0.1)
        style.fill_outline(ctx, style.INK_SOFT, style.LINE * u)
        for i in range(9):
            x = cx - hw * 1.15 + i * hw * 2.3 / 8
            ctx.move_to(x, top - hh * 0.45)
            ctx.line_to(x, top - hh * 0.1)
            style.ink(ctx, 0.9 * u, style.GOLD)
            ctx.arc(x, top - hh * 0.08, 2.2 * u, 0, 2 * math.pi)
            ctx.set_source_rgb(*(style.SEAL if i % 2 else style.lighter(c, 0.3)))
            ctx.fill()
        return
    if kind in HELMETS:
        steel = style.mix(METAL_COLOURS[p["metal"]], c, 0.2)
        ctx.move_to(cx - hw * 1.12, cy - hh * 0.05)
        ctx.curve_to(cx - hw * 1.2, top - hh * 0.55, cx + hw * 1.2, top - hh * 0.55, cx + hw * 1.12, cy - hh * 0.05)
        ctx.line_to(cx + hw * 1.22, cy + hh * 0.55)
        ctx.line_to(cx + hw * 0.95, cy + hh * 0.6)
        ctx.line_to(cx + hw * 0.92, cy - hh * 0.3)
        ctx.curve_to(cx + hw * 0.5, cy - hh * 0.5, cx - hw * 0.5, cy - hh * 0.5, cx - hw * 0.92, cy - hh * 0.3)
        ctx.line_to(cx - hw * 0.95, cy + hh * 0.6)
        ctx.line_to(cx - hw * 1.22, cy + hh * 0.55)
        ctx.close_path()
        style.gradient_wash(ctx, cx - hw, top, cx + hw, cy, style.lighter(steel, 0.3), style.darker(steel, 0.2))
        ctx.fill_preserve()
        style.ink(ctx, style.LINE * u)
        # The brow band in the ruler's colour.
        ctx.move_to(cx - hw * 0.98, cy - hh * 0.28)
        ctx.curve_to(cx - hw * 0.5, cy - hh * 0.52, cx + hw * 0.5, cy - hh * 0.52, cx + hw * 0.98, cy - hh * 0.28)
        style.ink(ctx, 5 * u, c)
        if kind == "plume":
            ctx.move_to(cx, top - hh * 0.35)
            ctx.curve_to(cx + hw * 0.2, top - hh * 0.9, cx + hw * 0.9, top - hh * 0.9, cx + hw * 1.1, top - hh * 0.7)
            ctx.curve_to(cx + hw * 0.6, top - hh * 0.6, cx + hw * 0.3, top - hh * 0.45, cx, top - hh * 0.35)
            style.fill_outline(ctx, style.SEAL, style.FINE * u)
        elif kind == "horned":
            for side in (-1, 1):
                ctx.move_to(cx + side * hw * 0.4, top - hh * 0.3)
                ctx.curve_to(cx + side * hw * 0.7, top - hh * 0.9, cx + side * hw * 1.1, top - hh * 0.9,
                             cx + side * hw * 1.3, top - hh * 1.0)
                style.ink(ctx, 5 * u, style.GOLD_DEEP)
        elif kind == "winged":
            for side in (-1, 1):
                ctx.move_to(cx + side * hw * 0.9, cy - hh * 0.4)
                ctx.line_to(cx + side * hw * 1.55, top - hh * 0.2)
                ctx.line_to(cx + side * hw * 1.05, cy - hh * 0.15)
                ctx.close_path()
                style.fill_outline(ctx, style.lighter(steel, 0.2), style.FINE * u)
        else:
            ctx.arc(cx, top - hh * 0.38, 4 * u, 0, 2 * math.pi)
            style.fill_outline(ctx, style.SEAL, style.FINE * u)
        return
    if kind == "futou":
        ctx.move_to(cx - hw * 0.95, cy - hh * 0.35)
        ctx.curve_to(cx - hw * 1.0, top - hh * 0.4, cx + hw * 1.0, top - hh * 0.4, cx + hw * 0.95, cy - hh * 0.35)
        ctx.close_path()
        style.fill_outline(ctx, style.INK_SOFT, style.LINE * u)
        for side in (-1, 1):
            ctx.move_to(cx + side * hw * 0.8, cy - hh * 0.45)
            ctx.line_to(cx + side * hw * 2.0, cy - hh * 0.5)
            style.ink(ctx, 3 * u, style.INK)
        return
    if kind == "guan":
        ctx.move_to(cx - hw * 0.35, top + hh * 0.05)
        ctx.line_to(cx - hw * 0.45, top - hh * 0.4)
        ctx.curve_to(cx - hw * 0.2, top - hh * 0.55, cx + hw * 0.2, top - hh * 0.55, cx + hw * 0.45, top - hh * 0.4)
        ctx.line_to(cx + hw * 0.35, top + hh * 0.05)
        ctx.close_path()
        style.fill_outline(ctx, style.INK_SOFT, style.LINE * u)
        ctx.move_to(cx - hw * 0.6, top - hh * 0.15)
        ctx.line_to(cx + hw * 0.6, top - hh * 0.15)
        style.ink(ctx, 1.8 * u, style.GOLD)
        return
    if kind == "hood":
        ctx.move_to(cx - hw * 1.1, cy + hh * 0.2)
        ctx.curve_to(cx - hw * 1.3, top - hh * 0.5, cx + hw * 1.3, top - hh * 0.5, cx + hw * 1.1, cy + hh * 0.2)
        ctx.curve_to(cx + hw * 1.0, cy - hh * 0.3, cx + hw * 0.6, cy - hh * 0.55, cx, cy - hh * 0.55)
        ctx.curve_to(cx - hw * 0.6, cy - hh * 0.55, cx - hw * 1.0, cy - hh * 0.3, cx - hw * 1.1, cy + hh * 0.2)
        ctx.close_path()
        style.fill_outline(ctx, style.mix(c, style.PAPER, 0.45), style.LINE * u)
        return
    if kind == "gauze":
        ctx.rectangle(cx - hw * 0.7, top - hh * 0.35, hw * 1.4, hh * 0.45)
        style.fill_outline(ctx, style.INK, style.LINE * u, 0.85)
        for side in (-1, 1):
            ctx.save()
            ctx.translate(cx + side * hw * 1.05, top - hh * 0.05)
            ctx.scale(hw * 0.35, hh * 0.1)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            style.fill_outline(ctx, style.INK, style.FINE * u, 0.85)
        return
    if kind in ("band", "topknot", "scarf"):
        ctx.move_to(cx - hw * 1.0, cy - hh * 0.38)
        ctx.curve_to(cx - hw * 0.5, cy - hh * 0.6, cx + hw * 0.5, cy - hh * 0.6, cx + hw * 1.0, cy - hh * 0.38)
        style.ink(ctx, (7 if kind == "scarf" else 4.5) * u, c)
        if kind == "scarf":
            ctx.move_to(cx + hw * 0.95, cy - hh * 0.38)
            ctx.curve_to(cx + hw * 1.4, cy - hh * 0.2, cx + hw * 1.3, cy + hh * 0.3, cx + hw * 1.6, cy + hh * 0.6)
            style.ink(ctx, 4 * u, c)
        if kind == "topknot":
            ctx.move_to(cx - hw * 0.3, top - hh * 0.12)
            ctx.line_to(cx + hw * 0.3, top - hh * 0.12)
            style.ink(ctx, 2 * u, style.GOLD)


def ruler_wash(p):
    """The ruler's colour as this general wears it: a shade of its own, lighter or darker."""
    c = tuple(p["colour"])
    return style.lighter(c, p["shade"]) if p["shade"] > 0 else style.darker(c, -p["shade"])


def bust(ctx, cx, neck_y, p, u, bottom):
    """Shoulders and chest: armour for warriors, robes for officials, a robe over light armour between."""
    c = ruler_wash(p)
    metal = style.mix(METAL_COLOURS[p["metal"]], c, 0.12)
    sw = 88 * u * (0.82 if p["female"] else 1.0) * p["width"]
    if p["cape"]:
        ctx.move_to(cx - sw * 1.15, bottom)
        ctx.curve_to(cx - sw * 1.2, neck_y + 20 * u, cx - sw * 0.5, neck_y - 4 * u, cx, neck_y - 2 * u)
        ctx.curve_to(cx + sw * 0.5, neck_y - 4 * u, cx + sw * 1.2, neck_y + 20 * u, cx + sw * 1.15, bottom)
        ctx.close_path()
        style.fill_outline(ctx, style.darker(c, 0.25), style.LINE * u)
    ctx.move_to(cx - sw, bottom)
    ctx.curve_to(cx - sw, neck_y + 30 * u, cx - sw * 0.6, neck_y + 8 * u, cx - 16 * u, neck_y)
    ctx.line_to(cx + 16 * u, neck_y)
    ctx.curve_to(cx + sw * 0.6, neck_y + 8 * u, cx + sw, neck_y + 30 * u, cx + sw, bottom)
    ctx.close_path()
    if p["klass"] == 0:
        body = metal if p["armour"] in ("plate", "lamellar") else style.mix(c, style.INK_SOFT, 0.2)
    else:
        body = c
    style.gradient_wash(ctx, cx, neck_y, cx, bottom, style.lighter(body, 0.15), style.darker(body, 0.25), 0.95)
    ctx.fill_preserve()
    style.ink(ctx, style.BOLD * u)
    if p["klass"] == 0:
        kind = p["armour"]
        if kind == "scale":
            for row in range(5):
                y = neck_y + (30 + row * 10) * u
                for k in range(-4, 5):
                    x = cx + (k + (row % 2) * 0.5) * 11 * u
                    ctx.arc(x, y, 5.5 * u, 0, math.pi)
                    style.ink(ctx, 0.9 * u, style.darker(body, 0.5), 0.8)
        elif kind == "lamellar":
            for row in range(4):
                y = neck_y + (30 + row * 12) * u
                ctx.move_to(cx - sw, y)
                ctx.line_to(cx + sw, y)
                style.ink(ctx, 1.2 * u, style.darker(body, 0.5), 0.8)
                for k in range(-8, 9):
                    ctx.move_to(cx + k * 9 * u, y)
                    ctx.line_to(cx + k * 9 * u, y + 12 * u)
                    style.ink(ctx, 0.7 * u, style.darker(body, 0.4), 0.6)
        elif kind == "plate":
            ctx.move_to(cx - sw * 0.55, neck_y + 28 * u)
            ctx.line_to(cx + sw * 0.55, neck_y + 28 * u)
            ctx.line_to(cx + sw * 0.45, neck_y + 68 * u)
            ctx.line_to(cx - sw * 0.45, neck_y + 68 * u)
            ctx.close_path()
            style.gradient_wash(ctx, cx - sw, 0, cx + sw, 0, style.lighter(metal, 0.45), style.darker(metal, 0.1))
            ctx.fill_preserve()
            style.ink(ctx, style.LINE * u)
            ctx.move_to(cx, neck_y + 30 * u)
            ctx.line_to(cx, neck_y + 66 * u)
            style.ink(ctx, style.FINE * u, style.darker(metal, 0.5))
        else:
            for row in range(3):
                for k in range(-3, 4):
                    ctx.arc(cx + k * 14 * u, neck_y + (34 + row * 14) * u, 1.8 * u, 0, 2 * math.pi)
                    ctx.set_source_rgb(*style.GOLD)
                    ctx.fill()
        ctx.rectangle(cx - sw * 0.8, neck_y + 70 * u, sw * 1.6, 9 * u)
        style.fill_outline(ctx, style.darker(c, 0.3), style.LINE * u)
        ctx.arc(cx, neck_y + 74 * u, 7 * u, 0, 2 * math.pi)
        style.fill_outline(ctx, style.GOLD, style.LINE * u)
    if p["klass"] in (0, 2):
        # Shoulder plates.
        plate = metal if p["klass"] == 0 else style.mix(metal, c, 0.5)
        for side in (-1, 1):
            ctx.move_to(cx + side * 22 * u, neck_y + 10 * u)
            ctx.curve_to(cx + side * sw * 0.7, neck_y + 4 * u, cx + side * sw * 1.05, neck_y + 22 * u,
                         cx + side * sw * 1.02, neck_y + 46 * u)
            ctx.curve_to(cx + side * sw * 0.8, neck_y + 38 * u, cx + side * sw * 0.5, neck_y + 34 * u,
                         cx + side * 26 * u, neck_y + 30 * u)
            ctx.close_path()
            style.gradient_wash(ctx, cx, neck_y, cx, neck_y + 46 * u, style.lighter(plate, 0.3), plate)
            ctx.fill_preserve()
            style.ink(ctx, style.LINE * u)
            for row in range(3):
                y = neck_y + (16 + row * 9) * u
                ctx.move_to(cx + side * (30 + row * 4) * u, y)
                ctx.line_to(cx + side * sw * 0.9, y + 6 * u)
                style.ink(ctx, 0.9 * u, style.INK_SOFT, 0.7)
    # The crossed collar of a robe (everyone wears one under the armour).
    collar = [style.PAPER, style.lighter(c, 0.5), style.mix(style.INK, c, 0.3)][p["collar"]]
    ctx.move_to(cx - 18 * u, neck_y)
    ctx.line_to(cx + 14 * u, neck_y + 44 * u)
    ctx.line_to(cx + 22 * u, neck_y + 38 * u)
    ctx.line_to(cx - 8 * u, neck_y - 2 * u)
    ctx.close_path()
    style.fill_outline(ctx, collar, style.FINE * u)
    ctx.move_to(cx + 18 * u, neck_y)
    ctx.line_to(cx - 4 * u, neck_y + 30 * u)
    ctx.line_to(cx - 12 * u, neck_y + 24 * u)
    ctx.line_to(cx + 8 * u, neck_y - 2 * u)
    ctx.close_path()
    style.fill_outline(ctx, collar, style.FINE * u)
    if p["trim"] == 1 and p["klass"] != 0:
        ctx.move_to(cx - sw * 0.75, neck_y + 40 * u)
        ctx.curve_to(cx - sw * 0.3, neck_y + 60 * u, cx + sw * 0.3, neck_y + 60 * u, cx + sw * 0.75, neck_y + 40 * u)
        style.ink(ctx, 3 * u, style.GOLD)
    elif p["trim"] == 2:
        for side in (-1, 1):
            ctx.arc(cx + side * sw * 0.55, neck_y + 58 * u, 6 * u, 0, 2 * math.pi)
            style.fill_outline(ctx, style.lighter(c, 0.4), style.FINE * u)


def figure(ctx, cx, cy, p, u, bottom):
    """The bust and the head with everything on it, the head centred at (cx, cy)."""
    hw = 36 * u * p["width"] * (0.92 if p["female"] else 1.0)
    hh = 44 * u
    neck_y = cy + hh * 0.95
    hair_back(ctx, cx, cy, p, hw, hh, u)
    bust(ctx, cx, neck_y + 8 * u, p, u, bottom)
    skin = skin_of(p)
    ctx.rectangle(cx - hw * 0.38, cy + hh * 0.4, hw * 0.76, hh * 0.75)
    style.fill_outline(ctx, style.darker(skin, 0.12), style.LINE * u)
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx + side * hw * 0.98, cy + hh * 0.05)
        ctx.scale(hw * 0.16, hh * 0.2)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        style.fill_outline(ctx, skin, style.LINE * u)
    length = head_outline(ctx, cx, cy, p, hw, hh)
    style.gradient_wash(ctx, cx - hw, cy, cx + hw, cy, skin, style.darker(skin, 0.08))
    ctx.fill_preserve()
    style.ink(ctx, style.LINE * u)
    chin = cy + length
    if p["female"] or p["age"] == 0:
        for side in (-1, 1):
            ctx.arc(cx + side * hw * 0.55, cy + hh * 0.3, hw * 0.2, 0, 2 * math.pi)
            ctx.set_source_rgba(*style.SEAL, 0.12)
            ctx.fill()
    eye_y = cy + hh * 0.02
    gap = hw * 0.42 * p["eye_gap"]
    for side in (-1, 1):
        eye(ctx, cx + side * gap, eye_y, p, side, u)
        brow(ctx, cx + side * gap, eye_y - 11 * u, p, side, u)
    nose_y = cy + hh * 0.38
    nose(ctx, cx, nose_y, p, u)
    mouth_y = cy + hh * 0.62
    mouth(ctx, cx, mouth_y, p, u)
    if p["age"] == 2:
        for side in (-1, 1):
            ctx.move_to(cx + side * 7 * u, nose_y - 1 * u)
            ctx.curve_to(cx + side * 12 * u, nose_y + 6 * u, cx + side * 13 * u, mouth_y, cx + side * 12 * u,
                         mouth_y + 4 * u)
            style.ink(ctx, 0.9 * u, style.INK_SOFT, 0.6)
        ctx.move_to(cx - hw * 0.35, cy - hh * 0.42)
        ctx.line_to(cx + hw * 0.35, cy - hh * 0.42)
        style.ink(ctx, 0.8 * u, style.INK_SOFT, 0.5)
    beard(ctx, cx, chin, mouth_y, p, u, hw)
    hair_front(ctx, cx, cy, p, hw, hh, u)
    headgear(ctx, cx, cy, p, hw, hh, u)


def background(ctx, w, h, p, rng):
    style.paper(ctx, w, h, rng)
    c = ruler_wash(p)
    kind = p["scene"]
    horizon = h * (0.5 + 0.12 * p["bg"])
    if kind in ("sun", "moon"):
        x = w * (0.2 + 0.6 * p["bg"])
        colour = style.SEAL if kind == "sun" else style.lighter(style.PAPER, 0.5)
        ctx.arc(x, h * 0.2, w * 0.12, 0, 2 * math.pi)
        ctx.set_source_rgba(*colour, 0.7 if kind == "sun" else 0.9)
        ctx.fill()
        if kind == "moon":
            g = style.cairo.LinearGradient(0, 0, 0, h)
            g.add_color_stop_rgba(0, *style.WASH_NIGHT, 0.55)
            g.add_color_stop_rgba(1, *style.WASH_NIGHT, 0.1)
            ctx.set_source(g)
            ctx.paint()
    g = style.cairo.RadialGradient(w / 2, h * 0.4, 0, w / 2, h * 0.4, w * 0.6)
    g.add_color_stop_rgba(0, *style.lighter(c, 0.5), 0.5)
    g.add_color_stop_rgba(1, *style.lighter(c, 0.5), 0.05)
    ctx.set_source(g)
    ctx.paint()
    if kind == "bamboo":
        for k in range(7):
            x = w * (k + 0.5) / 7 + rng.uniform(-8, 8)
            ctx.move_to(x, h)
            ctx.line_to(x + rng.uniform(-10, 10), 0)
            style.ink(ctx, 5, style.mix(style.WASH_HILL, style.PAPER, 0.3), 0.8)
            for j in range(6):
                y = rng.uniform(0, h * 0.8)
                style.brush_line(ctx, [(x, y), (x + 12 * (1 if j % 2 else -1), y + 6),
                                       (x + 24 * (1 if j % 2 else -1), y + 4)], 4, style.WASH_HILL, 0.7)
    elif kind == "river":
        style.mountains(ctx, w, horizon, h * 0.2, rng, style.WASH_FAR, 0.5, 3)
        ctx.rectangle(0, horizon + 4, w, h * 0.1)
        ctx.set_source_rgba(*style.WASH_WATER, 0.5)
        ctx.fill()
    elif kind == "pines":
        style.mountains(ctx, w, horizon, h * 0.15, rng, style.WASH_FAR, 0.4, 2)
        for x in (w * 0.12, w * 0.88):
            style.pine(ctx, x, horizon + 30, h * 0.5, rng)
    elif kind == "clouds":
        for k in range(5):
            x, y = rng.uniform(0, w), rng.uniform(h * 0.1, h * 0.6)
            for j in range(3):
                ctx.arc(x + j * 14, y - (j % 2) * 8, 14, 0, 2 * math.pi)
            style.fill_outline(ctx, style.lighter(style.PAPER, 0.4), 1.0, 0.8)
    else:
        style.mountains(ctx, w, horizon, h * 0.22, rng, style.WASH_FAR, 0.5, 3)


def draw_face(paths, p):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("portrait-bg", p["face"], p["bg"], p["skin"])
    background(ctx, W, H, p, rng)
    ctx.save()
    ctx.translate(W / 2, 0)
    ctx.rotate(p["tilt"] * 0.15)
    ctx.translate(-W / 2, 0)
    figure(ctx, W / 2 + p["shift"], 108 + (1 - p["size"]) * 40, p, p["size"], H + 10)
    ctx.restore()
    style.frame(ctx, W, H)
    style.save(s, paths[0])


def draw_painting(paths, p, name):
    """The full painting beside the battle dialogue: the figure larger, half length, on a tall scroll with a
    transparent ground outside it."""
    w, h = 300, 420
    s, ctx = style.surface(w, h)
    rng = style.rng_for("painting", name)
    ctx.save()
    style.rounded_rect(ctx, 8, 4, w - 16, h - 8, 10)
    ctx.clip()
    background(ctx, w, h, p, rng)
    figure(ctx, w / 2, 140, p, 1.45, h + 20)
    ctx.restore()
    style.rounded_rect(ctx, 8, 4, w - 16, h - 8, 10)
    style.ink(ctx, 5, style.GOLD_DEEP)
    style.save(s, paths[0])
