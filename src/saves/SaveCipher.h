// The outer layers of a save slot: the document's UTF-8 text, encrypted with the game's key, as one line of
// Base64.
#pragma once

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace saves {

// The key comes from the build (the GAME_SAVE_KEY setting) and never leaves this class.
class SaveCipher {
 public:
  // Base64 of the AES encryption of the text's bytes.
  static std::string Encrypt(std::string_view plain);
  // The text back. Fails, saying which layer is wrong, on text that is not Base64, on bytes that do not
  // decrypt with the game's key (a damaged file or one made with another key) and on a result that is not
  // UTF-8.
  static engine::Result<std::string> Decrypt(std::string_view text);

  // Tests and tools only: the same with another key (32 bytes), to make files of another build.
  static std::string EncryptWithKeyForTests(std::string_view plain, std::string_view key);
};

}  // namespace saves
