/*
 * Assembles the standard widgets from scene objects and behaviours and hands back the behaviour a
 * caller works with. Except for the canvas, each widget starts in Make, which gives its object a
 * local position and a sized RectTransform. The factories then add background images and child
 * objects under fixed names. Slider, input field, scroll bar, scroll view and list view get their
 * controlling behaviour only after their children exist. Scroll views and list views share one
 * layout through ScrollParts. No state is kept between calls.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

// Strip on the right of a scroll view that belongs to the bar. The viewport, the content and the
// row template all give up this width, so a view 300 wide leaves 284 for its rows.
constexpr float kBarWidth = 16;

// Adds the RectTransform straight away, which is why the factories can fetch it again with
// GetBehaviour and use it without a null check.
Object* Make(Object* parent, std::string name, Vec2 position, Vec2 size) {
  Object* o = Object::Create(std::move(name), parent);
  o->SetLocalPosition({position.x, position.y, 0});
  o->AddBehaviour<RectTransform>()->SetSize(size);
  return o;
}

// Lays the viewport, content and scroll bar of a scroll view (or list view) under its object.
void ScrollParts(Object* view, Vec2 size) {
  Object* viewport = Make(view, "Viewport", {}, size);
  viewport->GetBehaviour<RectTransform>()->StretchToParent(0, 0, kBarWidth, 0);
  viewport->AddBehaviour<RectMask>();
  viewport->AddBehaviour<Image>()->SetColor({0, 0, 0, 0});  // catches drags between rows
  // The content starts with no height because it has no rows yet; its width already matches what
  // the viewport has left beside the bar.
  Object* content = Make(viewport, "Content", {}, {size.x - kBarWidth, 0});
  RectTransform* crt = content->GetBehaviour<RectTransform>();
  // With the pivot on the top edge, added height extends downwards and the top of the content
  // stays where it is.
  crt->SetPivot({0.5f, 1});
  crt->SetStretchX(true);
  // Positions count from the parent's centre, so half the width is the right edge: 150 for a view
  // 300 wide. The pivot on the bar's own right edge then keeps it inside the view, from 134 to
  // 150.
  Scrollbar* bar = Widgets::CreateScrollbar(view, "Scrollbar", {size.x * 0.5f, 0}, {kBarWidth, size.y});
  RectTransform* brt = bar->GetObject().GetBehaviour<RectTransform>();
  brt->SetPivot({1, 0.5f});
  brt->SetStretchY(true);
}

}  // namespace

// Does not go through Make: the canvas has no parent here, and its rect is given neither position
// nor size.
Canvas* Widgets::CreateCanvas(std::string name, int sortingOrder) {
  Object* o = Object::Create(std::move(name));
  o->AddBehaviour<RectTransform>();
  Canvas* c = o->AddBehaviour<Canvas>();
  c->SetSortingOrder(sortingOrder);
  return c;
}

RectTransform* Widgets::CreateRect(Object* parent, std::string name, Vec2 position, Vec2 size) {
  return Make(parent, std::move(name), position, size)->GetBehaviour<RectTransform>();
}

// Leaves the raycast setting as the new Image has it, so callers that use a panel as mere
// decoration, like the slider's fill and handle, switch it off themselves.
Image* Widgets::CreatePanel(Object* parent, std::string name, Vec2 position, Vec2 size, Color color) {
  Image* img = Make(parent, std::move(name), position, size)->AddBehaviour<Image>();
  img->SetColor(color);
  return img;
}

Image* Widgets::CreateImage(Object* parent, std::string name, Vec2 position, Vec2 size, SpriteRef sprite, Color color) {
  Image* img = Make(parent, std::move(name), position, size)->AddBehaviour<Image>();
  img->SetSprite(std::move(sprite));
  img->SetColor(color);
  return img;
}

Text* Widgets::CreateText(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
                          Color color, Text::Alignment alignment) {
  Text* t = Make(parent, std::move(name), position, size)->AddBehaviour<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->SetAlignment(alignment);
  return t;
}

Button* Widgets::CreateButton(Object* parent, std::string name, Vec2 position, Vec2 size, std::string label,
                              Color background) {
  Object* o = Make(parent, std::move(name), position, size);
  o->AddBehaviour<Image>()->SetColor(background);
  Button* b = o->AddBehaviour<Button>();
  // The label takes 55 percent of the button's height, cut to a whole number and capped at 28: a
  // height of 30 gives 16, a height of 60 would give 33 and gets 28.
  int fontSize = static_cast<int>(std::min(28.0f, size.y * 0.55f));
  Text* t = CreateText(o, "Text", {}, size, std::move(label), fontSize);
  t->GetObject().GetBehaviour<RectTransform>()->StretchToParent();
  return b;
}

Slider* Widgets::CreateSlider(Object* parent, std::string name, Vec2 position, Vec2 size) {
  Object* o = Make(parent, std::move(name), position, size);
  o->AddBehaviour<Image>()->SetColor({0.15f, 0.15f, 0.2f, 1});
  Image* fill = CreatePanel(o, "Fill", {}, {0, size.y}, {0.3f, 0.7f, 0.35f, 1});
  // The pivot on the left edge makes a wider fill grow to the right only.
  fill->GetObject().GetBehaviour<RectTransform>()->SetPivot({0, 0.5f});
  // Fill and handle let the pointer through, so a press on them reaches the track image on the
  // slider's own object.
  fill->SetRaycastTarget(false);
  // The handle stands out 5 units above and below the track: a slider 20 high gets a handle 18
  // wide and 30 high.
  float knob = size.y + 10;
  Image* handle = CreatePanel(o, "Handle", {}, {knob * 0.6f, knob}, {0.9f, 0.9f, 0.95f, 1});
  handle->SetRaycastTarget(false);
  Slider* s = o->AddBehaviour<Slider>();
  s->SetTargetGraphic(handle);
  s->SetValueWithoutNotify(0);
  return s;
}

InputField* Widgets::CreateInputField(Object* parent, std::string name, Vec2 position, Vec2 size,
                                      std::string placeholder, int fontSize) {
  Object* o = Make(parent, std::move(name), position, size);
  o->AddBehaviour<Image>()->SetColor({0.95f, 0.95f, 0.92f, 1});
  Text* value = CreateText(o, "Text", {}, size, "", fontSize, {0.1f, 0.1f, 0.1f, 1}, Text::Alignment::MiddleLeft);
  value->GetObject().GetBehaviour<RectTransform>()->StretchToParent(8, 2, 8, 2);
  value->SetWrap(false);
  // Typed text must appear exactly as entered, so markup in it is not interpreted.
  value->SetRichText(false);
  value->SetRaycastTarget(false);
  Text* hint = CreateText(o, "Placeholder", {}, size, std::move(placeholder), fontSize, {0.5f, 0.5f, 0.5f, 1},
                          Text::Alignment::MiddleLeft);
  // Same insets and alignment as the value text, so typing begins exactly where the placeholder
  // stood.
  hint->GetObject().GetBehaviour<RectTransform>()->StretchToParent(8, 2, 8, 2);
  hint->SetWrap(false);
  hint->SetRaycastTarget(false);
  return o->AddBehaviour<InputField>();
}

Scrollbar* Widgets::CreateScrollbar(Object* parent, std::string name, Vec2 position, Vec2 size) {
  Object* o = Make(parent, std::move(name), position, size);
  o->AddBehaviour<Image>()->SetColor({0.12f, 0.12f, 0.16f, 1});
  Image* handle = CreatePanel(o, "Handle", {}, size, {0.6f, 0.6f, 0.7f, 1});
  handle->SetRaycastTarget(false);
  // Follows the bar's width less 2 units on either side, 12 for a bar 16 wide. The height is not
  // stretched, so it can still be changed to show how much is visible.
  handle->GetObject().GetBehaviour<RectTransform>()->SetStretchX(true, 2, 2);
  Scrollbar* bar = o->AddBehaviour<Scrollbar>();
  bar->SetTargetGraphic(handle);
  bar->SetValueWithoutNotify(0);
  return bar;
}

ScrollRect* Widgets::CreateScrollView(Object* parent, std::string name, Vec2 position, Vec2 size) {
  Object* o = Make(parent, std::move(name), position, size);
  ScrollParts(o, size);
  return o->AddBehaviour<ScrollRect>();
}

ListView* Widgets::CreateListView(Object* parent, std::string name, Vec2 position, Vec2 size, float rowHeight) {
  Object* o = Make(parent, std::move(name), position, size);
  ScrollParts(o, size);
  // The template sits beside the viewport rather than inside the content, so it is not one of the
  // content's children.
  Object* row = Make(o, "RowTemplate", {}, {size.x - kBarWidth, rowHeight});
  // Switched off so that the template itself is not drawn as a row.
  row->SetActive(false);
  ListView* list = o->AddBehaviour<ListView>();
  list->SetRowTemplate(row);
  return list;
}

Image* Widgets::CreateBackdrop(Object* parent, std::string name, Color color) {
  Object* o = Make(parent, std::move(name), {}, {});
  // Replaces the empty size given to Make; without the stretch the backdrop would cover nothing.
  o->GetBehaviour<RectTransform>()->StretchToParent();
  Image* img = o->AddBehaviour<Image>();
  img->SetColor(color);
  return img;
}

}  // namespace engine::ui
