// AES-256 in ECB mode with PKCS7 padding, the cipher of the saved games.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

// ECB encrypts every 16-byte block on its own with the same key: equal blocks give equal
// ciphertext and nothing proves the data untouched. It keeps the saves unreadable to a casual
// eye, nothing more; a damaged file is caught by the padding check or by the reader above.
class Cipher {
 public:
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kBlockSize = 16;

  // The ciphertext is always a whole number of blocks, one more when the text already is one.
  static Result<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key);
  // Refuses a wrong key length, a ciphertext that is empty or not whole blocks, and bad padding
  // (which is what a wrong key or a damaged file usually gives).
  static Result<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key);

  // The bytes of a text (a UTF-8 string or a key written as text), for the calls above.
  static std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }
};

}  // namespace engine
