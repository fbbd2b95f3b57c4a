/*
 * Converts numbers to text and back through std::to_chars and std::from_chars, which ignore the
 * locale. The shortest-form writers share Shortest, the parsers share ParseNumber, and the vector
 * writers are built on FormatFixed.
 */
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus, so it is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both checks are needed: "12a" parses as 12 but stops before the end, and 99999999999 is out of
  // range for an int, though ParseInt64 takes it.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, ptr);
}

}  // namespace

std::string FormatFloat(float value) { return Shortest(value); }
std::string FormatDouble(double value) { return Shortest(value); }

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // With 2 decimals, -0.125 becomes -12.5, rounds to -13 and ends as -0.13.
  double scale = std::pow(10.0, decimals);
  // Round half away from zero on the decimal value, then print exactly.
  double rounded = std::round(value * scale) / scale;
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals);
  // The fixed form can outgrow the buffer: 1e100 needs 101 digits, so it comes out as "1e+100"
  // instead.
  if (ec != std::errc()) return Shortest(value);
  std::string out(buf, ptr);
  // Drops the sign of a result that rounded to zero: -0.004 with 2 decimals prints as "-0.00" and
  // becomes "0.00".
  if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string FormatInt(long long value) { return std::to_string(value); }

std::string FormatVector(Vec2 v) {
  std::string out = "(";
  out.append(FormatFixed(v.x, 2)).append(", ").append(FormatFixed(v.y, 2)).append(")");
  return out;
}

std::string FormatVector(Vec3 v) {
  std::string out = "(";
  out.append(FormatFixed(v.x, 2)).append(", ").append(FormatFixed(v.y, 2)).append(", ");
  out.append(FormatFixed(v.z, 2)).append(")");
  return out;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<long long> ParseInt64(std::string_view text) { return ParseNumber<long long>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

}  // namespace engine
