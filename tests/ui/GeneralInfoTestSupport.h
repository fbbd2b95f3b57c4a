// Helpers of the general detail screen tests: the hub with its screen on a small world with skills,
// stratagems, troop types, formations, items and special-property texts, and a recorder of the click cue.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FrameworkTestSupport.h"
#include "SoundSet.h"
#include "data/Info.h"
#include "engine/Audio.h"
#include "engine/NullAudioBackend.h"
#include "ui/assets/Bundle.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace detailtest {

// The small world of frametest::SmallWorld (generals 0 甲王 and 1 乙王, rulers; 2 张三, serving 甲王; 3 李四,
// free) with these tables:
//   skills 1 to 6 named "技1" .. "技6"; stratagems 1 to 4 named "计1" .. "计4" with WiseLevel 0 to 3;
//   `forces` troop types: type 0 "弓兵" (two characters), the others "第<t>营", short names "W<t>";
//   formations 0 to 2 "鱼鳞阵", "鹤翼阵", "锋矢阵", short names "A", "B", "C";
//   items 0 "青锋剑" (weapon), 1 "的卢马" (horse), 2 "玉佩" (thing), 3 "铁甲" (thing), 4 "宝弓" (weapon);
//   special properties 1 to 4 "回春", "勇猛", "铁壁", "神速".
// 张三 wears 青锋剑, 的卢马 and no thing.
inline void DetailWorld(int forces = 20) {
  frametest::SmallWorld();
  data::Info& info = data::Info::Instance();
  for (int i = 1; i <= 6; ++i) {
    data::InfoBean::Magic m;
    m.Name = "技" + std::to_string(i);
    info.SetMagicInfo(m);
  }
  for (int i = 1; i <= 4; ++i) {
    data::InfoBean::Wise w;
    w.Name = "计" + std::to_string(i);
    w.WiseLevel = i - 1;
    info.SetWiseInfo(w);
  }
  for (int t = 0; t < forces; ++t) {
    data::InfoBean::Force f;
    f.Name = t == 0 ? "弓兵" : "第" + std::to_string(t) + "营";
    f.Warfare = "W" + std::to_string(t);
    info.SetForceInfo(f);
  }
  info.Forces().MakeLoaded();
  info.SetArmsName();
  const char* formations[] = {"鱼鳞阵", "鹤翼阵", "锋矢阵"};
  for (int i = 0; i < 3; ++i) {
    data::InfoBean::Formation f;
    f.Sequence = i + 1;
    f.Name = formations[i];
    f.Simple = std::string(1, static_cast<char>('A' + i));
    info.SetFormationInfo(f);
  }
  info.SetFormationName();
  struct Item {
    const char* name;
    const char* type;
  };
  const Item items[] = {{"青锋剑", "JEWEL_WEAPON"},
                        {"的卢马", "JEWEL_HORSE"},
                        {"玉佩", "JEWEL_THING"},
                        {"铁甲", "JEWEL_THING"},
                        {"宝弓", "JEWEL_WEAPON"}};
  for (int i = 0; i < 5; ++i) {
    data::InfoBean::Morvu m;
    m.Sequence = i + 1;
    m.Name = items[i].name;
    m.Type = items[i].type;
    m.Sprite = "Jewel/J" + std::to_string(i);
    info.SetMorvuInfo(m);
  }
  info.SetMorvuName();
  data::InfoBean::Message2& texts = info.Message2();
  texts.ProbabilityName = {"回春", "勇猛", "铁壁", "神速"};
  texts.ProbabilityType = {"恢复", "攻击", "防御", "速度"};
  texts.ProbabilityMS = {"有%d％的几率恢复体力", "攻击提升", "%d％防御，%d％反击", "行军加快"};
  data::InfoBean::General& zhang = info.Generals().At(2);
  zhang.Weapon = "青锋剑";
  zhang.Horse = "的卢马";
}

// A fresh hub with its detail screen on the detail world, and the click cue recorded.
class DetailTest : public frametest::FrameworkTest {
 protected:
  explicit DetailTest(int forces = 20) {
    DetailWorld(forces);
    ui::Bundle::Clear();  // a cue found silent by an earlier test is asked for again
    recorder = engine::Audio::UseNullBackend();
    recorder->SetClipLength("Sound/ACCEPT", 0.01);
    hub = &ui::HubLayout::Build();
    screen = dynamic_cast<ui::Common::GeneralInfo::GeneralPanel*>(hub->generalPanel.Get());
  }
  ~DetailTest() override { ui::Bundle::Clear(); }
  static data::InfoBean::General& Gen(int idx) { return data::Info::Instance().Generals().At(idx); }
  // Clicks heard since the last call.
  int Clicks() {
    app.Step(1);
    int n = recorder->CountPlays("Sound/ACCEPT");
    recorder->ClearCalls();
    return n;
  }

  testsupport::WithoutSoundSet quiet_;  // the click lasts the length set above
  engine::NullAudioBackend* recorder = nullptr;
  ui::Misc* hub = nullptr;
  ui::Common::GeneralInfo::GeneralPanel* screen = nullptr;
};

}  // namespace detailtest
