// The scenes of the game, by the number each is known under.
#pragma once

#include <array>
#include <string_view>

namespace campaign {

// Each scene's name is its value's name. None stands for "no scene yet": the launcher before its first
// switch, and every run without screens.
enum class SceneType {
  None = -1,
  Start = 0,      // title screen
  Time = 1,       // scenario and ruler choice
  Continue = 2,   // continue a saved game
  IA = 3,         // internal affairs
  Map = 4,        // strategy map
  ToWar = 5,      // battle front
  Prepare = 6,    // pre-battle preparation
  War = 7,        // real-time battle
  Surrender = 8,  // captured generals
  Victory = 9,    // ending
  Mod = 10,       // mod editor
  Solo = 11,      // duel tournament
};

// The twelve scenes of the game, in number order (None is not a scene).
inline constexpr std::array<SceneType, 12> kAllScenes{
    SceneType::Start,   SceneType::Time, SceneType::Continue,  SceneType::IA,      SceneType::Map, SceneType::ToWar,
    SceneType::Prepare, SceneType::War,  SceneType::Surrender, SceneType::Victory, SceneType::Mod, SceneType::Solo};

// "Start", "Time", ... "Solo"; empty for None or a value outside the enumeration.
constexpr std::string_view SceneName(SceneType type) {
  constexpr std::array<std::string_view, 12> names{"Start",   "Time", "Continue",  "IA",      "Map", "ToWar",
                                                   "Prepare", "War",  "Surrender", "Victory", "Mod", "Solo"};
  auto i = static_cast<int>(type);
  return i >= 0 && i < 12 ? names[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace campaign
