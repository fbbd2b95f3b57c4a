/*
 * Runs a mounted general through a battle as a state machine. Update lets the computer side
 * decide, drops soldiers who no longer matter and calls the handler of the current state, which
 * moves him or starts a strike. A strike plays clips, and the end of the body's clip brings the
 * damage and passes the turn to the enemy general. Poses such as parries and casts park the state
 * in Begin and keep the real one in stateBk. The controller's isGeneralWaitSkill flag holds both
 * generals during a cast. BindParts has to run before Init, which also needs the side and the
 * scene controller set.
 */
#include "battle/GeneralItem.h"

#include <cmath>
#include <utility>
#include <vector>

#include "battle/GeneralRules.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace WarScene {

using campaign::GeneralState;
using campaign::War;
using campaign::WarSide;

namespace {

// Fills a handle from a child's behaviour. A path that is not found leaves the handle as it was,
// and users of the parts test them before use.
template <class T>
void Bind(engine::Object& root, const char* path, engine::Handle<T>& slot) {
  if (engine::Object* o = root.Find(path)) slot = o->GetBehaviour<T>();
}

int Draw(int lo, int hi) { return campaign::Controller::Instance().Random().Range(lo, hi); }

// Measured on the ground, with height left out. The positions are local, so both objects have to
// share the same parent space.
float Distance(const engine::Object& a, const engine::Object& b) {
  engine::Vec3 p = a.localPosition();
  engine::Vec3 q = b.localPosition();
  float dx = p.x - q.x;
  float dz = p.z - q.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Moves `self` in x and z toward `to` by `step`, never past it.
void MoveToward(engine::Object& self, float toX, float toZ, float step) {
  engine::Vec3 p = self.localPosition();
  float dx = toX - p.x;
  float dz = toZ - p.z;
  float d = std::sqrt(dx * dx + dz * dz);
  // Landing exactly on the goal avoids overshooting, and testing for zero keeps the division below
  // valid. From (0, 0) toward (3, 4) with step 1 the distance is 5 and he moves to (0.6, 0.8).
  if (d <= step || d == 0) {
    self.SetLocalPosition({toX, p.y, toZ});
    return;
  }
  self.SetLocalPosition({p.x + dx / d * step, p.y, p.z + dz / d * step});
}

// The wait of a strike: the enemy parries 5 frames after it starts, unless either general is gone by then.
engine::Routine ParryLater(engine::Handle<GeneralItem> attacker) {
  // The target is read before the wait, so the general who was struck at is the one who parries,
  // even if the attacker's target changes meanwhile. The handles are asked again afterwards, since
  // either object may be gone after those frames.
  engine::Handle<GeneralItem> target = attacker.Get() ? attacker->targetGeneral : engine::Handle<GeneralItem>();
  co_await engine::WaitFrames(GeneralItem::kDefenseDelayFrames);
  if (!attacker.Get()) co_return;
  if (GeneralItem* t = target.Get()) t->SetDefense();
}

}  // namespace

// Body, weapon and horse are looked up twice because animator and sprite sit on the same child.
// The contact shape and the crowd agent are on the general himself.
void GeneralItem::BindParts() {
  engine::Object& self = GetObject();
  if (engine::Object* f = self.Find("Figure")) figure = f;
  if (engine::Object* f = self.Find("Fire")) fire = f;
  Bind(self, "Fire", fireAnimator);
  Bind(self, "Figure/Body", bodyAnimator);
  Bind(self, "Figure/Weapon", weaponAnimator);
  Bind(self, "Figure/Horse", horseAnimator);
  Bind(self, "Figure/Body", bodySprite);
  Bind(self, "Figure/Weapon", weaponSprite);
  Bind(self, "Figure/Horse", horseSprite);
  shape = self.GetBehaviour<engine::ContactShape>();
  crowd = self.GetBehaviour<Crowd::CrowdController>();
}

// Clears the decisions and clocks of the previous battle, then takes the general's record and the
// opponent from the side. The crowd agent comes last because it is started with the horse speed
// worked out here.
void GeneralItem::Init() {
  isSecKill = isLock = isAction = isEscape = isFrontWalk = false;
  isTrigger = true;
  aiForceTimeTick = aiAssaultTimeTick = aiWalkTimeTick = aiEscapeTimeTick = passiveSkillTimeTick = 0;
  magicRequests = passiveFirings = 0;
  // Two circles of equal radius touch when their centres are two radii apart: a radius of 0.6
  // gives a reach of 1.2.
  if (auto* s = shape.Get()) generalDistance = 2 * s->radius();
  bool left = side == WarSide::Left;
  War& war = War::Instance();
  general = left ? war.leftGeneral : war.rightGeneral;
  if (WarSceneController* c = sceneCtrl.Get()) targetGeneral = left ? c->rightGeneral : c->leftGeneral;
  runDir = left ? WarDirection::Right : WarDirection::Left;
  if (general) {
    passiveSkillNum = general->PassiveSkillNum;
    data::Info& info = data::Info::Instance();
    horseIdx = info.morvuIdx.At(general->Horse);  // a horse the table lacks throws here
    horseCanEscape = campaign::Controller::ListHas(data::Setup::Instance().horseCanEscape, horseIdx);
    horseSpeed = battle::GetHorseSpeed(info.GetMorvuInfo(horseIdx).Speed, campaign::Controller::Instance().gameSpeed);
  }
  if (auto* c = crowd.Get()) {
    c->UseGeneralSettings();
    c->Init(horseSpeed);
  }
}

// With no enemy the answer is Begin, which matches none of the states the decisions and handlers
// test for, so they need no extra null check.
GeneralState GeneralItem::EnemyState() const {
  GeneralItem* e = Enemy();
  return e ? e->state : GeneralState::Begin;
}

// The edge counts as within reach, so generals whose circles just touch can strike.
bool GeneralItem::InReach() const {
  GeneralItem* e = Enemy();
  return e && Distance(GetObject(), e->GetObject()) <= generalDistance;
}

// The damage methods ask this: a general whose own side is casting loses no HP until the hold
// ends.
bool GeneralItem::SideCasting() const {
  WarSceneController* c = sceneCtrl.Get();
  return c && c->isGeneralWaitSkill && c->skillSide == side;
}

// ---- Animations ----

void GeneralItem::WaitAnimations() {
  // The handlers call this frame after frame, so a part already in its waiting clip is left alone;
  // otherwise the clip would start over each time. WalkAnimations works the same way.
  if (auto* a = bodyAnimator.Get(); a && a->state() != ui::BodyState::Wait) a->SetWait();
  if (auto* a = horseAnimator.Get(); a && a->state() != ui::HorseState::Wait) a->SetWait();
  if (auto* a = weaponAnimator.Get(); a && !a->IsWait()) a->SetWait();
}

void GeneralItem::WalkAnimations() {
  if (auto* a = bodyAnimator.Get(); a && a->state() != ui::BodyState::Walk) a->SetWalk();
  if (auto* a = horseAnimator.Get(); a && a->state() != ui::HorseState::Walk) a->SetWalk();
  if (auto* a = weaponAnimator.Get(); a && !a->IsWalk()) a->SetWalk();
}

// ---- Commands ----

void GeneralItem::SetWait() {
  // A running strike or pose, or a cast, refuses the command; it is not queued for later.
  if (IsBusy() || (sceneCtrl.Get() && sceneCtrl->isGeneralWaitSkill)) return;
  if (state == GeneralState::Wait || state == GeneralState::Death) return;
  state = GeneralState::Wait;
  WaitAnimations();
}

void GeneralItem::SetWalk() {
  if (IsBusy() || (sceneCtrl.Get() && sceneCtrl->isGeneralWaitSkill)) return;
  // Walking starts from Wait alone, which also keeps the dead and the fleeing from being sent
  // forward. isAction is remembered so that OnAttackForce can resume the walk after a fight with a
  // soldier.
  if (state != GeneralState::Wait) return;
  isAction = true;
  isEscape = false;
  state = GeneralState::Walk;
  WalkAnimations();
}

void GeneralItem::SetEscape() {
  // Flight is not refused while he is busy: it clears the strike or pose and takes over. isEscape
  // lets him go on fleeing after a fight with a soldier.
  ClearBusy();
  if (IsDead()) return;
  isAction = isEscape = true;
  state = GeneralState::Escape;
  WalkAnimations();
  // He turns toward his own edge of the field.
  if (auto* f = figure.Get()) f->SetLocalScale({side == WarSide::Right ? -1.0f : 1.0f, 1, 1});
}

// Begin has no handler in Update, so he stands still while a pose plays. A pose that starts during
// another keeps the first saved state: from Walk into a parry and then a spell, stateBk is still
// Walk.
void GeneralItem::EnterPose() {
  if (state != GeneralState::Begin && stateBk != GeneralState::Death) stateBk = state;
  state = GeneralState::Begin;
}

void GeneralItem::LeavePose() {
  if (stateBk != GeneralState::Begin && stateBk != GeneralState::Death) state = stateBk;
}

// Called by ParryLater a few frames into the enemy's strike. It does not decide the damage; that
// is settled in the attacker's AttackOver.
void GeneralItem::SetDefense() {
  if (IsDead() || IsBusy() || (sceneCtrl.Get() && sceneCtrl->isGeneralWaitSkill)) return;
  ClearBusy();
  isDefense = true;
  EnterPose();
  // The clip's end holds a handle and not the bare pointer, because the general may be gone before
  // the clip is over.
  engine::Handle<GeneralItem> self(this);
  auto over = [self] {
    if (auto* g = self.Get()) g->DefenseOver();
  };
  // In 60 of 100 cases he flinches, otherwise he blocks. The body's clip alone carries the end
  // callback, so DefenseOver runs once and not once for each part.
  if (Draw(0, 100) >= 40) {
    if (auto* a = bodyAnimator.Get()) a->SetPain(over);
    if (auto* a = weaponAnimator.Get()) a->SetPain();
    if (auto* a = horseAnimator.Get()) a->SetPain();
  } else {
    if (auto* a = bodyAnimator.Get()) a->SetDefense(over);
    if (auto* a = weaponAnimator.Get()) a->SetDefense();
    if (auto* a = horseAnimator.Get()) a->SetDefense();
  }
}

void GeneralItem::DefenseOver() {
  // A general killed during the pose must stay dead; without this test LeavePose would put his old
  // state back. Sell2Over, WaitOver and RecState test for the same reason.
  if (IsDead()) return;
  LeavePose();
  isAttackFront = isAttackBack = isDefense = false;
}

// Unlike a parry, this does not give way to a running strike but clears it and takes its place.
void GeneralItem::SetSpell2() {
  if (IsDead() || (sceneCtrl.Get() && sceneCtrl->isGeneralWaitSkill)) return;
  ClearBusy();
  isSpell2 = true;
  EnterPose();
  engine::Handle<GeneralItem> self(this);
  if (auto* a = bodyAnimator.Get())
    a->SetSpell2(general ? general->Type : 0, [self] {
      if (auto* g = self.Get()) g->Sell2Over();
    });
  if (auto* a = weaponAnimator.Get()) a->SetSpell2();
  if (auto* a = horseAnimator.Get()) a->SetSpell2();
}

void GeneralItem::Sell2Over() {
  if (IsDead()) return;
  LeavePose();
  ClearBusy();
}

// Plays the casting pose numbered idx and runs the action when the body's clip ends. The dead do
// not cast, and then the action is not run either.
void GeneralItem::SetMagic(int idx, std::function<void()> action) {
  if (state != GeneralState::Begin) {
    if (IsDead()) return;
    if (stateBk != GeneralState::Death) stateBk = state;
  }
  state = GeneralState::Begin;
  ClearBusy();
  // Pose 5 has no clip. The action runs at once and WaitOver is not called, so he stays in Begin
  // and the hold remains until something else ends them.
  if (idx == 5) {
    if (action) action();
    return;
  }
  engine::Handle<GeneralItem> self(this);
  // The action comes before the general is looked up, so the skill goes on even if he is gone by
  // then. It also runs while the hold is still in force; WaitOver lifts it afterwards.
  auto over = [self, idx, action = std::move(action)] {
    if (action) action();
    GeneralItem* g = self.Get();
    if (!g) return;
    if (idx == 4)
      if (auto* w = g->weaponSprite.Get()) w->GetObject().SetActive(true);
    g->WaitOver();
  };
  ui::BodyAnimator* body = bodyAnimator.Get();
  ui::WeaponAnimator* weapon = weaponAnimator.Get();
  ui::HorseAnimator* horse = horseAnimator.Get();
  switch (idx) {
    case 0:
      if (body) body->SetSpell1(over);
      if (weapon) weapon->SetSpell1();
      if (horse) horse->SetSpell1();
      break;
    case 1:
      if (body) body->SetAttack(over);
      if (weapon) weapon->SetAttack();
      if (horse) horse->SetAttack();
      break;
    case 2:
      if (body) body->SetAttack3(over);
      if (weapon) weapon->SetAttack3();
      if (horse) horse->SetAttack3();
      break;
    case 3:
      if (body) body->SetAttack5(over);
      if (weapon) weapon->SetAttack5();
      if (horse) horse->SetAttack5();
      break;
    case 4:
      // He shoots with the weapon out of sight; the end callback shows it again for this pose
      // alone.
      if (auto* w = weaponSprite.Get()) w->GetObject().SetActive(false);
      if (horse) horse->SetAttack();
      if (body) body->SetShot1(over);
      break;
    default:
      // An unknown pose holds no clip: the cast goes on at once.
      over();
      break;
  }
}

void GeneralItem::WaitOver() {
  if (IsDead()) return;
  LeavePose();
  // The flag belongs to the controller, so clearing it here frees the enemy general as well.
  if (WarSceneController* c = sceneCtrl.Get()) c->isGeneralWaitSkill = false;
  ClearBusy();
}

// Returns him to his saved state without lifting the cast's hold or clearing what keeps him busy,
// which WaitOver does.
void GeneralItem::RecState() {
  if (IsDead()) return;
  LeavePose();
}

void GeneralItem::Pause() {
  // A dead general is not paused, so his death clip runs on to its end and DeathOver can close the
  // battle.
  if (IsDead()) return;
  isPause = true;
  if (auto* a = bodyAnimator.Get()) a->Pause();
  if (auto* a = weaponAnimator.Get()) a->Pause();
  if (auto* a = horseAnimator.Get()) a->Pause();
}

void GeneralItem::Play() {
  if (IsDead()) return;
  isPause = false;
  if (auto* a = bodyAnimator.Get()) a->Play();
  if (auto* a = weaponAnimator.Get()) a->Play();
  if (auto* a = horseAnimator.Get()) a->Play();
}

bool GeneralItem::IsCanShowAD() const {
  return state != GeneralState::Death && state != GeneralState::Win && state != GeneralState::Escape;
}

void GeneralItem::OnRestore() {
  if (IsDead() || !general) return;
  general->HP = general->HPMax;
  general->MP = general->MPMax;
}

// ---- Strikes ----

void GeneralItem::AttackFront() {
  if (IsDead() || IsBusy() || (sceneCtrl.Get() && sceneCtrl->isGeneralWaitSkill)) return;
  ClearBusy();
  isAttackFront = true;
  // From the first such strike on, the controller knows the duel has begun, which opens the
  // passive skills and the skills of kind 2.
  if (WarSceneController* c = sceneCtrl.Get()) c->isGeneralAttack = true;
  state = GeneralState::Attack;
  engine::Handle<GeneralItem> self(this);
  SetFrontAnim([self] {
    if (auto* g = self.Get()) g->AttackOver();
  });
  // Owned by the general and never cancelled: the parry comes even when the strike is cut short.
  engine::Routines::Start(ParryLater(self), this);
}

// Picks one of six strikes; a draw of 5 falls to the default. The callback goes to the body alone
// and one branch runs, so the strike ends once. AttackForce uses the same strikes for a soldier
// ahead of him.
void GeneralItem::SetFrontAnim(std::function<void()> attackOver) {
  ui::BodyAnimator* body = bodyAnimator.Get();
  ui::WeaponAnimator* weapon = weaponAnimator.Get();
  ui::HorseAnimator* horse = horseAnimator.Get();
  switch (Draw(0, 6)) {
    case 0:
      if (body) body->SetAttack(std::move(attackOver));
      if (weapon) weapon->SetAttack();
      if (horse) horse->SetAttack();
      break;
    case 1:
      if (body) body->SetAttack3(std::move(attackOver));
      if (weapon) weapon->SetAttack3();
      if (horse) horse->SetAttack3();
      break;
    case 2:
      if (body) body->SetAttack5(std::move(attackOver));
      if (weapon) weapon->SetAttack5();
      if (horse) horse->SetAttack5();
      break;
    case 3:
      if (body) body->SetAttack6(std::move(attackOver));
      if (weapon) weapon->SetAttack6();
      if (horse) horse->SetAttack6();
      break;
    case 4:
      if (body) body->SetAttack7(std::move(attackOver));
      if (weapon) weapon->SetAttack7();
      if (horse) horse->SetAttack7();
      break;
    default:
      if (body) body->SetAttack8(general && general->Sex == 0, std::move(attackOver));
      if (weapon) weapon->SetAttack8();
      if (horse) horse->SetAttack8();
      break;
  }
}

// Settles a strike when its clip ends: first the soldier beside him, then the enemy general. If he
// died during the swing, the flag is cleared and the blow does nothing.
void GeneralItem::AttackOver() {
  isAttackFront = false;
  if (IsDead()) return;
  state = GeneralState::Defense;
  if (auto* a = bodyAnimator.Get()) a->SetWait();
  if (auto* a = weaponAnimator.Get()) a->SetWait();
  if (auto* a = horseAnimator.Get()) a->SetWait();
  // The swing also cuts down an enemy soldier beside him.
  if (ForceItem* f = targetForce.Get();
      f && !f->IsDeath() && Distance(GetObject(), f->GetObject()) < kSwingReach && Draw(0, 100) <= 74)
    CutDown(*f);
  GeneralItem* enemy = Enemy();
  WarSceneController* c = sceneCtrl.Get();
  if (!enemy || !enemy->general || !general) return;
  War& war = War::Instance();
  int bonus = side == WarSide::Left ? war.leftGeneralAttack : war.rightGeneralAttack;
  battle::StrikeOdds odds = battle::GetStrikeOdds(general->STR(), enemy->general->STR(), bonus);
  // A chance of 60 hits on draws 0 to 59. A miss skips the damage but still goes on to the
  // turn-taking below.
  if (Draw(0, 100) < odds.chance) {
    // The deadly blow is drawn for on a strike that lands after its time has come. The timer is
    // reset whether or not the draw succeeds, so the next attempt has to wait again.
    if (c && c->IsSecKillTime()) {
      isSecKill = campaign::Controller::Instance().IsSecKill(side);
      c->ResetSecKill();
    }
    int damage = isSecKill ? battle::kSecKillDamage
                           : battle::GetStrikeDamage(general->STR(), bonus, Draw(odds.divisorLo, odds.divisorHi));
    // The damage can kill within this call, through CheckHP and SetDeath, which is why the enemy's
    // death is tested right after it.
    enemy->OnGeneralDamage(damage);
    StealMp();
    if (enemy->IsDead()) {
      SetWait();
      // Leaving here matters: the last line would overwrite the enemy's Death state with Attack.
      return;
    }
  }
  if (enemy->state == GeneralState::Escape)
    SetWalk();
  else
    enemy->state = GeneralState::Attack;  // his turn to strike
}

// Called from OnAttackForce as long as there is a soldier to fight; the busy test turns those
// calls away until the running swing has ended.
void GeneralItem::AttackForce() {
  if (IsDead() || IsBusy() || (sceneCtrl.Get() && sceneCtrl->isGeneralWaitSkill)) return;
  ClearBusy();
  isAttackBack = true;
  state = GeneralState::AttackForce;
  engine::Handle<GeneralItem> self(this);
  auto over = [self] {
    if (auto* g = self.Get()) g->AttackForceOver();
  };
  // Set by the contact that found the soldier: one ahead is met with the duel's strikes, one
  // beside or behind with a swing of its own.
  if (isFront) {
    SetFrontAnim(over);
    return;
  }
  if (auto* a = bodyAnimator.Get()) a->SetAttack2(over);
  if (auto* a = weaponAnimator.Get()) a->SetAttack2();
  if (auto* a = horseAnimator.Get()) a->SetAttack2();
}

void GeneralItem::AttackForceOver() {
  isAttackBack = false;
  ForceItem* f = targetForce.Get();
  // A miss, 25 times in 100, keeps the target, so OnAttackForce can swing at him again. After a
  // hit the target is dropped and the general takes up his walk, flight or wait.
  if (!f || Draw(0, 100) > 74) return;
  CutDown(*f);
  targetForce = nullptr;
}

void GeneralItem::CutDown(ForceItem& force) {
  ui::Sound::Instance().SetForceDeath(force.type != 12);
  // This is a hit and not a certain death, since a waiting soldier may dodge it.
  force.OnDamage();
}

// Ahead means further along the running direction. For one running Right at x 2, a soldier at 3 is
// ahead, while one at exactly 2 is not.
bool GeneralItem::IsAhead(const ForceItem& force) const {
  float mine = GetObject().localPosition().x;
  float his = force.GetObject().localPosition().x;
  return runDir == WarDirection::Left ? mine > his : mine < his;
}

// Sorts contacts by tag: an own soldier may block his way, an enemy soldier becomes his target.
// Contacts are ignored while he flees or the battle is paused or over.
void GeneralItem::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || IsDead() || state == GeneralState::Escape || c->isOver || c->isPause) return;
  const War& war = War::Instance();
  bool left = side == WarSide::Left;
  engine::Object& o = other.GetObject();
  ForceItem* force = o.GetBehaviour<ForceItem>();
  if (!waitForce.Get() && o.CompareTag(left ? war.leftForceTag : war.rightForceTag)) {
    // An own soldier in the way.
    if (!force || state != GeneralState::Walk) return;
    isFront = IsAhead(*force);
    // A soldier in front blocks him in 75 of 100 contacts; for the rest he rides on.
    if (isFront && Draw(0, 100) <= 74) waitForce = force;
    return;
  }
  if (isTrigger && force && o.CompareTag(left ? war.rightForceTag : war.leftForceTag)) {
    isFront = IsAhead(*force);
    targetForce = force;
    // With the enemy general in reach the duel goes first and no separate swing starts. The
    // soldier is still remembered, so the blow of the duel may cut him down in AttackOver.
    if (!InReach()) AttackForce();
  }
}

void GeneralItem::OnContactExit(engine::ContactShape&, engine::ContactShape& other) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || c->isOver || c->isPause) return;
  // The blocker's own departure frees the way; other soldiers leaving contact change nothing. An
  // exit missed during a pause is made good by the distance test in Update.
  if (ForceItem* f = waitForce.Get(); f && &f->GetObject() == &other.GetObject()) waitForce = nullptr;
}

// Follows a strike that landed, and works 20 times in 100. A side without the stealing bonus, or
// an enemy with no MP left, ends it before a number is drawn.
void GeneralItem::StealMp() {
  GeneralItem* enemy = Enemy();
  if (!enemy || !enemy->general || !general) return;
  War& war = War::Instance();
  int steal = side == WarSide::Left ? war.leftStealMp : war.rightStealMp;
  if (steal <= 0 || enemy->general->MP <= 0) return;
  if (Draw(0, 100) >= 20) return;
  battle::StealMp(steal, general->MP, general->MPMax, enemy->general->MP);
}

// ---- Damage ----

void GeneralItem::OnGeneralDamage(int damage) {
  if (IsDead() || SideCasting() || !general) return;
  general->HP -= damage;
  ui::Sound::Instance().GeneralDamage();
  CheckHP();
}

// Soldiers' blows follow the same rules as a general's, but without the hit sound.
void GeneralItem::OnForceDamage(int damage) {
  if (IsDead() || SideCasting() || !general) return;
  general->HP -= damage;
  CheckHP();
}

void GeneralItem::OnMagicDamage(int damage, bool withFire) {
  if (IsDead() || SideCasting() || !general) return;
  War& war = War::Instance();
  bool left = side == WarSide::Left;
  // The attacker's modifiers: the other side's.
  int add = left ? war.rightSkillAdd : war.leftSkillAdd;
  int sub = left ? war.rightSkillSub : war.leftSkillSub;
  general->HP -= battle::GetMagicDamage(damage, add, sub);
  ui::Sound::Instance().GeneralDamage();
  if (withFire) {
    // The burning object is switched on before its clip starts and off again at the clip's end,
    // through a handle because it may be gone by then.
    if (engine::Object* f = fire.Get()) {
      f->SetActive(true);
      if (auto* a = fireAnimator.Get()) {
        a->SetFrames(ui::Bundle::LoadMagicAnim(kBurningEffect)->Wait);
        engine::Handle<engine::Object> fireObj(f);
        a->Show(
            [fireObj] {
              if (auto* o = fireObj.Get()) o->SetActive(false);
            },
            false);
      }
    }
  }
  CheckHP();
}

// Has to follow each loss of HP, as it is what turns zero HP into death. HP is cut off at 0: 5 HP
// less 12 damage leaves 0, not -7. The strength surge is worked out for survivors.
void GeneralItem::CheckHP() {
  if (!general) return;
  if (general->HP <= 0) {
    general->HP = 0;
    SetDeath();
    return;
  }
  War& war = War::Instance();
  int& extra = side == WarSide::Left ? war.leftExtraStr : war.rightExtraStr;
  battle::StrengthSurge(general->HP, general->HPMax, war.ExtraStrLimit, extra, general->AddSTR);
}

void GeneralItem::SetDeath() {
  // A second deadly hit is ignored, so the sound, the throw and the battle's end are not started
  // twice.
  if (IsDead()) return;
  ui::Sound::Instance().SetGeneralDeath(general && general->Sex == 0);
  state = GeneralState::Death;
  engine::Handle<GeneralItem> self(this);
  if (auto* a = bodyAnimator.Get()) {
    a->SetDeath([self] {
      if (auto* g = self.Get()) g->DeathOver();
    });
    // The rider is thrown off: five points over half a second, from where he sits.
    engine::Object& body = a->GetObject();
    // The points are offsets from his seat: with the body at (0, 1) the throw starts toward (0.5,
    // 1.4) and ends at (1.0, 0.9). Depth is fixed at -0.1 whatever it was before.
    engine::Vec3 at = body.localPosition();
    static constexpr float kThrow[5][2] = {{0.5f, 0.4f}, {0.5f, 0.5f}, {0.7f, 0.4f}, {0.8f, 0.1f}, {1.0f, -0.1f}};
    std::vector<engine::Vec3> path;
    for (const auto& p : kThrow) path.push_back({at.x + p[0], at.y + p[1], -0.1f});
    engine::Tweens::LocalPath(&body, std::move(path), kDeathThrowSeconds);
  }
  if (auto* w = weaponSprite.Get()) w->GetObject().SetActive(false);
  if (auto* a = horseAnimator.Get()) a->SetWait();
}

// The battle ends when the death clip does, not at the moment of the blow. The victor's isSecKill
// picks the special ending; otherwise the false marks a loss by death, where OnEscape passes true.
void GeneralItem::DeathOver() {
  WarSceneController* c = sceneCtrl.Get();
  if (!c) return;
  GeneralItem* enemy = Enemy();
  if (enemy && enemy->isSecKill)
    c->SecKill(side);
  else
    c->WarOver(side, false);
}

// ---- The frame ----

void GeneralItem::Update() {
  WarSceneController* c = sceneCtrl.Get();
  // While any of these holds, the clocks stand still and no state moves on. Clips and their
  // callbacks do not depend on this method.
  if (!c || c->isPause || c->isOver || isLock) return;
  if (WarSceneView* v = c->sceneView.Get(); v && v->InPanel()) return;
  float dt = engine::Time::deltaTime();
  // The decisions come before the state's handler, so a walk or flight chosen here takes effect in
  // the same frame.
  if (isAiAction && !War::Instance().isSolo && !IsDead() && state != GeneralState::Escape && !c->isSkill) {
    OnAiForce(dt);
    OnAiAssault(dt);
    OnAiWalk(dt);
    OnAiEscape(dt);
  }
  GeneralItem* enemy = Enemy();
  if (enemy && enemy->IsDead() && state != GeneralState::Wait) SetWait();
  OnPassiveSkill(dt);
  // Soldiers met: a blocking one and the one he fights are dropped once dead, fleeing or out of reach.
  auto keeps = [this](ForceItem* f) {
    // Flight is tested separately because a fleeing soldier does not count as dead.
    return f && !f->IsDeath() && f->state != campaign::ForceState::Escape &&
           Distance(GetObject(), f->GetObject()) <= kForceReach;
  };
  if (!keeps(waitForce.Get())) waitForce = nullptr;
  if (!keeps(targetForce.Get())) {
    targetForce = nullptr;
    // Without a target the swing no longer marks him as busy, so he can take up something else
    // before its clip ends.
    isAttackBack = false;
  }
  switch (state) {
    case GeneralState::Wait: OnWait(); break;
    case GeneralState::Walk: OnWalk(dt); break;
    case GeneralState::Attack: OnAttack(); break;
    case GeneralState::AttackForce: OnAttackForce(); break;
    case GeneralState::Defense: OnDefense(); break;
    case GeneralState::Escape: OnEscape(dt); break;
    default: break;
  }
  // Comes last because the handler may just have moved him.
  if (auto* cr = crowd.Get()) cr->SetPosition();
}

namespace {

// While his side's cast holds the generals: no strike goes on and nothing else happens.
bool HeldBySkill(GeneralItem& g) {
  WarSceneController* c = g.sceneCtrl.Get();
  if (!c || !c->isGeneralWaitSkill) return false;
  // The flags are cleared so that a strike cut off by the cast can be started anew afterwards. The
  // casting side is not looked at here: both generals are held.
  g.isAttackFront = g.isAttackBack = false;
  return true;
}

}  // namespace

// He does not go looking for a fight. He answers an enemy general who comes within reach walking
// or busy with a soldier.
void GeneralItem::OnWait() {
  if (HeldBySkill(*this)) return;
  WaitAnimations();
  if ((side == WarSide::Left && waitForce.Get()) || !Enemy()) return;
  GeneralState e = EnemyState();
  if (InReach() && (e == GeneralState::AttackForce || e == GeneralState::Walk)) {
    state = GeneralState::Attack;
    stateBk = GeneralState::Walk;
  }
}

void GeneralItem::OnWalk(float dt) {
  if (HeldBySkill(*this)) return;
  WalkAnimations();
  if ((side == WarSide::Left && waitForce.Get()) || targetForce.Get()) return;
  GeneralItem* enemy = Enemy();
  if (!enemy) return;
  // In reach the two take opposite roles: if the enemy walks or defends he attacks, if the enemy
  // attacks he defends. In other states he waits in place, since walking on would carry him into
  // the enemy.
  if (InReach()) {
    GeneralState e = enemy->state;
    if (e == GeneralState::Walk || e == GeneralState::Defense)
      state = GeneralState::Attack;
    else if (e == GeneralState::Attack)
      state = GeneralState::Defense;
    return;
  }
  engine::Vec3 to = enemy->GetObject().localPosition();
  // The goal is read anew each frame, so he follows a moving enemy. A speed of 3 over 0.02 seconds
  // is a step of 0.06.
  MoveToward(GetObject(), to.x, to.z, horseSpeed * dt);
}

void GeneralItem::OnAttack() {
  if (HeldBySkill(*this)) return;
  // A fleeing enemy who is out of reach has to be caught up with before another strike makes
  // sense.
  if (EnemyState() == GeneralState::Escape && !InReach()) {
    state = GeneralState::Walk;
    return;
  }
  if (EnemyState() == GeneralState::Attack) state = GeneralState::Defense;
  if (!isAttackFront) AttackFront();
}

void GeneralItem::OnAttackForce() {
  if (HeldBySkill(*this)) return;
  // The enemy general comes before the soldier. With neither left he resumes what isAction and
  // isEscape recorded: flight, walk or waiting.
  if (InReach()) {
    state = GeneralState::Attack;
  } else if (targetForce.Get()) {
    AttackForce();
  } else if (isAction) {
    state = isEscape ? GeneralState::Escape : GeneralState::Walk;
    WalkAnimations();
  } else {
    state = GeneralState::Wait;
    WaitAnimations();
  }
}

void GeneralItem::OnDefense() {
  if (HeldBySkill(*this)) return;
  GeneralState e = EnemyState();
  if (e == GeneralState::Escape && !InReach())
    state = GeneralState::Walk;
  else if (e == GeneralState::Defense)
    state = GeneralState::Attack;
}

// A cast's hold is not tested here, so a fleeing general keeps running through it. His z stays the
// same, so he rides straight for his own side's edge.
void GeneralItem::OnEscape(float dt) {
  isAttackFront = isAttackBack = false;
  WalkAnimations();
  engine::Object& self = GetObject();
  float edge = side == WarSide::Left ? -kEscapeX : kEscapeX;
  float z = self.localPosition().z;
  MoveToward(self, edge, z, horseSpeed * dt);
  // Being near enough to the edge counts as away, and the true tells the controller that this side
  // lost by flight.
  if (std::abs(self.localPosition().x - edge) <= kEscapeReach)
    if (WarSceneController* c = sceneCtrl.Get()) c->WarOver(side, true);
}

}  // namespace WarScene
