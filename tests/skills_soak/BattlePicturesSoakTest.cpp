// Battles of every troop type, foot and mounted, and of every body type with every weapon type, by day and by
// night on every terrain, their clock run through all its numerals: every picture they ask for that the build
// draws is there, with no placeholder. (The skills' own casts are held to the same in the family soaks.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SkillSoak.h"
#include "battle/BG.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "engine/Scene.h"

namespace skilltest {
namespace {

using BattlePictures = SkillSoak;

TEST_F(BattlePictures, EveryTroopBodyTerrainAndNumeralHasItsPicture) {
  if (!OnRealData()) return;
  data::Info& info = data::Info::Instance();
  std::vector<std::string> troops;
  for (int i = 0; i < info.ForceCount(); ++i) troops.push_back(info.GetForceInfo(i).Warfare);
  std::set<int> bodyTypes;
  for (int i = 0; i < info.GeneralCount(); ++i) bodyTypes.insert(info.GetGeneralInfo(i).Type);
  std::map<int, std::string> weapons;  // the first weapon of each weapon type of the item table
  for (int i = 0; i < info.MorvuCount(); ++i) {
    const auto& item = info.GetMorvuInfo(i);
    if (item.WeaponType >= 1) weapons.emplace(item.WeaponType, item.Name);
  }
  ASSERT_FALSE(troops.empty());
  ASSERT_FALSE(bodyTypes.empty());
  ASSERT_FALSE(weapons.empty());
  std::vector<std::pair<int, int>> bodies;  // body type, weapon type
  for (int type : bodyTypes)
    for (const auto& [weapon, name] : weapons) bodies.emplace_back(type, weapon);

  engine::Assets::ForgetMissing();
  const size_t battles = std::max(troops.size(), bodies.size());
  for (size_t k = 0; k < battles; ++k) {
    const std::string& troop = troops[k % troops.size()];
    auto [type, weapon] = bodies[k % bodies.size()];
    SCOPED_TRACE("troop " + troop + ", body type " + std::to_string(type) + ", weapon type " +
                 std::to_string(weapon));
    for (data::InfoBean::General* g : {left_, right_}) {
      g->UseForce = troop;
      g->Type = type;
      g->Weapon = weapons.at(weapon);
      g->SoldierCur = 20;
      g->KnightCur = 10;
      g->HP = g->HPMax - 10;
    }
    campaign::War::Instance().BakeGeneral();
    const int terrain = static_cast<int>(k % WarScene::BG::kTerrainCount);
    campaign::Controller::Instance().WarScene = terrain;
    Open(k + 1);
    // By day and by night on this battle's terrain.
    if (auto* bg = engine::World::Instance().FindFirst<WarScene::BG>()) bg->SetUp(terrain, k % 2 ? 3 : 12);
    CloseOpening();
    Run(90);
    HandOver();
    Run(30);
  }
  // The clock counts down through every numeral in a long enough battle.
  if (auto* view = engine::World::Instance().FindFirst<WarScene::WarSceneView>())
    for (int time = 0; time <= 120; ++time) view->SetTime(time);
  ExpectEveryPictureDrawn();
}

}  // namespace
}  // namespace skilltest
