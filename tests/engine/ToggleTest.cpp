// Toggles and their groups: taps, the mark, the change notices, one on at a time, and toggles that only show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using namespace engine::ui;
using uitest::CenterOf;
using uitest::Tap;

class ToggleTest : public testing::Test {
 protected:
  // A toggle 40 wide at x with a mark below it, in the group when one is given.
  Toggle* Make(const std::string& name, float x, ToggleGroup* group = nullptr) {
    Object* box = &Widgets::CreatePanel(canvas, name, {x, 0}, {40, 40}, {0.2f, 0.2f, 0.2f, 1})->GetObject();
    Object* mark = &Widgets::CreatePanel(box, "Checkmark", {}, {20, 20}, Color::White())->GetObject();
    mark->GetBehaviour<engine::ui::Image>()->SetRaycastTarget(false);
    auto* toggle = box->AddBehaviour<engine::ui::Toggle>();
    toggle->SetGraphic(mark);
    if (group) toggle->SetGroup(group);
    return toggle;
  }
  static bool Marked(Toggle* t) { return t->graphic()->activeSelf(); }

  App app{AppConfig::Headless()};
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
};

TEST_F(ToggleTest, ATapFlipsItAndTheMarkAndListenersFollow) {
  Toggle* toggle = Make("Sound", 0);
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  app.Step(1);
  EXPECT_FALSE(Marked(toggle));
  Tap(app, CenterOf(toggle->GetObject()));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(Marked(toggle));
  Tap(app, CenterOf(toggle->GetObject()));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(Marked(toggle));
  // Setting the state it has already tells nobody.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(ToggleTest, AToggleThatIsNotInteractableIgnoresTapsButFollowsCode) {
  Toggle* toggle = Make("Page", 0);
  toggle->SetInteractable(false);
  app.Step(1);
  Tap(app, CenterOf(toggle->GetObject()));
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOn(true);
  EXPECT_TRUE(Marked(toggle));
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  auto* group = canvas->AddBehaviour<ToggleGroup>();
  Toggle* a = Make("A", -100, group);
  Toggle* b = Make("B", 0, group);
  Toggle* c = Make("C", 100, group);
  app.Step(1);
  EXPECT_FALSE(group->AnyTogglesOn());
  a->SetIsOn(true);
  b->SetIsOn(true);
  EXPECT_EQ((std::vector<bool>{a->isOn(), b->isOn(), c->isOn()}), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(Marked(a));
  EXPECT_EQ(group->ActiveToggle(), b);
  // A tap on the one that is on leaves it on; a tap on another moves the state.
  Tap(app, CenterOf(b->GetObject()));
  EXPECT_TRUE(b->isOn());
  Tap(app, CenterOf(c->GetObject()));
  EXPECT_EQ((std::vector<bool>{a->isOn(), b->isOn(), c->isOn()}), (std::vector<bool>{false, false, true}));
  // With switching off allowed, the last one goes off too.
  group->allowSwitchOff = true;
  Tap(app, CenterOf(c->GetObject()));
  EXPECT_FALSE(group->AnyTogglesOn());
  // A toggle that is destroyed leaves the group; one that leaves by hand no longer answers to it.
  Object::Destroy(&a->GetObject());
  app.Step(1);
  EXPECT_EQ(group->toggles().size(), 2u);
  c->SetIsOn(true);
  b->SetGroup(nullptr);
  b->SetIsOn(true);
  EXPECT_TRUE(c->isOn());
  EXPECT_EQ(group->toggles().size(), 1u);
}

}  // namespace
