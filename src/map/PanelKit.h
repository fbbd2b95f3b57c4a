// What the map's panels share: their palette, the small helpers on handles, and the framed portrait.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vec.h"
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

}  // namespace MapScene::PanelKit
