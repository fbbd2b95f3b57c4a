// The battle scene's controller: the set-up of both generals over the battlefield, the battle's course and its
// endings. Its display and dialogue are WarSceneView and DialoguePanel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BG.h"
#include "battle/ForceItem.h"
#include "battle/GeneralItem.h"
#include "battle/MagicPanel.h"
#include "battle/MenuPanel.h"
#include "battle/MiniMap.h"
#include "battle/SkillHost.h"
#include "battle/WarDialoguePanel.h"
#include "battle/WarItem.h"
#include "battle/WarSceneView.h"
#include "campaign/War.h"
#include "data/records/Force.h"
#include "data/records/General.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "formations/FormationPoint.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/base/SceneBase.h"

namespace WarScene {

class ArrowItem;
class WarSceneController;

// How a battle ended: the first ending, which decides it.
enum class WarEnd { None, Death, Escape, SecKill, TimeOver, Surrender };

class WarSceneController final : public ui::SceneBase {
 public:
  engine::Handle<WarSceneView> sceneView;
  engine::Handle<engine::Camera> warCamera;
  engine::Handle<BG> Bg;
  std::shared_ptr<battle::SkillHost> skillCtrl = std::make_shared<battle::SkillHost>();
  engine::Handle<engine::Object> currentSkill;
  engine::Handle<engine::Object> leftTemplate, rightTemplate;
  engine::Handle<engine::Object> majorTran;
  engine::Handle<engine::Object> arrowTran;
  engine::Vec2 mouseDownPos{};
  bool isMouseMove = false;
  // The touch went down while the field watched it: only such a touch opens the menu when released (a press
  // on a menu button that resumes the battle is not a tap on the field).
  bool isMouseDown = false;
  float warMoveSpeed = 10;
  int warTime = 99;
  engine::Handle<GeneralItem> leftGeneral, rightGeneral;
  bool isLockSkill = false;
  bool isLockLeft = false, isLockRight = false;
  bool isLockLeftBake = false, isLockRightBake = false;
  bool isLeftAssault = false, isRightAssault = false;
  bool isSkill = false;
  bool isGeneralWaitSkill = false;
  campaign::WarSide skillSide = campaign::WarSide::None;
  bool isPause = true;
  bool isOver = false;
  float duration = 0.55f;
  engine::Vec3 defaultCameraPos{0, 2.5f, -9};
  bool isGeneralAttack = false;
  int secKillTime = 0;
  float escapeTimeTick = 0;
  int leftForceType = 0, rightForceType = 0;
  // How long the last avoidance step took, in seconds of the steady clock (read by the benchmark).
  double avoidanceSeconds = 0;
  data::InfoBean::Force* leftForce = nullptr;
  data::InfoBean::Force* rightForce = nullptr;
  bool isLeftForceLock = false, isRightForceLock = false;
  int leftWaitLock = 0, rightWaitLock = 0;
  WarEnd warEnd = WarEnd::None;
  campaign::WarSide endLoseSide = campaign::WarSide::None;
  // Each side's placed soldiers in placement order, and the occupancy of its formation slots: filled by the
  // placement before the battle (and by reinforcements), kept across scenes.
  static inline std::vector<engine::Handle<ForceItem>> leftForceItems, rightForceItems;
  static inline std::vector<bool> leftPosList, rightPosList;

  // One tick of the battle clock: the time, the freezes of the troops, the clock shown, and the loss on time.
  void DoTimeUpdate();
  // The stratagem timers: for every regeneration or drain speed above 0 a loop of (1 - speed/100) x 4000 ms.
  void SetPolicy();
  static int PolicyPeriod(int speed);
  // One tick of a stratagem timer (nothing while paused or over).
  void LeftGeneralHPRec();
  void LeftGeneralHPSub();
  void LeftGeneralMPRec();
  void LeftGeneralMPSub();
  void RightGeneralHPRec();
  void RightGeneralHPSub();
  void RightGeneralMPRec();
  void RightGeneralMPSub();
  // Freezes a side's soldiers for a number of clock ticks.
  static constexpr int kForceLockTicks = 8;
  void SetLeftForceLock(int ticks = kForceLockTicks);
  void SetRightForceLock(int ticks = kForceLockTicks);
  // Where a skill aimed at a side's troops lands: the mean place of the larger of its front and back rows
  // (the back row on a tie), or its general without living soldiers; the origin while the battle holds.
  engine::Vec3 GetForceCenter(campaign::WarSide side) const;
  // k aim points of an area skill at a side's troops, around its general when they are too few; k zero
  // vectors while the battle holds.
  std::vector<engine::Vec3> GetMagicCenter(campaign::WarSide side, int k) const;
  // Troop commands for the living soldiers of a side: the front row to the far end (x 27 for the left side,
  // -27 for the right) or back to the own end, the front row apart (z +-5.5 by half of the field) or together
  // (z 0.5), everyone halting, everyone to the general, and the assault led by the general.
  static constexpr float kFrontRunX = 27;
  static constexpr float kDisperseZ = 5.5f;
  static constexpr float kFallInZ = 0.5f;
  void SetFrontRun(campaign::WarSide side);
  void SetFrontReturn(campaign::WarSide side);
  void SetDisperse(campaign::WarSide side);
  void SetFallIn(campaign::WarSide side);
  void SetWait(campaign::WarSide side);
  void SaveGeneral(campaign::WarSide side);
  void SetAssault(campaign::WarSide side);
  // The troop morale: a side whose general's spirit is broken loses a soldier to flight every interval,
  // 20 / forceEscapeTime seconds held to 0.2 to 5 (0 gives 5). Not in a duel.
  static float MoraleInterval(int forceEscapeTime);
  void CheckMorale(float dt);
  // Every soldier of a side's pool that is alive.
  static void ForEachLivingForce(campaign::WarSide side, const std::function<void(ForceItem&)>& f);
  // The computer's rider commands: the side's general rides at the enemy; the side retreats (at once, ending
  // the battle, with the side's quick-escape flag).
  void SetWalk(campaign::WarSide side);
  void SetEscape(campaign::WarSide side);
  // Whether the command menu may offer the restoring video, and its reward.
  bool IsCanShowAD() const;
  void OnADReward();
  // Holds and resumes the battle: the flag and both generals' clips (soldiers follow their pools).
  void SetPause();
  void SetResume();
  // The ends of a battle; the first one wins and later calls return at once. A death or a flight:
  void WarOver(campaign::WarSide loseSide, bool isEscape);
  // An instant kill of the general of `loseSide`.
  void SecKill(campaign::WarSide loseSide);
  // The battle is lost on time by `loseSide`.
  void TimeOver(campaign::WarSide loseSide);
  // The instant-kill window: it fills by 100 a frame once the generals have crossed weapons.
  void UpdateSecKill();
  bool IsSecKillTime() const;
  void ResetSecKill() { secKillTime = 0; }
  // The return button and the back action: the menus in turn, or the command menu over a paused battle.
  void OnReturn();
  // The camera: every placement keeps the camera's height and clamps x and z to the camera's range.
  static constexpr float kLockOffset = 0.682f;  // the camera stands this far behind a general it is on
  static constexpr float kBackCameraZ = -12;
  void SetCameraPos(engine::Vec3 pos);
  // Onto the left (right) general, a little behind him.
  void LockOnLeft();
  void LockOnRight();
  // Above a point at the default depth; the back camera stands further back.
  void SetNearCamera(engine::Vec3 pos);
  void SetFrontCamera(engine::Vec3 pos);
  void SetBackCamera(engine::Vec3 pos);
  // The mini-map: the camera's marker (every frame, also while paused), and the units' markers.
  void UpdateCameraPoint();
  void UpdatePoint();

  // The skill phase, driven by the skill dispatcher: the general locks put aside while a skill plays, the
  // camera on an effect object, and the end of the phase.
  void SetLockSkill();
  void LockSkillGo(engine::Object* go);
  void UnLockSkillGo();
  void SkillOver();

  // Every active soldier of both pools, left first.
  static void ForEachActiveForce(const std::function<void(ForceItem&)>& f);
  // Every arrow in flight or in its end clip.
  void ForEachArrow(const std::function<void(ArrowItem&)>& f) const;

  // The opening: the pan to the left general and his taunt, the pan to the right general and his answer, then
  // the command menu (or, in a duel, the fight).
  void Begin1();
  void Begin2();
  void Begin3();
  // The opening line of `general` against `enemy`, by the gap of their best of strength and intellect.
  static std::string GetWord(const data::InfoBean::General& general, const data::InfoBean::General& enemy,
                             campaign::WarSide side);
  // The side that opens with a surrender, or None: exactly one marked side, outside a duel.
  static campaign::WarSide SurrenderSide(const campaign::War& war);
  // Pans the camera over `duration` to above x (clamped to the camera's range); `done` runs at the end
  // unless the scene is gone.
  void MoveCamera(float x, std::function<void(WarSceneController&)> done);
  // The battle ends in a surrender of `side` at the opening.
  void SurrenderOver(campaign::WarSide side);
  // The hand-over: skills dropped, both general objects gone, the generals restored, the next scene.
  void WarOver();

  // Creates both general objects from their templates and dresses and places them.
  void SetModel();
  void SetModel(GeneralItem& generalItem, data::InfoBean::General& general, campaign::WarSide side);

  // Where a side's general stands: the duel, front-row or formation position with the side's approach
  // shift, mirrored in x for the right side.
  static engine::Vec3 GeneralStand(const campaign::War& war, campaign::WarSide side, int formationIndex);
  // The formation index a side's general fights in: the scattered or special formation when the context
  // says so, else his own.
  static int FormationIndexOf(const campaign::War& war, campaign::WarSide side, const data::InfoBean::General& general);
  // The body frame-set id of a general: base + 4 x type + weapon type - 4, the base by side.
  static int BodyId(campaign::WarSide side, int type, int weaponType);

 protected:
  void Start() override;
  void Update() override;

 private:
  // The camera follows what it is locked on: the skill object, else the left general, else the right one.
  void FollowLock();
  // A drag on the field pans the camera; a tap opens the command menu.
  void UpdateTouchCamera();
  // The closing shared by the three endings: pause, over, the camera on the winner and the cue.
  void BeginEnding(campaign::WarSide loseSide);
  // The winner's closing line; closing it writes the result and hands over.
  void CloseWith(campaign::WarSide loseSide, std::string line);
  bool handedOver_ = false;
};

}  // namespace WarScene

namespace battle {

// Builds the War scene: camera, background, general templates, the HUD and the controller.
void BuildWarScene(engine::Scene& scene);

}  // namespace battle
