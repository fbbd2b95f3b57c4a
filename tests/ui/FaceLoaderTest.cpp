// The portrait component: packaged portraits, generated cards, rulers, and the player's mod portraits.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "UiTestSupport.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/FaceLoader.h"

namespace {

using ui::Bundle;
using ui::Loader::FaceLoader;
namespace fs = std::filesystem;

constexpr engine::Color kHidden{1, 1, 1, 0};
constexpr engine::Color kShown{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

bool SavePicture(const std::string& path, int w, int h) {
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, {0.8f, 0.2f, 0.1f, 1});
  engine::Files::CreateFolder(fs::path(path).parent_path().string());
  return image.SavePng(path);
}

data::InfoBean::General General(const char* name, const char* face, bool mod = false) {
  data::InfoBean::General g;
  g.Name = name;
  g.Face = face;
  g.IsMod = mod;
  return g;
}

class FaceLoaderTest : public uitest::AppTest {
 protected:
  void SetUp() override {
    engine::Assets::SetRoot(root + "/assets");
    data::ModPaths::SetBaseFolder(root + "/data");
    ASSERT_TRUE(SavePicture(root + "/assets/Arts/Shape/Face/关羽.png", 20, 24));

    data::Info::Reset();
    data::Info& info = data::Info::Instance();
    info.CurrentTime = 1;  // the second scenario: mod portraits in Mod/Face2/
    info.SetGeneralInfo(General("关羽", "Face/关羽"));
    info.SetGeneralInfo(General("张飞", "Face/张飞"));  // no picture in the assets: a generated card
    info.SetGeneralInfo(General("新人", "新人", true));
    info.SetGeneralInfo(General("无面", ""));
    info.SetGeneralName();
    data::InfoBean::King liu;
    liu.Name = "关羽";
    data::InfoBean::King nobody;
    nobody.Name = "无名";
    info.SetKingInfo(liu);
    info.SetKingInfo(nobody);
    info.SetKingName();
    face = Portrait();
  }
  void TearDown() override {
    data::Info::Reset();
    data::ModPaths::SetBaseFolder("");
    engine::Assets::SetRoot(engine::TextAssets::Root());
  }
  FaceLoader* Portrait() {
    engine::Object* o = engine::Object::Create("Face");
    o->AddBehaviour<engine::ui::Image>();
    return o->AddBehaviour<FaceLoader>();
  }
  static engine::ui::Image& ImageOf(FaceLoader* f) { return *f->GetObject().GetBehaviour<engine::ui::Image>(); }
  std::string ModFile(int scenario, const std::string& name) {
    return root + "/data/Mod/Face" + std::to_string(scenario) + "/" + name + ".png";
  }

  testsupport::TempFolder folder{"ui_faces"};
  std::string root = folder.Path();
  FaceLoader* face = nullptr;
};

TEST_F(FaceLoaderTest, GeneralsAndRulersShowTheirPortraitOrNone) {
  ASSERT_TRUE(SavePicture(ModFile(2, "新人"), 30, 36));
  struct Case {
    const char* name;
    std::function<void()> show;
    int width;  // of the picture shown; 0 when hidden
  };
  const Case cases[] = {
      {"packaged portrait", [&] { face->SetGeneral(0); }, 20},
      {"missing packaged portrait: a card", [&] { face->SetGeneral(std::string_view("张飞")); }, 200},
      {"unknown name hides the last portrait", [&] { face->SetGeneral(std::string_view("曹操")); }, 0},
      {"mod general from his file", [&] { face->SetGeneral(2); }, 30},
      {"no portrait name", [&] { face->SetGeneral(3); }, 0},
      {"position outside the table", [&] { face->SetGeneral(99); }, 0},
      {"ruler by position: his general's portrait", [&] { face->SetKing(0); }, 20},
      {"ruler without a general of his name", [&] { face->SetKing(1); }, 0},
      {"ruler by name", [&] { face->SetKing(std::string_view("关羽")); }, 20},
      {"a general who is no ruler", [&] { face->SetKing(std::string_view("张飞")); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    face->SetGeneral(1);  // something shown before
    c.show();
    engine::ui::Image& image = ImageOf(face);
    if (c.width) {
      ASSERT_NE(image.sprite(), nullptr);
      EXPECT_EQ(image.sprite()->width(), c.width);
      EXPECT_EQ(image.color(), kShown);
    } else {
      EXPECT_EQ(image.color(), kHidden);
    }
  }
  EXPECT_EQ(Bundle::LoadFace("Face/张飞")->name(), "张飞");
}

TEST_F(FaceLoaderTest, TheColourStates) {
  face->SetGeneral(0);
  face->SetBlack();
  EXPECT_EQ(ImageOf(face).color(), kGrey);
  face->Clear();
  EXPECT_EQ(ImageOf(face).color(), kHidden);
  face->SetBlack();  // greys whether or not a picture is shown
  EXPECT_EQ(ImageOf(face).color(), kGrey);
  face->SetWhite();
  EXPECT_EQ(ImageOf(face).color(), kShown);
  face->SetFace(engine::SpriteRef());
  EXPECT_EQ(ImageOf(face).color(), kHidden);
  face->SetFace(Bundle::LoadFace("Face/关羽"));
  EXPECT_EQ(ImageOf(face).color(), kShown);
}

TEST_F(FaceLoaderTest, AModPortraitSavedLaterIsFoundAndSharedOnceDecoded) {
  face->SetFace(1, "新人");
  EXPECT_EQ(ImageOf(face).color(), kHidden);
  ASSERT_TRUE(SavePicture(ModFile(2, "新人"), 30, 36));
  face->SetFace(1, "新人");
  EXPECT_EQ(ImageOf(face).color(), kShown);
  FaceLoader* other = Portrait();
  other->SetGeneral(std::string_view("新人"));
  EXPECT_EQ(ImageOf(other).sprite(), ImageOf(face).sprite());
  EXPECT_EQ(ImageOf(face).sprite()->pivot(), (engine::Vec2{0, 0}));
  EXPECT_EQ(Bundle::faceCacheDic().count(ModFile(2, "新人")), 1u);
  // Decoded once: a file rewritten under the same path keeps showing the first picture.
  ASSERT_TRUE(SavePicture(ModFile(2, "新人"), 40, 40));
  other->SetFace(1, "新人");
  EXPECT_EQ(ImageOf(other).sprite()->width(), 30);
  // The scenario given, not the running one: a portrait of the first scenario only.
  ASSERT_TRUE(SavePicture(ModFile(1, "旧人"), 10, 10));
  face->SetFace(0, "旧人");
  EXPECT_EQ(ImageOf(face).color(), kShown);
  EXPECT_EQ(face->GetSprite(true, "旧人"), nullptr);
  // An empty name hides the image.
  face->SetFace(1, "");
  EXPECT_EQ(ImageOf(face).color(), kHidden);
}

// The player's files are read only from the mod portrait folder and only when they are pictures the game can
// show; a bad one is reported and hidden, and the others still work.
TEST_F(FaceLoaderTest, BadModPortraitsAreRefusedWithAMessage) {
  ASSERT_TRUE(SavePicture(root + "/data/Mod/secret.png", 10, 10));
  ASSERT_TRUE(SavePicture(ModFile(2, "巨像"), 2100, 8));
  ASSERT_TRUE(engine::Files::WriteText(ModFile(2, "坏图"), "this is not a picture"));
  ASSERT_TRUE(SavePicture(ModFile(2, "好图"), 12, 12));
  struct Case {
    const char* name;
    const char* logged;  // a fragment of the message
  };
  const Case cases[] = {
      {"../secret", "plain file name"},
      {"..\\secret", "plain file name"},
      {"sub/好图", "plain file name"},
      {"C:好图", "plain file name"},
      {"巨像", "巨像"},
      {"坏图", "坏图"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    face->SetFace(1, "好图");
    face->SetFace(1, c.name);
    EXPECT_EQ(ImageOf(face).color(), kHidden);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Reported once, however often it is asked for.
    engine::LogCapture again;
    face->SetFace(1, c.name);
    EXPECT_TRUE(again.Entries().empty());
  }
  face->SetFace(1, "好图");
  EXPECT_EQ(ImageOf(face).color(), kShown);
  EXPECT_TRUE(FaceLoader::IsPlainFileName("张三"));
  EXPECT_FALSE(FaceLoader::IsPlainFileName(std::string("a\0b", 3)));
}

// A damaged file in the mod portrait folder is refused with one line, however it is damaged, and never
// stalls the game. One whose header claims more than the cap is refused from the header alone.
TEST_F(FaceLoaderTest, DamagedModPortraitsAreRefusedWithOneLine) {
  ASSERT_TRUE(SavePicture(ModFile(2, "好图"), 12, 12));
  ASSERT_TRUE(SavePicture(ModFile(2, "整图"), 64, 64));
  std::optional<std::vector<uint8_t>> whole = engine::Files::ReadBytes(ModFile(2, "整图"));
  ASSERT_TRUE(whole);
  std::string png(whole->begin(), whole->end());
  // Signature and a header of 4096 x 4096 RGBA, then megabytes of nothing.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x10\0\0\0\x10\0\x08\x06\0\0\0\0\0\0\0", 33);
  huge.append(4 << 20, '\0');
  struct Case {
    const char* name;
    std::string file;
    const char* logged;
  };
  const Case cases[] = {
      {"半图", png.substr(0, png.size() / 2), "truncated"},
      {"无尾", png.substr(0, png.size() - 3), "truncated"},
      {"无数据", png.substr(0, 33), "PNG"},
      {"巨头", huge, "4096 x 4096 is larger than the limit of 2048 x 2048"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::Files::WriteBytes(ModFile(2, c.name), std::vector<uint8_t>(c.file.begin(), c.file.end())));
    face->SetFace(1, "好图");
    engine::LogCapture log;
    face->SetFace(1, c.name);
    EXPECT_EQ(ImageOf(face).color(), kHidden);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find(c.logged), std::string::npos) << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[0].message.find(c.name), std::string::npos) << log.Entries()[0].message;
  }
}

TEST_F(FaceLoaderTest, WithoutAModFolderThereAreNoModPortraits) {
  data::ModPaths::SetBaseFolder("");
  face->SetGeneral(2);
  EXPECT_EQ(ImageOf(face).color(), kHidden);
  face->SetGeneral(0);
  EXPECT_EQ(ImageOf(face).color(), kShown);
}

}  // namespace
