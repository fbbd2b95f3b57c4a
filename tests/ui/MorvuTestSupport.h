// Helpers of the item screen tests: the detail world with a stock of items for the player's ruler 甲王, and
// item makers.
#pragma once

#include <string>

#include "GeneralInfoTestSupport.h"
#include "data/Info.h"
#include "ui/common/MorvuPanel.h"

namespace morvutest {

using data::InfoBean::General;
using data::InfoBean::Morvu;

// The detail world (items 0 青锋剑, 1 的卢马, 2 玉佩, 3 铁甲, 4 宝弓, none held yet) with every item in the
// stock of 甲王 at count 0, as a game starts. 甲王 (general 0) wears 宝弓 and 的卢马; 张三 (general 2) wears 青锋剑
// and 的卢马. Both are at level 1 with HP and MP 100 of 100.
class MorvuTest : public detailtest::DetailTest {
 protected:
  MorvuTest() { MorvuWorld(); }

  // The world afresh (every table, stock and general as above).
  static void MorvuWorld() {
    detailtest::DetailWorld();
    data::Info& info = data::Info::Instance();
    for (int i = 0; i < info.MorvuCount(); ++i) info.Kings().At(0).Morvus.Set(i, 0);
    General& ruler = Gen(0);
    ruler.Weapon = "宝弓";
    ruler.Horse = "的卢马";
    for (int g : {0, 2}) {
      Gen(g).HP = Gen(g).HPMax = 100;
      Gen(g).MP = Gen(g).MPMax = 100;
    }
  }

  // A consumable with no values at all.
  static Morvu Misc(const std::string& name) {
    Morvu m;
    m.Name = name;
    m.Type = "JEWEL_MISC";
    m.STR = 0;
    m.Description = "";
    return m;
  }
  static Morvu Wear(const std::string& name, const std::string& type, int str = 0) {
    Morvu m;
    m.Name = name;
    m.Type = type;
    m.STR = str;
    return m;
  }
  // Appends the item to the table and puts count of it in the stock of 甲王; returns its index.
  static int AddItem(Morvu m, int count = 1) {
    data::Info& info = data::Info::Instance();
    const int idx = info.MorvuCount();
    m.Sequence = idx + 1;
    info.SetMorvuInfo(std::move(m));
    info.SetMorvuName();
    Stock(idx, count);
    return idx;
  }
  static void Stock(int idx, int count) { data::Info::Instance().Kings().At(0).Morvus.Set(idx, count); }
  static int Held(int idx) { return *data::Info::Instance().Kings().At(0).Morvus.Find(idx); }
  static Morvu& Item(int idx) { return data::Info::Instance().GetMorvuInfo(idx); }
};

}  // namespace morvutest
