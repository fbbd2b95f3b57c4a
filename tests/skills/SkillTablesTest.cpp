// The dispatcher's tables: the template of every Script, the casting pose by Script, the MP cost with the
// side's saving, and the combo a skill casts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "SkillsTestSupport.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "skills/SupportEffects.h"

namespace skilltest {
namespace {

using skills::SkillController;

// The families' rows: every Script placed has its handler and a template the registry builds, every template
// is some Script's, and the dispatcher answers from the rows.
TEST(SkillTables, EveryScriptHasItsTemplate) {
  const skills::SkillTable& table = skills::SkillTable::Instance();
  std::set<int> templates;
  for (const auto& [script, row] : table.Scripts()) {
    EXPECT_EQ(row.script, script);
    EXPECT_NE(table.HandlerOf(script), nullptr) << "script " << script;
    EXPECT_NE(skills::EffectTemplates::Find(row.templateNumber), nullptr)
        << "script " << script << ", template " << row.templateNumber;
    templates.insert(row.templateNumber);
  }
  EXPECT_EQ(table.Scripts().size(), 108u) << "the Scripts the eight families place";
  EXPECT_EQ(templates.size(), skills::EffectTemplates::Table().size()) << "a template no Script starts from";
  // The combos and Scripts outside the families place nothing.
  for (int script : {0, 500, 544, 610, 611})
    EXPECT_EQ(SkillController::ScriptToPrefabIdx(script), -1) << "script " << script;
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
