// The small controls and bases: the fill bar, the recolouring button, the page buttons of a list, the item
// that jumps from the pointer, the blinking image, the scene-object singleton and the scene controller base.
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InteractionGroup.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Widgets.h"
#include "ui/base/MonoSingletonManager.h"
#include "ui/base/MyButton.h"
#include "ui/base/MySlider.h"
#include "ui/base/SceneBase.h"
#include "ui/base/ScrollBarItem.h"
#include "ui/base/SelectEndItem.h"
#include "ui/base/TweenImageColor.h"

namespace {

using engine::ui::Widgets;

// Puts each control on real engine objects, works it as a player or a scene would, and reads back
// what it shows. The fixture makes one canvas per test for the widgets to hang from; the singleton
// and the scene controller need only bare objects. Where a behaviour picks up its texts or buttons
// on being switched on, the test switches the object off first, fills it in and then switches it
// on. Time moves only through app.Step, so a result that needs a frame is read after one.
class ControlsTest : public frametest::FrameworkTest {
 protected:
  ControlsTest() { canvas = &Widgets::CreateCanvas("Canvas")->GetObject(); }
  engine::Object* canvas = nullptr;
};

TEST_F(ControlsTest, TheFillBarClampsItsValueAndResetsWhenHidden) {
  engine::ui::Image* fill = Widgets::CreatePanel(canvas, "Fill", {}, {100, 10}, engine::Color::White());
  auto* bar = fill->GetObject().AddBehaviour<ui::MySlider>();
  bar->fillSprite = fill;
  struct Case {
    float max, value, current, fill;
  };
  // The value is clamped first and then divided by the maximum: 250 is cut to 200 and fills 200 /
  // 200 = 1, 50 fills 50 / 200 = 0.25, and -3 is raised to 0.
  const Case cases[] = {{200, 250, 200, 1}, {200, 50, 50, 0.25f}, {200, -3, 0, 0}, {200, 0, 0, 0}};
  for (const Case& c : cases) {
    // The maximum goes in before the value, because SetValue clamps against the maximum it finds.
    bar->maxValue = c.max;
    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->value(), c.current) << c.value;
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.value;
  }
  // With no maximum nothing is drawn or clamped.
  bar->maxValue = 0;
  bar->SetValue(-7);
  EXPECT_FLOAT_EQ(bar->value(), -7);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  // Hiding acts at once, without a frame in between: value and maximum both return to 1000, so the
  // fill is 1000 / 1000 = 1.
  fill->GetObject().SetActive(false);
  EXPECT_FLOAT_EQ(bar->value(), 1000);
  EXPECT_FLOAT_EQ(bar->maxValue, 1000);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

TEST_F(ControlsTest, TheButtonRecoloursTheTextsItFoundFirst) {
  engine::Object* o = &Widgets::CreatePanel(canvas, "Button", {}, {200, 50}, engine::Color::White())->GetObject();
  o->SetActive(false);
  auto* button = o->AddBehaviour<ui::MyButton>();
  engine::ui::Text* a = Widgets::CreateText(o, "A", {}, {100, 20}, "甲");
  engine::ui::Text* b = Widgets::CreateText(o, "B", {}, {100, 20}, "乙");
  engine::ui::Image* picture = Widgets::CreatePanel(o, "Picture", {}, {10, 10}, {0.2f, 0.3f, 0.4f, 1});
  o->SetActive(true);
  app.Step(1);  // the first state shown collects the texts
  ASSERT_EQ(button->tmpList.size(), 2u);
  // Green, so that a recolouring of this late text would be noticed.
  engine::ui::Text* late = Widgets::CreateText(o, "Late", {}, {100, 20}, "丙", 24, {0, 1, 0, 1});
  button->SetInteractable(false);
  app.Step(1);
  EXPECT_EQ(a->color(), engine::Color::White());
  button->SetInteractable(true);
  button->Select();
  app.Step(1);
  // In bytes this is 255, 235, 4: 235 / 255 = 0.92156863 and 4 / 255 = 0.015686275.
  const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
  EXPECT_EQ(a->color(), yellow);
  EXPECT_EQ(b->color(), yellow);
  EXPECT_EQ(late->color(), (engine::Color{0, 1, 0, 1})) << "added after the texts were collected";
  EXPECT_EQ(picture->color(), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(picture->tint(), engine::Color::White()) << "the picture is not tinted by state";
}

TEST_F(ControlsTest, PageButtonsStepByTheHandleOverTheRowsPerPage) {
  struct Case {
    // The count is (list + first + gap) / (row + gap), rounded and never less than 1. So 100 / 40
    // = 2.5 gives 2, 150 / 20 = 7.5 gives 8, 10 / 100 rounds to 0 and is raised to 1, and a row of
    // -4 with a gap of 2 also gives 1.
    float list, first, row, gap;
    int rows;
  };
  // (400 + 400 + 4) / (44 + 4) = 16.75; halves go to the even neighbour; empty rows never divide by zero.
  const Case cases[] = {{400, 400, 44, 4, 17}, {100, 0, 40, 0, 2}, {90, 0, 36, 0, 2}, {150, 0, 20, 0, 8},
                        {0, 0, 0, 0, 1},       {100, 0, -4, 2, 1}, {10, 0, 100, 0, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(ui::ScrollBarItem::RowsPerPage(c.list, c.first, c.row, c.gap), c.rows) << c.list << "/" << c.row;

  engine::ui::ListView* list = Widgets::CreateListView(canvas, "List", {}, {300, 400}, 40);
  // The rows stay empty, since paging depends on their number and height and not on what they
  // hold.
  struct Source : engine::ui::ListDataSource {
    void ProvideData(engine::Object&, int) override {}
  } source;
  list->Init(&source, 100);
  engine::Object* barObject = list->GetObject().Find("Scrollbar");
  ASSERT_NE(barObject, nullptr);
  engine::ui::Button* up = Widgets::CreateButton(canvas, "Up", {200, 100}, {40, 40}, "上");
  engine::ui::Button* down = Widgets::CreateButton(canvas, "Down", {200, -100}, {40, 40}, "下");
  // The pager binds its buttons when it is switched on, so both must be assigned while it is off.
  barObject->SetActive(false);
  auto* pager = barObject->AddBehaviour<ui::ScrollBarItem>();
  pager->upBtn = up;
  pager->downBtn = down;
  barObject->SetActive(true);
  app.Step(1);
  float handle = barObject->GetBehaviour<engine::ui::Scrollbar>()->size();
  // (400 + 400) / 40 = 20 rows, so one click moves the list by a twentieth of the handle's size.
  int rows = ui::ScrollBarItem::RowsPerPage(400, 400, 40, 0);
  down->Click();
  EXPECT_NEAR(list->verticalNormalizedPosition(), handle / rows, 1e-4);
  up->Click();
  up->Click();
  EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-6) << "never above the top";
  // Switched on again it binds the buttons anew, not twice.
  barObject->SetActive(false);
  barObject->SetActive(true);
  EXPECT_EQ(down->onClick.listenerCount(), 1);
}

TEST_F(ControlsTest, TheEndItemJumpsToTheMirroredHeightWhenThePointerComes) {
  engine::Object* o = &Widgets::CreateRect(canvas, "End", {40, -60}, {50, 50})->GetObject();
  o->SetActive(false);
  auto* item = o->AddBehaviour<ui::SelectEndItem>();
  // Opening mirrors the height from -60 to 60, and the pointer's arrival mirrors it back to -60.
  // Leaving moves nothing, so the item does not jump again under a departing pointer.
  item->Open();
  EXPECT_FLOAT_EQ(o->localPosition().y, 60);
  engine::ui::PointerEvent e;
  item->OnPointerEnter(e);
  EXPECT_FLOAT_EQ(o->localPosition().y, -60);
  item->OnPointerExit(e);
  EXPECT_FLOAT_EQ(o->localPosition().y, -60);
  EXPECT_FALSE(item->FirstOpen());
  item->Close();
  EXPECT_FALSE(item->IsOpen());
}

TEST_F(ControlsTest, TheBlinkFallsForOneHalfCycleThenRises) {
  engine::ui::Image* image = Widgets::CreatePanel(canvas, "Blink", {}, {10, 10}, engine::Color::White());
  image->GetObject().AddBehaviour<ui::TweenImageColor>();
  // One unit of alpha a second, turning every second (timeval 1, blinkSpeed 1): down to exactly 0, then back
  // up to exactly 1.
  auto framesUntil = [&](float alpha) {
    // The exact comparison works because the blink lands on its end values instead of passing
    // them. Forty frames leave room beyond the 30 expected, and the -1 for never arriving fails
    // the lower bound.
    for (int k = 1; k <= 40; ++k) {
      app.Step(1);
      if (image->color().a == alpha) return k;
    }
    return -1;
  };
  // Thirty frames are half a second, so half of the alpha is gone and about 30 frames remain to 0.
  app.Step(30);
  EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
  int down = framesUntil(0);
  EXPECT_GE(down, 29);
  EXPECT_LE(down, 31);
  app.Step(30);
  EXPECT_NEAR(image->color().a, 0.5f, 0.02f) << "rising again";
  int up = framesUntil(1);
  EXPECT_GE(up, 29);
  EXPECT_LE(up, 31);
}

class Single : public ui::MonoSingletonManager<Single> {};

TEST_F(ControlsTest, TheSingletonIsFoundAmongActiveObjectsAndForgottenWhenDestroyed) {
  EXPECT_EQ(Single::GetInstance(), nullptr);
  engine::Object* hidden = engine::Object::Create("hidden");
  hidden->SetActive(false);
  hidden->AddBehaviour<Single>();
  EXPECT_EQ(Single::GetInstance(), nullptr);
  Single* live = engine::Object::Create("live")->AddBehaviour<Single>();
  EXPECT_EQ(Single::GetInstance(), live);
  // Destruction is completed by the next step, so the lookup is checked after it.
  engine::Object::Destroy(&live->GetObject());
  app.Step(1);
  EXPECT_EQ(Single::GetInstance(), nullptr);
}

TEST_F(ControlsTest, ASceneControllerIsOpenByItsInteractionGroupOrItsSwitch) {
  struct Controller : ui::SceneBase {};
  engine::Object* o = engine::Object::Create("controller");
  auto* c = o->AddBehaviour<Controller>();
  EXPECT_TRUE(c->IsOpen());
  // Added after the first IsOpen, so the controller must still find a group that was not there
  // when it was first asked.
  auto* group = o->AddBehaviour<engine::ui::InteractionGroup>();
  group->SetInteractable(false);
  EXPECT_FALSE(c->IsOpen());
  EXPECT_EQ(c->panelCanvas.Get(), group);
}

}  // namespace
