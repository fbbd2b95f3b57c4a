// The item picture component: by index and by name, hiding, and the shared cache of item pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GeneralInfoTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/assets/AssetStore.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/JewelLoader.h"

namespace {

using ui::Loader::JewelLoader;

// A store that has only the pictures given to it and counts the keys asked for.
class PictureStore : public ui::AssetStore {
 public:
  std::optional<std::vector<ui::FrameList>> LoadFrameSet(std::string_view, std::span<const std::string_view>) override {
    return std::nullopt;
  }
  engine::SpriteRef LoadPicture(std::string_view key) override {
    asked.emplace_back(key);
    auto it = pictures.find(std::string(key));
    return it == pictures.end() ? nullptr : it->second;
  }
  engine::AudioClip* LoadSound(std::string_view) override { return nullptr; }
  engine::AudioClip* LoadMusic(std::string_view) override { return nullptr; }
  int Asked(const std::string& key) const { return static_cast<int>(std::count(asked.begin(), asked.end(), key)); }
  std::map<std::string, engine::SpriteRef> pictures;
  std::vector<std::string> asked;
};

class JewelLoaderTest : public frametest::FrameworkTest {
 protected:
  JewelLoaderTest() {
    detailtest::DetailWorld();
    ui::Bundle::Clear();
    ui::Bundle::SetStore(&store);
    store.pictures["Assets/Arts/Shape/Jewel/J3.png"] = engine::Sprite::FromImage(engine::Image(2, 2), "J3 art");
    canvas = &engine::ui::Widgets::CreateCanvas("Canvas")->GetObject();
  }
  ~JewelLoaderTest() override {
    ui::Bundle::SetStore(nullptr);
    ui::Bundle::Clear();
  }
  JewelLoader* MakeLoader(const std::string& name) {
    engine::ui::Image* image = engine::ui::Widgets::CreateImage(canvas, name, {}, {96, 96}, nullptr);
    return image->GetObject().AddBehaviour<JewelLoader>();
  }
  static engine::ui::Image& ImageOf(JewelLoader* loader) {
    return *loader->GetObject().GetBehaviour<engine::ui::Image>();
  }

  PictureStore store;
  engine::Object* canvas = nullptr;
};

TEST_F(JewelLoaderTest, HidingKeepsThePictureAndShowingAgainMakesItOpaque) {
  JewelLoader* loader = MakeLoader("A");
  loader->SetJewel(3);
  EXPECT_EQ(ImageOf(loader).sprite()->name(), "J3 art");
  EXPECT_EQ(ImageOf(loader).color(), engine::Color::White());
  loader->SetJewel("");
  EXPECT_EQ(ImageOf(loader).color().a, 0);
  EXPECT_EQ(ImageOf(loader).sprite()->name(), "J3 art");
  loader->SetJewel(3);
  EXPECT_EQ(ImageOf(loader).color(), engine::Color::White());
  // Names: an item's shows it, one that is no item hides the image.
  loader->SetJewel("宝弓");
  EXPECT_EQ(ImageOf(loader).color().a, 1);
  EXPECT_EQ(ImageOf(loader).sprite()->name(), "J4");  // generated: the store has no picture of it
  loader->SetJewel("无名剑");
  EXPECT_EQ(ImageOf(loader).color().a, 0);
  loader->SetJewel(99);
  EXPECT_EQ(ImageOf(loader).color().a, 0);
}

TEST_F(JewelLoaderTest, PicturesAreSharedAndAskedForOnce) {
  JewelLoader* a = MakeLoader("A");
  JewelLoader* b = MakeLoader("B");
  a->SetJewel(3);
  b->SetJewel("铁甲");
  EXPECT_EQ(ImageOf(a).sprite(), ImageOf(b).sprite());
  // A picture the store lacks is asked for once, however often it is shown.
  a->SetJewel(0);
  b->SetJewel(0);
  a->SetJewel("青锋剑");
  EXPECT_EQ(store.Asked("Assets/Arts/Shape/Jewel/J0.png"), 1);
  EXPECT_EQ(store.Asked("Assets/Arts/Shape/Jewel/J3.png"), 1);
  EXPECT_EQ(ImageOf(a).sprite(), ImageOf(b).sprite());
  // An unsafe picture name gives no picture, also cached: the image stays opaque without one.
  data::Info::Instance().Morvus().At(1).Sprite = "../x";
  a->SetJewel(1);
  a->SetJewel(1);
  EXPECT_EQ(ImageOf(a).sprite(), nullptr);
  EXPECT_EQ(ImageOf(a).color().a, 1);
  EXPECT_EQ(JewelLoader::GetSprite("../x"), nullptr);
}

}  // namespace
