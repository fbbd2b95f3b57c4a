// Base64 text of bytes: the standard alphabet with "=" padding, and a strict decoder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

class Base64 {
 public:
  // One line of text, "=" padded, no line breaks.
  static std::string Encode(std::span<const uint8_t> bytes);

  // Blanks, tabs, carriage returns and line feeds anywhere in the text are skipped, so a file that
  // an editor wrapped or ended with a newline still decodes. Everything else must be canonical
  // Base64: only the standard alphabet, a length that is a multiple of four, "=" only at the very
  // end (at most two) and unused bits of the last character zero. Any other text is refused.
  static Result<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
