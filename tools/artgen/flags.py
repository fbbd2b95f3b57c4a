"""The rulers' flags on the strategy map: "Troop/FLAG<nn>0<frame>" for every flag number a ruler of the
scenarios carries (and the bandits' RobberFlag), and the bands' "Troop/FLAGBOSS0<frame>"; four frames of a
cloth waving on its pole. The cloth is the flag number's colour from the data set; a dark roundel where the
map writes the ruler's character (3 right of and 4 above the picture's centre) keeps the white letter legible
on every colour. Drawn at twice the 24 x 30 the map shows.
"""

import math

import style
from artgen import Job

W, H = 48, 60
FRAMES = 4


def jobs(world):
    numbers = {world.robber_flag}
    for scen in world.scenarios:
        for k in scen.kings:
            numbers.add(k["flag"] if k["flag"] > 0 else world.robber_flag)
    out = []
    for n in sorted(numbers):
        colour = [round(c, 4) for c in style.flag_colour(world, n)]
        outputs = ["Troop/FLAG%02d0%d.png" % (n, f + 1) for f in range(FRAMES)]
        out.append(Job("flags", "flag:%02d" % n, outputs, "draw_flag", [colour, False]))
    boss = [round(c, 4) for c in style.flag_colour(world, world.robber_flag)]
    out.append(Job("flags", "flag:boss", ["Troop/FLAGBOSS0%d.png" % (f + 1) for f in range(FRAMES)], "draw_flag",
                   [boss, True]))
    return out


def cloth_path(ctx, frame, x0, x1, top, height, swallow):
    """The cloth's outline for a wave phase: the top and bottom edges ripple, the fly end may be forked."""
    steps = 16
    pts_top = []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        t = i / steps
        y = top + math.sin(t * 5.0 - frame * math.pi / 2) * 2.6 * t
        pts_top.append((x, y))
    ctx.move_to(*pts_top[0])
    for p in pts_top[1:]:
        ctx.line_to(*p)
    end_top = pts_top[-1][1]
    if swallow:
        ctx.line_to(x1 - 9, end_top + height / 2)
    ctx.line_to(x1, end_top + height)
    for i in range(steps, -1, -1):
        x = x0 + (x1 - x0) * i / steps
        t = i / steps
        y = top + height + math.sin(t * 5.0 - frame * math.pi / 2 - 0.6) * 2.6 * t
        ctx.line_to(x, y)
    ctx.close_path()


def draw_flag(paths, colour, bandits):
    colour = tuple(colour)
    for frame, path in enumerate(paths):
        s, ctx = style.surface(W, H)
        # The pole with its finial.
        ctx.rectangle(3, 3, 3.4, H - 3)
        style.fill_outline(ctx, style.WASH_WOOD, 1.0)
        ctx.arc(4.7, 3.2, 2.6, 0, 2 * math.pi)
        style.fill_outline(ctx, style.GOLD, 1.0)
        cloth_path(ctx, frame, 6.4, W - 1.5, 5, 34, bandits)
        shade = 0.12 * math.sin(frame * math.pi / 2)
        style.gradient_wash(ctx, 6, 0, W, 0, style.lighter(colour, 0.12 + shade), style.darker(colour, 0.22 - shade))
        ctx.fill_preserve()
        style.ink(ctx, 1.6, style.darker(colour, 0.6))
        # A border band of gold along the hoist, and the roundel for the character.
        ctx.move_to(8.5, 6)
        ctx.line_to(8.5, 38)
        style.ink(ctx, 2.2, style.GOLD)
        cx, cy = W / 2 + 6, H / 2 - 8
        ctx.arc(cx, cy + math.sin(0.6 - frame * math.pi / 2) * 0.8, 13, 0, 2 * math.pi)
        ctx.set_source_rgba(*style.darker(colour, 0.7), 0.92)
        ctx.fill_preserve()
        style.ink(ctx, 1.4, style.GOLD)
        style.save(s, path)
