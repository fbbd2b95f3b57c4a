// The asset caches: keys, one load per key, generated stand-ins, and the packaged folder layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "UiTestSupport.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/PackagedAssetStore.h"
#include "ui/assets/PlaceholderArt.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

// A store that counts what it is asked and has only what a test gives it.
class FakeStore : public AssetStore {
 public:
  // Tells two kinds of absence apart: no value when the whole set is unknown, and an empty list
  // when the set exists but lacks that name. The result has one entry per requested name, in the
  // same order.
  std::optional<std::vector<FrameList>> LoadFrameSet(std::string_view key,
                                                     std::span<const std::string_view> lists) override {
    asked.emplace_back(key);
    auto it = sets.find(std::string(key));
    if (it == sets.end()) return std::nullopt;
    std::vector<FrameList> out(lists.size());
    for (size_t i = 0; i < lists.size(); ++i)
      if (auto l = it->second.find(std::string(lists[i])); l != it->second.end()) out[i] = l->second;
    return out;
  }
  engine::SpriteRef LoadPicture(std::string_view key) override {
    asked.emplace_back(key);
    auto it = pictures.find(std::string(key));
    return it == pictures.end() ? nullptr : it->second;
  }
  // Sounds and music are never found; the request is still recorded so that it can be counted.
  engine::AudioClip* LoadSound(std::string_view key) override {
    asked.emplace_back(key);
    return nullptr;
  }
  engine::AudioClip* LoadMusic(std::string_view key) override {
    asked.emplace_back(key);
    return nullptr;
  }
  // Counts exact matches, so a key built differently gives 0 instead of passing unnoticed.
  int Asked(std::string_view key) const { return static_cast<int>(std::count(asked.begin(), asked.end(), key)); }

  std::map<std::string, std::map<std::string, FrameList>> sets;
  std::map<std::string, engine::SpriteRef> pictures;
  std::vector<std::string> asked;
};

// Puts the counting store behind Bundle's loaders. A test fills the store first, then loads
// through Bundle, and reads from the recorded keys whether a cache or the store answered.
class BundleTest : public uitest::AppTest {
 protected:
  void SetUp() override { Bundle::SetStore(&store); }
  // Bundle is given a plain pointer to a member of this fixture, so it must let go of it before
  // the fixture is destroyed.
  void TearDown() override { Bundle::SetStore(nullptr); }
  FakeStore store;
};

TEST_F(BundleTest, KeysAreBuiltFromTheCallersNumbersAndNames) {
  // Numbers go into the key as they are, sign included, with no padding or range check. Bodies
  // need two numbers, the other sets one.
  EXPECT_EQ(Bundle::BodyKey(2, 15), "Assets/FrameSets/Body/2/15.asset");
  EXPECT_EQ(Bundle::BodyKey(1, -3), "Assets/FrameSets/Body/1/-3.asset");
  EXPECT_EQ(Bundle::WeaponKey(700), "Assets/FrameSets/Weapon/700.asset");
  EXPECT_EQ(Bundle::HorseKey(701), "Assets/FrameSets/Horse/701.asset");
  EXPECT_EQ(Bundle::ForceKey(6020), "Assets/FrameSets/Force/6020.asset");
  EXPECT_EQ(Bundle::ArrowKey(-1), "Assets/FrameSets/Arrow/-1.asset");
  EXPECT_EQ(Bundle::PictureKey("Face/关羽"), "Assets/Arts/Shape/Face/关羽.png");
}

// Every loader keeps what it loaded: the second request gives the same asset and does not ask the store.
TEST_F(BundleTest, EachKeyIsLoadedOnce) {
  // Only this body and this portrait exist in the store. The other keys below are missing from it,
  // so the test also covers remembering a key that was not found.
  store.sets[Bundle::BodyKey(2, 15)]["Wait"] = uitest::Pictures(3);
  store.pictures[Bundle::PictureKey("Face/关羽")] = engine::Sprite::FromImage(engine::Image(2, 2), "关羽");
  struct Case {
    const char* storeKey;
    std::function<const void*()> load;
  };
  // The loaders return different types, so each is reduced to a plain address for comparing. Magic
  // animations, sounds and music use short keys without the Assets prefix or a file ending.
  const Case cases[] = {
      {"Assets/FrameSets/Body/2/15.asset", [] { return static_cast<const void*>(Bundle::LoadBody(2, 15).get()); }},
      {"Assets/FrameSets/Weapon/700.asset", [] { return static_cast<const void*>(Bundle::LoadWeapon(700).get()); }},
      {"Assets/FrameSets/Horse/700.asset", [] { return static_cast<const void*>(Bundle::LoadHorse(700).get()); }},
      {"Assets/FrameSets/Force/6020.asset", [] { return static_cast<const void*>(Bundle::LoadForce(6020).get()); }},
      {"Assets/FrameSets/Arrow/3.asset", [] { return static_cast<const void*>(Bundle::LoadArrow(3).get()); }},
      {"MagicAnimObject/43001", [] { return static_cast<const void*>(Bundle::LoadMagicAnim("43001").get()); }},
      {"Assets/Arts/Shape/Face/关羽.png", [] { return static_cast<const void*>(Bundle::LoadFace("Face/关羽").get()); }},
      {"Assets/Arts/Shape/Jewel/W1.png", [] { return static_cast<const void*>(Bundle::LoadJewel("Jewel/W1").get()); }},
      {"Sound/HIT01", [] { return static_cast<const void*>(Bundle::LoadSound("Sound/HIT01")); }},
      {"Music/05", [] { return static_cast<const void*>(Bundle::LoadMusic("Music/05")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storeKey);
    const void* first = c.load();
    const void* second = c.load();
    // Comparing addresses is sound because the cache keeps the first asset alive between the
    // calls. The count is needed too, since a loader that gave null twice would also compare
    // equal.
    EXPECT_EQ(first, second);
    EXPECT_EQ(store.Asked(c.storeKey), 1);
  }
  // The body came from the store, the rest (missing there) was generated.
  EXPECT_EQ(Bundle::LoadBody(2, 15)->Wait.size(), 3u);
  EXPECT_EQ(Bundle::LoadFace("Face/关羽")->name(), "关羽");
  EXPECT_EQ(Bundle::LoadMagicAnim("43001")->path, "43001");
}

TEST_F(BundleTest, PortraitsAndItemPicturesOfOnePathKeepSeparateCaches) {
  engine::SpriteRef face = Bundle::LoadFace("Jewel/W1");
  engine::SpriteRef jewel = Bundle::LoadJewel("Jewel/W1");
  Bundle::LoadFace("Jewel/W1");
  Bundle::LoadJewel("Jewel/W1");
  // Both kinds build the same store key, so two requests mean one for each cache: a shared cache
  // would ask once, no cache four times. EachKeyIsLoadedOnce also loads this jewel, so the count
  // holds only if nothing cached carries over between tests.
  EXPECT_EQ(store.Asked("Assets/Arts/Shape/Jewel/W1.png"), 2);
  // Generated stand-ins: a portrait card and an item square, both with the name.
  EXPECT_EQ(face->width(), Bundle::kFaceWidth);
  EXPECT_EQ(face->height(), Bundle::kFaceHeight);
  EXPECT_EQ(jewel->width(), Bundle::kJewelSize);
  // The name is the last part of the path, without its folder.
  EXPECT_EQ(jewel->name(), "W1");
}

TEST_F(BundleTest, NoPortraitForAnEmptyOrUnsafeName) {
  engine::LogCapture log;
  EXPECT_EQ(Bundle::LoadFace(""), nullptr);
  EXPECT_EQ(Bundle::LoadFace("../../etc/x"), nullptr);
  EXPECT_EQ(Bundle::LoadJewel("a\\b"), nullptr);
  // The names are turned away before the store is consulted, so no store has to handle them.
  EXPECT_TRUE(store.asked.empty());
  EXPECT_TRUE(log.Contains("refused"));
}

// A set the store lacks, or a list it has no picture for, gets generated pictures: no clip is ever empty.
TEST_F(BundleTest, MissingFrameSetsAndListsAreGenerated) {
  // A set with a single list: Walk has to keep its stored pictures while the lists beside it are
  // filled in, so the choice is made list by list and not for the whole set.
  store.sets[Bundle::ForceKey(6000)]["Walk"] = uitest::Pictures(2, "art");
  auto soldier = Bundle::LoadForce(6000);
  EXPECT_EQ(soldier->Walk.size(), 2u);
  EXPECT_EQ(soldier->Walk[0]->name(), "art0");
  EXPECT_EQ(soldier->Wait.size(), 2u);
  EXPECT_EQ(soldier->Death.size(), 4u);
  EXPECT_EQ(soldier->Win.size(), 1u);

  auto body = Bundle::LoadBody(1, 800);
  // The names and the member pointers are parallel tables. Entry i of both must mean the same
  // list, or pictures would land in the wrong clip.
  for (size_t i = 0; i < BodyAnimObject::kListNames.size(); ++i) {
    SCOPED_TRACE(BodyAnimObject::kListNames[i]);
    const FrameList& list = (*body).*(BodyAnimObject::Lists()[i]);
    EXPECT_EQ(static_cast<int>(list.size()),
              PlaceholderArt::FrameCount(PlaceholderArt::Kind::Body, BodyAnimObject::kListNames[i]));
    for (const auto& p : list) {
      EXPECT_EQ(p->width(), 100);
      // The pivot is the middle of the bottom edge, so frames of different heights stand on the
      // same ground line.
      EXPECT_EQ(p->pivot(), (engine::Vec2{0.5f, 0.0f}));
    }
  }
  // The loop above compares the lists with the generator's own count, which would agree even if
  // that count were wrong. These two numbers are fixed independently.
  EXPECT_EQ(body->Attack.size(), 6u);
  EXPECT_EQ(body->Defense.size(), 1u);
  // The pictures of a generated clip differ from frame to frame, and the poses from one another.
  EXPECT_NE(body->Attack[1]->texture()->image().Pixels(), body->Attack[2]->texture()->image().Pixels());
  EXPECT_NE(body->Wait[0]->texture()->image().Pixels(), body->Death[0]->texture()->image().Pixels());
  // The same check for the other kinds: a clip whose first two frames were equal would seem to
  // stand still.
  for (const auto& list : {Bundle::LoadHorse(1)->Walk, Bundle::LoadWeapon(1)->Attack3, Bundle::LoadArrow(1)->Death,
                           Bundle::LoadMagicAnim("9")->Wait})
    EXPECT_NE(list[0]->texture()->image().Pixels(), list[1]->texture()->image().Pixels());
  // The same key generates the same pictures on every run.
  engine::Image again = PlaceholderArt::Picture(PlaceholderArt::Kind::Body, 800, "Attack", 2, 6);
  EXPECT_EQ(again.Pixels(), body->Attack[2]->texture()->image().Pixels());
}

TEST_F(BundleTest, SidesHaveTheirColours) {
  // Gives total red minus total blue, positive for a reddish picture. An image with no opaque
  // pixels gives 0 and fails both the greater and the less checks.
  auto redness = [](const engine::Image& image) {
    double r = 0, b = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        engine::Image::Rgba p = image.GetRgba(x, y);
        // Transparent and partly covered pixels are left out, so that only solid colour counts.
        if (p.a == 255) {
          r += p.r;
          b += p.b;
        }
      }
    return r - b;
  };
  using K = PlaceholderArt::Kind;
  // The side follows from the number alone: 804 and 604 are both bodies in the same pose and
  // frame, and so are the two forces below.
  EXPECT_GT(redness(PlaceholderArt::Picture(K::Body, 804, "Wait", 0, 4)), 0);    // left side's bodies from 800
  EXPECT_LT(redness(PlaceholderArt::Picture(K::Body, 604, "Wait", 0, 4)), 0);    // right side's from 600
  EXPECT_GT(redness(PlaceholderArt::Picture(K::Force, 6020, "Wait", 0, 2)), 0);  // left side: + 20
  EXPECT_LT(redness(PlaceholderArt::Picture(K::Force, 6000, "Wait", 0, 2)), 0);
}

// Runs the store on real files in a temporary folder that stands in as the asset root. Tests write
// small pictures there and tell a picture's source by its size: a width of 100 means a generated
// body.
class PackagedAssetStoreTest : public uitest::AppTest {
 protected:
  void SetUp() override { engine::Assets::SetRoot(root); }
  // The root is global, so the usual one is put back before the temporary folder goes away.
  void TearDown() override { engine::Assets::SetRoot(engine::TextAssets::Root()); }
  void Picture(const std::string& relative, int w, int h, engine::Color color) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.SetPixel(x, y, color);
    // The picture's folder is made first, as the relative path may be several levels deep.
    engine::Files::CreateFolder(fs::path(engine::Files::Join(root, relative)).parent_path().string());
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(image.SavePng(engine::Files::Join(root, relative)));
  }
  testsupport::TempFolder folder{"ui_packaged_store"};
  // Must stay below the folder, since members are initialised in order of declaration and this one
  // reads its path.
  std::string root = folder.Path();
};

TEST_F(PackagedAssetStoreTest, AFrameSetIsAFolderOfNumberedPicturesPerList) {
  // The key Assets/FrameSets/Body/1/800.asset becomes the folder FrameSets/Body/1/800 under the
  // root, and each file is named after its list and its frame number, counted from 0.
  Picture("FrameSets/Body/1/800/Wait_0.png", 10, 20, {1, 0, 0, 1});
  Picture("FrameSets/Body/1/800/Wait_1.png", 10, 20, {0, 1, 0, 1});
  Picture("FrameSets/Body/1/800/Wait_3.png", 10, 20, {0, 0, 1, 1});  // after a gap: not part of the list
  // The list's own name ends in a digit, so the frame number is what follows the underscore: frame
  // 0 of Attack8.
  Picture("FrameSets/Body/1/800/Attack8_0.png", 12, 12, {1, 1, 0, 1});
  // The file exists and has the right name, so only decoding it can reveal that it is no picture.
  ASSERT_TRUE(engine::Files::WriteText(engine::Files::Join(root, "FrameSets/Body/1/800/Walk_0.png"), "not a png"));
  Picture("MagicAnimObject/43001/Wait_0.png", 8, 8, {1, 0, 1, 1});

  engine::LogCapture log;
  auto body = Bundle::LoadBody(1, 800);
  // Frames 0 and 1 are read, 2 is missing, and the search ends there although 3 exists.
  ASSERT_EQ(body->Wait.size(), 2u);
  EXPECT_EQ(body->Wait[0]->width(), 10);
  // Green is the colour of Wait_1, which shows that the frames are in numerical order.
  EXPECT_EQ(body->Wait[1]->texture()->image().GetRgba(0, 0), (engine::Image::Rgba{0, 255, 0, 255}));
  EXPECT_EQ(body->Wait[0]->pivot(), (engine::Vec2{0.5f, 0.0f}));
  EXPECT_FLOAT_EQ(body->Wait[0]->pixelsPerUnit(), 64.0f);
  EXPECT_EQ(body->Attack8.size(), 1u);
  EXPECT_EQ(body->Attack8[0]->width(), 12);
  // The damaged picture is left out with a log line; the list is generated instead.
  EXPECT_TRUE(log.Contains("Walk_0.png"));
  EXPECT_EQ(body->Walk.size(), 4u);
  EXPECT_EQ(body->Walk[0]->width(), 100);
  // The short key maps straight to a folder under the root, without FrameSets.
  EXPECT_EQ(Bundle::LoadMagicAnim("43001")->Wait[0]->width(), 8);
}

TEST_F(PackagedAssetStoreTest, ASetTheBuildDrewIsReadWhenNoneIsPackagedAndAPackagedOneWinsWhole) {
  testsupport::TempFolder drawn{"ui_generated_store"};
  // The generated root is global as well, so its old value is kept for the end of the test.
  const std::string oldGenerated = engine::TextAssets::GeneratedRoot();
  engine::TextAssets::SetGeneratedRoot(drawn.Path());
  auto picture = [&](const std::string& relative, int w) {
    engine::Image image(w, 4);
    engine::Files::CreateFolder(fs::path(engine::Files::Join(drawn.Path(), relative)).parent_path().string());
    ASSERT_TRUE(image.SavePng(engine::Files::Join(drawn.Path(), relative)));
  };
  // Drawn pictures are 6 wide and the packaged one 9, so the width tells which root a frame came
  // from. Horse 7 is only drawn. Horse 8 is in both, but its Walk is only drawn, which would
  // expose any mixing.
  picture("FrameSets/Horse/7/Wait_0.png", 6);
  picture("FrameSets/Horse/7/Wait_1.png", 6);
  picture("FrameSets/Horse/8/Wait_0.png", 6);
  picture("FrameSets/Horse/8/Walk_0.png", 6);
  Picture("FrameSets/Horse/8/Wait_0.png", 9, 9, {1, 0, 0, 1});

  // The store is asked directly because Bundle would fill an empty list with generated pictures
  // and hide the difference.
  PackagedAssetStore store;
  auto only = store.LoadFrameSet("Assets/FrameSets/Horse/7.asset", HorseAnimObject::kListNames);
  ASSERT_TRUE(only.has_value());
  EXPECT_EQ(only->at(0).size(), 2u);  // Wait
  EXPECT_EQ(only->at(0)[0]->width(), 6);
  auto both = store.LoadFrameSet("Assets/FrameSets/Horse/8.asset", HorseAnimObject::kListNames);
  ASSERT_TRUE(both.has_value());
  ASSERT_EQ(both->at(0).size(), 1u);
  EXPECT_EQ(both->at(0)[0]->width(), 9);  // the packaged picture
  EXPECT_TRUE(both->at(1).empty());       // and no generated Walk mixed in
  // Put back while the drawn folder still exists, so the global root does not go on naming a
  // deleted folder.
  engine::TextAssets::SetGeneratedRoot(oldGenerated);
}

TEST_F(PackagedAssetStoreTest, KeysThatLeaveTheFolderAreRefused) {
  // A real picture lies where the first key would lead once its dots were followed. Without it, a
  // missing folder would give the same empty answer as a refusal.
  Picture("outside/Wait_0.png", 4, 4, {1, 1, 1, 1});
  PackagedAssetStore store;
  engine::LogCapture log;
  // One key for each form: a step up in the middle, an absolute path, a step up at the end, and a
  // backslash.
  for (const char* key : {"Assets/FrameSets/../outside.asset", "/etc.asset", "MagicAnimObject/..", "a\\b"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store.LoadFrameSet(key, BodyAnimObject::kListNames).has_value());
  }
  EXPECT_TRUE(log.Contains("refused"));
  // A folder that does not exist is a missing set.
  EXPECT_FALSE(store.LoadFrameSet("Assets/FrameSets/Horse/9.asset", HorseAnimObject::kListNames).has_value());
}

}  // namespace
