// make_fuzz_seeds FOLDER: writes the seeds that are no text file of the tree into FOLDER/<target>/: small PNG
// pictures for png_fuzz (made with the engine's own encoder), Base64 texts for base64_fuzz and ciphertexts
// under the fuzz key for cipher_fuzz, slot files under the game's key for slot_fuzz. make_corpus.sh runs it; the same run writes the same files.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Base64.h"
#include "engine/Cipher.h"
#include "engine/Image.h"
#include "saves/Record.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool Save(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", file.string().c_str());
  return static_cast<bool>(out);
}

// A picture whose pixels follow a simple pattern of their position, so it compresses the way real art does.
engine::Image Picture(int width, int height, int pattern) {
  engine::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      auto byte = [](int v) { return static_cast<uint8_t>(v & 0xff); };
      switch (pattern) {
        case 0: image.SetRgba(x, y, {200, 30, 30, 255}); break;
        case 1: image.SetRgba(x, y, {byte(x * 255 / width), byte(y * 255 / height), 128, byte(255 - x - y)}); break;
        case 2:
          image.SetRgba(
              x, y, ((x / 4 + y / 4) % 2) ? engine::Image::Rgba{0, 0, 0, 255} : engine::Image::Rgba{255, 255, 255, 0});
          break;
        default: image.SetRgba(x, y, {byte(x * 7 + y * 13), byte(x * y), byte(x ^ y), byte(y * 255 / height)});
      }
    }
  return image;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xffffffffu;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The PNG with an ancillary chunk of its own right after the header chunk: real files carry text, gamma and
// the like, which the encoder never writes, and the decoder treats them apart from the image data.
Bytes WithChunk(const Bytes& png, std::string_view type, std::string_view data) {
  constexpr size_t kAfterHeader = 8 + 25;  // the signature, then IHDR with its length, type and checksum
  Bytes chunk;
  PutBigEndian(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  PutBigEndian(chunk, Crc32(std::span<const uint8_t>(chunk).subspan(4)));
  Bytes out(png.begin(), png.begin() + kAfterHeader);
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.begin() + kAfterHeader, png.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  bool ok = true;

  struct PictureSeed {
    const char* name;
    int width, height, pattern;
  };
  // Sizes around the mod portrait cap (2048) and the portrait size (200 x 240) among them.
  const PictureSeed pictures[] = {
      {"dot", 1, 1, 0},          {"alpha", 3, 2, 1},   {"gradient", 16, 16, 1}, {"checker", 64, 64, 2},
      {"portrait", 200, 240, 3}, {"column", 1, 64, 3}, {"at_cap", 2048, 1, 0},  {"over_cap", 2049, 1, 0},
  };
  std::vector<Bytes> pngs;
  for (const PictureSeed& p : pictures) {
    engine::Result<Bytes> png = Picture(p.width, p.height, p.pattern).EncodePng();
    if (!png) {
      std::fprintf(stderr, "make_fuzz_seeds: %s does not encode: %s\n", p.name, png.Error().c_str());
      ok = false;
      continue;
    }
    ok &= Save(root / "png_fuzz" / (std::string(p.name) + ".png"), *png);
    pngs.push_back(std::move(*png));
  }

  if (!pngs.empty()) {
    using namespace std::string_view_literals;
    ok &= Save(root / "png_fuzz" / "text.png", WithChunk(pngs.front(), "tEXt", "Title\0烽烟"sv));
    ok &= Save(root / "png_fuzz" / "gamma.png", WithChunk(pngs.back(), "gAMA", "\0\0\xb1\x8f"sv));
    ok &= Save(root / "png_fuzz" / "size.png", WithChunk(pngs.back(), "pHYs", "\0\0\x0b\x13\0\0\x0b\x13\x01"sv));
  }

  const std::string_view texts[] = {"", "f", "fo", "foo", "烽烟四起，群雄逐鹿", "[SYSTEM]\nTIME=甲乙之争\nYEAR=189\n"};
  int n = 0;
  for (std::string_view text : texts) {
    const std::string name = std::to_string(n++);
    const std::string encoded = engine::Base64::Encode(fuzz::AsBytes(text));
    ok &= Save(root / "base64_fuzz" / ("text" + name), fuzz::AsBytes(encoded));
    engine::Result<Bytes> sealed = engine::Cipher::Encrypt(fuzz::AsBytes(text), fuzz::AsBytes(fuzz::kCipherKey));
    if (sealed) {
      ok &= Save(root / "cipher_fuzz" / ("text" + name), *sealed);
      const std::string save = engine::Base64::Encode(*sealed);
      ok &= Save(root / "base64_fuzz" / ("sealed" + name), fuzz::AsBytes(save));
    } else {
      ok = false;
    }
  }
  // A long text, wrapped as an editor would.
  std::string wrapped = engine::Base64::Encode(pngs.empty() ? Bytes{} : pngs.front());
  for (size_t at = 76; at < wrapped.size(); at += 78) wrapped.insert(at, "\r\n");
  ok &= Save(root / "base64_fuzz" / "wrapped", fuzz::AsBytes(wrapped + "\n"));
  // The first 32 bytes of the input as the key, then a ciphertext under that key.
  const std::string key = "0123456789abcdef0123456789abcdef";
  engine::Result<Bytes> own = engine::Cipher::Encrypt(fuzz::AsBytes("saved game"), fuzz::AsBytes(key));
  if (own) {
    Bytes seed(key.begin(), key.end());
    seed.insert(seed.end(), own->begin(), own->end());
    ok &= Save(root / "cipher_fuzz" / "own_key", seed);
  }
  // slot_fuzz: the small test save as a slot file, under the game's own key, and one cut short.
  std::ifstream small(fuzz::FixturePath("saves/small.xml"), std::ios::binary);
  const std::string document((std::istreambuf_iterator<char>(small)), std::istreambuf_iterator<char>());
  const std::string slot = saves::Record::Encrypt(document);
  ok &= !document.empty() && Save(root / "slot_fuzz" / "small", fuzz::AsBytes(slot));
  ok &= Save(root / "slot_fuzz" / "cut", fuzz::AsBytes(std::string_view(slot).substr(0, slot.size() / 2)));
  return ok ? 0 : 1;
}
