"""Maps drawn from each scenario's cities and roads, and the map's small pictures.

    Arts/Map/Map<n>            the strategy map of scenario n, one pixel a map unit: paper, ink hills and
                               woods away from the roads, the roads, a wash under every city
    Arts/Map/SmallMap<n>       the small map of the ruler screens (488 x 408, the panel less its frame),
                               stretched like the panel's city markers: x * 500 / map width - 6
    Arts/Map/SmallMapNew<n>    the same on gold-and-lacquer (the MapNew setting)
    Arts/Map/City0 .. City3    the city images by population band (a ruined fort, a town, a city, a great
                               city), drawn at twice the size the map shows
    UI/CityMarker, UI/GuanMarker   the small map's city and pass marks: bright vermilion and gold, so a lit
                               city (drawn as is) stands out from the others (drawn at half brightness)
    UI/PanelTexture            the lacquer the hub's panels are cut from
    Arts/Map/Terrain<n><S|U|A|W>  the battlefield under every place of map n in spring, summer, autumn and
                               winter, at half the map's size: flat colours of the campaign's terrain table,
                               no antialiasing (the game reads a pixel of it to choose the battlefield). Drawn
                               from the same hills, woods, roads and cities as Map<n>.
"""

import math

import style
from artgen import Job

SMALL_W, SMALL_H = 488, 408
POSES = ["Run", "Win", "Lose"]           # marching, victorious, fleeing
HEADINGS = ["Up", "Center", "Down"]
ARMY_FRAMES = 4
PANEL_INSET = 6

# The battlefield types of the campaign's terrain table and their exact colours: the game reads a pixel of
# a terrain picture and looks its colour up there.
TERRAIN_COLOURS = {
    1: (0xFF, 0x00, 0x00),  # streets of a town
    2: (0xCB, 0xB7, 0xFF),  # a ruler's palace city
    3: (0x00, 0x00, 0xFF),  # on the water, from the ships
    4: (0x83, 0x67, 0x47),  # mountains
    5: (0x00, 0xAB, 0x00),  # a road
    6: (0xFF, 0x87, 0x00),  # open plain
    7: (0xAF, 0xBF, 0x00),  # forest
    8: (0xBB, 0xB7, 0xB7),  # snow
    9: (0xFF, 0xBF, 0x00),  # desert
    10: (0x00, 0xC3, 0xFB),  # a pass
    11: (0xFF, 0x00, 0xFF),  # the great wall
}
STREET, PALACE, WATER, MOUNTAIN, ROAD, PLAIN, FOREST, SNOW, PASS, WALL = 1, 2, 3, 4, 5, 6, 7, 8, 10, 11
# The seasons' letters of the terrain pictures, and how far down the map (a fraction of its height) the
# snow lies on the open land and the roads: a last strip in spring, none in summer and autumn, the whole
# north in winter.
SEASONS = ["S", "U", "A", "W"]
SNOW_LINE = {"S": 0.12, "U": 0.0, "A": 0.0, "W": 0.45}
# A city whose name says it stands by the water (a ferry, an isle, a shoal, a bay, a lake, a pool, a shore,
# a ford) is fought for from the ships.
WATER_SIGNS = "渡洲汀渚湾湖潭浦津"
# Passes this near the northern edge (a fraction of the map's height) stand on the great wall.
WALL_LINE = 0.2
# Reach of each thing of the map around its place, in map units.
CITY_REACH, ROAD_REACH, TREE_REACH, HILL_REACH = 26, 9, 15, 16


def jobs(world):
    out = []
    by_index = {scen.index: scen for scen in world.scenarios}
    # The screens ask for a small map of each of the ten scenario slots; those without a scenario file get
    # the land without cities.
    for index in range(len(world.map_sizes)):
        scen = by_index.get(index)
        n = index + 1
        size = list(world.map_sizes[index])
        cities = [[c["pos"][0], c["pos"][1], c["population"]] for c in scen.cities] if scen else []
        roads = [[list(p) for p in r["points"]] for r in scen.paths] if scen else []
        if scen:
            out.append(Job("maps", "map:%d" % n, ["Arts/Map/Map%d.png" % n], "draw_map", [n, size, cities, roads]))
            out.append(Job("maps", "terrain:%d" % n, ["Arts/Map/Terrain%d%s.png" % (n, s) for s in SEASONS],
                           "draw_terrain", [n, size, cities, roads, terrain_cities(scen)]))
        for new in (False, True):
            key = "Arts/Map/SmallMap%s%d.png" % ("New" if new else "", n)
            out.append(Job("maps", "small:%s%d" % ("new" if new else "", n), [key], "draw_small_map",
                           [n, size, cities, roads, new]))
    for i in range(4):
        out.append(Job("maps", "city:%d" % i, ["Arts/Map/City%d.png" % i], "draw_city", [i]))
    out.append(Job("maps", "markers", ["UI/CityMarker.png", "UI/GuanMarker.png"], "draw_markers", []))
    out.append(Job("maps", "panel", ["UI/PanelTexture.png"], "draw_panel_texture", []))
    for pose, pose_name in enumerate(POSES):
        for heading, heading_name in enumerate(HEADINGS):
            key = "Troop/Army%s%s" % (pose_name, heading_name)
            out.append(Job("maps", "army:" + key, ["%s_%d.png" % (key, f) for f in range(ARMY_FRAMES)], "draw_army",
                           [pose, heading]))
    return out


def terrain_cities(scen):
    """The battlefield of each city, in the scenario's city order: a pass (on the great wall near the north),
    a ruler's seat (his palace), a city by the water (its ships) or a town's streets."""
    seats = {g["city"] for g in scen.generals if g["is_ruler"]}
    out = []
    for c in scen.cities:
        if c["population"] == 0:
            kind = "pass"
        elif c["name"] in seats:
            kind = "palace"
        elif any(ch in WATER_SIGNS for ch in c["name"]):
            kind = "water"
        else:
            kind = "street"
        out.append(kind)
    return out


def segment_distance(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def clear_of(p, cities, roads, room):
    for c in cities:
        if math.hypot(p[0] - c[0], p[1] - c[1]) < room * 1.6:
            return False
    for r in roads:
        for a, b in zip(r, r[1:]):
            if segment_distance(p, a, b) < room:
                return False
    return True


def peak(ctx, x, y, s, rng, colour=style.WASH_HILL, alpha=0.9):
    """An ink hill glyph: a ridge, its wash and a few texture strokes."""
    w = s * rng.uniform(0.9, 1.3)
    ctx.move_to(x - w, y)
    ctx.curve_to(x - w * 0.5, y - s * 0.3, x - w * 0.2, y - s * 1.0, x, y - s)
    ctx.curve_to(x + w * 0.25, y - s * 0.9, x + w * 0.55, y - s * 0.35, x + w, y)
    ctx.close_path()
    style.gradient_wash(ctx, 0, y - s, 0, y, style.darker(colour, 0.1), style.lighter(colour, 0.4), alpha)
    ctx.fill_preserve()
    style.ink(ctx, max(0.8, s * 0.07), style.INK, 0.75)
    for k in range(2):
        ctx.move_to(x - w * (0.1 + k * 0.25), y - s * (0.75 - k * 0.25))
        ctx.line_to(x - w * (0.25 + k * 0.25), y - s * (0.35 - k * 0.15))
        style.ink(ctx, max(0.6, s * 0.04), style.INK_SOFT, 0.6)


def tree(ctx, x, y, s, colour):
    ctx.arc(x, y - s, s * 0.7, 0, 2 * math.pi)
    style.wash(ctx, colour, 0.8, preserve=True)
    style.ink(ctx, 0.7, style.INK, 0.6)
    ctx.move_to(x, y - s * 0.4)
    ctx.line_to(x, y)
    style.ink(ctx, 0.8, style.WASH_WOOD, 0.9)


def scenery(ctx, w, h, sx, sy, cities, roads, rng, scale, palette, density=1.0, record=None):
    """Hills and woods where no road runs and no city stands (positions in map units, drawn scaled). With
    `record`, every hill (x, y, size) and tree (x, y) drawn is appended to it as ("hill" | "tree", x, y, size)
    in map units."""
    hill, wood = palette
    placed = 0
    tries = 0
    target = int(w * h / 9000 * density)
    while placed < target and tries < target * 12:
        tries += 1
        p = (rng.uniform(20, w - 20), rng.uniform(30, h - 10))
        if not clear_of(p, cities, roads, 34):
            continue
        placed += 1
        if rng.random() < 0.6:
            for k in range(rng.randint(1, 3)):
                size = rng.uniform(14, 26)
                if record is not None:
                    record.append(("hill", p[0] + k * 14, p[1] + k * 3, size))
                peak(ctx, (p[0] + k * 14) * sx, (p[1] + k * 3) * sy, size * scale, rng, hill)
        else:
            for k in range(rng.randint(3, 6)):
                tx, ty = p[0] + rng.uniform(-14, 14), p[1] + rng.uniform(-8, 8)
                if record is not None:
                    record.append(("tree", tx, ty, 4.5))
                tree(ctx, tx * sx, ty * sy, 4.5 * scale, wood)


def roads_path(ctx, roads, sx, sy):
    for r in roads:
        if len(r) < 2:
            continue
        ctx.move_to(r[0][0] * sx, r[0][1] * sy)
        for x, y in r[1:]:
            ctx.line_to(x * sx, y * sy)


def draw_roads(ctx, roads, sx, sy, outer, inner, w_outer, w_inner):
    roads_path(ctx, roads, sx, sy)
    style.ink(ctx, w_outer, outer, 0.95)
    roads_path(ctx, roads, sx, sy)
    style.ink(ctx, w_inner, inner, 0.95)


def map_land(ctx, w, h, n, cities, roads, record=None):
    """The paper, the washes of the lands and the hills and woods of map n: what draw_map lays down before
    the roads and cities. The terrain pictures replay it on a one-pixel surface to learn where every hill
    and tree of the map stands."""
    rng = style.rng_for("map", n)
    style.paper(ctx, w, h, rng, vignette=0.3)
    # Broad washes of green and ochre for the lands.
    for _ in range(18):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(120, 320)
        g = style.cairo.RadialGradient(x, y, 0, x, y, r)
        c = style.WASH_HILL if rng.random() < 0.6 else style.WASH_FIELD
        g.add_color_stop_rgba(0, *c, 0.28)
        g.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(g)
        ctx.paint()
    scenery(ctx, w, h, 1, 1, cities, roads, rng, 1.0, (style.WASH_HILL, style.darker(style.WASH_HILL, 0.25)),
            record=record)


def draw_map(paths, n, size, cities, roads):
    w, h = int(size[0]), int(size[1])
    s, ctx = style.surface(w, h)
    map_land(ctx, w, h, n, cities, roads)
    draw_roads(ctx, roads, 1, 1, style.mix(style.WASH_WOOD, style.INK, 0.3), style.mix(style.WASH_FIELD, style.PAPER, 0.4),
               7, 3)
    for x, y, _pop in cities:
        g = style.cairo.RadialGradient(x, y, 0, x, y, 22)
        g.add_color_stop_rgba(0, *style.INK_SOFT, 0.4)
        g.add_color_stop_rgba(1, *style.INK_SOFT, 0)
        ctx.set_source(g)
        ctx.arc(x, y, 22, 0, 2 * math.pi)
        ctx.fill()
    style.frame(ctx, w, h, 8, 8)
    style.save(s, paths[0])


def draw_small_map(paths, n, size, cities, roads, new):
    w, h = SMALL_W, SMALL_H
    s, ctx = style.surface(w, h)
    rng = style.rng_for("small", n)
    mw, mh = size
    sx = (w + 2 * PANEL_INSET) / mw
    sy = (h + 2 * PANEL_INSET) / mh
    ctx.save()
    ctx.translate(-PANEL_INSET, -PANEL_INSET)
    if new:
        style.gradient_wash(ctx, 0, 0, 0, h, style.lighter(style.PANEL, 0.15), style.PANEL)
        ctx.paint()
        for _ in range(10):
            x, y = rng.uniform(0, w), rng.uniform(0, h)
            g = style.cairo.RadialGradient(x, y, 0, x, y, rng.uniform(60, 140))
            g.add_color_stop_rgba(0, *style.GOLD_DEEP, 0.12)
            g.add_color_stop_rgba(1, *style.GOLD_DEEP, 0)
            ctx.set_source(g)
            ctx.paint()
        scenery(ctx, mw, mh, sx, sy, cities, roads, rng, 0.45, (style.mix(style.GOLD_DEEP, style.PANEL, 0.4),
                                                                style.mix(style.GOLD_DEEP, style.PANEL, 0.55)), 0.5)
        draw_roads(ctx, roads, sx, sy, style.darker(style.GOLD_DEEP, 0.3), style.GOLD, 3.2, 1.4)
    else:
        style.paper(ctx, w + 12, h + 12, rng, vignette=0.3)
        scenery(ctx, mw, mh, sx, sy, cities, roads, rng, 0.45, (style.WASH_HILL, style.darker(style.WASH_HILL, 0.25)),
                0.5)
        draw_roads(ctx, roads, sx, sy, style.mix(style.WASH_WOOD, style.INK, 0.3),
                   style.mix(style.WASH_FIELD, style.PAPER, 0.4), 3.4, 1.4)
    # A faint ring where each city's marker will sit.
    for x, y, _pop in cities:
        ctx.arc(x * sx, y * sy, 8, 0, 2 * math.pi)
        ctx.set_source_rgba(*(style.GOLD if new else style.INK_SOFT), 0.35)
        ctx.set_line_width(1.2)
        ctx.stroke()
    ctx.restore()
    style.save(s, paths[0])


def draw_city(paths, band):
    size = [44, 56, 68, 84][band]
    s, ctx = style.surface(size, size)
    u = size / 44.0
    wall = style.WASH_STONE if band == 0 else style.mix(style.WASH_STONE, style.PAPER_DEEP, 0.4)
    roof_c = style.INK_SOFT if band == 0 else style.mix(style.SEAL, style.INK, 0.3)
    # The wall ring seen from above at a slant.
    ctx.move_to(2 * u, size * 0.55)
    ctx.line_to(size - 2 * u, size * 0.55)
    ctx.line_to(size - 2 * u, size - 3 * u)
    ctx.line_to(2 * u, size - 3 * u)
    ctx.close_path()
    style.gradient_wash(ctx, 0, size * 0.55, 0, size, style.lighter(wall, 0.2), style.darker(wall, 0.3))
    ctx.fill_preserve()
    style.ink(ctx, 1.6 * u)
    x = 2 * u
    while x < size - 5 * u:
        ctx.rectangle(x, size * 0.55 - 3 * u, 3 * u, 3 * u)
        x += 5.5 * u
    style.wash(ctx, wall, 1.0, preserve=False)
    if band == 0:
        # Broken crenels: a gap in the wall.
        ctx.rectangle(size * 0.6, size * 0.52, size * 0.14, size * 0.12)
        ctx.set_source_rgba(0, 0, 0, 0)
        ctx.set_operator(style.cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(style.cairo.OPERATOR_OVER)
    # The gate.
    ctx.move_to(size / 2 - 5 * u, size - 3 * u)
    ctx.line_to(size / 2 - 5 * u, size * 0.7)
    ctx.arc(size / 2, size * 0.7, 5 * u, math.pi, 0)
    ctx.line_to(size / 2 + 5 * u, size - 3 * u)
    ctx.close_path()
    style.wash(ctx, style.INK, 0.9, preserve=False)
    # Roofs, one more per band.
    for i in range(band + 1):
        rw = size * (0.7 - i * 0.13)
        ry = size * (0.4 - i * 0.12)
        rh = size * 0.13
        x0 = (size - rw) / 2
        ctx.move_to(x0 - rw * 0.12, ry + rh)
        ctx.curve_to(x0, ry + rh * 0.9, x0 + rw * 0.1, ry + rh * 0.6, x0 + rw * 0.15, ry)
        ctx.line_to(x0 + rw * 0.85, ry)
        ctx.curve_to(x0 + rw * 0.9, ry + rh * 0.6, x0 + rw, ry + rh * 0.9, x0 + rw * 1.12, ry + rh)
        ctx.close_path()
        style.fill_outline(ctx, roof_c, 1.3 * u)
        ctx.rectangle(x0 + rw * 0.15, ry + rh, rw * 0.7, size * 0.55 - ry - rh if i == 0 else rh * 0.8)
        style.fill_outline(ctx, style.mix(style.SEAL, style.PAPER_DEEP, 0.5), 1.0 * u)
    style.save(s, paths[0])


def draw_markers(paths):
    for k, path in enumerate(paths):
        s, ctx = style.surface(32, 32)
        if k == 0:
            ctx.arc(16, 16, 13, 0, 2 * math.pi)
        else:
            ctx.move_to(16, 2)
            ctx.line_to(30, 16)
            ctx.line_to(16, 30)
            ctx.line_to(2, 16)
            ctx.close_path()
        g = style.cairo.RadialGradient(14, 13, 1, 16, 16, 15)
        g.add_color_stop_rgb(0, 1.0, 0.98, 0.86)
        g.add_color_stop_rgb(0.55, 1.0, 0.78, 0.25)
        g.add_color_stop_rgb(1, 0.95, 0.45, 0.12)
        ctx.set_source(g)
        ctx.fill_preserve()
        style.ink(ctx, 4, style.INK)
        style.save(s, path)


def draw_panel_texture(paths):
    s, ctx = style.surface(64, 64)
    rng = style.rng_for("panel")
    ctx.set_source_rgba(*style.mix(style.PANEL, style.WASH_NIGHT, 0.45), 0.93)
    ctx.paint()
    for _ in range(40):
        y = rng.uniform(0, 64)
        ctx.move_to(0, y)
        ctx.curve_to(20, y + rng.uniform(-2, 2), 44, y + rng.uniform(-2, 2), 64, y)
        style.ink(ctx, rng.uniform(0.4, 1.0), style.GOLD_DEEP, 0.06)
    style.save(s, paths[0])


def soldier(ctx, x, y, pose, frame, facing, k):
    """One ink soldier, 2x scale: a conical hat, a coat, legs that stride with the frame, a spear or a flag."""
    step = math.sin((frame + k) * math.pi / 2) * 3
    coat = [style.mix(style.WASH_STONE, style.INK, 0.1), style.mix(style.GOLD_DEEP, style.PAPER_DEEP, 0.3),
            style.mix(style.WASH_STONE, style.PAPER, 0.2)][pose]
    lean = 3 if pose == 0 else (-2 if pose == 2 else 0)
    for side in (-1, 1):
        ctx.move_to(x + side * 2, y + 12)
        ctx.line_to(x + side * 2 + side * step * 0.8, y + 22)
        style.ink(ctx, 2.6, style.INK)
    ctx.move_to(x - 6 + lean * facing, y - 2)
    ctx.line_to(x + 6 + lean * facing, y - 2)
    ctx.line_to(x + 7, y + 13)
    ctx.line_to(x - 7, y + 13)
    ctx.close_path()
    style.fill_outline(ctx, coat, 1.3)
    ctx.arc(x + lean * facing, y - 6, 4, 0, 2 * math.pi)
    style.fill_outline(ctx, style.SKIN, 1.1)
    ctx.move_to(x - 8 + lean * facing, y - 7)
    ctx.line_to(x + lean * facing, y - 14)
    ctx.line_to(x + 8 + lean * facing, y - 7)
    ctx.close_path()
    style.fill_outline(ctx, style.mix(style.WASH_FIELD, style.INK, 0.3), 1.0)
    if pose == 1 and k == 1:
        ctx.move_to(x + 6 * facing, y + 10)
        ctx.line_to(x + 6 * facing, y - 24)
        style.ink(ctx, 1.6, style.WASH_WOOD)
        ctx.rectangle(x + 6 * facing if facing > 0 else x + 6 * facing - 12, y - 24, 12, 8 + (frame % 2))
        style.fill_outline(ctx, style.SEAL, 1.0)
    elif pose != 2:
        ctx.move_to(x + 5 * facing, y + 14)
        ctx.line_to(x + 12 * facing, y - 20)
        style.ink(ctx, 1.4, style.WASH_WOOD)
        ctx.move_to(x + 12 * facing, y - 20)
        ctx.line_to(x + 13.5 * facing, y - 27)
        style.ink(ctx, 2.2, style.WASH_STEEL)


def draw_army(paths, pose, heading):
    """Three soldiers in file, the front one leading the way of march (up, sideways or down the map)."""
    for frame, path in enumerate(paths):
        s, ctx = style.surface(72, 72)
        order = range(3) if heading != 0 else range(2, -1, -1)
        for k in order:
            x = 16 + k * 19 - (0 if heading == 1 else k * 5)
            y = 36 + (-k * 4 if heading == 0 else (k * 4 if heading == 2 else 0))
            if pose == 1:
                y -= 3 if (frame + k) % 2 else 0
            soldier(ctx, x, y, pose, frame, 1 if heading != 0 else -1, k)
        style.save(s, path)


def draw_terrain(paths, n, size, cities, roads, kinds):
    """The terrain pictures of map n, one a season: flat colours of TERRAIN_COLOURS at half the map's size,
    without antialiasing. Open land is plain (snow north of the season's snow line), the roads are roads,
    every hill of the map is mountain and every tree forest (a little beyond its drawing, so a road between
    hills is a mountain road), and every city is its own kind."""
    w, h = int(size[0]), int(size[1])
    features = []
    dummy, dctx = style.surface(1, 1)
    map_land(dctx, w, h, n, cities, roads, record=features)
    tw, th = w // 2, h // 2
    for season, path in zip(SEASONS, paths):
        s = style.cairo.ImageSurface(style.cairo.FORMAT_RGB24, tw, th)
        ctx = style.cairo.Context(s)
        ctx.set_antialias(style.cairo.ANTIALIAS_NONE)
        ctx.set_line_cap(style.cairo.LINE_CAP_ROUND)
        ctx.set_line_join(style.cairo.LINE_JOIN_ROUND)
        # The game reads row (h - y) / 2 from the bottom for a map pixel row y: one row above y / 2.
        ctx.translate(0, -1)
        ctx.scale(0.5, 0.5)
        snow = SNOW_LINE[season] * h

        def paint(kind):
            ctx.set_source_rgb(*(c / 255.0 for c in TERRAIN_COLOURS[kind]))

        paint(PLAIN)
        ctx.paint()
        if snow > 0:
            paint(SNOW)
            ctx.rectangle(-4, -4, w + 8, snow + 4)
            ctx.fill()
        # Roads: snowy ones north of the snow line.
        ctx.set_line_width(ROAD_REACH * 2)
        for kind, clip in ((ROAD, (snow, h + 8)), (SNOW, (-8, snow))):
            if clip[1] <= clip[0]:
                continue
            ctx.save()
            ctx.rectangle(-8, clip[0], w + 16, clip[1] - clip[0])
            ctx.clip()
            roads_path(ctx, [r for r in roads], 1, 1)
            paint(kind)
            ctx.stroke()
            ctx.restore()
        for kind, x, y, r in features:
            if kind == "tree":
                ctx.arc(x, y - r, TREE_REACH, 0, 2 * math.pi)
                paint(FOREST)
            else:
                ctx.arc(x, y - r * 0.45, r * 1.1 + HILL_REACH, 0, 2 * math.pi)
                paint(MOUNTAIN)
            ctx.fill()
        for (x, y, _pop), kind in zip(cities, kinds):
            if kind == "pass":
                paint(WALL if y < WALL_LINE * h else PASS)
            else:
                paint({"palace": PALACE, "water": WATER, "street": STREET}[kind])
            ctx.arc(x, y, CITY_REACH, 0, 2 * math.pi)
            ctx.fill()
        s.flush()
        picture = style.Image.frombuffer("RGBA", (tw, th), bytes(s.get_data()), "raw", "BGRA", s.get_stride(),
                                         1).convert("RGB")
        allowed = set(TERRAIN_COLOURS.values())
        used = {c for _, c in picture.getcolors(1 << 16)}
        if not used <= allowed:
            raise ValueError("terrain picture %s holds colours outside the table: %s" % (path, used - allowed))
        picture.save(path, "PNG", compress_level=9)
