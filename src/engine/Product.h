// The game's name: as players see it, and in file and folder names.
#pragma once

namespace engine {

inline constexpr const char* kProductName = "烽烟";
inline constexpr const char* kProductFileName = "fengyan";

}  // namespace engine
