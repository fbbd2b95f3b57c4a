"""The battle's skill effects ("MagicAnimObject/<set>/<List>_<n>.png") and the burning on a unit hit by fire
("MagicAnimObject/Burning/Wait_<n>.png").

Every set the skill families show is listed in `SETS` with what it is (its kind), its size in pixels (64 a world
unit, divided by the scale the battle shows it at) and its colours. A picture stands on its bottom centre, as the
battle draws it, and is drawn for the right side: what travels goes to the left (the left side's copies are
mirrored). Magic is light: bright cores and soft falloff added up on a clear ground; rocks, carts, oxen,
cannons, gates and barricades are solid shaded things with an ink contour. Only the lists the battle plays are
drawn (the Wait list; the shadow clones also walk and slash), with the counts its timing runs on today: 8
pictures a Wait list, 4 a Walk and Attack list, and 18 for the flame dragon's head and tail, which turn
through the 18 points of its coil. A seed from the set's name varies the strokes; no picture holds writing.
"""

import math

import cairo

import style
from artgen import Job

PPU = 64  # pixels a world unit

# Colours of light (cores are mixed towards white).
FIRE = (1.0, 0.52, 0.12)
FIRE_DEEP = (0.78, 0.20, 0.06)
GOLDEN = (1.0, 0.82, 0.35)
HEAL = (0.55, 1.0, 0.60)
THUNDER = (0.62, 0.72, 1.0)
VIOLET = (0.72, 0.48, 1.0)
ICE = (0.62, 0.90, 1.0)
WIND = (0.78, 0.95, 0.86)
SHADOW = (0.30, 0.22, 0.42)
BLOOD = (0.92, 0.25, 0.22)
EARTH = (0.62, 0.50, 0.34)
JADE = (0.40, 0.95, 0.80)


def mix(a, b, t):
    return style.mix(a, b, t)


# ---------------------------------------------------------------------------------------------------------
# Light helpers: drawn with the ADD operator so overlapping strokes brighten towards a white core.

def blob(ctx, x, y, r, colour, alpha=1.0, core=0.35):
    """A soft round light: a white-hot middle, the colour, and a falloff to nothing."""
    if r <= 0.3:
        return
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, *mix(colour, (1, 1, 1), 0.75), alpha)
    g.add_color_stop_rgba(core, *colour, alpha * 0.75)
    g.add_color_stop_rgba(0.7, *colour, alpha * 0.25)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()


def glow_stroke(ctx, pts, width, colour, alpha=1.0, closed=False):
    """A line of light: a wide faint halo, a narrower body and a white core along the points."""
    if len(pts) < 2:
        return
    for w, a, c in ((width * 3.0, 0.18, colour), (width * 1.6, 0.45, colour),
                    (width * 0.6, 0.9, mix(colour, (1, 1, 1), 0.7))):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        if closed:
            ctx.close_path()
        ctx.set_line_width(max(0.6, w))
        ctx.set_source_rgba(*c, alpha * a)
        ctx.stroke()


def light_canvas(w, h):
    s, ctx = style.surface(w, h)
    ctx.set_operator(cairo.OPERATOR_ADD)
    return s, ctx


def solid_canvas(w, h):
    return style.surface(w, h)


def shaded(ctx, colour, x0, y0, x1, y1, weight=1.2, alpha=1.0):
    """Fills the current path with a lit-from-above-left wash of the colour and outlines it in ink."""
    style.gradient_wash(ctx, x0, y0, x1, y1, style.lighter(colour, 0.35), style.darker(colour, 0.35), alpha)
    ctx.fill_preserve()
    style.ink(ctx, weight, style.INK, 0.85 * alpha)


def ellipse(ctx, x, y, rx, ry):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def pulse(t, k=1.0):
    return 0.5 + 0.5 * math.sin(2 * math.pi * t * k)


def jagged(rng, x0, y0, x1, y1, steps, spread):
    pts = [(x0, y0)]
    for i in range(1, steps):
        f = i / steps
        pts.append((x0 + (x1 - x0) * f + rng.uniform(-spread, spread), y0 + (y1 - y0) * f + rng.uniform(-spread, spread) * 0.4))
    pts.append((x1, y1))
    return pts


# ---------------------------------------------------------------------------------------------------------
# The kinds. Each draws picture i of n of a list on a canvas of w x h (y down, the ground at h) and returns
# the surface. `p` holds the set's colours and options; `t` runs 0..1 over the list (the last picture < 1, so
# a looping list joins up).

def k_glow(w, h, t, i, p, rng):
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", GOLDEN))
    r = min(w, h) / 2
    alpha = p.get("alpha", 1.0)
    breathe = 0.8 + 0.2 * pulse(t)
    blob(ctx, w / 2, h - r, r * breathe, c, 0.9 * alpha)
    for k in range(6):
        a = 2 * math.pi * (k / 6 + t / 3)
        d = r * 0.55 * breathe
        blob(ctx, w / 2 + math.cos(a) * d, h - r + math.sin(a) * d, r * 0.22, c, 0.5 * alpha)
    return s


def k_orb(w, h, t, i, p, rng):
    """A ball of light with four spikes of glare that turn."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", GOLDEN))
    r = min(w, h) / 2
    cx, cy = w / 2, h - r
    blob(ctx, cx, cy, r * (0.75 + 0.15 * pulse(t)), c, 1.0)
    for k in range(4):
        a = math.pi / 2 * k + t * math.pi / 2
        glow_stroke(ctx, [(cx - math.cos(a) * r * 0.95, cy - math.sin(a) * r * 0.95),
                          (cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95)], r * 0.06, c, 0.5)
    return s


def k_beam(w, h, t, i, p, rng):
    """A column of light from the top of the picture to the ground, shimmering."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", GOLDEN))
    cx = w / 2
    for k, (bw, a) in enumerate(((0.5, 0.25), (0.3, 0.5), (0.12, 0.9))):
        half = w * bw * (0.9 + 0.1 * math.sin(2 * math.pi * (t + k * 0.3)))
        g = cairo.LinearGradient(cx - half, 0, cx + half, 0)
        g.add_color_stop_rgba(0, *c, 0)
        g.add_color_stop_rgba(0.5, *mix(c, (1, 1, 1), 0.3 * k), a)
        g.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(g)
        ctx.rectangle(cx - half, 0, half * 2, h)
        ctx.fill()
    for k in range(10):
        y = (h * (k / 10 + t)) % h
        blob(ctx, cx + rng.uniform(-w * 0.3, w * 0.3), h - y, w * 0.08, c, 0.6)
    fade = cairo.LinearGradient(0, 0, 0, h)
    ctx.set_operator(cairo.OPERATOR_DEST_IN)
    fade.add_color_stop_rgba(0, 0, 0, 0, 0)
    fade.add_color_stop_rgba(0.25, 0, 0, 0, 1)
    fade.add_color_stop_rgba(1, 0, 0, 0, 1)
    ctx.set_source(fade)
    ctx.paint()
    return s


def k_halo(w, h, t, i, p, rng):
    """A ring of light on the ground with motes rising from it (the healing light)."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", HEAL))
    rx, ry = w * 0.45, w * 0.13
    gy = h - ry - 1
    ctx.save()
    ctx.translate(w / 2, gy)
    ctx.scale(1, ry / rx)
    for r, a, lw in ((rx, 0.35, w * 0.08), (rx * 0.96, 0.9, w * 0.02)):
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*c, a)
        ctx.set_line_width(lw)
        ctx.stroke()
    ctx.restore()
    g = cairo.LinearGradient(0, gy, 0, 0)
    g.add_color_stop_rgba(0, *c, 0.35)
    g.add_color_stop_rgba(1, *c, 0)
    ctx.set_source(g)
    ellipse(ctx, w / 2, gy - h * 0.3, rx * 0.8, h * 0.4)
    ctx.fill()
    for k in range(14):
        f = (k / 14 + t) % 1.0
        x = w / 2 + math.cos(k * 2.4) * rx * 0.85
        y = gy - f * (h - ry * 2) * 0.95
        blob(ctx, x, y, w * 0.035 + 2, c, 1 - f)
    return s


def k_pillar(w, h, t, i, p, rng):
    """A pillar rising out of the ground: it grows over the first pictures, stands, and flickers."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", GOLDEN))
    grow = min(1.0, (i + 1) / 3.0)
    top = h - (h - w * 0.2) * grow
    half = w * 0.32
    for k, (bw, a) in enumerate(((1.0, 0.3), (0.6, 0.55), (0.22, 0.95))):
        hw = half * bw * (0.92 + 0.08 * math.sin(2 * math.pi * (t * 2 + k * 0.2)))
        g = cairo.LinearGradient(w / 2 - hw, 0, w / 2 + hw, 0)
        g.add_color_stop_rgba(0, *c, 0)
        g.add_color_stop_rgba(0.5, *mix(c, (1, 1, 1), 0.35 * k), a)
        g.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(g)
        ctx.move_to(w / 2 - hw, h)
        ctx.line_to(w / 2 - hw * 0.75, top + hw)
        ctx.curve_to(w / 2 - hw * 0.5, top, w / 2 + hw * 0.5, top, w / 2 + hw * 0.75, top + hw)
        ctx.line_to(w / 2 + hw, h)
        ctx.close_path()
        ctx.fill()
    blob(ctx, w / 2, h - w * 0.08, w * 0.5, c, 0.6)
    for k in range(6):
        f = (k / 6 + t) % 1
        blob(ctx, w / 2 + rng.uniform(-half, half), h - (h - top) * f, w * 0.07, c, 0.7 * (1 - f))
    return s


def k_spikes(w, h, t, i, p, rng):
    """Spikes of stone or ice bursting from the ground, tallest in the middle."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", style.WASH_STONE))
    grow = min(1.0, (i + 1) / 3.0)
    if p.get("sink"):
        grow = max(0.1, 1 - i / 8.0)
    count = p.get("count", 5)
    spikes = []
    for k in range(count):
        f = (k + 0.5) / count
        x = w * (0.1 + 0.8 * f) + rng.uniform(-w * 0.03, w * 0.03)
        height = (h * 0.95) * (1 - abs(f - 0.5) * 1.1) * rng.uniform(0.75, 1.0)
        spikes.append((abs(f - 0.5), x, height, rng.uniform(-0.2, 0.2)))
    for _d, x, height, lean in sorted(spikes, reverse=True):
        hh = height * grow
        bw = max(3, w / count * 0.55)
        ctx.move_to(x - bw, h)
        ctx.line_to(x + lean * hh, h - hh)
        ctx.line_to(x + bw, h)
        ctx.close_path()
        shaded(ctx, c, x - bw, h - hh, x + bw, h, max(0.8, w / 120))
        ctx.move_to(x + lean * hh, h - hh)
        ctx.line_to(x + bw * 0.2, h)
        style.ink(ctx, max(0.6, w / 200), style.lighter(c, 0.6), 0.7)
    # Dust where they broke through.
    for k in range(5):
        ellipse(ctx, w * rng.uniform(0.1, 0.9), h - 2, w * 0.09 * (1 + t), 3 + 2 * t)
        ctx.set_source_rgba(*style.lighter(style.WASH_STONE, 0.3), 0.35 * (1 - t))
        ctx.fill()
    return s


def k_blade(w, h, t, i, p, rng):
    """A slash of light: a curved stroke sweeping round, its tail fading."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", style.WASH_STEEL))
    c = mix(c, (1, 1, 1), 0.2)
    cx, cy = w / 2, h / 2
    r = min(w, h) * 0.42
    head = -math.pi * 0.8 + t * 2 * math.pi
    for k in range(14):
        a0 = head - (k + 1) * 0.2
        a1 = head - k * 0.2 + 0.02
        alpha = (1 - k / 14) ** 1.2
        ctx.arc(cx, cy, r * (1 - k * 0.012), a0, a1)
        ctx.set_line_width(max(1.5, r * 0.28 * (1 - k / 16)))
        ctx.set_source_rgba(*c, alpha * 0.75)
        ctx.stroke()
    blob(ctx, cx + math.cos(head) * r, cy + math.sin(head) * r, r * 0.3, c, 0.8)
    ctx.arc(cx, cy, r, head - 0.5, head)
    ctx.set_line_width(max(0.8, r * 0.05))
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.stroke()
    return s


def k_whirl(w, h, t, i, p, rng):
    """A whirlwind: a funnel of curved streaks spinning on the ground, wide at the top."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", WIND))
    layers = 9
    for k in range(layers):
        f = k / (layers - 1)
        y = h * 0.92 - f * h * 0.82
        rx = w * (0.12 + 0.36 * f)
        ry = rx * 0.25
        a0 = 2 * math.pi * (t + k * 0.13)
        ctx.save()
        ctx.translate(w / 2 + math.sin(f * 3 + t * 6.28) * w * 0.04, y)
        ctx.scale(1, ry / rx)
        ctx.arc(0, 0, rx, a0, a0 + math.pi * 1.3)
        ctx.restore()
        ctx.set_line_width(max(1, w * 0.035))
        ctx.set_source_rgba(*c, 0.35 + 0.4 * f)
        ctx.stroke()
    blob(ctx, w / 2, h * 0.85, w * 0.2, c, 0.5)
    if p.get("blades"):
        for k in range(4):
            a = 2 * math.pi * (t + k / 4)
            x = w / 2 + math.cos(a) * w * 0.32
            y = h * 0.5 + math.sin(a) * w * 0.08
            glow_stroke(ctx, [(x - w * 0.07, y + w * 0.03), (x + w * 0.07, y - w * 0.03)], w * 0.015,
                        style.WASH_STEEL, 0.9)
    return s


def flame_path(ctx, x, base, fw, fh, phase):
    sway = math.sin(phase) * fw * 0.25
    ctx.move_to(x - fw / 2, base)
    ctx.curve_to(x - fw * 0.6, base - fh * 0.45, x - fw * 0.1 + sway, base - fh * 0.6, x + sway * 1.6, base - fh)
    ctx.curve_to(x + fw * 0.2 + sway, base - fh * 0.55, x + fw * 0.65, base - fh * 0.4, x + fw / 2, base)
    ctx.close_path()


def flames(ctx, x, base, fw, fh, t, c, seed):
    """One flame: outer tongue, inner tongue, white-hot root."""
    for k, (sw, sh, col, a) in enumerate(((1.0, 1.0, mix(c, FIRE_DEEP, 0.4), 0.55), (0.72, 0.78, c, 0.75),
                                          (0.4, 0.48, mix(c, (1, 1, 0.8), 0.6), 0.9))):
        flame_path(ctx, x, base, fw * sw, fh * sh * (0.9 + 0.1 * math.sin(2 * math.pi * t * 2 + seed + k)),
                   2 * math.pi * t + seed + k * 0.7)
        g = cairo.LinearGradient(0, base, 0, base - fh)
        g.add_color_stop_rgba(0, *col, a)
        g.add_color_stop_rgba(1, *col, a * 0.3)
        ctx.set_source(g)
        ctx.fill()


def k_flame(w, h, t, i, p, rng):
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", FIRE))
    count = p.get("count", 1)
    blob(ctx, w / 2, h - h * 0.12, w * 0.5, c, 0.35)
    for k in range(count):
        f = (k + 0.5) / count
        x = w * (0.12 + 0.76 * f) if count > 1 else w / 2
        fh = h * (0.95 if count == 1 else (0.6 + 0.35 * math.sin(math.pi * f)))
        fw = w * (0.7 if count == 1 else 1.6 / count)
        flames(ctx, x, h, fw, fh * rng.uniform(0.85, 1.0), t, c, k * 1.7 + rng.uniform(0, 1))
    # Sparks.
    for k in range(4):
        f = (t + k / 4) % 1
        blob(ctx, w * rng.uniform(0.2, 0.8), h - h * f, max(1.5, w * 0.04), c, 1 - f)
    return s


def k_fireball(w, h, t, i, p, rng):
    """A charge of fire flying to the left, its tail streaming behind to the right."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", FIRE))
    r = h * 0.42
    cx, cy = r + 1, h / 2
    for k in range(8):
        f = k / 8
        x = cx + f * (w - cx - r * 0.4)
        yy = cy + math.sin(2 * math.pi * (t + f)) * r * 0.2 * f
        blob(ctx, x, yy, r * (1 - f * 0.6), mix(c, FIRE_DEEP, f), 0.65 * (1 - f))
    blob(ctx, cx, cy, r, c, 1.0)
    return s


def k_lightning(w, h, t, i, p, rng):
    """A stroke of lightning from the top of the picture to the ground, new every picture, with a flash."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", THUNDER))
    flash = 1.0 if i % 2 == 0 else 0.6
    main = jagged(rng, w / 2 + rng.uniform(-w * 0.2, w * 0.2), 0, w / 2, h - 2, 9, w * 0.18)
    glow_stroke(ctx, main, max(1.2, w * 0.035), c, flash)
    for _ in range(3):
        k = rng.randrange(2, len(main) - 2)
        x, y = main[k]
        end = (x + rng.uniform(-w * 0.4, w * 0.4), y + rng.uniform(h * 0.1, h * 0.25))
        glow_stroke(ctx, jagged(rng, x, y, end[0], end[1], 4, w * 0.08), max(0.8, w * 0.018), c, 0.6 * flash)
    blob(ctx, w / 2, h - w * 0.15, w * 0.4, c, 0.6 * flash)
    return s


def k_spark(w, h, t, i, p, rng):
    """A burst of crackling light (where lightning strikes, the lights of a thunder strike)."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", THUNDER))
    r = min(w, h) / 2
    cx, cy = w / 2, h - r
    blob(ctx, cx, cy, r * (0.6 + 0.3 * pulse(t, 2)), c, 0.9)
    for _ in range(5):
        a = rng.uniform(0, 2 * math.pi)
        glow_stroke(ctx, jagged(rng, cx, cy, cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95, 4, r * 0.15),
                    max(0.7, r * 0.05), c, 0.8)
    return s


def k_bolt(w, h, t, i, p, rng):
    """A bolt of energy flying left: a bright head, a crackling trail."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", THUNDER))
    cy = h / 2
    r = h * 0.4
    trail = jagged(rng, r, cy, w - 2, cy, 6, h * 0.5)
    glow_stroke(ctx, trail, max(1, h * 0.08), c, 0.7)
    for k in range(5):
        f = (k / 5 + t) % 1
        blob(ctx, r + f * (w - r * 2), cy + rng.uniform(-r, r) * 0.4, r * 0.4 * (1 - f), c, 0.6)
    blob(ctx, r + 1, cy, r, c, 1.0)
    return s


def k_crescent(w, h, t, i, p, rng):
    """A crescent of light, its belly to the left where it flies, trailing mist."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", ICE))
    cx, cy = w * 0.62, h / 2
    r = h * 0.48
    for k in range(5):
        off = k * w * 0.06
        alpha = (0.95 if k == 0 else 0.3) * (1 - k / 6)
        ctx.save()
        ctx.translate(cx + off, cy)
        ctx.arc(0, 0, r, math.pi / 2, 3 * math.pi / 2)
        ctx.arc_negative(r * 0.45, 0, r * 0.86, -math.pi * 0.58, math.pi * 0.58)
        ctx.close_path()
        ctx.restore()
        ctx.set_source_rgba(*(mix(c, (1, 1, 1), 0.4) if k == 0 else c), alpha * (0.85 + 0.15 * pulse(t)))
        ctx.fill()
    return s


def k_arrow(w, h, t, i, p, rng):
    """A great arrow of light flying left."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", GOLDEN))
    cy = h / 2
    glow_stroke(ctx, [(h * 0.5, cy), (w - 2, cy)], max(1, h * 0.1), c, 0.9)
    ctx.move_to(1, cy)
    ctx.line_to(h * 0.9, cy - h * 0.4)
    ctx.line_to(h * 0.7, cy)
    ctx.line_to(h * 0.9, cy + h * 0.4)
    ctx.close_path()
    ctx.set_source_rgba(*mix(c, (1, 1, 1), 0.5), 0.95)
    ctx.fill()
    for k in range(3):
        x = w - h * (0.4 + k * 0.35)
        glow_stroke(ctx, [(x, cy), (x + h * 0.4, cy - h * 0.38)], h * 0.05, c, 0.7)
        glow_stroke(ctx, [(x, cy), (x + h * 0.4, cy + h * 0.38)], h * 0.05, c, 0.7)
    blob(ctx, h * 0.5, cy, h * 0.6 * (0.8 + 0.2 * pulse(t)), c, 0.5)
    return s


def k_cage(w, h, t, i, p, rng):
    """Bars of lightning standing in a ring, crackling (the thunder prison)."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", VIOLET))
    bars = 7
    for k in range(bars):
        a = math.pi * (k + 0.5) / bars + t * 0.4
        x = w / 2 - math.cos(a) * w * 0.44
        depth = math.sin(a)
        base = h - 3 - depth * h * 0.08
        glow_stroke(ctx, jagged(rng, x, h * 0.06, x, base, 7, w * 0.03), max(1, w * 0.016), c, 0.5 + 0.5 * depth)
    ctx.save()
    ctx.translate(w / 2, h * 0.06)
    ctx.scale(1, 0.2)
    ctx.arc(0, 0, w * 0.44, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*c, 0.6)
    ctx.set_line_width(max(1, w * 0.02))
    ctx.stroke()
    blob(ctx, w / 2, h * 0.55, w * 0.45, c, 0.25 + 0.1 * pulse(t, 2))
    return s


def rock_shape(ctx, cx, cy, r, rng, turn=0.0, squash=1.0):
    pts = []
    for k in range(9):
        a = 2 * math.pi * k / 9 + turn
        d = r * rng.uniform(0.78, 1.0)
        pts.append((cx + math.cos(a) * d, cy + math.sin(a) * d * squash))
    ctx.move_to(*pts[0])
    for q in pts[1:]:
        ctx.line_to(*q)
    ctx.close_path()
    return pts


def k_rock(w, h, t, i, p, rng):
    """A shaded boulder turning as it goes; `trail` adds dust or fire behind it (to the right)."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", style.WASH_STONE))
    r = min(w, h) * 0.46
    cx, cy = w / 2, h - r - 1
    if p.get("trail") == "fire":
        ctx.set_operator(cairo.OPERATOR_ADD)
        for k in range(5):
            blob(ctx, cx + k * r * 0.25, cy - k * r * 0.2, r * (1.1 - k * 0.15), FIRE, 0.4)
        ctx.set_operator(cairo.OPERATOR_OVER)
    shape_rng = style.rng_for("rock", p.get("seed", ""))
    rock_shape(ctx, cx, cy, r, shape_rng, turn=-2 * math.pi * t * p.get("spin", 1))
    shaded(ctx, c, cx - r, cy - r, cx + r, cy + r, max(1, r / 14))
    for k in range(3):
        a = -2 * math.pi * t * p.get("spin", 1) + k * 2.1
        ctx.move_to(cx + math.cos(a) * r * 0.2, cy + math.sin(a) * r * 0.2)
        ctx.line_to(cx + math.cos(a + 0.4) * r * 0.7, cy + math.sin(a + 0.4) * r * 0.7)
        style.ink(ctx, max(0.6, r / 25), style.INK_SOFT, 0.6)
    return s


def k_gate(w, h, t, i, p, rng):
    """A gate of stone or wood: two posts, a lintel and a tiled roof, its doors shut."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", style.WASH_WOOD))
    u = max(0.8, w / 80)
    post = w * 0.13
    roof_h = h * 0.22
    ctx.rectangle(w * 0.08, roof_h, post, h - roof_h)
    shaded(ctx, style.SEAL if p.get("red") else c, w * 0.08, 0, w * 0.08 + post, 0, u)
    ctx.rectangle(w * 0.92 - post, roof_h, post, h - roof_h)
    shaded(ctx, style.SEAL if p.get("red") else c, w * 0.92 - post, 0, w * 0.92, 0, u)
    ctx.rectangle(w * 0.08 + post, roof_h + h * 0.06, w * 0.84 - post * 2, h - roof_h - h * 0.06)
    shaded(ctx, style.darker(c, 0.15), 0, roof_h, 0, h, u)
    ctx.move_to(w / 2, roof_h + h * 0.06)
    ctx.line_to(w / 2, h)
    style.ink(ctx, u)
    for side in (-1, 1):
        for k in range(3):
            for j in range(3):
                ctx.arc(w / 2 + side * w * (0.08 + 0.09 * j), roof_h + h * (0.2 + 0.2 * k), max(1, w * 0.015), 0,
                        2 * math.pi)
                style.wash(ctx, style.GOLD, 1.0, preserve=False)
    ctx.move_to(0, roof_h)
    ctx.curve_to(w * 0.2, roof_h * 0.8, w * 0.3, roof_h * 0.3, w / 2, 1)
    ctx.curve_to(w * 0.7, roof_h * 0.3, w * 0.8, roof_h * 0.8, w, roof_h)
    ctx.close_path()
    shaded(ctx, style.darker(style.WASH_STONE, 0.3), 0, 0, 0, roof_h, u)
    if p.get("glow"):
        ctx.set_operator(cairo.OPERATOR_ADD)
        blob(ctx, w / 2, h * 0.6, w * 0.45, tuple(p["glow"]), 0.25 + 0.15 * pulse(t))
    return s


def sword_shape(ctx, cx, tip, length, width):
    """A jian pointing down, its tip at (cx, tip) and its hilt above."""
    blade = length * 0.74
    ctx.move_to(cx, tip)
    ctx.line_to(cx - width / 2, tip - width)
    ctx.line_to(cx - width / 2, tip - blade)
    ctx.line_to(cx + width / 2, tip - blade)
    ctx.line_to(cx + width / 2, tip - width)
    ctx.close_path()


def k_sword(w, h, t, i, p, rng):
    """A great sword of light point down (falling) or point up (`up`, rising), with a glowing edge."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", GOLDEN))
    up = p.get("up", False)
    turn = math.radians(p.get("angle", 0)) + (math.pi if up else 0)
    if turn:
        ctx.translate(w / 2, h / 2)
        ctx.rotate(turn)
        ctx.translate(-w / 2, -h / 2)
    if p.get("angle") is not None:
        # A loose blade turned in the air: drawn inside the circle the turn sweeps.
        ctx.translate(w / 2, h / 2)
        ctx.scale(0.7, 0.7)
        ctx.translate(-w / 2, -h / 2)
    length = h * 0.98
    width = w * 0.32
    tip = h - 1
    ctx.set_operator(cairo.OPERATOR_ADD)
    blob(ctx, w / 2, tip - length * 0.4, w * 0.5, c, 0.35 + 0.15 * pulse(t))
    ctx.set_operator(cairo.OPERATOR_OVER)
    sword_shape(ctx, w / 2, tip, length, width)
    style.gradient_wash(ctx, w / 2 - width / 2, 0, w / 2 + width / 2, 0, style.lighter(style.WASH_STEEL, 0.6),
                        style.darker(style.WASH_STEEL, 0.1))
    ctx.fill_preserve()
    style.ink(ctx, max(0.8, w / 40), style.darker(c, 0.5))
    ctx.move_to(w / 2, tip - width)
    ctx.line_to(w / 2, tip - length * 0.72)
    style.ink(ctx, max(0.6, w / 60), style.INK_SOFT, 0.6)
    guard = tip - length * 0.74
    ctx.rectangle(w / 2 - width * 1.3, guard - width * 0.35, width * 2.6, width * 0.35)
    shaded(ctx, style.GOLD, 0, guard - width, 0, guard, max(0.8, w / 40))
    ctx.rectangle(w / 2 - width * 0.22, guard - length * 0.22, width * 0.44, length * 0.22 - width * 0.35)
    shaded(ctx, style.SEAL, 0, 0, w, 0, max(0.6, w / 50))
    ctx.arc(w / 2, guard - length * 0.23, width * 0.3, 0, 2 * math.pi)
    shaded(ctx, style.GOLD, 0, 0, w, 0, max(0.6, w / 50))
    return s


def k_cannon(w, h, t, i, p, rng):
    """A flying cannon shot: an iron ball or (`dragon`) a dragon-headed shell, flying down to the left,
    with fire behind it."""
    s, ctx = solid_canvas(w, h)
    r = min(w, h) * 0.3
    cx, cy = r * 1.2, h - r * 1.2
    ctx.set_operator(cairo.OPERATOR_ADD)
    for k in range(6):
        f = k / 6
        blob(ctx, cx + f * (w - cx - r), cy - f * (cy - r), r * (1.3 - f * 0.7), mix(FIRE, FIRE_DEEP, f),
             0.55 * (1 - f) * (0.85 + 0.15 * pulse(t + f)))
    ctx.set_operator(cairo.OPERATOR_OVER)
    if p.get("dragon"):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(-0.6)
        ctx.move_to(-r * 1.2, 0)
        ctx.curve_to(-r * 0.8, -r, r * 0.6, -r, r, -r * 0.3)
        ctx.line_to(r * 1.3, 0)
        ctx.line_to(r, r * 0.4)
        ctx.curve_to(r * 0.4, r * 0.9, -r * 0.8, r * 0.8, -r * 1.2, 0)
        ctx.close_path()
        shaded(ctx, style.GOLD, -r, -r, r, r, max(1, r / 8))
        ctx.arc(-r * 0.35, -r * 0.3, r * 0.15, 0, 2 * math.pi)
        style.wash(ctx, style.SEAL, 1.0, preserve=False)
        ctx.move_to(-r * 1.1, r * 0.05)
        ctx.line_to(-r * 0.3, r * 0.25)
        style.ink(ctx, max(0.8, r / 10))
        for k in range(3):
            ctx.move_to(r * (0.2 + k * 0.3), -r * 0.7)
            ctx.line_to(r * (0.4 + k * 0.3), -r * 1.05)
            style.ink(ctx, max(0.8, r / 10), style.SEAL)
        ctx.restore()
    else:
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        style.gradient_wash(ctx, cx - r, cy - r, cx + r, cy + r, (0.45, 0.45, 0.48), (0.08, 0.08, 0.1))
        ctx.fill_preserve()
        style.ink(ctx, max(0.8, r / 10))
        ctx.arc(cx - r * 0.35, cy - r * 0.35, r * 0.25, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    return s


def k_launcher(w, h, t, i, p, rng):
    """A bronze cannon on its wooden carriage, muzzle to the left; it jolts and smokes as it fires."""
    s, ctx = solid_canvas(w, h)
    u = max(0.8, w / 80)
    kick = w * 0.04 * (1 - t) if i < 3 else 0
    ctx.save()
    ctx.translate(kick, 0)
    ctx.move_to(w * 0.15, h * 0.4)
    ctx.line_to(w * 0.8, h * 0.3)
    ctx.line_to(w * 0.85, h * 0.62)
    ctx.line_to(w * 0.15, h * 0.58)
    ctx.close_path()
    shaded(ctx, p.get("dragon") and style.GOLD or (0.55, 0.42, 0.22), 0, h * 0.3, 0, h * 0.62, u)
    for x in (0.3, 0.55, 0.75):
        ctx.rectangle(w * x, h * 0.34, w * 0.04, h * 0.28)
        style.wash(ctx, style.darker(style.GOLD_DEEP, 0.3), 1.0, preserve=False)
    ctx.rectangle(w * 0.3, h * 0.6, w * 0.55, h * 0.14)
    shaded(ctx, style.WASH_WOOD, 0, h * 0.6, 0, h * 0.74, u)
    for x in (0.4, 0.75):
        ctx.arc(w * x, h * 0.8, h * 0.18, 0, 2 * math.pi)
        shaded(ctx, style.WASH_WOOD, 0, h * 0.62, 0, h, u)
        ctx.arc(w * x, h * 0.8, h * 0.05, 0, 2 * math.pi)
        style.wash(ctx, style.INK, 1.0, preserve=False)
    ctx.restore()
    if i < 3:
        ctx.set_operator(cairo.OPERATOR_ADD)
        blob(ctx, w * 0.12, h * 0.46, h * 0.3 * (1 - i / 3), FIRE, 0.9)
        ctx.set_operator(cairo.OPERATOR_OVER)
    for k in range(3):
        f = (t + k / 3) % 1
        ellipse(ctx, w * (0.1 - 0.05 * f), h * (0.45 - 0.3 * f), h * 0.12 * (1 + f), h * 0.1 * (1 + f))
        ctx.set_source_rgba(*style.lighter(style.WASH_STONE, 0.4), 0.4 * (1 - f))
        ctx.fill()
    return s


def k_catapult(w, h, t, i, p, rng):
    """A wooden catapult throwing to the left: over the list its arm swings up from the back and over, the
    stone leaving the sling at the top."""
    s, ctx = solid_canvas(w, h)
    u = max(0.8, w / 80)
    wood = style.WASH_WOOD
    # The base and its wheels.
    ctx.rectangle(w * 0.12, h * 0.72, w * 0.76, h * 0.1)
    shaded(ctx, wood, 0, h * 0.72, 0, h * 0.82, u)
    for x in (0.22, 0.78):
        ctx.arc(w * x, h * 0.86, h * 0.12, 0, 2 * math.pi)
        shaded(ctx, style.darker(wood, 0.15), 0, h * 0.74, 0, h, u)
    # The uprights holding the arm's axle.
    pivot = (w * 0.55, h * 0.56)
    for x0 in (0.35, 0.72):
        ctx.move_to(w * x0, h * 0.74)
        ctx.line_to(pivot[0], pivot[1])
        style.ink(ctx, w * 0.045, style.darker(wood, 0.25))
    # The arm: from lying back (to the right) to standing forward (to the left) as the list runs.
    swing = min(1.0, t * 1.6)
    a = math.radians(20 + 100 * swing)  # from the horizontal to the right, turning up and over
    tip = (pivot[0] + math.cos(a) * h * 0.42, pivot[1] - math.sin(a) * h * 0.42)
    tail = (pivot[0] - math.cos(a) * w * 0.12, pivot[1] + math.sin(a) * w * 0.12)
    ctx.move_to(*tail)
    ctx.line_to(*tip)
    style.ink(ctx, w * 0.05, style.INK)
    ctx.move_to(*tail)
    ctx.line_to(*tip)
    style.ink(ctx, w * 0.032, style.lighter(wood, 0.15))
    ctx.rectangle(tail[0] - w * 0.06, tail[1] - h * 0.02, w * 0.12, h * 0.12)
    shaded(ctx, style.WASH_STONE, 0, tail[1], 0, tail[1] + h * 0.1, u)
    if swing < 1.0:
        rock_shape(ctx, tip[0], tip[1] - w * 0.05, w * 0.07, style.rng_for("catapult"))
        shaded(ctx, style.WASH_STONE, tip[0] - 4, tip[1] - 8, tip[0] + 4, tip[1], u * 0.8)
    ctx.arc(pivot[0], pivot[1], w * 0.03, 0, 2 * math.pi)
    shaded(ctx, style.WASH_STEEL, pivot[0] - 3, pivot[1] - 3, pivot[0] + 3, pivot[1] + 3, u * 0.6)
    return s


def dragon_segment(ctx, cx, cy, r, colour, angle, u):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ellipse(ctx, 0, 0, r, r * 0.7)
    shaded(ctx, colour, 0, -r, 0, r, u)
    for k in range(3):
        ctx.arc(-r * 0.4 + k * r * 0.4, -r * 0.1, r * 0.3, math.pi * 0.1, math.pi * 0.9)
        style.ink(ctx, u * 0.7, style.darker(colour, 0.5), 0.7)
    ctx.move_to(-r * 0.6, -r * 0.6)
    ctx.line_to(-r * 0.2, -r * 1.05)
    ctx.line_to(r * 0.2, -r * 0.62)
    ctx.line_to(r * 0.5, -r * 1.0)
    ctx.line_to(r * 0.7, -r * 0.5)
    style.fill_outline(ctx, style.SEAL, u * 0.8)
    ctx.restore()


def dragon_head(ctx, cx, cy, r, colour, angle, u, t):
    """A dragon's head looking along `angle` (0: to the right, screen y down), jaws open, whiskers out."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    if math.cos(angle) < 0:
        ctx.scale(1, -1)  # keep the head upright when it looks back
    ctx.move_to(-r * 0.9, -r * 0.5)
    ctx.curve_to(-r * 0.2, -r * 0.95, r * 0.6, -r * 0.7, r * 1.1, -r * 0.25)
    ctx.line_to(r * 0.5, -r * 0.02)
    ctx.line_to(r * 1.0, r * 0.25)
    ctx.curve_to(r * 0.4, r * 0.7, -r * 0.4, r * 0.7, -r * 0.9, r * 0.45)
    ctx.close_path()
    shaded(ctx, colour, 0, -r, 0, r, u)
    ctx.arc(r * 0.15, -r * 0.42, r * 0.13, 0, 2 * math.pi)
    style.wash(ctx, (1, 1, 0.85), 1.0, preserve=False)
    ctx.arc(r * 0.17, -r * 0.42, r * 0.06, 0, 2 * math.pi)
    style.wash(ctx, style.INK, 1.0, preserve=False)
    for side in (-1, 1):
        ctx.move_to(-r * 0.4, -r * 0.7)
        ctx.curve_to(-r * 0.9, -r * 1.2, -r * 1.3, -r * (0.9 + 0.2 * side), -r * 1.5, -r * (1.1 + 0.15 * side))
        style.ink(ctx, u * 1.3, style.lighter(style.GOLD, 0.3))
    wave = math.sin(2 * math.pi * t) * r * 0.2
    ctx.move_to(r * 0.9, r * 0.1)
    ctx.curve_to(r * 1.2, r * 0.5 + wave, r * 1.0, r * 0.8, r * 1.4, r * 1.0 - wave)
    style.ink(ctx, u, style.lighter(style.GOLD, 0.4))
    ctx.move_to(-r * 0.9, -r * 0.4)
    for k in range(4):
        ctx.line_to(-r * (1.05 + 0.08 * (k % 2)), -r * 0.3 + k * r * 0.22)
    style.ink(ctx, u, style.SEAL)
    ctx.restore()


def k_dragon(w, h, t, i, p, rng):
    """A whole dragon coiling upward (the yellow dragon) or across (`across`), fire or light about it."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", style.GOLD))
    aura = tuple(p.get("aura", GOLDEN))
    u = max(0.8, w / 90)
    ctx.set_operator(cairo.OPERATOR_ADD)
    blob(ctx, w / 2, h / 2, min(w, h) * 0.55, aura, 0.35 + 0.1 * pulse(t))
    ctx.set_operator(cairo.OPERATOR_OVER)
    n = 26
    pts = []
    for k in range(n):
        f = k / (n - 1)
        if p.get("across"):
            x = w * (0.85 - 0.7 * f)
            y = h * 0.55 + math.sin(2 * math.pi * (f * 1.2 - t)) * h * 0.22
        else:
            x = w / 2 + math.sin(2 * math.pi * (f * 1.3 + t)) * w * 0.3
            y = h * (0.95 - 0.75 * f)
        pts.append((x, y))
    r = min(w, h) * 0.09
    for k in range(n - 1):
        (x0, y0), (x1, y1) = pts[k], pts[k + 1]
        dragon_segment(ctx, x0, y0, r * (0.45 + 0.55 * k / n), c, math.atan2(y1 - y0, x1 - x0), u)
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    dragon_head(ctx, x1, y1, r * 1.9, c, math.atan2(y1 - y0, x1 - x0), u, t)
    return s


def k_dragon_part(w, h, t, i, p, rng):
    """A flame dragon's head, body or tail. The head and tail turn with the coil: picture k looks along the
    way from point k - 1 to point k of the path `p["path"]` (x, and y with depth shown as height)."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", (0.90, 0.35, 0.12)))
    u = max(0.8, w / 70)
    r = min(w, h) * 0.28
    cx, cy = w / 2, h - r * 1.6
    path = p.get("path")  # the start, then the points: picture k runs from point k - 1 to point k
    angle = math.pi  # to the left
    if path and i + 1 < len(path):
        a, b = path[i], path[i + 1]
        dx, dy = b[0] - a[0], -(b[1] - a[1])
        if abs(dx) + abs(dy) > 1e-6:
            angle = math.atan2(dy, dx)
    ctx.set_operator(cairo.OPERATOR_ADD)
    blob(ctx, cx, cy, r * 2.2, FIRE, 0.45 + 0.15 * pulse(t))
    ctx.set_operator(cairo.OPERATOR_OVER)
    part = p.get("part", "body")
    if part == "head":
        dragon_head(ctx, cx, cy, r * 1.05, c, angle, u, t)
    elif part == "tail":
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(angle + math.pi)
        ctx.move_to(-r, -r * 0.5)
        ctx.curve_to(r * 0.4, -r * 0.4, r * 1.0, -r * 0.1, r * 1.6, -r * 0.6)
        ctx.curve_to(r * 1.3, 0, r * 1.5, r * 0.4, r * 1.7, r * 0.5)
        ctx.curve_to(r * 0.8, r * 0.3, r * 0.2, r * 0.4, -r, r * 0.5)
        ctx.close_path()
        shaded(ctx, c, 0, -r, 0, r, u)
        ctx.restore()
    else:
        dragon_segment(ctx, cx, cy, r * 1.2, c, angle + math.sin(2 * math.pi * t) * 0.3, u)
    return s


def trigram_ring(ctx, cx, cy, r, colour, turn, lw):
    for k in range(8):
        a = turn + k * math.pi / 4
        bits = [(k >> b) & 1 for b in range(3)]
        for j, bit in enumerate(bits):
            rr = r * (0.78 + j * 0.09)
            half = math.pi / 14
            if bit:
                ctx.arc(cx, cy, rr, a - half, a + half)
                ctx.new_sub_path()
            else:
                ctx.arc(cx, cy, rr, a - half, a - half * 0.25)
                ctx.new_sub_path()
                ctx.arc(cx, cy, rr, a + half * 0.25, a + half)
                ctx.new_sub_path()
    ctx.set_line_width(lw)
    ctx.set_source_rgba(*colour, 0.9)
    ctx.stroke()


def k_trigram(w, h, t, i, p, rng):
    """The eight trigrams in an octagon of light lying on the ground, turning, a yin-yang at its heart."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", GOLDEN))
    ry = h / 2 - 1
    rx = w / 2 - 1
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(rx / ry if ry else 1, 1)
    ctx.scale(1, ry / rx if rx else 1)
    ctx.restore()
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1, ry / rx)
    r = rx
    turn = t * math.pi / 4
    ctx.new_path()
    for k in range(9):
        a = turn + k * math.pi / 4 + math.pi / 8
        ctx.line_to(math.cos(a) * r * 0.98, math.sin(a) * r * 0.98)
    ctx.set_line_width(max(1, r * 0.03))
    ctx.set_source_rgba(*c, 0.9)
    ctx.stroke()
    trigram_ring(ctx, 0, 0, r, c, turn, max(1, r * 0.05))
    ctx.arc(0, 0, r * 0.6, 0, 2 * math.pi)
    ctx.set_line_width(max(1, r * 0.02))
    ctx.stroke()
    g = cairo.RadialGradient(0, 0, 0, 0, 0, r)
    g.add_color_stop_rgba(0, *c, 0.35 * (0.7 + 0.3 * pulse(t)))
    g.add_color_stop_rgba(1, *c, 0.05)
    ctx.set_source(g)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    return s


def taiji(ctx, cx, cy, r, turn, light, dark, u):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(turn)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*light, 0.95)
    ctx.fill()
    ctx.arc(0, 0, r, -math.pi / 2, math.pi / 2)
    ctx.arc_negative(0, r / 2, r / 2, math.pi / 2, -math.pi / 2)
    ctx.arc(0, -r / 2, r / 2, math.pi / 2, 3 * math.pi / 2)
    ctx.close_path()
    ctx.set_source_rgba(*dark, 0.95)
    ctx.fill()
    ctx.arc(0, -r / 2, r / 7, 0, 2 * math.pi)
    ctx.set_source_rgba(*light, 0.95)
    ctx.fill()
    ctx.arc(0, r / 2, r / 7, 0, 2 * math.pi)
    ctx.set_source_rgba(*dark, 0.95)
    ctx.fill()
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    style.ink(ctx, u, style.GOLD)
    ctx.restore()


def k_taiji(w, h, t, i, p, rng):
    """A turning yin-yang of light standing in the air, the trigrams about it."""
    s, ctx = solid_canvas(w, h)
    r = min(w, h) / 2 - 1
    cx, cy = w / 2, h - r - 1
    ctx.set_operator(cairo.OPERATOR_ADD)
    blob(ctx, cx, cy, r, tuple(p.get("colour", GOLDEN)), 0.5)
    trigram_ring(ctx, cx, cy, r * 0.98, tuple(p.get("colour", GOLDEN)), -t * math.pi / 2, max(1, r * 0.05))
    ctx.set_operator(cairo.OPERATOR_OVER)
    taiji(ctx, cx, cy, r * 0.6, t * 2 * math.pi, (0.98, 0.95, 0.88), style.PANEL, max(0.8, r / 30))
    return s


def k_quake(w, h, t, i, p, rng):
    """The ground broken open: cracks spreading from the middle, dust and clods thrown up."""
    s, ctx = solid_canvas(w, h)
    spread = min(1.0, (i + 1) / 4)
    gy = h - h * 0.25
    shape = style.rng_for("quake", p.get("seed", ""))
    for k in range(7):
        a = math.pi * (k + 0.5) / 7
        pts = [(w / 2, gy)]
        for j in range(1, 5):
            d = w * 0.48 * spread * j / 4
            pts.append((w / 2 + math.cos(a) * d + shape.uniform(-4, 4), gy + math.sin(a) * d * 0.22))
        ctx.move_to(*pts[0])
        for q in pts[1:]:
            ctx.line_to(*q)
        style.ink(ctx, max(1, w / 60), style.INK, 0.85)
    ellipse(ctx, w / 2, gy, w * 0.15 * spread, h * 0.05 * spread)
    style.wash(ctx, style.INK, 0.7, preserve=False)
    for k in range(6):
        f = (t + k / 6) % 1
        x = w / 2 + shape.uniform(-0.4, 0.4) * w
        y = gy - f * h * 0.7
        rock_shape(ctx, x, y, max(2, w * 0.03), shape, turn=f * 6)
        shaded(ctx, EARTH, x - 4, y - 4, x + 4, y + 4, 0.7, 1 - f)
    for k in range(4):
        ellipse(ctx, w * (0.2 + 0.2 * k), gy - h * 0.1, w * 0.14 * (0.6 + t), h * 0.12 * (0.6 + t))
        ctx.set_source_rgba(*style.lighter(EARTH, 0.3), 0.3 * (1 - t * 0.5))
        ctx.fill()
    return s


def k_wheel(w, h, t, i, p, rng):
    """A spinning wheel of swords (points out) or a wooden wheel with spokes (`wood`), seen edge-on by a bit."""
    s, ctx = solid_canvas(w, h)
    r = min(w, h) / 2 - 1
    cx, cy = w / 2, h - r - 1
    turn = -2 * math.pi * t * p.get("turns", 1)  # rolls to the left
    u = max(0.8, r / 20)
    if p.get("wood"):
        ctx.arc(cx, cy, r * 0.95, 0, 2 * math.pi)
        ctx.arc_negative(cx, cy, r * 0.75, 2 * math.pi, 0)
        shaded(ctx, style.WASH_WOOD, cx - r, cy - r, cx + r, cy + r, u)
        for k in range(8):
            a = turn + k * math.pi / 4
            ctx.move_to(cx + math.cos(a) * r * 0.15, cy + math.sin(a) * r * 0.15)
            ctx.line_to(cx + math.cos(a) * r * 0.76, cy + math.sin(a) * r * 0.76)
            style.ink(ctx, r * 0.12, style.darker(style.WASH_WOOD, 0.2))
        for k in range(8):
            a = turn + k * math.pi / 4 + math.pi / 8
            x, y = cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95
            ctx.arc(x, y, r * 0.07, 0, 2 * math.pi)
            shaded(ctx, style.WASH_STEEL, x - 3, y - 3, x + 3, y + 3, u * 0.6)
        ctx.arc(cx, cy, r * 0.18, 0, 2 * math.pi)
        shaded(ctx, style.WASH_STEEL, cx - r * 0.2, cy - r * 0.2, cx + r * 0.2, cy + r * 0.2, u)
        return s
    ctx.set_operator(cairo.OPERATOR_ADD)
    blob(ctx, cx, cy, r, tuple(p.get("colour", ICE)), 0.4)
    ctx.arc(cx, cy, r * 0.8, 0, 2 * math.pi)
    ctx.set_line_width(r * 0.1)
    ctx.set_source_rgba(*tuple(p.get("colour", ICE)), 0.5)
    ctx.stroke()
    ctx.set_operator(cairo.OPERATOR_OVER)
    for k in range(6):
        a = turn + k * math.pi / 3
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        ctx.move_to(r * 0.2, -r * 0.07)
        ctx.line_to(r * 0.85, -r * 0.07)
        ctx.line_to(r * 0.98, 0)
        ctx.line_to(r * 0.85, r * 0.07)
        ctx.line_to(r * 0.2, r * 0.07)
        ctx.close_path()
        style.gradient_wash(ctx, 0, -r * 0.07, 0, r * 0.07, style.lighter(style.WASH_STEEL, 0.6), style.WASH_STEEL)
        ctx.fill_preserve()
        style.ink(ctx, u * 0.7)
        ctx.restore()
    ctx.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    shaded(ctx, style.GOLD, cx - r * 0.2, cy - r * 0.2, cx + r * 0.2, cy + r * 0.2, u)
    return s


def k_ox(w, h, t, i, p, rng):
    """An ox charging to the left, blades on its horns and a burning tail, legs in a four-step gallop."""
    s, ctx = solid_canvas(w, h)
    u = max(0.8, w / 70)
    body = (0.42, 0.28, 0.18)
    step = 2 * math.pi * t * 2
    bob = math.sin(step) * h * 0.02
    ctx.set_operator(cairo.OPERATOR_ADD)
    for k in range(4):
        flames_x = w * (0.88 + 0.03 * k)
        blob(ctx, flames_x, h * (0.35 - 0.05 * k) + bob, h * (0.22 - 0.03 * k), FIRE, 0.8)
    ctx.set_operator(cairo.OPERATOR_OVER)
    # Legs.
    for k, x in enumerate((0.3, 0.38, 0.66, 0.74)):
        swing = math.sin(step + k * math.pi / 2) * w * 0.05
        ctx.move_to(w * x, h * 0.62 + bob)
        ctx.line_to(w * x + swing, h - 2)
        style.ink(ctx, w * 0.05, style.darker(body, 0.2))
    ellipse(ctx, w * 0.53, h * 0.5 + bob, w * 0.3, h * 0.18)
    shaded(ctx, body, 0, h * 0.3, 0, h * 0.7, u)
    ellipse(ctx, w * 0.2, h * 0.45 + bob, w * 0.12, h * 0.11)
    shaded(ctx, body, 0, h * 0.35, 0, h * 0.55, u)
    for side in (-1, 1):
        ctx.move_to(w * 0.2, h * 0.37 + bob)
        ctx.curve_to(w * 0.14, h * (0.3 + 0.02 * side), w * 0.06, h * 0.28, w * 0.02, h * (0.33 + 0.02 * side))
        style.ink(ctx, w * 0.025, style.WASH_STEEL)
    ctx.arc(w * 0.16, h * 0.43 + bob, w * 0.015, 0, 2 * math.pi)
    style.wash(ctx, style.SEAL, 1.0, preserve=False)
    ctx.rectangle(w * 0.4, h * 0.33 + bob, w * 0.25, h * 0.08)
    shaded(ctx, style.SEAL, 0, h * 0.33, 0, h * 0.41, u)
    return s


def k_chariot(w, h, t, i, p, rng):
    """A battering chariot rolling left: a roofed wooden frame, a ram with an iron head, two wheels."""
    s, ctx = solid_canvas(w, h)
    u = max(0.8, w / 80)
    r = h * 0.2
    ctx.rectangle(w * 0.15, h * 0.3, w * 0.75, h * 0.35)
    shaded(ctx, style.WASH_WOOD, 0, h * 0.3, 0, h * 0.65, u)
    ctx.move_to(w * 0.1, h * 0.32)
    ctx.line_to(w * 0.52, h * 0.08)
    ctx.line_to(w * 0.95, h * 0.32)
    ctx.close_path()
    shaded(ctx, style.darker(style.WASH_WOOD, 0.3), 0, h * 0.08, 0, h * 0.32, u)
    ctx.rectangle(w * 0.02, h * 0.42, w * 0.4, h * 0.08)
    shaded(ctx, style.darker(style.WASH_WOOD, 0.1), 0, h * 0.42, 0, h * 0.5, u)
    ctx.move_to(w * 0.02, h * 0.38)
    ctx.line_to(w * 0.08, h * 0.38)
    ctx.line_to(w * 0.08, h * 0.54)
    ctx.line_to(w * 0.02, h * 0.54)
    ctx.close_path()
    shaded(ctx, style.WASH_STEEL, 0, h * 0.38, 0, h * 0.54, u)
    turn = -2 * math.pi * t
    for x in (0.3, 0.75):
        cx, cy = w * x, h - r - 1
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        shaded(ctx, style.darker(style.WASH_WOOD, 0.15), cx - r, cy - r, cx + r, cy + r, u)
        for k in range(4):
            a = turn + k * math.pi / 4
            ctx.move_to(cx - math.cos(a) * r * 0.85, cy - math.sin(a) * r * 0.85)
            ctx.line_to(cx + math.cos(a) * r * 0.85, cy + math.sin(a) * r * 0.85)
            style.ink(ctx, u)
    return s


def k_lamp(w, h, t, i, p, rng):
    """A lantern floating, its paper glowing with the flame inside, the glow breathing."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", FIRE))
    u = max(0.8, w / 50)
    cx, cy = w / 2, h * 0.55
    ctx.set_operator(cairo.OPERATOR_ADD)
    blob(ctx, cx, cy, min(w, h) * 0.5, c, 0.45 + 0.2 * pulse(t))
    ctx.set_operator(cairo.OPERATOR_OVER)
    ellipse(ctx, cx, cy, w * 0.22, h * 0.2)
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w * 0.25)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 1)
    g.add_color_stop_rgba(1, *style.SEAL, 1)
    ctx.set_source(g)
    ctx.fill_preserve()
    style.ink(ctx, u, style.darker(style.SEAL, 0.5))
    for k in (-1, 0, 1):
        ctx.move_to(cx + k * w * 0.11, cy - h * 0.19)
        ctx.curve_to(cx + k * w * 0.16, cy, cx + k * w * 0.16, cy, cx + k * w * 0.11, cy + h * 0.19)
        style.ink(ctx, u * 0.6, style.darker(style.SEAL, 0.4), 0.6)
    for y in (cy - h * 0.22, cy + h * 0.2):
        ctx.rectangle(cx - w * 0.1, y - h * 0.02, w * 0.2, h * 0.05)
        shaded(ctx, style.GOLD, 0, y, 0, y + 3, u * 0.6)
    ctx.move_to(cx, cy + h * 0.25)
    ctx.line_to(cx + math.sin(2 * math.pi * t) * w * 0.04, h * 0.95)
    style.ink(ctx, u, style.SEAL)
    return s


def k_ring(w, h, t, i, p, rng):
    """A ring of fire lying on the ground round its middle: flames stand along an ellipse."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", FIRE))
    rx = w / 2 - w * 0.06
    ry = rx * 0.3
    gy = h - ry - 2
    n = 14
    order = sorted(range(n), key=lambda k: math.sin(2 * math.pi * k / n))
    for k in order:
        a = 2 * math.pi * k / n
        x = w / 2 + math.cos(a) * rx
        y = gy + math.sin(a) * ry
        fh = (h - ry * 2) * (0.75 + 0.25 * math.sin(2 * math.pi * t * 2 + k))
        flames(ctx, x, y, w * 0.12, fh, t, c, k * 0.9)
    return s


def k_explosion(w, h, t, i, p, rng):
    """A burst: a flash that swells and thins to a ring of sparks and smoke over the list."""
    s, ctx = light_canvas(w, h)
    c = tuple(p.get("colour", FIRE))
    r = min(w, h) / 2
    cx, cy = w / 2, h - r
    grow = 0.35 + 0.65 * t
    fade = 1 - t * 0.85
    blob(ctx, cx, cy, r * grow, c, fade)
    ctx.arc(cx, cy, r * grow * 0.85, 0, 2 * math.pi)
    ctx.set_line_width(max(1, r * 0.12 * fade))
    ctx.set_source_rgba(*mix(c, (1, 1, 1), 0.4), 0.5 * fade)
    ctx.stroke()
    for k in range(10):
        a = 2 * math.pi * k / 10 + rng.uniform(-0.2, 0.2)
        d = r * grow * rng.uniform(0.7, 0.98)
        blob(ctx, cx + math.cos(a) * d, cy + math.sin(a) * d, r * 0.12, c, fade)
    return s


def k_smoke(w, h, t, i, p, rng):
    """Smoke or dust puffs billowing up and thinning out."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", style.lighter(style.WASH_STONE, 0.3)))
    for k in range(7):
        f = (t + k / 7) % 1.0 if p.get("loop", True) else t
        x = w * (0.2 + 0.6 * ((k * 0.37) % 1))
        y = h - h * 0.2 - f * h * 0.55
        r = min(w, h) * (0.12 + 0.2 * f)
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, *c, 0.55 * (1 - f))
        g.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(g)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
    return s


def k_shards(w, h, t, i, p, rng):
    """Broken pieces (stone, ice, wood) flying out and falling."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", style.WASH_STONE))
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        v = rng.uniform(0.5, 1.0)
        x = w / 2 - math.cos(a) * w * 0.45 * v * t
        y = h * 0.7 - math.sin(a) * h * 0.6 * v * t + h * 0.5 * t * t
        size = max(2, min(w, h) * 0.07)
        rock_shape(ctx, x, min(y, h - size), size, rng, turn=t * 5 + k)
        shaded(ctx, c, x - size, y - size, x + size, y + size, 0.7, 1 - 0.6 * t)
    return s


def k_barricade(w, h, t, i, p, rng):
    """A barricade of sharpened stakes crossed on a log, standing."""
    s, ctx = solid_canvas(w, h)
    u = max(0.8, w / 70)
    for k in range(5):
        x = w * (0.1 + 0.2 * k)
        for lean in (-1, 1):
            ctx.move_to(x - lean * w * 0.12, h - 1)
            ctx.line_to(x + lean * w * 0.12, h * 0.1)
            style.ink(ctx, w * 0.05, style.darker(style.WASH_WOOD, 0.3))
            ctx.move_to(x - lean * w * 0.12, h - 1)
            ctx.line_to(x + lean * w * 0.12, h * 0.1)
            style.ink(ctx, w * 0.03, style.WASH_WOOD)
            ctx.move_to(x + lean * w * 0.1, h * 0.16)
            ctx.line_to(x + lean * w * 0.12, h * 0.1)
            style.ink(ctx, w * 0.035, style.lighter(style.WASH_WOOD, 0.45))
    ctx.rectangle(0, h * 0.55, w, h * 0.12)
    shaded(ctx, style.darker(style.WASH_WOOD, 0.1), 0, h * 0.55, 0, h * 0.67, u)
    for k in range(4):
        ctx.move_to(w * (0.2 + 0.2 * k), h * 0.55)
        ctx.line_to(w * (0.2 + 0.2 * k), h * 0.67)
        style.ink(ctx, u * 0.8, style.INK_SOFT)
    return s


def k_portal(w, h, t, i, p, rng):
    """The gate of life and death: a round gate of dark and light, a swirl turning inside its stone ring."""
    s, ctx = solid_canvas(w, h)
    r = min(w, h) / 2 - 1
    cx, cy = w / 2, h - r - 1
    u = max(1, r / 20)
    light, dark = tuple(p.get("light", JADE)), tuple(p.get("dark", SHADOW))
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *style.lighter(light, 0.6), 0.95)
    g.add_color_stop_rgba(0.5, *light, 0.8)
    g.add_color_stop_rgba(1, *dark, 0.9)
    ctx.set_source(g)
    ctx.arc(cx, cy, r * 0.85, 0, 2 * math.pi)
    ctx.fill()
    for k in range(5):
        a0 = 2 * math.pi * (t + k / 5)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.move_to(0, 0)
        for j in range(20):
            f = j / 19
            a = a0 + f * 2.5
            ctx.line_to(math.cos(a) * r * 0.82 * f, math.sin(a) * r * 0.82 * f)
        ctx.restore()
        style.ink(ctx, u * 1.5, dark if k % 2 else style.lighter(light, 0.5), 0.7)
    ctx.arc(cx, cy, r * 0.92, 0, 2 * math.pi)
    ctx.arc_negative(cx, cy, r * 0.8, 2 * math.pi, 0)
    shaded(ctx, style.WASH_STONE, cx - r, cy - r, cx + r, cy + r, u)
    for k in range(8):
        a = k * math.pi / 4
        ctx.arc(cx + math.cos(a) * r * 0.86, cy + math.sin(a) * r * 0.86, r * 0.04, 0, 2 * math.pi)
        style.wash(ctx, style.GOLD, 1.0, preserve=False)
    return s


def k_clone(w, h, t, i, p, rng, lst="Wait"):
    """A shadow of the caster: a dark, half-seen warrior with a blade, wrapped in violet light. Wait: standing
    and breathing; Walk: striding to the left; Attack: the blade swept down."""
    s, ctx = solid_canvas(w, h)
    c = tuple(p.get("colour", SHADOW))
    u = max(0.8, w / 50)
    ctx.set_operator(cairo.OPERATOR_ADD)
    blob(ctx, w / 2, h * 0.55, min(w, h) * 0.5, VIOLET, 0.3)
    ctx.set_operator(cairo.OPERATOR_OVER)
    cx = w / 2
    stride = math.sin(2 * math.pi * t) if lst == "Walk" else 0.0
    bob = -abs(stride) * h * 0.02 + (math.sin(2 * math.pi * t) * h * 0.01 if lst == "Wait" else 0)
    hip = h * 0.55 + bob
    alpha = 0.85
    for leg in (-1, 1):
        ctx.move_to(cx, hip)
        ctx.line_to(cx + leg * stride * w * 0.14 + leg * w * 0.05, h - 2)
        style.ink(ctx, w * 0.07, c, alpha)
    ctx.move_to(cx - w * 0.15, hip + h * 0.05)
    ctx.line_to(cx - w * 0.1, h * 0.3 + bob)
    ctx.line_to(cx + w * 0.1, h * 0.3 + bob)
    ctx.line_to(cx + w * 0.15, hip + h * 0.05)
    ctx.close_path()
    style.wash(ctx, c, alpha)
    style.ink(ctx, u, VIOLET, 0.6)
    ctx.arc(cx, h * 0.22 + bob, w * 0.08, 0, 2 * math.pi)
    style.wash(ctx, c, alpha)
    style.ink(ctx, u, VIOLET, 0.6)
    ctx.arc(cx - w * 0.03, h * 0.21 + bob, w * 0.015, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 0.3, 0.3, 0.9)
    ctx.fill()
    if lst == "Attack":
        a = -math.pi * 0.75 + t * math.pi * 1.1
    else:
        a = -math.pi * 0.6
    hand = (cx - w * 0.12, h * 0.38 + bob)
    tip = (hand[0] + math.cos(a) * -w * 0.38, hand[1] + math.sin(a) * h * 0.3)
    ctx.move_to(cx, h * 0.34 + bob)
    ctx.line_to(*hand)
    style.ink(ctx, w * 0.05, c, alpha)
    ctx.set_operator(cairo.OPERATOR_ADD)
    glow_stroke(ctx, [hand, tip], max(1, w * 0.02), VIOLET, 0.9)
    if lst == "Attack" and t > 0.2:
        ctx.arc(hand[0], hand[1], w * 0.36, math.pi * 0.9, math.pi * (0.9 + t * 0.6))
        ctx.set_line_width(w * 0.04)
        ctx.set_source_rgba(*VIOLET, 0.5)
        ctx.stroke()
    return s


def k_burning(w, h, t, i, p, rng):
    """Flames licking up a unit's body, dying down over the list."""
    s, ctx = light_canvas(w, h)
    fade = 1 - 0.5 * t
    for k in range(4):
        x = w * (0.2 + 0.2 * k)
        fh = h * (0.5 + 0.4 * math.sin(math.pi * (k + 0.5) / 4)) * fade
        flames(ctx, x, h - 1, w * 0.3, fh, t, FIRE, k * 1.3)
    for k in range(5):
        f = (t + k / 5) % 1
        blob(ctx, w * rng.uniform(0.2, 0.8), h - h * f, max(1.5, w * 0.04), FIRE, (1 - f) * fade)
    return s


KINDS = {name[2:]: fn for name, fn in globals().items() if name.startswith("k_")}


# ---------------------------------------------------------------------------------------------------------
# The sets. Sizes are the picture's pixels (the effect's drawn size in units x 64 / the scale it is shown at).

WAIT = {"Wait": 8}
CLONE_LISTS = {"Wait": 8, "Walk": 4, "Attack": 4}


def S(kind, w, h, lists=None, **p):
    return {"kind": kind, "w": int(w), "h": int(h), "lists": lists or WAIT, "p": p}


# The flame dragon's coil around its point (x, height, depth), as the battle runs it; the head starts half a
# unit to the right of the point. On the screen depth shows as height, at about half.
DRAGON_COIL = [(0, 0.5, 0), (-0.6, 0.25, 0), (-1, 0, -0.4), (-1, 0.25, -0.6), (-0.6, 0.5, -1), (0.6, 0.25, -1),
               (1, 0, -0.6), (1, 0.25, 0.6), (0.6, 0.5, 1), (-1.6, 0.25, 1), (-2, 0, 0.6), (-2, 0.25, -1.6),
               (-1.6, 0.5, -2), (1.6, 0.25, -2), (2, 0, -1.6), (2, 0.25, 1.6), (0.6, 0.5, 2), (-1, 0.25, 2)]
DRAGON_PATH = [[x, round(y + 0.5 * z, 3)] for x, y, z in [(0.5, 0.5, 0)] + DRAGON_COIL]


def heal(n, colour):
    return {"%02d001" % n: S("orb", 56, 56, colour=colour),
            "%02d002" % n: S("beam", 40, 160, colour=colour),
            "%02d003" % n: S("halo", 112, 128, colour=colour)}


def launched(first, arms, trail, up, down, extra=None):
    """The parts of a launched barrage: the launcher's fire, the rising piece and its fire, the falling
    piece and its fire (and, for some, its shards and blast)."""
    n = first
    out = {n + 2: trail, n + 3: up, n + 4: trail, n + 5: trail, n + 6: down}
    if arms:
        out[n + 1] = arms
    for k, v in (extra or {}).items():
        out[n + k] = v
    return {"%05d" % k: v for k, v in out.items()}


FIRE_TRAIL = S("flame", 40, 64, colour=FIRE)
SETS = {
    # Heals: the falling light, its beam, the healing light about the caster.
    **heal(1, HEAL), **heal(60, GOLDEN),
    # Arrows of moon and sun light, flying knives, the ghost strike; their sparks, blasts and smoke.
    "02001": S("arrow", 96, 24, colour=ICE), "02002": S("arrow", 96, 24, colour=ICE),
    "02005": S("spark", 40, 40, colour=ICE),
    "52002": S("arrow", 96, 24, colour=FIRE), "52005": S("spark", 40, 40, colour=FIRE),
    "13002": S("arrow", 112, 28, colour=FIRE), "13003": S("arrow", 96, 24, colour=style.WASH_STEEL),
    "13005": S("bolt", 96, 40, colour=VIOLET), "13008": S("explosion", 80, 80, colour=ICE),
    "13009": S("explosion", 72, 72, colour=WIND),
    # Crescents (their blast and smoke), and the hidden flames bursting from the ground.
    "11001": S("crescent", 64, 96, colour=ICE), "11002": S("explosion", 96, 96, colour=WIND),
    "11003": S("smoke", 96, 64), "11011": S("flame", 96, 112, count=3), "11012": S("smoke", 96, 64),
    "33001": S("flame", 96, 112, count=3),
    "50004": S("spark", 40, 40, colour=ICE),
    # Swords: launched, rising, falling.
    "16001": S("sword", 40, 96, up=True, colour=GOLDEN), "16002": S("sword", 40, 96, up=True, colour=GOLDEN),
    **launched(4000, None, FIRE_TRAIL, S("sword", 32, 96, up=True, colour=GOLDEN), S("sword", 32, 96, colour=GOLDEN)),
    # Rocks: the catapults, the rocks in flight, their shards and dust.
    "17002": S("catapult", 112, 96), "17023": S("catapult", 112, 96),
    **launched(48020, S("catapult", 112, 96), FIRE_TRAIL, S("rock", 56, 56, seed="up", trail="fire"),
               S("rock", 80, 80, seed="down"),
               {7: S("shards", 80, 80), 8: S("explosion", 96, 96, colour=EARTH)}),
    # Dragon cannons: the launchers (one picture for both sides: the left one is mirrored), the shells,
    # their fragments and blast.
    "43001": S("launcher", 112, 72, dragon=True), "43005": S("launcher", 112, 72, dragon=True),
    "43003": S("explosion", 96, 96, colour=FIRE),
    **launched(69000, None, FIRE_TRAIL, S("cannon", 96, 64, dragon=True), S("cannon", 96, 64, dragon=True),
               {7: S("shards", 96, 96, colour=style.GOLD)}),
    # Cannons: the muzzle glare that swells, the shots, their blasts.
    "07001": S("glow", 32, 32, colour=FIRE), "18003": S("cannon", 80, 48), "18004": S("explosion", 96, 96),
    # Lightning and LeiJi's lights; the five thunders.
    "09001": S("lightning", 64, 192), "09002": S("spark", 80, 80), "09003": S("lightning", 48, 160, colour=VIOLET),
    "09004": S("glow", 64, 64, colour=THUNDER),
    "15001": S("lightning", 64, 224), "15002": S("lightning", 64, 224, colour=VIOLET),
    "15003": S("lightning", 64, 224, colour=GOLDEN), "15010": S("lightning", 64, 224, colour=ICE),
    "15005": S("glow", 64, 64, colour=THUNDER), "15006": S("glow", 64, 64, colour=VIOLET),
    "15007": S("spark", 64, 64), "14004": S("spark", 80, 80),
    "15008": S("lightning", 96, 256), "15009": S("lightning", 80, 224, colour=VIOLET),
    "42002": S("spark", 48, 48),
    # The flame dragon: its rising burst, head and tail turning along the coil, body.
    "10001": S("flame", 80, 96, count=2),
    "10002": S("dragon_part", 80, 80, {"Wait": 18}, part="head", path=DRAGON_PATH),
    "10003": S("dragon_part", 64, 64, part="body"),
    "10004": S("dragon_part", 72, 72, {"Wait": 18}, part="tail", path=DRAGON_PATH),
    # The gathering fire: lights closing in, the pillar of fire and the ring of pillars.
    "102001": S("glow", 56, 56, colour=FIRE), "102002": S("pillar", 96, 224, colour=FIRE),
    "102003": S("pillar", 64, 160, colour=FIRE),
    # Barricades.
    "12001": S("barricade", 96, 64),
    # Fire ring flames, lamps, the burning wall.
    "19002": S("flame", 56, 88), "31001": S("lamp", 40, 56),
    "99001": S("flame", 224, 112, count=7), "99002": S("flame", 224, 112, count=7),
    # Rolling stones and their pieces; wooden wheels and their splinters.
    "38001": S("rock", 128, 128, seed="rolling", spin=1),
    **{"%05d" % (38000 + k): S("shards", 64, 64) for k in range(2, 9)},
    "49001": S("wheel", 64, 64, wood=True),
    **{"%05d" % (49000 + k): S("shards", 48, 48, colour=style.WASH_WOOD) for k in range(2, 9)},
    # The quaking earth: the stones thrown up and the dust.
    "50001": S("rock", 64, 64, colour=EARTH, seed="quake"), "38011": S("rock", 64, 64, colour=EARTH, seed="quake"),
    "38012": S("quake", 128, 64),
    # Ice pillars, their frost and shards.
    "32002": S("pillar", 64, 56, colour=ICE), "63004": S("smoke", 96, 64, colour=style.lighter(ICE, 0.3)),
    "63005": S("shards", 64, 64, colour=ICE),
    # Earth pillars and springs, spikes rising and sinking.
    "36011": S("spikes", 96, 112), "36012": S("pillar", 96, 160, colour=EARTH),
    "36002": S("shards", 64, 64), "36003": S("smoke", 80, 56, colour=style.lighter(EARTH, 0.3)),
    "45001": S("spikes", 96, 96), "45002": S("spikes", 96, 96, sink=True),
    # The yin-yang and its bursts.
    "35001": S("taiji", 160, 160), "56002": S("explosion", 64, 64, colour=GOLDEN),
    "56003": S("explosion", 64, 64, colour=GOLDEN), "56004": S("explosion", 40, 40, colour=GOLDEN),
    # Fire oxen, chariots.
    "37001": S("ox", 112, 80), "37002": S("glow", 80, 80, colour=FIRE, alpha=0.45),
    "14001": S("chariot", 128, 96),
    # The whirling dragon and its whirlwind.
    "21001": S("dragon", 160, 128, colour=(0.45, 0.75, 0.60), aura=WIND, across=True),
    "21002": S("whirl", 128, 160),
    # Shadow clones: the light they come from and the clones themselves.
    "22001": S("glow", 64, 64, colour=VIOLET),
    "22002": S("clone", 64, 100, CLONE_LISTS),
    **{"%05d" % (96000 + k): S("clone", 64, 100) for k in range(2, 7)},
    "96001": S("glow", 64, 64, colour=VIOLET), "96007": S("explosion", 80, 80, colour=VIOLET),
    # The eight gates: blue for the right side, red for the left.
    **{"%05d" % (23000 + k): S("gate", 96, 112, glow=ICE) for k in range(1, 9)},
    **{"%05d" % (23000 + k): S("gate", 96, 112, red=True, glow=FIRE) for k in range(9, 17)},
    # The wild dance's five slashes.
    **{"%05d" % (24000 + k): S("blade", 128, 128, colour=c)
       for k, c in enumerate((BLOOD, VIOLET, BLOOD, VIOLET, FIRE), 1)},
    # Rising swords: their glow, the standing sword, the sword coming down and its blast.
    "25003": S("sword", 40, 112, up=True, colour=GOLDEN), "25004": S("sword", 40, 112, up=True, colour=GOLDEN),
    "25006": S("sword", 40, 112, colour=GOLDEN), "66003": S("explosion", 96, 96, colour=GOLDEN),
    # The yellow dragon: its lights, the dragon, the orbs it sends up and down.
    "25011": S("glow", 128, 128, colour=GOLDEN), "25012": S("beam", 80, 224, colour=GOLDEN),
    "25013": S("dragon", 160, 224, colour=style.GOLD, aura=GOLDEN),
    "25014": S("orb", 96, 96, colour=GOLDEN), "25015": S("orb", 96, 96, colour=GOLDEN),
    # Rocks dropped on the enemy: the smaller and the greater.
    "20001": S("rock", 72, 72, seed="drop1"), "20002": S("rock", 96, 96, seed="drop2"),
    # The arrow volley.
    "29001": S("arrow", 128, 28, colour=GOLDEN), "29002": S("glow", 48, 48, colour=GOLDEN),
    # The thunder prison.
    "43011": S("cage", 200, 170), "43012": S("lightning", 96, 200, colour=VIOLET),
    "43013": S("halo", 200, 80, colour=VIOLET), "43014": S("spark", 96, 96, colour=VIOLET),
    "43015": S("cage", 176, 150, colour=THUNDER), "43016": S("explosion", 48, 48, colour=VIOLET),
    # Blades loose in the air (a still each, turned every way) and the flower slash.
    **{"%05d" % (46000 + k): S("sword", 64, 64, angle=22.5 * (k - 1), colour=style.WASH_STEEL)
       for k in range(1, 17)},
    "88001": S("blade", 96, 96, colour=(1.0, 0.55, 0.75)), "40002": S("glow", 64, 64, colour=(1.0, 0.55, 0.75)),
    "40003": S("explosion", 96, 96, colour=(1.0, 0.55, 0.75)),
    # Fire charges and their flames.
    "44001": S("fireball", 96, 48), "44002": S("smoke", 96, 64), "44003": S("explosion", 96, 96),
    **{"%05d" % (44004 + k): S("flame", 56, 80) for k in range(1, 8)},
    # Sword wheels.
    **{"%05d" % (48000 + k): S("wheel", 96, 96) for k in range(1, 17)},
    # The gate of life and death.
    "71001": S("portal", 192, 192), "71002": S("portal", 176, 176, light=style.lighter(SHADOW, 0.4), dark=style.PANEL),
    "71003": S("glow", 160, 160, colour=JADE),
    # The trigram array: its ground (shown three times its size: the six units the pieces fall over), lights,
    # the pieces that fall and burst.
    "80001": S("trigram", 128, 64), "80002": S("trigram", 128, 64, colour=FIRE),
    "80003": S("glow", 64, 64, colour=GOLDEN),
    "80004": S("halo", 48, 24, colour=GOLDEN), "80005": S("halo", 48, 24, colour=GOLDEN),
    "80006": S("halo", 48, 24, colour=GOLDEN),
    "80007": S("orb", 48, 48, colour=GOLDEN), "80008": S("explosion", 80, 80, colour=GOLDEN),
    # A unit hit by fire.
    "Burning": S("burning", 64, 72),
}


def jobs(world):
    names = sorted(SETS)
    out = []
    batch = 6
    for k in range(0, len(names), batch):
        group = names[k:k + batch]
        outputs, descs = [], []
        for name in group:
            desc = SETS[name]
            for lst, n in sorted(desc["lists"].items()):
                outputs.extend("MagicAnimObject/%s/%s_%d.png" % (name, lst, f) for f in range(n))
            descs.append([name, desc])
        out.append(Job("effects", "effects:%s" % group[0], outputs, "draw_sets", [descs]))
    return out


def draw_sets(paths, descs):
    at = 0
    for name, desc in descs:
        fn = KINDS[desc["kind"]]
        for lst, n in sorted(desc["lists"].items()):
            for f in range(n):
                rng = style.rng_for("effect", name, lst, f)
                if desc["kind"] == "clone":
                    s = fn(desc["w"], desc["h"], f / n, f, desc["p"], rng, lst)
                else:
                    s = fn(desc["w"], desc["h"], f / n, f, desc["p"], rng)
                style.save(s, paths[at])
                at += 1
