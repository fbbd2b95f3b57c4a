/*
 * Everything here walks text through Next, which moves on by at least one byte even on bad input,
 * so the loops end. Decode, the checks and the counts build on it, while Append is its inverse for
 * a single code point. TruncateUtf16 and DropLast return views into the caller's text, which must
 * outlive them.
 */
#include "engine/Utf8.h"

namespace engine {

// `pos` must be below text.size(), since the first byte is read unchecked.
char32_t Utf8::Next(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
    minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
    minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
    minimum = 0x10000;
  } else {
    // A stray continuation byte, or a lead byte of 0xF8 and above, ends up here.
    ++pos;
    return kReplacement;
  }
  // pos + extra is the index of the last byte needed, so a sequence cut off by the end of the text
  // is refused before any read past it.
  if (pos + extra >= text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is consumed: E2 41 gives a replacement, then 'A'.
      ++pos;
      return kReplacement;
    }
    // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  // `minimum` catches overlong forms: C0 80 decodes to 0, below 0x80.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += extra + 1;
  return cp;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
  std::vector<char32_t> out;
  // A code point takes at least one byte, so this is enough.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
  return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then 6 and 6.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8::Encode(const std::vector<char32_t>& codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) Append(out, cp);
  return out;
}

std::string Utf8::Sanitize(std::string_view text) {
  if (IsValid(text)) return std::string(text);
  return Encode(Decode(text));
}

bool Utf8::IsValid(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    size_t before = pos;
    char32_t cp = Next(text, pos);
    // A real U+FFFD takes three bytes; a replacement for a bad byte takes one.
    if (cp == kReplacement && pos - before == 1) return false;
  }
  return true;
}

size_t Utf8::Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t pos = 0; pos < text.size();) units += static_cast<size_t>(Utf16Units(Next(text, pos)));
  return units;
}

std::string_view Utf8::TruncateUtf16(std::string_view text, size_t units) {
  size_t used = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t next = pos;
    size_t cost = static_cast<size_t>(Utf16Units(Next(text, next)));
    // With 2 units, an 'a' followed by a two-unit character stops after the 'a', as 1 + 2 exceeds
    // 2.
    if (used + cost > units) break;
    used += cost;
    pos = next;
  }
  return text.substr(0, pos);
}

std::string_view Utf8::DropLast(std::string_view text) {
  size_t pos = 0;
  size_t last = 0;
  while (pos < text.size()) {
    last = pos;
    Next(text, pos);
  }
  return text.substr(0, last);
}

}  // namespace engine
