"""The data set as the pictures need it: the five scenarios (rulers, cities, roads, generals) and the items,
read from the packaged INI files (the same files the game reads)."""

import os

SCENARIOS = 5


def read_ini(path):
    """[(section, [(key, value), ...]), ...] in file order; repeated keys are kept."""
    sections = []
    current = None
    with open(path, encoding="utf-8-sig") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = (line[1:-1], [])
                sections.append(current)
            elif current is not None and "=" in line:
                k, v = line.split("=", 1)
                current[1].append((k.strip(), v.strip()))
    return sections


def first(pairs, key, default=""):
    for k, v in pairs:
        if k.upper() == key.upper():
            return v
    return default


def to_int(text, default=0):
    try:
        return int(text)
    except ValueError:
        return default


def point(text):
    parts = text.replace(",", " ").split()
    return (float(parts[0]), float(parts[1])) if len(parts) >= 2 else (0.0, 0.0)


class Scenario:
    def __init__(self, index, sections):
        self.index = index
        self.kings, self.cities, self.paths, self.generals = [], [], [], []
        for name, pairs in sections:
            if name == "SYSTEM":
                self.title = first(pairs, "TIME")
            elif name.startswith("KING"):
                self.kings.append({"name": first(pairs, "NAME"), "flag": to_int(first(pairs, "FLAGNUM"))})
            elif name.startswith("CITY"):
                self.cities.append({"name": first(pairs, "NAME"), "king": first(pairs, "KING"),
                                    "pos": point(first(pairs, "POS")),
                                    "population": to_int(first(pairs, "POPULATION"))})
            elif name.startswith("PATH"):
                pts = [point(p) for p in first(pairs, "Point").split()]
                self.paths.append({"start": first(pairs, "Start"), "end": first(pairs, "End"), "points": pts})
            elif name.startswith("GENERAL"):
                city = first(pairs, "CITY")
                self.generals.append({
                    "name": first(pairs, "NAME"), "face": first(pairs, "FACE"), "city": city,
                    "sex": to_int(first(pairs, "SEX")), "klass": to_int(first(pairs, "CLASS")),
                    "str": to_int(first(pairs, "STR")), "int": to_int(first(pairs, "INT")),
                    "exp": to_int(first(pairs, "BaseEXP")), "status": first(pairs, "Status"),
                    "boss": to_int(first(pairs, "BOSS"), -1)})
        owner = {c["name"]: c["king"] for c in self.cities}
        flag = {k["name"]: k["flag"] for k in self.kings}
        self.ruler_names = {k["name"] for k in self.kings}
        for g in self.generals:
            g["ruler"] = owner.get(g["city"], "") if g["status"] == "登" else ""
            g["flag"] = flag.get(g["ruler"], -1)
            g["is_ruler"] = g["name"] in self.ruler_names


class World:
    def __init__(self, assets):
        ini = os.path.join(assets, "INI")
        self.files = sorted(os.path.join(ini, f) for f in os.listdir(ini))
        self.scenarios = [Scenario(i, read_ini(os.path.join(ini, "TIMES%d" % (i + 1))))
                          for i in range(SCENARIOS) if os.path.exists(os.path.join(ini, "TIMES%d" % (i + 1)))]
        self.items = []
        for name, pairs in read_ini(os.path.join(ini, "MORVU")):
            if name == "ITEM":
                self.items.append({"name": first(pairs, "Name"), "kind": first(pairs, "TYPE"),
                                   "weapon_type": to_int(first(pairs, "WeaponType")),
                                   "level": to_int(first(pairs, "Level"), 1), "sprite": first(pairs, "Sprite"),
                                   "seq": to_int(first(pairs, "Sequence"))})
        self.robber_flag = 27
        widths, heights = [], []
        for name, pairs in read_ini(os.path.join(ini, "SETUP")):
            v = first(pairs, "RobberFlag")
            if v:
                self.robber_flag = to_int(v, 27)
            widths = widths or [to_int(x) for x in first(pairs, "MapWidth").split(",") if x.strip()]
            heights = heights or [to_int(x) for x in first(pairs, "MapHeight").split(",") if x.strip()]
        self.map_sizes = list(zip(widths, heights)) or [(1500, 780)] * 10
        self.flag_colours = {}
        colours = os.path.join(ini, "FLAGCOLOR")
        if os.path.exists(colours):
            for name, pairs in read_ini(colours):
                for k, v in pairs:
                    if k.startswith("FLAG"):
                        self.flag_colours[to_int(k[4:])] = tuple(int(x) / 255 for x in v.split(","))
