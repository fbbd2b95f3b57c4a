// Small UTF-8 text helpers the data files need: Unicode-aware trimming, UTF-16 lengths, splitting, replacing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

class Text {
 public:
  // Unicode white space: the space separators, U+2028, U+2029, U+0009 to U+000D and U+0085.
  static bool IsWhiteSpace(char32_t c);
  // The text without white space at either end. Bytes that are not valid UTF-8 count as ordinary characters.
  static std::string_view Trim(std::string_view text);
  // Length in UTF-16 units, the way the game counts characters (a character beyond U+FFFF counts twice);
  // the text is decoded as engine::Utf8 decodes it, so a byte that is not valid UTF-8 counts once.
  static int Utf16Length(std::string_view text);
  // The text with a leading UTF-8 byte-order mark removed.
  static std::string_view SkipByteOrderMark(std::string_view text);

  static bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
  }
  static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
  static std::string RemoveAll(std::string_view text, std::string_view piece) { return ReplaceAll(text, piece, {}); }
  // Splits at every separator; empty pieces are kept, so "a,,b" gives three pieces and "" gives one.
  static std::vector<std::string> Split(std::string_view text, std::string_view separator);
  // The pieces, or the numbers in decimal, with the separator between them: the reverse of Split.
  static std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
  static std::string Join(const std::vector<int>& numbers, std::string_view separator);
};

}  // namespace data
