// Every stratagem and every hidden property of the packaged data set, applied to generals of the first
// scenario with every roll succeeding: nothing throws, both generals stay within their ranges, and only the
// values the rules name change, the modifiers among them as the rules say.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PrepareTestSupport.h"
#include "prepare/HideProperties.h"
#include "prepare/Policy.h"

namespace preparetest {
namespace {

// Answers the lowest value of every range: every "roll below the chance" succeeds.
class LowestRandom : public campaign::RandomSource {
 public:
  // The upper bound is ignored, so a draw that decides an amount gives its smallest value as well.
  int Range(int lo, int) override { return lo; }
  float Range(float lo, float) override { return lo; }
};

// What a code changes: the modifiers it must set, and the other values it may change.
struct Rule {
  // Both ends belong to the range: 1 to 3 covers the codes 1, 2 and 3.
  int from, to;
  // Names separated by spaces, spelled as Values reports them. "own." and "other." are the battle
  // fields of the acting and the opposing side, "mine." and "enemy." the values of the two
  // generals, "war." a field both sides share.
  std::string must;
  // Allowed but not required, for effects that can leave a value as it was, for instance when it
  // already stands at its limit.
  std::string may;
};

// These lists are joined into the tables below while those are built, so they have to stand above
// them.
const std::string kMineHPMP = "mine.HP mine.MP mine.HPMax mine.MPMax";
const std::string kEnemyTroops = "enemy.SoldierCur enemy.KnightCur";
const std::string kMineTroops = "mine.SoldierCur mine.KnightCur";

// One row for each group of codes that share an effect. Two empty strings, as for 34 and 57, mean
// that the code may change nothing Values reports. When a new code appears in the data set it
// needs a row here, or the sweep fails.
const std::vector<Rule> kExecuteRules = {
    {1, 3, "", "enemy.Spirit"},
    {4, 6, "", "mine.Spirit"},
    {7, 7, "other.ForceAttack other.FormationRandom", ""},
    {8, 8, "own.ForceAttack own.GeneralAttack own.TaiGongFormation", ""},
    {9, 11, "", "enemy.Tire enemy.HP enemy.MP"},
    {12, 14, "", "mine.Tire mine.HP mine.MP"},
    {15, 17, "own.GeneralHP", "mine.HP mine.HPMax"},
    {18, 20, "own.GeneralMP", "mine.MP mine.MPMax"},
    {21, 23, "own.ForceAttack", ""},
    {24, 26, "other.ForceAttack", ""},
    {27, 29, "own.ForceAttack other.ForceAttack", ""},
    {30, 32, "", "enemy.Loyal"},
    {33, 33, "", "other.Surrender"},
    {34, 34, "", ""},
    {35, 37, "own.GeneralHPRecSpeed own.GeneralHPRec", ""},
    {38, 40, "own.GeneralMPRecSpeed own.GeneralMPRec", ""},
    {41, 43, "own.GeneralAttack", ""},
    {44, 44, "other.EscapeBan", "enemy.Spirit " + kEnemyTroops},
    {45, 45, "own.GeneralRetreat", ""},
    {46, 46, "own.SaveGeneral", ""},
    {47, 47, "other.EscapeBan", ""},
    {48, 48, "", "enemy.HP enemy.MP " + kEnemyTroops},
    {49, 49, "own.AllApproach", ""},
    {50, 52, "own.SwordSpeedAdd", ""},
    {53, 55, "own.ExpAdd", ""},
    {56, 56, "own.QuickEscape", ""},
    {57, 57, "", ""},
    {58, 60, "", kEnemyTroops},
    {61, 63, "own.SwordUse", ""},
    {64, 64, "other.SkillBan", ""},
    {65, 67, "other.SwordSpeedSub", ""},
    {68, 68, "own.GeneralHPRecSpeed own.GeneralHPRec own.GeneralMPRecSpeed own.GeneralMPRec", ""},
    {69, 69, "own.GeneralHP own.GeneralMP", kMineHPMP},
    {70, 70, "", "mine.Loyal"},
    {71, 71, "own.ForceBake1 own.ForceBake2", kMineTroops},
    {72, 72, "war.isSolo own.SoloForceBake1 own.SoloForceBake2 other.SoloForceBake1 other.SoloForceBake2", ""},
    {73, 73, "",
     "own.GeneralHP own.GeneralMP other.GeneralHP other.GeneralMP mine.AddSTR enemy.AddSTR enemy.HP enemy.MP "
     "enemy.HPMax enemy.MPMax " +
         kMineHPMP},
    {74, 74, "", "mine.BaseSTR mine.BaseINT"},
};

// Hidden properties number their effects apart from the stratagems: 7 here touches the enemy's
// fatigue, while Execute 7 sets two battle fields. Both the generals' own slots and the items use
// this table.
const std::vector<Rule> kPropertyRules = {
    {1, 1, "own.GeneralHPRecSpeed own.GeneralHPRec", ""},
    {2, 2, "own.GeneralMPRecSpeed own.GeneralMPRec", ""},
    {3, 3, "own.GeneralHPRecSpeed own.GeneralHPRec own.GeneralMPRecSpeed own.GeneralMPRec", ""},
    {4, 4, "other.GeneralHPSubSpeed other.GeneralHPSub other.GeneralMPSubSpeed other.GeneralMPSub", ""},
    {5, 5, "", "enemy.Spirit"},
    {6, 6, "", "mine.Spirit"},
    {7, 7, "", "enemy.Tire enemy.HP enemy.MP"},
    {8, 8, "", "mine.Tire mine.HP mine.MP"},
    {9, 9, "own.GeneralHP", "mine.HP mine.HPMax"},
    {10, 10, "own.GeneralMP", "mine.MP mine.MPMax"},
    {11, 11, "own.GeneralHP own.GeneralMP", kMineHPMP},
    {12, 12, "own.GeneralHP", "mine.HP"},
    {13, 13, "own.GeneralMP", "mine.MP"},
    {14, 14, "own.GeneralHP own.GeneralMP", "mine.HP mine.MP"},
    {15, 15, "", "enemy.HP enemy.MP"},
    {16, 16, "", "enemy.HP mine.HP"},
    {17, 17, "", "enemy.MP mine.MP"},
    {18, 18, "", "enemy.HP enemy.MP mine.HP mine.MP"},
    {19, 19, "own.ForceAttack", ""},
    {20, 20, "other.ForceAttack", ""},
    {21, 21, "", "own.ForceAttack other.ForceAttack"},
    {22, 22, "", "enemy.Loyal"},
    {23, 23, "own.GeneralAttack", ""},
    {24, 24, "own.SwordSpeedAdd", ""},
    {25, 25, "other.SwordSpeedSub", ""},
    {26, 26, "own.SwordUse", ""},
    {27, 27, "own.SaveMP", ""},
    {28, 28, "other.SkillBan", ""},
    {29, 29, "other.PolicySuccess", ""},
    {30, 30, "own.QuickEscape", ""},
    {31, 31, "other.EscapeBan", ""},
    {32, 32, "", "other.Surrender"},
    {33, 33, "", kEnemyTroops},
    {34, 34, "", kEnemyTroops + " " + kMineTroops},
    {35, 35, "own.ForceBake1 own.ForceBake2", kMineTroops},
    {36, 36, "own.StealMp", ""},
    {37, 37, "own.SkillAdd", ""},
    {38, 38, "other.ForceAttackGeneralSub", ""},
    {39, 39, "other.GeneralAttack", ""},
    {40, 40, "", "enemy.BaseSTR enemy.AddSTR"},
    {41, 41, "", "mine.BaseSTR mine.AddSTR"},
    {42, 42, "own.ExtraStr", ""},
    {43, 43, "", "enemy.BaseSTR enemy.AddSTR mine.BaseSTR mine.AddSTR"},
    {44, 44, "", ""},
    {45, 45, "other.SkillSub", ""},
    {46, 46, "other.PassiveSkill", ""},
    {47, 47, "own.PassiveChance", ""},
    {48, 48, "", "enemy.HP"},
    {49, 49, "", "enemy.MP"},
    {50, 50, "", ""},
};

// A third numbering, for troop types only: code 1 raises no recovery here, as it does for a hidden
// property, but sets ForceAttack.
const std::vector<Rule> kTroopRules = {
    {1, 1, "own.ForceAttack", ""},
    {2, 2, "", "own.ForceAttack other.ForceAttack"},
    {3, 3, "other.ForceAttack", ""},
};

// An empty text gives an empty set, which is how a rule without names asks for nothing.
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// Returns the first row whose range holds the code, or null. The pointer leads into one of the
// constant tables and stays valid for the whole run.
const Rule* Find(const std::vector<Rule>& rules, int code) {
  for (const Rule& rule : rules)
    if (code >= rule.from && code <= rule.to) return &rule;
  return nullptr;
}

// Writes the ranges out as single codes, so {1, 3} and {4, 6} become 1 to 6, ready to compare with
// the codes met in the data.
std::set<int> Codes(const std::vector<Rule>& rules) {
  std::set<int> codes;
  for (const Rule& rule : rules)
    for (int c = rule.from; c <= rule.to; ++c) codes.insert(c);
  return codes;
}

class DataSweepBase : public PrepareTest {
 protected:
  // No fixture world: the scenario brings its own.
  void SetUp() override { campaigntest::CampaignTest::SetUp(); }
};

class DataSweepTest : public campaigntest::OnFirstScenario<DataSweepBase> {
 protected:
  // Picks the two generals every check works on, one of the player and one of another ruler, and
  // keeps copies of both. Any later change to the world's generals is undone from these copies by
  // Reset.
  void SetUp() override {
    campaigntest::OnFirstScenario<DataSweepBase>::SetUp();
    // A skipped or failed base SetUp leaves no scenario to read from.
    if (IsSkipped() || HasFatalFailure()) return;
    Ctrl().SetRandomSource(&lowest_);
    // Both reads come before the loops that take ForceCount and WiseCount as their bounds.
    World().GetWiseInfo(0);  // the stratagem and troop-type tables load on their first read
    World().GetForceInfo(0);
    const std::string player = World().PlayerInfo().Name;
    for (int i = 0; i < World().GeneralCount(); ++i) {
      const InfoBean::General& g = World().GetGeneralInfo(i);
      // Only generals who serve a ruler and have this status qualify; the first match on each side
      // is kept.
      if (g.King.empty() || g.Status != "登") continue;
      if (g.King == player && playerIdx_ < 0) playerIdx_ = i;
      if (g.King != player && computerIdx_ < 0) computerIdx_ = i;
    }
    ASSERT_GE(playerIdx_, 0);
    ASSERT_GE(computerIdx_, 0);
    // Any troop type without a property will do, and the last one found is kept. The sweep of the
    // generals gives it to both sides so that no troop-type effect mixes in.
    for (int i = 0; i < World().ForceCount(); ++i)
      if (World().GetForceInfo(i).Hideproperties.empty()) plainForce_ = World().GetForceInfo(i).Warfare;
    ASSERT_FALSE(plainForce_.empty()) << "a troop type without a property";
    // The order matters: Reset reads the computer's general from 0 and the player's from 1.
    saved_ = {World().GetGeneralInfo(computerIdx_), World().GetGeneralInfo(playerIdx_)};
    // The scenario's own values must be in range at the start, or a later range failure could not
    // be blamed on an effect.
    ExpectInRange(Computer());
    ExpectInRange(Player());
  }

  InfoBean::General& Computer() { return World().GetGeneralInfo(computerIdx_); }
  InfoBean::General& Player() { return World().GetGeneralInfo(playerIdx_); }

  // The two generals back as the scenario has them, facing each other in a fresh battle context; the
  // computer's general on the left.
  void Reset() {
    // Assigns into the world's own entries, so the pointers given to the battle context below lead
    // to the same generals the world hands out.
    Computer() = saved_[0];
    Player() = saved_[1];
    War::Reset();
    W().leftGeneral = &Computer();
    W().rightGeneral = &Player();
    W().leftWise = computerIdx_;
    W().rightWise = playerIdx_;
  }
  // Follows the seating in Reset, computer left and player right; the two must be changed
  // together.
  InfoBean::General& Mine(WarSide side) { return side == WarSide::Left ? Computer() : Player(); }
  InfoBean::General& Enemy(WarSide side) { return side == WarSide::Left ? Player() : Computer(); }

  void ExpectInRange(const InfoBean::General& g) {
    // The top is the rule's limit but at least 100: a limit of 120 allows 120, a limit of 80 still
    // allows 100.
    const int spiritTop = std::max(100, Rules().spiritLimit);
    const int tireTop = std::max(100, Rules().tireLimit);
    EXPECT_TRUE(g.HP >= 0 && g.HP <= g.HPMax) << g.Name << " HP " << g.HP << "/" << g.HPMax;
    EXPECT_TRUE(g.MP >= 0 && g.MP <= g.MPMax) << g.Name << " MP " << g.MP << "/" << g.MPMax;
    EXPECT_TRUE(g.SoldierCur >= 0 && g.SoldierCur <= g.SoldierMax) << g.Name << " soldiers " << g.SoldierCur;
    EXPECT_TRUE(g.KnightCur >= 0 && g.KnightCur <= g.KnightMax) << g.Name << " knights " << g.KnightCur;
    EXPECT_TRUE(g.Spirit >= 0 && g.Spirit <= spiritTop) << g.Name << " spirit " << g.Spirit;
    EXPECT_TRUE(g.Tire >= 0 && g.Tire <= tireTop) << g.Name << " fatigue " << g.Tire;
    EXPECT_TRUE(g.Loyal >= 0 && g.Loyal <= 100) << g.Name << " loyalty " << g.Loyal;
  }

  // Runs dress, then apply, from side on a fresh bout; the codes' rules say what apply must and may change.
  template <class Dress, class Apply>
  void Check(WarSide side, const std::vector<const Rule*>& rules, Dress dress, Apply apply) {
    // The order is the point of this method: reset, dress, snapshot, apply, compare. What dress
    // changes is already in the snapshot, so items taken off or a troop type swapped do not count
    // as effects.
    Reset();
    dress();
    // The names are relative to the acting side, so one rule serves a run from the left and a run
    // from the right.
    const auto before = Values(W(), side, Mine(side), Enemy(side));
    EXPECT_NO_THROW(apply());
    const auto changed = Changed(before, Values(W(), side, Mine(side), Enemy(side)));
    ExpectInRange(Computer());
    ExpectInRange(Player());
    // Several rules at once are merged. Properties 9 and 13 together must set own.GeneralHP and
    // own.GeneralMP, and may change mine.HP, mine.HPMax and mine.MP.
    std::set<std::string> must, may;
    for (const Rule* rule : rules) {
      for (const std::string& w : Words(rule->must)) must.insert(w);
      for (const std::string& w : Words(rule->may)) may.insert(w);
    }
    // Checked in both directions: every required name has to be among the changes, and every
    // change has to be covered by some rule. A required field set to the value it already had
    // counts as not set.
    for (const std::string& name : must) EXPECT_TRUE(changed.count(name)) << name << " was not set";
    for (const auto& [name, value] : changed)
      EXPECT_TRUE(must.count(name) || may.count(name)) << name << " changed to " << value;
  }

  // The rule of a code, or a failure naming the code when there is none.
  static const Rule* RuleOf(const std::vector<Rule>& rules, int code, const char* what) {
    const Rule* rule = Find(rules, code);
    // Not fatal, so the sweep goes on and reports every code without a rule in one run; callers
    // have to allow for the null.
    if (!rule) ADD_FAILURE() << "no rule for " << what << " " << code;
    return rule;
  }

  // The codes met in the data set, gathered during the sweep and compared with the tables at its
  // end.
  std::set<int> executes_, properties_, troopProperties_;

 private:
  // The controller is given this object's address, so it has to be a member and not a local of
  // SetUp.
  LowestRandom lowest_;
  // -1 means not found yet, which also makes the first match win in SetUp.
  int computerIdx_ = -1;
  int playerIdx_ = -1;
  std::string plainForce_;
  std::vector<InfoBean::General> saved_;

 protected:
  // Test bodies are subclasses of the fixture and cannot reach its private members, hence this
  // accessor.
  const std::string& PlainForce() const { return plainForce_; }
};

TEST_F(DataSweepTest, EveryStratagemAndHiddenPropertyOfTheDataSet) {
  // Stratagems, from either side, and the whole step with the same stratagem on both sides.
  for (int w = 0; w < World().WiseCount(); ++w) {
    const InfoBean::Wise& wise = World().GetWiseInfo(w);
    SCOPED_TRACE("stratagem " + wise.Name + " Execute " + std::to_string(wise.Execute));
    // Recorded before the lookup, so a code without a rule shows up in the final comparison too.
    executes_.insert(wise.Execute);
    const Rule* rule = RuleOf(kExecuteRules, wise.Execute, "Execute");
    if (!rule) continue;
    for (WarSide side : {WarSide::Left, WarSide::Right})
      Check(
          side, {rule}, [] {}, [&] { prepare::GetPolicy(W(), World(), side, wise, Mine(side), Enemy(side)); });
    // The full step runs the effects of both sides at once, so no single rule fits its changes;
    // only the ranges and the absence of an exception are checked.
    Reset();
    // The loop index serves directly as the policy, because policies are zero-based indexes into
    // the stratagem table.
    W().leftPolicy = W().rightPolicy = w;
    EXPECT_NO_THROW(prepare::SetPolicy(W(), World()));
    ExpectInRange(Computer());
    ExpectInRange(Player());
  }

  // Each general's own properties through the whole step, as the left general with his items and troop
  // type put aside; the right general brings nothing.
  const std::vector<std::string>& names = World().Message2().ProbabilityName;
  for (int i = 0; i < World().GeneralCount(); ++i) {
    const InfoBean::General carrier = World().GetGeneralInfo(i);
    std::vector<const Rule*> rules;
    std::string expectedNames;
    for (int slot = 1; slot <= 3; ++slot) {
      const std::vector<int>& entry = carrier.HidePropertiesSlot(slot);
      // A slot holds a code and its value. A shorter entry or a code of -1 is an empty slot.
      if (entry.size() < 2 || entry[0] == -1) continue;
      properties_.insert(entry[0]);
      if (const Rule* rule = RuleOf(kPropertyRules, entry[0], "property")) rules.push_back(rule);
      // Codes count from one and the names from zero, so code 1 reads names[0]. The bound is
      // checked before the name is read.
      ASSERT_LE(entry[0], static_cast<int>(names.size())) << carrier.Name;
      // Every name is followed by a space, the last one too, in slot order; the text of the step
      // must match exactly.
      expectedNames += names[static_cast<size_t>(entry[0] - 1)] + " ";
    }
    if (rules.empty()) continue;
    SCOPED_TRACE("general " + carrier.Name);
    Check(
        WarSide::Left, rules,
        [&] {
          InfoBean::General& left = Computer();
          InfoBean::General& right = Player();
          // Overwrites the whole general, so the probability, items and troop type have to be set
          // after it.
          left = carrier;
          // 100 here and 0 on the right let the left general's properties take effect and keep the
          // right's silent; the two texts checked below confirm both.
          left.Probability = 100;
          for (InfoBean::General* g : {&left, &right}) {
            g->Weapon = g->Horse = g->Thing = "";
            g->UseForce = PlainForce();
          }
          right.Probability = 0;
        },
        [&] {
          const prepare::HideTexts texts = prepare::SetHideProperties(W(), World());
          EXPECT_EQ(texts.leftHidePropertiesTmp, expectedNames);
          EXPECT_EQ(texts.rightHidePropertiesTmp, "");
        });
  }

  // Each item's properties, worn as the only item of either general.
  for (int m = 0; m < World().MorvuCount(); ++m) {
    const InfoBean::Morvu& item = World().GetMorvuInfo(m);
    const std::vector<int>& list = item.HideProperties;
    // An item with properties has one leading entry and then one or two pairs of code and value,
    // hence 3 or 5 entries. Any other length is passed over.
    if (list.size() != 3 && list.size() != 5) continue;
    SCOPED_TRACE("item " + item.Name);
    std::vector<const Rule*> rules;
    // Steps from code to code: index 1 for three entries, 1 and 3 for five.
    for (size_t k = 1; k + 1 < list.size(); k += 2) {
      properties_.insert(list[k]);
      if (const Rule* rule = RuleOf(kPropertyRules, list[k], "property")) rules.push_back(rule);
    }
    for (WarSide side : {WarSide::Left, WarSide::Right}) {
      Check(
          side, rules,
          [&] {
            InfoBean::General& mine = Mine(side);
            // The item goes into the weapon slot whatever its type, and the other two slots are
            // emptied so that no second item adds its effects.
            mine.Weapon = item.Name;
            mine.Horse = mine.Thing = "";
          },
          [&] { prepare::SetMorvuHide(W(), World(), side, Mine(side), Enemy(side)); });
    }
  }

  // Each troop type's property, for either side.
  for (int f = 0; f < World().ForceCount(); ++f) {
    const std::vector<int>& list = World().GetForceInfo(f).Hideproperties;
    if (list.empty()) continue;
    // Fatal, because the code at index 1 and the value at index 2 are read right after it.
    ASSERT_EQ(list.size(), 3u) << World().GetForceInfo(f).Name;
    troopProperties_.insert(list[1]);
    const Rule* rule = RuleOf(kTroopRules, list[1], "troop-type property");
    if (!rule) continue;
    for (WarSide side : {WarSide::Left, WarSide::Right})
      Check(
          side, {rule}, [] {}, [&] { prepare::SetForceHide(W(), side, list[1], list[2]); });
  }

  // The data set reaches every rule, and the rules cover the data set.
  EXPECT_EQ(executes_, Codes(kExecuteRules));
  EXPECT_EQ(properties_, Codes(kPropertyRules));
  EXPECT_EQ(troopProperties_, Codes(kTroopRules));
}

}  // namespace
}  // namespace preparetest
