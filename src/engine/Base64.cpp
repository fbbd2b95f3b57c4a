/*
 * Turns bytes into Base64 text and back, with one alphabet string serving both directions: the
 * encoder indexes it and a table built from it at compile time inverts it. Decoding runs in two
 * passes, first dropping blanks and checking characters and padding, then unpacking groups of
 * four. Bad text comes back as a failed Result with a message, and empty input gives empty output
 * both ways.
 */
#include "engine/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kInvalid = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  for (int& v : table) v = kInvalid;
  // Stops at 64 to leave out the string's terminating NUL. 'A' maps to 0 and '/' to 63; '=' stays
  // invalid, so the decoder must test for it first.
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Describe(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  constexpr char hex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" gives 19, 22, 5, 46, hence
    // "TWFu".
    uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  size_t rest = bytes.size() - i;
  // One byte fills two characters, the second ending in four zero bits: "M" becomes "TQ==".
  if (rest == 1) {
    uint32_t n = uint32_t{bytes[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

Result<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  // First pass: the significant characters, with their offsets for the messages.
  std::string chars;
  chars.reserve(text.size());
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsSkippedBlank(c)) continue;
    if (c == '=') {
      ++padding;
    } else if (kDecode[static_cast<unsigned char>(c)] == kInvalid) {
      return Result<std::vector<uint8_t>>::Fail("bad Base64: " + Describe(c) + " at offset " + std::to_string(i) +
                                                " is not in the alphabet");
    } else if (padding > 0) {
      return Result<std::vector<uint8_t>>::Fail("bad Base64: '=' padding before offset " + std::to_string(i) +
                                                " is not at the end");
    }
    // Padding is kept too, so the length check counts it.
    chars += c;
  }
  if (chars.size() % 4 != 0) {
    return Result<std::vector<uint8_t>>::Fail("bad Base64: " + std::to_string(chars.size()) +
                                              " characters is not a multiple of 4 (truncated text?)");
  }
  if (padding > 2) return Result<std::vector<uint8_t>>::Fail("bad Base64: more than two '=' at the end");

  std::vector<uint8_t> out;
  out.reserve(chars.size() / 4 * 3);
  for (size_t i = 0; i < chars.size(); i += 4) {
    bool last = i + 4 == chars.size();
    // At most two '=' remain, all at the end, so only the last group can hold them.
    size_t pad = last ? padding : 0;
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      int v = k < 4 - pad ? kDecode[static_cast<unsigned char>(chars[i + k])] : 0;
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    // Bits that the padding leaves unused must be zero, or two texts would give the same bytes.
    if ((pad == 1 && (n & 0xff) != 0) || (pad == 2 && (n & 0xffff) != 0))
      return Result<std::vector<uint8_t>>::Fail("bad Base64: the last group has stray bits before the padding");
    // "TWE=" gives n = 0x4D6100 and yields two bytes; "TWF=" leaves 0x40 in the low byte and is
    // refused above.
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

}  // namespace engine
