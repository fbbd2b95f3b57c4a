// The player's path through the whole game, headless from the launcher with a scripted player: the title, a
// new game, internal affairs, the map, a won war (battle front, preparation, battle, captives) back to the
// map, a save continued from the title, and the mod editor; and a year end that brings a tournament, whose
// duels are skipped, and internal affairs again; and a save one war from victory, continued to the ending and
// the title. Each screen reached is drawn once and checked not to be blank, and every picture the screens ask
// for on the way is the game's own (generated or packaged), never a placeholder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RealData.h"
#include "ScreenshotSupport.h"
#include "SoundSet.h"
#include "TempFolder.h"
#include "WarPlay.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/Invariants.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Texture.h"
#include "engine/ui/RectTransform.h"
#include "frontend/ContinueScene.h"
#include "frontend/LaunchScene.h"
#include "frontend/StartScene.h"
#include "frontend/TimeScene.h"
#include "main/GameRoot.h"
#include "map/CityPanels.h"
#include "map/MapScene.h"
#include "prepare/PrepareScene.h"
#include "prepare/ToWarScene.h"
#include "scenes/IaOtherPanel.h"
#include "scenes/IaScene.h"
#include "scenes/SoloScene.h"
#include "scenes/SurrenderScene.h"
#include "scenes/VictoryScene.h"
#include "ui/ads/ADUtils.h"
#include "ui/assets/Sound.h"
#include "ui/common/DialoguePanel.h"
#include "ui/common/KingPanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SaveHost.h"
#include "ui/hub/SceneLoader.h"

namespace {

namespace InfoBean = data::InfoBean;
using campaign::SceneType;
using campaign::War;

class WholePathTest : public ::testing::Test {
 protected:
  engine::App& App() { return root->app(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      App().Step(1);
      Watch();
    }
  }
  // Notes the scene up now and draws it once, when it has settled.
  void Watch() {
    SceneType now = ui::SceneLoader::currentScene;
    if (ui::SceneLoader::IsSwitching()) {
      settled = 0;
      return;
    }
    if (++settled < 30 || shot.count(now)) return;
    shot.insert(now);
    auto picture = engine::Screenshot::Capture(App());
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    const engine::Image& image = picture.Value();
    std::string name = "whole_path_" + std::string(campaign::SceneName(now)) + ".png";
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / name).string()));
    EXPECT_GT(uitest::DistinctColours(image, 0, 0, image.Width(), image.Height(), 2), 12) << name << " is blank";
  }
  // Draws what is up now once it has settled, under a name of its own (the hub's screens over a scene).
  void Shoot(const std::string& name) {
    auto picture = engine::Screenshot::Capture(App());
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    EXPECT_TRUE(picture.Value().SavePng((std::filesystem::temp_directory_path() / ("whole_path_" + name + ".png")).string()));
  }
  // The rulers overview with its small map, the item screen and the general detail screen, each opened over
  // internal affairs, drawn and closed again.
  void VisitHubScreens() {
    ui::Misc& hub = *ui::Misc::Instance();
    struct Screen {
      const char* name;
      ui::PanelBase* panel;
      int arg;
    } screens[] = {{"Rulers", hub.kingPanel.Get(), -1}, {"Items", hub.morvuPanel.Get(), -1},
                   {"Detail", hub.generalPanel.Get(), PlayerGeneral()}};
    for (const Screen& screen : screens) {
      ASSERT_NE(screen.panel, nullptr) << screen.name;
      if (screen.arg >= 0)
        screen.panel->OpenPanel(screen.arg);
      else
        screen.panel->OpenPanel();
      // The overview with the player's realm chosen: his cities lit on the small map.
      if (screen.panel == hub.kingPanel.Get()) hub.kingPanel->OnSelectKing(Db().PlayerKing);
      Step(40);
      EXPECT_TRUE(screen.panel->IsOpen()) << screen.name;
      Shoot(screen.name);
      for (int i = 0; i < 4 && screen.panel->IsOpen(); ++i) {
        screen.panel->ClosePanel();
        Step(20);
      }
    }
  }
  // The ruler's own general.
  static int PlayerGeneral() {
    const std::string& name = Db().PlayerInfo().Name;
    for (int i = 0; i < Db().GeneralCount(); ++i)
      if (Db().GetGeneralInfo(i).Name == name) return i;
    return 0;
  }
  // The pictures asked for since the start that neither assets folder had.
  static std::vector<std::string> PlaceholdersShown() {
    std::vector<std::string> shown;
    for (const std::string& key : engine::Assets::Missing()) {
      // A frame list is read up to its first missing number: "<list>_4" after "<list>_3" ends it.
      if (size_t cut = key.rfind('_'); cut != std::string::npos && cut + 1 < key.size()) {
        const std::string number = key.substr(cut + 1);
        if (number.find_first_not_of("0123456789") == std::string::npos && number != "0" &&
            engine::Assets::Exists(key.substr(0, cut + 1) + std::to_string(std::stoi(number) - 1)))
          continue;
      }
      shown.push_back(key);
    }
    return shown;
  }
  void ExpectNoPlaceholders() {
    if (!GAME_ART_GENERATED) return;  // a build that drew no pictures has only placeholders
    for (const std::string& key : PlaceholdersShown()) ADD_FAILURE() << "no picture for \"" << key << "\"";
  }
  void GoTo(SceneType type) {
    ASSERT_TRUE(ui::SceneLoader::LoadScene(type));
    Step(25);
    ASSERT_EQ(ui::SceneLoader::currentScene, type);
  }
  void Settle() { Step(35); }
  static data::Info& Db() { return data::Info::Instance(); }
  static campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }

  // Every sound and music key of the run so far has its file, when the build made the sound set.
  void ExpectTheRunWasHeard() {
    if (!testsupport::HasSoundSet()) return;
    testsupport::ExpectEveryAskedKeyHasAFile();
    EXPECT_FALSE(testsupport::PlayedKeys().empty());
  }
  // The plays of keys starting with `prefix` (music or a cue), with the volume each was started at.
  static std::vector<engine::AudioCall> Plays(std::string_view prefix) {
    std::vector<engine::AudioCall> plays;
    if (const engine::NullAudioBackend* recorder = engine::Audio::Recorder())
      for (const engine::AudioCall& c : recorder->calls())
        if (c.kind == engine::AudioCall::Kind::Play && c.key.rfind(prefix, 0) == 0) plays.push_back(c);
    return plays;
  }

  void AnswerAll() {
    for (int i = 0; i < 200 && gametest::AnswerHub(); ++i) Step(5);
  }

  // From the title, the continue screen loads a slot and internal affairs opens.
  void ContinueSlot(int slot) {
    GoTo(SceneType::Continue);
    auto* slots = engine::World::Instance().FindFirst<ContinueScene::ContinueSceneView>();
    ASSERT_NE(slots, nullptr);
    slots->OnSelectRecord(slot);
    slots->OnSureBtn();
    Step(25);
    ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
    AnswerAll();
  }
  // The map opened and settled, with the city panel of its first entry closed; nullptr when it did not open.
  MapScene::MapSceneController* OpenMap() {
    GoTo(SceneType::Map);
    Settle();
    auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
    EXPECT_NE(map, nullptr);
    if (!map) return nullptr;
    gametest::CloseCityPanel(*map);
    Step(2);
    return map;
  }

  // One frame of the scripted player during the war.
  void PlayWar() {
    if (ui::SceneLoader::IsSwitching() || gametest::AnswerHub()) return;
    engine::World& world = engine::World::Instance();
    if (auto* front = world.FindFirst<ToWarScene::ToWarSceneView>()) {
      if (front->InPanel()) return;
      engine::ui::Button& battle = *front->menuBtnList.at(ToWarScene::ToWarSceneView::kBattle);
      if (battle.interactable()) {
        if (settled > 30) battle.Click();
        return;
      }
      gametest::PlaceNextFrontGeneral(*front);
      return;
    }
    if (auto* prepare = world.FindFirst<PrepareScene::PrepareSceneView>()) {
      if (settled > 30 && prepare->warBtn && prepare->warBtn->GetObject().activeSelf()) prepare->warBtn->Click();
      return;
    }
    if (auto* captives = world.FindFirst<SurrenderScene::SurrenderSceneView>()) {
      SurrenderScene::SurrenderSceneController& ctrl = *captives->sceneCtrl;
      if (ctrl.IsOver() || settled < 30) return;
      captives->menuPanel->menuBtnList.at(SurrenderScene::MenuPanel::Recruit)->Click();
      return;
    }
    if (auto* ctrl = world.FindFirst<WarScene::WarSceneController>(); ctrl && ++battleFrames % 10 == 0)
      gametest::AnswerBattle(*ctrl);
  }

  // An army of two of the player's generals at the hostile city nearest to his own, its defenders worn out.
  void MarchOnANeighbour(MapScene::MapSceneController& map) {
    const int target = gametest::MarchOnNearestNeighbour(map);
    ASSERT_GE(target, 0);
    conquered = Db().GetCityInfo(target).Name;
  }

  // From the launcher to internal affairs of a new game of the first scenario with its first ruler.
  void NewGameFromTheLauncher() {
    game::RootConfig config;
    config.settingsFile = folder.File("Settings.txt");
    config.dataFolder = folder.Path();
    root = std::make_unique<game::GameRoot>(config);
    root->Launch();
    Step(frontend::Launch::kWaitFrames + 25);
    ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Start);
    Settle();
    auto* title = engine::World::Instance().FindFirst<StartScene::StartSceneView>();
    ASSERT_NE(title, nullptr);
    title->startBtn->Click();
    Step(25);
    ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Time);
    Settle();
    auto* newGame = engine::World::Instance().FindFirst<TimeScene::TimeSceneView>();
    ASSERT_NE(newGame, nullptr);
    ASSERT_TRUE(newGame->timePanel->timeBtnList.at(0)->Click());
    newGame->kingListPanel->kingSelect = newGame->kingListPanel->kingList.at(0);
    newGame->OnSure();
    Step(25);
    ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
    AnswerAll();
    Settle();
  }

  // One frame of the scripted player anywhere after internal affairs: the map runs, wars are fought, a due
  // tournament is entered and each of its duels skipped, and internal affairs ends its turn at once.
  void PlayOn() {
    if (ui::SceneLoader::IsSwitching()) return;
    engine::World& world = engine::World::Instance();
    ui::Misc& hub = *ui::Misc::Instance();
    if (auto* solo = world.FindFirst<SoloScene::SoloSceneController>()) {
      sawTournament = true;
      ui::Common::DialoguePanel* main = hub.dialoguePanel.Get();
      engine::ui::Button* jump = main ? main->jumpBtn.Get() : nullptr;
      if (main && main->IsOpen() && jump && jump->GetObject().activeInHierarchy() && jump->interactable()) {
        jump->Click();
        return;
      }
      if (gametest::AnswerHub()) return;
      if (engine::ui::Button* duel = solo->warBtn.Get();
          settled > 30 && duel && duel->GetObject().activeInHierarchy() && duel->interactable())
        duel->Click();
      return;
    }
    if (auto* ia = world.FindFirst<IaScene::IaSceneController>()) {
      if (gametest::AnswerHub() || settled < 30) return;
      engine::ui::Button* solo = ia->soloBtn.Get();
      if (!sawTournament && solo && solo->GetObject().activeInHierarchy()) {
        solo->Click();
        return;
      }
      if (stopInIa) return;
      IaScene::IaMenuPanel* menu = ia->sceneView->iaMenuPanel.Get();
      if (menu && menu->GetObject().activeInHierarchy()) {
        menu->OnMenu(IaScene::IaMenuPanel::EndTurn);
        menu->OnSureOver();
      }
      return;
    }
    if (auto* map = world.FindFirst<MapScene::MapSceneController>()) {
      if (gametest::AnswerHub()) return;
      gametest::CloseCityPanel(*map);
      if (map->isPause && settled > 30) map->SetResume();
      return;
    }
    PlayWar();
  }

  testsupport::TempFolder folder{"whole_path"};
  bool sawTournament = false;
  bool stopInIa = false;
  std::unique_ptr<game::GameRoot> root;
  std::set<SceneType> shot;
  int settled = 0;
  long long battleFrames = 0;
  std::string conquered;
};

TEST_F(WholePathTest, FromTheLauncherThroughAWarASaveAndTheModEditor) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  engine::LogCapture log;
  engine::Assets::ForgetMissing();
  ASSERT_NO_FATAL_FAILURE(NewGameFromTheLauncher());
  ASSERT_NO_FATAL_FAILURE(VisitHubScreens());
  // The desktop has no ads: the reward button stays hidden.
  auto* reward = engine::World::Instance().FindFirst<IaScene::IaOtherPanel>();
  ASSERT_NE(reward, nullptr);
  EXPECT_FALSE(reward->watchAd->GetObject().activeSelf());
  ASSERT_TRUE(ui::SaveHost::Current().Save(1, 0));
  const std::string ruler = Db().PlayerInfo().Name;
  // Volumes of the player's own, so the plays below show they are the ones each sound starts at.
  Ctrl().musicVolume = 0.35f;
  Ctrl().soundVolume = 0.6f;
  ui::Sound::Instance().SetMusicVolume();
  ui::Sound::Instance().SetSoundVolume();
  const size_t playsBefore = engine::Audio::Recorder()->calls().size();

  // The map, and a war on a neighbour.
  GoTo(SceneType::Map);
  Settle();
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(map, nullptr);
  gametest::CloseCityPanel(*map);
  Step(2);
  MarchOnANeighbour(*map);
  GoTo(SceneType::ToWar);
  std::set<SceneType> seen;
  for (int frame = 0; frame < 200000; ++frame) {
    PlayWar();
    Step(1);
    seen.insert(ui::SceneLoader::currentScene);
    if (!ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == SceneType::Map && settled > 60) break;
  }
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Map) << "the war came back to the map";
  for (SceneType type : {SceneType::ToWar, SceneType::Prepare, SceneType::War, SceneType::Surrender})
    EXPECT_TRUE(seen.count(type)) << campaign::SceneName(type) << " was on the war's path";
  EXPECT_EQ(Db().GetCityInfo(Db().cityIdx.At(conquered)).King, ruler) << "the city was taken";
  for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
  // What was heard since: the map's track and then the battle's, at the music volume; the battle's cues
  // (strikes, parries, cries) at the sound volume; every one of them a file of its own length.
  if (testsupport::HasSoundSet()) {
    std::vector<engine::AudioCall> music, cues;
    const auto& calls = engine::Audio::Recorder()->calls();
    for (size_t i = playsBefore; i < calls.size(); ++i)
      if (calls[i].kind == engine::AudioCall::Kind::Play) (calls[i].music ? music : cues).push_back(calls[i]);
    auto played = [&music](std::initializer_list<const char*> keys) {
      for (const engine::AudioCall& c : music)
        for (const char* k : keys)
          if (c.key == k) return true;
      return false;
    };
    EXPECT_TRUE(played({"Music/07", "Music/08", "Music/09"})) << "the map's track";
    EXPECT_TRUE(played({"Music/05", "Music/06"})) << "the battle's track";
    for (const engine::AudioCall& c : music) EXPECT_FLOAT_EQ(c.volume, 0.35f) << c.key;
    EXPECT_GT(cues.size(), 10u) << "the battle sounded";
    for (const engine::AudioCall& c : cues) EXPECT_FLOAT_EQ(c.volume, 0.6f) << c.key;
    std::set<std::string> battleCues;
    for (const engine::AudioCall& c : cues) battleCues.insert(c.key);
    EXPECT_TRUE(battleCues.count("Sound/ACCEPT")) << "the clicks";
    bool fought = false;
    for (const char* k : {"Sound/ATT01", "Sound/ATT02", "Sound/ATT03", "Sound/HIT01", "Sound/HIT02", "Sound/DEFENSE",
                          "Sound/DEFENSE2", "Sound/DEATH", "Sound/DEATH3", "Sound/ARROW"})
      fought = fought || battleCues.count(k);
    EXPECT_TRUE(fought) << "the fighting was heard";
  }

  // Back at the title, the save made in internal affairs is continued.
  GoTo(SceneType::Start);
  GoTo(SceneType::Continue);
  Settle();
  auto* slots = engine::World::Instance().FindFirst<ContinueScene::ContinueSceneView>();
  ASSERT_NE(slots, nullptr);
  slots->OnSelectRecord(1);
  slots->OnSureBtn();
  Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
  AnswerAll();
  EXPECT_EQ(Db().PlayerInfo().Name, ruler);
  EXPECT_NE(Db().GetCityInfo(Db().cityIdx.At(conquered)).King, ruler) << "the save is from before the war";

  // The mod editor, from the new-game screen.
  GoTo(SceneType::Start);
  GoTo(SceneType::Mod);
  Settle();

  for (SceneType type : {SceneType::Start, SceneType::Time, SceneType::IA, SceneType::Map, SceneType::ToWar,
                         SceneType::Prepare, SceneType::War, SceneType::Surrender, SceneType::Continue, SceneType::Mod})
    EXPECT_TRUE(shot.count(type)) << campaign::SceneName(type) << " was drawn";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  ExpectTheRunWasHeard();
  ExpectNoPlaceholders();
  root->ResetGameState();
}

// Resident memory along the path: a fresh title, internal affairs, the map, three wars fought from it, and the
// title again. The figures are printed (and kept in the temporary folder as memory_path.txt) so that they can
// be compared between builds; the title after the wars must stay near the fresh one.
TEST_F(WholePathTest, ResidentMemoryAlongThePathComesBackOnTheTitle) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  std::vector<std::pair<std::string, double>> figures;
  std::string table;
  auto note = [&](const std::string& where) {
    engine::ReleaseUnusedMemory();
    figures.emplace_back(where, engine::ResidentMegabytes());
    table += where + ": " + std::to_string(static_cast<int>(figures.back().second + 0.5)) + " MB, " +
             std::to_string(engine::Texture::LiveCount()) + " pictures of " +
             std::to_string(engine::Texture::LiveBytes() >> 20) + " MB\n";
  };
  ASSERT_NO_FATAL_FAILURE(NewGameFromTheLauncher());
  note("internal affairs");
  ASSERT_TRUE(ui::SaveHost::Current().Save(1, 0));
  GoTo(SceneType::Start);
  Settle();
  note("title, before any war");
  ASSERT_NO_FATAL_FAILURE(ContinueSlot(1));
  for (int war = 1; war <= 3; ++war) {
    MapScene::MapSceneController* map = OpenMap();
    ASSERT_NE(map, nullptr);
    note("map, before war " + std::to_string(war));
    MarchOnANeighbour(*map);
    GoTo(SceneType::ToWar);
    bool sawBattle = false;
    for (int frame = 0; frame < 200000; ++frame) {
      PlayWar();
      Step(1);
      if (ui::SceneLoader::currentScene == SceneType::War && !sawBattle) {
        sawBattle = true;
        Step(60);
        note("battle of war " + std::to_string(war));
      }
      if (!ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == SceneType::Map && settled > 60) break;
    }
    ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Map) << "war " << war << " came back to the map";
    note("map, after war " + std::to_string(war));
  }
  GoTo(SceneType::Start);
  Settle();
  note("title, after three wars");

  std::printf("%s", table.c_str());
  std::ofstream((std::filesystem::temp_directory_path() / "memory_path.txt").string()) << table;
  // Nothing grows from war to war: what a battle loaded goes with it.
  auto at = [&](const std::string& where) {
    for (const auto& [name, mb] : figures)
      if (name == where) return mb;
    ADD_FAILURE() << "no figure for " << where;
    return 0.0;
  };
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed memory in quarantine and adds its shadow: the figures say nothing there.
  (void)at;
#else
  EXPECT_LE(at("map, after war 3"), at("map, after war 1") * 1.1) << table;
  // The hub that lives through every scene keeps what its panels showed (about 22 MB here); a fixed allowance,
  // not a share of the fresh title, since the fresh title holds only what it shows.
  EXPECT_LE(at("title, after three wars"), at("title, before any war") + 28) << table;
#endif
  root->ResetGameState();
}

TEST_F(WholePathTest, AYearEndWithATournamentThenInternalAffairsAgain) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  engine::Assets::ForgetMissing();
  NewGameFromTheLauncher();
  const int year = Db().system.Year;
  // December, and the coming year end brings the first tournament of the scenario (every third year after its
  // start).
  Db().system.Year = year + 2;
  Db().system.Month = 12;
  Ctrl().gameSpeed = 20;
  stopInIa = false;
  std::set<SceneType> seen;
  bool leftIa = false;
  for (int frame = 0; frame < 100000; ++frame) {
    PlayOn();
    Step(1);
    SceneType now = ui::SceneLoader::currentScene;
    seen.insert(now);
    if (now != SceneType::IA) leftIa = true;
    if (sawTournament) stopInIa = true;
    if (sawTournament && leftIa && now == SceneType::IA && !ui::SceneLoader::IsSwitching() && settled > 60) break;
  }
  ASSERT_TRUE(seen.count(SceneType::Map)) << "the turn's end opened the map";
  ASSERT_TRUE(sawTournament) << "the year end announced the tournament";
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::IA) << "the tournament went back to internal affairs";
  EXPECT_EQ(Db().system.Year, year + 3);
  EXPECT_TRUE(shot.count(SceneType::Solo));
  for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
  ExpectTheRunWasHeard();
  ExpectNoPlaceholders();
  root->ResetGameState();
}

TEST_F(WholePathTest, ASaveOneWarFromVictoryContinuedToTheEnding) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  engine::Assets::ForgetMissing();
  NewGameFromTheLauncher();
  // Every rival but the bandits has fallen already, so the next war's return ends the campaign. Each falls
  // as the rules let a ruler fall, his realm going to the bandits, so the world saves and loads.
  data::Info& info = Db();
  for (int k = 0; k + 1 < info.KingCount(); ++k)
    if (k != info.PlayerKing) campaign::Controller::Instance().MoveKing(k);
  ASSERT_TRUE(ui::SaveHost::Current().Save(2, 0));
  root->ResetGameState();

  GoTo(SceneType::Start);
  ASSERT_NO_FATAL_FAILURE(ContinueSlot(2));
  MapScene::MapSceneController* map = OpenMap();
  ASSERT_NE(map, nullptr);
  MarchOnANeighbour(*map);
  GoTo(SceneType::ToWar);
  bool sawEnding = false;
  for (int frame = 0; frame < 200000; ++frame) {
    if (auto* ending = engine::World::Instance().FindFirst<VictoryScene::VictorySceneController>()) {
      sawEnding = true;
      if (ending->state == 1) engine::Input::ScriptTap({630, 300});
    } else {
      PlayWar();
    }
    Step(1);
    if (sawEnding && !ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == SceneType::Start) break;
  }
  ASSERT_TRUE(sawEnding) << "the won war ended the campaign";
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Start) << "a click after the ending opens the title";
  EXPECT_TRUE(shot.count(SceneType::Victory));
  ExpectTheRunWasHeard();
  if (testsupport::HasSoundSet()) {
    std::set<std::string> tracks;
    for (const engine::AudioCall& c : Plays("Music/")) tracks.insert(c.key);
    EXPECT_TRUE(tracks.count(ui::Sound::MusicKey(Ctrl().endMusic))) << "the ending's music";
  }
  ExpectNoPlaceholders();
  root->ResetGameState();
}

}  // namespace
