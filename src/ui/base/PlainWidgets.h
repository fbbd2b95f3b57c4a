// Pictures and texts that only show: they take no pointer, so the controls under them get the clicks.
#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace ui {

engine::ui::Image* Plain(engine::Object* parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                         engine::Color color);

engine::ui::Text* Label(engine::Object* parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                        std::string text, int fontSize, engine::Color color = engine::Color::White(),
                        engine::ui::Text::Alignment alignment = engine::ui::Text::Alignment::MiddleCenter);

}  // namespace ui
