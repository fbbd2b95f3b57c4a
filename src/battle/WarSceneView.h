// The battle's display: the clock, the status panels, the skill gauges, the mini-map and the menus.
#pragma once

#include <string>
#include <vector>

#include "battle/MagicPanel.h"
#include "battle/MenuPanel.h"
#include "battle/WarDialoguePanel.h"
#include "battle/WarItem.h"
#include "campaign/War.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/base/SceneBase.h"

namespace WarScene {

class WarSceneController;

class WarSceneView final : public ui::ViewBase {
 public:
  // The clock's glyphs: digits 0 to 9 and, at index 10, the sign for ten, as the inline sprite set "clock".
  static constexpr const char* kClockSprites = "clock";
  static constexpr int kClockGlyphCount = 11;

  engine::Handle<engine::ui::Text> timeText;
  engine::Handle<DialoguePanel> dialoguePanel;
  engine::Handle<MenuPanel> menuPanel;
  // The skill menu.
  engine::Handle<MagicPanel> skillPanel;
  // The two generals' status panels.
  engine::Handle<WarItem> leftWarItem, rightWarItem;
  // The mini-map: the camera's marker, a marker per general and one per soldier of each pool (by pool index).
  engine::Handle<engine::Object> miniMap;
  engine::Handle<engine::Object> cameraObj;
  engine::Handle<engine::Object> leftGeneralObj, rightGeneralObj;
  std::vector<engine::Handle<engine::Object>> leftForceObj, rightForceObj;

  engine::Handle<WarSceneController> sceneCtrl;
  // The skill gauges: they start at the setup's initial value and grow every frame by the general's better
  // of strength and intellect, also while the battle is paused, but not while a panel is open or while the
  // side's general flees. A full gauge lets its side cast: the computer's general tries a skill every frame
  // it stays full, the player's menu offers the skill command.
  float leftSwordValue = 0, rightSwordValue = 0;
  bool isLeftSwordFull = false, isRightSwordFull = false;
  // The blink clock of a full gauge's fill (0 to 1), and the fill's alpha it gives.
  float leftBlinkTime = 0, rightBlinkTime = 0;
  float leftFillAlpha = 1, rightFillAlpha = 1;

  // The status panels filled and their portraits bound (a click puts the camera on that general, except in a
  // skill phase); both gauges at their initial value.
  void Init();
  // A click on a general's portrait.
  void OnFaceClick(campaign::WarSide side);
  // Whether one of the battle's panels is open (the simulation holds meanwhile).
  bool InPanel() const;
  // The gauge's growth in one frame for a general of strength `str` and intellect `intel` with the side's
  // speed bonus and malus.
  static float SwordGrowth(int str, int intel, int speedAdd, int speedSub);
  // The alpha of a full gauge's fill at blink clock t: 1 - t for t < 0.5, then t.
  static float BlinkAlpha(float t) { return t < 0.5f ? 1 - t : t; }
  // One frame of one side's gauge.
  void UpdateSword(campaign::WarSide side, float dt);
  // A skill drains the enemy gauge by half of a full one, not below 0.
  void SubSwordValue(campaign::WarSide side);
  // A skill is cast: the gauge is no longer full and keeps what the side's gauge use leaves of it.
  void SetMagicClear(campaign::WarSide side);
  void ResetSword(campaign::WarSide side);
  // A side's gauge on its bar, with its fill's blink.
  void ShowSword(campaign::WarSide side);
  float& SwordValue(campaign::WarSide side) {
    return side == campaign::WarSide::Left ? leftSwordValue : rightSwordValue;
  }
  bool& SwordFull(campaign::WarSide side) {
    return side == campaign::WarSide::Left ? isLeftSwordFull : isRightSwordFull;
  }
  // Shows the clock as glyphs of the clock set.
  void SetTime(int time);
  // The glyphs of a clock value: its digits, with the sign for ten in place of the tens digit's "1" and
  // after a tens digit (15 is ten-five, 20 two-ten, 25 two-ten-five).
  static std::vector<int> ClockGlyphs(int time);
  static std::string ClockText(int time);

 protected:
  void Update() override;
};

}  // namespace WarScene
