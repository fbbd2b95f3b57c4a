/*
 * Checks the Base64 codec and the block cipher, each alone and then chained, since the known
 * ciphertexts are written as Base64. Both report through a Result, so a test asserts success
 * before it reads the value, and asserts failure before it searches the error text. The cases sit
 * in tables walked by a loop, and a trace names the row that failed. A failed ASSERT leaves the
 * whole test, so later rows do not run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Base64.h"
#include "engine/Cipher.h"

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Reads two digits at a time, so "1f" becomes the single byte 31. An odd last digit is dropped,
// and std::stoi throws on a pair that does not start with a hex digit.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The save key is a text of 32 digits; any such text serves for the tests.
constexpr std::string_view kDigitKey = "12345678901234567890123456789012";

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    std::string_view plain, encoded;
  };
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plain));
    EXPECT_EQ(Base64::Encode(ToBytes(c.plain)), c.encoded);
    Result<Bytes> decoded = Base64::Decode(c.encoded);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(*decoded, ToBytes(c.plain));
  }
}

TEST(Base64, EveryByteValueRoundTripsAndBlanksAreSkipped) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  std::string text = Base64::Encode(all);
  // 256 bytes are 85 groups of three and one byte over, hence two padding signs at the very end.
  // The search also stops at a blank or line break, so wrapped output would give an earlier
  // position and fail.
  EXPECT_EQ(text.find_first_of(" \n="), text.size() - 2);  // "==" at the end, one line.
  EXPECT_EQ(*Base64::Decode(text), all);

  EXPECT_EQ(*Base64::Decode("Zm9v\nYmFy\r\n"), ToBytes("foobar"));
  EXPECT_EQ(*Base64::Decode(" Zm9v\tYmE= "), ToBytes("fooba"));
  // Text of blanks alone counts as empty input, not as an error.
  EXPECT_EQ(*Base64::Decode(" \n "), Bytes{});
}

TEST(Base64, MalformedTextIsRefusedWithAReason) {
  struct Case {
    // Owns its characters with an explicit length, because one case holds a zero byte that would
    // end a plain literal early.
    std::string text;
    std::string_view reason;
  };
  // The order of the checks shows here: the text with byte 0xE6 is 7 bytes long, yet the bad byte
  // must be reported, not the length. Stray bits are the low bits of the last digit that no byte
  // uses: 'h' is 33, binary 100001, and its low four bits must be zero, as they are in 'g', 32.
  const Case cases[] = {
      {"Zm9", "multiple of 4"},  // truncated
      {"Zm9vY", "multiple of 4"},
      {"Zm9v!A==", "'!' at offset 4"},  // not in the alphabet
      {"Zm-_", "'-' at offset 2"},      // the URL alphabet is not ours
      {"Zm9v\xE6\xB1\x89", "byte 0xE6 at offset 4"},
      {std::string("Zm\0v", 4), "byte 0x00 at offset 2"},
      {"Zm=v", "not at the end"},  // padding in the middle
      {"Zg==Zg==", "not at the end"},
      {"Z===", "more than two"},
      {"====", "more than two"},
      {"Zh==", "stray bits"},  // would decode to "f" as well
      {"Zm9=", "stray bits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<Bytes> decoded = Base64::Decode(c.text);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.Error().find("bad Base64"), std::string::npos) << decoded.Error();
    EXPECT_NE(decoded.Error().find(c.reason), std::string::npos) << decoded.Error();
  }
}

TEST(Cipher, RoundTripsWholeBlocksWithOneBlockOfPaddingAtMost) {
  std::string chinese = "城池与将军：<GameRecord Name=\"甲乙丙丁\"/>";
  const std::string plains[] = {
      "", "x", std::string(15, 'a'), std::string(16, 'b'), std::string(17, 'c'), std::string(100, 'd'), chinese};
  Bytes key = ToBytes(kDigitKey);
  for (const std::string& plain : plains) {
    SCOPED_TRACE(plain.size());
    Result<Bytes> sealed = Cipher::Encrypt(Cipher::Bytes(plain), key);
    ASSERT_TRUE(sealed) << sealed.Error();
    // Padding is always added, even to whole blocks: 15 bytes seal to 16, but 16 seal to 32, and
    // the empty text to 16.
    EXPECT_EQ(sealed->size(), (plain.size() / 16 + 1) * 16);
    Result<Bytes> opened = Cipher::Decrypt(*sealed, key);
    ASSERT_TRUE(opened) << opened.Error();
    EXPECT_EQ(std::string(opened->begin(), opened->end()), plain);
  }
}

TEST(Cipher, MatchesKnownAnswers) {
  // Made with: printf '<text>' | openssl enc -aes-256-ecb -K <hex of the key text> | base64
  Bytes key = ToBytes(kDigitKey);
  struct Case {
    std::string_view plain, base64;
  };
  // The sixteen-byte text gains a whole block of padding, which ECB seals to the same bytes as the
  // empty text.
  const Case cases[] = {
      {"", "QZirQIFIfCE6HIK8QErXyA=="},
      {"0123456789abcdef", "BY1wZOT9JPljcE5qNjw9cUGYq0CBSHwhOhyCvEBK18g="},
      {"城池与将军: 甲乙丙丁", "nI5LGKnaHAvcpFBWsimowbJUNi+BOdGJ/2sv0ETxy8c="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plain));
    Result<Bytes> sealed = Cipher::Encrypt(Cipher::Bytes(c.plain), key);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(Base64::Encode(*sealed), c.base64);
    Result<Bytes> opened = Cipher::Decrypt(*Base64::Decode(c.base64), key);
    ASSERT_TRUE(opened) << opened.Error();
    EXPECT_EQ(std::string(opened->begin(), opened->end()), c.plain);
  }

  // The AES-256 example of FIPS-197; PKCS7 then adds a second block of sixteen 0x10 bytes.
  Result<Bytes> fips = Cipher::Encrypt(FromHex("00112233445566778899aabbccddeeff"),
                                       FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
  ASSERT_TRUE(fips);
  EXPECT_EQ(*fips, FromHex("8ea2b7ca516745bfeafc49904b4960899f3b7504926f8bd36e3118e903a4cd4a"));
}

TEST(Cipher, RefusesBadKeysBadLengthsAndBadPadding) {
  Bytes key = ToBytes(kDigitKey);
  Bytes sealed = *Cipher::Encrypt(Cipher::Bytes("some campaign text that spans blocks"), key);
  Bytes otherKey = key;
  // Still 32 bytes long, so it passes the length check and the refusal must come from the padding.
  otherKey[31] = '3';
  Bytes damaged = sealed;
  // The length stays a multiple of 16, so this too gets as far as decryption.
  damaged.back() ^= 0x5a;

  struct Case {
    const char* name;
    bool encrypt;
    Bytes data, key;
    std::string_view reason;
  };
  const Case cases[] = {
      {"short key", true, ToBytes("abc"), ToBytes("0123456789012345678901234567890"), "32 bytes, got 31"},
      {"long key", false, sealed, ToBytes("012345678901234567890123456789012"), "32 bytes, got 33"},
      {"no key", true, ToBytes("abc"), Bytes{}, "32 bytes, got 0"},
      {"empty ciphertext", false, Bytes{}, key, "empty"},
      {"partial block", false, Bytes(sealed.begin(), sealed.end() - 1), key, "not a multiple of 16"},
      {"block and a byte", false, Bytes(sealed.begin(), sealed.begin() + 17), key, "not a multiple of 16"},
      {"wrong key", false, sealed, otherKey, "bad padding"},
      {"damaged last block", false, damaged, key, "bad padding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<Bytes> r = c.encrypt ? Cipher::Encrypt(c.data, c.key) : Cipher::Decrypt(c.data, c.key);
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().find(c.reason), std::string::npos) << r.Error();
  }
  // A failure leaves nothing behind that spoils the next call.
  EXPECT_TRUE(Cipher::Decrypt(sealed, key));
}

}  // namespace
