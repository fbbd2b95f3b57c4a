// A general on the battlefield: his record, his three figure layers, his avoidance agent and the state machine
// by which he rides at the enemy general, strikes and parries in turn, takes damage, dies or flees.
#pragma once

#include <functional>
#include <vector>

#include "battle/ForceItem.h"
#include "campaign/War.h"
#include "crowd/CrowdController.h"
#include "data/records/General.h"
#include "data/records/Magic.h"
#include "engine/Behaviour.h"
#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "ui/anim/BodyAnimator.h"
#include "ui/anim/HorseAnimator.h"
#include "ui/anim/MagicAnimator.h"
#include "ui/anim/WeaponAnimator.h"

namespace WarScene {

class WarSceneController;

// The general template's object carries this item, a capsule contact shape (its radius is half the reach), the
// side's tag and an avoidance agent with the general settings. Its first child "Figure" is flipped to face
// the enemy and holds the layers "Horse", "Body" and "Weapon"; the child "Fire" shows while he burns.
//
// The busy flags (isAttackFront, isAttackBack, isDefense, isSpell2) mark a pose that is playing; commands
// that arrive meanwhile, or while his side casts, are ignored (SetEscape excepted).
class GeneralItem final : public engine::Behaviour, public engine::ContactListener {
 public:
  static constexpr float kCapsuleRadius = 0.35f;
  static constexpr float kCapsuleLength = 1.6f;
  // The x of the edge of the field a fleeing general rides to (negated for the left side), and how near he
  // must come to it.
  static constexpr float kEscapeX = 36;
  static constexpr float kEscapeReach = 1;
  // How near a soldier must be to fall to the swing of a strike at the general.
  static constexpr float kSwingReach = 1.5f;
  // How near a soldier he has met must stay to be kept.
  static constexpr float kForceReach = 1.3f;
  // Frames between the start of a strike and the enemy's parry.
  static constexpr int kDefenseDelayFrames = 5;
  static constexpr float kDeathThrowSeconds = 0.5f;
  // The burning clip of the fire child: a skill-effect frame set of its own.
  static constexpr const char* kBurningEffect = "Burning";

  engine::Handle<WarSceneController> sceneCtrl;
  campaign::WarSide side = campaign::WarSide::None;
  campaign::GeneralState state = campaign::GeneralState::Begin;
  campaign::GeneralState stateBk = campaign::GeneralState::Begin;
  WarDirection runDir = WarDirection::Right;
  engine::Handle<GeneralItem> targetGeneral;
  data::InfoBean::General* general = nullptr;  // the record he fights with (the battle context's)
  // An own soldier in his way, and the enemy soldier he fights.
  engine::Handle<ForceItem> waitForce;
  bool isFront = false;
  engine::Handle<ForceItem> targetForce;
  // The computer's decisions (written for his side, so that either general can be driven): whether he has
  // sent his front row, and the seconds gathered on each decision's clock since its last decision.
  bool isAiAction = false;
  bool isFrontWalk = false;
  float aiForceTimeTick = 0, aiAssaultTimeTick = 0, aiWalkTimeTick = 0, aiEscapeTimeTick = 0;
  float passiveSkillTimeTick = 0;
  static constexpr float aiForceTime = 1.5f;
  static constexpr float aiAssaultTime = 2;
  static constexpr float aiWalkTime = 2.5f;
  static constexpr float aiEscapeTime = 2.5f;
  static constexpr float passiveSkillTime = 15;
  float generalDistance = 2 * kCapsuleRadius;
  bool isAttackFront = false;
  bool isAttackBack = false;
  bool isDefense = false;
  bool isSpell2 = false;
  float horseSpeed = 2.5f;
  int horseIdx = 0;
  bool horseCanEscape = false;
  bool isSecKill = false;
  int passiveSkillNum = 0;
  bool isLock = false;
  bool isAction = false;
  bool isEscape = false;
  bool isTrigger = true;
  bool isPause = false;

  engine::Handle<engine::Object> figure;
  engine::Handle<engine::Object> fire;
  engine::Handle<ui::MagicAnimator> fireAnimator;
  engine::Handle<ui::BodyAnimator> bodyAnimator;
  engine::Handle<ui::WeaponAnimator> weaponAnimator;
  engine::Handle<ui::HorseAnimator> horseAnimator;
  engine::Handle<engine::SpriteRenderer> bodySprite, weaponSprite, horseSprite;
  engine::Handle<engine::ContactShape> shape;
  engine::Handle<Crowd::CrowdController> crowd;

  // Finds the parts under the object (after it was made from its template).
  void BindParts();
  // Ready to fight: the flags, his reach from the contact shape, his record and enemy, his horse's speed and
  // flight, and his avoidance agent. A horse the item table lacks is a data error.
  void Init();

  // Commands.
  void SetWait();
  void SetWalk();
  void SetEscape();
  void SetDefense();
  // The command pose (his troops are sent to the assault).
  void SetSpell2();
  // Casting pose `idx` (0 to 5); `action` runs at the end of the pose (pose 5: at once).
  void SetMagic(int idx, std::function<void()> action);
  void RecState();
  void Lock() { isLock = true; }
  void UnLock() { isLock = false; }
  // Holds and resumes his clips; a dead general's death clip runs on.
  void Pause();
  void Play();
  bool IsDead() const { return state == campaign::GeneralState::Death; }
  bool IsCanShowAD() const;
  // Back to full HP and MP, unless dead.
  void OnRestore();

  // Damage from the enemy general, from soldiers and arrows, and from skills (with the burning clip).
  void OnGeneralDamage(int damage);
  void OnForceDamage(int damage);
  void OnMagicDamage(int damage, bool withFire);

  // Whether the enemy general is within his reach.
  bool InReach() const;
  bool IsBusy() const { return isAttackFront || isAttackBack || isDefense || isSpell2; }
  // Whether his own side is casting (the generals hold still and hits on him are dropped).
  bool SideCasting() const;

  // The strike at the enemy general: the clip, and the enemy's parry 5 frames later.
  void AttackFront();
  // Plays a random strike clip on the three layers; the body's ends in `attackOver`.
  void SetFrontAnim(std::function<void()> attackOver);
  // The end of a strike: the roll, the damage and the turn passed to the enemy.
  void AttackOver();
  // The strike at a soldier.
  void AttackForce();
  void AttackForceOver();
  void StealMp();
  void CheckHP();
  void SetDeath();
  void DeathOver();
  void DefenseOver();
  void Sell2Over();
  void WaitOver();

  // Per-state handlers (the per-frame update calls the one of the present state).
  void OnWait();
  void OnWalk(float dt);
  void OnAttack();
  void OnAttackForce();
  void OnDefense();
  void OnEscape(float dt);

  // The computer's decisions, run every frame of a running battle while he is driven by the computer (not
  // in a duel, not dead or fleeing, no skill phase): the front row sent, the assault ordered, riding out and
  // flight. Each grows its clock only while its preconditions hold and is reset once it fires, whatever the
  // outcome.
  void OnAiForce(float dt);
  void OnAiAssault(float dt);
  void OnAiWalk(float dt);
  void OnAiEscape(float dt);
  // An active skill, tried every frame while his side's gauge is full.
  void OnAiMagic();
  // The skill numbers he may cast now: unlocked by his level, affordable with his MP, in slot order.
  std::vector<int> GetMagic() const;
  // Skill slot `id` (0 to 7) as [unlock level, skill number]; [-1, -1] for any other slot.
  std::vector<int> GetMagic(int id) const;
  // The kind of a skill by its script: 1 strikes at the general, 2 close range, 3 circling lamps, 4 heals,
  // 5 reinforcements, 6 barricades, 0 area effects; -1 for a number outside the skill table.
  static int GetSkillType(int idx);
  // The skill record of a 1-based skill number, or nullptr outside the table (mod files may carry any number).
  static const data::InfoBean::Magic* MagicOf(int number);
  static int SkillTypeOfScript(int script);
  // Whether the skill makes sense now.
  bool IsMagicUse(int magicIdx) const;
  // His passive skill, every 15 s once the generals have crossed weapons, a limited number of times.
  void OnPassiveSkill(float dt);
  // Skills asked of the dispatcher and passive firings so far in this battle.
  int magicRequests = 0;
  int passiveFirings = 0;

  // Contacts with soldiers: an own soldier ahead may block the left general's ride; an enemy soldier is
  // fought.
  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;
  void OnContactExit(engine::ContactShape& self, engine::ContactShape& other) override;

 protected:
  void Update() override;

 private:
  void WaitAnimations();
  void WalkAnimations();
  void ClearBusy() { isAttackFront = isAttackBack = isDefense = isSpell2 = false; }
  // Enters a pose: the state to come back to remembered, state Begin.
  void EnterPose();
  // The state the pose leaves him in: the remembered one unless it is Begin or Death.
  void LeavePose();
  GeneralItem* Enemy() const { return targetGeneral.Get(); }
  // Whether a soldier stands ahead of him in his running direction.
  bool IsAhead(const ForceItem& force) const;
  // A soldier's death cue and wound, when the roll (0 to 99) is 74 or less.
  static void CutDown(ForceItem& force);
  campaign::GeneralState EnemyState() const;
};

}  // namespace WarScene
