// The picture store: keys that stay in their folder, PNGs loaded once, and deterministic placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
 protected:
  testsupport::TempFolder temp{"asset_store"};
  testsupport::TempFolder generatedTemp{"asset_store_generated"};
  fs::path root = temp.Path();
  fs::path generated = generatedTemp.Path();
  std::string oldGenerated = TextAssets::GeneratedRoot();
  void SetUp() override {
    TextAssets::SetGeneratedRoot(generated.string());
    Assets::SetRoot(root.string());
  }
  void TearDown() override {
    TextAssets::SetGeneratedRoot(oldGenerated);
    Assets::SetRoot(TextAssets::Root());
  }
  void WritePicture(const std::string& relative, int w, int h, Image::Rgba colour, const fs::path& folder) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.SetRgba(x, y, colour);
    fs::create_directories((folder / relative).parent_path());
    ASSERT_TRUE(img.SavePng((folder / relative).string()));
  }
  void WritePicture(const std::string& relative, int w, int h, Image::Rgba colour) {
    WritePicture(relative, w, h, colour, root);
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

TEST_F(AssetsTest, TheGeneratedFolderIsAskedAfterThePackagedOneAndAPackagedFileWins) {
  WritePicture("Arts/Shape/Face/T1/G001.png", 2, 2, {10, 20, 30, 255}, generated);
  WritePicture("Arts/Shape/Face/T1/G002.png", 2, 2, {10, 20, 30, 255}, generated);
  WritePicture("Arts/Shape/Face/T1/G002.png", 3, 3, {200, 0, 0, 255}, root);

  // Only generated: found there, with or without the leading "Assets/" and ".png".
  EXPECT_EQ(Assets::FileOf("Arts/Shape/Face/T1/G001"), (generated / "Arts/Shape/Face/T1/G001.png").string());
  SpriteRef only = Assets::FindSprite("Assets/Arts/Shape/Face/T1/G001.png");
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(only->texture()->image().GetRgba(0, 0), (Image::Rgba{10, 20, 30, 255}));
  // In both: the packaged file wins.
  EXPECT_EQ(Assets::FileOf("Arts/Shape/Face/T1/G002"), (root / "Arts/Shape/Face/T1/G002.png").string());
  SpriteRef both = Assets::FindSprite("Arts/Shape/Face/T1/G002");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->width(), 3);
  EXPECT_EQ(both->texture()->image().GetRgba(0, 0), (Image::Rgba{200, 0, 0, 255}));
  // In neither: the packaged path, and the key is noted as missing once.
  Assets::ForgetMissing();
  EXPECT_EQ(Assets::FileOf("Arts/Shape/Face/T1/G003"), (root / "Arts/Shape/Face/T1/G003.png").string());
  EXPECT_EQ(Assets::FindSprite("Arts/Shape/Face/T1/G003"), nullptr);
  Assets::LoadSprite("Arts/Shape/Face/T1/G003", 20, 24);
  EXPECT_EQ(Assets::Missing(), (std::vector<std::string>{"Arts/Shape/Face/T1/G003"}));
  // A key that leaves the folder is refused before either folder is asked.
  LogCapture log;
  EXPECT_FALSE(Assets::FileOf("../" + generated.filename().string() + "/Arts/Shape/Face/T1/G001").has_value());
  EXPECT_TRUE(log.Contains("refused asset key"));
  // No generated folder: only the packaged one.
  TextAssets::SetGeneratedRoot("");
  Assets::ClearCache();
  EXPECT_EQ(Assets::FindSprite("Arts/Shape/Face/T1/G001"), nullptr);
  EXPECT_NE(Assets::FindSprite("Arts/Shape/Face/T1/G002"), nullptr);
}

TEST_F(AssetsTest, PlaceholdersAreANeutralFramedSilhouetteThatNamesNoKey) {
  Image a = Assets::Placeholder("Arts/Shape/Face/张三", 200, 240);
  EXPECT_EQ(a.Width(), 200);
  EXPECT_EQ(a.Height(), 240);
  EXPECT_EQ(a.Pixels(), Assets::Placeholder("Arts/Shape/Face/张三", 200, 240).Pixels());
  // Nothing of the key is drawn: another key gives the very same picture, with no white writing on it.
  EXPECT_EQ(a.Pixels(), Assets::Placeholder("Arts/Shape/Face/李四", 200, 240).Pixels());
  int whiteish = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 200; ++x) {
      Image::Rgba p = a.GetRgba(x, y);
      whiteish += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
    }
  EXPECT_EQ(whiteish, 0);
  // A frame, the paper inside it, and a darker figure in the middle: the head and, below it, the shoulders.
  auto lum = [](Image::Rgba p) { return p.r + p.g + p.b; };
  Image::Rgba frame = a.GetRgba(0, 120), paper = a.GetRgba(20, 20), head = a.GetRgba(100, 96),
              shoulders = a.GetRgba(100, 230);
  EXPECT_LT(lum(frame), lum(paper));
  EXPECT_LT(lum(head), lum(paper));
  EXPECT_EQ(head, shoulders);
  // A wide one shows ridges instead: the ground is darker than the sky.
  Image wide = Assets::Placeholder("Image/IaBg1", 1260, 600);
  EXPECT_LT(lum(wide.GetRgba(630, 580)), lum(wide.GetRgba(630, 40)));

  EXPECT_EQ(Assets::Placeholder("x", 0, -5).Width(), 64);
  EXPECT_EQ(Assets::Placeholder("x", 0, -5).Height(), 64);
  EXPECT_EQ(Assets::Placeholder("x", 99999, 3).Width(), 2048);

  // The hash is FNV-1a, the same on every platform and run (unlike std::hash).
  EXPECT_EQ(Assets::StableHash(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(Assets::StableHash("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(Assets::PlaceholderSprite("k", 10, 10), Assets::PlaceholderSprite("k", 10, 10));
  EXPECT_NE(Assets::PlaceholderSprite("k", 10, 10), Assets::PlaceholderSprite("k", 10, 11));
  EXPECT_EQ(Assets::PlaceholderSprite("k", 10, 10)->name(), "k");
}

}  // namespace
