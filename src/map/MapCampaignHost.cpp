/*
 * Connects the campaign's rules to the strategy map, looking up the current map scene at each call
 * instead of keeping a pointer to it. Army changes go to the scene's rules, marker calls go
 * through the link between a record and its marker, and speech goes to the main dialogue panel.
 * Without a map, some calls fall back to the base host and the rest do nothing or report failure.
 * A marker has to be created before the army's or boss's info is set, or that info is not passed
 * to it.
 */
#include "map/MapCampaignHost.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "map/MapScene.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace MapScene {
namespace {

MapSceneController* Map() { return MapSceneController::Current(); }

}  // namespace

// Whatever is not one of the three named seasons counts as winter. Scenario 0 in summer gives
// "Arts/Map/Terrain1U".
std::string MapCampaignHost::TerrainKey(int scenario, const std::string& season) {
  const char* letter = season == "春" ? "S" : season == "夏" ? "U" : season == "秋" ? "A" : "W";
  return "Arts/Map/Terrain" + std::to_string(scenario + 1) + letter;
}

// The cache owns the picture and never erases an entry, so callers may keep the pointer but must
// not delete it. They must expect null.
const engine::Image* MapCampaignHost::TerrainPicture(int scenario, const std::string& season) const {
  // Decoded once per key; a missing picture stays none (terrain 0).
  static std::map<std::string, std::unique_ptr<engine::Image>> cache;
  const std::string key = TerrainKey(scenario, season);
  auto it = cache.find(key);
  if (it == cache.end()) {
    std::unique_ptr<engine::Image> image;
    std::optional<std::string> path = engine::Assets::FileOf(key);
    if (path && engine::Files::FileExists(*path)) {
      auto loaded = engine::Image::LoadPng(*path);
      if (loaded.Ok()) {
        image = std::make_unique<engine::Image>(std::move(loaded.Value()));
      } else {
        // The failure is cached as an empty entry below, so this warning appears once per key and
        // the file is not tried again.
        engine::Log::Warning("terrain picture " + key + ": " + loaded.Error());
      }
    }
    it = cache.emplace(key, std::move(image)).first;
  }
  return it->second.get();
}

campaign::SceneType MapCampaignHost::CurrentScene() const { return ui::SceneLoader::currentScene; }

bool MapCampaignHost::HasMapView() const { return Map() && Map2D::Instance(); }

bool MapCampaignHost::CreateArmyMarker(data::InfoBean::Army& army) {
  ArmyItem* marker = Map() ? Map()->CreateArmyMarker() : nullptr;
  // Runs without a marker too, with the same null that DestroyArmyMarker uses to unlink.
  LinkMarker(army, marker);
  return marker != nullptr;
}

bool MapCampaignHost::HasArmyMarker(const data::InfoBean::Army& army) const { return MarkerOf(army) != nullptr; }

void MapCampaignHost::InitArmyInfo(int cIdx, data::InfoBean::Army& army) {
  if (!Map()) {
    CampaignHost::InitArmyInfo(cIdx, army);
    return;
  }
  Map()->Rules().InitArmyInfo(cIdx, army);
  // Binding comes after the rules have run, so the marker meets the army as they leave it.
  if (ArmyItem* marker = MarkerOf(army)) marker->Bind(army);
}

// Has no fallback, unlike the escape, victory and running calls: without a map the army's path is
// left as it is.
void MapCampaignHost::InitPathPoint(data::InfoBean::Army& army) {
  if (Map()) Map()->Rules().InitPathPoint(army);
}

void MapCampaignHost::SetEscape(data::InfoBean::Army& army) {
  if (Map())
    Map()->Rules().SetEscape(army);
  else
    CampaignHost::SetEscape(army);
}

void MapCampaignHost::SetVictory(data::InfoBean::Army& army) {
  if (Map())
    Map()->Rules().SetVictory(army);
  else
    CampaignHost::SetVictory(army);
}

void MapCampaignHost::RefreshArmy(data::InfoBean::Army& army) {
  if (Map()) Map()->Rules().RefreshArmy(army);
}

void MapCampaignHost::SetFlag(data::InfoBean::Army& army) {
  if (ArmyItem* marker = MarkerOf(army)) marker->SetFlag();
}

void MapCampaignHost::DestroyArmyMarker(data::InfoBean::Army& army) {
  if (ArmyItem* marker = MarkerOf(army)) {
    // Both directions of the link are cut before the object is destroyed, so neither side is left
    // pointing at the other. An army without a marker is passed over.
    LinkMarker(army, nullptr);
    marker->army = nullptr;
    engine::Object::Destroy(&marker->GetObject());
  }
}

void MapCampaignHost::DestroyBossMarker(data::Boss& boss) {
  if (BossItem* marker = MarkerOf(boss)) {
    LinkMarker(boss, nullptr);
    marker->boss = nullptr;
    engine::Object::Destroy(&marker->GetObject());
  }
}

void MapCampaignHost::SetCity(int cIdx) {
  if (Map2D* view = Map2D::Instance()) view->SetCity(cIdx);
}

void MapCampaignHost::SetRunning(data::InfoBean::Army& army) {
  if (Map())
    Map()->Rules().SetRunning(army);
  else
    CampaignHost::SetRunning(army);
}

bool MapCampaignHost::CreateBossMarker(data::Boss& boss) {
  BossItem* marker = Map() ? Map()->CreateBossMarker() : nullptr;
  LinkMarker(boss, marker);
  return marker != nullptr;
}

bool MapCampaignHost::HasBossMarker(const data::Boss& boss) const { return MarkerOf(boss) != nullptr; }

void MapCampaignHost::InitBossInfo(data::Boss& boss, engine::Vec2 pos) {
  // The choice hangs on the boss's own marker, not on the map: a boss without one gets the base
  // setup even while the map is open.
  if (BossItem* marker = MarkerOf(boss)) {
    marker->InitBossInfo(boss, pos.x, pos.y);
  } else {
    CampaignHost::InitBossInfo(boss, pos);
  }
}

void MapCampaignHost::SetPause() {
  if (Map()) Map()->SetPause();
}

void MapCampaignHost::SetResume() {
  if (Map()) Map()->SetResume();
}

void MapCampaignHost::SetKingDialogue(const std::string& text, std::function<void()> next) {
  ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue();
  // With no panel to show the text, the continuation runs at once; otherwise a sequence waiting
  // for it would stall. It may be empty, hence the test.
  if (!panel) {
    if (next) next();
    return;
  }
  panel->SetKingDialogue(data::Info::Instance().PlayerKing, text, std::move(next));
}

void MapCampaignHost::SetGeneralDialogue(const data::InfoBean::General& general, const std::string& text,
                                         std::function<void()> next) {
  ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue();
  if (!panel) {
    if (next) next();
    return;
  }
  // Passes an index counted from 0: a Sequence of 12 becomes 11.
  panel->SetGeneralDialogue(general.Sequence - 1, text, std::move(next));
}

void MapCampaignHost::CloseDialogue() {
  if (ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue()) panel->ClosePanel();
}

}  // namespace MapScene
