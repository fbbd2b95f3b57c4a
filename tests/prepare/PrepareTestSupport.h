// Helpers of the pre-battle rule tests: a small world of two rulers and the bandits, two fighting generals
// with the same values, their strategists, items and troop types, a War between them, and a record of every
// value the rules may change so that a test can name exactly what changed.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../campaign/CampaignTestSupport.h"
#include "campaign/War.h"

namespace preparetest {

namespace InfoBean = data::InfoBean;
using campaign::War;
using campaign::WarSide;

// Every value of the two sides and the two generals that the rules may change, by name: "own.X" and
// "other.X" for the modifiers of the acting side and of the other side, "mine.X" and "enemy.X" for the acting
// general and his enemy; "war.isSolo" for the duel flag. Flags count 0 or 1.
inline std::map<std::string, int> Values(War& war, WarSide side, const InfoBean::General& mine,
                                         const InfoBean::General& enemy) {
  std::map<std::string, int> values;
  for (auto [prefix, s] : {std::pair{"own.", side}, std::pair{"other.", War::Opposite(side)}}) {
    campaign::WarSideFields f = war.Side(s);
    const std::string p = prefix;
    const std::pair<const char*, int> fields[] = {
        {"ForceAttack", f.ForceAttack},
        {"Surrender", f.Surrender},
        {"PolicySuccess", f.PolicySuccess},
        {"FormationRandom", f.FormationRandom},
        {"TaiGongFormation", f.TaiGongFormation},
        {"GeneralHPRecSpeed", f.GeneralHPRecSpeed},
        {"GeneralHPRec", f.GeneralHPRec},
        {"GeneralMPRecSpeed", f.GeneralMPRecSpeed},
        {"GeneralMPRec", f.GeneralMPRec},
        {"GeneralHPSubSpeed", f.GeneralHPSubSpeed},
        {"GeneralHPSub", f.GeneralHPSub},
        {"GeneralMPSubSpeed", f.GeneralMPSubSpeed},
        {"GeneralMPSub", f.GeneralMPSub},
        {"GeneralHP", f.GeneralHP},
        {"GeneralMP", f.GeneralMP},
        {"GeneralAttack", f.GeneralAttack},
        {"EscapeBan", f.EscapeBan},
        {"GeneralRetreat", f.GeneralRetreat},
        {"SaveGeneral", f.SaveGeneral},
        {"AllApproach", f.AllApproach},
        {"SwordSpeedAdd", f.SwordSpeedAdd},
        {"SwordSpeedSub", f.SwordSpeedSub},
        {"ExpAdd", f.ExpAdd},
        {"QuickEscape", f.QuickEscape},
        {"SwordUse", f.SwordUse},
        {"SkillBan", f.SkillBan},
        {"SaveMP", f.SaveMP},
        {"ExtraStr", f.ExtraStr},
        {"SoloForceBake1", f.SoloForceBake1},
        {"SoloForceBake2", f.SoloForceBake2},
        {"ForceBake1", f.ForceBake1},
        {"ForceBake2", f.ForceBake2},
        {"StealMp", f.StealMp},
        {"SkillAdd", f.SkillAdd},
        {"SkillSub", f.SkillSub},
        {"ForceAttackGeneralSub", f.ForceAttackGeneralSub},
        {"PassiveSkill", f.PassiveSkill},
        {"PassiveChance", f.PassiveChance},
    };
    for (const auto& [name, value] : fields) values[p + name] = value;
  }
  for (auto [prefix, g] : {std::pair{"mine.", &mine}, std::pair{"enemy.", &enemy}}) {
    const std::string p = prefix;
    const std::pair<const char*, int> fields[] = {
        {"BaseSTR", g->BaseSTR},
        {"BaseINT", g->BaseINT},
        {"AddSTR", g->AddSTR},
        {"AddINT", g->AddINT},
        {"HP", g->HP},
        {"MP", g->MP},
        {"HPMax", g->HPMax},
        {"MPMax", g->MPMax},
        {"Loyal", g->Loyal},
        {"Spirit", g->Spirit},
        {"Tire", g->Tire},
        {"SoldierCur", g->SoldierCur},
        {"KnightCur", g->KnightCur},
        {"SoldierMax", g->SoldierMax},
        {"KnightMax", g->KnightMax},
    };
    for (const auto& [name, value] : fields) values[p + name] = value;
  }
  values["war.isSolo"] = war.isSolo;
  return values;
}

// The values that differ, each as its new value.
inline std::map<std::string, int> Changed(const std::map<std::string, int>& before,
                                          const std::map<std::string, int>& after) {
  std::map<std::string, int> changed;
  for (const auto& [name, value] : after)
    if (before.at(name) != value) changed[name] = value;
  return changed;
}

// "a=1 b=-2" as a map; "" is no change at all.
inline std::map<std::string, int> Expect(const std::string& text) {
  std::map<std::string, int> expected;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    const size_t eq = item.find('=');
    expected[item.substr(0, eq)] = std::stoi(item.substr(eq + 1));
  }
  return expected;
}

inline std::string Show(const std::map<std::string, int>& values) {
  std::string text;
  for (const auto& [name, value] : values) text += name + "=" + std::to_string(value) + " ";
  return text.empty() ? "(nothing)" : text;
}

// Two rulers, 甲 (the player's) and 乙, and the bandits 贼 as the last ruler record. The fighting pair:
// 乙将 of 乙 on the left (the computer's side) and 甲将 of 甲 on the right, both with the same values so that
// a rule gives the same changes from either side. Their strategists 乙师 and 甲师 (intellect 0, so each
// chance is its base: 40 on difficulty 0). Items 剑 (weapon), 马 (horse) and 书 (thing) without properties,
// troop types 刀 and 骑 without properties. Hidden-property names 名1 to 名45 for the numbers 1 to 45.
// The spirit and fatigue limits are 95 and 90, so that a test sees them apply.
class PrepareTest : public campaigntest::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    War::Reset();
    Rules().spiritLimit = 95;
    Rules().tireLimit = 90;
    for (const char* king : {"甲", "乙", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    AddForce("刀军", "刀");
    AddForce("骑军", "骑");
    AddItem("剑", "JEWEL_WEAPON");
    AddItem("马", "JEWEL_HORSE");
    AddItem("书", "JEWEL_THING");
    World().Message2() = InfoBean::Message2();
    for (int n = 1; n <= 45; ++n) World().Message2().ProbabilityName.push_back("名" + std::to_string(n));
    Fighter("乙将", "乙");
    Fighter("甲将", "甲");
    AddGeneral("乙师", "乙", 10, 0);
    AddGeneral("甲师", "甲", 10, 0);
    leftStart_ = G("乙将");
    rightStart_ = G("甲将");
    NewBout();
  }
  void TearDown() override {
    War::Reset();
    CampaignTest::TearDown();
  }

  // A fighting general with the values every rule test starts from.
  InfoBean::General& Fighter(const std::string& name, const std::string& king) {
    InfoBean::General& g = AddGeneral(name, king, 70, 60);
    g.AddSTR = 10;
    g.AddINT = 5;
    g.HP = 150;
    g.HPMax = 200;
    g.MP = 80;
    g.MPMax = 100;
    g.Loyal = 40;
    g.Spirit = 45;
    g.Tire = 20;
    g.Constancy = 3;
    g.SoldierCur = 60;
    g.SoldierMax = 80;
    g.KnightCur = 40;
    g.KnightMax = 50;
    g.Weapon = "剑";
    g.Horse = "马";
    g.UseForce = "刀";
    return g;
  }
  InfoBean::Force& AddForce(const std::string& name, const std::string& code) {
    InfoBean::Force force;
    force.Sequence = World().ForceCount() + 1;
    force.Name = name;
    force.Warfare = code;
    force.Hideproperties.clear();
    InfoBean::Force& added = World().SetForceInfo(std::move(force));
    World().SetArmsName();
    return added;
  }
  // A stratagem record; its 0-based index is the returned record's Sequence - 1.
  InfoBean::Wise& AddWise(int execute, int level = 1, int attrib = 0, int active = 0, const std::string& name = "计") {
    InfoBean::Wise wise;
    wise.Sequence = World().WiseCount() + 1;
    wise.Execute = execute;
    wise.WiseLevel = level;
    wise.Attrib = attrib;
    wise.Active = active;
    wise.Name = name;
    return World().SetWiseInfo(std::move(wise));
  }

  // A fresh battle context for the pair: 乙将 left, 甲将 right, their strategists, a war of kind 0.
  void NewBout() {
    War::Reset();
    War& war = W();
    war.type = 0;
    war.leftGeneral = &G("乙将");
    war.rightGeneral = &G("甲将");
    war.leftWise = World().generalIdx.At("乙师");
    war.rightWise = World().generalIdx.At("甲师");
  }

  // Both fighting generals back at their start values, and a fresh battle context.
  void Fresh() {
    G("乙将") = leftStart_;
    G("甲将") = rightStart_;
    NewBout();
  }

  static War& W() { return War::Instance(); }
  InfoBean::General& G(const std::string& name) { return World().GetGeneralInfo(World().generalIdx.At(name)); }
  // The fighting general of a side and his enemy.
  InfoBean::General& Mine(WarSide side) { return side == WarSide::Left ? G("乙将") : G("甲将"); }
  InfoBean::General& Enemy(WarSide side) { return side == WarSide::Left ? G("甲将") : G("乙将"); }

 private:
  InfoBean::General leftStart_;
  InfoBean::General rightStart_;
};

}  // namespace preparetest
