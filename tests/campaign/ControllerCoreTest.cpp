// The controller's own operations: start-up checks, preferences, display, sorting, utilities, battlefield and
// army sizes.
#include <map>
#include <optional>
#include <string>

#include "AssetScope.h"
#include "CampaignTestSupport.h"
#include "FixtureData.h"
#include "TempFolder.h"
#include "data/DataError.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace campaigntest {
namespace {

using Rgba = engine::Image::Rgba;

// Drives the campaign controller through its public calls and checks what it returns, keeps or
// asks of its surroundings. Fakes stand in for the screen, the mouse, the camera and the terrain
// pictures, and temporary folders hold the setup and preference files, so a run needs no window.
// Most tests are tables of cases run in a loop over shared state: the controller, the rules and
// the world are single objects, and a case sets again whatever its result depends on. The
// controller keeps a bare pointer to its host, so a test that installs one takes it out again
// before the host is gone.
class CoreTest : public CampaignTest {};

// A host with a desktop display, a screen and a mouse, and terrain pictures by season.
class FakeHost : public campaign::CampaignHost {
 public:
  bool IsDesktop() const override { return desktop; }
  // Records the request before answering, even one it refuses, so after a refusal followed by a
  // second try the field shows the second. A windowed request is granted whatever
  // fullScreenGranted says.
  bool SetResolution(int width, int height, bool full) override {
    resolution = {width, height, full};
    return !full || fullScreenGranted;
  }
  engine::Vec2 ScreenSize() const override { return screen; }
  engine::Vec2 MousePosition() const override { return mouse; }
  // Notes the question before the lookup, so a season without a picture is recorded too. The
  // pointer leads into the map and holds as long as that season's entry stays; adding other
  // seasons does not move it.
  const engine::Image* TerrainPicture(int scenario, const std::string& season) const override {
    asked = {scenario, season};
    auto it = pictures.find(season);
    return it == pictures.end() ? nullptr : &it->second;
  }

  bool desktop = false;
  bool fullScreenGranted = true;
  struct Resolution {
    int width = 0, height = 0;
    bool full = false;
  };
  // Empty until the first SetResolution, which lets a test tell "not asked" from any size.
  std::optional<Resolution> resolution;
  engine::Vec2 screen;
  engine::Vec2 mouse;
  std::map<std::string, engine::Image> pictures;
  // Mutable because TerrainPicture is const and still has to record its question.
  mutable std::pair<int, std::string> asked;
};

// Keeps the position handed to it; an empty position means the controller has not moved the
// camera.
class FakeCamera : public campaign::MapCamera {
 public:
  explicit FakeCamera(float size) : size_(size) {}
  float OrthographicSize() const override { return size_; }
  void SetLocalPosition(engine::Vec3 p) override { position = p; }
  std::optional<engine::Vec3> position;

 private:
  float size_;
};

// ---- Start-up ----

// The assets are an empty temporary folder each test writes its setup file into.
class SetupLoadTest : public CoreTest {
 protected:
  // The fixture with one line dropped.
  std::string Without(const std::string& key) const {
    // The search includes the newline before the key, so a longer key that merely ends in this
    // name does not match; the key therefore cannot stand on the first line. The cut runs from
    // that newline up to the next one: "[S]\nA=1\nB=2" without A becomes "[S]\nB=2". A key that is
    // not there makes erase throw std::out_of_range, so a misspelt case fails loudly.
    std::string text = valid;
    size_t at = text.find("\n" + key + "=");
    size_t end = text.find('\n', at + 1);
    return text.erase(at, end - at);
  }
  // The DataError of a load, or "" when it succeeded.
  std::string LoadError() {
    // Other exception types pass through and fail the test, so a refusal has to come as a
    // DataError.
    try {
      Ctrl().LoadSetup();
    } catch (const data::DataError& e) {
      return e.what();
    }
    return {};
  }

  // Must be declared before scope, which takes its path; members are built in this order and
  // destroyed in reverse, so the folder outlives the scope that points at it.
  testsupport::TempFolder assets{"campaign_tests"};
  testsupport::AssetScope scope{assets.Path(), ""};
  std::string valid = testsupport::FixtureText("campaign/INI/SETUP");
};

TEST_F(SetupLoadTest, AValidFileSetsTheRulesAndTheController) {
  assets.Write("INI/SETUP", valid);
  EXPECT_EQ(LoadError(), "");
  EXPECT_EQ(Rules().lvLimit, 99);
  // An assertion rather than an expectation, because the next line reads entry 9, the last of the
  // ten.
  ASSERT_EQ(Ctrl().MapSize().size(), 10u);
  EXPECT_EQ(Ctrl().MapSize()[9], engine::Vec2(2900, 1900));
  EXPECT_EQ(Ctrl().ScreenWidth, 1280);
  EXPECT_EQ(Ctrl().DefaultHeight, 720);
  EXPECT_EQ(Ctrl().saveName(), "CAMPAIGN");
  EXPECT_EQ(Ctrl().yearTitle()[1], "乙纪");
  EXPECT_EQ(Ctrl().timeYear()[0], 185);
  EXPECT_EQ(Ctrl().robberFlag(), 31);
  EXPECT_EQ(Ctrl().BodyBlueBase(), 610);
}

// Four ways a start can fail. The cases share one controller and one rule set without a reset
// between them, so anything kept from a refused file would also show in the cases after it.
TEST_F(SetupLoadTest, AnUnusableFileStopsTheStartWithAClearError) {
  struct Case {
    const char* what;
    std::optional<std::string> text;  // none: no file at all
    const char* fragment;
    const char* warning;  // "" when the file is read
  };
  // Without the file or its section the built-in rules stay, with a warning, and they hold no map sizes.
  const Case cases[] = {
      {"no file", std::nullopt, "MapWidth", "setup data file is missing"},
      {"no SYSTEM section", std::string("[OTHER]\nLvLimit=5\n"), "MapWidth", "[SYSTEM]"},
      {"a key missing", Without("SecKillTimeTick"), "SecKillTimeTick", ""},
      {"too few map sizes", Without("MapWidth") + "\nMapWidth=1,2,3\n", "MapWidth", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file of the case before; otherwise "no file" could find one.
    engine::Files::DeleteFile(engine::Files::Join(assets.Path(), "INI/SETUP"));
    if (c.text) assets.Write("INI/SETUP", *c.text);
    // A new capture for each case, so warnings of earlier cases do not count.
    engine::LogCapture log;
    std::string error = LoadError();
    // Also fails when the load succeeds, since the fragment cannot be found in an empty error.
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    if (*c.warning) {
      EXPECT_TRUE(log.Contains(c.warning));
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    // Nothing of a refused file is kept.
    EXPECT_EQ(Rules().lvLimit, 128);
    // Together with the limit of 128 this shows that a load is all or nothing: the file without
    // SecKillTimeTick still carries the fixture's level limit of 99, and even that does not get
    // through.
    EXPECT_TRUE(Ctrl().MapSize().empty());
  }
}

// One setup object is taken from refused to accepted and back. Because it passes with ten map
// sizes and ten year titles, the last refusal can only come from the screen height of 0.
TEST_F(CoreTest, SetupWithoutMapSizesIsRefused) {
  data::Setup setup;
  EXPECT_THROW(campaign::Controller::CheckSetup(setup), data::DataError);
  for (int i = 0; i < 10; ++i) setup.controller.MapSize.emplace_back(100.0f, 100.0f);
  setup.controller.yearTitle.assign(10, "纪");
  EXPECT_NO_THROW(campaign::Controller::CheckSetup(setup));
  setup.controller.ScreenHeight = 0;
  EXPECT_THROW(campaign::Controller::CheckSetup(setup), data::DataError);
}

// ---- Preferences ----

class PreferencesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    path = engine::Files::Join(folder.Path(), "settings.txt");
    // Points the shared store at the temporary folder before anything is stored, so the writes
    // land there.
    engine::Preferences::SetPath(path);
  }
  void TearDown() override {
    // The store is shared by the whole process; a fresh one keeps this test's values out of the
    // next test.
    engine::Preferences::Instance() = engine::Preferences();
    CoreTest::TearDown();
  }
  testsupport::TempFolder folder{"campaign_tests"};
  std::string path;
};

TEST_F(PreferencesTest, MissingKeysGetDefaultsAndStoredValuesAreKeptInRange) {
  engine::Preferences& store = engine::Preferences::Instance();
  // Stored values on both sides of the allowed ranges and inside them: 50 is read as 20, 10 as 200
  // and -3 as 0, while 1 and 0.5 come through unchanged. SoundVolume and GeneralPrison are left
  // out to get their defaults.
  store.SetInt("GameSpeed", 50);
  store.SetInt("GameDifficulty", 1);
  store.SetInt("MapCameraSize", 10);
  store.SetFloat("MusicVolume", 0.5f);
  store.SetInt("GameLevelUp", -3);
  Ctrl().LoadPreferences();

  EXPECT_EQ(Ctrl().gameSpeed, 20);
  EXPECT_EQ(Ctrl().difficulty, 1);
  EXPECT_EQ(Ctrl().MapCameraSize, 200);
  EXPECT_FLOAT_EQ(Ctrl().musicVolume, 0.5f);
  EXPECT_EQ(Ctrl().autoLevel, 0);
  EXPECT_FLOAT_EQ(Ctrl().soundVolume, 0.1f);
  EXPECT_EQ(Ctrl().generalPrison, 1);

  // A second store read from the same file, so the checks see what reached the disk and not what
  // is in memory.
  engine::Preferences saved(path);
  // The defaults fill the file up to exactly one entry per known setting, the five stored above
  // included.
  EXPECT_EQ(saved.Count(), static_cast<int>(campaign::Controller::PreferenceSettings().size()));
  // The fallback of -1 differs from the default, so a key that was not written would show.
  EXPECT_EQ(saved.GetInt("GeneralPrison", -1), 1);
  EXPECT_FLOAT_EQ(saved.GetFloat("SoundVolume", -1), 0.1f);
  EXPECT_EQ(saved.GetInt("GameSpeed", -1), 50);  // the store itself is not rewritten
}

TEST_F(PreferencesTest, CheckWritesOnlyMissingKeysAndSetWritesAtOnce) {
  Ctrl().CheckPlayerPrefInt("GameSpeed", 3);
  // The key exists by now, so the 7 is ignored and the file keeps 3.
  Ctrl().CheckPlayerPrefInt("GameSpeed", 7);
  Ctrl().CheckPlayerPrefFloat("SoundVolume", 0.3f);
  // Each check opens the file anew, which proves the value was saved within the call itself.
  EXPECT_EQ(engine::Preferences(path).GetInt("GameSpeed"), 3);
  EXPECT_FLOAT_EQ(engine::Preferences(path).GetFloat("SoundVolume"), 0.3f);
  Ctrl().SetPlayerPrefInt("GameSpeed", 9);
  Ctrl().SetPlayerPrefFloat("MusicVolume", 0.7f);
  EXPECT_EQ(engine::Preferences(path).GetInt("GameSpeed"), 9);
  EXPECT_FLOAT_EQ(engine::Preferences(path).GetFloat("MusicVolume"), 0.7f);
}

// ---- Display and camera ----

TEST_F(CoreTest, FullScreenOnlyOnTheDesktop) {
  FakeHost host;
  Ctrl().SetHost(&host);
  Ctrl().fullScreen = 1;
  Ctrl().SetFullScreen();
  // Off the desktop the switch alone does nothing: no request goes out and the width stays as it
  // was.
  EXPECT_FALSE(host.resolution);
  EXPECT_EQ(Ctrl().ScreenWidth, 1260);

  host.desktop = true;
  struct Case {
    int fullScreen, defaultWidth;
    int width, height, defaultWidthAfter;
  };
  // Full screen keeps the 1260 x 600 shape at a height of 1080: 1080 * 1260 / 600 = 2268, and the
  // default width is left alone. In a window 1260 is cut to 1000 and the default width follows,
  // while 800 is kept.
  const Case cases[] = {{1, 1260, 2268, 1080, 1260}, {0, 1260, 1000, 600, 1000}, {0, 800, 800, 600, 800}};
  for (const Case& c : cases) {
    Ctrl().fullScreen = c.fullScreen;
    Ctrl().DefaultWidth = c.defaultWidth;
    Ctrl().DefaultHeight = 600;
    Ctrl().SetFullScreen();
    ASSERT_TRUE(host.resolution);
    EXPECT_EQ(host.resolution->width, c.width);
    EXPECT_EQ(host.resolution->height, c.height);
    EXPECT_EQ(host.resolution->full, c.fullScreen == 1);
    EXPECT_EQ(Ctrl().ScreenWidth, c.width);
    EXPECT_EQ(Ctrl().ScreenHeight, c.height);
    EXPECT_EQ(Ctrl().DefaultWidth, c.defaultWidthAfter);
  }

  // A desktop that cannot give the full screen: the game stays in a window of 1000 x 600, the switch off.
  host.fullScreenGranted = false;
  // The last table case left a request 800 wide, and the fake records refused requests as well. A
  // recorded window of 1000 therefore shows that the controller asked again after the refusal.
  Ctrl().fullScreen = 1;
  Ctrl().DefaultWidth = 1260;
  Ctrl().SetFullScreen();
  ASSERT_TRUE(host.resolution);
  EXPECT_FALSE(host.resolution->full);
  EXPECT_EQ(host.resolution->width, 1000);
  EXPECT_EQ(host.resolution->height, 600);
  EXPECT_EQ(Ctrl().fullScreen, 0);
  EXPECT_EQ(Ctrl().ScreenWidth, 1000);
  EXPECT_EQ(Ctrl().ScreenHeight, 600);
  // The host is a local object and ends with this function, while the controller lives on into
  // TearDown.
  Ctrl().SetHost(nullptr);
}

// The map is centred on the origin, so the camera may move by half the map less half the view: 500
// - 210 = 290 sideways and 300 - 100 = 200 up and down. On the 300 x 300 map the sideways room is
// 150 - 210, below zero, so x is held at 0, while y still has 150 - 100 = 50. The depth passes
// through unchanged.
TEST_F(CoreTest, MapCameraStaysOnTheMap) {
  struct Case {
    const char* what;
    engine::Vec2 map;
    engine::Vec3 pos, expected;
  };
  // Camera size 100 at 1260 x 600: the view reaches 210 sideways and 100 up and down.
  const Case cases[] = {
      {"inside", {1000, 600}, {10, -20, -10}, {10, -20, -10}},
      {"beyond the top right", {1000, 600}, {400, 300, -10}, {290, 200, -10}},
      {"beyond the bottom left", {1000, 600}, {-400, -300, -5}, {-290, -200, -5}},
      {"a map narrower than the view keeps the centre line", {300, 300}, {40, 80, 0}, {0, 50, 0}},
  };
  // The map is drawn on the design canvas whatever the window's size, so a 1000 x 600 window keeps the limits.
  const int windowWidth = Ctrl().ScreenWidth, windowHeight = Ctrl().ScreenHeight;
  for (int width : {1260, 1000}) {
    Ctrl().ScreenWidth = width;
    Ctrl().ScreenHeight = 600;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(width);
      // All ten sizes get the same value, so the result does not depend on which scenario is
      // current.
      data::Setup::Instance().controller.MapSize.assign(10, c.map);
      // A new camera for each case, so a position left from the case before cannot pass for an
      // answer.
      FakeCamera camera(100);
      Ctrl().SetMapCameraPos(&camera, c.pos);
      ASSERT_TRUE(camera.position);
      EXPECT_NEAR(camera.position->x, c.expected.x, 1e-3);
      EXPECT_NEAR(camera.position->y, c.expected.y, 1e-3);
      EXPECT_EQ(camera.position->z, c.expected.z);
    }
  }
  Ctrl().ScreenWidth = windowWidth;
  Ctrl().ScreenHeight = windowHeight;
  // A missing camera has to be accepted; returning without a crash is the whole check.
  Ctrl().SetMapCameraPos(nullptr, {});
}

TEST_F(CoreTest, EdgeScrolling) {
  FakeHost host;
  host.screen = {1600, 600};
  Ctrl().SetHost(&host);
  // The part of the screen beyond the default width: 1600 - 1260 = 340.
  EXPECT_EQ(Ctrl().UpdateScreenWidthSub(), 340);
  host.screen = {1000, 600};
  Ctrl().DefaultWidth = 1000;
  struct Case {
    engine::Vec2 mouse;
    bool hit;
    engine::Vec2 direction;
  };
  // One over the square root of two: a corner gives a direction of length 1, so scrolling is no
  // faster diagonally.
  const float h = 0.70710677f;
  const Case cases[] = {
      {{500, 300}, false, {0, 0}}, {{2, 300}, true, {-1, 0}}, {{999, 300}, true, {1, 0}},    {{500, 3}, true, {0, -1}},
      {{500, 597}, true, {0, 1}},  {{2, 2}, true, {-h, -h}},  {{-150, 300}, false, {-1, 0}},  // far off the screen
  };
  // The pointer 150 to the left of the screen still yields a direction although the answer is no,
  // so a caller has to go by the return value and not by the direction.
  for (const Case& c : cases) {
    host.mouse = c.mouse;
    // Starts from a value no case expects, so the call must write the direction even when the
    // mouse is on no edge.
    engine::Vec2 direction{9, 9};
    EXPECT_EQ(Ctrl().IsMouseOnEdge(direction), c.hit) << c.mouse.x << ", " << c.mouse.y;
    EXPECT_NEAR(direction.x, c.direction.x, 1e-5);
    EXPECT_NEAR(direction.y, c.direction.y, 1e-5);
  }
  Ctrl().SetHost(nullptr);
}

// ---- Sorting ----

TEST_F(CoreTest, GeneralListsSortLargestFirst) {
  // The order of adding gives the items table positions 0, 1 and 2, and the weapon and thing sorts
  // follow these: 乙剑 at 1 comes before 甲剑 at 0.
  AddItem("甲剑");
  AddItem("乙剑");
  AddItem("丙马", "JEWEL_HORSE");
  // These references are used after more generals are added, so the table must not move its
  // records as it grows.
  InfoBean::General& a = AddGeneral("甲", "", 30, 90);
  InfoBean::General& b = AddGeneral("乙", "", 90, 10);
  InfoBean::General& c = AddGeneral("丙", "", 60, 50);
  a.Level = 3, b.Level = 1, c.Level = 2;
  a.Weapon = "乙剑", b.Weapon = "甲剑";  // c has no weapon
  c.Thing = "丙马";
  a.Thing = "甲剑";
  a.SoldierCur = 10, a.KnightCur = 0;
  // Knights count as troops: 乙 has 5 + 20 and leads 甲 with 10 + 0, who would be first by soldiers
  // alone.
  b.SoldierCur = 5, b.KnightCur = 20;
  c.SoldierCur = 1, c.KnightCur = 1;
  a.Tire = 5, b.Tire = 50, c.Tire = 0;
  using Sort = campaign::Controller::GeneralList& (*)(campaign::Controller::GeneralList&);
  struct Case {
    const char* what;
    Sort sort;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"level", &campaign::Controller::GeneralLevelComparer, {"甲", "丙", "乙"}},
      {"strength", &campaign::Controller::GeneralSTRComparer, {"乙", "丙", "甲"}},
      {"intellect", &campaign::Controller::GeneralINTComparer, {"甲", "丙", "乙"}},
      {"weapon, none last", &campaign::Controller::GeneralWeaponComparer, {"甲", "乙", "丙"}},
      {"thing, none last", &campaign::Controller::GeneralThingComparer, {"丙", "甲", "乙"}},
      {"fatigue", &campaign::Controller::GeneralTireComparer, {"乙", "甲", "丙"}},
      {"troops", &campaign::Controller::GeneralSoldierComparer, {"乙", "甲", "丙"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    campaign::Controller::GeneralList list{&c, &a, &b};
    campaign::Controller::GeneralList& sorted = k.sort(list);
    // The sort works in place and hands back the caller's own list; only pointers change places,
    // not the generals.
    EXPECT_EQ(&sorted, &list);
    std::vector<std::string> names;
    for (const InfoBean::General* g : list) names.push_back(g->Name);
    EXPECT_EQ(names, k.order);
  }
}

// ---- Flag, utilities ----

TEST_F(CoreTest, FlagPictureKeys) {
  struct Case {
    int flagNum;
    const char* first;
    const char* last;
  };
  // The key is the flag number in two digits, then the frame from 01 to 04. Flag 0 has no pictures
  // under its own number and uses those of 27.
  const Case cases[] = {{0, "Troop/FLAG2701", "Troop/FLAG2704"},
                        {5, "Troop/FLAG0501", "Troop/FLAG0504"},
                        {12, "Troop/FLAG1201", "Troop/FLAG1204"}};
  for (const Case& c : cases) {
    InfoBean::King king;
    king.FlagNum = c.flagNum;
    std::array<std::string, 4> keys = Ctrl().GetFlagSprite(king);
    EXPECT_EQ(keys[0], c.first);
    // Turns the final 1 of the first key into a 2, as in FLAG0501 to FLAG0502.
    EXPECT_EQ(keys[1], std::string(c.first).replace(std::string(c.first).size() - 1, 1, "2"));
    EXPECT_EQ(keys[3], c.last);
  }
}

TEST_F(CoreTest, TextPadding) {
  struct Case {
    std::string text, spread, padded;
  };
  // Spreading puts four spaces between the halves of a two-character text and leaves other lengths
  // alone. Padding fills with zeros up to a length of three, except that an empty text stays
  // empty. The last case takes two UTF-16 units: it is padded like a text of length 2, with one
  // zero, but is not split by the spreading.
  const Case cases[] = {
      {"甲乙", "甲    乙", "0甲乙"},
      {"甲乙丙", "甲乙丙", "甲乙丙"},
      {"AB", "A    B", "0AB"},
      {"7", "7", "007"},
      {"42", "4    2", "042"},
      {"123", "123", "123"},
      {"", "", ""},
      {"\xF0\xA0\x80\x80", "\xF0\xA0\x80\x80", "0\xF0\xA0\x80\x80"},  // one character outside the basic plane
  };
  for (const Case& c : cases) {
    EXPECT_EQ(campaign::Controller::AddTextLength(c.text), c.spread) << c.text;
    EXPECT_EQ(campaign::Controller::AddNumberLength(c.text), c.padded) << c.text;
  }
}

TEST_F(CoreTest, RandomSortGivesEveryOrderAlike) {
  // Swaps the scripted source, which would fail once it ran dry, for the engine's; the fixed seed
  // makes the counts the same on every run.
  Ctrl().SetRandomSource(nullptr);
  engine::Random::Seed(20240601);
  EXPECT_EQ(Ctrl().RandomSort(std::vector<int>{5}), std::vector<int>{5});
  EXPECT_TRUE(Ctrl().RandomSort(std::vector<int>{}).empty());
  const std::vector<int> input{1, 2, 3};
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) ++seen[Ctrl().RandomSort(input)];
  EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
  // An order that did not come up would have no entry and so escape the bounds below; the size
  // check catches it.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    // 6000 draws over 6 orders give 1000 each, with a standard deviation of about 29, so the
    // bounds lie some five deviations away.
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

// ---- Battlefield and season ----

class BattlefieldTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ctrl().SetHost(&host);
    // With pictures of 4 x 4, one pixel covers 2 x 2 units of the map.
    data::Setup::Instance().controller.MapSize.assign(10, engine::Vec2(8, 8));  // terrain pictures of 4 x 4
    World().CurrentTime = 3;
    // May is summer, so these tests find their picture under "夏".
    World().system.Month = 5;
  }
  void TearDown() override {
    Ctrl().SetHost(nullptr);
    CoreTest::TearDown();
  }
  engine::Image& Picture(const std::string& season, Rgba fill) {
    // Replaces a picture the season already has. The returned reference is the stored image
    // itself, so single pixels can still be changed.
    engine::Image& picture = host.pictures[season] = engine::Image(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) picture.SetRgba(x, y, fill);
    return picture;
  }
  FakeHost host;
};

TEST_F(BattlefieldTest, TerrainColours) {
  struct Case {
    const char* what;
    Rgba pixel;
    int type;
  };
  // An exact match comes first and includes the opacity; otherwise the nearest colour wins. Since
  // the distance leaves opacity out, the road at 0xFE is still at distance 0 from its own colour.
  const Case cases[] = {
      {"road", {0x00, 0xAB, 0x00, 0xFF}, 5},
      {"road, not quite opaque, is found by distance", {0x00, 0xAB, 0x00, 0xFE}, 5},
      {"great wall", {0xFF, 0x00, 0xFF, 0xFF}, 11},
      {"near the pass colour", {0x02, 0xC0, 0xF8, 0xFF}, 10},
      {"black is nearest to the mountains", {0, 0, 0, 0xFF}, 4},
      {"white is nearest to the palace", {0xFF, 0xFF, 0xFF, 0xFF}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture("夏", c.pixel);
    EXPECT_EQ(Ctrl().CheckWarScene({0, 0, 0}), c.type);
    // The answer is also kept in the controller, so both have to agree.
    EXPECT_EQ(Ctrl().WarScene, c.type);
  }
  EXPECT_EQ(host.asked, std::make_pair(3, std::string("夏")));
  EXPECT_EQ(campaign::Controller::WarSceneName(5), "道路");
  EXPECT_EQ(campaign::Controller::WarSceneName(0), "不明");
}

TEST_F(BattlefieldTest, PointsReadTheirOwnPixel) {
  engine::Image& picture = Picture("夏", {0xFF, 0x87, 0x00, 0xFF});  // plains
  picture.SetRgba(0, 3, {0x00, 0x00, 0xFF, 0xFF});                   // ships, bottom-left on the map
  picture.SetRgba(3, 0, {0xBB, 0xB7, 0xB7, 0xFF});                   // snow, top-right on the map
  struct Case {
    engine::Vec3 pos;
    int type;
  };
  // The map runs from -4 to 4 with y upwards, while picture rows count from the top. For x = -3
  // the column is (-3 + 4) / 2 = 0.5, cut to 0; for 3.9 it is 3.95, cut to 3. Points off the map
  // are held to the border pixel, so (-50, -50) reads the bottom-left corner.
  const Case cases[] = {{{-4, -4, 0}, 3}, {{-3, -3, 0}, 3},   {{3.9f, 3.9f, 0}, 8},
                        {{0, 0, 0}, 6},   {{-50, -50, 0}, 3}, {{50, 50, 0}, 8}};
  for (const Case& c : cases) EXPECT_EQ(Ctrl().CheckWarScene(c.pos), c.type) << c.pos.x << ", " << c.pos.y;
}

TEST_F(BattlefieldTest, NoPictureNoSeasonNoBattlefield) {
  Picture("春", {0x00, 0xAB, 0x00, 0xFF});
  // A leftover from an earlier battle: a failed lookup must overwrite it with 0, not leave it
  // standing.
  Ctrl().WarScene = 7;
  EXPECT_EQ(Ctrl().CheckWarScene({0, 0, 0}), 0);  // May: summer has no picture
  EXPECT_EQ(Ctrl().WarScene, 0);
  World().system.Month = 2;
  EXPECT_EQ(Ctrl().CheckWarScene({0, 0, 0}), 5);
  World().system.Month = 13;
  EXPECT_EQ(Ctrl().CheckWarScene({0, 0, 0}), 0);
  // Back to a month that has a picture, so that the missing map size is the one reason left for a
  // 0.
  World().system.Month = 2;
  data::Setup::Instance().controller.MapSize.clear();  // a scenario without map size reads no picture
  EXPECT_EQ(Ctrl().CheckWarScene({0, 0, 0}), 0);
}

TEST_F(CoreTest, ColourDistance) {
  // Black against white is the largest distance and comes out as 1. The opacities differ in both
  // checks without changing either result.
  EXPECT_FLOAT_EQ(campaign::Controller::Difference({0, 0, 0, 255}, {255, 255, 255, 0}), 1.0f);
  EXPECT_FLOAT_EQ(campaign::Controller::Difference({10, 20, 30, 0}, {10, 20, 30, 255}), 0.0f);
}

TEST_F(CoreTest, Seasons) {
  // The first and last month of each quarter, and the months just outside the year, which give "无"
  // instead of an error.
  const std::pair<int, const char*> cases[] = {{0, "无"}, {1, "春"}, {3, "春"},  {4, "夏"},  {6, "夏"},
                                               {7, "秋"}, {9, "秋"}, {10, "冬"}, {12, "冬"}, {13, "无"}};
  for (const auto& [month, season] : cases) {
    World().system.Month = month;
    EXPECT_EQ(Ctrl().GetSeason(), season) << month;
  }
}

// ---- Army sizes ----

TEST_F(CoreTest, PlayerArmySize) {
  struct Case {
    int cityAddOne, cities, difficulty;
    int expected;
  };
  // At least 5; at most 7, 6, 5 by difficulty.
  const Case cases[] = {{8, 0, 0, 5},  {8, 7, 0, 5},  {8, 16, 0, 7}, {8, 16, 1, 6},
                        {8, 40, 2, 5}, {0, 40, 0, 5}, {-8, 16, 0, 5}};
  // The sizes fit 5 plus one for each full cityAddOne cities, then the cap: 16 / 8 gives 7, cut to
  // 6 at difficulty 1, and 7 cities add nothing. A step of 0 must not be divided by; it and a
  // negative one give the minimum.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cityAddOne) + " per city, " + std::to_string(c.cities) + " cities");
    data::Info::Reset();
    AddKing("甲");
    // AddCity also enters the city in its ruler's own list, so the ruler really holds that many.
    for (int i = 0; i < c.cities; ++i) AddCity("城" + std::to_string(i), "甲", 1000);
    Rules().playerArmyCityAddOne = c.cityAddOne;
    Ctrl().difficulty = c.difficulty;
    EXPECT_EQ(Ctrl().GetPlayerArmyGeneralNum(), c.expected);
  }
}

TEST_F(CoreTest, ComputerArmySize) {
  struct Case {
    int yearAddOne, years, difficulty;
    int expected;
  };
  // At least 3; at most 6, 7, 8 by difficulty.
  const Case cases[] = {{1, 0, 0, 3}, {1, 2, 0, 5},  {1, 10, 0, 6}, {1, 10, 2, 8},
                        {3, 8, 2, 5}, {0, 10, 2, 3}, {1, -5, 0, 3}};
  // Selects the scenario whose first year, entry 2 of timeYear, the years are counted from.
  World().CurrentTime = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.years) + " years");
    Rules().aiArmyYearAddOne = c.yearAddOne;
    // Set relative to the scenario's start, so the case holds whatever that year is. The size
    // grows by one per full yearAddOne years: 8 / 3 adds 2 to the base of 3, and 10 / 1 would give
    // 13 but is capped. A date before the start gives the minimum.
    World().system.Year = Ctrl().timeYear()[2] + c.years;
    Ctrl().difficulty = c.difficulty;
    EXPECT_EQ(Ctrl().GetAiArmyGeneralNum(), c.expected);
  }
}

}  // namespace
}  // namespace campaigntest
