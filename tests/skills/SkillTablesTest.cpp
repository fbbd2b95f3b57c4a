// The dispatcher's tables: the template of every Script, the casting pose by Script, the MP cost with the
// side's saving, and the combo a skill casts.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "SkillsTestSupport.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillController.h"
#include "skills/SupportEffects.h"

namespace skilltest {
namespace {

using skills::SkillController;

TEST(SkillTables, EveryScriptHasItsTemplate) {
  const std::map<int, std::vector<int>> byTemplate = {{1, {501}},
                                                      {2, {502}},
                                                      {3, {504, 516, 532}},
                                                      {4, {503, 515, 534, 545, 572, 590}},
                                                      {5, {509, 523, 524, 533, 541, 565, 584}},
                                                      {6, {506, 518, 535}},
                                                      {7, {508, 519, 531}},
                                                      {8, {505, 517, 530}},
                                                      {9, {510, 525}},
                                                      {10, {512, 520, 528, 536, 542}},
                                                      {11, {507, 521, 529}},
                                                      {12, {513, 527, 539}},
                                                      {13, {514}},
                                                      {14, {511, 522, 538}},
                                                      {25, {526}},
                                                      {38, {540}},
                                                      {42, {537}},
                                                      {43, {543}},
                                                      {46, {546, 564, 587}},
                                                      {47, {548, 575, 593}},
                                                      {48, {547, 583, 604}},
                                                      {49, {553, 581}},
                                                      {50, {550, 577, 602}},
                                                      {51, {554, 580, 588}},
                                                      {52, {552}},
                                                      {53, {556, 568}},
                                                      {54, {549, 569}},
                                                      {56, {557, 573}},
                                                      {58, {585}},
                                                      {59, {558}},
                                                      {60, {563}},
                                                      {61, {562, 582, 603}},
                                                      {63, {551, 579, 601}},
                                                      {65, {567, 586}},
                                                      {66, {561, 570, 595}},
                                                      {68, {555, 576, 597}},
                                                      {69, {560, 578, 599}},
                                                      {70, {559, 574, 596}},
                                                      {71, {566, 589}},
                                                      {80, {594}},
                                                      {88, {592, 609}},
                                                      {89, {571, 591}},
                                                      {95, {606}},
                                                      {96, {598}},
                                                      {99, {600, 608}},
                                                      {102, {607}},
                                                      {104, {605}}};
  std::map<int, int> expected;
  for (const auto& [t, scripts] : byTemplate)
    for (int s : scripts) expected[s] = t;
  ASSERT_EQ(expected.size(), 108u);
  for (int script = 490; script <= 620; ++script) {
    auto it = expected.find(script);
    int want = it == expected.end() ? -1 : it->second;
    EXPECT_EQ(SkillController::ScriptToPrefabIdx(script), want) << "script " << script;
    // Every template the table names is known to the template registry.
    if (want > 0) EXPECT_NE(skills::EffectTemplates::Find(want), nullptr) << "template " << want;
  }
  EXPECT_EQ(skills::EffectTemplates::Table().size(), byTemplate.size());
}

TEST(SkillTables, CastingPoseByScript) {
  const std::map<int, int> poses = {{501, 5}, {563, 5}, {605, 5}, {502, 4}, {546, 4}, {552, 4}, {564, 4}, {587, 4},
                                    {514, 3}, {558, 3}, {550, 2}, {577, 2}, {592, 2}, {602, 2}, {609, 2}};
  for (int script = 501; script <= 610; ++script) {
    auto it = poses.find(script);
    EXPECT_EQ(SkillController::GetBodyTypeOfScript(script), it == poses.end() ? 0 : it->second) << script;
  }
}

TEST(SkillTables, MpCostWithSaving) {
  struct Case {
    int mp, save, cost;
  };
  for (Case c :
       {Case{25, 0, 25}, {25, 50, 12}, {25, 95, 2}, {25, -20, 25}, {25, 90, 2}, {100, 100, 10}, {0, 0, 0}, {7, 33, 4}})
    EXPECT_EQ(SkillController::MpCost(c.mp, c.save), c.cost) << c.mp << " save " << c.save;
}

TEST(SkillTables, TemplateFrameSetIds) {
  EXPECT_EQ(skills::EffectTemplates::FrameSetId(1, 0), "01001");
  EXPECT_EQ(skills::EffectTemplates::FrameSetId(43, 4), "43005");
  EXPECT_EQ(skills::EffectTemplates::FrameSetId(104, 0), "104001");
}

TEST(EffectTemplatesTest, TemplatesAreBuiltOnceInactiveAndCopiedWhole) {
  engine::App app{engine::AppConfig::Headless()};
  struct Case {
    int number;
    const char* child;
    int count;
  };
  // The lights of the thunder, the gates of the lock, the rocks, the parts of the heals.
  for (Case c : {Case{9, "Pieces", 12}, Case{58, "Pieces", 8}, Case{47, "Pieces", 3}}) {
    engine::Object* t = skills::EffectTemplates::Get(c.number);
    ASSERT_NE(t, nullptr) << c.number;
    EXPECT_FALSE(t->activeSelf());
    ASSERT_NE(t->Find(c.child), nullptr) << c.number;
    EXPECT_EQ(t->Find(c.child)->childCount(), c.count) << c.number;
    EXPECT_EQ(skills::EffectTemplates::Get(c.number), t) << "built once";
  }
  EXPECT_EQ(skills::EffectTemplates::Get(200), nullptr);
  for (int heal : {1, 60}) {
    engine::Object* t = skills::EffectTemplates::Get(heal);
    ASSERT_NE(t->GetBehaviour<skills::HealEffect>(), nullptr);
    ASSERT_NE(t->Find("Light"), nullptr);
    EXPECT_FALSE(t->Find("Light")->activeSelf());
    engine::Object* copy = engine::Object::Instantiate(*t);
    EXPECT_FALSE(copy->activeSelf());
    ASSERT_NE(copy->Find("MainLight"), nullptr);
    EXPECT_NE(copy->GetBehaviour<skills::HealEffect>(), t->GetBehaviour<skills::HealEffect>());
  }
  EXPECT_NE(skills::EffectTemplates::Get(5)->GetBehaviour<skills::FuBing>(), nullptr);
  skills::EffectTemplates::Clear();
}

class ComboTest : public SkillDataTest {};

TEST_F(ComboTest, ComboRowsAndFixedCombos) {
  // Skills 1..110 get Script 503 unless set; rows in table order.
  SetScript(30, 503);
  SetScript(44, 544);
  SetScript(61, 610);
  SetScript(25, 549);
  SetScript(96, 592);
  AddRow(30, 31, -1, -1);
  AddRow(30, 40, 41, -1);
  AddRow(7, -1, 9, -1);
  AddRow(50, 51, 52, 53);
  struct Case {
    int idx;
    std::vector<int> combo;
    int pose;
  };
  const std::vector<Case> cases = {
      {30, {30, 31}, 0}, {44, {25, 108, 43}, 0},    {61, {96, 78, 102}, 2},
      {7, {7, 9}, 0},    {50, {50, 51, 52, 53}, 0}, {12, {}, 0},
  };
  skills::SkillController ctrl;
  for (const Case& c : cases) {
    EXPECT_EQ(ctrl.BuildCombo(c.idx), c.combo) << "skill " << c.idx;
    std::vector<int> combo = ctrl.BuildCombo(c.idx);
    EXPECT_EQ(ctrl.GetBodyType(combo.empty() ? c.idx : combo.front()), c.pose) << "skill " << c.idx;
  }
  EXPECT_TRUE(ctrl.IsMagicCB(30));
  EXPECT_FALSE(ctrl.IsMagicCB(31));
  // The fixed combos: the first entries' poses are those of skills 25 and 96.
  EXPECT_EQ(ctrl.GetBodyType(25), 0);
  EXPECT_EQ(ctrl.GetBodyType(96), 2);
}

TEST_F(ComboTest, ACombosRowWinsOverItsScriptAndBadNumbersCastNothing) {
  SetScript(44, 544);
  AddRow(44, 45, -1, -1);
  skills::SkillController ctrl;
  EXPECT_EQ(ctrl.BuildCombo(44), (std::vector<int>{44, 45}));
  EXPECT_TRUE(ctrl.BuildCombo(0).empty());
  EXPECT_TRUE(ctrl.BuildCombo(1000).empty());
  EXPECT_EQ(ctrl.PrefabIdxOf(1000), -1);
}

}  // namespace
}  // namespace skilltest
