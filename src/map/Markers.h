// The markers of the strategy map: one per city, per army and per boss band. They draw what their record
// holds (the rules move the records); none of them steps the map.
#pragma once

#include <string>
#include <vector>

#include "data/Boss.h"
#include "data/Info.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/anim/FrameAnimator.h"
#include "ui/base/PanelItem.h"

namespace MapScene {

// The letter on a ruler's flag: the first character of his name, none when his flag number is above 9999
// or the name is empty.
std::string FlagLetter(const data::InfoBean::King& king);
// The scale of the flag letter.
constexpr float kFlagLetterScale = 1.25f;

class CityItem final : public ui::PanelItem {
 public:
  engine::Handle<engine::ui::Text> nameTmp;
  engine::Handle<engine::ui::Image> flagImg;
  engine::Handle<engine::ui::Text> flagTmp;
  engine::Handle<engine::ui::Image> cityImg;
  engine::Handle<engine::ui::Button> cityBtn;
  engine::Handle<ui::FrameAnimator> flagAnim;
  std::string kingName, majorName, wiseName;
  std::vector<std::string> cityGenerals;

  // Draws the flag of city idx: the first ruler of that name, his letter and his four flag pictures. A
  // city without a ruler, or whose ruler is unknown, keeps what the flag showed.
  void SetFlag(int idx);
};

class BossItem final : public engine::Behaviour {
 public:
  data::Boss* boss = nullptr;
  engine::Handle<ui::FrameAnimator> flagAnimator;
  engine::Handle<engine::ui::Button> button;
  std::string kingName, majorName, wiseName;
  const std::vector<std::string>* armyGeneral = nullptr;  // the band's own member list, live

  // Binds marker and band to each other, places the marker and leaves the map's pick as the button's one
  // click handler.
  void InitBossInfo(data::Boss& band, float x, float y);
  void SetBossInfo();
  void Pause();
  void Resume();

 protected:
  // Follows the band's position; a marker whose band has left the database goes at the end of the frame.
  void LateUpdate() override;
  // The map forgets the band's link to this marker, so nothing reaches a destroyed marker after the map has
  // closed.
  void OnDestroy() override;
};

class ArmyItem final : public engine::Behaviour {
 public:
  data::InfoBean::Army* army = nullptr;
  engine::Handle<engine::Object> figure;  // holds the figure image, mirrored by its x scale
  engine::Handle<ui::FrameAnimator> armyAnimator;
  engine::Handle<engine::Object> flagObj;
  engine::Handle<ui::FrameAnimator> flagAnimator;
  engine::Handle<engine::ui::Text> flagTmp;
  engine::Handle<engine::ui::Button> button;

  // The flag's place inside the marker and the frame-set index (pose * 3 + heading: 0 up, 1 sideways,
  // 2 down) for a state and heading; false for state 0, which changes neither.
  static bool Placement(int state, int direction, engine::Vec2& flag, int& frameSet);
  // Flag offsets are given in marker units; the marker draws them this many map units apart.
  static constexpr float kOffsetScale = 100;

  void Bind(data::InfoBean::Army& record);
  // Redraws the flag from the army's ruler.
  void SetFlag();
  // Figure frames, mirroring and the flag's place from the record.
  void CheckDirection();
  void Pause();
  void Resume();
  bool paused = false;

  // The army is still in the database's list.
  bool Alive() const;

 protected:
  void LateUpdate() override;
  // The map forgets the army's link to this marker, so nothing reaches a destroyed marker after the map has
  // closed (a war lost on the battle front removes the army while the map is away).
  void OnDestroy() override;

 private:
  int shownSet_ = -1;
};

// The marker each army and band has while the map shows it, or none. The records know nothing of their
// markers: the map keeps the link, by the record's identity; Bind and InitBossInfo make it, LinkMarker makes
// it early (null takes it away), and a marker takes its own link away when it goes.
ArmyItem* MarkerOf(const data::InfoBean::Army& army);
BossItem* MarkerOf(const data::Boss& band);
void LinkMarker(const data::InfoBean::Army& army, ArmyItem* marker);
void LinkMarker(const data::Boss& band, BossItem* marker);

// The marker pictures: every army frame set and flag, by the hub's frame sets and the flag keys.
void ApplyArmyFrames(ArmyItem& item, int frameSet);

}  // namespace MapScene
