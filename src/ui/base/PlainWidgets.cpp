/*
 * Builds panels and texts through the widget factory and switches off their raycast target, so
 * that they are only looked at and do not catch pointer input meant for widgets behind them.
 */
#include "ui/base/PlainWidgets.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui {

engine::ui::Image* Plain(engine::Object* parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                         engine::Color color) {
  engine::ui::Image* image = engine::ui::Widgets::CreatePanel(parent, std::move(name), position, size, color);
  image->SetRaycastTarget(false);
  return image;
}

engine::ui::Text* Label(engine::Object* parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                        std::string text, int fontSize, engine::Color color, engine::ui::Text::Alignment alignment) {
  // Name and text arrive by value and are moved on, which spares a second copy.
  engine::ui::Text* t = engine::ui::Widgets::CreateText(parent, std::move(name), position, size, std::move(text),
                                                        fontSize, color, alignment);
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace ui
