"""Item pictures ("Arts/Shape/<Sprite>.png", 96 x 96) by kind, on a paper card whose rim shows the level.

The drawing is chosen by the item's kind and the characters of its name: weapons by their weapon (sword,
blade, spear, halberd, axe, hammer, mace, fan, dagger, staff, fang; the weapon type when the name says
nothing), horses by coat colour and build (and the elephant and the cloud beast), armour and things (armour,
books, bells, charms, mirrors, drums, horns, tokens, pearls, bags, crowns), and books and consumables (pills,
wine, gold, incense, scrolls, peaches, iron, saddles, bridles, thread, stones, troop tallies, formation
charts, manuals, strategies, notes). A seed from the name varies the colours within a kind.
"""

import math

import style
from artgen import Job

S = 96

WEAPON_WORDS = [("扇", "fan"), ("匕", "dagger"), ("杖", "staff"), ("牙", "fang"), ("戟", "halberd"), ("斧", "axe"),
                ("锤", "hammer"), ("棒", "mace"), ("枪", "spear"), ("刀", "blade"), ("剑", "sword")]
WEAPON_TYPES = ["sword", "blade", "spear", "axe"]
THING_WORDS = [("袍", "robe"), ("软甲", "armour"), ("铠", "armour"), ("甲", "armour"), ("兵书", "book"), ("详解", "book"),
               ("秘要", "book"), ("策", "slips"), ("铃", "bell"), ("符", "charm"), ("佩", "jade"), ("囊", "pouch"),
               ("镜", "mirror"), ("鼓", "drum"), ("角", "horn"), ("令", "token"), ("珠", "pearl"), ("袋", "pouch"),
               ("冠", "crown")]
MISC_WORDS = [("兵符", "tally"), ("阵图", "chart"), ("秘籍", "manual"), ("之策", "slips"), ("心得", "notes"),
              ("丹", "pill"), ("药", "pill"), ("散", "pill"), ("酒", "wine"), ("金", "gold"), ("香", "incense"),
              ("残卷", "scroll"), ("簿", "book"), ("令", "token"), ("桃", "peach"), ("铁", "ingot"), ("鞍", "saddle"),
              ("辔", "bridle"), ("线", "thread"), ("石", "stone")]
HORSES = {"驮马": ((0.52, 0.38, 0.26), "heavy"), "黄骠马": ((0.82, 0.66, 0.33), "plain"),
          "青骢马": ((0.55, 0.60, 0.64), "plain"), "白龙驹": ((0.93, 0.92, 0.88), "slender"),
          "追风驹": ((0.20, 0.18, 0.17), "slender"), "炎鬃马": ((0.66, 0.30, 0.16), "plain"),
          "逐电驹": ((0.36, 0.36, 0.40), "slender"), "腾云兽": ((0.36, 0.55, 0.72), "beast"),
          "战象": ((0.55, 0.53, 0.52), "elephant")}


def kind_of(item):
    name, kind = item["name"], item["kind"]
    if kind == "JEWEL_WEAPON":
        for word, k in WEAPON_WORDS:
            if word in name:
                return k
        return WEAPON_TYPES[item["weapon_type"] % 4]
    if kind == "JEWEL_HORSE":
        return "horse"
    table = THING_WORDS if kind == "JEWEL_THING" else MISC_WORDS
    for word, k in table:
        if word in name:
            return k
    return "pearl" if kind == "JEWEL_THING" else "scroll"


def jobs(world):
    out = []
    seen = set()
    for it in world.items:
        if not it["sprite"] or it["sprite"] in seen:
            continue
        seen.add(it["sprite"])
        rng = style.rng_for("item", it["name"])
        hue = [round(rng.random(), 3) for _ in range(3)]
        horse = HORSES.get(it["name"])
        args = {"kind": kind_of(it), "level": it["level"], "hue": hue, "name_seed": it["name"],
                "horse": [list(horse[0]), horse[1]] if horse else None}
        out.append(Job("items", "item:" + it["sprite"], ["Arts/Shape/%s.png" % it["sprite"]], "draw_item", [args]))
    return out


def rim_colour(level):
    if level >= 45:
        return style.GOLD
    if level >= 30:
        return (0.56, 0.36, 0.66)
    if level >= 15:
        return (0.30, 0.48, 0.70)
    return style.GOLD_DEEP


def card(ctx, level, rng):
    style.rounded_rect(ctx, 2, 2, S - 4, S - 4, 9)
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    style.paper(ctx, S, S, rng, vignette=0.35)
    rim = rim_colour(level)
    g = style.cairo.RadialGradient(S / 2, S / 2, S * 0.2, S / 2, S / 2, S * 0.72)
    g.add_color_stop_rgba(0, *rim, 0)
    g.add_color_stop_rgba(1, *rim, 0.35 if level >= 15 else 0.12)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    style.rounded_rect(ctx, 2, 2, S - 4, S - 4, 9)
    style.ink(ctx, 3, rim)


def accent(hue):
    """A colour of the item's own, from its seed, in the style's washes."""
    choices = [style.SEAL, style.WASH_HILL, style.WASH_WATER, style.GOLD, (0.50, 0.34, 0.60), style.WASH_WOOD]
    return choices[int(hue[0] * len(choices)) % len(choices)]


def metal(level):
    if level >= 45:
        return style.GOLD
    if level >= 30:
        return (0.80, 0.84, 0.90)
    return style.WASH_STEEL


# ---------------------------------------------------------------------------------------------------------
# Weapons, drawn along the diagonal from the lower left.

def diagonal(ctx):
    ctx.translate(S / 2, S / 2)
    ctx.rotate(-math.pi / 4)


def hilt(ctx, y, colour):
    ctx.rectangle(-2.5, y, 5, 18)
    style.fill_outline(ctx, colour, 1.2)
    for k in range(4):
        ctx.move_to(-2.5, y + 3 + k * 4)
        ctx.line_to(2.5, y + 5 + k * 4)
        style.ink(ctx, 0.8, style.INK, 0.6)
    ctx.arc(0, y + 20, 3, 0, 2 * math.pi)
    style.fill_outline(ctx, style.GOLD, 1.0)


def weapon(ctx, kind, level, hue):
    steel = metal(level)
    grip = accent(hue)
    ctx.save()
    diagonal(ctx)
    if kind in ("sword", "dagger"):
        length = 52 if kind == "sword" else 26
        ctx.move_to(-3.5, 12)
        ctx.line_to(-3.5, 12 - length)
        ctx.line_to(0, 6 - length)
        ctx.line_to(3.5, 12 - length)
        ctx.line_to(3.5, 12)
        ctx.close_path()
        style.gradient_wash(ctx, -4, 0, 4, 0, style.lighter(steel, 0.4), style.darker(steel, 0.15))
        ctx.fill_preserve()
        style.ink(ctx, 1.4)
        ctx.move_to(0, 10)
        ctx.line_to(0, 10 - length)
        style.ink(ctx, 0.7, style.INK_SOFT, 0.7)
        ctx.rectangle(-10, 12, 20, 4)
        style.fill_outline(ctx, style.GOLD, 1.2)
        hilt(ctx, 16, grip)
    elif kind == "blade":
        ctx.move_to(-3, 12)
        ctx.line_to(-3, -34)
        ctx.curve_to(-3, -42, 6, -44, 8, -36)
        ctx.curve_to(9, -14, 6, 4, 4, 12)
        ctx.close_path()
        style.gradient_wash(ctx, -4, 0, 8, 0, style.lighter(steel, 0.4), style.darker(steel, 0.15))
        ctx.fill_preserve()
        style.ink(ctx, 1.4)
        ctx.arc(0, 14, 6, 0, 2 * math.pi)
        style.fill_outline(ctx, style.GOLD, 1.2)
        hilt(ctx, 18, grip)
        if level < 8:
            ctx.arc(0, 40, 4, 0, 2 * math.pi)
            style.ink(ctx, 1.5, style.GOLD_DEEP)
    elif kind in ("spear", "halberd", "staff"):
        ctx.move_to(0, 42)
        ctx.line_to(0, -30)
        style.ink(ctx, 4, style.WASH_WOOD)
        ctx.move_to(0, 42)
        ctx.line_to(0, -30)
        style.ink(ctx, 1.0, style.lighter(style.WASH_WOOD, 0.3))
        if kind == "staff":
            ctx.arc(0, -34, 7, 0, 2 * math.pi)
            style.fill_outline(ctx, style.mix(style.PAPER, style.WASH_STONE, 0.3), 1.4)
            ctx.arc(0, -34, 3, 0, 2 * math.pi)
            style.fill_outline(ctx, (0.50, 0.34, 0.60), 1.0)
        else:
            ctx.move_to(-5, -28)
            ctx.curve_to(-6, -36, -2, -44, 0, -50)
            ctx.curve_to(2, -44, 6, -36, 5, -28)
            ctx.close_path()
            style.gradient_wash(ctx, -5, 0, 5, 0, style.lighter(steel, 0.4), style.darker(steel, 0.15))
            ctx.fill_preserve()
            style.ink(ctx, 1.3)
            if kind == "halberd":
                ctx.move_to(2, -30)
                ctx.curve_to(14, -32, 18, -24, 16, -16)
                ctx.curve_to(10, -20, 6, -22, 2, -22)
                ctx.close_path()
                style.fill_outline(ctx, steel, 1.2)
            # The tassel.
            for k in range(5):
                ctx.move_to(0, -26)
                ctx.curve_to(-4 + k * 2, -22, -6 + k * 3, -16, -7 + k * 3.5, -12)
                style.ink(ctx, 1.5, style.SEAL if hue[1] < 0.7 else grip)
    elif kind in ("axe", "hammer", "mace"):
        ctx.move_to(0, 42)
        ctx.line_to(0, -26)
        style.ink(ctx, 4.5, style.WASH_WOOD)
        if kind == "axe":
            ctx.move_to(2, -30)
            ctx.curve_to(20, -36, 24, -20, 22, -8)
            ctx.curve_to(14, -12, 6, -14, 2, -14)
            ctx.close_path()
            style.gradient_wash(ctx, 0, 0, 24, 0, style.darker(steel, 0.1), style.lighter(steel, 0.45))
            ctx.fill_preserve()
            style.ink(ctx, 1.4)
        elif kind == "hammer":
            ctx.arc(0, -32, 11, 0, 2 * math.pi)
            style.gradient_wash(ctx, -10, -42, 10, -22, style.lighter(steel, 0.45), style.darker(steel, 0.3))
            ctx.fill_preserve()
            style.ink(ctx, 1.4)
            for k in range(6):
                a = k * math.pi / 3
                ctx.move_to(math.cos(a) * 5, -32 + math.sin(a) * 5)
                ctx.line_to(math.cos(a) * 10, -32 + math.sin(a) * 10)
                style.ink(ctx, 0.9, style.INK_SOFT, 0.7)
        else:
            ctx.save()
            ctx.translate(0, -30)
            ctx.scale(7, 14)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            style.fill_outline(ctx, style.darker(style.WASH_WOOD, 0.2), 1.4)
            for k in range(8):
                y = -40 + k * 3
                for side in (-1, 1):
                    ctx.move_to(side * 6, y)
                    ctx.line_to(side * 10, y - 1)
                    style.ink(ctx, 1.6, steel)
    elif kind == "fan":
        ctx.restore()
        ctx.save()
        ctx.translate(S / 2, S * 0.72)
        for k in range(11):
            a = -math.pi * 0.85 + k * math.pi * 0.7 / 10
            ctx.move_to(0, 0)
            ctx.line_to(math.cos(a) * 42, math.sin(a) * 42)
            style.ink(ctx, 1.0, style.WASH_WOOD)
        ctx.move_to(0, 0)
        ctx.arc(0, 0, 40, -math.pi * 0.85, -math.pi * 0.15)
        ctx.close_path()
        c = style.PAPER if hue[1] < 0.5 else style.lighter(accent(hue), 0.5)
        style.fill_outline(ctx, c, 1.4, 0.85)
        ctx.arc(0, 0, 16, -math.pi * 0.85, -math.pi * 0.15)
        style.ink(ctx, 1.0, style.INK_SOFT, 0.6)
        if level >= 20:
            for k in range(5):
                a = -math.pi * 0.75 + k * 0.25
                ctx.arc(math.cos(a) * 30, math.sin(a) * 30, 2, 0, 2 * math.pi)
                ctx.set_source_rgb(*style.GOLD)
                ctx.fill()
        ctx.arc(0, 0, 3, 0, 2 * math.pi)
        style.fill_outline(ctx, style.GOLD, 1.0)
    elif kind == "fang":
        ctx.move_to(-8, 30)
        ctx.curve_to(-10, 0, -4, -30, 4, -44)
        ctx.curve_to(6, -20, 10, 10, 8, 30)
        ctx.close_path()
        style.fill_outline(ctx, style.mix(style.PAPER, style.WASH_FIELD, 0.3), 1.6)
        ctx.move_to(-8, 30)
        ctx.line_to(8, 30)
        style.ink(ctx, 3, style.WASH_WOOD)
    ctx.restore()


# ---------------------------------------------------------------------------------------------------------
# Horses.

def horse(ctx, coat, build, level):
    if build == "elephant":
        ctx.save()
        ctx.translate(S / 2, S / 2 + 6)
        ctx.save()
        ctx.scale(30, 20)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        style.fill_outline(ctx, coat, 1.6)
        for x in (-20, -8, 8, 20):
            ctx.rectangle(x - 4, 10, 8, 18)
            style.fill_outline(ctx, style.darker(coat, 0.1), 1.3)
        ctx.arc(-30, -8, 13, 0, 2 * math.pi)
        style.fill_outline(ctx, coat, 1.6)
        ctx.move_to(-38, -2)
        ctx.curve_to(-46, 10, -40, 24, -34, 26)
        style.ink(ctx, 5, style.darker(coat, 0.15))
        ctx.move_to(-34, 0)
        ctx.curve_to(-40, 6, -44, 4, -46, 0)
        style.ink(ctx, 2.5, style.PAPER)
        ctx.rectangle(-14, -22, 28, 12)
        style.fill_outline(ctx, style.SEAL, 1.2)
        ctx.restore()
        return
    ctx.save()
    ctx.translate(S / 2 + 4, S / 2 + 8)
    slim = {"heavy": 1.15, "plain": 1.0, "slender": 0.88, "beast": 1.0}[build]
    ctx.save()
    ctx.scale(26, 13 * slim)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    style.fill_outline(ctx, coat, 1.6)
    leg = style.darker(coat, 0.2)
    for x, swing in ((-18, -4), (-10, 3), (12, -3), (20, 4)):
        ctx.move_to(x, 6)
        ctx.line_to(x + swing, 26)
        style.ink(ctx, 4.2 * slim, leg)
        ctx.move_to(x + swing - 2, 27)
        ctx.line_to(x + swing + 3, 27)
        style.ink(ctx, 3, style.INK)
    # Neck and head.
    ctx.move_to(-20, -4)
    ctx.curve_to(-24, -18, -26, -26, -30, -32)
    ctx.line_to(-42, -26)
    ctx.curve_to(-44, -22, -40, -20, -36, -20)
    ctx.curve_to(-32, -14, -28, 0, -16, 6)
    ctx.close_path()
    style.fill_outline(ctx, coat, 1.6)
    ctx.arc(-34, -26, 1.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*style.INK)
    ctx.fill()
    mane = style.SEAL if build == "plain" and coat[0] > 0.6 and coat[2] < 0.3 else style.darker(coat, 0.55)
    if build == "beast":
        mane = style.lighter(style.WASH_WATER, 0.5)
        for k in range(4):
            ctx.arc(-20 + k * 14, 26, 6, 0, 2 * math.pi)
        style.fill_outline(ctx, style.lighter(style.PAPER, 0.5), 1.0, 0.9)
        ctx.move_to(-30, -32)
        ctx.line_to(-26, -42)
        style.ink(ctx, 2.2, style.GOLD)
    ctx.move_to(-28, -32)
    ctx.curve_to(-24, -24, -22, -12, -18, -4)
    style.ink(ctx, 4, mane)
    ctx.move_to(24, -4)
    ctx.curve_to(34, -2, 36, 10, 32, 20)
    style.ink(ctx, 4, mane)
    # Saddle by level.
    ctx.rectangle(-6, -14, 16, 8)
    style.fill_outline(ctx, style.SEAL if level >= 20 else style.WASH_WOOD, 1.2)
    ctx.restore()


# ---------------------------------------------------------------------------------------------------------
# Things and consumables: each a function of (ctx, level, hue).

def armour(ctx, level, hue):
    c = [style.WASH_WOOD, style.WASH_STEEL, style.GOLD, (0.30, 0.32, 0.36), style.WASH_HILL][min(4, level // 10)]
    ctx.move_to(26, 22)
    ctx.line_to(70, 22)
    ctx.line_to(78, 36)
    ctx.line_to(70, 40)
    ctx.line_to(68, 78)
    ctx.line_to(28, 78)
    ctx.line_to(26, 40)
    ctx.line_to(18, 36)
    ctx.close_path()
    style.gradient_wash(ctx, 20, 0, 76, 0, style.lighter(c, 0.3), style.darker(c, 0.2))
    ctx.fill_preserve()
    style.ink(ctx, 1.8)
    for row in range(5):
        y = 42 + row * 7
        for k in range(6):
            ctx.arc(31 + k * 7 + (row % 2) * 3.5, y, 3.5, 0, math.pi)
            style.ink(ctx, 0.8, style.darker(c, 0.5), 0.8)
    ctx.move_to(40, 22)
    ctx.line_to(48, 34)
    ctx.line_to(56, 22)
    style.ink(ctx, 1.6)
    ctx.arc(48, 46, 6, 0, 2 * math.pi)
    style.fill_outline(ctx, style.GOLD if level < 20 else style.SEAL, 1.2)


def robe(ctx, level, hue):
    c = accent(hue)
    ctx.move_to(30, 20)
    ctx.line_to(66, 20)
    ctx.line_to(84, 44)
    ctx.line_to(72, 50)
    ctx.line_to(70, 80)
    ctx.line_to(26, 80)
    ctx.line_to(24, 50)
    ctx.line_to(12, 44)
    ctx.close_path()
    style.fill_outline(ctx, c, 1.8)
    for k in range(4):
        ctx.move_to(30 + k * 10, 52)
        ctx.line_to(34 + k * 10, 70)
        style.ink(ctx, 3, style.INK, 0.7)
    ctx.move_to(40, 20)
    ctx.line_to(58, 48)
    style.ink(ctx, 3, style.GOLD)


def book(ctx, level, hue):
    c = style.mix(accent(hue), style.INK, 0.3)
    ctx.rectangle(24, 18, 48, 62)
    style.fill_outline(ctx, c, 1.8)
    ctx.rectangle(52, 26, 12, 36)
    style.fill_outline(ctx, style.PAPER, 1.0)
    for k in range(5):
        ctx.move_to(24, 24 + k * 13)
        ctx.line_to(30, 24 + k * 13)
        style.ink(ctx, 1.4, style.PAPER)
    ctx.move_to(30, 18)
    ctx.line_to(30, 80)
    style.ink(ctx, 1.2, style.INK, 0.7)


def manual(ctx, level, hue):
    book(ctx, level, hue)
    ctx.arc(40, 52, 8, 0, 2 * math.pi)
    style.fill_outline(ctx, style.SEAL, 1.2)


def slips(ctx, level, hue):
    for k in range(8):
        x = 20 + k * 7.5
        ctx.rectangle(x, 22 + (k % 2) * 2, 6, 54)
        style.fill_outline(ctx, style.mix(style.WASH_FIELD, style.PAPER, 0.3), 1.0)
    for y in (32, 66):
        ctx.move_to(16, y)
        ctx.line_to(82, y)
        style.ink(ctx, 1.6, style.mix(accent(hue), style.INK, 0.3))


def scroll(ctx, level, hue):
    ctx.rectangle(22, 30, 52, 36)
    style.fill_outline(ctx, style.PAPER, 1.4)
    for x in (22, 74):
        ctx.rectangle(x - 4, 24, 8, 48)
        style.fill_outline(ctx, style.WASH_WOOD, 1.2)
    for k in range(4):
        ctx.move_to(30, 38 + k * 7)
        ctx.line_to(66 - (k % 2) * 10, 38 + k * 7)
        style.ink(ctx, 1.0, style.INK_SOFT, 0.7)
    ctx.move_to(60, 40)
    ctx.line_to(50, 62)
    style.ink(ctx, 3, style.SEAL, 0.6)


def chart(ctx, level, hue):
    ctx.rectangle(18, 20, 60, 56)
    style.fill_outline(ctx, style.PAPER, 1.4)
    rng = style.rng_for("chart", hue)
    for k in range(9):
        x = 26 + (k % 3) * 20 + rng.uniform(-4, 4)
        y = 30 + (k // 3) * 16 + rng.uniform(-3, 3)
        ctx.arc(x, y, 3.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*(style.SEAL if k % 2 else style.INK))
        ctx.fill()
    ctx.move_to(26, 30)
    ctx.line_to(66, 62)
    style.ink(ctx, 0.8, style.INK_SOFT, 0.6)


def notes(ctx, level, hue):
    for k in range(3):
        ctx.save()
        ctx.translate(48, 50)
        ctx.rotate((k - 1) * 0.2)
        ctx.rectangle(-20, -26, 40, 52)
        ctx.restore()
        style.fill_outline(ctx, style.lighter(style.PAPER, 0.3), 1.2)
    for j in range(5):
        ctx.move_to(36, 34 + j * 7)
        ctx.line_to(60, 34 + j * 7)
        style.ink(ctx, 1.0, style.INK_SOFT, 0.7)
    ctx.arc(58, 68, 5, 0, 2 * math.pi)
    style.fill_outline(ctx, accent(hue), 1.0)


def bell(ctx, level, hue):
    c = [(0.70, 0.53, 0.33), (0.82, 0.84, 0.86), style.GOLD][0 if level < 10 else (1 if level < 25 else 2)]
    ctx.move_to(48, 18)
    ctx.line_to(48, 26)
    style.ink(ctx, 3, style.SEAL)
    ctx.move_to(30, 70)
    ctx.curve_to(32, 40, 36, 26, 48, 26)
    ctx.curve_to(60, 26, 64, 40, 66, 70)
    ctx.close_path()
    style.gradient_wash(ctx, 30, 0, 66, 0, style.lighter(c, 0.4), style.darker(c, 0.2))
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    ctx.arc(48, 74, 5, 0, 2 * math.pi)
    style.fill_outline(ctx, style.darker(c, 0.3), 1.2)


def charm(ctx, level, hue):
    ctx.rectangle(34, 16, 28, 60)
    style.fill_outline(ctx, (0.90, 0.78, 0.35), 1.4)
    for k in range(4):
        ctx.move_to(40, 26 + k * 12)
        ctx.curve_to(56, 22 + k * 12, 40, 34 + k * 12, 56, 30 + k * 12)
        style.ink(ctx, 1.4, style.SEAL)
    ctx.move_to(48, 76)
    ctx.line_to(48, 86)
    style.ink(ctx, 2, style.SEAL)


def jade(ctx, level, hue):
    ctx.arc(48, 50, 22, 0, 2 * math.pi)
    ctx.arc_negative(48, 50, 8, 2 * math.pi, 0)
    style.gradient_wash(ctx, 26, 28, 70, 72, (0.62, 0.82, 0.66), (0.30, 0.55, 0.42))
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    ctx.move_to(48, 14)
    ctx.line_to(48, 28)
    style.ink(ctx, 2, style.SEAL)


def pouch(ctx, level, hue):
    c = accent(hue)
    ctx.move_to(34, 36)
    ctx.curve_to(18, 50, 22, 80, 48, 80)
    ctx.curve_to(74, 80, 78, 50, 62, 36)
    ctx.close_path()
    style.fill_outline(ctx, c, 1.8)
    ctx.move_to(32, 34)
    ctx.curve_to(40, 26, 56, 26, 64, 34)
    style.ink(ctx, 4, style.GOLD)
    ctx.move_to(40, 28)
    ctx.curve_to(44, 16, 52, 16, 56, 28)
    style.ink(ctx, 2, style.GOLD_DEEP)


def mirror(ctx, level, hue):
    ctx.arc(48, 48, 28, 0, 2 * math.pi)
    style.fill_outline(ctx, (0.70, 0.53, 0.33), 2)
    ctx.arc(48, 48, 21, 0, 2 * math.pi)
    style.gradient_wash(ctx, 30, 30, 66, 66, (0.95, 0.96, 0.92), (0.60, 0.68, 0.72))
    ctx.fill()
    ctx.move_to(36, 38)
    ctx.line_to(44, 32)
    style.ink(ctx, 2.5, (1, 1, 1), 0.8)


def drum(ctx, level, hue):
    ctx.save()
    ctx.translate(48, 36)
    ctx.scale(26, 9)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    style.fill_outline(ctx, style.PAPER_DEEP, 1.6)
    ctx.move_to(22, 36)
    ctx.line_to(22, 66)
    ctx.curve_to(30, 76, 66, 76, 74, 66)
    ctx.line_to(74, 36)
    style.fill_outline(ctx, style.SEAL, 1.6)
    for x in range(26, 72, 8):
        ctx.arc(x, 40 + abs(x - 48) * 0.1, 1.5, 0, 2 * math.pi)
        ctx.set_source_rgb(*style.GOLD)
        ctx.fill()
    ctx.move_to(60, 14)
    ctx.line_to(50, 32)
    style.ink(ctx, 3, style.WASH_WOOD)


def horn(ctx, level, hue):
    ctx.move_to(20, 66)
    ctx.curve_to(30, 40, 56, 26, 78, 22)
    ctx.line_to(80, 36)
    ctx.curve_to(60, 40, 40, 56, 30, 72)
    ctx.close_path()
    style.gradient_wash(ctx, 20, 70, 80, 22, style.mix(style.PAPER, style.WASH_FIELD, 0.3), style.WASH_WOOD)
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    ctx.move_to(44, 44)
    ctx.line_to(50, 54)
    style.ink(ctx, 3, style.GOLD)


def token(ctx, level, hue):
    ctx.move_to(30, 20)
    ctx.line_to(66, 20)
    ctx.line_to(66, 64)
    ctx.line_to(48, 80)
    ctx.line_to(30, 64)
    ctx.close_path()
    style.fill_outline(ctx, style.GOLD if level >= 15 else style.WASH_WOOD, 1.8)
    ctx.rectangle(38, 30, 20, 26)
    style.fill_outline(ctx, style.SEAL, 1.2)


def tally(ctx, level, hue):
    """A tiger tally: half a crouching tiger in bronze, a band in the troop's own colour."""
    c = (0.70, 0.53, 0.33) if level < 20 else style.GOLD
    ctx.move_to(16, 62)
    ctx.curve_to(16, 40, 30, 34, 46, 36)
    ctx.curve_to(60, 30, 70, 26, 78, 32)
    ctx.curve_to(82, 40, 78, 48, 72, 50)
    ctx.line_to(78, 64)
    ctx.line_to(16, 64)
    ctx.close_path()
    style.gradient_wash(ctx, 16, 30, 80, 64, style.lighter(c, 0.35), style.darker(c, 0.25))
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    for k in range(5):
        ctx.move_to(26 + k * 10, 44)
        ctx.line_to(30 + k * 10, 56)
        style.ink(ctx, 1.4, style.INK, 0.6)
    ctx.arc(72, 38, 2, 0, 2 * math.pi)
    ctx.set_source_rgb(*style.INK)
    ctx.fill()
    ctx.rectangle(16, 66, 62, 8)
    hue_colour = style.mix(style.SEAL, style.WASH_WATER, hue[1])
    style.fill_outline(ctx, style.mix(hue_colour, style.WASH_HILL, hue[2] * 0.6), 1.2)


def pearl(ctx, level, hue):
    c = style.lighter(accent(hue), 0.55)
    g = style.cairo.RadialGradient(48, 50, 4, 48, 50, 34)
    g.add_color_stop_rgba(0, *c, 0.6)
    g.add_color_stop_rgba(1, *c, 0)
    ctx.set_source(g)
    ctx.paint()
    ctx.arc(48, 50, 17, 0, 2 * math.pi)
    g = style.cairo.RadialGradient(42, 44, 2, 48, 50, 18)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, *c)
    ctx.set_source(g)
    ctx.fill_preserve()
    style.ink(ctx, 1.4)


def crown(ctx, level, hue):
    ctx.move_to(22, 66)
    ctx.line_to(22, 40)
    ctx.line_to(34, 50)
    ctx.line_to(48, 28)
    ctx.line_to(62, 50)
    ctx.line_to(74, 40)
    ctx.line_to(74, 66)
    ctx.close_path()
    style.fill_outline(ctx, style.GOLD, 1.8)
    for k in range(3):
        ctx.move_to(40 + k * 8, 30)
        ctx.curve_to(30 + k * 10, 14, 50 + k * 10, 10, 56 + k * 6, 22)
        style.ink(ctx, 2.5, [style.SEAL, style.GOLD, style.WASH_WATER][k])


def pill(ctx, level, hue):
    """A gourd flask and a pill or two."""
    c = accent(hue)
    ctx.arc(48, 60, 18, 0, 2 * math.pi)
    style.fill_outline(ctx, style.mix(c, style.WASH_FIELD, 0.4), 1.6)
    ctx.arc(48, 36, 10, 0, 2 * math.pi)
    style.fill_outline(ctx, style.mix(c, style.WASH_FIELD, 0.4), 1.6)
    ctx.rectangle(44, 20, 8, 8)
    style.fill_outline(ctx, style.SEAL, 1.2)
    ctx.move_to(34, 46)
    ctx.line_to(62, 46)
    style.ink(ctx, 2.5, style.SEAL)
    for k, x in enumerate((72, 80)):
        ctx.arc(x, 76 - k * 6, 4, 0, 2 * math.pi)
        style.fill_outline(ctx, style.lighter(c, 0.3), 1.0)


def wine(ctx, level, hue):
    ctx.move_to(34, 28)
    ctx.curve_to(18, 40, 20, 76, 36, 80)
    ctx.line_to(60, 80)
    ctx.curve_to(76, 76, 78, 40, 62, 28)
    ctx.close_path()
    style.fill_outline(ctx, style.mix(style.WASH_WOOD, style.PAPER_DEEP, 0.3), 1.8)
    ctx.rectangle(38, 18, 20, 10)
    style.fill_outline(ctx, style.SEAL, 1.4)
    ctx.rectangle(36, 44, 24, 22)
    style.fill_outline(ctx, style.SEAL, 1.2)


def gold(ctx, level, hue):
    for x, y in ((32, 62), (60, 62), (46, 44)):
        ctx.move_to(x - 14, y)
        ctx.curve_to(x - 16, y - 14, x - 6, y - 8, x, y - 10)
        ctx.curve_to(x + 6, y - 8, x + 16, y - 14, x + 14, y)
        ctx.curve_to(x + 8, y + 8, x - 8, y + 8, x - 14, y)
        ctx.close_path()
        style.gradient_wash(ctx, x - 14, y - 14, x + 14, y + 8, style.lighter(style.GOLD, 0.4), style.GOLD_DEEP)
        ctx.fill_preserve()
        style.ink(ctx, 1.4)


def incense(ctx, level, hue):
    ctx.move_to(28, 60)
    ctx.curve_to(28, 80, 68, 80, 68, 60)
    ctx.close_path()
    style.fill_outline(ctx, (0.70, 0.53, 0.33), 1.8)
    for k, x in enumerate((42, 48, 54)):
        ctx.move_to(x, 60)
        ctx.line_to(x, 30)
        style.ink(ctx, 1.6, style.SEAL)
        ctx.move_to(x, 30)
        ctx.curve_to(x - 6, 24, x + 6, 18, x - 2 + k * 2, 10)
        style.ink(ctx, 1.0, style.INK_SOFT, 0.5)


def peach(ctx, level, hue):
    ctx.move_to(48, 26)
    ctx.curve_to(20, 30, 20, 76, 48, 78)
    ctx.curve_to(76, 76, 76, 30, 48, 26)
    style.gradient_wash(ctx, 30, 30, 66, 78, (0.98, 0.80, 0.66), (0.88, 0.40, 0.40))
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    ctx.move_to(48, 26)
    ctx.curve_to(56, 16, 70, 16, 72, 22)
    ctx.curve_to(64, 28, 54, 28, 48, 26)
    style.fill_outline(ctx, style.WASH_HILL, 1.2)


def ingot(ctx, level, hue):
    c = style.WASH_STEEL if level < 10 else (0.25, 0.26, 0.30)
    ctx.move_to(22, 60)
    ctx.line_to(34, 40)
    ctx.line_to(74, 40)
    ctx.line_to(76, 60)
    ctx.close_path()
    style.gradient_wash(ctx, 22, 40, 76, 60, style.lighter(c, 0.4), style.darker(c, 0.2))
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    ctx.rectangle(22, 60, 54, 10)
    style.fill_outline(ctx, style.darker(c, 0.3), 1.4)


def saddle(ctx, level, hue):
    ctx.move_to(18, 52)
    ctx.curve_to(26, 32, 40, 46, 48, 46)
    ctx.curve_to(56, 46, 70, 32, 78, 52)
    ctx.curve_to(70, 66, 26, 66, 18, 52)
    ctx.close_path()
    style.fill_outline(ctx, style.WASH_WOOD, 1.8)
    ctx.move_to(40, 60)
    ctx.line_to(38, 80)
    ctx.move_to(56, 60)
    ctx.line_to(58, 80)
    style.ink(ctx, 2, style.INK)
    for x in (38, 58):
        ctx.arc(x, 82, 4, 0, 2 * math.pi)
        style.ink(ctx, 2, style.GOLD)


def bridle(ctx, level, hue):
    ctx.arc(48, 48, 24, 0, 2 * math.pi)
    style.ink(ctx, 4, style.WASH_WOOD)
    for k in range(6):
        a = k * math.pi / 3
        ctx.arc(48 + math.cos(a) * 24, 48 + math.sin(a) * 24, 3.5, 0, 2 * math.pi)
        style.fill_outline(ctx, style.GOLD, 1.0)
    ctx.move_to(48, 24)
    ctx.curve_to(60, 10, 76, 12, 80, 20)
    style.ink(ctx, 3, style.SEAL)


def thread(ctx, level, hue):
    ctx.rectangle(30, 26, 36, 46)
    style.fill_outline(ctx, style.GOLD, 1.6)
    for k in range(10):
        ctx.move_to(30, 30 + k * 4)
        ctx.line_to(66, 32 + k * 4)
        style.ink(ctx, 0.8, style.GOLD_DEEP, 0.8)
    for y in (24, 72):
        ctx.rectangle(26, y - 3, 44, 6)
        style.fill_outline(ctx, style.WASH_WOOD, 1.2)


def stone(ctx, level, hue):
    colours = [style.SEAL, style.GOLD, style.WASH_HILL, style.WASH_WATER, (0.50, 0.34, 0.60)]
    pts = [(30, 40), (50, 24), (70, 36), (74, 60), (52, 76), (26, 64)]
    for k in range(5):
        a, b = pts[k], pts[k + 1]
        ctx.move_to(48, 50)
        ctx.line_to(*a)
        ctx.line_to(*b)
        ctx.close_path()
        style.fill_outline(ctx, colours[k], 1.2, 0.9)
    ctx.move_to(48, 50)
    ctx.line_to(*pts[5])
    ctx.line_to(*pts[0])
    ctx.close_path()
    style.fill_outline(ctx, style.lighter(style.PAPER, 0.3), 1.2)


DRAW = {"armour": armour, "robe": robe, "book": book, "manual": manual, "slips": slips, "scroll": scroll,
        "chart": chart, "notes": notes, "bell": bell, "charm": charm, "jade": jade, "pouch": pouch,
        "mirror": mirror, "drum": drum, "horn": horn, "token": token, "tally": tally, "pearl": pearl,
        "crown": crown, "pill": pill, "wine": wine, "gold": gold, "incense": incense, "peach": peach,
        "ingot": ingot, "saddle": saddle, "bridle": bridle, "thread": thread, "stone": stone}


def draw_item(paths, a):
    s, ctx = style.surface(S, S)
    rng = style.rng_for("item-card", a["name_seed"])
    card(ctx, a["level"], rng)
    kind = a["kind"]
    if kind == "horse":
        coat, build = a["horse"] if a["horse"] else ((0.52, 0.38, 0.26), "plain")
        horse(ctx, tuple(coat), build, a["level"])
    elif kind in DRAW:
        DRAW[kind](ctx, a["level"], a["hue"])
    else:
        weapon(ctx, kind, a["level"], a["hue"])
    style.save(s, paths[0])
