"""Full-screen backgrounds (1260 x 600) of the screens between battles, and the tournament's marker.

    Image/TitleBg             the title: a walled city on a ridge under a low sun
    Image/IaBg1 .. IaBg5      internal affairs by holdings: a county town, a walled town, a city, a great
                              city, the palace of a realm
    Image/ToWarBg             the battle front: two camps across a plain
    Image/PrepareBg           the pre-battle screen: inside a commander's tent
    Image/SurrenderBg         the captives: a stockaded courtyard at dusk
    Image/SoloBg              the tournament: a raised stage among banners
    Image/SoloFlag            the tournament's marker (34 x 34 shown)
    Image/VictoryBg1 .. 3     the ending: the court at sunrise, the realm at peace, the closing scroll

The screens lay their panels over these, so the grounds are the style's paper in its evening tone (darker,
the ink landscape kept) and nothing in them is text.
"""

import math

import style
from artgen import Job

W, H = 1260, 600
DUSK = style.mix(style.PAPER_DEEP, style.INK, 0.42)


def jobs(world):
    out = [Job("scenes", "scene:title", ["Image/TitleBg.png"], "draw_title", [])]
    for i in range(5):
        out.append(Job("scenes", "scene:ia%d" % (i + 1), ["Image/IaBg%d.png" % (i + 1)], "draw_ia", [i]))
    out.append(Job("scenes", "scene:towar", ["Image/ToWarBg.png"], "draw_front", []))
    out.append(Job("scenes", "scene:prepare", ["Image/PrepareBg.png"], "draw_tent", []))
    out.append(Job("scenes", "scene:surrender", ["Image/SurrenderBg.png"], "draw_captives", []))
    out.append(Job("scenes", "scene:solo", ["Image/SoloBg.png"], "draw_stage", []))
    out.append(Job("scenes", "scene:soloflag", ["Image/SoloFlag.png"], "draw_solo_flag", []))
    for k in range(3):
        out.append(Job("scenes", "scene:victory%d" % (k + 1), ["Image/VictoryBg%d.png" % (k + 1)], "draw_victory",
                       [k]))
    return out


# ---------------------------------------------------------------------------------------------------------
# Parts.

def ground(ctx, rng, tone=DUSK, sky_top=None):
    style.paper(ctx, W, H, rng, tone, vignette=0.45)
    if sky_top:
        g = style.cairo.LinearGradient(0, 0, 0, H * 0.6)
        g.add_color_stop_rgba(0, *sky_top, 0.55)
        g.add_color_stop_rgba(1, *sky_top, 0)
        ctx.set_source(g)
        ctx.paint()


def sun(ctx, x, y, r, colour=style.SEAL, alpha=0.85):
    g = style.cairo.RadialGradient(x, y, r * 0.6, x, y, r * 2.6)
    g.add_color_stop_rgba(0, *colour, 0.35)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    ctx.paint()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def roof(ctx, x, y, w, h, colour=style.INK_SOFT, eave=0.18):
    """A hipped roof with upturned eaves, its ridge at y, eaves at y + h."""
    ctx.move_to(x - w * eave, y + h - h * 0.25)
    ctx.curve_to(x - w * eave * 0.3, y + h, x + w * 0.05, y + h * 0.75, x + w * 0.15, y + h * 0.2)
    ctx.line_to(x + w * 0.15, y)
    ctx.line_to(x + w * 0.85, y)
    ctx.line_to(x + w * 0.85, y + h * 0.2)
    ctx.curve_to(x + w * 0.95, y + h * 0.75, x + w * (1 + eave * 0.3), y + h, x + w * (1 + eave), y + h - h * 0.25)
    ctx.close_path()
    style.fill_outline(ctx, colour, 1.6, 0.95)


def hall(ctx, x, y, w, h, tiers=1, colour=style.INK_SOFT, wall=style.mix(style.SEAL, style.INK, 0.35)):
    """A hall standing on y: walls with columns and one or more roofs."""
    body_h = h * 0.45
    ctx.rectangle(x, y - body_h, w, body_h)
    style.fill_outline(ctx, wall, 1.4, 0.9)
    for i in range(1, 6):
        cx = x + w * i / 6
        ctx.move_to(cx, y - body_h)
        ctx.line_to(cx, y)
        style.ink(ctx, 1.2, style.INK, 0.6)
    top = y - body_h
    for t in range(tiers):
        rw = w * (1.0 - t * 0.22)
        rx = x + (w - rw) / 2
        rh = h * 0.28
        roof(ctx, rx, top - rh, rw, rh, colour)
        top -= rh * (0.95 if t + 1 < tiers else 0)
        if t + 1 < tiers:
            ctx.rectangle(rx + rw * 0.2, top - h * 0.12, rw * 0.6, h * 0.12)
            style.fill_outline(ctx, wall, 1.2, 0.9)
            top -= h * 0.12


def city_wall(ctx, x0, x1, y, h, rng, gate=True, colour=style.WASH_STONE):
    ctx.rectangle(x0, y - h, x1 - x0, h)
    style.gradient_wash(ctx, 0, y - h, 0, y, style.lighter(colour, 0.1), style.darker(colour, 0.35), 0.95)
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    # Crenels.
    x = x0
    while x < x1 - 6:
        ctx.rectangle(x, y - h - 6, 8, 6)
        x += 14
    style.wash(ctx, colour, 0.95, preserve=False)
    # Courses of stone.
    for k in range(1, int(h // 10)):
        ctx.move_to(x0, y - k * 10)
        ctx.line_to(x1, y - k * 10)
        style.ink(ctx, 0.6, style.INK_SOFT, 0.35)
    if gate:
        gx = (x0 + x1) / 2
        gw = min(46, (x1 - x0) * 0.12)
        ctx.move_to(gx - gw / 2, y)
        ctx.line_to(gx - gw / 2, y - h * 0.55)
        ctx.arc(gx, y - h * 0.55, gw / 2, math.pi, 0)
        ctx.line_to(gx + gw / 2, y)
        ctx.close_path()
        style.fill_outline(ctx, style.INK, 1.2, 0.9)
        hall(ctx, gx - gw * 1.4, y - h - 4, gw * 2.8, h * 1.3, 1)


def banner(ctx, x, y, h, colour, rng, wave=0.0):
    ctx.move_to(x, y)
    ctx.line_to(x, y - h)
    style.ink(ctx, 2, style.WASH_WOOD)
    fw, fh = h * 0.32, h * 0.42
    ctx.move_to(x, y - h)
    ctx.curve_to(x + fw * 0.4, y - h - 4 + wave, x + fw * 0.7, y - h + 4 + wave, x + fw, y - h + wave)
    ctx.line_to(x + fw, y - h + fh + wave)
    ctx.curve_to(x + fw * 0.7, y - h + fh + 4 + wave, x + fw * 0.4, y - h + fh - 4, x, y - h + fh)
    ctx.close_path()
    style.fill_outline(ctx, colour, 1.2, 0.92)


def tent(ctx, x, y, w, h, colour):
    ctx.move_to(x - w / 2, y)
    ctx.curve_to(x - w * 0.3, y - h * 0.4, x - w * 0.1, y - h * 0.8, x, y - h)
    ctx.curve_to(x + w * 0.1, y - h * 0.8, x + w * 0.3, y - h * 0.4, x + w / 2, y)
    ctx.close_path()
    style.fill_outline(ctx, colour, 1.4, 0.95)
    ctx.move_to(x, y - h)
    ctx.line_to(x, y)
    style.ink(ctx, 1, style.INK, 0.5)


def houses(ctx, x0, x1, y, count, rng, scale=1.0):
    for _ in range(count):
        w = rng.uniform(34, 70) * scale
        x = rng.uniform(x0, x1 - w)
        yy = y + rng.uniform(-10, 10) * scale
        ctx.rectangle(x, yy - w * 0.35, w, w * 0.35)
        style.fill_outline(ctx, style.mix(style.PAPER_DEEP, style.WASH_WOOD, 0.4), 1.1, 0.95)
        roof(ctx, x - w * 0.05, yy - w * 0.35 - w * 0.22, w * 1.1, w * 0.22, style.INK_SOFT, 0.1)


def pines(ctx, xs, y, size, rng):
    for x in xs:
        style.pine(ctx, x, y + rng.uniform(-6, 6), size * rng.uniform(0.8, 1.2), rng)


def landscape(ctx, rng, horizon=330, far=True):
    if far:
        style.mountains(ctx, W, horizon - 40, 150, rng, style.WASH_FAR, 0.55, 7)
        style.mist(ctx, W, horizon - 30, 70, 0.35)
    style.mountains(ctx, W, horizon + 30, 110, rng, style.WASH_HILL, 0.7, 5)
    style.mist(ctx, W, horizon + 40, 50, 0.25)


def finish(s, ctx, path):
    style.frame(ctx, W, H, 6, 6)
    style.save(s, path)


# ---------------------------------------------------------------------------------------------------------
# The pictures.

def draw_title(paths):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("title")
    ground(ctx, rng, style.mix(style.PAPER_DEEP, style.INK, 0.3), style.mix(style.SEAL, style.PAPER, 0.3))
    sun(ctx, 930, 190, 62)
    style.mountains(ctx, W, 300, 190, rng, style.WASH_FAR, 0.6, 6)
    style.mist(ctx, W, 300, 80, 0.45)
    # The city on its ridge.
    style.mountains(ctx, W, 430, 120, rng, style.WASH_HILL, 0.85, 4)
    city_wall(ctx, 640, 1120, 392, 44, rng)
    hall(ctx, 820, 340, 120, 110, 3)
    hall(ctx, 700, 352, 70, 60, 1)
    hall(ctx, 1010, 352, 70, 60, 2)
    for k, x in enumerate(range(650, 1120, 60)):
        banner(ctx, x, 348, 40, style.SEAL if k % 2 else style.GOLD, rng, math.sin(k) * 3)
    # Geese across the sky.
    for k in range(9):
        x = 400 + k * 26 + rng.uniform(-5, 5)
        y = 120 + abs(k - 4) * 10 + rng.uniform(-3, 3)
        ctx.move_to(x - 8, y - 3)
        ctx.curve_to(x - 4, y - 6, x - 2, y - 3, x, y)
        ctx.curve_to(x + 2, y - 3, x + 4, y - 6, x + 8, y - 3)
        style.ink(ctx, 1.8, style.INK, 0.8)
    style.mountains(ctx, W, 560, 90, rng, style.darker(style.WASH_HILL, 0.4), 0.95, 5)
    pines(ctx, [90, 150, 1180, 1220], 560, 120, rng)
    finish(s, ctx, paths[0])


def draw_ia(paths, index):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("ia", index)
    ground(ctx, rng, DUSK, style.mix(style.WASH_WATER, style.PAPER, 0.3))
    landscape(ctx, rng, 300)
    base = 470
    # Fields in the foreground.
    for k in range(5):
        y = base + 20 + k * 22
        ctx.move_to(0, y)
        ctx.curve_to(W * 0.3, y - 8, W * 0.7, y + 8, W, y - 4)
        style.ink(ctx, 1.2, style.mix(style.WASH_FIELD, style.INK, 0.4), 0.5)
    if index == 0:
        # A county seat: its hall behind a wooden palisade, a few houses along the road.
        for x in range(360, 900, 9):
            ctx.move_to(x, base)
            ctx.line_to(x, base - 26)
            style.ink(ctx, 4, style.darker(style.WASH_WOOD, 0.2), 0.9)
        hall(ctx, 560, base - 24, 150, 100, 1)
        houses(ctx, 380, 540, base + 30, 3, rng)
        houses(ctx, 720, 880, base + 30, 3, rng)
    elif index == 1:
        city_wall(ctx, 380, 900, base, 60, rng)
        houses(ctx, 400, 880, base - 70, 6, rng, 0.8)
    elif index == 2:
        city_wall(ctx, 260, 1000, base, 72, rng)
        houses(ctx, 300, 960, base - 80, 9, rng, 0.9)
        hall(ctx, 330, base - 60, 80, 90, 2)
        hall(ctx, 850, base - 60, 80, 90, 2)
    elif index == 3:
        city_wall(ctx, 120, 1140, base, 84, rng)
        houses(ctx, 160, 1100, base - 96, 12, rng, 0.9)
        hall(ctx, 560, base - 100, 150, 120, 2)
        # A pagoda.
        px = 980
        for t in range(7):
            w = 70 - t * 7
            hall(ctx, px - w / 2, base - 96 - t * 34, w, 44, 1)
    else:
        city_wall(ctx, 60, 1200, base, 90, rng, colour=style.mix(style.WASH_STONE, style.SEAL, 0.2))
        hall(ctx, 470, base - 110, 320, 210, 3, style.mix(style.GOLD_DEEP, style.INK_SOFT, 0.5))
        hall(ctx, 240, base - 100, 150, 110, 2)
        hall(ctx, 870, base - 100, 150, 110, 2)
        for k, x in enumerate(range(90, 1200, 90)):
            banner(ctx, x, base - 96, 46, style.SEAL if k % 2 else style.GOLD, rng, math.sin(k) * 3)
    pines(ctx, [40, 110, 1160, 1225], 590, 110 + index * 8, rng)
    finish(s, ctx, paths[0])


def draw_front(paths):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("front")
    ground(ctx, rng, DUSK, style.mix(style.SEAL, style.PAPER, 0.5))
    landscape(ctx, rng, 260)
    # The plain between the camps.
    g = style.cairo.LinearGradient(0, 330, 0, H)
    g.add_color_stop_rgba(0, *style.mix(style.WASH_FIELD, style.INK, 0.3), 0.5)
    g.add_color_stop_rgba(1, *style.mix(style.WASH_FIELD, style.INK, 0.6), 0.8)
    ctx.set_source(g)
    ctx.rectangle(0, 330, W, H - 330)
    ctx.fill()
    for side, colour in ((-1, style.mix(style.SEAL, style.INK, 0.2)), (1, style.mix((0.2, 0.3, 0.6), style.INK, 0.2))):
        cx = W / 2 + side * 400
        for row in range(3):
            for k in range(5):
                x = cx + (k - 2) * 70 + row * 20 * side
                y = 380 + row * 50
                tent(ctx, x, y, 70 - row * 6, 52 - row * 4, style.mix(colour, style.PAPER, 0.35 + row * 0.1))
        for k in range(9):
            banner(ctx, cx + (k - 4) * 40, 520, 110, colour, rng, math.sin(k + side) * 4)
    finish(s, ctx, paths[0])


def draw_tent(paths):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("tent")
    ground(ctx, rng, style.mix(style.PAPER_DEEP, style.INK, 0.5))
    cloth = style.mix(style.SEAL, style.INK, 0.45)
    # Drapes on both sides and across the top.
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        for k in range(6):
            x = x0 - side * (40 + k * 36)
            ctx.move_to(x0, 0)
            ctx.curve_to(x, 200, x - side * 40, 420, x0 - side * (80 + k * 40), H)
            ctx.line_to(x0, H)
            ctx.close_path()
            ctx.set_source_rgba(*style.lighter(cloth, 0.05 * k), 0.28)
            ctx.fill()
    ctx.move_to(0, 0)
    for k in range(10):
        ctx.curve_to(k * 126 + 40, 70, k * 126 + 86, 70, (k + 1) * 126, 0)
    ctx.close_path()
    style.fill_outline(ctx, cloth, 1.6, 0.9)
    # The map table with its scroll and markers.
    ctx.move_to(300, 470)
    ctx.line_to(960, 470)
    ctx.line_to(1040, 560)
    ctx.line_to(220, 560)
    ctx.close_path()
    style.fill_outline(ctx, style.WASH_WOOD, 2, 0.95)
    ctx.move_to(380, 480)
    ctx.line_to(880, 480)
    ctx.line_to(930, 545)
    ctx.line_to(330, 545)
    ctx.close_path()
    style.fill_outline(ctx, style.PAPER, 1.4, 0.95)
    for k in range(14):
        x = rng.uniform(400, 860)
        y = rng.uniform(490, 535)
        ctx.arc(x, y, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(*(style.SEAL if k % 2 else style.INK), 0.85)
        ctx.fill()
    # Lamps.
    for x in (200, 1060):
        sun(ctx, x, 300, 10, style.GOLD, 0.9)
    finish(s, ctx, paths[0])


def draw_captives(paths):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("captives")
    ground(ctx, rng, style.mix(style.PAPER_DEEP, style.INK, 0.5), style.WASH_NIGHT)
    sun(ctx, 1050, 120, 34, style.PAPER, 0.7)
    landscape(ctx, rng, 260)
    hall(ctx, 430, 400, 400, 220, 2)
    # The stockade.
    for x in range(0, W + 20, 18):
        h = 170 + rng.uniform(-8, 8)
        ctx.move_to(x, H)
        ctx.line_to(x, H - h)
        ctx.line_to(x + 7, H - h - 12)
        ctx.line_to(x + 14, H - h)
        ctx.line_to(x + 14, H)
        ctx.close_path()
        style.fill_outline(ctx, style.darker(style.WASH_WOOD, 0.3), 1.0, 0.95)
    ctx.move_to(0, H - 120)
    ctx.line_to(W, H - 120)
    style.ink(ctx, 5, style.INK, 0.8)
    for x in (300, 960):
        ctx.move_to(x, H - 180)
        ctx.line_to(x, H - 240)
        style.ink(ctx, 3, style.WASH_WOOD)
        sun(ctx, x, H - 250, 9, style.mix(style.SEAL, style.GOLD, 0.5), 0.95)
    finish(s, ctx, paths[0])


def draw_stage(paths):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("stage")
    ground(ctx, rng, DUSK, style.mix(style.GOLD, style.PAPER, 0.4))
    landscape(ctx, rng, 250)
    # Stands of the crowd.
    for row in range(4):
        y = 320 + row * 26
        for k in range(60):
            x = k * 22 + (row % 2) * 11
            ctx.arc(x, y - rng.uniform(0, 4), 6, 0, 2 * math.pi)
            ctx.set_source_rgba(*style.mix(style.INK_SOFT, style.PAPER_DEEP, rng.uniform(0, 0.4)), 0.7)
            ctx.fill()
    # The stage.
    ctx.move_to(220, 440)
    ctx.line_to(1040, 440)
    ctx.line_to(1140, 540)
    ctx.line_to(120, 540)
    ctx.close_path()
    style.fill_outline(ctx, style.mix(style.WASH_WOOD, style.SEAL, 0.25), 2.2, 0.95)
    ctx.rectangle(120, 540, 1020, 30)
    style.fill_outline(ctx, style.darker(style.WASH_WOOD, 0.3), 2, 0.95)
    for x in range(120, 1160, 60):
        ctx.rectangle(x, 540, 8, 30)
        style.wash(ctx, style.GOLD_DEEP, 0.8, preserve=False)
    for k, x in enumerate(range(160, 1120, 80)):
        banner(ctx, x, 450, 130, (style.SEAL, style.GOLD, (0.2, 0.3, 0.6))[k % 3], rng, math.sin(k) * 4)
    finish(s, ctx, paths[0])


def draw_solo_flag(paths):
    s, ctx = style.surface(68, 68)
    ctx.move_to(14, 64)
    ctx.line_to(14, 6)
    style.ink(ctx, 4, style.WASH_WOOD)
    ctx.arc(14, 6, 4, 0, 2 * math.pi)
    style.fill_outline(ctx, style.GOLD, 1.2)
    ctx.move_to(16, 9)
    ctx.curve_to(32, 4, 44, 14, 62, 10)
    ctx.line_to(52, 24)
    ctx.line_to(62, 38)
    ctx.curve_to(44, 42, 32, 32, 16, 38)
    ctx.close_path()
    style.fill_outline(ctx, style.SEAL, 2)
    ctx.arc(34, 23, 7, 0, 2 * math.pi)
    style.fill_outline(ctx, style.GOLD, 1.2)
    style.save(s, paths[0])


def draw_victory(paths, k):
    s, ctx = style.surface(W, H)
    rng = style.rng_for("victory", k)
    if k == 0:
        ground(ctx, rng, style.mix(style.PAPER_DEEP, style.INK, 0.25), style.mix(style.GOLD, style.PAPER, 0.2))
        sun(ctx, W / 2, 230, 80, style.SEAL)
        landscape(ctx, rng, 300)
        city_wall(ctx, 100, 1160, 480, 70, rng, colour=style.mix(style.WASH_STONE, style.GOLD, 0.2))
        hall(ctx, 460, 410, 340, 230, 3, style.mix(style.GOLD_DEEP, style.INK_SOFT, 0.4))
        for j, x in enumerate(range(120, 1160, 70)):
            banner(ctx, x, 412, 60, style.SEAL if j % 2 else style.GOLD, rng, math.sin(j) * 3)
    elif k == 1:
        ground(ctx, rng, style.PAPER_DEEP, style.mix(style.WASH_WATER, style.PAPER, 0.2))
        landscape(ctx, rng, 280)
        # A river through fields and villages.
        ctx.move_to(0, 430)
        ctx.curve_to(300, 380, 600, 520, 900, 440)
        ctx.curve_to(1050, 400, 1150, 430, W, 420)
        ctx.line_to(W, 460)
        ctx.curve_to(1150, 470, 1050, 440, 900, 480)
        ctx.curve_to(600, 560, 300, 420, 0, 470)
        ctx.close_path()
        style.fill_outline(ctx, style.WASH_WATER, 1.2, 0.8)
        houses(ctx, 150, 500, 520, 5, rng)
        houses(ctx, 760, 1150, 560, 6, rng)
        for j in range(8):
            y = 500 + j * 12
            ctx.move_to(500, y)
            ctx.line_to(760, y + 10)
            style.ink(ctx, 1, style.mix(style.WASH_FIELD, style.INK, 0.4), 0.6)
    else:
        ground(ctx, rng, style.mix(style.PAPER_DEEP, style.INK, 0.55), style.WASH_NIGHT)
        sun(ctx, 920, 160, 46, style.PAPER, 0.85)
        style.mountains(ctx, W, 360, 220, rng, style.WASH_FAR, 0.6, 5)
        style.mist(ctx, W, 380, 90, 0.3)
        style.mountains(ctx, W, 520, 140, rng, style.darker(style.WASH_HILL, 0.3), 0.85, 4)
        pines(ctx, [160, 230, 1080], 560, 150, rng)
    finish(s, ctx, paths[0])
