"""The item table: weapons, horses, worn things and consumables, with upgrade chains, teaching
items, one-of-a-kind items and extra conditions.  Numbers (Sequence) follow the list order."""

import tables

WEAPON, HORSE, THING, MISC = "JEWEL_WEAPON", "JEWEL_HORSE", "JEWEL_THING", "JEWEL_MISC"

# Weapon kinds (WeaponType): 0 sword, 1 saber, 2 spear, 3 heavy weapon (axe, halberd, hammer).
SWORD, SABER, SPEAR, HEAVY = 0, 1, 2, 3


class Item:
    def __init__(self, name, kind, level, desc, **kw):
        self.name = name
        self.kind = kind
        self.level = level
        self.desc = desc
        self.attrib = kw.get("attrib", "")
        self.weapon_type = kw.get("wt", 0)
        self.weapon_object = kw.get("wo", 0)
        self.search_type = kw.get("search", 1)
        self.rate = kw.get("rate", 0)
        self.str = kw.get("str", 0)
        self.int = kw.get("int", 0)
        self.max_hp = kw.get("maxhp", 0)
        self.max_mp = kw.get("maxmp", 0)
        self.hp = kw.get("hp", 0)
        self.mp = kw.get("mp", 0)
        self.speed = kw.get("speed", 0)
        self.spirit = kw.get("spirit", 0)
        self.loyal = kw.get("loyal", 0)
        self.tire = kw.get("tire", 0)
        self.exp = kw.get("exp", 0)
        self.winning = kw.get("win", 0)
        self.defeat = kw.get("defeat", 0)
        self.force = kw.get("force", -1)
        self.battle = kw.get("battle", -1)
        self.skill = kw.get("skill", -1)
        self.skill_slot = kw.get("skillslot", -1)
        self.wise = kw.get("wise", -1)
        self.wise_slot = kw.get("wiseslot", -1)
        self.drop_rate = kw.get("droprate", (0, 0, 0))
        self.klass = kw.get("klass", 2)
        self.exclusive = kw.get("exclusive", ())
        self.hide = kw.get("hide", ())
        self.upgrade_to = kw.get("upgrade", None)  # item name, resolved to a number later
        self.upgrade_class = kw.get("upclass", -1)
        self.teach_hide = kw.get("teachhide", ())
        self.price = kw.get("price", 0)
        self.condition = kw.get("condition", "")
        self.sprite = None
        self.seq = None


def _chain(kind, names, levels, descs, wt=0, wo_base=700, **per_item):
    """An upgrade chain: each item upgrades into the next; keyword lists give per-item values."""
    out = []
    for k, name in enumerate(names):
        kw = {key: vals[k] for key, vals in per_item.items()}
        kw.setdefault("wt", wt)
        kw.setdefault("wo", wo_base + k)
        if k + 1 < len(names):
            kw["upgrade"] = names[k + 1]
        out.append(Item(name, kind, levels[k], descs[k], **kw))
    return out


def build_items():
    items = []
    # --- Weapons: four warrior chains, one chain for officials, single weapons. -------------------
    items += _chain(WEAPON, ["铁剑", "精钢剑", "寒霜剑", "流光剑", "星陨剑"], [1, 8, 18, 30, 45],
                    ["寻常铁剑，武+1。", "百炼精钢所铸，武+3。", "剑身凝霜，寒气逼人，武+6。",
                     "挥动时流光溢彩，武+10。", "传说以天外陨星铸成，天下仅此一柄，武+15。"],
                    wt=SWORD, wo_base=700,
                    str=[1, 3, 6, 10, 15], klass=[2, 0, 0, 0, 0], rate=[30, 20, 10, 4, 1],
                    price=[300, 1500, 5000, 0, 0], droprate=[(20, 20, 20), (15, 15, 15), (8, 8, 8),
                                                                 (3, 3, 3), (1, 1, 1)],
                    attrib=["", "", "", "", "ONLYONE"], search=[0, 1, 1, 1, 2],
                    hide=[(), (15, 20, 10), (20, 25, 1), (20, 24, 2), (30, 37, 20, 41, 5)])
    items += _chain(WEAPON, ["环首刀", "雁翎刀", "断浪刀", "赤焰刀", "镇岳刀"], [1, 8, 18, 30, 45],
                    ["军中常用的环首刀，武+1。", "刀形如雁翎，轻快锋利，武+3。", "一刀可断江浪，武+6。",
                     "刀身赤红如焰，武+10。", "镇山之刀，重逾百斤，天下仅此一柄，武+15。"],
                    wt=SABER, wo_base=710,
                    str=[1, 3, 6, 10, 15], klass=[2, 0, 0, 0, 0], rate=[30, 20, 10, 4, 1],
                    price=[300, 1500, 5000, 0, 0], droprate=[(20, 20, 20), (15, 15, 15), (8, 8, 8),
                                                                 (3, 3, 3), (1, 1, 1)],
                    attrib=["", "", "", "", "ONLYONE"], search=[0, 1, 1, 1, 2],
                    hide=[(), (15, 21, 16), (15, 23, 10), (), (30, 23, 25, 42, 20)])
    items += _chain(WEAPON, ["木杆枪", "点钢枪", "游龙枪", "破阵枪", "天河枪"], [1, 8, 18, 30, 45],
                    ["木杆铁头的长枪，武+1。", "枪头点钢，坚韧耐用，武+3。", "枪出如游龙，武+6。",
                     "专破坚阵的长枪，武+10。", "枪芒如天河倾泻，天下仅此一杆，武+16。"],
                    wt=SPEAR, wo_base=720,
                    str=[1, 3, 6, 10, 16], klass=[2, 0, 0, 0, 0], rate=[30, 20, 10, 4, 1],
                    price=[300, 1500, 5000, 0, 0], droprate=[(20, 20, 20), (15, 15, 15), (8, 8, 8),
                                                                 (3, 3, 3), (1, 1, 1)],
                    attrib=["", "", "", "", "ONLYONE"], search=[0, 1, 1, 1, 2],
                    hide=[(), (15, 33, 8), (20, 16, 20), (25, 19, 20), (30, 31, 1, 23, 20)],
                    condition=["", "", "", "", "非君主"])
    items += _chain(WEAPON, ["铁斧", "开山斧", "裂地戟", "撼天戟", "混元锤"], [1, 10, 22, 38, 50],
                    ["沉重的铁斧，武+2。", "据说能劈开山石，武+4。", "双刃重戟，武+8。",
                     "挥舞之间风雷大作，武+13。", "混元一气所凝，天下仅此一对，武+18。"],
                    wt=HEAVY, wo_base=730,
                    str=[2, 4, 8, 13, 18], klass=[0, 0, 0, 0, 0], rate=[25, 15, 8, 3, 1],
                    price=[500, 2500, 7000, 0, 0], droprate=[(15, 15, 15), (10, 10, 10), (6, 6, 6),
                                                                 (2, 2, 2), (1, 1, 1)],
                    attrib=["", "", "", "", "ONLYONE"], search=[0, 1, 1, 2, 2],
                    hide=[(), (15, 15, 15), (20, 39, 15), (), (30, 40, 85, 48, 85)],
                    condition=["", "", "", "武力＞80和智力＞50", "武力≥90或体力≥300"])
    items += _chain(WEAPON, ["文士剑", "玉骨扇", "鹤羽扇", "星图扇"], [1, 10, 24, 40],
                    ["文士佩剑，智+1。", "玉骨为柄的折扇，智+4。", "以仙鹤翎羽制成，智+8。",
                     "扇面绘满星图，可观天象，天下仅此一把，智+12。"],
                    wt=SWORD, wo_base=740,
                    str=[0, 0, 1, 2], int=[1, 4, 8, 12], maxmp=[0, 10, 25, 50], klass=[1, 1, 1, 1],
                    rate=[25, 15, 8, 2], price=[300, 2000, 6000, 0],
                    droprate=[(15, 15, 15), (10, 10, 10), (5, 5, 5), (1, 1, 1)],
                    attrib=["", "", "", "ONLYONE"], search=[0, 1, 1, 2],
                    hide=[(), (20, 17, 15), (20, 2, 30, 4, 20), (30, 29, 1, 28, 1)],
                    condition=["", "", "", "智力＞85"])
    items += [
        Item("短匕", WEAPON, 1, "防身用的短匕首，武+1。", wt=SWORD, wo=750, str=1, rate=20, price=150,
             search=0, droprate=(10, 10, 10)),
        Item("柳叶刀", WEAPON, 5, "刀身细长如柳叶，武+2。", wt=SABER, wo=751, str=2, rate=12, price=800,
             droprate=(8, 8, 8)),
        Item("双锋剑", WEAPON, 12, "一对双刃短剑，武+5。", wt=SWORD, wo=752, str=5, klass=0, rate=8,
             price=3000, droprate=(6, 6, 6)),
        Item("狼牙棒", WEAPON, 12, "布满铁刺的重棒，武+5。", wt=HEAVY, wo=753, str=5, klass=0, rate=8,
             price=3000, droprate=(6, 6, 6)),
        Item("流星锤", WEAPON, 15, "以铁链系着的双锤，武+5，体+10。", wt=HEAVY, wo=754, str=5, maxhp=10,
             klass=0, rate=6, droprate=(5, 5, 5)),
        Item("霜月刀", WEAPON, 20, "刀光如霜月，武+7。", wt=SABER, wo=755, str=7, klass=0, rate=5,
             droprate=(4, 4, 4)),
        Item("绣鸾剑", WEAPON, 20, "剑鞘绣有青鸾，轻巧灵动，武+6，智+3。", wt=SWORD, wo=756, str=6,
             int=3, rate=5, droprate=(4, 4, 4)),
        Item("天命剑", WEAPON, 1, "只认一位主人的宝剑，武+8，智+5。", wt=SWORD, wo=757, str=8, int=5,
             attrib="ONLYONE", exclusive=(1,), hide=(25, 6, 20)),
        Item("承霄枪", WEAPON, 1, "只认一位主人的长枪，武+9。", wt=SPEAR, wo=758, str=9,
             attrib="ONLYONE", exclusive=(2,), hide=(25, 23, 15)),
        Item("妖骨杖", WEAPON, 1, "妖人所持的骨杖，武+6，智+6。", wt=SWORD, wo=759, str=6, int=6,
             klass=2, droprate=(1, 1, 1)),
        Item("兽牙", WEAPON, 1, "猛兽的獠牙磨成的短刃，武+8。", wt=HEAVY, wo=760, str=8, klass=2,
             droprate=(1, 1, 1)),
    ]
    # --- Horses. ---------------------------------------------------------------------------
    items += _chain(HORSE, ["驮马", "黄骠马", "青骢马", "白龙驹"], [1, 6, 14, 26],
                    ["驮运货物的马，速2。", "毛色黄白相间的好马，速5。", "青白杂毛的良驹，速8。",
                     "通体雪白的骏马，速12。"],
                    wo_base=900, speed=[2, 5, 8, 12], maxhp=[0, 5, 10, 20], rate=[30, 18, 10, 4],
                    hide=[(), (), (15, 7, 6), (20, 14, 20)],
                    price=[200, 1200, 4000, 9000], droprate=[(20, 20, 20), (12, 12, 12), (8, 8, 8),
                                                                 (4, 4, 4)],
                    search=[0, 1, 1, 1])
    items += [
        Item("追风驹", HORSE, 34, "快逾疾风的神驹，速16。", wo=904, speed=16, maxhp=30, rate=2,
             droprate=(2, 2, 2), search=2, hide=(25, 11, 15)),
        Item("炎鬃马", HORSE, 30, "鬃毛赤红如火的烈马，速15，武+2。", wo=905, speed=15, str=2, rate=2,
             droprate=(2, 2, 2), hide=(25, 43, 3)),
        Item("逐电驹", HORSE, 30, "奔驰如电，可载主人脱离险境，天下仅此一匹，速17。", wo=906, speed=17,
             maxhp=20, attrib="ONLYONE", droprate=(1, 1, 1), condition="胜场数≥10"),
        Item("腾云兽", HORSE, 50, "能踏云而行的异兽，天下仅此一头，速20。", wo=907, speed=20, maxhp=50,
             str=3, attrib="ONLYONE", droprate=(1, 1, 1), hide=(30, 30, 1)),
        Item("战象", HORSE, 1, "披甲的巨象，速3，体+30。", wo=908, speed=3, maxhp=30, price=8000),
    ]
    # --- Worn things. ------------------------------------------------------------------------
    items += _chain(THING, ["皮甲", "铁甲", "明光铠", "玄铁铠", "龙鳞宝铠"], [1, 8, 20, 35, 50],
                    ["硝制的皮甲，体+10。", "铁片编缀的铠甲，体+25。", "胸前护镜明亮如光，体+45。",
                     "玄铁打造的重铠，体+70。", "以龙鳞缀成的宝铠，天下仅此一副，体+100。"],
                    wo_base=0, maxhp=[10, 25, 45, 70, 100], klass=[2, 0, 0, 0, 2],
                    rate=[25, 15, 8, 3, 1], price=[400, 2000, 6000, 0, 0],
                    droprate=[(15, 15, 15), (10, 10, 10), (6, 6, 6), (2, 2, 2), (1, 1, 1)],
                    attrib=["", "", "", "", "ONLYONE"], search=[0, 1, 1, 1, 2],
                    hide=[(), (15, 8, 10), (20, 38, 20), (25, 38, 40), (30, 9, 30, 38, 50)],
                    condition=["", "", "", "", "君主"])
    for it in items[-5:]:
        it.weapon_object = 0
    items += _chain(THING, ["竹简兵书", "阵图详解", "韬略秘要", "天机策"], [1, 10, 22, 40],
                    ["记载用兵之道的竹简，智+2。", "详解诸般阵图，智+4。", "兵家韬略的精要，智+7。",
                     "能窥天机的奇书，天下仅此一部，智+12。"],
                    wo_base=0, int=[2, 4, 7, 12], maxmp=[0, 10, 20, 40], klass=[2, 1, 1, 1],
                    rate=[25, 12, 6, 1], price=[400, 2500, 7000, 0],
                    droprate=[(12, 12, 12), (8, 8, 8), (5, 5, 5), (1, 1, 1)],
                    attrib=["", "", "", "ONLYONE"], search=[0, 1, 1, 2],
                    hide=[(), (20, 29, 1), (25, 27, 30), (30, 28, 1, 45, 30)],
                    condition=["", "", "", "智力≥90"])
    for it in items[-4:]:
        it.weapon_object = 0
    items += _chain(THING, ["铜铃", "银铃", "金铃"], [1, 12, 28],
                    ["系在腰间的铜铃，技+10。", "声音清越的银铃，技+25。", "摇动时令人心神宁定的金铃，技+45。"],
                    wo_base=0, maxmp=[10, 25, 45], rate=[20, 10, 4], price=[300, 2000, 6000],
                    droprate=[(10, 10, 10), (6, 6, 6), (3, 3, 3)],
                    hide=[(15, 2, 20), (20, 2, 35), (25, 3, 30)])
    for it in items[-3:]:
        it.weapon_object = 0
    items += [
        Item("护身符", THING, 1, "求来的护身符，偶尔能护佑平安。", hide=(30, 12, 20), rate=20, price=300,
             search=0, droprate=(10, 10, 10)),
        Item("玉佩", THING, 5, "温润的玉佩，技+15。", maxmp=15, hide=(20, 10, 15), rate=15, price=1000,
             droprate=(8, 8, 8)),
        Item("药囊", THING, 8, "装满草药的布囊，战时可疗伤。", hide=(30, 1, 40), rate=12, price=1500,
             droprate=(8, 8, 8)),
        Item("护心镜", THING, 10, "护住要害的铜镜，体+20。", maxhp=20, hide=(25, 38, 30), klass=0, rate=10,
             price=2500, droprate=(6, 6, 6)),
        Item("战鼓", THING, 12, "声震四野的战鼓，可激励士气。", hide=(35, 6, 15), klass=0, rate=8,
             price=2000, droprate=(6, 6, 6)),
        Item("号角", THING, 12, "苍凉的号角，可动摇敌军。", hide=(30, 5, 15), rate=8, price=2000,
             droprate=(6, 6, 6)),
        Item("将军令", THING, 15, "号令三军的令牌。", hide=(30, 19, 20), klass=0, rate=6, droprate=(5, 5, 5)),
        Item("夜明珠", THING, 25, "夜间自明的宝珠，技+40。", maxmp=40, hide=(25, 2, 40, 13, 30), rate=3,
             droprate=(3, 3, 3)),
        Item("金丝软甲", THING, 28, "金丝织就的软甲，体+50。", maxhp=50, hide=(30, 38, 40), rate=3,
             droprate=(3, 3, 3)),
        Item("乾坤袋", THING, 30, "能装下千军万马的宝袋。", hide=(20, 34, 2), rate=2, droprate=(2, 2, 2),
             search=2),
        Item("定风珠", THING, 30, "能定住狂风的宝珠。", hide=(30, 25, 2), rate=2, droprate=(2, 2, 2)),
        Item("摄魂铃", THING, 35, "铃声摄人心魂，令敌将无法施技。", hide=(25, 28, 1), rate=1,
             droprate=(2, 2, 2), condition="技力＞80"),
        Item("照妖镜", THING, 40, "照破一切妖法。", hide=(30, 46, 1), rate=1, droprate=(1, 1, 1), search=2),
        Item("凤翎冠", THING, 20, "以凤翎装饰的头冠，唯文弱之士可戴，智+5，技+20。", int=5, maxmp=20, klass=1,
             rate=3, droprate=(3, 3, 3), condition="武力＜60"),
        Item("虎纹战袍", THING, 18, "绣有虎纹的战袍，非百战少败者不可穿，武+3，体+20。", str=3, maxhp=20,
             klass=0, rate=4, droprate=(3, 3, 3), condition="败场数≤5"),
    ]
    # --- Consumables. ------------------------------------------------------------------------
    items += [
        Item("金创药", MISC, 1, "外伤良药，体力恢复60。", hp=60, rate=30, price=100, search=0,
             droprate=(30, 30, 30)),
        Item("续命丹", MISC, 10, "珍贵的丹药，体力恢复150，技力恢复50。", hp=150, mp=50, rate=10, price=800,
             droprate=(15, 15, 15)),
        Item("回元散", MISC, 1, "调息的药散，技力恢复60。", mp=60, rate=25, price=120, search=0,
             droprate=(25, 25, 25)),
        Item("力士丹", MISC, 5, "服后力气大增，武+1。", str=1, rate=6, price=3000, droprate=(5, 5, 5)),
        Item("慧心丹", MISC, 5, "服后心思清明，智+1。", int=1, rate=6, price=3000, droprate=(5, 5, 5)),
        Item("筋骨丹", MISC, 5, "强筋健骨，体力上限+10。", maxhp=10, rate=8, price=2000,
             droprate=(6, 6, 6)),
        Item("灵犀丹", MISC, 5, "通达灵犀，技力上限+10。", maxmp=10, rate=8, price=2000, droprate=(6, 6, 6)),
        Item("美酒", MISC, 1, "醇香的美酒，士气+20。", spirit=20, rate=20, price=200, search=0,
             droprate=(20, 20, 20)),
        Item("犒赏金", MISC, 1, "赏给将士的金银，忠诚+10。", loyal=10, rate=15, price=500, search=0,
             droprate=(15, 15, 15)),
        Item("安神香", MISC, 1, "点燃后令人安眠，疲劳-30。", tire=30, rate=15, price=300, search=0,
             droprate=(15, 15, 15)),
        Item("兵法残卷", MISC, 1, "残缺的兵书，研读可得经验3000。", exp=3000, rate=10, price=2500,
             droprate=(10, 10, 10)),
        Item("战功簿", MISC, 10, "为初出茅庐者记下头功的簿册，胜场+5。", win=5, rate=4, droprate=(4, 4, 4),
             condition="胜场数＝0"),
        Item("雪耻令", MISC, 10, "洗雪前耻的令牌，败场-3。", defeat=3, rate=4, droprate=(4, 4, 4),
             condition="败场数≥3"),
        Item("仙桃", MISC, 20, "传说中的仙果，体力技力各恢复300，疲劳-50，士气+30。", hp=300, mp=300, tire=50,
             spirit=30, rate=1, droprate=(2, 2, 2), search=2),
    ]
    # --- Upgrade materials: 1 horse, 2 weapon, 3 thing. --------------------------------------
    items += [
        Item("精铁", MISC, 1, "用于升级武器的精铁。", upclass=2, rate=12, price=1500, droprate=(8, 8, 8)),
        Item("玄铁", MISC, 15, "用于升级武器的玄铁，坚不可摧。", upclass=2, rate=5, price=6000,
             droprate=(4, 4, 4)),
        Item("良鞍", MISC, 1, "用于升级坐骑的良鞍。", upclass=1, rate=12, price=1200, droprate=(8, 8, 8)),
        Item("龙鬃辔", MISC, 15, "用于升级坐骑的辔头，以龙鬃编成。", upclass=1, rate=5, price=5000,
             droprate=(4, 4, 4)),
        Item("金丝线", MISC, 1, "用于升级防具与饰物的金丝。", upclass=3, rate=12, price=1200,
             droprate=(8, 8, 8)),
        Item("五彩石", MISC, 15, "用于升级防具与饰物的五彩奇石。", upclass=3, rate=5, price=5000,
             droprate=(4, 4, 4)),
    ]
    # --- Troop tokens: one per troop type. ---------------------------------------------------
    token_levels = [1, 1, 1, 8, 1, 12, 15, 10, 8, 6, 12, 15, 25, 20, 30, 35]
    for k, troop in enumerate(tables.TROOPS):
        lvl = token_levels[k]
        items.append(Item(troop[0] + "兵符", MISC, lvl, "使用后可统率" + troop[0] + "。", force=2 ** k,
                          rate=10 if lvl < 10 else 4, price=1000 + 200 * lvl if lvl < 20 else 0,
                          droprate=(4, 4, 4)))
    # --- Formation scrolls: one per formation. -----------------------------------------------
    scroll_levels = [1, 1, 5, 8, 10, 12, 15, 18, 20, 5, 40]
    for k, (fname, _code) in enumerate(tables.FORMATIONS):
        lvl = scroll_levels[k]
        items.append(Item(fname + "图", MISC, lvl, "记载" + fname + "布法的阵图，使用后可布此阵。",
                          battle=2 ** k, rate=8 if lvl < 15 else 3, price=1500 + 200 * lvl if lvl < 30 else 0,
                          droprate=(3, 3, 3)))
    return items


# Skill books: skill number, slot, level (the level also becomes the slot's unlock level).
SKILL_BOOKS = [
    (1, 6, 5), (62, 7, 20), (9, 6, 10), (23, 7, 25), (14, 6, 8), (2, 6, 12), (49, 7, 22),
    (4, 6, 10), (16, 7, 18), (31, 8, 35), (26, 8, 45), (37, 8, 40), (43, 8, 42), (66, 7, 28),
    (79, 7, 26), (105, 8, 48), (109, 8, 50), (110, 8, 50), (112, 8, 40), (114, 7, 30),
]
# Stratagem books: stratagem number, slot, level.
WISE_BOOKS = [
    (6, 6, 20), (13, 6, 12), (22, 6, 15), (33, 7, 25), (34, 7, 18), (44, 7, 22), (57, 8, 30),
    (64, 8, 35), (68, 7, 25), (71, 6, 15), (72, 8, 28), (74, 8, 40),
]
# Hidden-property manuals: (chance for Probability, property number, value), level.
HIDE_BOOKS = [
    ((25, 1, 40), 5), ((25, 2, 40), 5), ((20, 6, 15), 8), ((20, 19, 20), 10), ((20, 23, 20), 12),
    ((20, 24, 2), 15), ((20, 27, 30), 15), ((15, 29, 1), 25), ((15, 35, 2), 20), ((15, 37, 20), 25),
    ((15, 41, 5), 30), ((15, 42, 15), 20), ((10, 36, 5), 30), ((10, 47, 20), 35),
    ((15, 22, 10), 15), ((10, 32, 1), 30), ((10, 49, 80), 35), ((10, 26, 50), 20), ((10, 18, 20), 30),
    ((5, 44, 0), 5), ((5, 50, 0), 5),
]


def add_teaching_items(items, skill_names, wise_names):
    for num, slot, lvl in SKILL_BOOKS:
        name = skill_names[num - 1]
        items.append(Item(name + "秘籍", MISC, lvl, "记载武将技【" + name + "】的秘籍，习得后置于第" +
                          str(slot) + "技位。", skill=num, skillslot=slot, rate=2 if lvl >= 30 else 5,
                          droprate=(3, 3, 3), search=1))
    for num, slot, lvl in WISE_BOOKS:
        name = wise_names[num - 1]
        items.append(Item(name + "之策", MISC, lvl, "记载计策【" + name + "】的策论，习得后置于第" +
                          str(slot) + "计位。", wise=num, wiseslot=slot, rate=2 if lvl >= 30 else 5,
                          droprate=(3, 3, 3), search=1))
    for (chance, num, value), lvl in HIDE_BOOKS:
        pname = tables.HIDDEN_PROPERTIES[num - 1][0]
        items.append(Item(pname + "心得", MISC, lvl, "研习后可习得特技【" + pname + "】。",
                          teachhide=(chance, num, value), rate=2 if lvl >= 25 else 4, droprate=(2, 2, 2),
                          search=1))


def finish(items):
    """Number the items, give pictures, resolve upgrade targets."""
    by_name = {}
    counters = {WEAPON: 0, HORSE: 0, THING: 0, MISC: 0}
    prefix = {WEAPON: "Weapon", HORSE: "Horse", THING: "Thing", MISC: "Misc"}
    for i, it in enumerate(items):
        it.seq = i + 1
        counters[it.kind] += 1
        it.sprite = "Jewel/%s%03d" % (prefix[it.kind], counters[it.kind])
        assert it.name not in by_name, it.name
        by_name[it.name] = it
    for it in items:
        if it.upgrade_to is not None:
            it.upgrade = by_name[it.upgrade_to].seq
        else:
            it.upgrade = -1
    return by_name
