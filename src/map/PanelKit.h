// What the map's panels share: their palette, the small helpers on handles, and the framed portrait.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/assets/FaceLoader.h"

namespace MapScene::PanelKit {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kYellow{1, 1, 0, 1};
inline constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline constexpr engine::Color kPanelColor{0.12f, 0.09f, 0.06f, 0.94f};
inline constexpr engine::Color kButtonColor{0.45f, 0.28f, 0.14f, 1};
inline constexpr engine::Color kRowColor{0.22f, 0.15f, 0.09f, 0.95f};
inline constexpr engine::Color kGold{1, 0.86f, 0.55f, 1};

inline void Show(const engine::Handle<engine::Object>& object, bool on) {
  if (engine::Object* o = object.Get()) o->SetActive(on);
}

inline engine::ui::Text* ChildText(engine::Object& parent, const std::string& name) {
  engine::Object* child = parent.Find(name);
  return child ? child->GetBehaviour<engine::ui::Text>() : nullptr;
}

inline void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// A portrait of `size` in a frame 6 pixels wider and taller, centred at `at`; neither takes the pointer.
inline ui::Loader::FaceLoader* FramedFace(engine::Object* parent, engine::Vec2 at, engine::Vec2 size) {
  engine::ui::Widgets::CreatePanel(parent, "FaceFrame", at, {size.x + 6, size.y + 6}, {0.35f, 0.25f, 0.15f, 1})
      ->SetRaycastTarget(false);
  engine::ui::Image* face = engine::ui::Widgets::CreateImage(parent, "Face", at, size, nullptr);
  face->SetRaycastTarget(false);
  return face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
}

// The box a panel's builder put under `root`.
inline engine::Object* Box(engine::Object* root) { return root->Find("Box"); }

// The labelled fields of an information box, 40 pixels apart: fields 1 to rightRows in the right column from
// topY down, the others in the left column from lowerTopY down. Field 0 (the name) is the caller's.
template <size_t N>
void FieldRows(engine::Object* box, const std::array<const char*, N>& labels,
               std::array<engine::Handle<engine::ui::Text>, N>& fields, int rightRows, float topY, float lowerTopY) {
  using engine::ui::Text;
  using engine::ui::Widgets;
  for (int i = 1; i < static_cast<int>(N); ++i) {
    const bool right = i <= rightRows;
    const float y = right ? topY - static_cast<float>(i - 1) * 40 : lowerTopY - static_cast<float>(i - rightRows - 1) * 40;
    const float x = right ? 10 : -180;
    Widgets::CreateText(box, std::string("Label") + std::to_string(i), {x + 40, y}, {90, 34},
                        labels[static_cast<size_t>(i)], 22, kGold, Text::Alignment::MiddleLeft);
    fields[static_cast<size_t>(i)] = Widgets::CreateText(box, std::string("Field") + std::to_string(i), {x + 200, y},
                                                         {200, 34}, "", 22, kWhite, Text::Alignment::MiddleLeft);
  }
}

// A column of command buttons 64 pixels apart, the first at the top of a 500-pixel menu box.
template <size_t N>
void MenuColumn(engine::Object* box, const std::array<const char*, N>& labels,
                std::array<engine::Handle<engine::ui::Button>, N>& buttons) {
  for (size_t i = 0; i < N; ++i)
    buttons[i] = engine::ui::Widgets::CreateButton(box, "MenuBtn" + std::to_string(i),
                                                   {0, 195 - static_cast<float>(i) * 64}, {180, 52}, labels[i],
                                                   kButtonColor);
}

}  // namespace MapScene::PanelKit
