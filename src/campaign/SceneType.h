// The scenes of the game, by the number each is known under.
#pragma once

namespace campaign {

// Each scene's name is its value's name. None stands for "no scene yet": the launcher before its first
// switch, and every run without screens.
enum class SceneType {
  None = -1,
  Start = 0,
  Time = 1,
  Continue = 2,
  IA = 3,
  Map = 4,
  ToWar = 5,
  Prepare = 6,
  War = 7,
  Surrender = 8,
  Victory = 9,
  Mod = 10,
  Solo = 11,
};

}  // namespace campaign
