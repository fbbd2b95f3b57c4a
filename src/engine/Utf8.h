// UTF-8 text helpers: code points, and lengths counted the way input fields count characters (UTF-16 units).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
 public:
  // The replacement for bytes that are not valid UTF-8 (each bad byte becomes one of these).
  static constexpr char32_t kReplacement = 0xFFFD;

  // Decodes one code point at `pos` and moves `pos` past it. Overlong forms, surrogates and values above
  // U+10FFFF count as invalid: one byte is consumed and kReplacement returned.
  static char32_t Next(std::string_view text, size_t& pos);
  static std::vector<char32_t> Decode(std::string_view text);
  static void Append(std::string& out, char32_t codePoint);
  static std::string Encode(const std::vector<char32_t>& codePoints);
  // The text with every invalid byte replaced, so it can be handed to a font or a file safely.
  static std::string Sanitize(std::string_view text);
  static bool IsValid(std::string_view text);

  // UTF-16 units of one code point (2 outside the Basic Multilingual Plane, else 1), and of a text.
  static int Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }
  static size_t Utf16Length(std::string_view text);
  // The longest prefix of whole code points that fits in `units` UTF-16 units (a code point is never split).
  static std::string_view TruncateUtf16(std::string_view text, size_t units);
  // The text without its last code point (empty stays empty).
  static std::string_view DropLast(std::string_view text);
};

}  // namespace engine
