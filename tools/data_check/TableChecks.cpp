// Checks of the rule constants and of the tables every scenario shares.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data_check/Checks.h"

namespace datacheck::detail {
namespace {

namespace IB = data::InfoBean;
using std::to_string;

// The number counts from 1, the way combos and items name a skill, so its record is at number - 1.
std::string SkillName(int number, const IB::Magic& skill) {
  return "skill " + to_string(number) + " " + Quote(skill.Name);
}

// Whether v is -1 (none) or a one-bit mask 2^k with k below `count`: the way items teach a table entry.
bool IsBitOfTable(int v, int count) {
  if (v == -1) return true;
  // v & (v - 1) clears the lowest set bit, so anything left over means more than one bit: 8 & 7 is
  // 0 and passes, 12 & 11 is 8 and fails. Zero and negative values are turned away first, because
  // the search below needs a value with exactly one bit.
  if (v <= 0 || (v & (v - 1)) != 0) return false;
  int bit = 0;
  while ((1 << bit) != v) ++bit;
  // For 8 the search stops at bit 3, which fits a table of at least 4 entries.
  return bit < count;
}

// A text list the rules draw from: it must hold at least `least` entries.
void NeedLines(const std::vector<std::string>& list, size_t least, const char* name, const char* why, const char* file,
               Problems& problems) {
  if (list.size() >= least) return;
  problems.Add(file, std::string(name) + " has " + Counted(list.size(), "line") + ", " + to_string(least) +
                         " needed (" + why + ")");
}

// Holds the sections of the soldier data file against the number of loaded troop types, then looks
// at each type. GRAMS and WARFARE must match that number exactly, because they have one entry per
// type.
void CheckTroopTypes(data::Info& info, const Tables& tables, Problems& problems) {
  const int count = info.ForceCount();
  if (count < rules::kMinTroopTypes || count > rules::kMaxTroopTypes)
    problems.Add(kSoldierFile, to_string(count) + " troop types; the troop picker shows " +
                                   to_string(rules::kMinTroopTypes) + " to " + to_string(rules::kMaxTroopTypes));
  if (tables.gramsRows != count)
    problems.Add(kSoldierDataFile, "GRAMS has " + Counted(static_cast<size_t>(tables.gramsRows), "row") + " for " +
                                       to_string(count) + " troop types");
  // Rows stand for battlefield types here, not troop types, and additional rows are accepted.
  if (tables.terrainRows < rules::kBattlefieldTypes)
    problems.Add(kSoldierDataFile, "TERRAIN has " + Counted(static_cast<size_t>(tables.terrainRows), "row") +
                                       ", one for each of the " + to_string(rules::kBattlefieldTypes) +
                                       " battlefield types needed");
  if (tables.warfareEntries != count)
    problems.Add(kSoldierDataFile, "WARFARE has " + Counted(static_cast<size_t>(tables.warfareEntries), "code") +
                                       " for " + to_string(count) + " troop types");

  int index = 0;
  // A TERRAIN row is spread over the types. With 10 types and 6 rows, one row of 8 values leaves
  // types 9 and 10 with 5 values each, and both are reported.
  for (const IB::Force& force : info.Forces()) {
    std::string who = "troop type " + to_string(index + 1) + " " + Quote(force.Name);
    // With 10 troop types the table is 10 by 10: the rows were counted above, and here each type
    // must hold exactly 10 values.
    if (static_cast<int>(force.Grams.size()) != count)
      problems.Add(kSoldierDataFile, who + " has " + to_string(force.Grams.size()) +
                                         " counter values (GRAMS), one against each of the " + to_string(count) +
                                         " troop types needed");
    // Terrain rows hand their j-th value to type j, so a short row shifts the values of the later types.
    if (static_cast<int>(force.Terrain.size()) != tables.terrainRows)
      problems.Add(kSoldierDataFile, who + " has " + to_string(force.Terrain.size()) + " of the " +
                                         to_string(tables.terrainRows) + " TERRAIN values (a row is short)");
    if (force.Warfare.empty()) problems.Add(kSoldierDataFile, who + " has an empty WARFARE code");
    const std::vector<int>& hidden = force.Hideproperties;
    // The size is tested before hidden[1] is read, so a list of one entry is reported without
    // touching the index. Only the number in the middle has a range; chance and value are not
    // tested.
    if (!hidden.empty() && (hidden.size() != 3 || hidden[1] < 1 || hidden[1] > rules::kTroopProperties))
      problems.Add(kSoldierFile, who + ": PROPERTIES must be empty or \"chance,number,value\" with number 1 to " +
                                     to_string(rules::kTroopProperties));
    // Either attribute at 2 or more is enough to need arrows; -1 stands for no frame set.
    if ((force.AttriButes1 >= 2 || force.AttriButes2 >= 2) && force.AttriButes7 == -1)
      problems.Add(kSoldierFile, who +
                                     " shoots (AttriButes1 or AttriButes2 at least 2) but has no arrow "
                                     "frame set (AttriButes7)");
    ++index;
  }
}

void CheckFormations(data::Info& info, Problems& problems) {
  // More layouts are reported as well as fewer, unlike the MODERATION lists below, where only a
  // short one is.
  if (info.FormationCount() != rules::kFormations)
    problems.Add(kFormationFile, to_string(info.FormationCount()) + " formations; the battle has exactly " +
                                     to_string(rules::kFormations) + " layouts");
  for (const IB::Formation& formation : info.Formations()) {
    std::string who = "formation " + to_string(formation.Sequence) + " " + Quote(formation.Name);
    if (formation.Name.empty()) problems.Add(kFormationFile, who + " has no name");
    if (formation.Simple.empty()) problems.Add(kFormationFile, who + " has no SIMPLE code");
    if (static_cast<int>(formation.Moderation.size()) < rules::kModerations)
      problems.Add(kFormationFile, who + " has " + to_string(formation.Moderation.size()) +
                                       " MODERATION values, one against each of the " + to_string(rules::kModerations) +
                                       " formations needed");
  }
}

// One pass checks each skill by itself and collects the SCRIPT codes in use. Which codes are
// missing, and whether the fixed combos apply, can be told only once all skills are seen.
void CheckSkills(data::Info& info, Problems& problems) {
  const int count = info.MagicCount();
  std::set<int> scripts;
  bool uses544 = false, uses610 = false;
  int number = 1;
  for (const IB::Magic& skill : info.Magics()) {
    scripts.insert(skill.Script);
    // Once true these stay true, so one skill with the code is enough to have that fixed combo
    // checked.
    uses544 = uses544 || skill.Script == rules::kComboScript544;
    uses610 = uses610 || skill.Script == rules::kComboScript610;
    if (skill.Script < rules::kFirstScript || skill.Script > rules::kLastScript)
      problems.Add(kMagicFile, SkillName(number, skill) + ": SCRIPT " + to_string(skill.Script) +
                                   " selects no effect (" + to_string(rules::kFirstScript) + " to " +
                                   to_string(rules::kLastScript) + ")");
    if (skill.MP < 0) problems.Add(kMagicFile, SkillName(number, skill) + ": MP " + to_string(skill.MP));
    ++number;
  }
  // Codes that place nothing may go without a skill, and kLastScript itself is not asked for,
  // because the loop stops before it.
  for (int script = rules::kFirstScript; script < rules::kLastScript; ++script)
    if (rules::PlacesEffect(script) && !scripts.count(script))
      problems.Add(kMagicFile, "no skill has SCRIPT " + to_string(script) + ", an effect the battle places");

  // The two fixed combos cast skills by number.
  auto fixedCombo = [&](bool used, int script, const int(&members)[3]) {
    if (!used) return;
    for (int member : members) {
      std::string what = "SCRIPT " + to_string(script) + " casts skill " + to_string(member);
      // Only a member up to count reaches At(member - 1) in the branches below; with 30 skills,
      // member 31 is reported as not existing.
      if (member > count)
        problems.Add(kMagicFile, what + ", which does not exist (" + to_string(count) + " skills)");
      else if (!rules::PlacesEffect(info.Magics().At(member - 1).Script))
        problems.Add(kMagicFile,
                     what + ", whose SCRIPT " + to_string(info.Magics().At(member - 1).Script) + " places nothing");
    }
  };
  fixedCombo(uses544, rules::kComboScript544, rules::kCombo544);
  fixedCombo(uses610, rules::kComboScript610, rules::kCombo610);
}

// Combos name skills by number from 1, with -1 for an empty place. Each one needs a caster of its
// own in Num1, and a skill it names must exist and have a SCRIPT that places something.
void CheckCombos(data::Info& info, Problems& problems) {
  const int count = info.MagicCount();
  std::map<int, int> firstRow;  // Num1 -> the combo that the skill casts
  for (const IB::MagicCB& combo : info.MagicCBs()) {
    std::string who = "combo " + to_string(combo.Sequence);
    if (combo.Num1 == -1) {
      problems.Add(kMagicCBFile, who + ": Num1 is empty, so no skill casts it");
    } else if (auto [it, fresh] = firstRow.emplace(combo.Num1, combo.Sequence); !fresh) {
      // emplace leaves an entry that is already there alone, so the first combo keeps the skill.
      // If combos 4 and 7 both have Num1 12, combo 7 is reported as standing behind combo 4, and a
      // third one would be held against 4 too.
      problems.Add(kMagicCBFile, who + ": skill " + to_string(combo.Num1) + " already casts combo " +
                                     to_string(it->second) + ", so this one is never cast");
    }
    int place = 1;
    for (int entry : {combo.Num1, combo.Num2, combo.Num3, combo.Num4}) {
      // The place moves on before empty entries are skipped, so the key stays right: in 5, -1, 9,
      // -1 the 9 is Num3.
      std::string key = "Num" + to_string(place++);
      if (entry == -1) continue;
      if (entry < 1 || entry > count) {
        problems.Add(kMagicCBFile, who + ": " + key + " names skill " + to_string(entry) + ", which does not exist (" +
                                       to_string(count) + " skills)");
      } else if (int script = info.Magics().At(entry - 1).Script; !rules::PlacesEffect(script)) {
        problems.Add(kMagicCBFile, who + ": " + key + " names skill " + to_string(entry) + ", whose SCRIPT " +
                                       to_string(script) + " places nothing in a combo");
      }
    }
  }
}

// Gathers the Execute codes while checking each stratagem, then asks for a stratagem for each code
// from 1 to kLastExecute, the last one included.
void CheckStratagems(data::Info& info, Problems& problems) {
  std::set<int> executes;
  int number = 1;
  for (const IB::Wise& wise : info.Wises()) {
    std::string who = "stratagem " + to_string(number++) + " " + Quote(wise.Name);
    executes.insert(wise.Execute);
    // An Execute out of range is reported alone; WiseLevel is tested only for a valid code whose
    // values come in levels.
    if (wise.Execute < 1 || wise.Execute > rules::kLastExecute)
      problems.Add(kMagicFile, who + ": Execute " + to_string(wise.Execute) + " has no effect (1 to " +
                                   to_string(rules::kLastExecute) + ")");
    else if (rules::ExecuteHasLevels(wise.Execute) && (wise.WiseLevel < 1 || wise.WiseLevel > 3))
      problems.Add(kMagicFile, who + ": Execute " + to_string(wise.Execute) + " needs WiseLevel 1 to 3, not " +
                                   to_string(wise.WiseLevel));
  }
  for (int execute = 1; execute <= rules::kLastExecute; ++execute)
    if (!executes.count(execute)) problems.Add(kMagicFile, "no stratagem has Execute " + to_string(execute));
}

// Hidden properties of an item: [chance, number, value] or [chance, number, value, number, value].
bool ValidItemProperties(const std::vector<int>& list) {
  if (list.empty()) return true;
  if (list.size() != 3 && list.size() != 5) return false;
  // The numbers stand at the odd places. [30, 2, 10] has its 2 checked, [30, 2, 10, 5, 4] its 2
  // and its 5; the chance and the values are not tested.
  for (size_t i = 1; i < list.size(); i += 2)
    if (list[i] < 1 || list[i] > rules::kHiddenProperties) return false;
  return true;
}

// Items point into the troop type, formation, skill and stratagem tables as well as their own.
// Each test against another table first asks whether that table was loaded, because the count left
// by a failed load would get good items reported.
void CheckItems(data::Info& info, const Tables& tables, Problems& problems) {
  static const std::set<std::string> kTypes{"JEWEL_WEAPON", "JEWEL_HORSE", "JEWEL_THING", "JEWEL_MISC"};
  const int count = info.MorvuCount();
  int position = 0;
  for (const IB::Morvu& item : info.Morvus()) {
    ++position;
    std::string who = "item " + to_string(position) + " " + Quote(item.Name);
    auto add = [&](const std::string& what) { problems.Add(kMorvuFile, who + ": " + what); };
    // Positions count from 1, so the third item must have Sequence 3 to be found at index 2.
    if (item.Sequence != position)
      add("Sequence " + to_string(item.Sequence) + " at position " + to_string(position) +
          " (items are found by Sequence - 1)");
    if (!kTypes.count(item.Type)) add("TYPE " + Quote(item.Type) + " is no item kind");
    if (item.Upgrade != -1) {
      if (item.Upgrade < 1 || item.Upgrade > count)
        add("UPGRADE names item " + to_string(item.Upgrade) + ", which does not exist (" + to_string(count) +
            " items)");
      else if (info.Morvus().At(item.Upgrade - 1).Type != item.Type)
        add("UPGRADE turns it into item " + to_string(item.Upgrade) + " of another kind");
    }
    if (item.UpgradeClass != -1 && (item.UpgradeClass < 1 || item.UpgradeClass > 3))
      add("UPGRADECLASS " + to_string(item.UpgradeClass) + " is none of 1 (horse), 2 (weapon), 3 (thing)");
    // Force holds a mask, not a number: with 9 troop types 1, 2, 4 and so on up to 256 are good,
    // while 3 has two bits and 512 is the bit of a tenth type.
    if (tables.forces && !IsBitOfTable(item.Force, info.ForceCount()))
      add("Force " + to_string(item.Force) + " is not the bit of one of the " + to_string(info.ForceCount()) +
          " troop types");
    if (tables.formations && !IsBitOfTable(item.Battle, info.FormationCount()))
      add("Battle " + to_string(item.Battle) + " is not the bit of one of the " + to_string(info.FormationCount()) +
          " formations");
    // Skill and SkillItem go together: with Skill -1 the slot is not looked at, otherwise both
    // must be in range, and one message shows both.
    if (tables.magic && item.Skill != -1 &&
        (item.Skill < 1 || item.Skill > info.MagicCount() || item.SkillItem < 1 || item.SkillItem > rules::kSkillSlots))
      add("Skill " + to_string(item.Skill) + " into slot " + to_string(item.SkillItem) + ": skills 1 to " +
          to_string(info.MagicCount()) + ", slots 1 to 8");
    // WiseSkill counts in the stratagem table, which comes from the same file as the skills and so
    // hangs on the same flag.
    if (tables.magic && item.WiseSkill != -1 &&
        (item.WiseSkill < 1 || item.WiseSkill > info.WiseCount() || item.WiseItem < 1 ||
         item.WiseItem > rules::kSkillSlots))
      add("Wiseskill " + to_string(item.WiseSkill) + " into slot " + to_string(item.WiseItem) + ": stratagems 1 to " +
          to_string(info.WiseCount()) + ", slots 1 to 8");
    if (!ValidItemProperties(item.HideProperties))
      add("HIDEPROPERTIES must be \"chance,number,value\" or \"chance,number,value,number,value\" with numbers "
          "1 to " +
          to_string(rules::kHiddenProperties));
    // Unlike HIDEPROPERTIES this list takes one number and value at most, so five entries are
    // refused.
    const std::vector<int>& taught = item.GetHideProperties;
    if (!taught.empty() && (taught.size() != 3 || taught[1] < 1 || taught[1] > rules::kHiddenProperties))
      add("GETHIDEPROPERTIES must be \"chance,number,value\" with number 1 to " + to_string(rules::kHiddenProperties));
    if (item.DropRate.size() != 3)
      add("DROPRATE has " + to_string(item.DropRate.size()) + " weights, one per difficulty (3) needed");
    if (item.Type == "JEWEL_WEAPON" && (item.WeaponType < 0 || item.WeaponType > rules::kMaxWeaponType))
      add("WeaponType " + to_string(item.WeaponType) + " is no weapon pose (0 to " + to_string(rules::kMaxWeaponType) +
          ")");
    if ((item.Type == "JEWEL_WEAPON" || item.Type == "JEWEL_HORSE") && item.WeaponObject <= 0)
      add("WeaponObject " + to_string(item.WeaponObject) + " names no frame set");
    // There is no upper bound here, since generals are counted scenario by scenario and not in the
    // shared tables.
    for (int general : item.GeneralsExclusive)
      if (general < 1) add("GENERALSEXCLUSIVE names general " + to_string(general));
    if (item.HasExtraCondition && item.twoConditionType[0] == -1)
      add("its extra condition names no attribute, so it tests nothing");
  }

  const std::vector<std::string>& titles = info.morvuSystem.Times;
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i].find(',') == std::string::npos)
      problems.Add(kMorvuFile, "Times0" + to_string(i + 1) + " " + Quote(titles[i]) +
                                   " is not \"number,title\" (the scenario screen shows the part after the comma)");
}

void CheckMessages(const Tables& tables, Problems& problems) {
  if (tables.message) {
    const IB::Message& m = tables.messageRecord;
    // Every situation draws a line at random; these lists are also read by position.
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"SearchAsk (MSG801-809)", &m.SearchAsk},
        {"SearchJoin (MSG810-811)", &m.SearchJoin},
        {"SearchThanks (MSG812-813)", &m.SearchThanks},
        {"SearchFail (MSG814-815)", &m.SearchFail},
        {"OtherSonAsk (MSG816-817)", &m.OtherSonAsk},
        {"JoinAsk0 (MSG818-819)", &m.JoinAsk0},
        {"JoinAsk (MSG820-826)", &m.JoinAsk},
        {"JoinAnswer (MSG830-840)", &m.JoinAnswer},
        {"JoinRefuse (MSG850-861)", &m.JoinRefuse},
        {"SonAsk (MSG870-874)", &m.SonAsk},
        {"FatherAnswer (MSG875-878)", &m.FatherAnswer},
        {"SonThanks (MSG890-893)", &m.SonThanks},
        {"FatherThanks (MSG894-899)", &m.FatherThanks},
        {"JoinThanks (MSG900-903)", &m.JoinThanks},
        {"ShouldDo (MSG904-905)", &m.ShouldDo},
        {"DeHead (MSG910-931)", &m.DeHead},
        {"Release (MSG940-945)", &m.Release},
        {"SurrenderAsk (MSG950-966)", &m.SurrenderAsk},
        {"SurrenderRefuse (MSG970-978)", &m.SurrenderRefuse},
        {"SurrenderAnswer (MSG980-988)", &m.SurrenderAnswer},
        {"EscapeWin (MSG500-568)", &m.EscapeWin},
        {"KillWin (MSG600-705)", &m.KillWin},
        {"CWinA (MSG240-263)", &m.CWinA},
        {"WarLater (MSG270-290)", &m.WarLater},
        {"WarABegin (MSG300-319)", &m.WarABegin},
        {"WarBBegin (MSG320-339)", &m.WarBBegin},
        {"WarCBegin (MSG340-359)", &m.WarCBegin},
        {"WarCBeginToA (MSG360-379)", &m.WarCBeginToA},
        {"WarCommonBegin (MSG380-399)", &m.WarCommonBegin},
        {"WarCommonAnswer (MSG400-440)", &m.WarCommonAnswer},
    };
    for (const auto& [name, list] : lists) NeedLines(*list, 1, name, "a line is drawn from it", kMessageFile, problems);
    // An empty SearchThanks gives two lines, one asking for 1 and one for 2; their texts differ,
    // so Problems keeps both.
    NeedLines(m.SearchThanks, 2, "SearchThanks", "the search reads lines 1 and 2", kMessageFile, problems);
    NeedLines(m.JoinAsk0, 2, "JoinAsk0", "the search reads line 2", kMessageFile, problems);
    // An odd count leaves a ruler's line with no reply: 22 lines make 11 pairs, 21 do not.
    if (m.DeHead.size() % 2 != 0)
      problems.Add(kMessageFile, "DeHead has " + to_string(m.DeHead.size()) +
                                     " lines; it holds pairs of the ruler's line and the captive's reply");
  }
  if (tables.message2) {
    const IB::Message2& m = tables.message2Record;
    if (m.Lines.empty()) problems.Add(kMessage2File, "no LINES section: the duel challenges draw from them");
    int number = 1;
    for (const IB::Lines& lines : m.Lines) {
      if (lines.Msg1.empty() || lines.Msg2.empty() || lines.Msg3.empty())
        problems.Add(kMessage2File, "duel lines " + to_string(number) + " lack one of MSG1, MSG2, MSG3");
      ++number;
    }
    NeedLines(m.LinesBoss, rules::kLinesBoss, "LINES_BOSS", "band lines by position 0 to 19", kMessage2File, problems);
    NeedLines(m.LinesBossZC, rules::kLinesBossZC, "LINES_BOSS_ZC", "battle lines by position 0 to 21", kMessage2File,
              problems);
    // The three lists have one entry for each property number. They use the limit CheckItems sets
    // for those numbers, so a number that passed there has its entry in each list.
    NeedLines(m.ProbabilityName, rules::kHiddenProperties, "PROBABILITY_NAME", "one per hidden property", kMessage2File,
              problems);
    NeedLines(m.ProbabilityMS, rules::kHiddenProperties, "PROBABILITYMS", "one per hidden property", kMessage2File,
              problems);
    NeedLines(m.ProbabilityType, rules::kHiddenProperties, "PROBABILITY_TYPE", "one per hidden property", kMessage2File,
              problems);
  }
}

}  // namespace

namespace rules {
bool ExecuteHasLevels(int execute) {
  // The effects given as a triple of values by WiseLevel, in runs of three codes.
  static const std::set<int> kFirstOfRun{1, 4, 9, 12, 15, 18, 21, 24, 27, 30, 35, 38, 41, 50, 53, 58, 61, 65};
  // Each entry covers itself and the next two codes. Execute 10 falls in the run 9 to 11 and has
  // levels; 7 lies between the runs 4 to 6 and 9 to 11 and has none.
  for (int first : kFirstOfRun)
    if (execute >= first && execute < first + 3) return true;
  return false;
}
}  // namespace rules

// Needs the shared tables loaded first, since speeds, drops and horses are numbers that mean
// something only against them. Tests that need a table are left out when its flag is false; the
// ranges and map sizes at the end need none and run each time.
void CheckSetup(const data::Setup& setup, data::Info& info, const Tables& tables, Problems& problems) {
  auto add = [&](const std::string& what) { problems.Add(kSetupFile, what); };
  if (tables.forces && static_cast<int>(setup.forceSpeeds.size()) < info.ForceCount())
    add("ForceSpeeds has " + to_string(setup.forceSpeeds.size()) + " speeds for " + to_string(info.ForceCount()) +
        " troop types");
  if (tables.items) {
    const int items = info.MorvuCount();
    const std::pair<const char*, const std::vector<int>*> drops[] = {{"Drop2000", &setup.drop2000},
                                                                     {"Drop2001", &setup.drop2001},
                                                                     {"Drop2002", &setup.drop2002},
                                                                     {"Drop2003", &setup.drop2003},
                                                                     {"Drop2004", &setup.drop2004}};
    // Drop numbers count from 1: with 80 items 80 is the last good one and 81 is reported.
    for (const auto& [key, list] : drops)
      for (int number : *list)
        if (number > items)  // numbers below 1 are skipped by the spoils
          add(std::string(key) + " names item " + to_string(number) + ", which does not exist (" + to_string(items) +
              " items)");
    // This list holds indexes from 0, not numbers from 1, so with 80 items 79 is the last good
    // one. An index that exists must also lead to an item of the horse kind.
    for (int index : setup.horseCanEscape) {
      if (index < 0 || index >= items)
        add("HorseCanEscape names item index " + to_string(index) + ", outside the " + to_string(items) + " items");
      else if (info.Morvus().At(index).Type != "JEWEL_HORSE")
        add("HorseCanEscape names item index " + to_string(index) + " " + Quote(info.Morvus().At(index).Name) +
            ", which is no horse");
    }
  }
  // Equal ends are fine: they give a range of one value.
  if (setup.dropMoneyMin > setup.dropMoneyMax) add("DropMoneyMin is above DropMoneyMax");
  if (setup.dropMorvuNumMin > setup.dropMorvuNumMax) add("DropMorvuNumMin is above DropMorvuNumMax");
  if (setup.boss1SaveDataMin > setup.boss1SaveDataMax) add("Boss1SaveDataMin is above Boss1SaveDataMax");
  // A zero here would be a division by zero when the chance is worked out.
  if (setup.extraPolicyBase == 0) add("ExtraPolicyBase is 0, the divisor of the stratagem chance");
  int scenario = 0;
  for (const engine::Vec2& size : setup.controller.MapSize) {
    if (size.x <= 0 || size.y <= 0)
      add("the map of scenario " + to_string(scenario) + " is " + to_string(static_cast<int>(size.x)) + " x " +
          to_string(static_cast<int>(size.y)));
    ++scenario;
  }
}

// Runs a group only when its table was loaded. Skills, combos and stratagems share one flag, as
// they are loaded by one step. CheckItems and CheckMessages get the flags as well, because they
// make finer choices themselves.
void CheckTables(data::Info& info, const Tables& tables, Problems& problems) {
  if (tables.forces) CheckTroopTypes(info, tables, problems);
  if (tables.formations) CheckFormations(info, problems);
  if (tables.magic) {
    CheckSkills(info, problems);
    CheckCombos(info, problems);
    CheckStratagems(info, problems);
  }
  if (tables.items) CheckItems(info, tables, problems);
  CheckMessages(tables, problems);
}

}  // namespace datacheck::detail
