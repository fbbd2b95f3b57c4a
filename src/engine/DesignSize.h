// The design size of the game's screens: every screen is laid out at 1260 x 600 design pixels and the window
// scales it to whatever size it has.
#pragma once

namespace engine {

inline constexpr int kDesignWidth = 1260;
inline constexpr int kDesignHeight = 600;

}  // namespace engine
