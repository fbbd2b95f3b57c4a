// Whole wars from the map back to the map, without a window, on the first scenario at game speed 20: an army
// of three sent at a neighbouring computer city, and two armies of three meeting on a road. A scripted player
// continues the announcement, sends each pair into battle from the front, presses the war button of the
// pre-battle screen and lets the real battle run with its dialogues tapped on and its command menu closed, bout
// after bout, until the war is settled and the map runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../map/MapSceneTestSupport.h"
#include "SurrenderStandIn.h"
#include "WarPlay.h"
#include "battle/WarScene.h"
#include "campaign/Invariants.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "prepare/PrepareScene.h"
#include "prepare/ToWarScene.h"

namespace {

namespace InfoBean = data::InfoBean;
using campaign::War;

class WarFromMapTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::World& world = engine::World::Instance();
    world.RegisterScene("ToWar", ToWarScene::Build);
    world.RegisterScene("Prepare", PrepareScene::Build);
    world.RegisterScene("War", battle::BuildWarScene);
    world.RegisterScene("Surrender", testsupport::BuildSurrenderStandIn);
    ToWarScene::ToWarSceneController::randLeft = false;
  }

  // An army of the first `count` generals of city c, moved out of the city as an expedition moves them,
  // standing at the map point with a marker of the running map.
  InfoBean::Army& ArmyFrom(MapScene::MapSceneController& map, int c, int count, engine::Vec2 at) {
    InfoBean::City& city = World().GetCityInfo(c);
    auto army = std::make_unique<InfoBean::Army>();
    army->King = city.King;
    army->Start = city.Name;
    InfoBean::Army& added = *army;
    World().armys.push_back(std::move(army));
    std::vector<std::string> names;
    for (const auto& [name, idx] : city.Generals)
      if (static_cast<int>(names.size()) < count && name != city.King) names.push_back(name);
    for (const std::string& name : names)
      Ctrl().MoveGeneral(World().GetGeneralInfo(World().generalIdx.At(name)), city, added);
    Ctrl().FindArmyMajor(added);
    Ctrl().FindArmyWise(added);
    if (!city.Generals.Empty()) {
      Ctrl().FindCityMajor(c);
      Ctrl().FindCityWise(c);
    }
    MapScene::LinkMarker(added, map.CreateArmyMarker());
    host.InitArmyInfo(c, added);
    added.Pos = at;
    return added;
  }

  // One frame of the scripted player on whatever screen is up.
  void Play() {
    host.AnswerAll();
    if (ui::SceneLoader::IsSwitching()) return;
    ui::Misc& hub = *ui::Misc::Instance();
    ui::Common::DialoguePanel& dialogue = *hub.dialoguePanel;
    if (dialogue.IsOpen()) {
      if (dialogue.exitBtn->interactable()) {
        if (dialogue.isLogging) dialogue.exitBtn->Click();
        dialogue.exitBtn->Click();
      }
      return;
    }
    engine::World& world = engine::World::Instance();
    if (auto* front = world.FindFirst<ToWarScene::ToWarSceneView>()) {
      if (front->InPanel()) return;
      engine::ui::Button& battle = *front->menuBtnList.at(ToWarScene::ToWarSceneView::kBattle);
      if (battle.interactable()) {
        battle.Click();
        return;
      }
      gametest::PlaceNextFrontGeneral(*front);
      return;
    }
    if (auto* prepare = world.FindFirst<PrepareScene::PrepareSceneView>()) {
      if (prepare->warBtn && prepare->warBtn->GetObject().activeSelf()) {
        ++warButtons;
        prepare->warBtn->Click();
      }
      return;
    }
    if (auto* ctrl = world.FindFirst<WarScene::WarSceneController>(); ctrl && ++battleFrames % 10 == 0)
      gametest::AnswerBattle(*ctrl);
  }

  // Plays until the war has come back to the map; false when it never did.
  bool PlayWar() {
    for (int frame = 0; frame < 200000; ++frame) {
      Play();
      Run(1);
      if (warButtons > 0 && !ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == ui::SceneType::Map)
        return true;
    }
    return false;
  }
  // The map reopened after the war runs on, and the world is consistent.
  void ExpectMapRunsOn() {
    EXPECT_FALSE(War::Instance().isWarOver) << "the map has taken the war's end";
    auto* reopened = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
    ASSERT_NE(reopened, nullptr);
    const int64_t stepped = reopened->SteppedFrames();
    for (int i = 0; i < 120; ++i) {
      Play();
      Run(1);
    }
    EXPECT_GT(reopened->SteppedFrames(), stepped) << "the map resumed";
    for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
  }
  bool Present(const InfoBean::Army* a) const {
    return std::any_of(World().armys.begin(), World().armys.end(), [a](const auto& p) { return p.get() == a; });
  }

  int warButtons = 0;
  long long battleFrames = 0;
};

TEST_F(WarFromMapTest, AnArmySentAtAComputerCityFightsForItUntilTheWarIsSettled) {
  Ctrl().gameSpeed = 20;
  MapScene::MapSceneController& map = Open(3);
  map.SetResume();
  // A city of the player's next to one of another ruler that has generals to defend it.
  int own = -1, target = -1;
  for (int c = 0; c < World().CityCount() && target < 0; ++c) {
    const InfoBean::City& city = World().GetCityInfo(c);
    if (city.King != PlayerName() || city.Generals.Count() < 4) continue;
    for (int n : Graph().nearCity[static_cast<size_t>(c)]) {
      const InfoBean::City& next = World().GetCityInfo(n);
      if (!next.King.empty() && next.King != PlayerName() && next.Generals.Count() > 0) {
        own = c;
        target = n;
        break;
      }
    }
  }
  ASSERT_GE(target, 0) << "the first scenario has a front line";
  const std::string targetName = World().GetCityInfo(target).Name;
  const std::string defender = World().GetCityInfo(target).King;
  InfoBean::Army& army = ArmyFrom(map, own, 3, Graph().cityPos[static_cast<size_t>(own)]);
  const InfoBean::Army* sent = &army;
  army.End = targetName;
  host.InitPathPoint(army);
  host.SetRunning(army);
  for (const std::string& problem : campaign::CheckInvariants()) FAIL() << "before the war: " << problem;

  ASSERT_TRUE(PlayWar()) << "the war came back to the map";
  EXPECT_EQ(War::Instance().type, 0) << "the player's army attacked a city";
  EXPECT_GE(warButtons, 1);
  const std::string holder = World().GetCityInfo(target).King;
  if (holder == PlayerName())
    EXPECT_NE(holder, defender) << "the city changed hands";
  else
    EXPECT_TRUE(!Present(sent) || sent->State == 3) << "the beaten army is gone or flees";
  ExpectMapRunsOn();
}

TEST_F(WarFromMapTest, AWarIsPlayedFromTheMapThroughBattlesBackToTheMap) {
  Ctrl().gameSpeed = 20;
  MapScene::MapSceneController& map = Open(5);
  map.SetResume();
  const engine::Vec2 ground = OpenGround();
  InfoBean::Army& mine = ArmyFrom(map, CityOf(true), 3, ground);
  InfoBean::Army& theirs = ArmyFrom(map, CityOf(false), 3, {ground.x + 3, ground.y});
  const InfoBean::Army* minePtr = &mine;
  const InfoBean::Army* theirsPtr = &theirs;
  for (const std::string& problem : campaign::CheckInvariants()) FAIL() << "before the war: " << problem;

  Run(2);
  ASSERT_TRUE(map.IsWar());
  bool reachedMapAgain = false;
  for (int frame = 0; frame < 200000 && !reachedMapAgain; ++frame) {
    Play();
    Run(1);
    reachedMapAgain =
        warButtons > 0 && !ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == ui::SceneType::Map;
  }
  ASSERT_TRUE(reachedMapAgain) << "the war came back to the map";
  EXPECT_GE(warButtons, 2) << "bout after bout";
  War& war = War::Instance();
  EXPECT_FALSE(war.isWarOver) << "the map has taken the war's end";
  const bool leftOut = std::none_of(war.leftFlag.begin(), war.leftFlag.end(), [](bool f) { return f; });
  const bool rightOut = std::none_of(war.rightFlag.begin(), war.rightFlag.end(), [](bool f) { return f; });
  EXPECT_TRUE(leftOut || rightOut) << "one side has nobody left";

  // The beaten army is gone from the map or flees; the map runs on.
  auto present = [&](const InfoBean::Army* a) {
    return std::any_of(World().armys.begin(), World().armys.end(), [a](const auto& p) { return p.get() == a; });
  };
  const InfoBean::Army* beaten = leftOut ? theirsPtr : minePtr;
  if (present(beaten)) EXPECT_EQ(beaten->State, 3) << "the beaten army flees";
  auto* reopened = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(reopened, nullptr);
  const int64_t stepped = reopened->SteppedFrames();
  for (int i = 0; i < 120; ++i) {
    Play();
    Run(1);
  }
  EXPECT_GT(reopened->SteppedFrames(), stepped) << "the map resumed";
  for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
}

}  // namespace
