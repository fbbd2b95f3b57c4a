"""The scenarios: maps, rulers, cities and passes, roads and generals, built from fixed seeds."""

import math
import random

import names
import tables
import texts

# Start years of the ten scenario indexes (only the first five have scenario files).
START_YEARS = [312, 319, 327, 336, 345, 353, 361, 370, 378, 386]
ERA_TITLES = ["烽起", "争衡", "逐鹿", "狼烟", "归一", "定鼎", "承平", "安澜", "熙和", "清晏"]
SCENARIO_TITLES = ["九州烽起", "南北争衡", "三江逐鹿", "西陲狼烟", "天下归一"]
MAP_SIZES = [(1500, 780), (1480, 760), (1500, 770), (1480, 780), (1520, 760),
             (1500, 780), (1500, 780), (1500, 780), (1500, 780), (1500, 780)]

# Rulers: (flag number, music track (0: not playable), behaviour type, cities, generals).
RULER_TABLE = [
    [(1, 10, 0, 4, 34), (2, 11, 0, 4, 24), (3, 12, 2, 3, 15), (4, 13, 1, 3, 12), (5, 14, 0, 3, 11),
     (6, 10, 3, 2, 11), (7, 11, 1, 2, 9), (8, 12, 2, 2, 11), (9, 13, 1, 2, 11)],
    [(1, 10, 0, 5, 34), (2, 11, 0, 4, 22), (3, 12, 1, 4, 14), (4, 13, 2, 3, 10), (5, 14, 1, 2, 11),
     (6, 10, 0, 2, 11)],
    [(1, 11, 0, 5, 40), (2, 12, 0, 5, 26), (3, 13, 1, 4, 19), (4, 14, 2, 3, 12), (5, 0, 1, 3, 10)],
    [(1, 12, 0, 5, 40), (2, 13, 0, 4, 24), (3, 14, 1, 4, 18), (4, 10, 2, 4, 12), (5, 11, 1, 3, 10)],
    [(1, 13, 0, 5, 38), (2, 14, 0, 4, 22), (3, 10, 1, 3, 13), (4, 11, 2, 3, 10), (5, 12, 1, 3, 9),
     (6, 13, 0, 2, 9)],
]
PASS_COUNTS = [6, 5, 5, 5, 5]
CITY_COUNTS = [30, 26, 26, 26, 26]          # cities and passes together
BANDIT_GENERALS = [4, 3, 3, 3, 3]           # serving the bandits, in their stronghold
FREE_COUNTS = [18, 16, 16, 16, 16]              # free persons ("野")
LATER_COUNTS = [12, 10, 10, 10, 10]             # not yet appeared ("未")

SKILL_SLOT_LEVELS = [1, 5, 10, 16, 22, 30, 38, 46]
WISE_SLOT_LEVELS = [1, 4, 9, 14, 20, 27, 35, 44]


def next_exp(level):
    """Experience total at which a level ends."""
    if level < 1:
        return 0
    return (level * level - level * (level + 1) // 2) * 137 + level * 120


def exp_for_level(level, rng):
    if level <= 1:
        return rng.randrange(0, 100)
    lo, hi = next_exp(level - 1), next_exp(level)
    return lo + rng.randrange(0, max(1, (hi - lo) // 3))


def pop_band(p):
    if p == 0:
        return 0
    if p < 30000:
        return 1
    if p < 300000:
        return 2
    if p < 500000:
        return 3
    return 4


def general_max(pop):
    return [5, 7, 9, 12, 15][pop_band(pop)]


class Names:
    """Unique person names over all scenarios."""

    def __init__(self, rng):
        self.rng = rng
        self.used = set()
        for scen in names.RULERS:
            self.used.update(scen)
        for scen in names.BOSS_NAMES:
            for lst in scen.values():
                self.used.update(lst)

    def person(self, female=False, surname=None):
        rng = self.rng
        for _ in range(10000):
            sur = surname or rng.choice(names.SURNAMES)
            if female:
                name = sur + rng.choice(names.FEMALE_FIRST) + rng.choice(names.FEMALE_SECOND)
            elif rng.random() < 0.12:
                name = sur + rng.choice(names.MALE_SECOND)
            else:
                name = sur + rng.choice(names.MALE_FIRST) + rng.choice(names.MALE_SECOND)
            if len(set(name)) < len(name):
                continue
            if name in self.used or name in names.FAMOUS:
                continue
            self.used.add(name)
            return name
        raise RuntimeError("out of names")


# ---------------------------------------------------------------------------------------------
# Map.

def layout(rng, n, w, h, margin=60):
    pts = [(rng.uniform(margin, w - margin), rng.uniform(margin, h - margin))]
    while len(pts) < n:
        best, best_d = None, -1
        for _ in range(40):
            c = (rng.uniform(margin, w - margin), rng.uniform(margin, h - margin))
            d = min(math.dist(c, p) for p in pts)
            if d > best_d:
                best, best_d = c, d
        pts.append(best)
    return [(int(round(x)), int(round(y))) for x, y in pts]


def road_graph(pts):
    """Relative neighbourhood graph plus the shorter edges of the Gabriel graph (planar)."""
    n = len(pts)
    d = [[math.dist(pts[i], pts[j]) for j in range(n)] for i in range(n)]
    rng_edges, gabriel = set(), set()
    for i in range(n):
        for j in range(i + 1, n):
            dij = d[i][j]
            if all(max(d[i][k], d[j][k]) >= dij for k in range(n) if k not in (i, j)):
                rng_edges.add((i, j))
            mid = ((pts[i][0] + pts[j][0]) / 2, (pts[i][1] + pts[j][1]) / 2)
            if all(math.dist(mid, pts[k]) >= dij / 2 for k in range(n) if k not in (i, j)):
                gabriel.add((i, j))
    lengths = sorted(d[i][j] for i, j in rng_edges)
    median = lengths[len(lengths) // 2]
    edges = set(rng_edges)
    deg = [0] * n
    for i, j in edges:
        deg[i] += 1
        deg[j] += 1
    for i, j in sorted(gabriel - rng_edges, key=lambda e: d[e[0]][e[1]]):
        if d[i][j] <= 1.3 * median and deg[i] < 4 and deg[j] < 4:
            edges.add((i, j))
            deg[i] += 1
            deg[j] += 1
    return sorted(edges)


def neighbours(n, edges):
    nb = [set() for _ in range(n)]
    for i, j in edges:
        nb[i].add(j)
        nb[j].add(i)
    return nb


def connected(n, edges):
    nb = neighbours(n, edges)
    seen, todo = {0}, [0]
    while todo:
        for k in nb[todo.pop()]:
            if k not in seen:
                seen.add(k)
                todo.append(k)
    return len(seen) == n


def assign_regions(rng, pts, edges, targets):
    """Grow one contiguous region per ruler from spread-out capitals; None when it fails."""
    n = len(pts)
    nb = neighbours(n, edges)
    order = sorted(range(len(targets)), key=lambda r: -targets[r])
    capitals = {}
    first = rng.randrange(n)
    capitals[order[0]] = first
    for r in order[1:]:
        taken = list(capitals.values())
        cand = max((i for i in range(n) if i not in taken),
                   key=lambda i: (min(math.dist(pts[i], pts[c]) for c in taken), -i))
        capitals[r] = cand
    owner = [None] * n
    regions = {r: [capitals[r]] for r in capitals}
    for r, c in capitals.items():
        owner[c] = r
    progress = True
    while progress:
        progress = False
        for r in order:
            if len(regions[r]) >= targets[r]:
                continue
            frontier = sorted({k for c in regions[r] for k in nb[c] if owner[k] is None})
            if not frontier:
                continue
            k = min(frontier, key=lambda i: (math.dist(pts[i], pts[capitals[r]]), i))
            owner[k] = r
            regions[r].append(k)
            progress = True
    if any(len(regions[r]) != targets[r] for r in regions):
        return None
    return owner, capitals, regions


def road_points(rng, a, b):
    d = math.dist(a, b)
    n_mid = max(1, int(round(d / 70)))
    amp = rng.uniform(-0.06, 0.06) * d
    px, py = -(b[1] - a[1]) / d, (b[0] - a[0]) / d
    pts = [a]
    for k in range(1, n_mid + 1):
        t = k / (n_mid + 1)
        off = amp * math.sin(math.pi * t)
        pts.append((int(round(a[0] + (b[0] - a[0]) * t + px * off)),
                    int(round(a[1] + (b[1] - a[1]) * t + py * off))))
    pts.append(b)
    length = sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))
    return pts, int(round(length))


# ---------------------------------------------------------------------------------------------
# Generals.

class General:
    def __init__(self, name):
        self.name = name
        self.face = ""
        self.str = 50
        self.int = 50
        self.hp = 100
        self.mp = 50
        self.loyal = 80
        self.spirit = 80
        self.pos = ["未"] * 10
        self.status = "登"
        self.level = 1
        self.exp = 0
        self.city = ""
        self.weapon = ""
        self.horse = ""
        self.thing = ""
        self.battle_array = []
        self.use_battle_array = ""
        self.force = []
        self.use_force = ""
        self.loyal_king = None
        self.blood = None
        self.constancy = 5
        self.type = 1
        self.skills = [(-1, -1)] * 8
        self.wises = [(-1, -1)] * 8
        self.drop = None
        self.captured = None
        self.sex = 0
        self.hides = [(-1, -1)] * 3
        self.probability = 0
        self.passive = 0
        self.passive_num = 2
        self.klass = 0
        self.boss = -1
        self.biography = ""
        self.lines = None
        self.ms_lines = 1
        self.pos_time = None
        self.king = ""  # the ruler he will serve (for planning only; the loader derives it)


def _skill_pools():
    order = tables.skill_script_order()
    num_of = {s: i + 1 for i, s in enumerate(order)}
    tier = {}
    for fam in tables.SKILL_FAMILIES:
        scripts, mps = fam[0], fam[3]
        for k, s in enumerate(scripts):
            if len(scripts) == 1:
                t = 1 if mps[k] <= 30 else (2 if mps[k] <= 55 else 3)
            else:
                t = 1 + int(round(k * 2 / (len(scripts) - 1)))
            tier[num_of[s]] = t
    warrior_scripts = {502, 514, 537, 543, 546, 564, 587, 548, 575, 593, 550, 577, 602, 552, 553, 581,
                       558, 592, 609, 598, 600, 608, 605, 559, 574, 596, 567, 586, 555, 576, 597, 545,
                       572, 590, 561, 570, 595, 506, 518, 535, 509, 523}
    official_scripts = set(range(501, 610)) - {544} - (warrior_scripts - {509, 523, 545, 572, 590})
    pools = {}
    for klass, scripts in ((0, warrior_scripts), (1, official_scripts), (2, set(range(501, 610)) - {544})):
        for t in (1, 2, 3):
            pools[(klass, t)] = sorted(num_of[s] for s in scripts if tier[num_of[s]] == t)
    return pools, tier


SKILL_POOLS, SKILL_TIER = _skill_pools()
CHAIN_AND_COMBO = list(range(109, 109 + len(tables.CHAIN_SKILLS) + len(tables.COMBO_SKILLS)))
for _n in CHAIN_AND_COMBO:
    SKILL_TIER[_n] = 3

STRATAGEMS = tables.stratagems()
WISE_BY_LEVEL = {1: [], 2: [], 3: []}
for _i, _s in enumerate(STRATAGEMS):
    WISE_BY_LEVEL[_s[2]].append(_i + 1)

PASSIVE_CHOICES = [1, 1, 9, 9, 46, 14, 3, 49, 10, 62, 23, 0]

# Weapon chains by kind, in rising level: (item name, level).
WEAPON_CHAINS = {
    0: ["铁剑", "精钢剑", "寒霜剑", "流光剑"],
    1: ["环首刀", "雁翎刀", "断浪刀", "赤焰刀"],
    2: ["木杆枪", "点钢枪", "游龙枪", "破阵枪"],
    3: ["铁斧", "开山斧", "裂地戟", "撼天戟"],
    "official": ["文士剑", "玉骨扇", "鹤羽扇"],
}
HORSE_CHAIN = ["驮马", "黄骠马", "青骢马", "白龙驹"]
THINGS = ["皮甲", "铁甲", "明光铠", "竹简兵书", "阵图详解", "韬略秘要", "铜铃", "银铃", "金铃", "护身符",
          "玉佩", "药囊", "护心镜", "战鼓", "号角", "将军令", "虎纹战袍", "凤翎冠"]

# Troop types by code with the level from which a general may know them.
TROOP_LEVEL = {"步": 1, "枪": 1, "弓": 1, "骑": 1, "弩": 8, "甲": 12, "射": 15, "藤": 10, "山": 8,
               "船": 6, "火": 12, "投": 15, "兽": 25, "车": 20, "象": 30, "机": 35}
FORMATION_LEVEL = [1, 1, 5, 8, 10, 12, 15, 18, 20]


class Builder:
    def __init__(self, index, item_by_name, namer):
        self.index = index
        self.rng = random.Random(7919 * (index + 1) + 17)
        self.items = item_by_name
        self.namer = namer

    # --- equipment ------------------------------------------------------------------------
    def can_use(self, g, item):
        it = self.items[item]
        if it.exclusive:
            return False
        if g.level < it.level:
            return False
        if it.klass == 1 and g.klass == 0:
            return False
        if it.klass == 0 and g.klass == 1:
            return False
        if it.attrib == "ONLYONE":
            return False
        cond = it.condition
        if cond:
            if cond == "武力＞80和智力＞50":
                return g.str > 80 and g.int > 50
            if cond == "智力≥90":
                return g.int >= 90
            if cond == "武力＜60":
                return g.str < 60
            if cond == "败场数≤5":
                return True
            return False
        return True

    def equip(self, g, kind=None):
        rng = self.rng
        if kind is None:
            kind = "official" if g.klass == 1 else rng.choice([0, 1, 2, 3] if g.klass == 0 else [0, 1, 2, "official"])
        slack = rng.randrange(0, 8)
        chain = WEAPON_CHAINS[kind]
        choice = chain[0]
        for name in chain:
            if self.items[name].level <= max(1, g.level - slack) and self.can_use(g, name):
                choice = name
        if g.sex == 1 and rng.random() < 0.5:
            for name in ("柳叶刀", "绣鸾剑"):
                if self.can_use(g, name):
                    choice = name
        elif g.klass != 1 and rng.random() < 0.15:
            extra = [n for n in ("双锋剑", "狼牙棒", "流星锤", "霜月刀", "柳叶刀", "短匕") if self.can_use(g, n)]
            if extra:
                choice = rng.choice(extra)
        g.weapon = choice
        horse = HORSE_CHAIN[0]
        for name in HORSE_CHAIN:
            if self.items[name].level <= max(1, g.level - rng.randrange(0, 6)):
                horse = name
        if g.level >= 34 and rng.random() < 0.4:
            horse = rng.choice(["追风驹", "炎鬃马"])
        g.horse = horse
        if rng.random() < 0.45:
            options = [t for t in THINGS if self.can_use(g, t)]
            g.thing = rng.choice(options)

    def troops(self, g, extra=()):
        rng = self.rng
        base = ["步", "枪", "弓", "骑"] if g.klass != 1 else ["步", "弓"]
        known = [c for c in base if rng.random() < 0.75] or ["步"]
        special = [c for c, lv in TROOP_LEVEL.items() if lv <= g.level and c not in base]
        rng.shuffle(special)
        known += special[: rng.randrange(0, 3)]
        known += [c for c in extra if c not in known]
        order = [t[1] for t in tables.TROOPS]
        known = sorted(set(known), key=order.index)
        g.force = known
        g.use_force = known[-1] if rng.random() < 0.6 else rng.choice(known)
        codes = [f[1] for f in tables.FORMATIONS]
        forms = [codes[0]] + [codes[k] for k in range(1, 9) if FORMATION_LEVEL[k] <= g.level and rng.random() < 0.4]
        g.battle_array = forms
        g.use_battle_array = rng.choice(forms)

    def abilities(self, g, n_skills=None, n_wise=None, strong=False):
        rng = self.rng
        if n_skills is None:
            n_skills = min(8, 2 + g.level // 6 + rng.randrange(0, 3))
        slots = []
        used = set()
        for k in range(n_skills):
            tier = 1 if k < 3 else (2 if k < 6 else 3)
            if strong and k >= 2:
                tier = min(3, tier + 1)
            pool = [s for s in SKILL_POOLS[(g.klass, tier)] if s not in used]
            s = rng.choice(pool)
            used.add(s)
            slots.append((SKILL_SLOT_LEVELS[k], s))
        g.skills = slots + [(-1, -1)] * (8 - len(slots))
        if n_wise is None:
            iq = g.int
            n_wise = (rng.randrange(5, 8) if iq >= 85 else rng.randrange(3, 6) if iq >= 70
                      else rng.randrange(2, 4) if iq >= 50 else rng.randrange(1, 3))
        slots = []
        used = set()
        for k in range(n_wise):
            lvl = 1 if k < 3 else (2 if k < 6 else 3)
            pool = [w for w in WISE_BY_LEVEL[lvl] if w not in used]
            w = rng.choice(pool)
            used.add(w)
            slots.append((WISE_SLOT_LEVELS[k], w))
        g.wises = slots + [(-1, -1)] * (8 - len(slots))
        g.passive = rng.choice(PASSIVE_CHOICES)
        g.passive_num = rng.choice([1, 2, 2, 3])
        if rng.random() < 0.45 or strong:
            g.probability = rng.randrange(15, 41)
            props = rng.sample(range(1, 51), rng.choice([1, 1, 2, 3]))
            g.hides = [(p, tables.HIDDEN_VALUE[p]) for p in props] + [(-1, -1)] * (3 - len(props))

    # --- one general ------------------------------------------------------------------------
    def make(self, klass=None, level=None, female=None, name=None, quality=0):
        rng = self.rng
        if female is None:
            female = rng.random() < 0.12
        g = General(name or self.namer.person(female))
        g.sex = 1 if female else 0
        if klass is None:
            klass = rng.choices([0, 1, 2], weights=[55, 25, 20])[0]
        g.klass = klass
        boost = 8 * quality
        if klass == 0:
            g.str = min(100, rng.randrange(55, 93) + boost)
            g.int = rng.randrange(15, 66)
        elif klass == 1:
            g.str = rng.randrange(15, 56)
            g.int = min(100, rng.randrange(65, 94) + boost)
        else:
            g.str = min(100, rng.randrange(60, 86) + boost // 2)
            g.int = min(100, rng.randrange(60, 86) + boost // 2)
        g.level = level if level is not None else rng.randrange(3, 26)
        g.exp = exp_for_level(g.level, rng)
        g.hp = int(70 + g.str * 1.1 + rng.randrange(0, 40))
        g.mp = int(30 + g.int * 1.2 + rng.randrange(0, 30))
        g.loyal = rng.randrange(65, 101)
        g.spirit = rng.randrange(60, 101)
        g.constancy = rng.randrange(0, 10)
        g.type = rng.randrange(13, 16) if female else rng.randrange(1, 13)
        g.ms_lines = rng.randrange(1, len(texts.INSTANT_KILL_LINES) + 1)
        g.biography = "%s，%s，%s，%s。" % (g.name, rng.choice(texts.BIO_ORIGIN), rng.choice(texts.BIO_TRAIT),
                                          rng.choice(texts.BIO_DEED))
        self.equip(g)
        self.troops(g)
        self.abilities(g, strong=quality > 0)
        if g.level >= 28 and rng.random() < 0.5:
            g.drop = 2001
        elif g.klass == 1 and g.level >= 18 and rng.random() < 0.4:
            g.drop = 2004
        elif rng.random() < 0.15:
            g.drop = 2000
        return g


def build_scenario(index, item_by_name, namer, guest_counter):
    b = Builder(index, item_by_name, namer)
    rng = b.rng
    w, h = MAP_SIZES[index]
    plan = RULER_TABLE[index]
    ruler_names = names.RULERS[index][:-1]
    bandit_name = names.RULERS[index][-1]
    n_nodes = CITY_COUNTS[index]
    targets = [s[3] for s in plan]

    # Map and regions: draw layouts until the regions grow to their sizes and enough is left over.
    for _attempt in range(500):
        pts = layout(rng, n_nodes, w, h)
        edges = road_graph(pts)
        if not connected(n_nodes, edges):
            continue
        res = assign_regions(rng, pts, edges, targets)
        if res is None:
            continue
        owner, capitals, regions = res
        free = [i for i in range(n_nodes) if owner[i] is None]
        if len(free) < 3:
            continue
        nb = neighbours(n_nodes, edges)
        # The bandits' stronghold: the free place farthest from every capital.
        base = max(free, key=lambda i: (min(math.dist(pts[i], pts[c]) for c in capitals.values()), i))
        if not nb[base]:
            continue
        break
    else:
        raise RuntimeError("no map for scenario %d" % index)
    owner[base] = "bandits"
    free = [i for i in range(n_nodes) if owner[i] is None]

    # Passes: the stronghold, one free place, and owned border places that are not capitals.
    passes = {base}
    free_pass = [i for i in free if 2 <= len(nb[i]) <= 3]
    if free_pass:
        passes.add(rng.choice(sorted(free_pass)))
    border = [i for i in range(n_nodes) if isinstance(owner[i], int) and i not in capitals.values()
              and len({owner[k] for k in nb[i]} - {owner[i]}) >= 1 and 2 <= len(nb[i]) <= 4]
    rng.shuffle(border)
    for i in border:
        if len(passes) >= PASS_COUNTS[index]:
            break
        r = owner[i]
        # A ruler's passes stay few (one, or his place count less two), so most of his places are cities.
        if sum(1 for k in regions[r] if k in passes) >= max(1, len(regions[r]) - 2):
            continue
        passes.add(i)

    # City order: rulers' places (capital first), the stronghold, free places.
    city_order = []
    for r in range(len(plan)):
        city_order += [capitals[r]] + sorted(k for k in regions[r] if k != capitals[r])
    city_order += [base] + sorted(free)
    cities = {}
    city_names = names.CITIES[:]
    pass_names = names.PASSES[:]
    rng.shuffle(city_names)
    rng.shuffle(pass_names)
    strength_rank = sorted(range(len(plan)), key=lambda r: -plan[r][4])
    for node in city_order:
        c = {"node": node, "pos": pts[node]}
        o = owner[node]
        c["king"] = ruler_names[o] if isinstance(o, int) else (bandit_name if o == "bandits" else "")
        c["owner"] = o
        if node in passes:
            c["name"] = None
            c["pop"] = 0
            c["defense"] = rng.randrange(800, 1600)
            c["money"] = rng.randrange(300, 1500)
        else:
            c["name"] = None
            if isinstance(o, int) and node == capitals[o]:
                # Even a weak realm's seat is a large city: a small one would soon be full of the officers
                # who fled there, and a full city draws no attack.
                rank = strength_rank.index(o)
                third = len(plan) / 3
                if rank < third:
                    pop = rng.randrange(600000, 900000)
                elif rank < 2 * third:
                    pop = rng.randrange(500000, 700000)
                else:
                    pop = rng.randrange(380000, 500000)
            elif o is None:
                pop = rng.choice([rng.randrange(6000, 30000), rng.randrange(30000, 200000)])
            else:
                band = rng.choices([1, 2, 3], weights=[30, 50, 20])[0]
                pop = {1: rng.randrange(8000, 30000), 2: rng.randrange(30000, 300000),
                       3: rng.randrange(300000, 500000)}[band]
            c["pop"] = pop
            c["defense"] = min(5000, 200 + pop // 1500 + rng.randrange(0, 300))
            if isinstance(o, int) and node == capitals[o]:
                c["defense"] += 700  # a realm's seat is walled
            c["money"] = min(30000, 1500 + pop // 60 + rng.randrange(0, 3000))
        cities[node] = c
    # Every population band occurs (passes give band 0).
    bands = {pop_band(c["pop"]) for c in cities.values()}
    plain = [n for n in city_order if n not in passes and not (isinstance(owner[n], int) and n == capitals[owner[n]])]
    for band, value in ((1, 18000), (2, 150000), (3, 380000), (4, 560000)):
        if band not in bands:
            node = plain.pop(0) if band != 4 else capitals[strength_rank[0]]
            cities[node]["pop"] = value + rng.randrange(0, 9000)
            bands.add(band)
    for node in city_order:
        c = cities[node]
        if c["pop"] == 0:
            c["name"] = pass_names.pop()
        else:
            c["name"] = city_names.pop()
    # Names must not repeat between scenarios: drop the names used here from the shared pools.
    for c in cities.values():
        if c["pop"] == 0:
            names.PASSES.remove(c["name"])
        else:
            names.CITIES.remove(c["name"])

    # Roads: roads between different owners first, so that a city's first neighbours are foreign.
    roads = []
    for i, j in edges:
        pts_ij, length = road_points(rng, pts[i], pts[j])
        foreign = owner[i] != owner[j]
        roads.append({"a": i, "b": j, "points": pts_ij, "length": length, "foreign": foreign})
    pos_in_order = {node: k for k, node in enumerate(city_order)}
    # Among those, the roads into the weakest realms and the free places first: every realm looks first to
    # its weakest neighbour, so the strong swallow the weak instead of wearing each other down.
    def weakness(o):
        return strength_rank.index(o) if isinstance(o, int) else len(plan)

    roads.sort(key=lambda r: (not r["foreign"], -max(weakness(owner[r["a"]]), weakness(owner[r["b"]])),
                              min(pos_in_order[r["a"]], pos_in_order[r["b"]]),
                              max(pos_in_order[r["a"]], pos_in_order[r["b"]])))
    for r in roads:
        if rng.random() < 0.5:  # write some roads from the other end
            r["a"], r["b"] = r["b"], r["a"]
            r["points"] = list(reversed(r["points"]))

    # Generals.
    generals = []
    rulers = []
    for r, name in enumerate(ruler_names):
        female = name in names.FEMALE_RULERS
        klass = 2 if r % 3 != 1 else 0
        g = b.make(klass=klass, level=rng.randrange(20, 31), female=female, name=name, quality=1)
        g.loyal = 100
        g.spirit = 100
        g.constancy = 10
        g.city = cities[capitals[r]]["name"]
        g.king = name
        if g.probability:
            g.probability = max(g.probability, 30)
        rulers.append(g)
        generals.append(g)
    # The exclusive weapons of generals number 1 and 2.
    generals[0].weapon = "天命剑"
    generals[1].weapon = "承霄枪"

    serving = {}  # node -> list of generals
    for r, row in enumerate(plan):
        region = [capitals[r]] + sorted(k for k in regions[r] if k != capitals[r])
        counts = {k: 1 for k in region}
        total = row[4]
        left = total - len(region)
        caps = {k: general_max(cities[k]["pop"]) for k in region}
        border_nodes = [k for k in region if any(owner[m] != r for m in nb[k])]
        cap_node = capitals[r]
        while counts[cap_node] < min(6, caps[cap_node]) and left > 0:
            counts[cap_node] += 1
            left -= 1
        for k in border_nodes:
            while counts[k] < 4 and left > 0 and counts[k] < caps[k]:
                counts[k] += 1
                left -= 1
        ring = region[:]
        while left > 0:
            progressed = False
            for k in ring:
                if left > 0 and counts[k] < caps[k]:
                    counts[k] += 1
                    left -= 1
                    progressed = True
            if not progressed:
                break
        for k in region:
            lst = []
            n_here = counts[k]
            if k == capitals[r]:
                lst.append(rulers[r])
                n_here -= 1
            for _ in range(n_here):
                # Realms differ: the strongest realm's officers are seasoned, the weakest's green.
                weak = strength_rank.index(r) / max(1, len(plan) - 1)
                quality = 1 if rng.random() < 0.5 - 0.45 * weak else 0
                level = min(45, max(1, rng.randrange(3, 26) + round(20 - 28 * weak)))
                g = b.make(quality=quality, level=level)
                g.city = cities[k]["name"]
                g.king = ruler_names[r]
                if rng.random() < 0.2:
                    g.loyal_king = ruler_names[r]
                lst.append(g)
                generals.append(g)
            serving[k] = lst
    # Governors and strategists.
    for node, lst in serving.items():
        c = cities[node]
        major = max(lst, key=lambda g: (g.name == c["king"], g.level, g.str))
        wise = max(lst, key=lambda g: (g.int, g.level))
        c["major"] = major.name
        c["wise"] = wise.name
        if len(lst) <= 2 and rng.random() < 0.5:
            c["wise"] = ""  # the governor is also the strategist
    # The bandits' stronghold.
    bandit_list = []
    for k in range(BANDIT_GENERALS[index]):
        g = b.make(klass=0, level=rng.randrange(12, 26))
        g.city = cities[base]["name"]
        g.king = bandit_name
        g.constancy = rng.randrange(0, 5)
        bandit_list.append(g)
        generals.append(g)
    # The first bandit is a special general: terribly strong, weakened once if he joins the player.
    sp = bandit_list[0]
    sp.boss = 1
    sp.str = 128 + rng.randrange(0, 12)
    sp.int = 55 + rng.randrange(0, 20)
    sp.level = 32
    sp.exp = exp_for_level(sp.level, rng)
    sp.hp = 380 + rng.randrange(0, 60)
    sp.mp = 160
    sp.type = 16
    sp.weapon = "狼牙棒"
    sp.horse = "青骢马"
    sp.drop = 2003
    b.abilities(sp, n_skills=6, strong=True)
    # Two generals who can be taken captive only while someone on their side carries a certain item:
    # the first names his own weapon (so the usual capture roll applies), the second a mirror that
    # nobody carries at the start.
    if index == 0:
        strong = sorted((g for g in generals if g not in rulers and g.boss == -1 and g.status == "登"),
                        key=lambda g: (-g.str, g.name))
        strong[0].captured = item_by_name[strong[0].weapon].seq
        strong[1].captured = item_by_name["照妖镜"].seq
    for m in ("major", "wise"):
        cities[base][m] = sp.name if m == "major" else max(bandit_list, key=lambda g: g.int).name
    serving[base] = bandit_list
    for c in cities.values():
        c.setdefault("major", "")
        c.setdefault("wise", "")

    # Free persons ("野"), in free places and in rulers' cities.
    free_nodes = [n for n in city_order if n not in passes]
    free_towns = [n for n in free if n not in passes]
    free_people = []
    for k in range(FREE_COUNTS[index]):
        node = free_towns[k % len(free_towns)] if k < 2 * len(free_towns) else rng.choice(free_nodes)
        g = b.make(level=rng.randrange(4, 22))
        g.status = "野"
        g.city = cities[node]["name"]
        g.loyal = rng.randrange(50, 80)
        free_people.append(g)
        generals.append(g)
    # Not yet appeared ("未"): children of rulers and generals, latecomers.
    later = []
    start = START_YEARS[index]
    n_later = LATER_COUNTS[index]
    fathers = [g for g in generals if g.status == "登" and g.sex == 0 and g.boss == -1]
    for k in range(n_later):
        kind = k % 4
        g = b.make(level=rng.randrange(1, 8))
        g.status = "未"
        g.city = ""
        if kind in (0, 1):
            male_rulers = [g for g in rulers if g.sex == 0]
            father = male_rulers[(k // 4) % len(male_rulers)] if kind == 0 else rng.choice(fathers)
            namer.used.discard(g.name)
            g.name = namer.person(g.sex == 1, surname=father.name[0])
            g.blood = father.name
            g.pos_time = start + 1 + kind + (k // 4) % 4
            g.biography = "%s，%s之%s，%s，自幼%s。" % (
                g.name, father.name, "女" if g.sex else "子", rng.choice(texts.BIO_TRAIT),
                rng.choice(["随父习武", "熟读兵书", "弓马娴熟", "聪慧过人"]))
        elif kind == 2:
            g.pos_time = start + 1 + 2 * ((k // 4) % 2)
        else:
            # Appears with the start year of a later period (derived by the loader).
            later_index = min(9, index + 1 + (k // 4) % 2)
            g.pos[later_index] = "登"
        later.append(g)
        generals.append(g)
    # The bandits' chief: shown as the bandits' portrait, never in play himself.
    chief = b.make(klass=0, level=30, name=bandit_name)
    chief.status = "未"
    chief.city = ""
    chief.loyal = 100
    generals.append(chief)

    # Roaming bands and guests.
    bosses = names.BOSS_NAMES[index]
    boss_gens = []
    for btype in (3, 4, 5, 6, 7, 8, 2):
        for name in bosses[btype]:
            g = make_boss(b, name, btype)
            if btype == 2:
                base_line = 3 * guest_counter[0]
                g.lines = (base_line + 1, base_line + 2, base_line + 3)
                guest_counter[1].append(name)
                guest_counter[0] += 1
            boss_gens.append(g)
            generals.append(g)

    for g in generals:
        g.pos[index] = g.status if g.boss in (-1, 1) else "未"

    cover(b, generals)

    for seq, g in enumerate(generals, 1):
        g.face = "Face/T%d/G%03d" % (index + 1, seq)

    return {
        "index": index,
        "title": SCENARIO_TITLES[index],
        "era": ERA_TITLES[index],
        "year": START_YEARS[index],
        "size": (w, h),
        "rulers": [(ruler_names[r],) + tuple(plan[r][:3]) for r in range(len(plan))] + [(bandit_name, 0, 0, 3)],
        "cities": [cities[n] for n in city_order],
        "roads": roads,
        "generals": generals,
        "capitals": capitals,
        "passes": passes,
        "owner": owner,
        "city_of_node": {n: cities[n]["name"] for n in city_order},
        "free_nodes": free,
        "base": base,
    }


def make_boss(b, name, btype):
    rng = b.rng
    g = General(name)
    g.boss = btype
    g.status = "未"
    g.city = ""
    g.pos_time = 99999
    g.loyal = 100
    g.spirit = 100
    g.constancy = 10
    g.ms_lines = rng.randrange(1, len(texts.INSTANT_KILL_LINES) + 1)
    if btype == 3:
        g.klass, g.str, g.int, g.level, g.hp, g.mp, g.type = 0, rng.randrange(100, 112), rng.randrange(40, 66), 30, 420, 140, 16
        g.weapon, g.horse = "裂地戟", "白龙驹"
        g.biography = name + "，啸聚山林的流寇首领，麾下亡命之徒甚众。"
    elif btype == 4:
        g.klass, g.str, g.int, g.level, g.hp, g.mp, g.type = 0, rng.randrange(110, 122), rng.randrange(10, 30), 32, 500, 120, 17
        g.weapon, g.horse = "兽牙", "驮马"
        g.biography = name + "，盘踞深山的兽中之王，凶猛异常。"
    elif btype == 5:
        g.klass, g.str, g.int, g.level, g.hp, g.mp, g.type = 2, rng.randrange(80, 92), rng.randrange(105, 118), 36, 420, 420, 19
        g.weapon, g.horse = "鹤羽扇", "白龙驹"
        g.biography = name + "，隐居深山的世外高人，传闻能以仙法点化凡人。"
    elif btype == 6:
        g.klass, g.str, g.int, g.level, g.hp, g.mp, g.type = 0, rng.randrange(122, 135), rng.randrange(30, 55), 38, 600, 200, 20
        g.weapon, g.horse = "妖骨杖", "炎鬃马"
        g.biography = name + "，来历不明的魔将，所过之处尸横遍野。"
    elif btype == 7:
        g.klass, g.str, g.int, g.level, g.hp, g.mp = 0, rng.randrange(72, 90), rng.randrange(20, 50), 20, rng.randrange(220, 300), 80
        g.type = rng.randrange(1, 13)
        g.weapon, g.horse = rng.choice(["狼牙棒", "开山斧", "雁翎刀"]), "黄骠马"
        g.biography = name + "，流寇中的悍匪。"
    elif btype == 8:
        g.klass, g.str, g.int, g.level, g.hp, g.mp, g.type = 0, rng.randrange(84, 98), rng.randrange(5, 20), 22, rng.randrange(260, 320), 60, 18
        g.weapon, g.horse = "兽牙", "驮马"
        g.biography = name + "，追随兽王的猛兽。"
    else:  # 2: a guest general of the monthly events
        g.klass = rng.choice([0, 2])
        g.str, g.int = rng.randrange(88, 99), rng.randrange(70, 95)
        g.level, g.hp, g.mp = rng.randrange(30, 37), rng.randrange(260, 320), rng.randrange(150, 220)
        g.type = rng.randrange(1, 13)
        g.weapon = rng.choice(["流光剑", "赤焰刀", "破阵枪"])
        g.horse = "白龙驹"
        g.thing = rng.choice(["明光铠", "金丝软甲", "将军令"])
        g.biography = name + "，游历天下的奇士，行踪飘忽，只在乱世中偶尔现身相助。"
    g.exp = exp_for_level(g.level, rng)
    b.troops(g, extra=("兽",) if btype in (4, 8) else ())
    if btype in (4, 8):
        g.force = ["兽"]
        g.use_force = "兽"
    b.abilities(g, n_skills=6 if btype in (3, 4, 5, 6) else 4, strong=btype in (2, 3, 4, 5, 6))
    g.passive_num = 3 if btype in (3, 4, 5, 6) else 2
    g.drop = 2003 if btype in (3, 4, 5, 6) else (2002 if btype in (7, 8) else 2001)
    return g


def cover(b, generals):
    """Every skill, stratagem and hidden property appears on some general of the scenario."""
    rng = b.rng
    cands = [g for g in generals if g.boss in (-1, 1, 2)]

    def fill(attr, levels, numbers, tier_of):
        count = {}
        for g in generals:
            for _, x in getattr(g, attr):
                if x != -1:
                    count[x] = count.get(x, 0) + 1
        for x in numbers:
            if count.get(x):
                continue
            lo, hi = {1: (0, 3), 2: (3, 6), 3: (6, 8)}[tier_of(x)]
            order = sorted(cands, key=lambda g: (rng.random(), g.name))
            placed = False
            for g in order:  # a free slot at the right height
                slots = list(getattr(g, attr))
                if x in [s for _, s in slots]:
                    continue
                e = next((i for i, (_, s) in enumerate(slots) if s == -1), 8)
                if lo <= e < hi:
                    slots[e] = (levels[e], x)
                    setattr(g, attr, slots)
                    placed = True
                    break
            if not placed:  # replace an entry that some other general also has
                for g in order:
                    slots = list(getattr(g, attr))
                    if x in [s for _, s in slots]:
                        continue
                    ks = [k for k in range(lo, hi) if slots[k][1] != -1 and count.get(slots[k][1], 0) > 1]
                    if ks:
                        k = ks[0]
                        count[slots[k][1]] -= 1
                        slots[k] = (levels[k], x)
                        setattr(g, attr, slots)
                        placed = True
                        break
            if not placed:  # the first free slot of a general of high intellect or level
                for g in sorted(order, key=lambda g: -(g.int + g.level)):
                    slots = list(getattr(g, attr))
                    e = next((i for i, (_, s) in enumerate(slots) if s == -1), 8)
                    if e < 8 and x not in [s for _, s in slots]:
                        slots[e] = (levels[e], x)
                        setattr(g, attr, slots)
                        placed = True
                        break
            assert placed, (attr, x)
            count[x] = 1

    n_skills = 108 + len(tables.CHAIN_SKILLS) + len(tables.COMBO_SKILLS)
    fill("skills", SKILL_SLOT_LEVELS, range(1, n_skills + 1), lambda s: SKILL_TIER[s])
    fill("wises", WISE_SLOT_LEVELS, range(1, len(STRATAGEMS) + 1), lambda w: STRATAGEMS[w - 1][2])
    have_h = {p for g in generals for p, _ in g.hides if p != -1}
    for p in range(1, 51):
        if p in have_h:
            continue
        for g in sorted(cands, key=lambda g: (rng.random(), g.name)):
            slots = list(g.hides)
            free = next((i for i, x in enumerate(slots) if x[0] == -1), None)
            if free is None:
                continue
            slots[free] = (p, tables.HIDDEN_VALUE[p])
            g.hides = slots
            if g.probability == 0:
                g.probability = rng.randrange(15, 41)
            have_h.add(p)
            break
        assert p in have_h, p
