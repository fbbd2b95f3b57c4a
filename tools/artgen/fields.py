"""The battle's own pictures: the battlefields of the twelve terrains, the HUD's panels and fills and the
clock's numerals.

    Arts/Shape/War/BG<t>A|B    the back layer by day (A) and night (B): sky, far ranges and the far field
    Arts/Shape/War/MG<t>A|B    the middle layer: what stands a little beyond the field (transparent above)
    Arts/Shape/War/FG<t>A|B    the front layer: what stands at the field's far edge (transparent around it)
    Arts/Shape/War/GD<t>       the ground under the near half of the field (the game greys it at night)
    Arts/Shape/War/HudPanel, HudMenu, HudMiniMap, HudHp, HudMp, HudSword
    SpriteSets/clock/0 .. 9    the clock's numerals 〇 一 二 ... 九, and 10 its sign for ten 十

t runs 00 to 11 as the campaign's terrain table counts them: unknown ground, a town's streets, a palace, the
ships on a river, mountains, a road, open plain, forest, snow, desert, a pass and the great wall.

Every layer picture is 640 x 320 pixels, which the battle stretches over the view: 3.4 times across, and to
6.2, 4.4, 2.6 and 5.0 world units high (back, middle, front, ground) at 64 screen pixels a unit, all centred on
the same height above the view's centre but the ground, which ends at it. The drawings are made in screen
pixels and squeezed into the picture, so that a tree drawn round stands round in the battle. Heights below
(`v`) are world units above the view's centre: the far edge of the field is at 1.73, the near edge at -1.74.
"""

import math

import style
from artgen import Job

W, H = 640, 320
SX = 3.4 * 6.4 * 64 / W          # screen pixels a picture pixel, across (all layers)
DW = W * SX                      # the layers' width in screen pixels
# Each layer's top (v) and height (world units).
LAYERS = {"BG": (6.3, 6.2), "MG": (5.4, 4.4), "FG": (4.5, 2.6), "GD": (0.1, 5.0)}
FIELD_FAR = 1.73                 # where the far edge of the field shows on the screen
HORIZON = 2.15                   # where the land of the back layer meets its sky
TERRAINS = 12

NIGHT = style.WASH_NIGHT
GRASS = style.mix(style.WASH_HILL, style.WASH_FIELD, 0.45)
PAVING = style.mix(style.WASH_STONE, style.PAPER_DEEP, 0.45)
MARBLE = style.mix(style.WASH_STONE, style.PAPER, 0.55)
DECK = style.mix(style.WASH_WOOD, style.PAPER_DEEP, 0.35)
ROCK = style.mix(style.WASH_WOOD, style.WASH_STONE, 0.55)
FIELD = style.mix(style.WASH_FIELD, style.WASH_HILL, 0.3)
LOAM = style.mix(style.WASH_HILL, style.INK, 0.22)
SNOW = style.mix(style.PAPER, (1, 1, 1), 0.65)
SAND = style.mix(style.WASH_FIELD, style.PAPER, 0.25)
DIRT = style.mix(style.WASH_WOOD, style.WASH_FIELD, 0.5)
STEPPE = style.mix(style.WASH_FIELD, style.WASH_HILL, 0.55)
RED_WALL = style.mix(style.SEAL, style.WASH_WOOD, 0.35)
ROOF = style.mix(style.INK_SOFT, style.WASH_NIGHT, 0.3)
GOLD_ROOF = style.mix(style.GOLD, style.WASH_WOOD, 0.2)
WATER = style.WASH_WATER

# What each terrain is made of: the ground's near and far colours, and the scenery of the three layers.
TERRAIN = [
    {"name": "unknown", "ground": GRASS, "far": style.WASH_FAR, "back": "hills", "mid": "copses", "front": "bushes"},
    {"name": "streets", "ground": PAVING, "far": style.WASH_FAR, "back": "citywall", "mid": "roofs", "front": "houses"},
    {"name": "palace", "ground": MARBLE, "far": style.WASH_FAR, "back": "halls", "mid": "palace", "front": "balustrade"},
    {"name": "ships", "ground": DECK, "far": style.WASH_FAR, "back": "river", "mid": "fleet", "front": "rigging"},
    {"name": "mountains", "ground": ROCK, "far": style.WASH_FAR, "back": "peaks", "mid": "crags", "front": "rocks"},
    {"name": "road", "ground": GRASS, "far": style.WASH_FAR, "back": "hills", "mid": "pavilion", "front": "willows"},
    {"name": "plain", "ground": FIELD, "far": style.WASH_FAR, "back": "lowland", "mid": "meadow", "front": "grass"},
    {"name": "forest", "ground": LOAM, "far": style.WASH_HILL, "back": "woodhills", "mid": "treeline",
     "front": "trunks"},
    {"name": "snow", "ground": SNOW, "far": style.WASH_STEEL, "back": "snowpeaks", "mid": "snowpines",
     "front": "drifts"},
    {"name": "desert", "ground": SAND, "far": style.mix(style.WASH_FIELD, style.PAPER, 0.4), "back": "dunes",
     "mid": "farDunes", "front": "desertEdge"},
    {"name": "pass", "ground": DIRT, "far": style.WASH_FAR, "back": "cliffs", "mid": "gate", "front": "palisade"},
    {"name": "wall", "ground": STEPPE, "far": style.WASH_FAR, "back": "wallRidges", "mid": "greatWall",
     "front": "wallFoot"},
]


def jobs(world):
    out = []
    for t in range(TERRAINS):
        names = ["BG%02dA" % t, "BG%02dB" % t, "MG%02dA" % t, "MG%02dB" % t, "FG%02dA" % t, "FG%02dB" % t,
                 "GD%02d" % t]
        out.append(Job("fields", "field:%02d" % t, ["Arts/Shape/War/%s.png" % n for n in names], "draw_field", [t]))
    hud = ["HudPanel", "HudMenu", "HudMiniMap", "HudHp", "HudMp", "HudSword"]
    out.append(Job("fields", "hud", ["Arts/Shape/War/%s.png" % n for n in hud], "draw_hud", []))
    out.append(Job("fields", "clock", ["SpriteSets/clock/%d.png" % i for i in range(11)], "draw_clock", []))
    return out


# ---- Layers ----------------------------------------------------------------------------------------------

class Layer:
    """A layer picture drawn in screen pixels: x from 0 to DW, y(v) the screen row of height v."""

    def __init__(self, kind):
        self.kind = kind
        self.top, self.height = LAYERS[kind]
        self.vs = self.height * 64 / H
        self.dh = H * self.vs
        self.s, self.ctx = style.surface(W, H)
        self.ctx.scale(1 / SX, 1 / self.vs)

    def y(self, v):
        return (self.top - v) * 64


def night_over(layer, strength=0.62, foot=None):
    """Night falls on what is drawn: a deep blue wash over it, its transparency kept. With `foot` (a row), the
    wash thins from there down to the greying the game gives the ground at night (a fifth darker), so the
    back layer's far field meets the ground without a seam."""
    ctx = layer.ctx
    ctx.save()
    ctx.set_operator(style.cairo.OPERATOR_ATOP)
    ctx.rectangle(0, 0, DW, layer.dh)
    if foot is None:
        ctx.set_source_rgba(*style.darker(NIGHT, 0.25), strength)
    else:
        g = style.cairo.LinearGradient(0, foot, 0, layer.dh)
        g.add_color_stop_rgba(0, *style.darker(NIGHT, 0.25), strength)
        g.add_color_stop_rgba(1, 0, 0, 0, 0.2)
        ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def fibres(ctx, rng, top, bottom, colour, alpha=0.07):
    """The paper's faint fibres, which also break a broad wash's steps into grain."""
    ctx.set_line_width(0.9)
    for _ in range(int(DW * (bottom - top) / 700)):
        x, y = rng.uniform(0, DW), rng.uniform(top, bottom)
        a = rng.uniform(-0.4, 0.4)
        l = rng.uniform(3, 9)
        ctx.move_to(x, y)
        ctx.line_to(x + math.cos(a) * l, y + math.sin(a) * l)
        ctx.set_source_rgba(*colour, alpha)
        ctx.stroke()


def blotches(ctx, rng, top, bottom, colour, count, alpha=0.08):
    """The paper's soft blotches over a wash, so that a broad gradient reads as brushed."""
    for _ in range(count):
        x, y = rng.uniform(0, DW), rng.uniform(top, bottom)
        r = rng.uniform(40, 160)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1, 0.45)
        g = style.cairo.RadialGradient(0, 0, 0, 0, 0, r)
        c = colour if rng.random() < 0.6 else style.PAPER
        g.add_color_stop_rgba(0, *c, rng.uniform(0.4, 1.0) * alpha)
        g.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(g)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()


def sky(ctx, top, bottom, night, tone=None):
    if night:
        style.gradient_wash(ctx, 0, top, 0, bottom, style.darker(NIGHT, 0.45), style.mix(NIGHT, style.WASH_STEEL, 0.3))
    else:
        high = style.mix(style.WASH_WATER, style.PAPER, 0.35)
        low = style.mix(style.PAPER, tone or style.WASH_FAR, 0.2)
        style.gradient_wash(ctx, 0, top, 0, bottom, high, low)
    ctx.rectangle(0, top, DW, bottom - top)
    ctx.fill()


def moon_and_stars(ctx, rng, top, bottom):
    for _ in range(90):
        x, y = rng.uniform(0, DW), rng.uniform(top, top + (bottom - top) * 0.75)
        ctx.arc(x, y, rng.uniform(0.6, 1.6), 0, 2 * math.pi)
        ctx.set_source_rgba(*style.lighter(style.PAPER, 0.5), rng.uniform(0.35, 0.9))
        ctx.fill()
    mx, my = DW * rng.uniform(0.55, 0.8), top + (bottom - top) * 0.3
    g = style.cairo.RadialGradient(mx, my, 10, mx, my, 90)
    g.add_color_stop_rgba(0, *style.PAPER, 0.35)
    g.add_color_stop_rgba(1, *style.PAPER, 0)
    ctx.set_source(g)
    ctx.arc(mx, my, 90, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(mx, my, 22, 0, 2 * math.pi)
    ctx.set_source_rgb(*style.lighter(style.PAPER, 0.4))
    ctx.fill()


def sun(ctx, rng, top, bottom):
    x, y = DW * rng.uniform(0.2, 0.45), top + (bottom - top) * 0.35
    ctx.arc(x, y, 26, 0, 2 * math.pi)
    ctx.set_source_rgba(*style.SEAL, 0.55)
    ctx.fill()


def ridge(ctx, rng, y_base, height, colour, alpha=1.0, bumps=5, sharp=0.0, ink=0.5, bottom=None):
    """A band of land along y_base whose top rises up to `height`: broad bumps (sharp > 0 gives peaks)."""
    n = 120
    hs = style.ridge_heights(n, rng, bumps) if sharp > 0 else None
    phase = [rng.uniform(0, 6.3) for _ in range(3)]
    pts = []
    for i in range(n):
        t = i / (n - 1)
        if hs:
            hgt = hs[i] * sharp + (1 - sharp) * 0.5
        else:
            hgt = 0.55 + 0.25 * math.sin(t * bumps * 2.1 + phase[0]) + 0.15 * math.sin(t * bumps * 5.3 + phase[1]) \
                + 0.05 * math.sin(t * 31 + phase[2])
        pts.append((-12 + (DW + 24) * t, y_base - height * hgt))
    bottom = bottom if bottom is not None else y_base + 4
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.line_to(DW + 12, bottom)
    ctx.line_to(-12, bottom)
    ctx.close_path()
    style.gradient_wash(ctx, 0, y_base - height, 0, y_base, style.darker(colour, 0.12), style.lighter(colour, 0.25),
                        alpha)
    ctx.fill()
    if ink:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        style.ink(ctx, 1.4, style.INK, ink * alpha)
    return pts


def broadleaf(ctx, x, y, size, rng, colour):
    ctx.move_to(x, y)
    ctx.line_to(x + rng.uniform(-0.05, 0.05) * size, y - size * 0.55)
    style.ink(ctx, max(1.2, size * 0.08), style.WASH_WOOD)
    for _ in range(6):
        cx = x + rng.uniform(-0.32, 0.32) * size
        cy = y - size * rng.uniform(0.55, 0.95)
        r = size * rng.uniform(0.2, 0.3)
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*style.mix(colour, style.INK, rng.uniform(0.0, 0.3)), 0.92)
        ctx.fill()


def snowy_pine(ctx, x, y, size, rng):
    ctx.move_to(x, y)
    ctx.line_to(x, y - size)
    style.ink(ctx, max(1, size * 0.06), style.WASH_WOOD)
    for i in range(4):
        cy = y - size * (0.25 + i * 0.2)
        cw = size * (0.42 - i * 0.08)
        ctx.move_to(x - cw, cy)
        ctx.line_to(x, cy - size * 0.28)
        ctx.line_to(x + cw, cy)
        ctx.close_path()
        ctx.set_source_rgba(*style.darker(style.WASH_HILL, 0.45), 0.95)
        ctx.fill()
        ctx.move_to(x - cw * 0.9, cy - 1)
        ctx.curve_to(x - cw * 0.3, cy - size * 0.12, x + cw * 0.3, cy - size * 0.12, x + cw * 0.9, cy - 1)
        style.ink(ctx, max(1.5, size * 0.06), SNOW, 0.95)


def willow(ctx, x, y, size, rng):
    ctx.move_to(x, y)
    ctx.curve_to(x + size * 0.05, y - size * 0.4, x - size * 0.05, y - size * 0.6, x, y - size * 0.8)
    style.ink(ctx, max(1.5, size * 0.08), style.WASH_WOOD)
    for k in range(14):
        a = -math.pi / 2 + rng.uniform(-1.2, 1.2)
        sx, sy = x + math.cos(a) * size * 0.15, y - size * 0.8 + math.sin(a) * size * 0.15
        ex = sx + math.cos(a) * size * 0.3
        ctx.move_to(sx, sy)
        ctx.curve_to(ex, sy - size * 0.1, ex, sy, ex + rng.uniform(-3, 3), sy + size * rng.uniform(0.45, 0.7))
        style.ink(ctx, max(1, size * 0.03), style.mix(style.WASH_HILL, style.WASH_FIELD, 0.3), 0.85)


def rock(ctx, x, y, size, rng, colour):
    n = 7
    pts = []
    for i in range(n):
        a = math.pi + math.pi * i / (n - 1)
        r = size * rng.uniform(0.7, 1.05)
        pts.append((x + math.cos(a) * r * 1.2, y + math.sin(a) * r * 0.9))
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    style.gradient_wash(ctx, x, y - size, x + size * 0.3, y, style.lighter(colour, 0.2), style.darker(colour, 0.3))
    ctx.fill_preserve()
    style.ink(ctx, 1.6)
    ctx.move_to(x - size * 0.2, y - size * 0.7)
    ctx.line_to(x + size * 0.1, y - size * 0.2)
    style.ink(ctx, 1.0, style.INK_SOFT, 0.7)


def tufts(ctx, rng, x0, x1, y, count, size, colour):
    for _ in range(count):
        x = rng.uniform(x0, x1)
        for k in range(4):
            a = -math.pi / 2 + (k - 1.5) * 0.35 + rng.uniform(-0.1, 0.1)
            ctx.move_to(x, y)
            ctx.line_to(x + math.cos(a) * size, y + math.sin(a) * size * rng.uniform(0.7, 1.1))
            style.ink(ctx, 1.2, colour, 0.8)


def roof(ctx, x, y, w, h, colour, eave=0.14):
    """A curved roof whose ridge is at y and eaves at y + h, over a house of width w centred at x."""
    x0, x1 = x - w / 2, x + w / 2
    ctx.move_to(x0 - w * eave, y + h)
    ctx.curve_to(x0, y + h * 0.85, x0 + w * 0.08, y + h * 0.5, x0 + w * 0.12, y)
    ctx.line_to(x1 - w * 0.12, y)
    ctx.curve_to(x1 - w * 0.08, y + h * 0.5, x1, y + h * 0.85, x1 + w * eave, y + h)
    ctx.close_path()
    style.gradient_wash(ctx, 0, y, 0, y + h, style.lighter(colour, 0.15), style.darker(colour, 0.2))
    ctx.fill_preserve()
    style.ink(ctx, 1.4)


def house(ctx, x, base, w, h, rng, wall=None, roof_colour=ROOF, windows=None):
    wall = wall or style.mix(style.PAPER_DEEP, style.WASH_STONE, 0.3)
    body = h * 0.55
    ctx.rectangle(x - w / 2, base - body, w, body)
    style.fill_outline(ctx, wall, 1.3)
    ctx.rectangle(x - w * 0.1, base - body * 0.6, w * 0.2, body * 0.6)
    style.wash(ctx, style.darker(style.WASH_WOOD, 0.3), 1.0, preserve=False)
    for k in (-1, 1):
        wx, wy, ww, wh = x + k * w * 0.3 - w * 0.06, base - body * 0.7, w * 0.12, body * 0.3
        ctx.rectangle(wx, wy, ww, wh)
        style.fill_outline(ctx, style.darker(wall, 0.45), 1.0)
        for j in (1, 2):
            ctx.move_to(wx + ww * j / 3, wy)
            ctx.line_to(wx + ww * j / 3, wy + wh)
            style.ink(ctx, 0.8, style.WASH_WOOD, 0.8)
        if windows is not None:
            windows.append((wx, wy, ww, wh))
    if rng.random() < 0.35:
        # A shop's cloth banner hung from the eaves.
        bx = x + w * rng.choice((-0.42, 0.36))
        ctx.rectangle(bx, base - body + 2, w * 0.07, body * 0.55)
        style.fill_outline(ctx, style.mix(style.SEAL, style.PAPER_DEEP, 0.2), 1.0)
    roof(ctx, x, base - h, w, h - body, roof_colour)


def crenellated_wall(ctx, x0, x1, base, top, colour, merlon=None):
    merlon = merlon or max(6, (base - top) * 0.18)
    ctx.rectangle(x0, top, x1 - x0, base - top)
    style.gradient_wash(ctx, 0, top, 0, base, style.lighter(colour, 0.1), style.darker(colour, 0.25))
    ctx.fill_preserve()
    style.ink(ctx, 1.5)
    x = x0
    while x < x1 - merlon * 0.5:
        ctx.rectangle(x, top - merlon, merlon, merlon)
        style.fill_outline(ctx, colour, 1.2)
        x += merlon * 1.9
    # Courses of bricks.
    yy = top + merlon
    while yy < base - 2:
        ctx.move_to(x0 + 1, yy)
        ctx.line_to(x1 - 1, yy)
        style.ink(ctx, 0.8, style.INK_SOFT, 0.35)
        yy += merlon * 0.9


def tower(ctx, x, base, w, h, colour, roof_colour, windows=None):
    """A gate or watch tower: a battered stone base and a hall with a curved roof."""
    bh = h * 0.55
    ctx.move_to(x - w * 0.55, base)
    ctx.line_to(x - w * 0.45, base - bh)
    ctx.line_to(x + w * 0.45, base - bh)
    ctx.line_to(x + w * 0.55, base)
    ctx.close_path()
    style.gradient_wash(ctx, 0, base - bh, 0, base, style.lighter(colour, 0.1), style.darker(colour, 0.3))
    ctx.fill_preserve()
    style.ink(ctx, 1.5)
    hall = h * 0.2
    ctx.rectangle(x - w * 0.32, base - bh - hall, w * 0.64, hall)
    style.fill_outline(ctx, RED_WALL, 1.2)
    if windows is not None:
        windows.append((x - w * 0.12, base - bh - hall * 0.75, w * 0.24, hall * 0.5))
    roof(ctx, x, base - h, w * 0.7, h - bh - hall, roof_colour)


def boat(ctx, x, base, length, rng, windows=None, sail=True):
    """A war junk: a hull with a raised stern, a deck house and batten sails."""
    l = length
    ctx.move_to(x - l / 2, base - l * 0.12)
    ctx.curve_to(x - l * 0.35, base, x + l * 0.3, base, x + l / 2, base - l * 0.18)
    ctx.line_to(x + l * 0.42, base - l * 0.12)
    ctx.line_to(x - l * 0.42, base - l * 0.1)
    ctx.close_path()
    style.fill_outline(ctx, style.darker(style.WASH_WOOD, 0.2), 1.4)
    ctx.rectangle(x - l * 0.2, base - l * 0.22, l * 0.32, l * 0.1)
    style.fill_outline(ctx, RED_WALL, 1.1)
    if windows is not None:
        windows.append((x - l * 0.15, base - l * 0.2, l * 0.22, l * 0.05))
    if sail:
        for k, mx in enumerate((x - l * 0.05, x + l * 0.22)):
            mh = l * (0.75 - k * 0.2)
            ctx.move_to(mx, base - l * 0.12)
            ctx.line_to(mx, base - l * 0.12 - mh)
            style.ink(ctx, 1.6, style.WASH_WOOD)
            sw = l * (0.26 - k * 0.06)
            top = base - l * 0.12 - mh * 0.95
            ctx.move_to(mx - sw * 0.2, top)
            ctx.line_to(mx + sw, top + mh * 0.08)
            ctx.line_to(mx + sw * 1.05, top + mh * 0.7)
            ctx.line_to(mx - sw * 0.2, top + mh * 0.75)
            ctx.close_path()
            style.fill_outline(ctx, style.mix(style.PAPER_DEEP, style.WASH_WOOD, 0.35), 1.1)
            for b in range(1, 5):
                yy = top + mh * 0.15 * b
                ctx.move_to(mx - sw * 0.2, yy)
                ctx.line_to(mx + sw * 1.02, yy + mh * 0.02)
                style.ink(ctx, 0.8, style.INK_SOFT, 0.6)


def lights(ctx, windows, alpha=0.95):
    """Lit windows and lanterns at night: warm gold with a glow."""
    for x, y, w, h in windows:
        g = style.cairo.RadialGradient(x + w / 2, y + h / 2, 1, x + w / 2, y + h / 2, max(w, h) * 1.6)
        g.add_color_stop_rgba(0, *style.GOLD, 0.45)
        g.add_color_stop_rgba(1, *style.GOLD, 0)
        ctx.set_source(g)
        ctx.arc(x + w / 2, y + h / 2, max(w, h) * 1.6, 0, 2 * math.pi)
        ctx.fill()
        ctx.rectangle(x, y, w, h)
        ctx.set_source_rgba(*style.lighter(style.GOLD, 0.35), alpha)
        ctx.fill()


def water_band(ctx, rng, top, bottom, colour, night):
    style.gradient_wash(ctx, 0, top, 0, bottom, style.lighter(colour, 0.25), style.darker(colour, 0.1))
    ctx.rectangle(0, top, DW, bottom - top)
    ctx.fill()
    for _ in range(int((bottom - top) * 1.4)):
        y = rng.uniform(top + 2, bottom)
        x = rng.uniform(0, DW)
        l = rng.uniform(10, 40) * (0.5 + (y - top) / max(1, bottom - top))
        ctx.move_to(x, y)
        ctx.line_to(x + l, y)
        style.ink(ctx, 1.0, style.lighter(colour, 0.6) if not night else style.lighter(colour, 0.2), 0.6)


# ---- Back layer ----------------------------------------------------------------------------------------

def far_land(layer, desc, rng, night):
    """The far half of the field and the land up to the horizon, in the ground's colour hazing into the
    distance, so that the ground picture meets it at the view's centre."""
    ctx = layer.ctx
    yh, yb = layer.y(HORIZON), layer.dh
    g = style.cairo.LinearGradient(0, yh, 0, yb)
    g.add_color_stop_rgb(0, *style.mix(desc["ground"], desc["far"], 0.45))
    g.add_color_stop_rgb(1, *desc["ground"])
    ctx.set_source(g)
    ctx.rectangle(0, yh - 2, DW, yb - yh + 2)
    ctx.fill()
    blotches(ctx, rng, yh, yb, style.darker(desc["ground"], 0.2), 30, 0.25)
    if desc["name"] in ("streets", "palace"):
        # The flagstones run on to the far buildings, their courses closer with the distance.
        yy, row = yb - 8.0, 0
        while yy > yh + 4:
            ctx.move_to(0, yy)
            ctx.line_to(DW, yy)
            style.ink(ctx, 0.9, style.INK_SOFT, 0.3)
            step = 64 if desc["name"] == "streets" else 96
            x = (row % 2) * step / 2
            gap = 17 * (0.45 + 0.55 * (yy - yh) / (yb - yh))
            while x < DW:
                ctx.move_to(x, yy)
                ctx.line_to(x, yy - gap)
                style.ink(ctx, 0.8, style.INK_SOFT, 0.25)
                x += step
            yy -= gap
            row += 1
    if desc["name"] not in ("streets", "palace", "ships", "snow", "desert"):
        for _ in range(140):
            y = rng.uniform(yh + 4, yb)
            depth = (y - yh) / (yb - yh)
            tufts(ctx, rng, 0, DW, y, 1, 3 + 4 * depth, style.darker(desc["ground"], 0.3))
    # The last rows are the ground's own colour, where the ground picture takes over.
    g = style.cairo.LinearGradient(0, yb - 26, 0, yb)
    g.add_color_stop_rgba(0, *desc["ground"], 0)
    g.add_color_stop_rgba(1, *desc["ground"], 1)
    ctx.set_source(g)
    ctx.rectangle(0, yb - 26, DW, 26)
    ctx.fill()


def draw_back(layer, t, rng, night, windows):
    desc = TERRAIN[t]
    ctx = layer.ctx
    kind = desc["back"]
    y = layer.y
    sky(ctx, 0, y(HORIZON) + 2, night, desc["far"])
    blotches(ctx, rng, 0, y(HORIZON), style.PAPER_DEEP if not night else style.WASH_STEEL, 40)
    fibres(ctx, rng, 0, y(HORIZON), style.INK_SOFT if not night else style.WASH_STEEL)
    if night:
        moon_and_stars(ctx, rng, 0, y(HORIZON))
    elif kind in ("lowland", "dunes", "hills"):
        sun(ctx, rng, y(5.6), y(HORIZON))
    far = desc["far"]
    if kind == "peaks":
        style.mountains(ctx, DW, y(HORIZON) + 4, 230, rng, style.mix(far, style.WASH_HILL, 0.3), 0.9, peaks=5)
        style.mist(ctx, DW, y(HORIZON + 0.3), 40, 0.5)
        style.mountains(ctx, DW, y(HORIZON) + 6, 120, rng, style.WASH_HILL, 0.85, peaks=7)
    elif kind == "snowpeaks":
        ridge(ctx, rng, y(HORIZON) + 4, 230, style.lighter(style.WASH_STEEL, 0.2), sharp=1.0, bumps=5)
        style.mist(ctx, DW, y(HORIZON + 0.4), 50, 0.45)
        ridge(ctx, rng, y(HORIZON) + 4, 110, style.lighter(style.WASH_STEEL, 0.45), sharp=0.9, bumps=8)
    elif kind in ("cliffs", "wallRidges"):
        style.mountains(ctx, DW, y(HORIZON) + 4, 230 if kind == "cliffs" else 170, rng,
                        style.mix(far, style.WASH_HILL, 0.25), 0.9, peaks=6)
        style.mist(ctx, DW, y(HORIZON + 0.2), 36, 0.5)
    elif kind == "woodhills":
        ridge(ctx, rng, y(HORIZON) + 4, 120, style.mix(far, style.WASH_FAR, 0.4), bumps=4)
        ridge(ctx, rng, y(HORIZON) + 4, 60, style.darker(style.WASH_HILL, 0.15), bumps=6)
    elif kind == "dunes":
        ridge(ctx, rng, y(HORIZON) + 4, 70, style.mix(SAND, style.WASH_FAR, 0.4), bumps=3, ink=0.2)
    elif kind == "lowland":
        ridge(ctx, rng, y(HORIZON) + 4, 36, style.mix(far, style.WASH_HILL, 0.2), bumps=3, ink=0.25)
    elif kind == "river":
        ridge(ctx, rng, y(HORIZON + 0.35) + 4, 150, style.mix(far, style.WASH_HILL, 0.3), sharp=0.7, bumps=6)
    elif kind == "citywall":
        ridge(ctx, rng, y(HORIZON) + 4, 110, far, bumps=4, ink=0.3)
        crenellated_wall(ctx, -10, DW + 10, y(HORIZON) + 4, y(HORIZON + 0.45), style.lighter(style.WASH_STONE, 0.2),
                         merlon=8)
        for k in range(3):
            tower(ctx, DW * (0.18 + 0.32 * k), y(HORIZON) + 4, 70, 90, style.lighter(style.WASH_STONE, 0.2), ROOF,
                  windows)
    elif kind == "halls":
        ridge(ctx, rng, y(HORIZON) + 4, 100, far, bumps=4, ink=0.3)
        for k in range(5):
            x = DW * (0.1 + 0.2 * k)
            house(ctx, x, y(HORIZON) + 4, 170, 100, rng, RED_WALL, GOLD_ROOF, windows)
    else:  # hills
        ridge(ctx, rng, y(HORIZON) + 4, 130, style.mix(far, style.WASH_HILL, 0.25), bumps=4)
        ridge(ctx, rng, y(HORIZON) + 4, 64, style.mix(style.WASH_HILL, far, 0.3), bumps=6)
    far_land(layer, desc, rng, night)
    if kind == "river":
        water_band(ctx, rng, layer.y(HORIZON), layer.y(FIELD_FAR + 0.1), WATER, night)


# ---- Middle layer --------------------------------------------------------------------------------------

def draw_middle(layer, t, rng, night, windows):
    """What stands a little beyond the field, its foot at about v 2.0."""
    desc = TERRAIN[t]
    ctx = layer.ctx
    kind = desc["mid"]
    base = layer.y(2.0)
    if kind == "copses":
        for k in range(9):
            x = DW * (k + rng.uniform(0.1, 0.9)) / 9
            for j in range(rng.randint(2, 4)):
                broadleaf(ctx, x + j * 26, base + rng.uniform(-2, 3), rng.uniform(60, 95), rng, style.WASH_HILL)
    elif kind == "roofs":
        x = -20
        while x < DW + 40:
            w = rng.uniform(100, 160)
            house(ctx, x + w / 2, base, w, rng.uniform(90, 130), rng, None, ROOF, windows)
            x += w + rng.uniform(-8, 6)
    elif kind == "palace":
        house(ctx, DW / 2, base, 300, 150, rng, RED_WALL, GOLD_ROOF, windows)
        roof(ctx, DW / 2, base - 190, 200, 44, GOLD_ROOF)
        for side in (-1, 1):
            for k in range(2):
                house(ctx, DW / 2 + side * (250 + k * 200), base, 170, 95, rng, RED_WALL, GOLD_ROOF, windows)
    elif kind == "fleet":
        for k in range(5):
            boat(ctx, DW * (0.1 + 0.2 * k) + rng.uniform(-30, 30), layer.y(2.25), rng.uniform(170, 220), rng,
                 windows)
    elif kind == "crags":
        ridge(ctx, rng, base + 6, 170, style.mix(ROCK, style.WASH_HILL, 0.35), sharp=1.0, bumps=6)
        for k in range(12):
            style.pine(ctx, rng.uniform(0, DW), base + rng.uniform(-40, 2), rng.uniform(45, 70), rng)
    elif kind == "pavilion":
        ridge(ctx, rng, base + 6, 50, style.mix(GRASS, style.WASH_HILL, 0.4), bumps=4, ink=0.3)
        for x in (DW * 0.3, DW * 0.78):
            ctx.rectangle(x - 64, base - 84, 9, 84)
            ctx.rectangle(x + 55, base - 84, 9, 84)
            style.wash(ctx, RED_WALL, 1.0, preserve=False)
            roof(ctx, x, base - 128, 190, 48, ROOF, eave=0.2)
            windows.append((x - 12, base - 70, 24, 18))
    elif kind == "meadow":
        ridge(ctx, rng, base + 6, 36, style.mix(FIELD, style.WASH_HILL, 0.35), bumps=3, ink=0.2)
        for k in range(7):
            broadleaf(ctx, rng.uniform(0, DW), base + 2, rng.uniform(50, 70), rng, style.WASH_HILL)
    elif kind == "treeline":
        for k in range(34):
            broadleaf(ctx, DW * (k + rng.uniform(0, 1)) / 34, base + rng.uniform(0, 4), rng.uniform(100, 150), rng,
                      style.darker(style.WASH_HILL, 0.2))
    elif kind == "snowpines":
        ridge(ctx, rng, base + 6, 50, style.lighter(style.WASH_STEEL, 0.55), bumps=3, ink=0.2)
        for k in range(26):
            snowy_pine(ctx, rng.uniform(0, DW), base + rng.uniform(-4, 4), rng.uniform(70, 110), rng)
    elif kind == "farDunes":
        ridge(ctx, rng, base + 6, 80, style.mix(SAND, style.WASH_FIELD, 0.3), bumps=4, ink=0.25)
    elif kind == "gate":
        # The cliffs either side of the gate: a jagged crest, strata and cracks.
        for side in (-1, 1):
            corners = [(130, 4), (180, -170), (300, -215), (420, -190), (560, -150), (720, -120)]
            crest = []
            for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
                for k in range(8):
                    t = k / 8
                    crest.append((DW / 2 + side * (x0 + (x1 - x0) * t),
                                  base + y0 + (y1 - y0) * t + (rng.uniform(-9, 9) if y0 < 0 else 0)))
            ctx.move_to(DW / 2 + side * 130, base + 4)
            for p in crest:
                ctx.line_to(*p)
            ctx.line_to(DW / 2 + side * 720, base + 4)
            ctx.close_path()
            style.gradient_wash(ctx, 0, base - 215, 0, base, style.mix(ROCK, style.INK, 0.1), style.lighter(ROCK, 0.2))
            ctx.fill_preserve()
            style.ink(ctx, 1.6)
            for k in range(18):
                x = DW / 2 + side * rng.uniform(170, 700)
                yy = base - rng.uniform(10, 150)
                ctx.move_to(x, yy)
                ctx.line_to(x + side * rng.uniform(20, 60), yy + rng.uniform(-4, 10))
                style.ink(ctx, 1.0, style.INK_SOFT, 0.45)
            for k in range(5):
                style.pine(ctx, DW / 2 + side * rng.uniform(200, 650), base - rng.uniform(120, 180),
                           rng.uniform(30, 46), rng)
        crenellated_wall(ctx, DW / 2 - 150, DW / 2 + 150, base, base - 70, style.WASH_STONE)
        tower(ctx, DW / 2, base - 40, 170, 110, style.WASH_STONE, ROOF, windows)
        ctx.move_to(DW / 2 - 22, base)
        ctx.line_to(DW / 2 - 22, base - 34)
        ctx.arc(DW / 2, base - 34, 22, math.pi, 0)
        ctx.line_to(DW / 2 + 22, base)
        ctx.close_path()
        style.wash(ctx, style.INK, 0.9, preserve=False)
    elif kind == "greatWall":
        pts = ridge(ctx, rng, base + 6, 120, style.mix(STEPPE, style.WASH_HILL, 0.4), bumps=3, ink=0.3)
        # The wall follows the ridge line, with a watchtower on every rise.
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        style.ink(ctx, 13, style.darker(style.WASH_STONE, 0.3))
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(p[0], p[1] - 2)
        style.ink(ctx, 9, style.lighter(style.WASH_STONE, 0.15))
        for i in range(6, len(pts) - 6, 17):
            x, yy = pts[i]
            ctx.rectangle(x - 12, yy - 26, 24, 28)
            style.fill_outline(ctx, style.lighter(style.WASH_STONE, 0.1), 1.3)
            roof(ctx, x, yy - 38, 30, 12, ROOF)
            windows.append((x - 3, yy - 20, 6, 6))


# ---- Front layer ---------------------------------------------------------------------------------------

def draw_front(layer, t, rng, night, windows):
    """What stands at the far edge of the field, its foot on the layer's lower edge (v 1.9)."""
    desc = TERRAIN[t]
    ctx = layer.ctx
    kind = desc["front"]
    base = layer.dh + 2
    # Clusters at both sides, the middle kept lower so the fight stays in view.
    def spots(count):
        for k in range(count):
            x = DW * (k + rng.uniform(0.15, 0.85)) / count
            edge = abs(x - DW / 2) / (DW / 2)
            yield x, 0.55 + 0.45 * edge
    if kind == "bushes":
        for x, s in spots(12):
            broadleaf(ctx, x, base, 110 * s, rng, style.mix(style.WASH_HILL, style.WASH_FIELD, 0.2))
    elif kind == "houses":
        for x, s in spots(7):
            house(ctx, x, base, 170 * s, 150 * s, rng, None, ROOF, windows)
    elif kind == "balustrade":
        yy = base - 26
        ctx.rectangle(-10, yy, DW + 20, 26)
        style.fill_outline(ctx, MARBLE, 1.3)
        ctx.rectangle(-10, yy - 8, DW + 20, 8)
        style.fill_outline(ctx, style.lighter(MARBLE, 0.3), 1.2)
        x = 10
        while x < DW:
            ctx.rectangle(x, yy - 16, 9, 42)
            style.fill_outline(ctx, style.lighter(MARBLE, 0.2), 1.1)
            x += 58
        for x in (DW * 0.12, DW * 0.88):
            ctx.rectangle(x - 14, base - 110, 28, 84)
            style.fill_outline(ctx, RED_WALL, 1.3)
            roof(ctx, x, base - 128, 54, 20, GOLD_ROOF)
            windows.append((x - 6, base - 100, 12, 10))
    elif kind == "rigging":
        # The gunwales of the near ships, their masts and lines.
        ctx.rectangle(-10, base - 22, DW + 20, 24)
        style.fill_outline(ctx, style.darker(style.WASH_WOOD, 0.25), 1.5)
        for x in range(0, int(DW), 46):
            ctx.rectangle(x, base - 36, 6, 16)
            style.fill_outline(ctx, style.WASH_WOOD, 1.0)
        ctx.move_to(-10, base - 34)
        ctx.line_to(DW + 10, base - 34)
        style.ink(ctx, 3, style.WASH_WOOD)
        for x in (DW * 0.06, DW * 0.94):
            ctx.move_to(x, base - 20)
            ctx.line_to(x, base - 170)
            style.ink(ctx, 5, style.darker(style.WASH_WOOD, 0.2))
            for side in (-1, 1):
                ctx.move_to(x, base - 165)
                ctx.line_to(x + side * 90, base - 34)
                style.ink(ctx, 1.0, style.INK_SOFT, 0.8)
            windows.append((x - 6, base - 70, 12, 14))
    elif kind == "rocks":
        for x, s in spots(10):
            if rng.random() < 0.25 and s < 0.8:
                continue  # a gap in the scree
            size = 70 * s * rng.uniform(0.6, 1.2)
            rock(ctx, x, base, size, rng, style.mix(ROCK, style.WASH_STONE, rng.uniform(0, 0.5)))
            if rng.random() < 0.6:
                rock(ctx, x + size * 0.9, base, size * 0.5, rng, ROCK)
            if s > 0.8:
                style.pine(ctx, x + 30, base - 50 * s, 120 * s, rng)
    elif kind == "willows":
        for x, s in spots(6):
            willow(ctx, x, base, 165 * s, rng)
    elif kind == "grass":
        for x, s in spots(20):
            tufts(ctx, rng, x - 30, x + 30, base - 2, 5, 34 * s, style.darker(FIELD, 0.3))
    elif kind == "trunks":
        for x, s in spots(9):
            broadleaf(ctx, x, base, 170 * s, rng, style.darker(style.WASH_HILL, 0.3))
    elif kind == "drifts":
        for x, s in spots(8):
            snowy_pine(ctx, x, base, 160 * s, rng)
        ridge(ctx, rng, base - 4, 18, SNOW, bumps=7, ink=0.3, bottom=base + 4)
    elif kind == "desertEdge":
        ridge(ctx, rng, base - 2, 26, SAND, bumps=5, ink=0.35, bottom=base + 4)
        for x, s in spots(6):
            if s > 0.7:
                tufts(ctx, rng, x - 14, x + 14, base - 12, 2, 20 * s, style.WASH_WOOD)
        # A ruined beacon tower of rammed earth, its top broken.
        x = DW * 0.9
        ctx.move_to(x - 34, base)
        ctx.line_to(x - 22, base - 110)
        ctx.line_to(x - 8, base - 104)
        ctx.line_to(x - 2, base - 92)
        ctx.line_to(x + 8, base - 100)
        ctx.line_to(x + 18, base - 96)
        ctx.line_to(x + 30, base)
        ctx.close_path()
        style.gradient_wash(ctx, x - 34, 0, x + 30, 0, style.lighter(SAND, 0.1), style.darker(SAND, 0.3))
        ctx.fill_preserve()
        style.ink(ctx, 1.5)
        for k in range(1, 7):
            yy = base - k * 15
            ctx.move_to(x - 33 + k * 1.6, yy)
            ctx.line_to(x + 29 - k * 1.6, yy)
            style.ink(ctx, 0.8, style.INK_SOFT, 0.4)
        ctx.move_to(x + 4, base - 90)
        ctx.line_to(x - 2, base - 60)
        ctx.line_to(x + 6, base - 40)
        style.ink(ctx, 1.0, style.INK_SOFT, 0.6)
    elif kind == "palisade":
        for x in range(-8, int(DW) + 8, 20):
            edge = abs(x - DW / 2) / (DW / 2)
            h = 44 + 40 * edge
            ctx.move_to(x - 6, base)
            ctx.line_to(x - 6, base - h)
            ctx.line_to(x, base - h - 10)
            ctx.line_to(x + 6, base - h)
            ctx.line_to(x + 6, base)
            ctx.close_path()
            style.fill_outline(ctx, style.WASH_WOOD, 1.2)
        ctx.move_to(-8, base - 26)
        ctx.line_to(DW + 8, base - 26)
        style.ink(ctx, 3, style.darker(style.WASH_WOOD, 0.3))
    elif kind == "wallFoot":
        for x0 in (-10, DW * 0.78):
            crenellated_wall(ctx, x0, x0 + DW * 0.24, base, base - 70, style.WASH_STONE)
        tower(ctx, DW * 0.12, base, 110, 150, style.WASH_STONE, ROOF, windows)
        tower(ctx, DW * 0.9, base, 110, 150, style.WASH_STONE, ROOF, windows)


# ---- Ground --------------------------------------------------------------------------------------------

def draw_ground(layer, t, rng):
    """The near half of the field: the ground's colour and marks, flattened as the view sees them."""
    desc = TERRAIN[t]
    ctx = layer.ctx
    dh = layer.dh
    g = desc["ground"]
    style.gradient_wash(ctx, 0, 0, 0, dh, g, style.darker(g, 0.15))
    ctx.rectangle(0, 0, DW, dh)
    ctx.fill()
    # Soft patches.
    for _ in range(40):
        x, y = rng.uniform(0, DW), rng.uniform(0, dh)
        r = rng.uniform(40, 120)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1, 0.3)
        pg = style.cairo.RadialGradient(0, 0, 0, 0, 0, r)
        c = style.darker(g, 0.2) if rng.random() < 0.5 else style.lighter(g, 0.15)
        pg.add_color_stop_rgba(0, *c, 0.35)
        pg.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(pg)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()
    name = desc["name"]
    ground_marks(ctx, rng, name, g, dh)
    # The top rows fade to the ground's own colour, where the back layer's far field takes over.
    fade = style.cairo.LinearGradient(0, 0, 0, 26)
    fade.add_color_stop_rgba(0, *g, 1)
    fade.add_color_stop_rgba(1, *g, 0)
    ctx.set_source(fade)
    ctx.rectangle(0, 0, DW, 26)
    ctx.fill()


def ground_marks(ctx, rng, name, g, dh):
    if name in ("streets", "palace"):
        # Flagstones: long courses, their joints staggered.
        row = 0
        yy = 6.0
        while yy < dh:
            ctx.move_to(0, yy)
            ctx.line_to(DW, yy)
            style.ink(ctx, 1.0, style.INK_SOFT, 0.35)
            step = 64 if name == "streets" else 96
            x = (row % 2) * step / 2
            while x < DW:
                ctx.move_to(x, yy)
                ctx.line_to(x, yy + 17)
                style.ink(ctx, 0.9, style.INK_SOFT, 0.3)
                x += step
            yy += 17
            row += 1
        if name == "palace":
            ctx.rectangle(0, dh * 0.05, DW, 30)
            ctx.set_source_rgba(*style.lighter(MARBLE, 0.35), 0.5)
            ctx.fill()
    elif name == "ships":
        # Deck planks running along the ships, and a strip of water between two hulls.
        yy = 4.0
        while yy < dh:
            ctx.move_to(0, yy)
            ctx.line_to(DW, yy)
            style.ink(ctx, 1.2, style.darker(DECK, 0.35), 0.6)
            x = rng.uniform(0, 200)
            while x < DW:
                ctx.arc(x, yy + 6, 1.2, 0, 2 * math.pi)
                ctx.set_source_rgba(*style.INK_SOFT, 0.5)
                ctx.fill()
                x += rng.uniform(120, 260)
            yy += 12
        ctx.rectangle(0, dh * 0.42, DW, 22)
        style.gradient_wash(ctx, 0, dh * 0.42, 0, dh * 0.42 + 22, style.darker(WATER, 0.2), WATER)
        ctx.fill()
        for k in (0, 22):
            ctx.rectangle(0, dh * 0.42 - 3 + k, DW, 4)
            style.fill_outline(ctx, style.darker(style.WASH_WOOD, 0.3), 0.8)
    elif name == "road":
        top, bottom = dh * 0.08, dh * 0.3
        ctx.move_to(0, top)
        ctx.curve_to(DW * 0.3, top + 10, DW * 0.7, top - 8, DW, top + 4)
        ctx.line_to(DW, bottom)
        ctx.curve_to(DW * 0.7, bottom - 6, DW * 0.3, bottom + 10, 0, bottom)
        ctx.close_path()
        style.wash(ctx, DIRT, 0.9, preserve=False)
        for _ in range(60):
            x, y = rng.uniform(0, DW), rng.uniform(top + 4, bottom - 4)
            ctx.move_to(x, y)
            ctx.line_to(x + rng.uniform(20, 60), y)
            style.ink(ctx, 1.0, style.darker(DIRT, 0.3), 0.45)
    elif name == "snow":
        for _ in range(120):
            x, y = rng.uniform(0, DW), rng.uniform(0, dh)
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(1, 0.28)
            ctx.arc(0, 0, rng.uniform(6, 22), 0, math.pi)
            ctx.restore()
            style.ink(ctx, 1.0, style.mix(style.WASH_STEEL, NIGHT, 0.2), 0.4)
    elif name == "desert":
        for _ in range(70):
            y = rng.uniform(0, dh)
            x = rng.uniform(-100, DW)
            l = rng.uniform(80, 220)
            ctx.move_to(x, y)
            ctx.curve_to(x + l * 0.3, y - 5, x + l * 0.7, y + 5, x + l, y)
            style.ink(ctx, 1.2, style.darker(SAND, 0.25), 0.5)
    if name in ("unknown", "road", "plain", "forest", "wall", "mountains", "pass"):
        colour = style.darker(g, 0.35)
        for _ in range(160):
            x, y = rng.uniform(0, DW), rng.uniform(4, dh)
            if name in ("mountains", "pass") and rng.random() < 0.5:
                ctx.save()
                ctx.translate(x, y)
                ctx.scale(1, 0.45)
                ctx.arc(0, 0, rng.uniform(3, 8), 0, 2 * math.pi)
                ctx.restore()
                style.fill_outline(ctx, style.mix(style.WASH_STONE, g, 0.4), 0.8)
            else:
                tufts(ctx, rng, x, x + 1, y, 1, rng.uniform(5, 9), colour)
        if name == "forest":
            for _ in range(80):
                x, y = rng.uniform(0, DW), rng.uniform(0, dh)
                ctx.save()
                ctx.translate(x, y)
                ctx.scale(1, 0.4)
                ctx.arc(0, 0, rng.uniform(2, 4), 0, 2 * math.pi)
                ctx.restore()
                ctx.set_source_rgba(*style.mix(style.WASH_WOOD, style.GOLD, 0.3), 0.6)
                ctx.fill()


def draw_field(paths, t):
    bg_a, bg_b, mg_a, mg_b, fg_a, fg_b, gd = paths
    for night, back_path, mid_path, front_path in ((False, bg_a, mg_a, fg_a), (True, bg_b, mg_b, fg_b)):
        for kind, draw, path in (("BG", draw_back, back_path), ("MG", draw_middle, mid_path),
                                 ("FG", draw_front, front_path)):
            layer = Layer(kind)
            # The same seed by day and night: the same scene under another light.
            rng = style.rng_for("field", t, kind)
            windows = []
            draw(layer, t, rng, night, windows)
            if night:
                if kind == "BG":
                    night_over(layer, 0.45, foot=layer.y(HORIZON))
                else:
                    night_over(layer)
                lights(layer.ctx, windows)
            style.save(layer.s, path)
    layer = Layer("GD")
    draw_ground(layer, t, style.rng_for("field", t, "GD"))
    style.save(layer.s, gd)


# ---- HUD -----------------------------------------------------------------------------------------------

def draw_hud(paths):
    panel_path, menu_path, mini_path, hp_path, mp_path, sword_path = paths
    # The status panel: lacquer, a gold frame and a recessed frame on the left for the portrait.
    s, ctx = style.surface(360, 120)
    style.panel(ctx, 360, 120, r=10)
    # Under the portrait (88 x 106 about x 50) and a rule under the name row.
    style.rounded_rect(ctx, 4, 5, 92, 110, 6)
    ctx.set_source_rgba(*style.INK, 0.55)
    ctx.fill_preserve()
    style.ink(ctx, 1.6, style.GOLD_DEEP)
    ctx.move_to(104, 35)
    ctx.line_to(348, 35)
    style.ink(ctx, 0.8, style.GOLD_DEEP, 0.55)
    style.save(s, panel_path)
    # The menus: a larger panel with a gold rule under the title and corner ornaments.
    # Drawn at the command menu's size (470 x 300); the skill menu stretches it a little.
    s, ctx = style.surface(470, 300)
    style.panel(ctx, 470, 300, r=14)
    ctx.move_to(60, 50)
    ctx.line_to(410, 50)
    style.ink(ctx, 1.4, style.GOLD, 0.7)
    for cx, cy in ((18, 18), (452, 18), (18, 282), (452, 282)):
        ctx.arc(cx, cy, 4, 0, 2 * math.pi)
        style.wash(ctx, style.GOLD, 0.9, preserve=False)
    style.save(s, menu_path)
    # The mini-map: the field seen from above, dusk-green under a gold rim.
    s, ctx = style.surface(175, 33)
    rng = style.rng_for("hud", "minimap")
    style.gradient_wash(ctx, 0, 0, 0, 33, style.mix(style.WASH_HILL, style.PANEL, 0.55),
                        style.mix(style.WASH_HILL, style.PANEL, 0.7))
    ctx.paint()
    for _ in range(30):
        x, y = rng.uniform(0, 175), rng.uniform(0, 33)
        ctx.arc(x, y, rng.uniform(2, 6), 0, 2 * math.pi)
        ctx.set_source_rgba(*style.WASH_HILL, 0.15)
        ctx.fill()
    ctx.move_to(87.5, 3)
    ctx.line_to(87.5, 30)
    style.ink(ctx, 0.8, style.GOLD, 0.35)
    ctx.rectangle(0.75, 0.75, 173.5, 31.5)
    style.ink(ctx, 1.5, style.GOLD_DEEP)
    style.save(s, mini_path)
    # The fills: HP red, MP blue, the gauge gold, each a rounded bar with a lit top edge.
    for path, colour in ((hp_path, (0.80, 0.20, 0.16)), (mp_path, (0.22, 0.42, 0.85)), (sword_path, None)):
        s, ctx = style.surface(100, 12)
        style.rounded_rect(ctx, 0, 0, 100, 12, 3)
        if colour is None:
            style.gradient_wash(ctx, 0, 0, 100, 0, style.GOLD_DEEP, style.lighter(style.GOLD, 0.3))
        else:
            style.gradient_wash(ctx, 0, 0, 0, 12, style.lighter(colour, 0.35), style.darker(colour, 0.3))
        ctx.fill()
        ctx.rectangle(2, 2, 96, 2)
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.fill()
        style.save(s, path)


# ---- Clock ---------------------------------------------------------------------------------------------

# The numerals as brush strokes in a unit square (x right, y down): 〇 一 二 三 四 五 六 七 八 九 and 十.
NUMERALS = {
    1: [[(0.1, 0.52), (0.5, 0.5), (0.9, 0.52)]],
    2: [[(0.22, 0.3), (0.5, 0.28), (0.78, 0.3)], [(0.08, 0.74), (0.5, 0.72), (0.92, 0.74)]],
    3: [[(0.2, 0.2), (0.5, 0.18), (0.8, 0.2)], [(0.26, 0.5), (0.5, 0.49), (0.74, 0.5)],
        [(0.08, 0.82), (0.5, 0.8), (0.92, 0.82)]],
    4: [[(0.12, 0.18), (0.12, 0.86)], [(0.12, 0.18), (0.88, 0.18), (0.88, 0.86)], [(0.4, 0.2), (0.36, 0.6)],
        [(0.6, 0.2), (0.6, 0.55), (0.72, 0.6)], [(0.12, 0.84), (0.88, 0.84)]],
    5: [[(0.16, 0.14), (0.84, 0.14)], [(0.46, 0.14), (0.34, 0.84)], [(0.22, 0.46), (0.72, 0.46), (0.7, 0.86)],
        [(0.06, 0.86), (0.94, 0.86)]],
    6: [[(0.46, 0.06), (0.54, 0.2)], [(0.08, 0.32), (0.92, 0.32)], [(0.36, 0.52), (0.14, 0.86)],
        [(0.62, 0.52), (0.86, 0.84)]],
    7: [[(0.08, 0.5), (0.92, 0.38)], [(0.4, 0.08), (0.4, 0.8), (0.5, 0.88), (0.88, 0.88), (0.9, 0.76)]],
    8: [[(0.4, 0.22), (0.34, 0.6), (0.12, 0.84)], [(0.6, 0.22), (0.66, 0.6), (0.9, 0.84)]],
    9: [[(0.1, 0.34), (0.62, 0.34), (0.62, 0.8), (0.72, 0.88), (0.92, 0.82)], [(0.44, 0.08), (0.4, 0.5), (0.1, 0.88)]],
    10: [[(0.08, 0.46), (0.5, 0.45), (0.92, 0.46)], [(0.5, 0.08), (0.5, 0.92)]],
}
CLOCK = 48


def numeral_strokes(ctx, strokes, colour, width):
    for stroke in strokes:
        pts = [(x * CLOCK, y * CLOCK) for x, y in stroke]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.set_source_rgba(*colour, 1)
        ctx.set_line_width(width)
        ctx.stroke()


def draw_clock(paths):
    for i, path in enumerate(paths):
        s, ctx = style.surface(CLOCK, CLOCK)
        if i == 0:
            strokes = None
        else:
            strokes = NUMERALS[i]
        # A dark rim under a gold body, as the HUD's captions.
        for colour, width in ((style.PANEL, 7.5), (style.GOLD, 4.4)):
            if strokes is None:
                ctx.arc(CLOCK / 2, CLOCK / 2, CLOCK * 0.33, 0, 2 * math.pi)
                ctx.set_source_rgba(*colour, 1)
                ctx.set_line_width(width)
                ctx.stroke()
            else:
                numeral_strokes(ctx, strokes, colour, width)
        style.save(s, path)
