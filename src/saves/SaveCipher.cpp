/*
 * Wraps save text in encryption and Base64 and undoes both in reverse order. Decrypt tests the
 * outcome of each layer before going on to the next, so its message tells at which one the file
 * failed.
 */
#include "saves/SaveCipher.h"

#include <vector>

#include "engine/Base64.h"
#include "engine/Cipher.h"
#include "engine/Utf8.h"
#include "saves/SaveKey.h"

namespace saves {
namespace {

std::string EncryptWith(std::string_view plain, std::string_view key) {
  engine::Result<std::vector<uint8_t>> cipher =
      engine::Cipher::Encrypt(engine::Cipher::Bytes(plain), engine::Cipher::Bytes(key));
  // Encryption fails only on a key of the wrong length, which the build rules out for the game's key.
  return cipher ? engine::Base64::Encode(*cipher) : std::string();
}

}  // namespace

// Checked at compile time, because at run time a failed encryption shows only as the empty string
// from EncryptWith.
static_assert(generated::kSaveKey.size() == engine::Cipher::kKeySize, "the save key must be 32 characters");

std::string SaveCipher::Encrypt(std::string_view plain) { return EncryptWith(plain, generated::kSaveKey); }

std::string SaveCipher::EncryptWithKeyForTests(std::string_view plain, std::string_view key) {
  return EncryptWith(plain, key);
}

engine::Result<std::string> SaveCipher::Decrypt(std::string_view text) {
  using R = engine::Result<std::string>;
  // Blank text gets a message of its own; npos means nothing but spaces, tabs and line ends was
  // found.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return R::Fail("the file is empty");
  engine::Result<std::vector<uint8_t>> bytes = engine::Base64::Decode(text);
  if (!bytes) return R::Fail("the file is not Base64 text (" + bytes.Error() + ")");
  engine::Result<std::vector<uint8_t>> plain =
      engine::Cipher::Decrypt(*bytes, engine::Cipher::Bytes(generated::kSaveKey));
  if (!plain)
    return R::Fail("the file does not decrypt with this game's key: it is damaged or was saved by another build");
  std::string out(plain->begin(), plain->end());
  // Bytes that decrypt without an error need not be text, hence this last check.
  if (!engine::Utf8::IsValid(out)) return R::Fail("the decrypted text is not UTF-8: the file is damaged");
  return out;
}

}  // namespace saves
