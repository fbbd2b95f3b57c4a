// The shapes the templates of both families are built with: what the effects find by name, and the choices
// their layout makes (five clones with a trigger each, the rock's level, eight gates standing 3 up, the
// prison's five animations and its blast).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/ContactShape.h"
#include "engine/SpriteRenderer.h"
#include "skills/EffectTemplates.h"
#include "skills/HomingStrikes.h"
#include "skills/StrikesAndLocks.h"
#include "ui/anim/MagicAnimator.h"

namespace skilltest {
namespace {

using engine::Object;

class HomingTemplatesTest : public ::testing::Test {
 protected:
  ~HomingTemplatesTest() override { skills::EffectTemplates::Clear(); }
  engine::App app{engine::AppConfig::Headless()};
};

TEST_F(HomingTemplatesTest, EveryTemplateHoldsWhatItsEffectLooksFor) {
  struct Case {
    int number;
    std::vector<std::string> animated;  // children with a frame animator
    bool trigger;                       // a trigger on the effect's own object
  };
  const std::vector<Case> cases = {
      {88, {"Main", "Light", "Explosion"}, true},
      {59, {"Main", "Explosion"}, true},
      {52, {"Main", "Other0", "Explosion", "Smoke", "Particle"}, false},
      {2, {"Other0", "Other1", "Explosion", "Smoke", "Particle"}, false},
      {13, {"Main", "Explosion"}, false},
      {50, {"Main", "Explosion", "Smoke", "Particle"}, true},
      {96, {"Light", "Clone0", "Clone1", "Clone2", "Clone3", "Clone4", "Particle"}, false},
      {43, {"Main1", "Main11", "Main2", "Main22", "Main222", "Explosion"}, true},
      {42, {"Main", "Particle"}, false},
      {104, {"Main"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Object* t = skills::EffectTemplates::Get(c.number);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->GetBehaviour<skills::SkillItem>(), nullptr);
    EXPECT_EQ(t->GetBehaviour<engine::ContactShape>() != nullptr, c.trigger);
    for (const std::string& name : c.animated) {
      Object* child = t->Find(name);
      ASSERT_NE(child, nullptr) << name;
      EXPECT_NE(child->GetBehaviour<ui::MagicAnimator>(), nullptr) << name;
    }
    const skills::EffectTemplateInfo* row = skills::EffectTemplates::Find(c.number);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->built);
    EXPECT_EQ(row->imageCount, static_cast<int>(c.animated.size()));
  }
}

TEST_F(HomingTemplatesTest, TheLayoutChoices) {
  // Five clones, each touching on its own; the bolt's explosion and the prison's blast hidden until used.
  Object* clones = skills::EffectTemplates::Get(96);
  for (int k = 0; k < 5; ++k) {
    Object* clone = clones->Find("Clone" + std::to_string(k));
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_NE(clone->GetBehaviour<engine::ContactShape>(), nullptr);
    EXPECT_NE(clone->GetBehaviour<skills::FenShenZhanClone>(), nullptr);
  }
  EXPECT_EQ(clones->Find("Clone5"), nullptr);
  EXPECT_FALSE(skills::EffectTemplates::Get(88)->Find("Explosion")->activeSelf());
  EXPECT_FALSE(skills::EffectTemplates::Get(43)->Find("Explosion")->activeSelf());

  // The rocks: three of level 2 with a trigger, hidden.
  Object* rocks = skills::EffectTemplates::Get(47)->Find("Pieces");
  ASSERT_EQ(rocks->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* rock = rocks->child(i)->GetBehaviour<skills::TuShiStone>();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->level, 2);
    EXPECT_FALSE(rock->GetObject().activeSelf());
    EXPECT_NE(rock->GetObject().GetBehaviour<engine::ContactShape>(), nullptr);
  }

  // Eight gates standing 3 up around the centre.
  Object* gates = skills::EffectTemplates::Get(58)->Find("Pieces");
  ASSERT_EQ(gates->childCount(), 8);
  for (int k = 0; k < 8; ++k) {
    EXPECT_FLOAT_EQ(gates->child(k)->localPosition().y, 3);
    EXPECT_NE(gates->child(k)->GetBehaviour<engine::SpriteRenderer>(), nullptr);
  }

  // The volley's arrow: hidden, with its still image, its light and a trigger.
  Object* arrow = skills::EffectTemplates::Get(46)->Find("Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_NE(arrow->GetBehaviour<skills::ChuanXinJian>(), nullptr);
  EXPECT_NE(arrow->GetBehaviour<engine::SpriteRenderer>(), nullptr);
  EXPECT_NE(arrow->GetBehaviour<engine::ContactShape>(), nullptr);
  EXPECT_NE(arrow->Find("Light"), nullptr);
}

}  // namespace
}  // namespace skilltest
