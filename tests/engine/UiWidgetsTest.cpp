// Rect layout and the value widgets: stretching and pivots, sliders and scroll bars worked by the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using namespace engine::ui;
using uitest::Tap;

TEST(RectLayout, SizesPivotsStretchingAndScaleGiveTheScreenRect) {
  App app(engine::AppConfig::Headless());
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  RectTransform* panel = Widgets::CreateRect(canvas, "Panel", {100, 50}, {400, 200});
  EXPECT_EQ(*panel->screenRect(), (ScreenRect{530, 250, 930, 450}));

  // A child stretched over the panel less insets, and one hanging from a corner by its pivot.
  RectTransform* fill = Widgets::CreateRect(&panel->GetObject(), "Fill", {}, {});
  fill->StretchToParent(10, 20, 30, 40);
  EXPECT_FLOAT_EQ(fill->width(), 360);
  EXPECT_FLOAT_EQ(fill->height(), 140);
  EXPECT_EQ(*fill->screenRect(), (ScreenRect{540, 270, 900, 410}));
  RectTransform* corner = Widgets::CreateRect(&panel->GetObject(), "Corner", {-200, 100}, {50, 20});
  corner->SetPivot({0, 1});
  EXPECT_EQ(*corner->screenRect(), (ScreenRect{530, 430, 580, 450}));

  // A panel scaled by half (as a slide or a pop-in does) scales its children about its pivot.
  panel->GetObject().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(*panel->screenRect(), (ScreenRect{630, 300, 830, 400}));
  EXPECT_EQ(*fill->screenRect(), (ScreenRect{635, 310, 815, 380}));
  EXPECT_EQ(*corner->ScreenToLocal({730, 350}), (Vec2{200, -100}));

  // The width can be set (a bar's width follows a maximum); a stretched axis keeps following the parent.
  corner->SetWidth(80);
  EXPECT_FLOAT_EQ(corner->width(), 80);
  panel->SetSize({500, 200});
  EXPECT_FLOAT_EQ(fill->width(), 460);
  // The canvas itself is the design size whatever its object says.
  EXPECT_FLOAT_EQ(canvas->GetBehaviour<RectTransform>()->width(), 1260);
  EXPECT_FALSE(Object::Create("Loose")->AddBehaviour<RectTransform>()->screenRect().has_value());
}

TEST(SliderTest, PressAndDragSetTheValueAndTheFillFollows) {
  App app(engine::AppConfig::Headless());
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  Slider* slider = Widgets::CreateSlider(canvas, "Volume", {0, 0}, {400, 20});  // 430..830
  slider->SetRange(100, 0);                                                     // backwards: swapped
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  app.Step(1);

  Tap(app, {730, 300});
  EXPECT_FLOAT_EQ(slider->value(), 75);
  RectTransform* fill = slider->GetObject().Find("Fill")->GetBehaviour<RectTransform>();
  EXPECT_FLOAT_EQ(fill->width(), 300);
  EXPECT_FLOAT_EQ(fill->screenRect()->x0, 430);

  Input::ScriptPointerDown({530, 300});
  app.Step(1);
  Input::ScriptPointerMove({300, 300});  // past the end: held at the minimum
  app.Step(1);
  Input::ScriptPointerUp({300, 300});
  app.Step(2);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(seen, (std::vector<float>{75, 25, 0}));

  slider->SetWholeNumbers(true);
  slider->SetValue(33.6f);
  EXPECT_FLOAT_EQ(slider->value(), 34);
  slider->SetInteractable(false);
  Tap(app, {830 - 1, 300});
  EXPECT_FLOAT_EQ(slider->value(), 34);
}

TEST(ScrollbarTest, TheTrackPagesAndTheHandleDrags) {
  App app(engine::AppConfig::Headless());
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  Scrollbar* bar = Widgets::CreateScrollbar(canvas, "Bar", {0, 0}, {20, 400});  // x 620..640, y 100..500
  bar->SetSize(0.25f);                                                          // the handle is 100 high
  app.Step(1);
  RectTransform* handle = bar->GetObject().Find("Handle")->GetBehaviour<RectTransform>();
  EXPECT_EQ(*handle->screenRect(), (ScreenRect{622, 400, 638, 500}));

  Tap(app, {630, 150});  // below the handle: a page down
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  Input::ScriptPointerDown({630, 420});  // on the handle (now 325..425)
  app.Step(1);
  Input::ScriptPointerMove({630, 270});
  app.Step(1);
  Input::ScriptPointerUp({630, 270});
  app.Step(2);
  EXPECT_NEAR(bar->value(), 0.25f + 150.0f / 300.0f, 1e-4);
  bar->SetValue(7);
  EXPECT_FLOAT_EQ(bar->value(), 1);
}

}  // namespace
