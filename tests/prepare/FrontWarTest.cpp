// Whole wars of the first scenario on the battle front, one of each kind, fought by a stand-in battle until
// one side has nobody left: the scenes follow one another behind the loader's fades, the war is settled once,
// the world stays consistent and the map takes the war's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RealData.h"
#include "SurrenderStandIn.h"
#include "WarPlay.h"
#include "campaign/Controller.h"
#include "campaign/Invariants.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "campaign/WarReturn.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "prepare/ToWarScene.h"
#include "ui/assets/Bundle.h"
#include "ui/base/SceneBase.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace {

namespace InfoBean = data::InfoBean;
using campaign::War;
using campaign::WarSide;

struct WarRun {
  int battles = 0;
  int mapOpened = 0;
  int warOverSeen = 0;
  int surrenders = 0;
};
// The scene behaviours are created without a link to the fixture, so they reach its counters
// through this pointer. SetUp points it at run_, and the destructor clears it before run_ goes
// away.
WarRun* run = nullptr;

// The battle stand-in: the side drawn loses, his HP at 0; his flag is cleared and the generals restored, as the
// battle does, and the battle front opens again.
class StandInBattle final : public ui::SceneBase {
 protected:
  void Update() override {
    // Waits for the fade into this scene to end before asking for the next switch. done_ limits
    // each opened battle to one bout, although Update runs again while the scene fades out.
    if (done_ || ui::SceneLoader::IsSwitching()) return;
    done_ = true;
    ++run->battles;
    War& war = War::Instance();
    // The range excludes its upper end, so the draw is 0 or 1: 1 beats the enemy on the left, 0
    // the player on the right.
    war.loseSide = campaign::Controller::Instance().Random().Range(0, 2) ? WarSide::Left : WarSide::Right;
    InfoBean::General* loser = war.loseSide == WarSide::Left ? war.leftGeneral : war.rightGeneral;
    if (loser) loser->HP = 0;
    // The ids are positions in each side's list and index the flags directly. A cleared flag takes
    // that general out of later bouts, which is what brings the war to an end.
    if (war.loseSide == WarSide::Left)
      war.leftFlag[static_cast<size_t>(war.leftId)] = false;
    else
      war.rightFlag[static_cast<size_t>(war.rightId)] = false;
    war.RecGeneral();
    ui::SceneLoader::LoadScene(campaign::SceneType::ToWar);
  }

 private:
  bool done_ = false;
};

// The map's part of a war's end: it takes isWarOver and clears it.
class StandInMap final : public ui::SceneBase {
 protected:
  void Start() override {
    // Counted before the check of isWarOver, so a map opened without a finished war shows up as a
    // difference between mapOpened and warOverSeen.
    ++run->mapOpened;
    War& war = War::Instance();
    if (!war.isWarOver) return;
    ++run->warOverSeen;
    war.isWarOver = false;
    campaign::LevelUpMessages(war);
    if (campaign::BossBonusDue(war)) campaign::ApplyBossBonus(war);
  }
};

class FrontWarTest : public testsupport::RealDataTest<::testing::Test> {
 protected:
  FrontWarTest() : savedSetup_(data::Setup::Instance()) { Reset(); }
  ~FrontWarTest() override {
    Reset();
    data::Setup::Instance() = savedSetup_;
    run = nullptr;
  }
  // Also called by the test between two wars. It drops the data tables, so city pointers taken
  // earlier must not be used afterwards.
  static void Reset() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    campaign::RoadGraph::Current().Clear();
    War::Reset();
    data::Info::Reset();
    data::Setup::Instance() = data::Setup();
    ui::Bundle::Clear();
    ToWarScene::ToWarSceneController::randLeft = false;
  }

  void SetUp() override {
    RealDataTest::SetUp();
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::InstallLoadStep();
    testsupport::LoadScenarioTables(0);
    data::Info& info = data::Info::Instance();
    // The roads are built from the loaded tables, so this has to follow LoadScenarioTables.
    campaign::RoadGraph::Current().Build(info, campaign::Controller::Instance().MapSizeOf(0));
    run = &run_;
    ui::HubLayout::Build();
    engine::World& world = engine::World::Instance();
    world.RegisterScene("ToWar", ToWarScene::Build);
    world.RegisterScene("Surrender", [](engine::Scene& scene) {
      ++run->surrenders;
      testsupport::BuildSurrenderStandIn(scene);
    });
    world.RegisterScene("Prepare",
                        [](engine::Scene&) { engine::Object::Create("Battle")->AddBehaviour<StandInBattle>(); });
    world.RegisterScene("Map", [](engine::Scene&) { engine::Object::Create("Map")->AddBehaviour<StandInMap>(); });
    // The player's ruler holds the city with the most generals; the enemy is the ruler of the next biggest.
    for (int c = 0; c < info.CityCount(); ++c) {
      InfoBean::City& city = info.GetCityInfo(c);
      // Relies on mine_ being null on entry; a pointer left from an earlier war would refer to
      // tables that have been reset.
      if (!city.King.empty() && (!mine_ || city.Generals.Count() > mine_->Generals.Count())) mine_ = &city;
    }
    for (int c = 0; c < info.CityCount(); ++c) {
      InfoBean::City& city = info.GetCityInfo(c);
      if (!city.King.empty() && city.King != mine_->King &&
          (!theirs_ || city.Generals.Count() > theirs_->Generals.Count()))
        theirs_ = &city;
    }
    ASSERT_TRUE(mine_ && theirs_);
    // Armies take three generals, so four is the least that leaves someone behind to hold the
    // city.
    ASSERT_GE(mine_->Generals.Count(), 4);
    ASSERT_GE(theirs_->Generals.Count(), 4);
    info.PlayerKing = info.kingIdx.At(mine_->King);
    // The world must be consistent before the war, so that problems found afterwards can be put
    // down to the war.
    ASSERT_TRUE(campaign::CheckInvariants().empty());
  }

  // An army of the city's first generals (the rest stay to hold it).
  InfoBean::Army& ArmyFrom(InfoBean::City& city, int count) {
    data::Info& info = data::Info::Instance();
    auto army = std::make_unique<InfoBean::Army>();
    army->King = city.King;
    army->Start = city.Name;
    InfoBean::Army& added = *army;
    info.armys.push_back(std::move(army));
    // The names are collected first because MoveGeneral takes generals out of the city, which
    // would change the container during the loop.
    std::vector<std::string> names;
    for (const auto& [name, idx] : city.Generals)
      if (static_cast<int>(names.size()) < count) names.push_back(name);
    for (const std::string& name : names)
      campaign::Controller::Instance().MoveGeneral(info.GetGeneralInfo(info.generalIdx.At(name)), city, added);
    campaign::Controller::Instance().FindArmyMajor(added);
    campaign::Controller::Instance().FindArmyWise(added);
    // The city's major or strategist may have left with the army, so both are chosen again unless
    // nobody remains. Sequence counts from 1 and the calls take an index, hence the - 1.
    if (!city.Generals.Empty()) {
      campaign::Controller::Instance().FindCityMajor(city.Sequence - 1);
      campaign::Controller::Instance().FindCityWise(city.Sequence - 1);
    }
    return added;
  }

  // A band of three generals not yet in play.
  data::Boss& Band() {
    data::Info& info = data::Info::Instance();
    auto band = std::make_unique<data::Boss>();
    band->King = info.Kings().At(info.KingCount() - 1).Name;
    band->Type = 3;
    for (int i = 0; i < info.GeneralCount() && band->Generals.size() < 3; ++i) {
      InfoBean::General& g = info.Generals().At(i);
      // Takes generals who serve no ruler and are not yet in play, so the band does not pull
      // anyone out of a city or an army.
      if (g.Status == "未" && g.King.empty() && g.Active != 0) band->Generals.push_back(g.Name);
    }
    band->Major = band->Generals.at(0);
    band->Wise = band->Generals.at(1);
    data::Boss& added = *band;
    info.bosses.push_back(std::move(band));
    return added;
  }

  // Plays the war to its end like a player who taps every dialogue on, picks the first general still
  // available after a lost bout and always sends the pair into battle.
  void Fight() {
    ASSERT_TRUE(ui::SceneLoader::LoadScene(campaign::SceneType::ToWar));
    ui::Misc& hub = *ui::Misc::Instance();
    // The limit keeps a stuck war from looping forever. mapOpened then stays 0 and
    // ExpectSettledOnce reports it.
    for (int frame = 0; frame < 40000 && run_.mapOpened == 0; ++frame) {
      app.Step(1);
      if (ui::SceneLoader::IsSwitching()) continue;
      ui::Common::DialoguePanel& dialogue = *hub.dialoguePanel;
      if (dialogue.IsOpen()) {
        if (dialogue.exitBtn->interactable()) {
          // While the line is still being typed, the first click completes it and the second one
          // taps on.
          if (dialogue.isLogging) dialogue.exitBtn->Click();
          dialogue.exitBtn->Click();
        }
        continue;
      }
      auto* view = engine::World::Instance().FindFirst<ToWarScene::ToWarSceneView>();
      // The view is absent while another scene is open, so those frames just pass.
      if (!view || view->InPanel()) continue;
      engine::ui::Button& battle = *view->menuBtnList.at(ToWarScene::ToWarSceneView::kBattle);
      if (battle.interactable()) {
        battle.Click();
        continue;
      }
      // The battle button is off when the player's selected general is beaten. Another one is
      // placed here, and a later frame clicks the button.
      gametest::PlaceNextFrontGeneral(*view);
    }
    // Extra frames after the map has opened, so that a second opening would still be counted.
    for (int i = 0; i < 30; ++i) app.Step(1);
  }

  void ExpectSettledOnce() {
    EXPECT_GT(run_.battles, 0);
    EXPECT_EQ(run_.mapOpened, 1);
    EXPECT_EQ(run_.warOverSeen, 1);
    War& war = War::Instance();
    EXPECT_FALSE(war.isWarOver);
    // A side is out when none of its flags is true; an empty list counts as out as well.
    const bool leftOut = !std::count(war.leftFlag.begin(), war.leftFlag.end(), true);
    const bool rightOut = !std::count(war.rightFlag.begin(), war.rightFlag.end(), true);
    EXPECT_TRUE(leftOut || rightOut);
    for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
    for (const InfoBean::General* g : war.leftGeneralList) EXPECT_FALSE(g->IsPrion) << g->Name;
  }

  engine::App app{engine::AppConfig::Headless()};
  WarRun run_;
  InfoBean::City* mine_ = nullptr;
  InfoBean::City* theirs_ = nullptr;

 private:
  data::Setup savedSetup_;
};

TEST_F(FrontWarTest, EveryKindOfWarIsFoughtToItsEndAndSettledOnce) {
  // Summed outside the loops, because run_ is cleared for every war.
  int captivesScreens = 0;
  for (int kind = 0; kind < 4; ++kind) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", seed " + std::to_string(seed));
      // The order matters: the old war is torn down and the singletons reset, then the counters
      // and city pointers are cleared, and SetUp fills them again.
      TearDown();
      Reset();
      run_ = WarRun();
      mine_ = theirs_ = nullptr;
      SetUp();
      engine::Random::Seed(seed);
      War& war = War::Instance();
      // The case numbers equal the values expected in war.type. The enemy is on the left: in kinds
      // 1 to 3 he is passed first, as the attacker, the opposing army or the band.
      switch (kind) {
        case 0: war.AttackWar(ArmyFrom(*mine_, 3), *theirs_); break;
        case 1: war.DefenseWar(ArmyFrom(*theirs_, 3), *mine_); break;
        case 2: war.ArmyWar(ArmyFrom(*theirs_, 3), ArmyFrom(*mine_, 3)); break;
        case 3: war.BossWar(Band(), ArmyFrom(*mine_, 3)); break;
      }
      ASSERT_EQ(war.type, kind);
      Fight();
      ExpectSettledOnce();
      if (kind == 3) EXPECT_EQ(run_.surrenders, 0) << "a band is never taken";
      captivesScreens += run_.surrenders;
    }
  }
  // Checked over all 4 x 3 = 12 wars, since a single war may well end without captives.
  EXPECT_GT(captivesScreens, 0) << "some war ends with captives";
}

}  // namespace
