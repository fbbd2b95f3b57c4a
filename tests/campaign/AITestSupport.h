// Helpers of the computer-ruler tests: a map host that also records the messages of the events, and the
// random-event settings and texts set in code.
#pragma once

#include <string>
#include <vector>

#include "WarTestSupport.h"
#include "campaign/AIAction.h"

namespace campaigntest {

// The recording map host of the war tests, which also keeps what the events tell the player: "pause",
// "resume", "close", "王: <text>" for a line of the player's ruler and "<general>: <text>" for a general's.
class EventHost : public MapHost {
 public:
  std::vector<std::string> said;

  bool CreateBossMarker(data::Boss& boss) override {
    calls.push_back("CreateBossMarker");
    Mark(boss);
    return true;
  }
  void InitBossInfo(data::Boss& boss, engine::Vec2 pos) override {
    calls.push_back("InitBossInfo " + boss.King);
    CampaignHost::InitBossInfo(boss, pos);
  }
  void SetPause() override { said.push_back("pause"); }
  void SetResume() override { said.push_back("resume"); }
  void CloseDialogue() override { said.push_back("close"); }
  void SetKingDialogue(const std::string& text, std::function<void()> next) override {
    said.push_back("王: " + text);
    next();
  }
  void SetGeneralDialogue(const InfoBean::General& general, const std::string& text,
                          std::function<void()> next) override {
    said.push_back(general.Name + ": " + text);
    next();
  }
};

class AITest : public WarTest {
 protected:
  void SetUp() override {
    WarTest::SetUp();
    Ctrl().SetHost(&events);
    // The texts and settings of the data files play no part: each test sets its own.
    World().Message2() = InfoBean::Message2();
    World().RandomEvent() = data::RandomEvent();
    Events().Open = 0;
    Events().Open_B = 0;
  }

  data::RandomEvent& Events() { return World().RandomEvent(); }

  // A city's generals made serving in it, strength and intellect as given.
  void Staff(InfoBean::City& city, const std::vector<std::string>& names, int str = 50, int intellect = 50) {
    for (const std::string& name : names) Serve(name, city, str, intellect);
  }

  campaign::AIAction ai;
  EventHost events;
};

}  // namespace campaigntest
