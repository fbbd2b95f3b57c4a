// The saved games' cipher (AES-256, ECB, PKCS7) on arbitrary bytes, with the fixed key of the fuzz targets and,
// when the input is long enough, with its first 32 bytes as the key.
//
// What holds:
// - any bytes encrypt, to whole blocks (one more block when they already are whole blocks), and decrypt back to
//   the same bytes;
// - decrypting any bytes ends in bytes or in an error message, never in a crash; empty input or input that is
//   not whole blocks is refused; bytes that do decrypt had valid padding, so encrypting the result gives back
//   exactly the input (ECB and PKCS7 have no randomness);
// - a key of any length but 32 bytes is refused both ways.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Cipher.h"

namespace {

using Bytes = std::vector<uint8_t>;
using engine::Cipher;

bool Equal(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void RoundTrip(std::span<const uint8_t> plain, std::span<const uint8_t> key) {
  const engine::Result<Bytes> sealed = Cipher::Encrypt(plain, key);
  FUZZ_REQUIRE(sealed, "encryption fails: " + sealed.Error());
  FUZZ_REQUIRE(sealed->size() == (plain.size() / Cipher::kBlockSize + 1) * Cipher::kBlockSize,
               std::to_string(plain.size()) + " bytes encrypt to " + std::to_string(sealed->size()));
  const engine::Result<Bytes> opened = Cipher::Decrypt(*sealed, key);
  FUZZ_REQUIRE(opened && Equal(*opened, plain), "a round trip of " + std::to_string(plain.size()) + " bytes: " +
                                                    (opened ? std::string("other bytes") : opened.Error()));
}

void DecryptAnything(std::span<const uint8_t> bytes, std::span<const uint8_t> key) {
  const engine::Result<Bytes> opened = Cipher::Decrypt(bytes, key);
  if (bytes.empty() || bytes.size() % Cipher::kBlockSize != 0) {
    FUZZ_REQUIRE(!opened, std::to_string(bytes.size()) + " bytes decrypt");
    return;
  }
  if (!opened) {
    FUZZ_REQUIRE(!opened.Error().empty(), "a refusal says why");
    return;
  }
  FUZZ_REQUIRE(opened->size() < bytes.size() && opened->size() + Cipher::kBlockSize >= bytes.size(),
               std::to_string(bytes.size()) + " bytes decrypt to " + std::to_string(opened->size()));
  const engine::Result<Bytes> sealed = Cipher::Encrypt(*opened, key);
  FUZZ_REQUIRE(sealed && Equal(*sealed, bytes), "decrypted bytes encrypt to other ciphertext");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::span<const uint8_t> key = fuzz::AsBytes(fuzz::kCipherKey);
  RoundTrip(bytes, key);
  DecryptAnything(bytes, key);

  if (size > Cipher::kKeySize) {
    RoundTrip(bytes.subspan(Cipher::kKeySize), bytes.first(Cipher::kKeySize));
    DecryptAnything(bytes.subspan(Cipher::kKeySize), bytes.first(Cipher::kKeySize));
  }

  // A key of the wrong length, taken from the input.
  const size_t length = size == 0 ? 0 : data[0] % 64;
  if (length != Cipher::kKeySize && length <= size) {
    FUZZ_REQUIRE(!Cipher::Encrypt(bytes, bytes.first(length)), std::to_string(length) + "-byte key");
    FUZZ_REQUIRE(!Cipher::Decrypt(bytes, bytes.first(length)), std::to_string(length) + "-byte key");
  }
  return 0;
}
