/*
 * Trims, measures, splits, replaces and joins UTF-8 text. Trimming decodes whole characters from
 * both ends, while searching works on bytes. Trim and SkipByteOrderMark return views into the
 * caller's text, which must outlive them; the other text results are new strings.
 */
#include "data/Text.h"

#include "engine/Utf8.h"

namespace data {
namespace {

// The character that ends just before `end` (end > 0): its start goes to `start`. A byte that does not end
// a well-formed character stands alone, as the forward decoding reads it.
char32_t DecodeLast(std::string_view text, size_t end, size_t& start) {
  start = end - 1;
  // Steps back over continuation bytes (10xxxxxx), three at most, since a UTF-8 character has at
  // most four bytes.
  for (int steps = 0; start > 0 && steps < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++steps)
    --start;
  size_t pos = start;
  char32_t cp = engine::Utf8::Next(text, pos);
  // The decoded character must reach exactly to the end. For "A" followed by a stray 0x80,
  // decoding from "A" stops at 1, not 2, so the last byte is taken alone.
  if (pos == end) return cp;
  start = pos = end - 1;
  return engine::Utf8::Next(text, pos);
}

}  // namespace

bool Text::IsWhiteSpace(char32_t c) {
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
  // No white space lies between U+00A0 and U+1680, so most text leaves here.
  if (c < 0x1680) return false;
  return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view Text::Trim(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t next = begin;
    if (!IsWhiteSpace(engine::Utf8::Next(text, next))) break;
    begin = next;
  }
  size_t end = text.size();
  // Stopping at begin makes a text of nothing but white space come out empty.
  while (end > begin) {
    size_t start = 0;
    if (!IsWhiteSpace(DecodeLast(text, end, start))) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

int Text::Utf16Length(std::string_view text) { return static_cast<int>(engine::Utf8::Utf16Length(text)); }

std::string_view Text::SkipByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

std::string Text::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position without moving pos, and the loop would never
  // end.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos)).append(to);
    // Goes on behind the match, so inserted text is not searched again: replacing "aa" by "b" in
    // "aaa" gives "ba".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> Text::Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(separator, pos);
    if (hit == std::string_view::npos) break;
    parts.emplace_back(text.substr(pos, hit - pos));
    pos = hit + separator.size();
  }
  // The rest is a piece even when empty: "a," gives "a" and "".
  parts.emplace_back(text.substr(pos));
  return parts;
}

std::string Text::Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += separator;
    out += pieces[i];
  }
  return out;
}

std::string Text::Join(const std::vector<int>& numbers, std::string_view separator) {
  std::vector<std::string> pieces;
  pieces.reserve(numbers.size());
  for (int n : numbers) pieces.push_back(std::to_string(n));
  return Join(pieces, separator);
}

}  // namespace data
