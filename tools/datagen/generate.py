#!/usr/bin/env python3
"""Writes the game's data files (assets/INI/*): game rules, the five scenarios, troop types,
formations, skills, combos, stratagems, items, item conditions, dialogue texts and random events.

Run it from anywhere with Python 3 and no extra packages: `python3 tools/datagen/generate.py`
writes into assets/INI of the repository it lives in; `--out DIR` writes elsewhere.  The output
is deterministic (fixed seeds), so running it twice gives the same bytes.  Names, places and texts
are hand-written in names.py, texts.py, tables.py and items.py; world.py lays out the maps and
places the generals.
"""

import argparse
import os
import random

import items as itemdefs
import tables
import texts
import world


class Ini:
    def __init__(self):
        self.lines = []

    def section(self, name, pairs):
        if self.lines:
            self.lines.append("")
        self.lines.append("[%s]" % name)
        for k, v in pairs:
            self.lines.append("%s=%s" % (k, v))

    def text(self):
        return "\n".join(self.lines) + "\n"


def joined(values):
    return ",".join(str(v) for v in values)


# ---------------------------------------------------------------------------------------------

def skill_records():
    """(name, mp, power, attack, script, attrib, title, note, target) for skills 1..115."""
    fam_of = {}
    for fam in tables.SKILL_FAMILIES:
        for k, s in enumerate(fam[0]):
            fam_of[s] = (fam, k)
    tier_word = {1: "初阶", 2: "中阶", 3: "高阶"}
    out = []
    for n, script in enumerate(tables.skill_script_order(), 1):
        fam, k = fam_of[script]
        scripts, names_, attacks, mps, attrib, title, note, target = fam
        tier = world.SKILL_TIER[n]
        out.append((names_[k], mps[k], 100 + 50 * (tier - 1), attacks[k], script, attrib, title,
                    note + "，" + tier_word[tier], target))
    for name, script, mp, note in tables.CHAIN_SKILLS:
        out.append((name, mp, 300, 0, script, "连携", "绝技", note, "敌方全军"))
    order = tables.skill_script_order()
    for name, script, mp, attack, rest in tables.COMBO_SKILLS:
        own = out[order.index(script)][0]
        parts = [own] + [out[n - 1][0] for n in rest if n != -1]
        out.append((name, mp, 250, attack, script, "连携", "绝技", "、".join(parts) + "接连施放", "敌方全军"))
    assert len(out) == 115
    return out


def build_items(skills):
    items = itemdefs.build_items()
    wise_names = [s[0] for s in tables.stratagems()]
    itemdefs.add_teaching_items(items, [s[0] for s in skills], wise_names)
    by_name = itemdefs.finish(items)
    return items, by_name


def write_soldier(out):
    ini = Ini()
    for i, (name, code, foot, knight, arrow, prop, speed, cat) in enumerate(tables.TROOPS):
        seq = i + 1
        foot_set = 6001 + i
        knight_set = 5001 + i
        if seq >= 14:
            foot_set = knight_set  # one figure for every unit of these types
        pairs = [("No", seq), ("Name", name), ("AttriButes1", foot), ("AttriButes2", knight),
                 ("AttriButes3", 1), ("AttriButes4", foot_set), ("AttriButes5", knight_set),
                 ("AttriButes6", 4000 + seq), ("AttriButes7", "" if arrow is None else arrow),
                 ("AttriButes8", 1), ("AttriButes9", 1), ("AttriButes10", 1), ("AttriButes11", 1),
                 ("AttriButes12", 4100 + seq), ("AttriButes13", 0),
                 ("PROPERTIES", "" if prop is None else joined(prop))]
        ini.section("ITEM", pairs)
    out["SOLDIER"] = ini.text()
    ini = Ini()
    ini.section("GRAMS", [("G%d" % (i + 1), joined(row)) for i, row in enumerate(tables.troop_grams())])
    ini.section("TERRAIN", [("T%d" % t, joined(row)) for t, row in enumerate(tables.troop_terrain())])
    ini.section("WARFARE", [("W%d" % (i + 1), t[1]) for i, t in enumerate(tables.TROOPS)])
    out["SOLDIERDATA"] = ini.text()


def write_formation(out):
    ini = Ini()
    ini.section("FORMATIONS", [("F%d" % (i + 1), f[0]) for i, f in enumerate(tables.FORMATIONS)])
    ini.section("SIMPLE", [("S%d" % (i + 1), f[1]) for i, f in enumerate(tables.FORMATIONS)])
    ini.section("MODERATION", [("M%d" % (i + 1), joined(r)) for i, r in enumerate(tables.formation_moderation())])
    out["FORMATION"] = ini.text()


def write_magic(out, skills):
    ini = Ini()
    for name, mp, power, attack, script, attrib, title, note, target in skills:
        ini.section("MAGIC", [("NAME", name), ("MP", mp), ("POWER", power), ("ATTACK", attack),
                              ("SCRIPT", script), ("ATTRIB", attrib), ("TITLE", title), ("NOTE", note),
                              ("ACTIVE", target)])
    for name, code, level, klass, active, rate in tables.stratagems():
        ini.section("WISE", [("Execute", code), ("WiseLevel", level), ("NAME", name), ("ATTRIB", klass),
                             ("Rate", rate), ("ACTIVE", active)])
    out["MAGIC"] = ini.text()
    ini = Ini()
    first = 109 + len(tables.CHAIN_SKILLS)
    for k, (name, script, mp, attack, rest) in enumerate(tables.COMBO_SKILLS):
        nums = (first + k,) + tuple(rest)
        ini.section("MAGIC", [("Num%d" % (i + 1), v) for i, v in enumerate(nums)])
    out["MAGIC_CB"] = ini.text()


def write_morvu(out, items):
    ini = Ini()
    ini.section("SYSTEM", [("TotalTimes", 5), ("TotalGeneralType", 3), ("TotalThings", len(items))] +
                [("Times%02d" % (i + 1), "%d,%s" % (i + 1, t)) for i, t in enumerate(world.SCENARIO_TITLES)] +
                [("FontDirectory", "FONTS"), ("DefaultFont", 1), ("TotalForce", len(tables.TROOPS))])
    for it in items:
        pairs = [("Sequence", it.seq), ("Name", it.name), ("Attrib", it.attrib), ("TYPE", it.kind),
                 ("WeaponType", it.weapon_type), ("WeaponObject", it.weapon_object),
                 ("SearchType", it.search_type), ("Level", it.level), ("Sprite", it.sprite),
                 ("Rate", it.rate), ("STR", it.str), ("INT", it.int), ("MaxHP", it.max_hp),
                 ("MaxMP", it.max_mp), ("Force", it.force), ("Battle", it.battle), ("Skill", it.skill),
                 ("Speed", it.speed), ("HP", it.hp), ("MP", it.mp), ("Spirit", it.spirit),
                 ("Loyal", it.loyal), ("Tire", it.tire), ("Description", it.desc),
                 ("Skillitem", it.skill_slot), ("Wiseskill", it.wise), ("Wisesitem", it.wise_slot),
                 ("Winning", it.winning), ("Defeat", it.defeat), ("BaseEXP", it.exp),
                 ("DROPRATE", joined(it.drop_rate)), ("CLASS", it.klass)]
        if it.exclusive:
            pairs.append(("GENERALSEXCLUSIVE", joined(it.exclusive)))
        pairs.append(("DROP", 1))
        if it.hide:
            pairs.append(("HIDEPROPERTIES", joined(it.hide)))
        pairs += [("UPGRADE", it.upgrade), ("UPGRADECLASS", it.upgrade_class)]
        if it.teach_hide:
            pairs.append(("GETHIDEPROPERTIES", joined(it.teach_hide)))
        pairs.append(("Price", it.price))
        ini.section("ITEM", pairs)
    out["MORVU"] = ini.text()
    ini = Ini()
    for it in items:
        if it.condition:
            ini.section("MORVU", [("ITEMNUMBER", it.seq), ("CONDITION", it.condition)])
    out["MORVU_EXTRACONDITION"] = ini.text()


def write_messages(out, guests):
    ini = Ini()
    pairs = []
    for first, last, lines in texts.message_lists():
        for n, line in zip(range(first, last + 1), lines):
            pairs.append(("MSG%d" % n, line))
    ini.section("MESSAGE", pairs)
    out["MESSAGE"] = ini.text()
    ini = Ini()
    for m1, m2, m3 in texts.DUEL_LINES:
        ini.section("LINES", [("MSG1", m1), ("MSG2", m2), ("MSG3", m3)])
    ini.section("LINES_BOSS", [("L%d" % (i + 1), s) for i, s in enumerate(texts.BOSS_LINES)])
    ini.section("LINES_BOSS_ZC", [("L%d" % (i + 1), s) for i, s in enumerate(texts.BOSS_ZC_LINES)])
    two = [line for k, name in enumerate(guests) for line in texts.guest_lines(name, k)]
    ini.section("LINES_BOSS_TWO", [("L%d" % (i + 1), s) for i, s in enumerate(two)])
    ini.section("LINESMS", [("L%d" % (i + 1), s) for i, s in enumerate(texts.INSTANT_KILL_LINES)])
    props = tables.HIDDEN_PROPERTIES
    ini.section("PROBABILITY_NAME", [("P%d" % (i + 1), p[0]) for i, p in enumerate(props)])
    ini.section("PROBABILITYMS", [("P%d" % (i + 1), p[2]) for i, p in enumerate(props)])
    ini.section("PROBABILITY_TYPE", [("P%d" % (i + 1), p[1]) for i, p in enumerate(props)])
    out["MESSAGE2"] = ini.text()


def write_random_event(out):
    ini = Ini()
    ini.section("SYSTEM", [("OPEN", 1), ("OPEN_B", 1), ("PROBABILITY", 11), ("PROBABILITY_A", 24),
                           ("PROBABILITY_B", 2), ("TIME", 12), ("TIME_A", 6), ("RESTORE", 1)])
    out["RANDOMEVENT"] = ini.text()


def write_setup(out, by_name):
    num = lambda n: by_name[n].seq
    widths = [s[0] for s in world.MAP_SIZES]
    heights = [s[1] for s in world.MAP_SIZES]
    drop = {
        2000: ["金创药", "回元散", "美酒", "安神香", "犒赏金", "续命丹"],
        2001: ["寒霜剑", "断浪刀", "游龙枪", "裂地戟", "青骢马", "明光铠", "韬略秘要"],
        2002: ["金丝软甲", "夜明珠", "战鼓", "号角", "将军令", "白龙驹", "精铁", "良鞍", "金丝线"],
        2003: ["星陨剑", "镇岳刀", "天河枪", "混元锤", "星图扇", "龙鳞宝铠", "天机策", "腾云兽", "逐电驹", "仙桃"],
        2004: ["回春诀秘籍", "援兵令秘籍", "飞刀秘籍", "裂地柱秘籍", "壮军威之策", "征召之策", "识破之策", "劝降之策"],
    }
    pairs = [
        ("ScreenWidth", 1260), ("ScreenHeight", 600),
        ("MapWidth", joined(widths)), ("MapHeight", joined(heights)),
        ("BodyBlueBase", 600), ("BodyRedBase", 800), ("SaveName", "MORVU"),
        ("YearTitle", joined(world.ERA_TITLES)), ("TimeYear", joined(world.START_YEARS)),
        ("RobberFlag", 27),
        ("LvLimit", 128), ("LoyalLimit", 100), ("SpiritLimit", 100), ("TireLimit", 100),
        ("HmLimit", 9999), ("ExpLimit", 9999999), ("DefenseLimit", 5000), ("PopulationLimit", 1000000),
        ("MoneyLimit", 1000000), ("SwordInitValue", "60000"), ("SwordMaxValue", "120000"),
        ("BigBodyType", "16,17,18,19,20"),
        ("PlayerArmyCityAddOne", 8), ("PlayerArmyGeneralMinNum", 5), ("PlayerArmyGeneralMaxNum", "7,6,5"),
        # A computer ruler's armies start small and grow by one general every two years: the first years see
        # border fights, not fallen realms.
        ("AiArmyYearAddOne", 2), ("AiArmyGeneralMinNum", 2), ("AiArmyGeneralMaxNum", "6,7,8"),
        ("ForceBaseAttack", 200),
        ("SurrenderLoyal", "70,60,50"), ("PlayerLoyal", "80,70,60"), ("AiLoyal", "90,90,100"),
        ("PlayerSpirit", "80,70,60"), ("AiSpirit", "80,90,100"),
        ("ForceSpeeds", joined(t[6] for t in tables.TROOPS)),
        ("ForceEscapeSpirit", 50), ("ForceEscapeTime", 50),
        ("YearLimit", "80,50,30"),
        ("HorseCanEscape", joined(num(n) - 1 for n in ("逐电驹", "腾云兽", "追风驹"))),
        ("PlayerDrop", 1), ("AiDrop", 1),
        ("DropChance", "100,60,40"), ("MoneyChance", "80,80,80"),
        ("MoneyBase", 15), ("LevelSub", 50), ("MorvuSub", 99),
    ]
    for k in range(2000, 2005):
        pairs.append(("Drop%d" % k, joined(num(n) for n in drop[k])))
    pairs += [
        ("DropMoneyMin", 1000), ("DropMoneyMax", 6000), ("DropMorvuNumMin", 1), ("DropMorvuNumMax", 2),
        ("PlayerPolicyBase", "40,40,40"), ("AiPolicyBase", "40,50,60"), ("ExtraPolicyBase", 180),
        ("PlayerPolicyMax", "90,80,70"), ("AiPolicyMax", "90,100,100"),
        ("Boss1SaveDataMin", "0.3"), ("Boss1SaveDataMax", "0.35"),
        ("BossAddStr", 3), ("BossAddInt", 3), ("BossAddHP", 10), ("BossAddMP", 8),
        ("OpenSolo", 1), ("SoloNum", "5,4,3"), ("PlayerSoloEscapeBan", 1), ("SoloSkillBan", 1),
        ("AiSoloEscapeBan", 1), ("SoloData", 25), ("SoloMaxChance", "50,40,30"),
        ("OpenSecKill", 1), ("SecKillData1", 25), ("SecKillData2", 5), ("SecKillBase", 10),
        ("AiSecKillExtraChance", "5,10,15"), ("PlayerSecKillChance", "50,40,30"),
        ("AiSecKillChance", "50,60,70"), ("SecKillTimeTick", 25000),
    ]
    ini = Ini()
    ini.section("SYSTEM", pairs)
    out["SETUP"] = ini.text()


def write_scenario(out, scen):
    ini = Ini()
    cities = scen["cities"]
    gens = scen["generals"]
    ini.section("SYSTEM", [("TIME", scen["era"]), ("YEAR", scen["year"] - 1),
                           ("TotalKing", len(scen["rulers"])), ("TotalCity", len(cities)),
                           ("TotalGeneral", len(gens))])
    for k, (name, flag, select, ktype) in enumerate(scen["rulers"], 1):
        ini.section("KING%02d" % k, [("NAME", name), ("FLAGNUM", flag), ("SELECT", select), ("Type", ktype)])
    for k, c in enumerate(cities, 1):
        x, y = c["pos"]
        ini.section("CITY%02d" % k, [("NAME", c["name"]), ("KING", c["king"]), ("MAJOR", c["major"]),
                                     ("WISE", c["wise"]), ("POPULATION", c["pop"]),
                                     ("DEFENSE", c["defense"]), ("MONEY", c["money"]),
                                     ("POS", "%d %d" % (x, y)), ("FLAGPOS", "%d %d" % (x, y - 28)),
                                     ("RATE", 100), ("FLAGS", 0)])
    name_of = scen["city_of_node"]
    for k, r in enumerate(scen["roads"], 1):
        ini.section("PATH%d" % k, [("Start", name_of[r["a"]]), ("End", name_of[r["b"]]),
                                   ("Length", r["length"]),
                                   ("Point", " ".join("%d,%d" % p for p in r["points"]))])
    for k, g in enumerate(gens, 1):
        pairs = [("NAME", g.name), ("FACE", g.face), ("STR", g.str), ("INT", g.int), ("BaseHP", g.hp),
                 ("BaseMP", g.mp), ("Loyal", g.loyal), ("Spirit", g.spirit), ("POS", " ".join(g.pos)),
                 ("Status", g.status), ("BaseEXP", g.exp), ("CITY", g.city), ("Weapon", g.weapon),
                 ("Horse", g.horse), ("Thing", g.thing), ("BattleArray", " ".join(g.battle_array)),
                 ("UseBattleArray", g.use_battle_array), ("Force", " ".join(g.force)),
                 ("UseForce", g.use_force)]
        if g.loyal_king:
            pairs.append(("LoyalKing", g.loyal_king))
        if g.blood:
            pairs.append(("BLOOD", g.blood))
        pairs += [("CONSTANCY", g.constancy), ("TYPE", g.type)]
        pairs += [("SKILL", "%d,%d" % s) for s in g.skills]
        pairs += [("WISESKILL", "%d,%d" % w) for w in g.wises]
        if g.drop is not None:
            pairs.append(("Drop", g.drop))
        if g.captured is not None:
            pairs.append(("Captured", g.captured))
        pairs += [("NameNum", len(g.name)), ("SEX", g.sex)]
        pairs += [("HIDEPROPERTIES", "%d,%d" % h) for h in g.hides]
        pairs += [("PROBABILITY", g.probability), ("PASSIVESKILL", g.passive),
                  ("PASSIVESKILLNUM", g.passive_num), ("CLASS", g.klass), ("BOSS", g.boss),
                  ("BIOGRAPHY", g.biography)]
        if g.lines:
            pairs.append(("LINES", joined(g.lines)))
        pairs.append(("MSLINES", g.ms_lines))
        if g.pos_time is not None:
            pairs.append(("POSTIME", g.pos_time))
        ini.section("GENERAL%d" % k, pairs)
    out["TIMES%d" % (scen["index"] + 1)] = ini.text()


def write_flag_colours(out):
    """INI/FLAGCOLOR: the cloth colour of each flag number (sRGB), which the generated flags, the portraits'
    armour and the small map wear. Any two of them differ clearly (data_check holds every two rulers of a
    scenario apart), so no two rulers, neighbours or not, look alike."""
    ini = Ini()
    ini.section("FLAGCOLOR", [("FLAG%02d" % n, joined(rgb)) for n, rgb in tables.FLAG_COLOURS])
    out["FLAGCOLOR"] = ini.text()


def generate():
    out = {}
    skills = skill_records()
    items, by_name = build_items(skills)
    write_soldier(out)
    write_formation(out)
    write_magic(out, skills)
    write_morvu(out, items)
    namer = world.Names(random.Random(20240611))
    guests = [0, []]
    scenarios = [world.build_scenario(i, by_name, namer, guests) for i in range(5)]
    for scen in scenarios:
        write_scenario(out, scen)
    write_messages(out, guests[1])
    write_random_event(out)
    write_setup(out, by_name)
    write_flag_colours(out)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "INI"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, text in sorted(generate().items()):
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        print("%-22s %6d lines" % (name, text.count("\n")))


if __name__ == "__main__":
    main()
