// The per-frame UI passes keep to the parts of the trees that matter (the objects leading to graphics that take
// the pointer, to scroll views and to widgets): what they find must not depend on what they skip, as the trees
// change between frames.
#include <gtest/gtest.h>

#include <functional>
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
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using namespace engine::ui;
using uitest::CenterOf;
using Image = engine::ui::Image;

// Two overlay canvases. "Main" holds a backdrop over most of the screen and, over it: a small map of icons that
// do not take the pointer, a HUD container with a label and a decoration that does not take it, a masked view
// with a tall row, a group that lets the pointer through, and a nested canvas. "Top", drawn later, holds a
// pop-up over the label, switched off.
struct HoverScene {
  Object* main = nullptr;
  Object* back = nullptr;
  Object* map = nullptr;
  std::vector<Object*> icons;
  Object* hud = nullptr;
  Object* label = nullptr;
  Object* deco = nullptr;
  Object* view = nullptr;
  Object* row = nullptr;
  Object* pass = nullptr;
  Object* ghost = nullptr;
  Object* nested = nullptr;
  Object* deep = nullptr;
  Object* top = nullptr;
  Object* popup = nullptr;

  HoverScene() {
    main = &Widgets::CreateCanvas("Main")->GetObject();
    back = &Widgets::CreatePanel(main, "Back", {0, 0}, {1000, 500}, Color::White())->GetObject();
    map = &Widgets::CreatePanel(main, "Map", {-300, 100}, {300, 200}, Color::White())->GetObject();
    for (int i = 0; i < 10; ++i) {
      Image* icon = Widgets::CreatePanel(map, "Icon" + std::to_string(i), {-120.0f + 25 * i, 0}, {20, 20},
                                         Color::White());
      icon->SetRaycastTarget(false);
      icons.push_back(&icon->GetObject());
    }
    hud = &Widgets::CreateRect(main, "Hud", {300, 100}, {300, 200})->GetObject();
    label = &Widgets::CreatePanel(hud, "Label", {0, 0}, {100, 50}, Color::White())->GetObject();
    Image* d = Widgets::CreatePanel(hud, "Deco", {0, 60}, {100, 40}, Color::White());
    d->SetRaycastTarget(false);
    deco = &d->GetObject();
    view = &Widgets::CreateRect(main, "View", {-300, -150}, {200, 100})->GetObject();
    view->AddBehaviour<RectMask>();
    row = &Widgets::CreatePanel(view, "Row", {0, 0}, {200, 300}, Color::White())->GetObject();
    pass = &Widgets::CreateRect(main, "Pass", {300, -150}, {200, 100})->GetObject();
    pass->AddBehaviour<InteractionGroup>()->SetBlocksRaycasts(false);
    ghost = &Widgets::CreatePanel(pass, "Ghost", {0, 0}, {200, 100}, Color::White())->GetObject();
    nested = &Widgets::CreateRect(main, "Nested", {0, -150}, {150, 100})->GetObject();
    nested->AddBehaviour<Canvas>();
    deep = &Widgets::CreatePanel(nested, "Deep", {0, 0}, {150, 100}, Color::White())->GetObject();
    top = &Widgets::CreateCanvas("Top", 1)->GetObject();
    popup = &Widgets::CreatePanel(top, "Popup", {300, 100}, {100, 50}, Color::White())->GetObject();
    popup->SetActive(false);
  }
};

std::string NameOf(const Object* o) { return o ? o->name() : "nothing"; }

TEST(UiWalk, HoverFollowsTheTreesAsTheyChangeBetweenFrames) {
  using S = HoverScene;
  struct Case {
    const char* name;
    std::function<Vec2(S&)> at;  // worked out before the change
    std::function<void(S&)> change;
    const char* hovered;
  };
  auto none = [](S&) {};
  auto centre = [](Object* S::*o) { return [o](S& s) { return CenterOf(*(s.*o)); }; };
  auto icon3 = [](S& s) { return CenterOf(*s.icons[3]); };
  // Inside the tall row, but above or below its masked view.
  auto rowOutsideView = [](S& s) { return CenterOf(*s.view) + Vec2{0, 100}; };
  const Case cases[] = {
      {"a label over the backdrop", centre(&S::label), none, "Label"},
      {"an icon that does not take the pointer", icon3, none, "Map"},
      {"the icon starts taking the pointer", icon3, [](S& s) { s.icons[3]->GetBehaviour<Image>()->SetRaycastTarget(true); },
       "Icon3"},
      {"the map stops taking it, its icons never did", icon3,
       [](S& s) { s.map->GetBehaviour<Image>()->SetRaycastTarget(false); }, "Back"},
      {"the map's image switched off", icon3, [](S& s) { s.map->GetBehaviour<Image>()->SetEnabled(false); }, "Back"},
      {"the label switched off", centre(&S::label), [](S& s) { s.label->SetActive(false); }, "Back"},
      {"the label's container switched off", centre(&S::label), [](S& s) { s.hud->SetActive(false); }, "Back"},
      {"the label destroyed", centre(&S::label), [](S& s) { Object::Destroy(s.label); }, "Back"},
      {"the label's image destroyed", centre(&S::label),
       [](S& s) { Object::Destroy(s.label->GetBehaviour<Image>()); }, "Back"},
      {"a graphic added to the label's container", centre(&S::deco),
       [](S& s) { s.hud->AddBehaviour<Image>(); }, "Hud"},
      {"the backdrop moved last among its siblings", centre(&S::label),
       [](S& s) { s.back->SetSiblingIndex(s.main->childCount() - 1); }, "Back"},
      {"a copy of the label after it", centre(&S::label),
       [](S& s) { Object::Instantiate(*s.label, s.hud)->SetName("Copy"); }, "Copy"},
      {"a copy of the decoration over the label", centre(&S::label),
       [](S& s) {
         Object* copy = Object::Instantiate(*s.deco, s.hud);
         copy->SetLocalPosition(s.label->localPosition());
       },
       "Label"},
      {"a copy of the decoration over the label, made to take the pointer", centre(&S::label),
       [](S& s) {
         Object* copy = Object::Instantiate(*s.deco, s.hud);
         copy->SetName("DecoCopy");
         copy->SetLocalPosition(s.label->localPosition());
         copy->GetBehaviour<Image>()->SetRaycastTarget(true);
       },
       "DecoCopy"},
      {"the row inside its mask", centre(&S::view), none, "Row"},
      {"the row outside its mask", rowOutsideView, none, "Back"},
      {"the row moved out of the masked view", rowOutsideView, [](S& s) { s.row->SetParent(s.main, true); }, "Row"},
      {"the view's mask switched off", rowOutsideView, [](S& s) { s.view->GetBehaviour<RectMask>()->SetEnabled(false); },
       "Row"},
      {"a panel in a group that lets the pointer through", centre(&S::ghost), none, "Back"},
      {"the group starts to block", centre(&S::ghost),
       [](S& s) { s.pass->GetBehaviour<InteractionGroup>()->SetBlocksRaycasts(true); }, "Ghost"},
      {"the group switched off", centre(&S::ghost),
       [](S& s) { s.pass->GetBehaviour<InteractionGroup>()->SetEnabled(false); }, "Ghost"},
      {"the panel moved out of the group", centre(&S::ghost), [](S& s) { s.ghost->SetParent(s.main, true); },
       "Ghost"},
      {"the label moved into the group", centre(&S::label), [](S& s) { s.label->SetParent(s.pass, true); }, "Back"},
      {"a panel under a nested canvas", centre(&S::deep), none, "Deep"},
      {"the nested canvas switched off", centre(&S::deep),
       [](S& s) { s.nested->GetBehaviour<Canvas>()->SetEnabled(false); }, "Deep"},
      {"the outer canvas switched off: the nested one stands on its own, over the whole screen", centre(&S::deep),
       [](S& s) { s.main->GetBehaviour<Canvas>()->SetEnabled(false); }, "nothing"},
      {"the pop-up on the later canvas switched on", centre(&S::label), [](S& s) { s.popup->SetActive(true); },
       "Popup"},
      {"the pop-up switched on, its canvas off", centre(&S::label),
       [](S& s) {
         s.popup->SetActive(true);
         s.top->GetBehaviour<Canvas>()->SetEnabled(false);
       },
       "Label"},
      {"the label moved onto the later canvas", centre(&S::label), [](S& s) { s.label->SetParent(s.top, true); },
       "Label"},
      {"the backdrop moved onto the later canvas", centre(&S::label), [](S& s) { s.back->SetParent(s.top, true); },
       "Back"},
      {"the later canvas moved below the first", centre(&S::label),
       [](S& s) {
         s.popup->SetActive(true);
         s.top->GetBehaviour<Canvas>()->SetSortingOrder(-1);
       },
       "Label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App app(engine::AppConfig::Headless());
    S s;
    app.Step(1);
    Vec2 at = c.at(s);
    Input::ScriptPointerMove(at);
    app.Step(1);
    c.change(s);
    app.Step(2);  // what is destroyed goes at the end of the first
    EXPECT_EQ(NameOf(EventSystem::hovered()), c.hovered);
    EXPECT_EQ(NameOf(EventSystem::Raycast(at)), c.hovered);
  }
}

TEST(UiWalk, NothingIsHitUnderAWorldSpaceCanvasWithoutACamera) {
  App app(engine::AppConfig::Headless());
  Canvas* world = Widgets::CreateCanvas("World");
  world->SetRenderMode(Canvas::RenderMode::WorldSpace);
  world->GetObject().GetBehaviour<RectTransform>()->SetSize({2000, 1000});
  Widgets::CreatePanel(&world->GetObject(), "Marker", {0, 0}, {2000, 1000}, Color::White());
  app.Step(1);
  ASSERT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(EventSystem::Raycast({630, 300}), nullptr);
}

// The journal of the UI pass: which scroll views it synced and which widgets changed their state, in order.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class JournalButton : public Button {
 protected:
  void DoStateTransition(SelectionState state, bool instant) override {
    Journal().push_back(GetObject().name());
    Button::DoStateTransition(state, instant);
  }
};

class JournalScroll : public ScrollRect {
 protected:
  void OnScrolled() override { Journal().push_back("scroll " + GetObject().name()); }
};

Object* MakeButton(Object* parent, const std::string& name) {
  Object* o = &Widgets::CreatePanel(parent, name, {-500, -250}, {10, 10}, Color::White())->GetObject();
  o->AddBehaviour<JournalButton>();
  return o;
}

Object* MakeScroll(Object* parent, const std::string& name) {
  Object* o = &Widgets::CreateRect(parent, name, {0, 0}, {100, 100})->GetObject();
  o->AddBehaviour<JournalScroll>();
  return o;
}

TEST(UiWalk, TheWidgetPassGoesCanvasByCanvasInTreeOrderScrollViewsFirst) {
  App app(engine::AppConfig::Headless());
  // Made in another order than they are drawn in.
  Object* high = &Widgets::CreateCanvas("High", 5)->GetObject();
  Object* low = &Widgets::CreateCanvas("Low", 0)->GetObject();
  Object* far = &Widgets::CreateCanvas("Far", 2)->GetObject();
  far->GetBehaviour<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);  // no camera: never walked
  MakeButton(far, "F1");
  Object* h1 = MakeButton(high, "H1");
  Object* hBox = &Widgets::CreateRect(high, "HBox", {0, 0}, {100, 100})->GetObject();
  Object* h2 = MakeButton(hBox, "H2");
  MakeScroll(high, "SH");
  Object* lBox = &Widgets::CreateRect(low, "LBox", {0, 0}, {100, 100})->GetObject();
  Object* l2 = MakeButton(lBox, "L2");
  Object* l3 = MakeButton(lBox, "L3");
  MakeButton(lBox, "L4")->GetBehaviour<JournalButton>()->SetEnabled(false);
  MakeButton(lBox, "L5")->SetActive(false);
  Object* l1 = MakeButton(low, "L1");
  l1->SetSiblingIndex(0);
  MakeScroll(lBox, "SL");
  // A nested canvas is walked as a plain child.
  Object* lNest = &Widgets::CreateRect(low, "LNest", {0, 0}, {100, 100})->GetObject();
  lNest->AddBehaviour<Canvas>();
  MakeButton(lNest, "LN");
  lNest->SetSiblingIndex(1);
  // A button on an object below a widget, and a second button on one object.
  MakeButton(l2, "L2a");
  l3->AddBehaviour<JournalButton>();
  std::vector<InteractionGroup*> groups;
  for (Object* canvas : {high, low, far}) {
    groups.push_back(canvas->AddBehaviour<InteractionGroup>());
    groups.back()->SetInteractable(false);
  }
  app.Step(1);
  ASSERT_EQ(Camera::main(), nullptr);

  // Between frames: the groups let the widgets work again (their states show in the next pass), L3 goes before
  // L2, H2 moves onto the lower canvas, H1 switches off.
  for (InteractionGroup* g : groups) g->SetEnabled(false);
  l3->SetSiblingIndex(0);
  h2->SetParent(lBox);
  h1->SetActive(false);
  Journal().clear();
  app.Step(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"scroll SL", "scroll SH", "L1", "LN", "L3", "L3", "L2", "L2a", "H2"}));
}

}  // namespace
