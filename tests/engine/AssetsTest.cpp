// The picture store: keys that stay in their folder, PNGs loaded once, and deterministic placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Fonts.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
 protected:
  testsupport::TempFolder temp{"asset_store"};
  fs::path root = temp.Path();
  void SetUp() override { Assets::SetRoot(root.string()); }
  void TearDown() override { Assets::SetRoot(TextAssets::Root()); }
  void WritePicture(const std::string& relative, int w, int h, Image::Rgba colour) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.SetRgba(x, y, colour);
    fs::create_directories((root / relative).parent_path());
    ASSERT_TRUE(img.SavePng((root / relative).string()));
  }
};

TEST_F(AssetsTest, KeysNameFilesInsideTheRootOnly) {
  EXPECT_EQ(Assets::FileOf("Arts/Shape/Face/张三"), (root / "Arts/Shape/Face/张三.png").string());
  EXPECT_EQ(Assets::FileOf("Assets/Arts/Shape/Morvu/剑.png"), (root / "Arts/Shape/Morvu/剑.png").string());
  EXPECT_EQ(Assets::FileOf("UI/Back.PNG"), (root / "UI/Back.PNG").string());

  const char* refused[] = {"",           "../secret",    "Arts/../../secret", "/etc/passwd",
                           "Arts\\Face", "C:/Windows/x", "Arts//Face",        "./Arts",
                           "Arts/.",     "Assets/../x",  "Arts/Face/"};
  for (const char* key : refused) {
    SCOPED_TRACE(key);
    LogCapture log;
    EXPECT_FALSE(Assets::FileOf(key).has_value());
    EXPECT_TRUE(log.Contains("refused asset key"));
    EXPECT_EQ(Assets::FindTexture(key), nullptr);
    // A refused key still gets something to draw.
    EXPECT_NE(Assets::LoadSprite(key, 16, 16), nullptr);
  }
  std::string nul("Arts/a\0b", 8);
  EXPECT_FALSE(Assets::IsSafeKey(nul));

  // The refusal is remembered: a data file naming the same bad key every frame logs it once.
  LogCapture log;
  Assets::FindSprite("../../x");
  Assets::FindSprite("../../x");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AssetsTest, PicturesLoadOnceAndMissingOnesAreRememberedAsMissing) {
  WritePicture("Arts/Shape/Face/张三.png", 4, 3, {200, 10, 10, 255});
  SpriteRef face = Assets::FindSprite("Arts/Shape/Face/张三");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->width(), 4);
  EXPECT_EQ(face->height(), 3);
  EXPECT_EQ(face->name(), "张三");
  EXPECT_EQ(face->texture()->image().GetRgba(1, 1), (Image::Rgba{200, 10, 10, 255}));
  EXPECT_EQ(Assets::FindSprite("Arts/Shape/Face/张三"), face);
  EXPECT_EQ(Assets::LoadSprite("Arts/Shape/Face/张三", 100, 100), face);  // real art wins over a placeholder

  EXPECT_EQ(Assets::FindSprite("Arts/Shape/Face/李四"), nullptr);
  WritePicture("Arts/Shape/Face/李四.png", 2, 2, {1, 2, 3, 255});
  EXPECT_EQ(Assets::FindSprite("Arts/Shape/Face/李四"), nullptr);  // asked once per run
  Assets::ClearCache();
  EXPECT_NE(Assets::FindSprite("Arts/Shape/Face/李四"), nullptr);

  // A file that is not a PNG counts as missing.
  fs::create_directories(root / "Broken");
  ASSERT_TRUE(Files::WriteText((root / "Broken/x.png").string(), "not a picture"));
  LogCapture log;
  EXPECT_EQ(Assets::FindSprite("Broken/x"), nullptr);
  SpriteRef stand = Assets::LoadSprite("Broken/x", 30, 20);
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->width(), 30);
  EXPECT_EQ(stand->height(), 20);
  EXPECT_EQ(stand->name(), "x");
}

TEST_F(AssetsTest, PlaceholdersAreTheSameForTheSameKeyAndSize) {
  Image a = Assets::Placeholder("Arts/Shape/Face/张三", 200, 240);
  Image b = Assets::Placeholder("Arts/Shape/Face/张三", 200, 240);
  EXPECT_EQ(a.Width(), 200);
  EXPECT_EQ(a.Height(), 240);
  EXPECT_EQ(a.Pixels(), b.Pixels());

  Image other = Assets::Placeholder("Arts/Shape/Face/李四", 200, 240);
  EXPECT_NE(a.GetRgba(20, 20), other.GetRgba(20, 20));  // the ground colour comes from the key
  EXPECT_EQ(Assets::Placeholder("x", 0, -5).Width(), 64);
  EXPECT_EQ(Assets::Placeholder("x", 0, -5).Height(), 64);
  EXPECT_EQ(Assets::Placeholder("x", 99999, 3).Width(), 2048);

  // The hash is FNV-1a, the same on every platform and run (unlike std::hash).
  EXPECT_EQ(Assets::StableHash(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(Assets::StableHash("a"), 0xaf63dc4c8601ec8cull);
  Color c = Assets::PlaceholderColor("Arts/Shape/Face/张三");
  Image::Rgba ground = a.GetRgba(5, 100);  // inside the border, between stripes
  EXPECT_NEAR(ground.r, c.r * 255, 1);
  EXPECT_NEAR(ground.g, c.g * 255, 1);
  EXPECT_NEAR(ground.b, c.b * 255, 1);

  if (Fonts::Available()) {
    // The name is written across the middle in white.
    int whiteish = 0;
    for (int y = 100; y < 140; ++y)
      for (int x = 0; x < 200; ++x) {
        Image::Rgba p = a.GetRgba(x, y);
        whiteish += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
      }
    EXPECT_GT(whiteish, 50);
  }
  EXPECT_EQ(Assets::PlaceholderSprite("k", 10, 10), Assets::PlaceholderSprite("k", 10, 10));
  EXPECT_NE(Assets::PlaceholderSprite("k", 10, 10), Assets::PlaceholderSprite("k", 10, 11));
}

}  // namespace
