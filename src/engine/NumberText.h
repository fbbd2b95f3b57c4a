// Number text as the en-US culture writes and reads it ("." decimal point, no grouping), whatever the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Vec.h"

namespace engine {

// The shortest text that reads back as the same float ("0.1", "2", "-3.5").
std::string FormatFloat(float value);
std::string FormatDouble(double value);
// Fixed decimals, rounded half away from zero as the en-US culture does ("1.25" with 1 decimal gives "1.3").
std::string FormatFixed(double value, int decimals);
std::string FormatInt(long long value);
// "(x.xx, y.yy)" and "(x.xx, y.yy, z.zz)".
std::string FormatVector(Vec2 v);
std::string FormatVector(Vec3 v);

// Strict parses: the whole text (after trimming blanks) must be the number.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
