// A campaign of the packaged scenario 1 played for a year without screens, with an army of the player on
// the march, a band, a prisoner, a dead general and a mod general, for the tests of the save service.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "RealData.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "saves/Paths.h"
#include "saves/Record.h"

namespace apptest {

namespace IB = data::InfoBean;

// The played world's document text, made once per test program: playing a year takes a while.
inline std::string& PlayedText() {
  static std::string text;
  return text;
}

// Every test starts from the played world in a fresh database, with the data folder in a folder of its own.
class SavedCampaignTest : public testsupport::RealDataTest<> {
 protected:
  void SetUp() override {
    RealDataTest::SetUp();
    saves::Paths::SetBase(folder_.Path());
    engine::Preferences::SetPath(folder_.File("Settings.txt"));
    campaign::Controller::Reset();
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::Instance().LoadPreferences();
    campaign::Controller::InstallLoadStep();
    if (PlayedText().empty()) {
      PlayYear();
      PlayedText() = Document();
    } else {
      saves::RecordResult loaded = saves::Record::Instance().LoadText(PlayedText());
      ASSERT_TRUE(loaded) << loaded.message;
    }
  }
  void TearDown() override {
    engine::Files::SetWriteFaultForTests(engine::Files::WriteStep::None);
    saves::Paths::SetBase("");
    engine::Preferences::SetPath("");
    campaign::War::Reset();
    campaign::Tournament::Instance().Reset();
    campaign::Controller::Reset();
    saves::Record::Instance().recordScene = 0;
    RealDataTest::TearDown();
  }

  static data::Info& World() { return data::Info::Instance(); }
  static campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }

  // The document text of the running world as a save of slot 0 would write it.
  static std::string Document() {
    saves::SaveMain main;
    main.Scene = saves::Record::Instance().recordScene;
    main.Difficulty = Ctrl().difficulty;
    main.IsFirstEnter = Ctrl().isFirstEnter;
    main.MapCameraPos = Ctrl().CurrentMapPos;
    main.AutonomyAffair = Ctrl().autonomyAffair;
    main.CanShowAD = Ctrl().canShowAD;
    return saves::SaveDocument::Write(main);
  }

  // A new game of scenario 1 and one year of it, then the cases the format has to carry.
  static void PlayYear() {
    engine::Random::Seed(184);
    {
      campaign::HeadlessCampaign game;
      game.NewGame(0);
      game.RunYear();
    }
    data::Info& info = World();
    IB::King& player = info.PlayerInfo();
    const IB::City& home = info.GetCityInfo(player.Cities.EntryAt(0).second);
    const std::string major = home.Generals.EntryAt(0).first;

    // A prisoner and a dead general, taken from the cities of the computer rulers.
    int taken = 0;
    for (int c = 0; c < info.CityCount() && taken < 2; ++c) {
      IB::City& city = info.GetCityInfo(c);
      if (city.King.empty() || city.King == player.Name || city.Generals.Count() < 2) continue;
      IB::General& general = info.GetGeneralInfo(city.Generals.EntryAt(city.Generals.Count() - 1).second);
      if (general.Name == city.King) continue;
      if (taken++ == 0) {
        Ctrl().MovePrison(general, city);
      } else {
        city.Generals.Erase(general.Name);
        general.King.clear();
        general.City.clear();
        general.Active = 0;
      }
    }
    // A general of the player's mod, free in the player's first city.
    IB::General mod;
    mod.IsMod = true;
    mod.Name = "自创将";
    mod.Face = "自创将";
    mod.Sequence = info.GeneralCount() + 1;
    mod.Status = "野";
    mod.City = home.Name;
    mod.HP = mod.HPMax = 90;
    mod.Pos = {"未", "未", "未"};
    mod.Lines = {};
    info.GetCityInfo(player.Cities.EntryAt(0).second).Persons.Add(mod.Name, info.GeneralCount());
    info.SetGeneralInfo(mod);
    info.SetGeneralName();

    const IB::Path& road = info.GetPathInfo(1);
    auto army = std::make_unique<IB::Army>();
    army->King = player.Name;
    army->Major = major;
    army->Start = home.Name;
    army->End = road.End;
    army->State = 1;
    army->TimeTick = 0.37f;
    army->Paths = {0, 1};
    army->CurrentPath = 1;
    army->CurrentPoint = road.Point;
    army->NextPointId = 1;
    army->Pos = {123.456f, 7.0f};
    army->Direction = 2;
    army->IsFlipped = true;
    army->Generals = {major};
    info.armys.push_back(std::move(army));
    // He marches out of his city: a general stands in one place.
    info.GetCityInfo(player.Cities.EntryAt(0).second).Generals.Erase(major);
    info.GetGeneralInfo(*info.generalIdx.Find(major)).City.clear();
    auto band = std::make_unique<data::Boss>();
    band->King = band->Major = band->Wise = info.GetGeneralInfo(info.GeneralCount() - 2).Name;
    band->Type = 4;
    band->Month = 5;
    band->Pos = {10.5f, -3.25f};
    band->Generals = {band->King};
    info.bosses.push_back(std::move(band));

    Ctrl().difficulty = 1;
    Ctrl().CurrentMapPos = {410.123f, 215.5f, -10};
    Ctrl().isFirstEnter = true;
    Ctrl().autonomyAffair = 1;
    Ctrl().canShowAD = 1;
    saves::Record::Instance().recordScene = 1;
  }

  testsupport::TempFolder folder_{"app_tests"};
};

// Two document texts alike but for the slot index; on a difference, where it starts.
inline ::testing::AssertionResult SameBeyondTheIndex(const std::string& a, const std::string& b) {
  const std::string from = " King=";
  const size_t ia = a.find(from), ib = b.find(from);
  if (ia == std::string::npos || ib == std::string::npos) return ::testing::AssertionFailure() << "no MainInfo King";
  std::string_view x = std::string_view(a).substr(ia), y = std::string_view(b).substr(ib);
  while (!x.empty() && x.back() == '\n') x.remove_suffix(1);
  while (!y.empty() && y.back() == '\n') y.remove_suffix(1);
  if (x == y) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
  const size_t start = at < 80 ? 0 : at - 80;
  return ::testing::AssertionFailure() << "the texts part at byte " << at << ":\n  " << x.substr(start, 160) << "\n  "
                                       << y.substr(start, 160);
}

}  // namespace apptest
