// Pointer delivery through the UI: hit testing, blocking backdrops, interaction groups, buttons and their states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InteractionGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using namespace engine::ui;
using uitest::CenterOf;
using uitest::Tap;

// Every state the button is asked to show, in order.
class RecordingButton : public Button {
 public:
  std::vector<SelectionState> shown;

 protected:
  // The state is logged before the base class acts on it, and the call is still passed on, so the
  // button looks and behaves like a plain Button. Pointer input and SetInteractable both arrive
  // here, so one list shows their combined order.
  void DoStateTransition(SelectionState state, bool instant) override {
    shown.push_back(state);
    Button::DoStateTransition(state, instant);
  }
};

// A canvas with one centred button and a click counter. The pointers do not own the objects. Tests
// declare it after the App, so it is destroyed before the App.
struct Scene {
  Object* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;

  Scene() {
    canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
    button = Widgets::CreateButton(canvas, "Target", {0, 0}, {200, 100}, "出征");
    // The listener keeps this Scene's address, so a Scene must stay where it was built: a copy's
    // counter would stay still while the original's went up.
    button->onClick.AddListener([this] { ++clicks; });
  }
};

TEST(UiHitTest, ClicksReachOnlyTheTopmostRaycastTarget) {
  // Each value stands for one change made to the scene by the switch below. None and
  // TextOverButton make no change, because CreateButton already puts a label on the button.
  enum class Cover {
    None,
    Backdrop,
    BackdropNotATarget,
    BackdropPassThroughGroup,
    BackdropSwitchedOff,
    BackdropOnLowerCanvas,
    BackdropOnHigherCanvas,
    ButtonGroupNotInteractable,
    ButtonNotInteractable,
    TextOverButton,
  };
  struct Case {
    const char* name;
    Cover cover;
    // Expected result of one tap at the button's centre: 1 when the tap gets through to the
    // button, 0 when something stops it.
    int clicks;
  };
  const Case cases[] = {
      {"nothing over the button", Cover::None, 1},
      {"a backdrop over the whole screen", Cover::Backdrop, 0},
      {"a backdrop image that is not a raycast target", Cover::BackdropNotATarget, 1},
      {"a backdrop in a group that lets the pointer through", Cover::BackdropPassThroughGroup, 1},
      {"a backdrop that is switched off", Cover::BackdropSwitchedOff, 1},
      {"a backdrop on a canvas drawn before the button's", Cover::BackdropOnLowerCanvas, 1},
      {"a backdrop on a canvas drawn after the button's", Cover::BackdropOnHigherCanvas, 0},
      {"the button in a group that is not interactable", Cover::ButtonGroupNotInteractable, 0},
      {"the button itself not interactable", Cover::ButtonNotInteractable, 0},
      {"the button's own label on top of it", Cover::TextOverButton, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new App and Scene for each case, so a backdrop or group left by one row cannot block the
    // tap of the next.
    App app(engine::AppConfig::Headless());
    Scene s;
    switch (c.cover) {
      case Cover::None:
      case Cover::TextOverButton:  // the label is a raycast target; the click bubbles up to the button
        break;
      // The backdrop is created after the button on the same canvas, so it lies above the button
      // and takes the tap.
      case Cover::Backdrop: Widgets::CreateBackdrop(s.canvas); break;
      case Cover::BackdropNotATarget: Widgets::CreateBackdrop(s.canvas)->SetRaycastTarget(false); break;
      case Cover::BackdropPassThroughGroup:
        // The group sits on the backdrop's own object. The image remains a raycast target, so it
        // is the group's setting alone that lets the tap through.
        Widgets::CreateBackdrop(s.canvas)->GetObject().AddBehaviour<InteractionGroup>()->SetBlocksRaycasts(false);
        break;
      case Cover::BackdropSwitchedOff: Widgets::CreateBackdrop(s.canvas)->GetObject().SetActive(false); break;
      case Cover::BackdropOnLowerCanvas:
      case Cover::BackdropOnHigherCanvas: {
        // The button's canvas keeps the default order, which lies between -1 and 1. The same
        // backdrop therefore ends up below the button in one case and above it in the other.
        Object* other = &Widgets::CreateCanvas("Other", c.cover == Cover::BackdropOnLowerCanvas ? -1 : 1)->GetObject();
        Widgets::CreateBackdrop(other);
        break;
      }
      case Cover::ButtonGroupNotInteractable: {
        Object* group = Object::Create("Group", s.canvas);
        // Stretching the group over the canvas gives the button a parent of the same size, so
        // moving it under the group should not shift it.
        group->AddBehaviour<RectTransform>()->StretchToParent();
        group->AddBehaviour<InteractionGroup>()->SetInteractable(false);
        s.button->GetObject().SetParent(group);
        break;
      }
      case Cover::ButtonNotInteractable: s.button->SetInteractable(false); break;
    }
    // The tap point is read after this step, so it follows the button even in the case that gave
    // it a new parent.
    app.Step(1);
    Tap(app, CenterOf(s.button->GetObject()));
    EXPECT_EQ(s.clicks, c.clicks);
  }
}

TEST(UiHitTest, PointerOverUiIsTrueOnlyOverRaycastTargets) {
  App app(engine::AppConfig::Headless());
  Scene s;
  ui::Image* decoration = Widgets::CreatePanel(s.canvas, "Decoration", {400, 0}, {100, 100}, Color::White());
  // The panel is still drawn, but it no longer counts as UI under the pointer. That separates
  // being visible from being hit.
  decoration->SetRaycastTarget(false);
  app.Step(1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(CenterOf(s.button->GetObject())));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(CenterOf(decoration->GetObject())));
  EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
  EXPECT_EQ(EventSystem::Raycast(CenterOf(s.button->GetObject()))->name(), "Text");  // the label, on top

  // The overload without a point answers for the current pointer position, and a scripted move
  // needs a step before it counts.
  Input::ScriptPointerMove(CenterOf(s.button->GetObject()));
  app.Step(1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Input::ScriptPointerMove({10, 10});
  app.Step(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST(UiHitTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  App app(engine::AppConfig::Headless());
  Scene s;
  Vec2 on = CenterOf(s.button->GetObject());
  // The button reaches 100 to each side of its centre, so 300 to the right is well clear of it.
  Vec2 off{on.x + 300, on.y};
  app.Step(1);

  Input::ScriptPointerDown(on);
  app.Step(1);
  EXPECT_EQ(s.button->currentState(), Selectable::SelectionState::Pressed);
  Input::ScriptPointerMove(off);
  app.Step(1);
  Input::ScriptPointerUp(off);
  // Two frames pass after the release, so a click delivered one frame late would still be counted
  // before the check for zero.
  app.Step(2);
  EXPECT_EQ(s.clicks, 0);

  // The reverse order: the press starts outside and the release lands on the button. A release
  // alone must not count as a click.
  Input::ScriptPointerDown(off);
  app.Step(1);
  Input::ScriptPointerMove(on);
  app.Step(1);
  Input::ScriptPointerUp(on);
  app.Step(2);
  EXPECT_EQ(s.clicks, 0);

  // A complete tap still works, so the two broken ones left nothing behind, and the total of 1
  // shows they added nothing later.
  Tap(app, on);
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiHitTest, PointerEventsSayWhichButtonWasUsed) {
  App app(engine::AppConfig::Headless());
  Scene s;
  Object* row = &Widgets::CreatePanel(s.canvas, "Row", {0, 200}, {300, 60}, Color::White())->GetObject();
  PointerListener* listener = row->AddBehaviour<PointerListener>();
  std::vector<PointerButton> seen;
  listener->onClick.AddListener([&](PointerEvent& e) { seen.push_back(e.button); });
  app.Step(1);

  Vec2 at = CenterOf(*row);
  Tap(app, at, SDL_BUTTON_LEFT);
  Tap(app, at, SDL_BUTTON_RIGHT);
  Tap(app, at, SDL_BUTTON_MIDDLE);
  // A finger needs its own down and up, with a step after each. It is reported as Primary, which
  // is why the fourth entry equals the first.
  Input::ScriptFinger(7, SDL_FINGERDOWN, at);
  app.Step(1);
  Input::ScriptFinger(7, SDL_FINGERUP, at);
  app.Step(2);
  EXPECT_EQ(seen, (std::vector<PointerButton>{PointerButton::Primary, PointerButton::Secondary, PointerButton::Middle,
                                              PointerButton::Primary}));

  // A button answers only the primary button (and the finger).
  Vec2 b = CenterOf(s.button->GetObject());
  // The listener on the row got these two buttons as clicks, but Button filters them out, so the
  // count stays at 0 until the finger tap.
  Tap(app, b, SDL_BUTTON_RIGHT);
  Tap(app, b, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(s.clicks, 0);
  Input::ScriptFinger(8, SDL_FINGERDOWN, b);
  app.Step(1);
  Input::ScriptFinger(8, SDL_FINGERUP, b);
  app.Step(2);
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiHitTest, HoverEntersOutermostFirstAndExitsWhenThePointerLeaves) {
  App app(engine::AppConfig::Headless());
  Scene s;
  Object* outer = &Widgets::CreatePanel(s.canvas, "Outer", {0, 200}, {300, 100}, Color::White())->GetObject();
  // Inner is a child of Outer and covers 50 to each side of the shared centre, while Outer covers
  // 150. Pointing at Inner therefore means being inside both.
  Object* inner = &Widgets::CreatePanel(outer, "Inner", {0, 0}, {100, 50}, Color::White())->GetObject();
  std::vector<std::string> journal;
  for (Object* o : {outer, inner}) {
    PointerListener* l = o->AddBehaviour<PointerListener>();
    std::string name = o->name();
    // The name is captured by value because the loop variable is gone by the time the event fires.
    // The journal outlives the steps below and is captured by reference.
    l->onEnter.AddListener([&journal, name](PointerEvent&) { journal.push_back(name + " enter"); });
    l->onExit.AddListener([&journal, name](PointerEvent&) { journal.push_back(name + " exit"); });
  }
  int buttonEnters = 0, buttonExits = 0;
  s.button->onPointerEnter.AddListener([&] { ++buttonEnters; });
  s.button->onPointerExit.AddListener([&] { ++buttonExits; });

  Input::ScriptPointerMove(CenterOf(*inner));
  app.Step(1);
  // 120 from the centre is past Inner's 50 but within Outer's 150, so this move adds "Inner exit"
  // and leaves Outer entered.
  Input::ScriptPointerMove(CenterOf(*outer) + Vec2{120, 0});  // still on the outer panel only
  app.Step(1);
  // The pointer lands on the button's label, yet the button itself gets the enter event, and gets
  // it once.
  Input::ScriptPointerMove(CenterOf(s.button->GetObject()));
  app.Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Outer enter", "Inner enter", "Inner exit", "Outer exit"}));
  EXPECT_EQ(buttonEnters, 1);
  EXPECT_EQ(s.button->currentState(), Selectable::SelectionState::Highlighted);
  Input::ScriptPointerMove({5, 5});
  app.Step(1);
  EXPECT_EQ(buttonExits, 1);
  EXPECT_EQ(s.button->currentState(), Selectable::SelectionState::Normal);
}

TEST(UiButton, StatesGoThroughTheTransitionHook) {
  using State = Selectable::SelectionState;
  App app(engine::AppConfig::Headless());
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  Object* o = &Widgets::CreatePanel(canvas, "Styled", {0, 0}, {200, 80}, Color::White())->GetObject();
  RecordingButton* b = o->AddBehaviour<RecordingButton>();
  Object* elsewhere = &Widgets::CreatePanel(canvas, "Elsewhere", {0, 200}, {200, 80}, Color::White())->GetObject();
  // The group is on the canvas, above the button in the tree, so switching it off disables the
  // button without touching the button's own flag.
  InteractionGroup* g = canvas->AddBehaviour<InteractionGroup>();
  app.Step(1);
  Vec2 at = CenterOf(*o);

  // Each input gets its own step. Put together in one frame, a state such as Highlighted could be
  // passed over and the list would come out shorter.
  Input::ScriptPointerMove(at);
  app.Step(1);
  Input::ScriptPointerDown(at);
  app.Step(1);
  Input::ScriptPointerUp(at);
  app.Step(1);
  // Leaving the button adds no entry, because Selected holds until the press elsewhere.
  Input::ScriptPointerMove({5, 5});
  app.Step(1);
  Tap(app, CenterOf(*elsewhere));  // a press elsewhere takes the selection away
  // No step follows these four calls, so the hook has to run inside SetInteractable for the last
  // four entries to be there.
  b->SetInteractable(false);
  b->SetInteractable(true);
  g->SetInteractable(false);
  g->SetInteractable(true);
  EXPECT_EQ(b->shown,
            (std::vector<State>{State::Normal, State::Highlighted, State::Pressed, State::Selected, State::Normal,
                                State::Disabled, State::Normal, State::Disabled, State::Normal}));
}

TEST(UiButton, ClickFromCodeRunsOnlyWhileActiveAndInteractable) {
  App app(engine::AppConfig::Headless());
  Scene s;
  // The return value says whether the button accepted the click, not whether a listener ran. The
  // last call below returns true with no listeners left.
  EXPECT_TRUE(s.button->Click());
  s.button->SetInteractable(false);
  EXPECT_FALSE(s.button->Click());
  s.button->SetInteractable(true);
  s.button->GetObject().SetActive(false);
  EXPECT_FALSE(s.button->Click());
  s.button->GetObject().SetActive(true);
  s.button->onClick.RemoveAllListeners();
  EXPECT_TRUE(s.button->Click());
  // Of the four calls, two were refused and one found no listeners, so just the first one counted.
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, AListenerThatRemovesOthersStopsThemAtOnce) {
  Event<> e;
  std::vector<int> calls;
  // The first listener needs this id before it exists. It is captured by reference and filled in
  // by the second AddListener, ahead of Invoke.
  int second = 0;
  e.AddListener([&] {
    calls.push_back(1);
    // Removal happens while Invoke is running. The second listener was still due in this run, and
    // the list {1} shows it is skipped.
    e.RemoveListener(second);
    e.AddListener([&] { calls.push_back(3); });  // waits for the next run
  });
  second = e.AddListener([&] { calls.push_back(2); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  Event<> copy = e;
  EXPECT_EQ(copy.listenerCount(), 0);  // copies do not call the original's listeners
}

TEST(UiScroll, ADragInAScrollViewTakesThePressAwayFromTheButton) {
  App app(engine::AppConfig::Headless());
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  ScrollRect* view = Widgets::CreateScrollView(canvas, "View", {0, 0}, {300, 200});
  RectTransform* content = view->content();
  // 1000 of content in a view 200 high leaves 800 to scroll, so the drag of 60 below is not cut
  // short at the end.
  content->SetHeight(1000);
  Button* inside = Widgets::CreateButton(&content->GetObject(), "Inside", {0, -100}, {200, 60}, "选择");
  int clicks = 0;
  inside->onClick.AddListener([&] { ++clicks; });
  app.Step(2);

  Vec2 at = CenterOf(inside->GetObject());
  Input::ScriptPointerDown(at);
  app.Step(1);
  EXPECT_EQ(inside->currentState(), Selectable::SelectionState::Pressed);
  // The content moves up with the pointer, so the button stays under it and the release lands on
  // the button. The missing click therefore comes from the drag taking over, not from a release
  // outside.
  Input::ScriptPointerMove(at + Vec2{0, 60});
  app.Step(1);
  Input::ScriptPointerUp(at + Vec2{0, 60});
  app.Step(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(inside->currentState(), Selectable::SelectionState::Pressed);
  // The offset is the full 60, so the distance needed to recognise a drag is not lost from the
  // scroll.
  EXPECT_FLOAT_EQ(view->scrollOffset(), 60);  // the content followed the pointer from the press

  // A small wobble stays a click.
  at = CenterOf(inside->GetObject());
  // The button's centre was read again because the button has moved by 60. The move of (3, 4) is a
  // distance of 5, too short to start a drag.
  Input::ScriptPointerDown(at);
  app.Step(1);
  Input::ScriptPointerMove(at + Vec2{3, 4});
  app.Step(1);
  Input::ScriptPointerUp(at + Vec2{3, 4});
  app.Step(2);
  EXPECT_EQ(clicks, 1);
}

TEST(UiHitTest, AWorldSpaceCanvasIsHitWhereItsCameraShowsIt) {
  App app(engine::AppConfig::Headless());
  Object* camObject = Object::Create("TestCamera");
  Camera* camera = camObject->AddBehaviour<Camera>();
  // The size is half the visible height: 300 gives 600 units over a screen 600 pixels high.
  camera->SetOrthographicSize(300);  // one unit per pixel
  camObject->SetLocalPosition({100, 50, -10});
  Canvas* map = Widgets::CreateCanvas("Map");
  map->SetRenderMode(Canvas::RenderMode::WorldSpace);
  map->GetObject().GetBehaviour<RectTransform>()->SetSize({2000, 1000});
  Button* city = Widgets::CreateButton(&map->GetObject(), "City", {200, 100}, {40, 40}, "城");
  int clicks = 0;
  city->onClick.AddListener([&] { ++clicks; });
  app.Step(1);
  // World (200, 100) seen from (100, 50): 100 and 50 pixels right of and above the centre.
  EXPECT_EQ(CenterOf(city->GetObject()), (Vec2{730, 350}));
  Tap(app, {730, 350});
  EXPECT_EQ(clicks, 1);
  // Now 300 units fill 600 pixels, two pixels per unit. The offset (100, 50) becomes (200, 100)
  // from the centre (630, 300), which gives (830, 400).
  camera->SetOrthographicSize(150);  // zoomed in twice: the marker moves out and grows
  app.Step(1);
  EXPECT_EQ(CenterOf(city->GetObject()), (Vec2{830, 400}));
  // The marker now reaches from 790 to 870 across, so the old place at 730 misses it and the count
  // stays at 1.
  Tap(app, {730, 350});
  EXPECT_EQ(clicks, 1);
  // 35 from the centre is within the enlarged half width of 40 but outside the original 20, so the
  // hit area must have grown with the picture.
  Tap(app, {830 + 35, 400});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
