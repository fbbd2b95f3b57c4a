/*
 * Encrypts and decrypts byte strings through OpenSSL's EVP interface. Encrypt and Decrypt differ
 * only in the flag they hand to Run, which checks the lengths, feeds the whole input in one update
 * and lets the final call add or check the padding. Failures come back as a Result with a message.
 */
#include "engine/Cipher.h"

#include <climits>
#include <memory>
#include <string>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {
namespace {

using ByteList = std::vector<uint8_t>;

// Lets the unique_ptr release the context on each early return in Run.
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// The error queue of the thread is emptied so one failure never leaks into the next call.
std::string OpenSslError(const char* what) {
  unsigned long code = ERR_get_error();
  std::string message = std::string("AES ") + what + " failed";
  if (code != 0) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    message += std::string(" (") + text + ")";
  }
  ERR_clear_error();
  return message;
}

Result<ByteList> Run(bool encrypt, std::span<const uint8_t> input, std::span<const uint8_t> key) {
  if (key.size() != Cipher::kKeySize) {
    return Result<ByteList>::Fail("AES-256 key must be " + std::to_string(Cipher::kKeySize) + " bytes, got " +
                                  std::to_string(key.size()));
  }
  // EVP takes lengths as int, so the input plus one block of padding must stay within INT_MAX.
  if (input.size() > static_cast<size_t>(INT_MAX) - Cipher::kBlockSize)
    return Result<ByteList>::Fail("AES input too large");
  if (!encrypt) {
    // Padding turns even an empty plaintext into one block, so Encrypt never yields this.
    if (input.empty()) return Result<ByteList>::Fail("AES ciphertext is empty");
    if (input.size() % Cipher::kBlockSize != 0) {
      return Result<ByteList>::Fail("AES ciphertext length " + std::to_string(input.size()) +
                                    " is not a multiple of 16 (truncated or not ciphertext)");
    }
  }
  Context ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Result<ByteList>::Fail(OpenSslError("context"));
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
    return Result<ByteList>::Fail(OpenSslError("set-up"));
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

  // Padding adds 1 to 16 bytes: 5 bytes in give 16 out, and 16 give 32.
  ByteList out(input.size() + Cipher::kBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    return Result<ByteList>::Fail(OpenSslError(encrypt ? "encryption" : "decryption"));
  int tail = 0;
  // Decryption holds the last block back until its padding is checked here: of 32 bytes, the
  // update writes 16 and this call 0 to 15 more, placed right after them.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    if (encrypt) return Result<ByteList>::Fail(OpenSslError("encryption"));
    // This path bypasses OpenSslError, so it empties the queue itself.
    ERR_clear_error();
    return Result<ByteList>::Fail("AES decryption failed: bad padding (wrong key or damaged data)");
  }
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
  return out;
}

}  // namespace

Result<ByteList> Cipher::Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key) {
  return Run(true, plain, key);
}

Result<ByteList> Cipher::Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key) {
  return Run(false, cipher, key);
}

}  // namespace engine
