// A soldier on the battlefield: one object of a side's pool in the common hub, switched on and placed on his
// formation slot by the placement before a battle. When the fight begins he is bound to the battle, goes for
// a random enemy and re-aims every few seconds, walks through the crowd avoidance, follows the troop
// commands, and dies or flees.
#pragma once

#include "campaign/War.h"
#include "crowd/CrowdController.h"
#include "data/records/Force.h"
#include "engine/Behaviour.h"
#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "engine/TweenHandle.h"
#include "engine/Vec.h"
#include "formations/WarPos.h"
#include "ui/anim/ForceAnimator.h"
#include "ui/anim/MagicAnimator.h"

namespace WarScene {

class WarSceneController;
class GeneralItem;

// The running and facing direction of a unit: the left side runs Right, the right side Left.
enum class WarDirection { Left = 0, Right = 1 };

// The pool object carries this item (its side fixed), a circle contact shape with the side's soldier tag, an
// avoidance agent with the soldier settings, the child "Anim" with his animator and the child "Fire".
class ForceItem final : public engine::Behaviour, public engine::ContactListener {
 public:
  // Seconds between re-aims, and between re-issues of a wandering or special walk.
  static constexpr float kRetargetTime = 2.5f;
  static constexpr float kRandomWalkTime = 1.2f;
  static constexpr float kSpecialWalkTime = 2.0f;
  static constexpr float kEscapeX = 36;
  static constexpr float kDeathThrowSeconds = 0.6f;
  // How near his target must be when his strike ends: a general, a soldier.
  static constexpr float kGeneralStrikeReach = 1.3f;
  static constexpr float kForceStrikeReach = 1.6f;
  // Seconds between an archer's decisions to shoot (one in four shoots).
  static constexpr float kArrowTime = 7;

  engine::Handle<WarSceneController> sceneCtrl;
  int formationListId = -1;
  campaign::WarSide side = campaign::WarSide::None;
  campaign::ForceState state = campaign::ForceState::Begin;
  campaign::ForceState stateBk = campaign::ForceState::Begin;
  int type = 0;
  formations::WarPos warPos = formations::WarPos::Front;
  formations::WarZPos warZPos = formations::WarZPos::Up;
  bool isKnight = false;
  WarDirection runDir = WarDirection::Right;
  engine::Handle<GeneralItem> mineGeneral;
  engine::Handle<GeneralItem> targetGeneral;
  engine::Handle<ForceItem> targetForce;
  engine::Vec3 targetPos{};
  bool isFighting = false;
  float timeTick = 0;
  float randomTimeTick = 0;
  bool isAutoEscape = false;
  engine::Vec3 dispersePos{};
  const data::InfoBean::Force* force = nullptr;
  float speed = 0;
  bool isPause = false;
  float arrowTimeTick = 0;
  float arrowTime = kArrowTime;

  engine::Handle<ui::ForceAnimator> anim;
  engine::Handle<engine::Object> fire;
  engine::Handle<Crowd::CrowdController> controller;

  // Finds the parts under the object.
  void BindParts();
  // A pool object taken for a new battle: whatever the last battle left running on him (his death throw)
  // stops without its end, and his clocks and targets start afresh.
  void ResetForBattle();
  // Ready to fight: state Wait, his general, a first target, his speed and his agent.
  void Init();

  // Commands (none moves a fleeing soldier, but flight itself).
  void SetWait();
  void SetWalk();
  void SetSpecialWalk(engine::Vec3 rand);
  void SetEscape();
  // A strike at his target general or soldier, and its end: the damage to the general, the roll against the
  // soldier, then he wanders at his next target.
  void SetAttack(bool isGeneral);
  void AttackOver();
  // Whether he shoots: foot soldiers or knights of a troop type whose value for them is 2 or more.
  bool IsArcher() const;
  // The arrow clock; a shot draws the bow (state Begin), and its end looses the arrow.
  void SetArrow(float deltaTime);
  void ShootArrow();
  // The damage of a soldier's strike at the enemy general, by the side's attack sum less the general's
  // protection (the draw decides between that and the plain 2).
  static int GeneralDamage(campaign::WarSide side, int attack, int draw);
  // The chance (percent) to cut down an enemy soldier, by the two sides' attack sums.
  static int KillChance(int ownAttack, int enemyAttack);
  // Contacts with the enemy general or an enemy soldier start a strike.
  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;
  // A hit; a waiting soldier dodges 30 % of them.
  void OnDamage();
  // The blow of an enemy soldier's strike: dodged as a hit is. A soldier struck down is dead to the field at
  // once, but he falls only once every unit has had its update of the frame: a strike of his own that ends in
  // the same frame still lands. So two soldiers whose strikes end together both strike, whichever of them
  // the frame updates first.
  void OnStrike();
  // Struck down by a strike this frame, about to fall.
  bool IsStruck() const { return struck_; }
  // The fall of a soldier struck down this frame (nothing for one who died meanwhile).
  void FallFromStrike();
  // A skill's hit, never dodged, with the burning clip for fire.
  void OnDamage(bool withFire);
  // A skill snatches him: he dies on the spot (no throw) and leaves the field at the end of his death clip.
  void SpecialDeath();
  // Dead once in Death, when his object is off (an idle pool object), or struck down this frame.
  bool IsDeath() const;
  void Pause();
  void Play();

  // A new target: a random living enemy soldier, else the enemy general.
  void SetTarget();
  void CheckTarget();
  engine::Vec3 GetTargetPos() const;
  // Whether he stands still this frame: dead, or his side frozen by a skill.
  bool CheckLock();
  void SetDeath();
  // His general loses him from the troop count (nothing once the battle is over).
  void SubForce();

 protected:
  void Update() override;

 private:
  void AimAtTarget();
  void AimAtEdge();
  void CheckDirect(engine::Vec3 pos);
  void CheckScale();
  void CheckAttackDir();
  engine::TweenHandle deathTween_;
  bool struck_ = false;
  void WaitClip();
  void WalkClip();
  bool IsEscaping() const { return state == campaign::ForceState::Escape; }
};

}  // namespace WarScene
