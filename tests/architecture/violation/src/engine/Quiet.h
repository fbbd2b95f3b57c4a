// Fixture of the layer check: what it must leave alone. MapScene::ArmyItem in a comment, a text that says
// "ModScene::EditState", and ui:: inside the engine, which is the engine's own engine::ui.
#pragma once

/* WarScene::General in a block comment */
namespace engine {
inline const char* Motto() { return "IaScene::Panel"; }
ui::Canvas* Root();
}  // namespace engine
