// Damaged and truncated PNG files, as a player may have them on disk: each is refused with one message,
// at once, and nothing of the decoder's own chatter reaches the log or the console.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// A 1 x 1 grey picture cut just after a small text chunk, before any image data: it once made the decoder
// print warnings in an endless loop.
const Bytes kCutAfterText = FromHex(
    "89504e470d0a1a0a0000000d49484452000000010000000108000000003a7e9b55"
    "0000000374455874610062dc49a23b");
// A 16 x 16 colour picture with an sRGB chunk, cut inside its image data: the fuzzer's own find of the same
// endless loop.
const Bytes kCutInImageData = FromHex(
    "89504e470d0a1a0a0000000d49484452000000100000001008060000001ff3ff610000002973524742388d63646068f8cfcfc0f05f"
    "804cccc2c0cff09f81817cccc220306ac0a801a3060c7449");
// The whole text chunk of the picture above (keyword "a", text "b"), to put into other pictures.
const Bytes kTextChunk(kCutAfterText.begin() + 33, kCutAfterText.end());

// Ends the test program when the guarded block is still running after the limit: a decoder that loops must
// fail the run with a message, not stall it. The limit is far beyond what any of these pictures needs.
class HangGuard {
 public:
  HangGuard(std::chrono::seconds limit, std::string what)
      : what_(std::move(what)), watcher_([this, limit] {
          std::unique_lock lock(mutex_);
          if (wake_.wait_for(lock, limit, [this] { return done_; })) return;
          // To standard output as well: a test may be capturing standard error at the time.
          for (std::FILE* out : {stdout, stderr}) {
            std::fprintf(out, "FAILED: still decoding after %lld s: %s\n", static_cast<long long>(limit.count()),
                         what_.c_str());
            std::fflush(out);
          }
          std::_Exit(1);
        }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

  // What is being decoded now, for the message.
  void Now(std::string what) {
    std::lock_guard lock(mutex_);
    what_ = std::move(what);
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::string what_;
  std::thread watcher_;
};

// Pixels from a fixed pseudo-random sequence: they barely compress, so the image data runs to several
// kilobytes and the encoder splits it over more than one IDAT chunk.
Image Noise(int width, int height) {
  Image image(width, height);
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<uint8_t>(state >> 24);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetRgba(x, y, {next(), next(), next(), next()});
  return image;
}

struct Chunk {
  size_t offset;
  std::string type;
};

std::vector<Chunk> ChunksOf(const Bytes& png) {
  std::vector<Chunk> chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) |
                      uint32_t{png[at + 3]};
    chunks.push_back({at, std::string(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                                      png.begin() + static_cast<std::ptrdiff_t>(at) + 8)});
    at += 12 + length;
  }
  return chunks;
}

size_t CountOf(const std::vector<Chunk>& chunks, std::string_view type) {
  size_t n = 0;
  for (const Chunk& c : chunks) n += c.type == type;
  return n;
}

TEST(PngDamageTest, APictureCutBeforeItsImageDataFailsAtOnceAndQuietly) {
  HangGuard guard(60s, "the picture cut after its text chunk");
  const std::pair<const char*, const Bytes*> cuts[] = {{"cut after its text chunk", &kCutAfterText},
                                                       {"cut inside its image data", &kCutInImageData}};
  for (const auto& [what, bytes] : cuts) {
    SCOPED_TRACE(what);
    guard.Now(what);
    LogCapture log;
    testing::internal::CaptureStderr();
    Result<Image> r = Image::DecodePng(*bytes);
    std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(r) << "decoded " << r->Width() << " x " << r->Height();
    EXPECT_NE(r.Error().find("PNG"), std::string::npos) << r.Error();
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(log.Entries().empty());
  }

  // The same from a file; the message names it.
  testsupport::TempFolder temp{"png_damage"};
  std::string path = temp.Write(
      "cut.png", std::string_view(reinterpret_cast<const char*>(kCutAfterText.data()), kCutAfterText.size()));
  Result<Image> loaded = Image::LoadPng(path);
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.Error().find("cut.png"), std::string::npos) << loaded.Error();
}

// A file cut short at any byte is refused; only one that lost exactly its end marker still has every
// chunk whole and all of its image data, and is taken.
TEST(PngDamageTest, EveryCutOfARealPictureIsRefused) {
  const Image picture = Noise(64, 48);
  Result<Bytes> encoded = picture.EncodePng();
  ASSERT_TRUE(encoded) << encoded.Error();
  Bytes plain = *encoded;
  std::vector<Chunk> chunks = ChunksOf(plain);
  ASSERT_GE(CountOf(chunks, "IDAT"), 2u) << "the picture should need more than one IDAT chunk";
  ASSERT_GT(plain.size(), 8000u);
  ASSERT_EQ(chunks.front().type, "IHDR");
  ASSERT_EQ(chunks.back().type, "IEND");
  // The same picture with an ancillary text chunk between its header and its image data.
  Bytes withText = plain;
  withText.insert(withText.begin() + static_cast<std::ptrdiff_t>(chunks[1].offset), kTextChunk.begin(),
                  kTextChunk.end());

  struct Case {
    const char* name;
    const Bytes& png;
  };
  const Case cases[] = {{"plain", plain}, {"with a text chunk", withText}};
  HangGuard guard(600s, "the whole pictures");
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<Image> whole = Image::DecodePng(c.png);
    ASSERT_TRUE(whole) << whole.Error();
    EXPECT_EQ(whole->Pixels(), picture.Pixels());

    const size_t withoutEnd = c.png.size() - 12;
    for (size_t cut = 0; cut < c.png.size(); ++cut) {
      guard.Now(std::string(c.name) + ", cut at " + std::to_string(cut) + " of " + std::to_string(c.png.size()));
      Result<Image> r = Image::DecodePng(std::span<const uint8_t>(c.png.data(), cut));
      if (cut == withoutEnd) {
        ASSERT_TRUE(r) << "cut at " << cut << ": " << r.Error();
        EXPECT_EQ(r->Pixels(), picture.Pixels());
      } else {
        ASSERT_FALSE(r) << "cut at " << cut << " of " << c.png.size() << " was decoded";
        ASSERT_FALSE(r.Error().empty());
      }
    }
  }
  EXPECT_TRUE(log.Entries().empty());
}

class PackagedPngDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetRoot(root); }
  void TearDown() override { Assets::SetRoot(TextAssets::Root()); }

  testsupport::TempFolder temp{"png_damage_assets"};
  std::string root = temp.File("assets");
};

// A damaged packaged picture is drawn as its placeholder, with one line in the log, and is not read again.
TEST_F(PackagedPngDamageTest, ADamagedPictureGivesItsPlaceholder) {
  Bytes good = *Noise(40, 30).EncodePng();
  struct Case {
    const char* key;
    Bytes file;
  };
  const Case cases[] = {
      {"UI/CutAfterText", kCutAfterText},
      {"UI/CutInHalf", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"UI/CutInItsEndMarker", Bytes(good.begin(), good.end() - 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(Files::WriteBytes(*Assets::FileOf(c.key), c.file));
    HangGuard guard(60s, c.key);
    LogCapture log;
    SpriteRef shown = Assets::LoadSprite(c.key, 24, 16);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, Assets::PlaceholderSprite(c.key, 24, 16));
    EXPECT_EQ(Assets::LoadSprite(c.key, 24, 16), shown);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find(Assets::DisplayName(c.key)), std::string::npos) << log.Entries()[0].message;
  }
}

}  // namespace
