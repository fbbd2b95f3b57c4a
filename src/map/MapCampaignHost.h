// The campaign rules' view of the running game's map: the current scene, the map view and its markers,
// the pause of the whole map, the common dialogue and the terrain pictures. The composition root installs
// one for the whole run.
#pragma once

#include <functional>
#include <string>

#include "campaign/CampaignHost.h"

namespace MapScene {

class MapCampaignHost : public campaign::CampaignHost {
 public:
  // "Arts/Map/Terrain<scenario + 1><season>", the season's letter S, U, A or W.
  static std::string TerrainKey(int scenario, const std::string& season);

  const engine::Image* TerrainPicture(int scenario, const std::string& season) const override;

  campaign::SceneType CurrentScene() const override;
  bool HasMapView() const override;

  bool CreateArmyMarker(data::InfoBean::Army& army) override;
  bool HasArmyMarker(const data::InfoBean::Army& army) const override;
  void InitArmyInfo(int cIdx, data::InfoBean::Army& army) override;
  void InitPathPoint(data::InfoBean::Army& army) override;
  void SetEscape(data::InfoBean::Army& army) override;
  void SetVictory(data::InfoBean::Army& army) override;
  void RefreshArmy(data::InfoBean::Army& army) override;
  void SetFlag(data::InfoBean::Army& army) override;
  void DestroyArmyMarker(data::InfoBean::Army& army) override;
  void DestroyBossMarker(data::Boss& boss) override;
  void SetCity(int cIdx) override;
  void SetRunning(data::InfoBean::Army& army) override;
  bool CreateBossMarker(data::Boss& boss) override;
  bool HasBossMarker(const data::Boss& boss) const override;
  void InitBossInfo(data::Boss& boss, engine::Vec2 pos) override;
  void SetPause() override;
  void SetResume() override;

  // The lines go through the hub's dialogue panel; without the hub a line is skipped and the chain goes on.
  void SetKingDialogue(const std::string& text, std::function<void()> next) override;
  void SetGeneralDialogue(const data::InfoBean::General& general, const std::string& text,
                          std::function<void()> next) override;
  void CloseDialogue() override;
};

}  // namespace MapScene
