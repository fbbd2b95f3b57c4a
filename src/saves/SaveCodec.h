// The value encodings of the save file: how numbers, flags, positions and lists are written as attribute
// text and read back, the same whatever the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec.h"

namespace saves::SaveCodec {

// "True" or "False".
std::string Bool(bool value);
// The shortest text that reads back as the same float ("0.125", "3", "-1e-05").
std::string Float(float value);
// "(x, y)" and "(x, y, z)", each component with two decimals as "%.2f" gives it in the C locale.
std::string Vector(engine::Vec2 value);
std::string Vector(engine::Vec3 value);
// Items joined with "," and no blanks.
std::string Join(const std::vector<int>& items);
std::string Join(const std::vector<std::string>& items);

// "True" or "False" in any letter case; nothing otherwise.
std::optional<bool> ParseBool(std::string_view text);
// A float as the en-US culture reads it (blanks around it allowed).
std::optional<float> ParseFloat(std::string_view text);
// Split on ",", every item a whole number (a sign and blanks allowed); nothing when an item is empty, a
// fraction or out of range.
std::optional<std::vector<int>> StrictInts(std::string_view text);
// Split on ",".
std::vector<std::string> Split(std::string_view text, std::string_view separator = ",");

// The vector codecs of the save reader and the mod readers: the first and the last character are dropped
// whatever they are, the rest split on "," and each part read as a float; two or three parts are used, the
// third component of a two-part vector is 0. Nothing when the text is shorter than two characters or has
// too few parts, or when a part is no number.
std::optional<engine::Vec3> StringToVector2(std::string_view text);
std::optional<engine::Vec3> StringToVector3(std::string_view text);

}  // namespace saves::SaveCodec
