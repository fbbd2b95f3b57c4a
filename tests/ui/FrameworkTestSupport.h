// Helpers of the presentation framework tests: a headless app with the framework's process-wide state reset,
// and a small world of rulers, cities and generals.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotSupport.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/ui/RectTransform.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace frametest {

// Each test starts with a new app, no timers, no switch running, the title as current scene, a fresh
// controller (the input lock off), the built-in rule constants, the desktop platform and an empty database.
class FrameworkTest : public testing::Test {
 protected:
  FrameworkTest() : savedSetup_(data::Setup::Instance()) { ResetState(); }
  ~FrameworkTest() override {
    ResetState();
    data::Setup::Instance() = savedSetup_;
  }
  void ResetState() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    data::Setup::Instance() = data::Setup();
    engine::Platform::SetAndroid(false);
    data::Info::Reset();
  }
  static ui::TimerManager& Timers() { return ui::TimerManager::instance(); }
  static bool Locked() { return campaign::Controller::Instance().ButtonBan; }
  // The map size of each scenario, as the setup file would give it.
  static void SetMapSizes(std::vector<engine::Vec2> sizes) {
    data::Setup::Instance().controller.MapSize = std::move(sizes);
  }

 private:
  data::Setup savedSetup_;

 protected:
  engine::App app{engine::AppConfig::Headless()};
};

// The centre of a UI object on the screen.
using uitest::CenterOf;

// Three rulers in play or out of it and the bandits last; three cities (one a pass) and four generals.
//   0 甲王  cities 甲城, 丙关   generals 甲王 (100 + 20), 张三 (30 + 0)
//   1 乙王  city 乙城           general 乙王 (50 + 5)
//   2 丙王  out of play (Active 0), no city
//   3 贼    the bandits
inline void SmallWorld() {
  data::Info::Reset();
  data::Info& info = data::Info::Instance();
  auto king = [&](const std::string& name, int active) {
    data::InfoBean::King k;
    k.Sequence = info.KingCount() + 1;
    k.Name = name;
    k.Active = active;
    info.SetKingInfo(std::move(k));
  };
  king("甲王", 1);
  king("乙王", 1);
  king("丙王", 0);
  king("贼", 1);
  auto city = [&](const std::string& name, const std::string& owner, int type, engine::Vec2 pos, int people,
                  int money) {
    data::InfoBean::City c;
    c.Sequence = info.CityCount() + 1;
    c.Name = name;
    c.King = owner;
    c.Type = type;
    c.Pos = pos;
    c.Population = people;
    c.Money = money;
    info.SetCityInfo(std::move(c));
  };
  city("甲城", "甲王", 1, {250, 200}, 12000, 500);
  city("乙城", "乙王", 1, {750, 600}, 8000, 300);
  city("丙关", "甲王", 0, {500, 400}, 0, 40);
  info.Kings().At(0).Cities.Add("甲城", 0);
  info.Kings().At(0).Cities.Add("丙关", 2);
  info.Kings().At(1).Cities.Add("乙城", 1);
  auto general = [&](const std::string& name, const std::string& owner, int foot, int horse) {
    data::InfoBean::General g;
    g.Sequence = info.GeneralCount() + 1;
    g.Name = name;
    g.Face = "Face/" + name;
    g.King = owner;
    g.SoldierCur = foot;
    g.KnightCur = horse;
    info.SetGeneralInfo(std::move(g));
  };
  general("甲王", "甲王", 100, 20);
  general("乙王", "乙王", 50, 5);
  general("张三", "甲王", 30, 0);
  general("李四", "", 0, 0);
  info.SetKingName();
  info.SetCityName();
  info.SetGeneralName();
}

}  // namespace frametest
