// The game's twelve scenes, registered with the engine by name in one place.
#pragma once

namespace ui {

// Registers "Start", "Time", "Continue", "IA", "Map", "ToWar", "Prepare", "War", "Surrender", "Victory",
// "Mod" and "Solo" with the running world (each app registers them anew). Every screen is still its
// stand-in; a real screen takes its place here.
void RegisterGameScenes();

}  // namespace ui
