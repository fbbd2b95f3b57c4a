// Base64 on arbitrary input, read both as text to decode and as bytes to encode.
//
// What holds:
// - decoding any text ends in bytes or in an error message, never in a crash;
// - the decoder takes canonical text only, so text that decodes is exactly the encoding of its bytes once the
//   skipped blanks (blank, tab, CR, LF) are left out;
// - any bytes encode to text of the standard alphabet, "=" padded to a multiple of four, that decodes back to
//   the same bytes, also when wrapped into lines of 76 characters with CRLF and ended by a newline.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Base64.h"

namespace {

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

void DecodeAsText(std::string_view text) {
  const engine::Result<std::vector<uint8_t>> decoded = engine::Base64::Decode(text);
  if (!decoded) {
    FUZZ_REQUIRE(!decoded.Error().empty(), "a refusal says why");
    return;
  }
  std::string significant;
  for (char c : text)
    if (!IsSkippedBlank(c)) significant += c;
  const std::string encoded = engine::Base64::Encode(*decoded);
  FUZZ_REQUIRE(encoded == significant,
               "\"" + significant + "\" decodes to " + Hex(*decoded) + ", which encodes to \"" + encoded + "\"");
}

void EncodeAsBytes(std::span<const uint8_t> bytes) {
  const std::string encoded = engine::Base64::Encode(bytes);
  FUZZ_REQUIRE(encoded.size() == (bytes.size() + 2) / 3 * 4, Hex(bytes) + " encodes to \"" + encoded + "\"");
  const size_t padding = bytes.size() % 3 == 0 ? 0 : 3 - bytes.size() % 3;
  for (size_t i = 0; i < encoded.size(); ++i)
    FUZZ_REQUIRE(i + padding >= encoded.size() ? encoded[i] == '=' : IsAlphabet(encoded[i]),
                 Hex(bytes) + " encodes to \"" + encoded + "\"");

  const engine::Result<std::vector<uint8_t>> decoded = engine::Base64::Decode(encoded);
  FUZZ_REQUIRE(
      decoded && std::span<const uint8_t>(*decoded).size() == bytes.size() &&
          std::equal(decoded->begin(), decoded->end(), bytes.begin()),
      Hex(bytes) + " encodes to \"" + encoded + "\", which decodes to " + (decoded ? Hex(*decoded) : decoded.Error()));

  std::string wrapped;
  for (size_t i = 0; i < encoded.size(); i += 76) wrapped += encoded.substr(i, 76) + "\r\n";
  const engine::Result<std::vector<uint8_t>> unwrapped = engine::Base64::Decode(wrapped);
  FUZZ_REQUIRE(unwrapped && *unwrapped == *decoded,
               "wrapped \"" + wrapped + "\" decodes to " + (unwrapped ? Hex(*unwrapped) : unwrapped.Error()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  DecodeAsText(fuzz::AsText(bytes));
  EncodeAsBytes(bytes);
  return 0;
}
