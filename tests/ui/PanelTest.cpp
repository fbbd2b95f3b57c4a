// Panels: the open, first-open and refresh protocol, closing, the list-row protocol, and the slides of
// FadeInOut frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/base/FadeInOut.h"
#include "ui/base/PanelBase.h"
#include "ui/base/ScrollItemBase.h"

namespace {

using ui::FadeInOut;
using ui::FadeState;

// The override logs "open" before it hands over to the base, so the "init" or "refresh" that the
// base call sets off lands after it in calls. The using-declaration keeps the overloads with an
// argument visible, because an override of one OpenPanel hides the other overloads of that name in
// this class.
class RecordingPanel : public ui::PanelBase {
 public:
  std::vector<std::string> calls;
  void OpenPanel() override {
    calls.push_back("open");
    PanelBase::OpenPanel();
  }
  using PanelBase::OpenPanel;
  void InitPanel() override { calls.push_back("init"); }
  void RefreshPanel() override { calls.push_back("refresh"); }
};

class PanelTest : public frametest::FrameworkTest {
 protected:
  PanelTest() { canvas = &engine::ui::Widgets::CreateCanvas("Canvas")->GetObject(); }

  // A switched-off panel of the given size under the canvas (or under parent), optionally with a slide.
  template <class P = RecordingPanel>
  P* MakePanel(engine::Vec2 size, bool withFade, engine::Object* parent = nullptr) {
    engine::Object* o = &engine::ui::Widgets::CreateRect(parent ? parent : canvas, "Panel", {}, size)->GetObject();
    // Switched off before either behaviour is added, so a test starts with a closed panel and the
    // first OpenPanel() is what shows it.
    o->SetActive(false);
    if (withFade) o->AddBehaviour<FadeInOut>();
    return o->AddBehaviour<P>();
  }
  // Only for panels made with withFade true: the lookup result is dereferenced unchecked.
  static FadeInOut& Fade(ui::PanelBase& p) { return *p.GetObject().GetBehaviour<FadeInOut>(); }
  static float X(ui::PanelBase& p) { return p.GetObject().localPosition().x; }
  // Where a slide from `from` to `to` of 24 frames stands after k frames (the tweens' default easing).
  static float SlideAt(float from, float to, int k, int frames = 24) {
    // The cast makes k / frames a fraction: 6 of 24 gives 0.25, where integer division would give
    // 0 for every frame before the last.
    return from + (to - from) * engine::Evaluate(engine::kDefaultEase, static_cast<float>(k) / frames);
  }

  engine::Object* canvas = nullptr;
};

TEST_F(PanelTest, TheFirstOpeningInitialisesAndLaterOnesRefresh) {
  RecordingPanel* p = MakePanel({300, 200}, false);
  EXPECT_TRUE(p->FirstOpen());
  p->OpenPanel();
  EXPECT_TRUE(p->IsOpen());
  EXPECT_FALSE(p->FirstOpen());
  p->OpenPanel();
  // The overloads with an argument run the override of OpenPanel(), also through the base.
  p->OpenPanel(5);
  static_cast<ui::PanelBase*>(p)->OpenPanel(true);
  // Two entries for each of the four openings: only the first pair ends in "init".
  EXPECT_EQ(p->calls,
            (std::vector<std::string>{"open", "init", "open", "refresh", "open", "refresh", "open", "refresh"}));
}

TEST_F(PanelTest, ClosingWithoutASlideHidesAtOnce) {
  RecordingPanel* p = MakePanel({300, 200}, false);
  p->OpenPanel();
  // No Step is needed between closing and the check, since without a FadeInOut there is no slide
  // to wait for.
  EXPECT_TRUE(p->ClosePanel());
  EXPECT_FALSE(p->IsOpen());
  p->OpenPanel();
  p->Return();
  EXPECT_FALSE(p->IsOpen());
}

TEST_F(PanelTest, APanelSlidesInFromTheLeftAndOutToTheRight) {
  // 400 wide at scale 1 under a parent of scale 1, screen 1260 wide: from -830 to 830.
  RecordingPanel* p = MakePanel({400, 200}, true);
  p->OpenPanel();
  FadeInOut& f = Fade(*p);
  // Half the screen plus half the panel, 630 + 200 = 830, puts the panel just past the edge, with
  // its near side touching it.
  EXPECT_FLOAT_EQ(f.leftPos.x, -830);
  EXPECT_FLOAT_EQ(f.rightPos.x, 830);
  // At 60 frames a second 0.4 s is 24 frames, the number both loops below step through.
  EXPECT_FLOAT_EQ(f.duration, 0.4f);
  EXPECT_EQ(f.state, FadeState::OnIn);
  EXPECT_FLOAT_EQ(X(*p), -830) << "visible at its start edge in the frame the slide starts";
  for (int k = 1; k <= 24; ++k) {
    app.Step(1);
    EXPECT_NEAR(X(*p), SlideAt(-830, 0, k), 0.01f) << "frame " << k;
    // The state turns to In in the same frame that brings the panel to 0, not one frame later.
    EXPECT_EQ(f.state, k < 24 ? FadeState::OnIn : FadeState::In) << "frame " << k;
  }
  p->ClosePanel();
  EXPECT_EQ(f.state, FadeState::OnOut);
  for (int k = 1; k <= 24; ++k) {
    app.Step(1);
    EXPECT_NEAR(X(*p), SlideAt(0, 830, k), 0.01f) << "frame " << k;
    EXPECT_EQ(p->IsOpen(), k < 24) << "shown until the slide ends";
  }
  EXPECT_EQ(f.state, FadeState::Out);
}

TEST_F(PanelTest, VerticalSlidesUseTheHeightAndTheParentsScale) {
  engine::Object* parent = &engine::ui::Widgets::CreateRect(canvas, "Parent", {0, 50}, {600, 400})->GetObject();
  parent->SetLocalScale({2, 2, 1});
  RecordingPanel* p = MakePanel({100, 200}, true, parent);
  // Set before opening, because the slide takes its resting place from here: it ends at y 20 and
  // keeps x 30.
  p->GetObject().SetLocalPosition({30, 20, 0});
  FadeInOut& f = Fade(*p);
  f.isX = false;
  f.yInDirection = ui::FadeDirection::Bottom;
  f.yOutDirection = ui::FadeDirection::Top;
  p->OpenPanel();
  // Own scale 1: the parent's scale 2 counts. Half the screen is 300.
  EXPECT_FLOAT_EQ(f.topPos.y, 500);
  // 300 for half the screen plus half the height at the parent's scale, 100 * 2 = 200. The resting
  // y of 20 is not added to the edges.
  EXPECT_FLOAT_EQ(f.bottomPos.y, -500);
  EXPECT_FLOAT_EQ(f.topPos.x, 30) << "a vertical slide keeps its horizontal place";
  EXPECT_FLOAT_EQ(p->GetObject().localPosition().y, -500);
  app.Step(24);
  EXPECT_FLOAT_EQ(p->GetObject().localPosition().y, 20);
  p->ClosePanel();
  app.Step(24);
  EXPECT_FLOAT_EQ(p->GetObject().localPosition().y, 500);
  EXPECT_FALSE(p->IsOpen());
}

TEST_F(PanelTest, ClosingDuringTheSlideInRestartsFromTheShownPlace) {
  RecordingPanel* p = MakePanel({400, 200}, true);
  p->OpenPanel();
  app.Step(6);  // 0.1 s into the slide-in
  p->ClosePanel();
  // Closing drops the unfinished slide-in and puts the panel at its resting place at once, so the
  // slide-out runs its full 24 frames (1 + 23 below) from 0.
  EXPECT_FLOAT_EQ(X(*p), 0) << "back at its place";
  app.Step(1);
  EXPECT_NEAR(X(*p), SlideAt(0, 830, 1), 0.01f);
  app.Step(23);
  EXPECT_FALSE(p->IsOpen());
  EXPECT_EQ(Fade(*p).state, FadeState::Out);
}

TEST_F(PanelTest, OpeningDuringTheSlideOutSlidesInAgainAndStaysShown) {
  RecordingPanel* p = MakePanel({400, 200}, true);
  p->OpenPanel();
  app.Step(24);
  p->ClosePanel();
  app.Step(12);
  p->OpenPanel();
  EXPECT_FLOAT_EQ(X(*p), -830) << "from the start edge";
  // The slide-out had 12 frames left and the new slide-in takes 24, so 30 steps outlast both. A
  // slide-out still running would have hidden the panel on the way.
  app.Step(30);  // longer than the slide-out had left
  EXPECT_TRUE(p->IsOpen());
  EXPECT_FLOAT_EQ(X(*p), 0);
  EXPECT_EQ(Fade(*p).state, FadeState::In);
}

TEST_F(PanelTest, ClosingWhileSlidingOutChangesNothing) {
  RecordingPanel* p = MakePanel({400, 200}, true);
  p->OpenPanel();
  app.Step(24);
  p->ClosePanel();
  app.Step(10);
  float x = X(*p);
  EXPECT_TRUE(p->ClosePanel());
  EXPECT_FLOAT_EQ(X(*p), x);
  // 10 + 14 makes the 24 frames of the first close. Had the second close started the slide again,
  // the panel would still be shown here.
  app.Step(14);
  EXPECT_FALSE(p->IsOpen());
}

TEST_F(PanelTest, AShownPanelOpenedAgainKeepsItsPlace) {
  RecordingPanel* p = MakePanel({400, 200}, true);
  p->OpenPanel();
  app.Step(24);
  p->OpenPanel();
  EXPECT_FLOAT_EQ(X(*p), 0);
  EXPECT_EQ(Fade(*p).state, FadeState::In);
  // Opening a panel that is already in place skips the slide but still refreshes its content.
  EXPECT_EQ(p->calls.back(), "refresh");
}

TEST_F(PanelTest, InstantSlidesAndTheAndroidDuration) {
  RecordingPanel* p = MakePanel({400, 200}, true);
  FadeInOut& f = Fade(*p);
  // Each flag governs one direction: without it the panel jumps to the end state within the call,
  // with no frame stepped.
  f.needInFade = false;
  f.needOutFade = false;
  p->OpenPanel();
  EXPECT_FLOAT_EQ(X(*p), 0);
  EXPECT_EQ(f.state, FadeState::In);
  p->ClosePanel();
  EXPECT_FALSE(p->IsOpen()) << "hidden in the same frame";
  EXPECT_EQ(f.state, FadeState::Out);

  // An instant opening in the middle of a slide-out is not carried away by it.
  f.needOutFade = true;
  p->OpenPanel();
  p->ClosePanel();
  app.Step(5);
  p->OpenPanel();
  // 19 frames of the slide-out were left, so 30 steps would show it if it still moved or hid the
  // panel.
  app.Step(30);
  EXPECT_FLOAT_EQ(X(*p), 0);
  EXPECT_TRUE(p->IsOpen());

  engine::Platform::SetAndroid(true);
  f.needInFade = true;
  p->ClosePanel();
  // 0.45 s at 60 frames a second is 27 frames: still shown after 26, hidden after one more.
  EXPECT_FLOAT_EQ(f.duration, 0.45f);
  app.Step(26);
  EXPECT_TRUE(p->IsOpen());
  app.Step(1);
  EXPECT_FALSE(p->IsOpen());
}

// Counts its bindings and keeps each index it is filled with, so the test can tell the two steps
// of ProvideRow apart. The stored handler lets the test play a click on the row.
class Row : public ui::ScrollItemBase {
 public:
  int bound = 0;
  std::vector<int> filled;
  Delegate1 handler;
  void Init1(const Delegate1& h) override {
    ++bound;
    handler = h;
  }
  void SetItem1(int idx) override { filled.push_back(idx); }
};

TEST_F(PanelTest, RowsAreBoundOnceAndFilledAtEveryCallInsideTheCount) {
  engine::Object* rowObject = engine::Object::Create("row");
  Row* row = rowObject->AddBehaviour<Row>();
  std::vector<std::string> picked;
  // Stands in for a panel's row callback. The handler copies the panel name because it is called
  // after provide has returned, when the argument is gone; picked outlives it and is held by
  // reference.
  auto provide = [&](const std::string& panel, int index, int count) {
    ui::PanelBase::ProvideRow(
        *rowObject, index, count,
        [&, panel](ui::ScrollItemBase& item) {
          item.Init1([&, panel](int i) { picked.push_back(panel + std::to_string(i)); });
        },
        [index](ui::ScrollItemBase& item) { item.SetItem1(index * 10); });
  };
  // Valid indices for a count of 3 are 0 to 2, so -1 and 3 must neither bind nor fill the row.
  provide("A", -1, 3);
  provide("A", 3, 3);
  EXPECT_EQ(row->bound, 0);
  EXPECT_TRUE(row->filled.empty());
  provide("A", 0, 3);
  provide("B", 2, 3);  // a recycled row keeps the handlers of its first binding
  EXPECT_EQ(row->bound, 1);
  // Filled at both valid calls with index * 10: 0 for index 0 and 20 for index 2.
  EXPECT_EQ(row->filled, (std::vector<int>{0, 20}));
  row->handler(7);
  // "A7" and not "B7": the second call filled the row but did not replace its handler.
  EXPECT_EQ(picked, (std::vector<std::string>{"A7"}));
}

}  // namespace
