"""The one look of the game's pictures: ink and colour wash on aged paper, gold-framed dark panels.

Every family module draws through these helpers and colours, never its own, so a change here changes every
screen at once. Sizes are in pixels of the picture being drawn; line weights scale with `unit(size)`.

Palette
  PAPER, PAPER_DEEP    aged paper: the ground of portraits, items, scenes and maps
  INK, INK_SOFT        outlines (INK) and shading strokes (INK_SOFT)
  SEAL                 vermilion of seals, lit cities and the title's sun
  GOLD, GOLD_DEEP      frames and trims of panels
  PANEL                the dark lacquer of panels and buttons
  SKIN, HAIR_*         faces and hair by age
  WASH_*               the colour washes of hills, water, fields, wood and stone
Line weights (at a 200-pixel picture; `unit` scales them): FINE 1.2 for detail, LINE 2.2 for outlines,
BOLD 3.6 for the outer contour and frames.
A ruler's colour (his flag's, from the data set's FLAGCOLOR) shows as the wash of his generals' armour or robe,
the cloth of his flag and the fill of his cities on the small map; a general without a ruler wears the muted
WASH_STONE. No picture draws text: flags leave room for the ruler's character, which the game draws over them.
"""

import math
import random

import cairo
from PIL import Image

PAPER = (0.925, 0.867, 0.741)
PAPER_DEEP = (0.835, 0.749, 0.584)
INK = (0.133, 0.106, 0.086)
INK_SOFT = (0.318, 0.263, 0.212)
SEAL = (0.733, 0.196, 0.133)
GOLD = (0.816, 0.659, 0.325)
GOLD_DEEP = (0.545, 0.404, 0.169)
PANEL = (0.118, 0.098, 0.090)
SKIN = (0.933, 0.800, 0.651)
SKIN_DEEP = (0.820, 0.643, 0.486)
HAIR_YOUNG = (0.102, 0.086, 0.078)
HAIR_GREY = (0.541, 0.529, 0.510)
HAIR_WHITE = (0.902, 0.894, 0.875)
WASH_HILL = (0.502, 0.588, 0.471)
WASH_FAR = (0.604, 0.647, 0.620)
WASH_WATER = (0.486, 0.604, 0.647)
WASH_FIELD = (0.788, 0.737, 0.494)
WASH_WOOD = (0.545, 0.376, 0.247)
WASH_STONE = (0.545, 0.537, 0.510)
WASH_STEEL = (0.690, 0.706, 0.722)
WASH_NIGHT = (0.165, 0.180, 0.259)

FINE, LINE, BOLD = 1.2, 2.2, 3.6

# Flag colours when the data set names none (a flag number outside FLAGCOLOR).
FALLBACK_FLAG = (0.45, 0.45, 0.45)


def unit(size):
    """Line-weight scale of a picture whose smaller side is `size` pixels."""
    return max(0.35, size / 200.0)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def darker(c, t=0.35):
    return mix(c, INK, t)


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def rng_for(*parts):
    """A random source seeded by the given names: the same picture on every run and machine."""
    seed = 0
    for part in parts:
        for b in str(part).encode("utf-8"):
            seed = (seed * 1099511628211 + b) % (1 << 61)
    return random.Random(seed)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx


def paper(ctx, w, h, rng, tone=PAPER, vignette=0.22):
    """Aged paper: an even ground, soft blotches and a darker rim."""
    ctx.set_source_rgb(*tone)
    ctx.paint()
    for _ in range(int(6 + w * h / 9000)):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(0.05, 0.22) * max(w, h)
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        c = PAPER_DEEP if rng.random() < 0.6 else lighter(tone, 0.4)
        g.add_color_stop_rgba(0, *c, rng.uniform(0.05, 0.16))
        g.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(g)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
    g = cairo.RadialGradient(w / 2, h / 2, min(w, h) * 0.3, w / 2, h / 2, max(w, h) * 0.75)
    g.add_color_stop_rgba(0, *PAPER_DEEP, 0)
    g.add_color_stop_rgba(1, *darker(PAPER_DEEP, 0.3), vignette)
    ctx.set_source(g)
    ctx.paint()
    # Fibres.
    ctx.set_line_width(0.6)
    for _ in range(int(w * h / 1800)):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        a = rng.uniform(0, math.pi)
        l = rng.uniform(2, 7)
        ctx.move_to(x, y)
        ctx.line_to(x + math.cos(a) * l, y + math.sin(a) * l)
        ctx.set_source_rgba(*INK_SOFT, 0.05)
        ctx.stroke()


def ink(ctx, width, colour=INK, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def wash(ctx, colour, alpha=0.85, preserve=True):
    ctx.set_source_rgba(*colour, alpha)
    if preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def fill_outline(ctx, colour, weight, alpha=1.0):
    """Fills the current path with a wash and outlines it in ink."""
    wash(ctx, colour, alpha)
    ink(ctx, weight)


def gradient_wash(ctx, x0, y0, x1, y1, c0, c1, alpha=1.0):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgba(0, *c0, alpha)
    g.add_color_stop_rgba(1, *c1, alpha)
    ctx.set_source(g)


def brush_line(ctx, pts, width, colour=INK, alpha=1.0, rng=None):
    """A stroke through the points that swells in the middle and tapers at both ends, like a brush."""
    if len(pts) < 2:
        return
    n = len(pts)
    for i in range(n - 1):
        t = (i + 0.5) / (n - 1)
        w = width * (0.35 + 0.65 * math.sin(math.pi * t))
        if rng:
            w *= rng.uniform(0.85, 1.1)
        ctx.move_to(*pts[i])
        ctx.line_to(*pts[i + 1])
        ctx.set_line_width(w)
        ctx.set_source_rgba(*colour, alpha)
        ctx.stroke()


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def frame(ctx, w, h, weight=None, inset=None):
    """The gold-and-ink frame every framed picture carries."""
    u = unit(min(w, h))
    weight = weight or BOLD * u
    inset = inset if inset is not None else weight
    ctx.rectangle(inset / 2, inset / 2, w - inset, h - inset)
    ink(ctx, weight, GOLD_DEEP)
    ctx.rectangle(inset * 1.5, inset * 1.5, w - inset * 3, h - inset * 3)
    ink(ctx, max(1.0, FINE * u), GOLD)


def panel(ctx, w, h, r=None):
    """A gold-framed dark lacquer panel filling the picture."""
    u = unit(min(w, h))
    r = r if r is not None else min(w, h) * 0.08
    b = max(1.5, BOLD * u)
    rounded_rect(ctx, b / 2, b / 2, w - b, h - b, r)
    gradient_wash(ctx, 0, 0, 0, h, lighter(PANEL, 0.12), PANEL)
    ctx.fill_preserve()
    ctx.set_source_rgb(*GOLD_DEEP)
    ctx.set_line_width(b)
    ctx.stroke()
    rounded_rect(ctx, b * 1.8, b * 1.8, w - b * 3.6, h - b * 3.6, max(1, r - b))
    ink(ctx, max(1.0, FINE * u), GOLD, 0.8)


def ridge_heights(n, rng, peaks):
    """Heights 0..1 along a ridge of n points: a few broad peaks with smaller shoulders on their flanks."""
    centres = [(rng.uniform(0, 1), rng.uniform(0.45, 1.0), rng.uniform(0.5, 1.1) / peaks) for _ in range(peaks)]
    small = [(rng.uniform(0, 1), rng.uniform(0.15, 0.4), rng.uniform(0.15, 0.4) / peaks) for _ in range(peaks * 3)]
    out = []
    for i in range(n):
        t = i / (n - 1)
        h = 0.08
        for c, a, wdt in centres + small:
            d = (t - c) / wdt
            h = max(h, a * math.exp(-d * d) + 0.05 * math.sin(t * 40 + c * 9))
        out.append(min(1.0, h))
    return out


def mountains(ctx, w, y_base, height, rng, colour, alpha=0.8, peaks=6, x0=0):
    """A ridge of ink-wash hills along y_base: irregular peaks, a wash fading downwards, an ink contour."""
    n = 90
    hs = ridge_heights(n, rng, peaks)
    pts = [(x0 - 10 + (w + 20) * i / (n - 1), y_base - height * h) for i, h in enumerate(hs)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.line_to(x0 + w + 10, y_base + height)
    ctx.line_to(x0 - 10, y_base + height)
    ctx.close_path()
    g = cairo.LinearGradient(0, y_base - height, 0, y_base + height * 0.3)
    g.add_color_stop_rgba(0, *darker(colour, 0.15), alpha)
    g.add_color_stop_rgba(1, *lighter(colour, 0.45), alpha * 0.25)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgba(*INK, alpha * 0.55)
    ctx.set_line_width(1.2)
    ctx.stroke()
    # Texture strokes down the flanks of the higher peaks.
    for i in range(2, n - 2, 3):
        if hs[i] > 0.35 and rng.random() < 0.5:
            x, y = pts[i]
            ctx.move_to(x, y + 2)
            ctx.line_to(x + rng.uniform(-6, 6), y + height * hs[i] * rng.uniform(0.2, 0.5))
            ctx.set_source_rgba(*INK_SOFT, alpha * 0.25)
            ctx.set_line_width(0.9)
            ctx.stroke()


def mist(ctx, w, y, h, alpha=0.55):
    g = cairo.LinearGradient(0, y - h / 2, 0, y + h / 2)
    g.add_color_stop_rgba(0, *PAPER, 0)
    g.add_color_stop_rgba(0.5, *PAPER, alpha)
    g.add_color_stop_rgba(1, *PAPER, 0)
    ctx.set_source(g)
    ctx.rectangle(0, y - h / 2, w, h)
    ctx.fill()


def pine(ctx, x, y, size, rng):
    """An ink pine: a crooked trunk and layered needle clusters."""
    ctx.move_to(x, y)
    ctx.curve_to(x + size * 0.1, y - size * 0.4, x - size * 0.1, y - size * 0.7, x + size * 0.05, y - size)
    ink(ctx, max(1, size * 0.07), WASH_WOOD)
    for i in range(4):
        cy = y - size * (0.45 + i * 0.17)
        cw = size * (0.5 - i * 0.09)
        ctx.save()
        ctx.translate(x + rng.uniform(-0.05, 0.05) * size, cy)
        ctx.scale(cw, size * 0.09)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(*darker(WASH_HILL, 0.35), 0.85)
        ctx.fill()


def save(s, path, colours=256):
    """Writes the picture as a palette PNG of at most `colours` colours (alpha kept): a fifth of the bytes of
    full colour at no visible cost for wash and ink, and the same bytes on every run."""
    s.flush()
    w, h = s.get_width(), s.get_height()
    # Cairo keeps premultiplied BGRA words; "BGRa" unpremultiplies them.
    picture = Image.frombuffer("RGBA", (w, h), bytes(s.get_data()), "raw", "BGRa", s.get_stride(), 1)
    if picture.getextrema()[3][0] == 255:
        picture = picture.convert("RGB")
    picture.quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE).save(
        path, "PNG", compress_level=9)


def flag_colour(world, flag):
    if flag is None or flag < 0:
        return WASH_STONE
    if flag == 0:
        flag = world.robber_flag
    return world.flag_colours.get(flag, FALLBACK_FLAG)
