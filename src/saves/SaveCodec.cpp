/*
 * Converts single values to and from the attribute text of a save, through std::to_chars and the
 * engine's number functions. The parsers return an empty optional on bad input and leave the
 * wording of the error to the caller. Float keeps the exact value, while Vector rounds to two
 * decimals.
 */
#include "saves/SaveCodec.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "data/Text.h"
#include "engine/NumberText.h"

namespace saves::SaveCodec {
namespace {

void AppendFixed2(std::string& out, float value) {
  // The longest finite float has 39 digits before the point; with sign, point and two decimals
  // that makes 43 characters, so 64 are enough.
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2);
  if (ec != std::errc()) {
    out += engine::FormatFloat(value);  // only an infinity or NaN lands here, and to_chars handles those too
    return;
  }
  out.append(buffer, end);
}

// "(1.50, 2.00)" loses its brackets and splits into "1.50" and " 2.00"; the float parse accepts
// the blank. With two components the third value stays 0.
std::optional<engine::Vec3> ParseVector(std::string_view text, size_t components) {
  if (text.size() < 2) return std::nullopt;
  std::vector<std::string> parts = Split(text.substr(1, text.size() - 2));
  if (parts.size() < components) return std::nullopt;
  float values[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    std::optional<float> v = ParseFloat(parts[i]);
    if (!v) return std::nullopt;  // surplus parts are read too, as the float parse would
    if (i < components) values[i] = *v;
  }
  return engine::Vec3{values[0], values[1], values[2]};
}

}  // namespace

std::string Bool(bool value) { return value ? "True" : "False"; }

std::string Float(float value) { return engine::FormatFloat(value); }

namespace {

// "(a, b, ...)", each part with two decimals.
std::string Parts(std::initializer_list<float> parts) {
  std::string out = "(";
  for (float part : parts) {
    // The size is 1 while only the bracket is there, so the first part gets no separator.
    if (out.size() > 1) out += ", ";
    AppendFixed2(out, part);
  }
  out += ")";
  return out;
}

}  // namespace

std::string Vector(engine::Vec2 value) { return Parts({value.x, value.y}); }

std::string Vector(engine::Vec3 value) { return Parts({value.x, value.y, value.z}); }

std::string Join(const std::vector<int>& items) { return data::Text::Join(items, ","); }

std::string Join(const std::vector<std::string>& items) { return data::Text::Join(items, ","); }

std::optional<bool> ParseBool(std::string_view text) {
  std::string lower;
  // Folds ASCII letters by hand, which keeps the locale out of it.
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) { return engine::ParseFloat(text); }

std::optional<std::vector<int>> StrictInts(std::string_view text) {
  std::vector<int> out;
  for (const std::string& part : Split(text)) {
    std::optional<int> n = engine::ParseInt(part);
    // One bad item rejects the whole list.
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  return data::Text::Split(text, separator);
}

std::optional<engine::Vec3> StringToVector2(std::string_view text) { return ParseVector(text, 2); }
std::optional<engine::Vec3> StringToVector3(std::string_view text) { return ParseVector(text, 3); }

}  // namespace saves::SaveCodec
