// The battle context around one battle: start values, the backups taken before it, and the restore and
// reset at its end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "WarTestSupport.h"
#include "engine/Log.h"

namespace campaigntest {
namespace {

using campaign::War;
using campaign::WarSide;

// One row of the tables below. The pointer to member lets a single loop read, change and check
// many fields of War, with the name going into the failure message.
template <class T>
struct Field {
  const char* name;
  T War::*member;
  T start;
  // False means that the field outlives the battle, so whoever starts the next one has to set it.
  bool reset;  // put back at the end of every battle
};

// Every plain field with its start value, and whether the end of a battle resets it. Written out from the
// design of the battle context; the backups that the end of a battle uses up are listed apart.
const std::vector<Field<int>> kIntFields = {
    {"type", &War::type, 0, false},
    {"leftKing", &War::leftKing, 0, false},
    {"rightKing", &War::rightKing, 0, false},
    {"leftMajor", &War::leftMajor, 0, false},
    {"rightMajor", &War::rightMajor, 0, false},
    {"leftWise", &War::leftWise, 0, false},
    {"rightWise", &War::rightWise, 0, false},
    {"leftDefense", &War::leftDefense, 0, false},
    {"rightDefense", &War::rightDefense, 0, false},
    {"leftForceType", &War::leftForceType, 0, false},
    {"rightForceType", &War::rightForceType, 0, false},
    {"leftTrueFormation", &War::leftTrueFormation, 0, false},
    {"rightTrueFormation", &War::rightTrueFormation, 0, false},
    {"leftForceAttack", &War::leftForceAttack, 0, true},
    {"rightForceAttack", &War::rightForceAttack, 0, true},
    {"leftForceData", &War::leftForceData, 0, false},
    {"rightForceData", &War::rightForceData, 0, false},
    {"leftGeneralHPRecSpeed", &War::leftGeneralHPRecSpeed, 0, true},
    {"rightGeneralHPRecSpeed", &War::rightGeneralHPRecSpeed, 0, true},
    {"leftGeneralHPRec", &War::leftGeneralHPRec, 0, true},
    {"rightGeneralHPRec", &War::rightGeneralHPRec, 0, true},
    {"leftGeneralMPRecSpeed", &War::leftGeneralMPRecSpeed, 0, true},
    {"rightGeneralMPRecSpeed", &War::rightGeneralMPRecSpeed, 0, true},
    {"leftGeneralMPRec", &War::leftGeneralMPRec, 0, true},
    {"rightGeneralMPRec", &War::rightGeneralMPRec, 0, true},
    {"leftGeneralHPSubSpeed", &War::leftGeneralHPSubSpeed, 0, true},
    {"rightGeneralHPSubSpeed", &War::rightGeneralHPSubSpeed, 0, true},
    {"leftGeneralHPSub", &War::leftGeneralHPSub, 0, true},
    {"rightGeneralHPSub", &War::rightGeneralHPSub, 0, true},
    {"leftGeneralMPSubSpeed", &War::leftGeneralMPSubSpeed, 0, true},
    {"rightGeneralMPSubSpeed", &War::rightGeneralMPSubSpeed, 0, true},
    {"leftGeneralMPSub", &War::leftGeneralMPSub, 0, true},
    {"rightGeneralMPSub", &War::rightGeneralMPSub, 0, true},
    {"generalSubMin", &War::generalSubMin, 5, true},
    {"leftGeneralAttack", &War::leftGeneralAttack, 0, true},
    {"rightGeneralAttack", &War::rightGeneralAttack, 0, true},
    {"leftAllApproach", &War::leftAllApproach, 0, true},
    {"rightAllApproach", &War::rightAllApproach, 0, true},
    {"leftSwordSpeedAdd", &War::leftSwordSpeedAdd, 0, true},
    {"rightSwordSpeedAdd", &War::rightSwordSpeedAdd, 0, true},
    {"leftSwordSpeedSub", &War::leftSwordSpeedSub, 0, true},
    {"rightSwordSpeedSub", &War::rightSwordSpeedSub, 0, true},
    {"leftExpAdd", &War::leftExpAdd, 0, false},
    {"rightExpAdd", &War::rightExpAdd, 0, false},
    {"leftSwordUse", &War::leftSwordUse, 0, true},
    {"rightSwordUse", &War::rightSwordUse, 0, true},
    {"leftSaveMP", &War::leftSaveMP, 0, true},
    {"rightSaveMP", &War::rightSaveMP, 0, true},
    {"leftExtraStr", &War::leftExtraStr, 0, true},
    {"rightExtraStr", &War::rightExtraStr, 0, true},
    {"leftStealMp", &War::leftStealMp, 0, true},
    {"rightStealMp", &War::rightStealMp, 0, true},
    {"leftSkillAdd", &War::leftSkillAdd, 0, true},
    {"rightSkillAdd", &War::rightSkillAdd, 0, true},
    {"leftSkillSub", &War::leftSkillSub, 0, true},
    {"rightSkillSub", &War::rightSkillSub, 0, true},
    {"leftForceAttackGeneralSub", &War::leftForceAttackGeneralSub, 0, true},
    {"rightForceAttackGeneralSub", &War::rightForceAttackGeneralSub, 0, true},
    {"leftSecKillChance", &War::leftSecKillChance, 0, true},
    {"rightSecKillChance", &War::rightSecKillChance, 0, true},
    {"leftPassiveChance", &War::leftPassiveChance, 0, true},
    {"rightPassiveChance", &War::rightPassiveChance, 0, true},
    {"leftSoloChance", &War::leftSoloChance, 0, true},
    {"rightSoloChance", &War::rightSoloChance, 0, true},
    {"leftId", &War::leftId, 0, false},
    {"rightId", &War::rightId, 0, false},
    {"leftIdx", &War::leftIdx, 0, false},
    {"rightIdx", &War::rightIdx, 0, false},
    {"leftFormation", &War::leftFormation, 0, false},
    {"rightFormation", &War::rightFormation, 0, false},
    {"leftPolicy", &War::leftPolicy, 0, false},
    {"rightPolicy", &War::rightPolicy, 0, false},
    {"soloNum", &War::soloNum, 5, false},
};

// Some of these flags start as true, so a test changes them by negation instead of setting them to
// true.
const std::vector<Field<bool>> kBoolFields = {
    {"isWarOver", &War::isWarOver, false, false},
    {"isBegin", &War::isBegin, true, false},
    {"leftSurrender", &War::leftSurrender, false, true},
    {"rightSurrender", &War::rightSurrender, false, true},
    {"leftPolicySuccess", &War::leftPolicySuccess, true, true},
    {"rightPolicySuccess", &War::rightPolicySuccess, true, true},
    {"leftHidePropertiesSuccess", &War::leftHidePropertiesSuccess, true, true},
    {"rightHidePropertiesSuccess", &War::rightHidePropertiesSuccess, true, true},
    {"leftFormationRandom", &War::leftFormationRandom, false, true},
    {"rightFormationRandom", &War::rightFormationRandom, false, true},
    {"leftTaiGongFormation", &War::leftTaiGongFormation, false, true},
    {"rightTaiGongFormation", &War::rightTaiGongFormation, false, true},
    {"leftEscapeBan", &War::leftEscapeBan, false, true},
    {"rightEscapeBan", &War::rightEscapeBan, false, true},
    {"leftGeneralRetreat", &War::leftGeneralRetreat, false, true},
    {"rightGeneralRetreat", &War::rightGeneralRetreat, false, true},
    {"leftSaveGeneral", &War::leftSaveGeneral, false, true},
    {"rightSaveGeneral", &War::rightSaveGeneral, false, true},
    {"leftQuickEscape", &War::leftQuickEscape, false, true},
    {"rightQuickEscape", &War::rightQuickEscape, false, true},
    {"leftSkillBan", &War::leftSkillBan, false, true},
    {"rightSkillBan", &War::rightSkillBan, false, true},
    {"leftPassiveSkill", &War::leftPassiveSkill, true, true},
    {"rightPassiveSkill", &War::rightPassiveSkill, true, true},
    {"isSolo", &War::isSolo, false, false},
    {"isEscape", &War::isEscape, false, false},
};

// The HP, MP and troop backups: -1 while nothing is saved.
const std::vector<int War::*> kBackups = {
    &War::leftGeneralHP,      &War::rightGeneralHP,     &War::leftGeneralMP,       &War::rightGeneralMP,
    &War::leftSoloForceBake1, &War::leftSoloForceBake2, &War::rightSoloForceBake1, &War::rightSoloForceBake2,
    &War::leftForceBake1,     &War::leftForceBake2,     &War::rightForceBake1,     &War::rightForceBake2,
};

// A fighting pair outside any list, both backed up, and the stratagem table: 0 an ordinary stratagem,
// 1 to 3 the three that grant experience.
class WarBattleTest : public WarTest {
 protected:
  void SetUp() override {
    WarTest::SetUp();
    left = &Fighter("左将", 1, 70);
    right = &Fighter("右将", 2, 60);
    // The table is filled in order, and a policy number counts its entries from 0: policy 0 has
    // effect 4, and policies 1, 2 and 3 have effects 53, 54 and 55.
    for (int execute : {4, 53, 54, 55}) {
      InfoBean::Wise wise;
      wise.Sequence = World().WiseCount() + 1;
      wise.Execute = execute;
      World().SetWiseInfo(wise);
    }
    War& war = W();
    // The setters take record indexes, not references. Both generals must be set before
    // BakeGeneral, which has nothing to copy for a side without one.
    war.SetLeftGeneral(IndexOf(*left));
    war.SetRightGeneral(IndexOf(*right));
    war.BakeGeneral();
  }
  InfoBean::General& Fighter(const std::string& name, int seed, int str) {
    // The seed shifts the values, so that a mix-up of the two sides or of two fields shows: HP is
    // 301 of 401 for the left general and 302 of 402 for the right. Current values lie below their
    // maxima, which leaves room to move them both ways.
    InfoBean::General& g = AddGeneral(name, "", str, 40 + seed);
    g.AddSTR = 10 * seed;
    g.AddINT = 11 * seed;
    g.HP = 300 + seed;
    g.HPMax = 400 + seed;
    g.MP = 100 + seed;
    g.MPMax = 200 + seed;
    g.SoldierCur = 30 + seed;
    g.SoldierMax = 50 + seed;
    g.KnightCur = 10 + seed;
    g.KnightMax = 20 + seed;
    g.Level = 10 + seed;
    g.EXP = 5000;
    return g;
  }
  static War& W() { return War::Instance(); }

  // Both point into the world's own records, so a restore done through War is visible here.
  InfoBean::General* left = nullptr;
  InfoBean::General* right = nullptr;
};

TEST_F(WarBattleTest, ANewBattleContextStartsWithTheStartValues) {
  // SetUp has already set and backed up a pair, so the context is renewed before its start values
  // are read.
  War::Reset();
  const War& war = W();
  for (const Field<int>& f : kIntFields) EXPECT_EQ(war.*f.member, f.start) << f.name;
  for (const Field<bool>& f : kBoolFields) EXPECT_EQ(war.*f.member, f.start) << f.name;
  // The mark for nothing saved is -1 because 0 is a real value for HP, MP or troops.
  for (int War::*backup : kBackups) EXPECT_EQ(war.*backup, -1);
  EXPECT_EQ(war.warXMax, engine::Vec2(-35, 35));
  EXPECT_EQ(war.warZMax, engine::Vec2(-6.5f, 6.5f));
  EXPECT_EQ(war.cameraXMax, engine::Vec2(-35, 35));
  EXPECT_EQ(war.cameraZMax, engine::Vec2(-16, -2));
  EXPECT_EQ(war.leftGeneralTag, "LeftGeneral");
  EXPECT_EQ(war.rightGeneralTag, "RightGeneral");
  EXPECT_EQ(war.leftForceTag, "LeftForce");
  EXPECT_EQ(war.rightForceTag, "RightForce");
  EXPECT_FLOAT_EQ(war.ExtraStrLimit, 0.6f);
  EXPECT_EQ(war.loseSide, WarSide::None);
  EXPECT_EQ(war.leftGeneral, nullptr);
  EXPECT_EQ(war.rightGeneral, nullptr);
  EXPECT_FALSE(war.leftGeneralBake.has_value());
  EXPECT_FALSE(war.rightGeneralBake.has_value());
  EXPECT_EQ(war.leftCity, nullptr);
  EXPECT_EQ(war.rightCity, nullptr);
  EXPECT_EQ(war.leftArmy, nullptr);
  EXPECT_EQ(war.leftBoss, nullptr);
  EXPECT_EQ(war.rightArmy, nullptr);
  EXPECT_TRUE(war.leftGeneralList.empty() && war.rightGeneralList.empty());
  EXPECT_TRUE(war.leftFlag.empty() && war.rightFlag.empty() && war.leftPos.empty() && war.rightPos.empty());
  // The numeric values of these two states are pinned, so inserting a state before either of them
  // breaks the test.
  EXPECT_EQ(static_cast<int>(campaign::GeneralState::Escape), 13);
  EXPECT_EQ(static_cast<int>(campaign::ForceState::Escape), 9);
}

// Every field changed, then the end of the battle (or the reset alone): the fields marked reset have their
// start value again, every other one keeps the change.
TEST_F(WarBattleTest, TheEndOfABattleResetsExactlyTheMarkedFields) {
  // RecGeneral does the restore and the reset, ClearPolicy the reset alone. Both must put back the
  // same fields, so one set of checks serves both.
  const std::pair<const char*, std::function<void(War&)>> ends[] = {
      {"RecGeneral", [](War& w) { w.RecGeneral(); }},
      {"ClearPolicy", [](War& w) { w.ClearPolicy(); }},
  };
  for (const auto& [what, end] : ends) {
    SCOPED_TRACE(what);
    War::Reset();
    War& war = W();
    // War::Reset has dropped the pair and its backups; without setting them again RecGeneral would
    // have no general to restore.
    war.SetLeftGeneral(IndexOf(*left));
    war.SetRightGeneral(IndexOf(*right));
    war.BakeGeneral();
    // The change is relative to the start value, so it also works for fields that do not start at
    // 0: generalSubMin goes from 5 to 12 and must come back to 5, while soloNum goes from 5 to 12
    // and must stay there.
    for (const Field<int>& f : kIntFields) war.*f.member = f.start + 7;
    for (const Field<bool>& f : kBoolFields) war.*f.member = !f.start;
    war.warXMax = {-1, 1};
    war.ExtraStrLimit = 0.25f;
    war.leftGeneralTag = "x";
    war.loseSide = WarSide::Right;
    // Stratagem 7 is not in the table: no experience, so both bonuses keep their change.
    end(war);
    for (const Field<int>& f : kIntFields) EXPECT_EQ(war.*f.member, f.reset ? f.start : f.start + 7) << f.name;
    for (const Field<bool>& f : kBoolFields) EXPECT_EQ(war.*f.member, f.reset ? f.start : !f.start) << f.name;
    EXPECT_EQ(war.warXMax, engine::Vec2(-1, 1));
    EXPECT_FLOAT_EQ(war.ExtraStrLimit, 0.25f);
    EXPECT_EQ(war.leftGeneralTag, "x");
    EXPECT_EQ(war.loseSide, WarSide::Right);
    EXPECT_EQ(war.leftGeneral, left);
    EXPECT_EQ(war.rightGeneral, right);
  }
}

TEST_F(WarBattleTest, ResetAloneKeepsTheBackupsForTheRestore) {
  War& war = W();
  int value = 100;
  // The twelve backups get 100 to 111, one number each, so a swapped pair would be noticed as well
  // as a lost value.
  for (int War::*backup : kBackups) war.*backup = value++;
  war.ClearPolicy();
  value = 100;
  for (int War::*backup : kBackups) EXPECT_EQ(war.*backup, value++);
  EXPECT_TRUE(war.leftGeneralBake && war.rightGeneralBake);
}

TEST_F(WarBattleTest, TheBackupIsAValueCopyOfTheEightValuesABattleMayChange) {
  // A copy of the record, needed because left points at the live general that the test is about to
  // change.
  const InfoBean::General before = *left;
  War& war = W();
  ASSERT_TRUE(war.leftGeneralBake.has_value());
  const InfoBean::General& bake = *war.leftGeneralBake;
  EXPECT_EQ(bake.BaseSTR, 70);
  EXPECT_EQ(bake.BaseINT, 41);
  EXPECT_EQ(bake.AddSTR, 10);
  EXPECT_EQ(bake.AddINT, 11);
  EXPECT_EQ(bake.HPMax, 401);
  EXPECT_EQ(bake.MPMax, 201);
  EXPECT_EQ(bake.SoldierMax, 51);
  EXPECT_EQ(bake.KnightMax, 21);
  // Nothing else: the rest stays at a new general's values.
  const InfoBean::General fresh;
  EXPECT_EQ(bake.Name, fresh.Name);
  EXPECT_EQ(bake.Sequence, fresh.Sequence);
  EXPECT_EQ(bake.HP, fresh.HP);
  EXPECT_EQ(bake.MP, fresh.MP);
  EXPECT_EQ(bake.SoldierCur, fresh.SoldierCur);
  EXPECT_EQ(bake.KnightCur, fresh.KnightCur);
  EXPECT_EQ(bake.Level, fresh.Level);
  EXPECT_EQ(bake.EXP, fresh.EXP);
  EXPECT_EQ(war.rightGeneralBake->BaseSTR, 60);
  EXPECT_EQ(war.rightGeneralBake->KnightMax, 22);

  // The battle raises all eight, and HP, MP and troops as well; the end puts back the eight only.
  for (InfoBean::General* g : {left, right}) {
    // All eight are raised on the live record. The check of the backup afterwards shows that it is
    // a copy, since a reference would read 75 instead of 70.
    g->BaseSTR += 5;
    g->BaseINT += 5;
    g->AddSTR += 5;
    g->AddINT += 5;
    g->HPMax += 5;
    g->MPMax += 5;
    g->SoldierMax += 5;
    g->KnightMax += 5;
    g->HP = 1;
    g->MP = 2;
    g->SoldierCur = 3;
    g->KnightCur = 4;
  }
  EXPECT_EQ(war.leftGeneralBake->BaseSTR, 70);
  war.RecGeneral();
  EXPECT_EQ(left->BaseSTR, before.BaseSTR);
  EXPECT_EQ(left->BaseINT, before.BaseINT);
  EXPECT_EQ(left->AddSTR, before.AddSTR);
  EXPECT_EQ(left->AddINT, before.AddINT);
  EXPECT_EQ(left->HPMax, before.HPMax);
  EXPECT_EQ(left->MPMax, before.MPMax);
  EXPECT_EQ(left->SoldierMax, before.SoldierMax);
  EXPECT_EQ(left->KnightMax, before.KnightMax);
  EXPECT_EQ(right->BaseSTR, 60);
  EXPECT_EQ(right->KnightMax, 22);
  // No Save method was called, so the HP, MP and troop backups are still -1 and the restore leaves
  // these values as the battle left them.
  for (const InfoBean::General* g : {left, right}) {
    EXPECT_EQ(g->HP, 1);
    EXPECT_EQ(g->MP, 2);
    EXPECT_EQ(g->SoldierCur, 3);
    EXPECT_EQ(g->KnightCur, 4);
  }
}

TEST_F(WarBattleTest, TheFirstSaveOfABattleWinsAndTheNextBattleSavesAgain) {
  struct Case {
    const char* what;
    // The save method and the fields it fills are pointers to members, so one loop covers HP, MP
    // and troops for both sides. The two vectors run in parallel: fields[i] in War receives
    // values[i] of the general.
    void (War::*save)();
    std::vector<int War::*> fields;
    std::vector<int InfoBean::General::*> values;
    bool leftSide;
  };
  const Case cases[] = {
      {"left HP", &War::SaveLeftHP, {&War::leftGeneralHP}, {&InfoBean::General::HP}, true},
      {"left MP", &War::SaveLeftMP, {&War::leftGeneralMP}, {&InfoBean::General::MP}, true},
      {"right HP", &War::SaveRightHP, {&War::rightGeneralHP}, {&InfoBean::General::HP}, false},
      {"right MP", &War::SaveRightMP, {&War::rightGeneralMP}, {&InfoBean::General::MP}, false},
      {"left troops",
       &War::SaveLeftForce,
       {&War::leftForceBake1, &War::leftForceBake2},
       {&InfoBean::General::SoldierCur, &InfoBean::General::KnightCur},
       true},
      {"right troops",
       &War::SaveRightForce,
       {&War::rightForceBake1, &War::rightForceBake2},
       {&InfoBean::General::SoldierCur, &InfoBean::General::KnightCur},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    War& war = W();
    InfoBean::General& g = c.leftSide ? *left : *right;
    // Troops get 20 soldiers and 21 knights, so swapped numbers would show.
    for (size_t i = 0; i < c.fields.size(); ++i) g.*c.values[i] = 20 + static_cast<int>(i);
    (war.*c.save)();
    // The second save meets a filled backup and must leave it, otherwise a value already changed
    // by the battle would count as the original.
    for (size_t i = 0; i < c.fields.size(); ++i) g.*c.values[i] = 90;
    (war.*c.save)();
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(war.*c.fields[i], 20 + static_cast<int>(i));

    // The end of the battle sets the backup to -1 again, and that is what allows the next save to
    // store the current value.
    war.RecGeneral();
    for (int War::*field : c.fields) EXPECT_EQ(war.*field, -1);
    (war.*c.save)();
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(war.*c.fields[i], g.*c.values[i]);
    // Empties the backups again, so that they do not act on the later cases, which share this
    // context.
    war.RecGeneral();
  }
  // Troops saved only while neither number is saved.
  War& war = W();
  // With the knights' number alone filled, SaveLeftForce stores nothing; otherwise the pair could
  // mix numbers from two moments.
  war.leftForceBake2 = 4;
  war.SaveLeftForce();
  EXPECT_EQ(war.leftForceBake1, -1);
  EXPECT_EQ(war.leftForceBake2, 4);
}

TEST_F(WarBattleTest, HPAndMPComeBackDownToTheSavedValueButNeverUp) {
  struct Case {
    const char* what;
    int saved, now, expected;
  };
  const Case cases[] = {
      {"rose during the battle", 150, 220, 150},
      {"fell during the battle", 150, 60, 60},
      {"unchanged", 150, 150, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    War& war = W();
    // The value is set first and then saved, because the Save methods read the general's current
    // numbers. The later change to c.now plays the part of the battle.
    for (InfoBean::General* g : {left, right}) g->HP = g->MP = c.saved;
    war.SaveLeftHP();
    war.SaveLeftMP();
    war.SaveRightHP();
    war.SaveRightMP();
    for (InfoBean::General* g : {left, right}) g->HP = g->MP = c.now;
    // The result is the smaller of the saved and the current value: 220 comes back to 150, but 60
    // stays 60, so losses are kept and temporary gains are not.
    war.RecGeneral();
    for (const InfoBean::General* g : {left, right}) {
      EXPECT_EQ(g->HP, c.expected);
      EXPECT_EQ(g->MP, c.expected);
    }
    EXPECT_EQ(war.leftGeneralHP, -1);
    EXPECT_EQ(war.rightGeneralMP, -1);
  }
  // Nothing saved: nothing changes.
  left->HP = 999;
  W().RecGeneral();
  EXPECT_EQ(left->HP, 999);
}

TEST_F(WarBattleTest, TroopsAfterADuelAndAfterAStratagem) {
  struct Case {
    const char* what;
    bool solo;
    int solo1, solo2;  // duel backups of the left general, -1 for none
    int bake1, bake2;  // stratagem backups of the left general, -1 for none
    int now1, now2;    // his soldiers and knights at the end
    int expected1, expected2, expectedBake1, expectedBake2;
  };
  // Duel backups come first: a filled one is written back exactly and clears the ordinary backup
  // of the same troop kind. After that, outside a duel and with both ordinary backups still
  // filled, they act as upper limits: 60 soldiers drop to 20, but 3 knights under a limit of 5
  // stay 3.
  const Case cases[] = {
      {"a duel restores exactly, even upward, and drops the ordinary backup", true, 40, 12, 35, 9, 0, 0, 40, 12, -1,
       -1},
      {"one duel backup drops only its own ordinary backup", true, 40, -1, 35, 9, 0, 0, 40, 0, -1, 9},
      {"a duel keeps the stratagem backups and leaves the troops uncapped", true, -1, -1, 20, 5, 60, 30, 60, 30, 20, 5},
      {"outside a duel the stratagem backups cap the troops", false, -1, -1, 20, 5, 60, 3, 20, 3, -1, -1},
      {"outside a duel one stratagem backup alone does nothing", false, -1, -1, 20, -1, 60, 30, 60, 30, 20, -1},
      {"a duel backup wins over a stratagem backup outside a duel", false, 7, 2, 20, 5, 60, 30, 7, 2, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    War& war = W();
    war.isSolo = c.solo;
    war.leftSoloForceBake1 = c.solo1;
    war.leftSoloForceBake2 = c.solo2;
    war.leftForceBake1 = c.bake1;
    war.leftForceBake2 = c.bake2;
    left->SoldierCur = c.now1;
    left->KnightCur = c.now2;
    // The right side has no backups in these cases, so a number of its own shows that the left
    // side's restore does not reach it.
    right->SoldierCur = 77;
    war.RecGeneral();
    EXPECT_EQ(left->SoldierCur, c.expected1);
    EXPECT_EQ(left->KnightCur, c.expected2);
    // Duel backups are used up in each case, whether or not isSolo is set.
    EXPECT_EQ(war.leftSoloForceBake1, -1);
    EXPECT_EQ(war.leftSoloForceBake2, -1);
    EXPECT_EQ(war.leftForceBake1, c.expectedBake1);
    EXPECT_EQ(war.leftForceBake2, c.expectedBake2);
    EXPECT_EQ(right->SoldierCur, 77);
    EXPECT_EQ(war.isSolo, c.solo);
    // Some cases end with ordinary backups still filled, and these would leak into the next one.
    // The duel backups need no clearing here, since RecGeneral has done it.
    war.leftForceBake1 = war.leftForceBake2 = -1;
  }
  // The right side alike.
  War& war = W();
  // Mixes the two kinds outside a duel: the knights have a duel backup and the soldiers have none,
  // although both ordinary backups are filled.
  war.isSolo = false;
  war.rightSoloForceBake2 = 15;
  war.rightForceBake1 = 10;
  war.rightForceBake2 = 1;
  right->SoldierCur = 60;
  right->KnightCur = 0;
  war.RecGeneral();
  EXPECT_EQ(right->SoldierCur, 60);  // the knights' backup went with the duel, so nothing caps the soldiers
  EXPECT_EQ(right->KnightCur, 15);
  EXPECT_EQ(war.rightForceBake1, 10);
  EXPECT_EQ(war.rightForceBake2, -1);
}

TEST_F(WarBattleTest, TheWinnerGainsExperienceByHisStratagem) {
  struct Case {
    const char* what;
    WarSide loser;
    int leftPolicy, rightPolicy;
    bool leftSuccess, rightSuccess;
    int leftExp, rightExp;            // EXP afterwards (both start at 5000; levels 11 and 12)
    int leftAddAfter, rightAddAfter;  // the bonus fields afterwards (both start at 100)
  };
  // The winner gains his level times his bonus, 11 * 100 = 1100 for the left and 12 * 100 = 1200
  // for the right, and his bonus is then used up. This needs a stratagem that succeeded and has
  // effect 53, 54 or 55. A number outside the table, negative ones included, grants nothing, and
  // an ungranted bonus stays at 100.
  const Case cases[] = {
      {"no loser: the left side wins", WarSide::None, 1, 1, true, true, 5000 + 11 * 100, 5000, 0, 100},
      {"the right side lost", WarSide::Right, 2, 3, true, true, 5000 + 11 * 100, 5000, 0, 100},
      {"the left side lost", WarSide::Left, 1, 3, true, true, 5000, 5000 + 12 * 100, 100, 0},
      {"effect 54", WarSide::Left, 0, 2, true, true, 5000, 5000 + 12 * 100, 100, 0},
      {"effect 55", WarSide::Left, 0, 3, true, true, 5000, 5000 + 12 * 100, 100, 0},
      {"the stratagem failed", WarSide::Left, 0, 1, true, false, 5000, 5000, 100, 100},
      {"an ordinary stratagem", WarSide::Right, 0, 1, true, true, 5000, 5000, 100, 100},
      {"a stratagem beyond the table", WarSide::Right, 4, 1, true, true, 5000, 5000, 100, 100},
      {"a negative stratagem", WarSide::Right, -1, 1, true, true, 5000, 5000, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    War& war = W();
    // The context and the generals are shared by the cases, so everything a case depends on is
    // written again. That includes the success flags, which RecGeneral puts back to true at the
    // end of each battle.
    left->EXP = right->EXP = 5000;
    war.leftExpAdd = war.rightExpAdd = 100;
    war.loseSide = c.loser;
    war.leftPolicy = c.leftPolicy;
    war.rightPolicy = c.rightPolicy;
    war.leftPolicySuccess = c.leftSuccess;
    war.rightPolicySuccess = c.rightSuccess;
    war.RecGeneral();
    EXPECT_EQ(left->EXP, c.leftExp);
    EXPECT_EQ(right->EXP, c.rightExp);
    EXPECT_EQ(war.leftExpAdd, c.leftAddAfter);
    EXPECT_EQ(war.rightExpAdd, c.rightAddAfter);
  }
}

TEST_F(WarBattleTest, TheLosersBonusStaysAndAddsToHisNextGrant) {
  War& war = W();
  war.rightPolicy = war.leftPolicy = 1;
  war.loseSide = WarSide::Right;
  war.rightExpAdd = 30;
  // The left side wins this battle with a bonus of 0, so the right side's 30 is not touched.
  war.RecGeneral();
  EXPECT_EQ(war.rightExpAdd, 30);
  war.rightExpAdd += 20;  // the next battle's stratagem adds its value
  war.loseSide = WarSide::Left;
  war.RecGeneral();
  // The kept 30 and the new 20 are paid together: level 12 times 50 gives 600, for a total of
  // 5600. Both policies survive the first RecGeneral, so the right side's still counts here.
  EXPECT_EQ(right->EXP, 5000 + 12 * 50);
  EXPECT_EQ(war.rightExpAdd, 0);
}

TEST_F(WarBattleTest, NewExperienceIsClampedWithoutOverflow) {
  struct Case {
    const char* what;
    int level, exp, bonus, limit, expected;
  };
  // The sums before clamping are 9000 + 10 * 500 = 14000, 5000 + 256000000000, 300 - 1000 = -700
  // and 300 + 1000 = 1300. The second product, cut to 32 bits, would be negative and end at 0
  // instead of the limit, so the sum needs a wider type. In the last case the lower bound of 0
  // wins over the limit of -5.
  const Case cases[] = {
      {"above the limit", 10, 9000, 500, 10000, 10000},
      {"a product beyond 32 bits", 128, 5000, 2000000000, 9999999, 9999999},
      {"a negative bonus below 0", 10, 300, -100, 10000, 0},
      {"a broken limit below 0", 10, 300, 100, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    War& war = W();
    Rules().expLimit = c.limit;
    left->Level = c.level;
    left->EXP = c.exp;
    // Policy 1 grants experience and its success flag is true from the start and after each reset,
    // so only the sum and the limit differ between the cases.
    war.leftPolicy = 1;
    war.leftExpAdd = c.bonus;
    war.loseSide = WarSide::Right;
    war.RecGeneral();
    EXPECT_EQ(left->EXP, c.expected);
  }
}

TEST_F(WarBattleTest, AMissingBackupSkipsOnlyItsRestoreWithOneErrorLine) {
  War& war = W();
  war.rightGeneralBake.reset();
  // Both are spoiled, so the checks tell the sides apart: the left one comes back to 70 from his
  // backup, and the right one keeps the 1.
  left->BaseSTR = right->BaseSTR = 1;
  right->HP = 50;
  war.SaveRightHP();
  right->HP = 80;
  war.rightExtraStr = 9;
  engine::LogCapture log;
  war.RecGeneral();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("right general"));
  EXPECT_EQ(left->BaseSTR, 70);
  EXPECT_EQ(right->BaseSTR, 1);
  // HP has a backup of its own, so it still comes down from 80 to 50 although the copy of the
  // general is missing, and the reset of the battle fields runs as well.
  EXPECT_EQ(right->HP, 50);
  EXPECT_EQ(war.rightExtraStr, 0);

  // Without a fighting general there is nothing to back up or restore.
  war.leftGeneral = nullptr;
  war.BakeGeneral();
  EXPECT_FALSE(war.leftGeneralBake.has_value());
  EXPECT_TRUE(war.rightGeneralBake.has_value());
  war.SaveLeftHP();
  EXPECT_EQ(war.leftGeneralHP, -1);
  war.leftSoloForceBake1 = 5;
  // A second capture counts afresh, so the one error expected here belongs to the left side and is
  // not the earlier line about the right.
  engine::LogCapture again;
  war.RecGeneral();
  EXPECT_EQ(again.Count(engine::LogLevel::Error), 1);
  // The duel backup is dropped although there was no general to give it to; left in place, the 5
  // would go to whoever fights next on the left.
  EXPECT_EQ(war.leftSoloForceBake1, -1);
}

}  // namespace
}  // namespace campaigntest
