// What the campaign rules ask of the app and the strategy map, with a headless answer for every question.
#pragma once

#include <functional>
#include <string>

#include "campaign/SceneType.h"
#include "data/Boss.h"
#include "data/records/Army.h"
#include "data/records/General.h"
#include "engine/Image.h"
#include "engine/Vec.h"

namespace campaign {

// The running app installs its own host (Controller::SetHost); without one the rules run headless: no
// desktop display, no mouse, no terrain pictures. Each method's default is that headless answer.
class CampaignHost {
 public:
  virtual ~CampaignHost() = default;

  // Display. Only the desktop build switches between window and full screen. False when the full screen asked
  // for cannot be had (the window stays as it was).
  virtual bool IsDesktop() const { return false; }
  virtual bool SetResolution(int width, int height, bool fullScreen) {
    (void)width;
    (void)height;
    (void)fullScreen;
    return true;
  }
  // The real screen in pixels; (0, 0) headless.
  virtual engine::Vec2 ScreenSize() const { return {}; }
  // The mouse in pixels from the screen's bottom-left corner.
  virtual engine::Vec2 MousePosition() const { return {}; }

  // The strategy map's terrain picture of a scenario for a season ("春", "夏", "秋" or "冬"), half the
  // map's size, painted in the battlefield colours; none when the map has no such picture.
  virtual const engine::Image* TerrainPicture(int scenario, const std::string& season) const {
    (void)scenario;
    (void)season;
    return nullptr;
  }

  // ---- Scene and strategy map ----
  //
  // The rules touch map markers, level generals up at once and let captives escape only while the map is
  // the current scene; markers are made and changed only while the map view exists as well. Headless there
  // is no scene and no map view, so the marker calls below are never reached; their defaults do the part
  // of each effect that lies on the army record, and nothing on the map.

  // The scene recorded as current by the last scene switch.
  virtual SceneType CurrentScene() const { return SceneType::None; }
  // Whether the strategy-map view of the open map scene exists.
  virtual bool HasMapView() const { return false; }
  // Whether the map's rules move the armies now: the map scene with its view, or a map run without screens.
  // The war's settlement places a beaten or fleeing army through them whenever they run.
  virtual bool RunsMapRules() const { return CurrentScene() == SceneType::Map && HasMapView(); }

  // The records know nothing of their markers: the map keeps which record a marker draws.
  //
  // A new marker for the army under the map's layer of army markers; false (no marker) without a map.
  virtual bool CreateArmyMarker(data::InfoBean::Army& army) {
    (void)army;
    return false;
  }
  // Whether the army has a marker on the map.
  virtual bool HasArmyMarker(const data::InfoBean::Army& army) const {
    (void)army;
    return false;
  }
  // Puts the army, with the marker CreateArmyMarker made for it, at city cIdx.
  virtual void InitArmyInfo(int cIdx, data::InfoBean::Army& army) {
    (void)cIdx;
    (void)army;
  }
  // The army's marker plans its route from Start to End and stands on its first point.
  virtual void InitPathPoint(data::InfoBean::Army& army) { (void)army; }
  // The army's marker turns it to flight, or to its victory pose; the facing follows.
  virtual void SetEscape(data::InfoBean::Army& army) {
    army.State = 3;
    army.TimeTick = 0;
  }
  virtual void SetVictory(data::InfoBean::Army& army) {
    army.State = 2;
    army.TimeTick = 0;
  }
  // The marker of a beaten army re-plans its retreat.
  virtual void RefreshArmy(data::InfoBean::Army& army) { (void)army; }
  // The marker redraws its flag for the army's ruler.
  virtual void SetFlag(data::InfoBean::Army& army) { (void)army; }
  // The marker of an army, or of a boss band, that leaves the map is destroyed, and the map forgets it.
  virtual void DestroyArmyMarker(data::InfoBean::Army& army) { (void)army; }
  virtual void DestroyBossMarker(data::Boss& boss) { (void)boss; }
  // The marker of city cIdx is redrawn from its record.
  virtual void SetCity(int cIdx) { (void)cIdx; }

  // ---- Computer rulers and random events ----
  //
  // The computer rulers send their expeditions and the random events place their bands while the map
  // runs; their messages pause the map for a chain of dialogues. Headless nobody reads the lines, so each
  // continuation runs at once and the pause is a no-op.

  // The army's marker sets it marching; the facing follows.
  virtual void SetRunning(data::InfoBean::Army& army) { army.State = 1; }
  // A new marker for the band under the map's layer of army markers; false (no marker) without a map.
  // InitBossInfo puts the band's marker at pos.
  virtual bool CreateBossMarker(data::Boss& boss) {
    (void)boss;
    return false;
  }
  virtual bool HasBossMarker(const data::Boss& boss) const {
    (void)boss;
    return false;
  }
  virtual void InitBossInfo(data::Boss& boss, engine::Vec2 pos) {
    (void)boss;
    (void)pos;
  }
  // The map scene controller's pause and resume of the whole map.
  virtual void SetPause() {}
  virtual void SetResume() {}
  // One line of the common dialogue panel, spoken by the player's ruler or by a general; next runs when
  // the player dismisses it. CloseDialogue takes the panel away at the end of a chain.
  virtual void SetKingDialogue(const std::string& text, std::function<void()> next) {
    (void)text;
    next();
  }
  virtual void SetGeneralDialogue(const data::InfoBean::General& general, const std::string& text,
                                  std::function<void()> next) {
    (void)general;
    (void)text;
    next();
  }
  virtual void CloseDialogue() {}

  // The headless host the controller starts with.
  static CampaignHost& Headless();
};

}  // namespace campaign
