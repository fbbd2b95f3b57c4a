/*
 * Runs one foot soldier or knight through a battle: he seeks an enemy, walks, shoots, strikes,
 * flees and dies. Init needs the side, type and scene controller already set, and picks the first
 * target. From then on Update drives the state each frame and passes movement to the crowd
 * controller, while contacts start attacks whose outcome AttackOver settles when the animator
 * calls back. Deaths take the man off his general's record through SubForce, and strikes wait in a
 * shared list until the frame's updates are done.
 */
#include "battle/ForceItem.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "battle/ArrowItem.h"
#include "battle/GeneralItem.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/App.h"
#include "engine/PerApp.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "ui/assets/Bundle.h"
#include "ui/hub/Misc.h"

namespace WarScene {

using campaign::ForceState;
using campaign::War;
using campaign::WarSide;

namespace {

// Each side draws its targets from the other side's pool; without a hub there is none, and
// SetTarget falls back on the general.
const std::vector<engine::Handle<engine::Object>>* EnemyPool(WarSide side) {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return nullptr;
  return side == WarSide::Left ? &hub->rightForce : &hub->leftForce;
}

ForceItem* ForceOf(const engine::Handle<engine::Object>& h) {
  engine::Object* o = h.Get();
  return o ? o->GetBehaviour<ForceItem>() : nullptr;
}

// The first living soldier of the pool in a random order; -1 when all are dead.
int GetRandomForce(const std::vector<engine::Handle<engine::Object>>& pool) {
  // Positions are shuffled rather than handles, so the result indexes the pool itself.
  std::vector<int> order(pool.size());
  std::iota(order.begin(), order.end(), 0);
  for (int i : campaign::Controller::Instance().RandomSort(order)) {
    ForceItem* f = ForceOf(pool[static_cast<size_t>(i)]);
    if (f && !f->IsDeath()) return i;
  }
  return -1;
}

// The x and y of each limit pair are its lower and upper bound; height passes through unchanged.
engine::Vec3 ClampToField(engine::Vec3 p) {
  const War& war = War::Instance();
  return {std::clamp(p.x, war.warXMax.x, war.warXMax.y), p.y, std::clamp(p.z, war.warZMax.x, war.warZMax.y)};
}

}  // namespace

void ForceItem::BindParts() {
  engine::Object& self = GetObject();
  if (engine::Object* a = self.Find("Anim")) anim = a->GetBehaviour<ui::ForceAnimator>();
  if (engine::Object* f = self.Find("Fire")) fire = f;
  controller = self.GetBehaviour<Crowd::CrowdController>();
}

namespace {

// The soldiers struck down in this frame's updates, who fall once every unit has had its update, before the
// tweens and the contacts of the frame.
struct StrikeFalls {
  static constexpr int kSystemOrder = 50;  // before the tweens (100)
  std::vector<engine::Handle<ForceItem>> due;

  void Install(engine::App& app, std::shared_ptr<void> lifetime) {
    // The callback holds lifetime, so whatever that owns stays alive as long as the callback,
    // which uses this by plain pointer.
    app.AddSystem(engine::FramePhase::AfterUpdate, kSystemOrder, [this, lifetime] { Fall(); });
  }
  void Fall() {
    std::vector<engine::Handle<ForceItem>> now;
    // The list is emptied before anyone falls, so a strike added meanwhile goes into a fresh list
    // and cannot disturb this loop.
    now.swap(due);
    for (const engine::Handle<ForceItem>& h : now)
      if (ForceItem* f = h.Get()) f->FallFromStrike();
  }
};

engine::PerApp<StrikeFalls>& Falls() {
  static engine::PerApp<StrikeFalls> falls;
  return falls;
}

}  // namespace

// Clears what the last battle left on a reused soldier. The death tween goes first, since on
// completing it would switch him off in the new battle. The state itself is set by Init.
void ForceItem::ResetForBattle() {
  deathTween_.Kill();
  deathTween_ = {};
  struck_ = false;
  sceneCtrl = nullptr;
  mineGeneral = targetGeneral = nullptr;
  targetForce = nullptr;
  isFighting = isAutoEscape = isPause = false;
  timeTick = randomTimeTick = arrowTimeTick = 0;
  stateBk = campaign::ForceState::Begin;
}

// A struck soldier counts as dead at once, though he falls only later in the frame. That keeps
// others from choosing or striking him again, so he is taken off the record once.
bool ForceItem::IsDeath() const { return struck_ || state == ForceState::Death || !GetObject().activeSelf(); }

void ForceItem::Init() {
  if (auto* f = fire.Get()) f->SetActive(false);
  isFighting = isAutoEscape = false;
  state = ForceState::Wait;
  timeTick = randomTimeTick = 0;
  WarSceneController* c = sceneCtrl.Get();
  bool left = side == WarSide::Left;
  if (c) mineGeneral = left ? c->leftGeneral : c->rightGeneral;
  runDir = left ? WarDirection::Right : WarDirection::Left;
  SetTarget();
  const War& war = War::Instance();
  data::InfoBean::General* general = left ? war.leftGeneral : war.rightGeneral;
  data::Info& info = data::Info::Instance();
  if (general) force = &info.GetForceInfo(info.forceSimpleIdx.At(general->UseForce));
  const std::vector<float>& speeds = data::Setup::Instance().forceSpeeds;
  // A type outside the table takes the first speed.
  float s = type >= 0 && type < static_cast<int>(speeds.size()) ? speeds[static_cast<size_t>(type)] : speeds.front();
  // Each game speed step above 1 adds a sixth of the base: at game speed 4 a base of 2 becomes 2 +
  // 2 * 3 / 6 = 3.
  speed = s + s * static_cast<float>(campaign::Controller::Instance().gameSpeed - 1) / 6.0f;
  if (auto* cr = controller.Get()) {
    cr->weight = Crowd::CrowdController::kSoldierWeight;
    cr->Init(speed);
  }
}

// ---- Targets and steering ----

void ForceItem::SetTarget() {
  // Sets one kind of target and clears the other. The enemy general is chosen only when no living
  // soldier is left in the pool.
  const auto* pool = EnemyPool(side);
  int k = pool ? GetRandomForce(*pool) : -1;
  if (k < 0) {
    WarSceneController* c = sceneCtrl.Get();
    targetGeneral = c ? (side == WarSide::Left ? c->rightGeneral : c->leftGeneral) : engine::Handle<GeneralItem>();
    targetForce = nullptr;
  } else {
    targetGeneral = nullptr;
    targetForce = ForceOf((*pool)[static_cast<size_t>(k)]);
  }
}

void ForceItem::CheckTarget() {
  // A fallen soldier is let go here, but a target that still stands is kept, so the men do not
  // change their aim at every check.
  if (ForceItem* f = targetForce.Get(); f && f->IsDeath()) targetForce = nullptr;
  if (!targetGeneral.Get() && !targetForce.Get()) SetTarget();
}

// The general takes precedence if both handles hold; with no target the result is the origin, the
// middle of the field.
engine::Vec3 ForceItem::GetTargetPos() const {
  if (GeneralItem* g = targetGeneral.Get()) return g->GetObject().position();
  if (ForceItem* f = targetForce.Get()) return f->GetObject().position();
  return {};
}

void ForceItem::AimAtTarget() {
  targetPos = ClampToField(GetTargetPos());
  if (auto* cr = controller.Get()) cr->SetTarget(targetPos, speed, speed);
  CheckDirect(targetPos);
}

// He flees towards his own side's edge at his present depth. This target is not clamped to the
// field, as escaping means leaving it.
void ForceItem::AimAtEdge() {
  engine::Vec3 at = GetObject().localPosition();
  targetPos = {side == WarSide::Left ? -kEscapeX : kEscapeX, at.y, at.z};
  if (auto* cr = controller.Get()) cr->SetTarget(targetPos, speed, speed);
  CheckDirect(targetPos);
}

void ForceItem::CheckDirect(engine::Vec3 pos) {
  runDir = pos.x > GetObject().localPosition().x ? WarDirection::Right : WarDirection::Left;
  CheckScale();
}

// Turns only the animator's object, by changing the sign of its x scale when it disagrees with
// runDir. The size stays as it was, and repeated calls do not flip it back.
void ForceItem::CheckScale() {
  ui::ForceAnimator* a = anim.Get();
  if (!a) return;
  engine::Object& o = a->GetObject();
  engine::Vec3 s = o.localScale();
  // Positive faces -x, negative faces +x.
  bool right = runDir == WarDirection::Right;
  if ((right && s.x > 0) || (!right && s.x < 0)) o.SetLocalScale({-s.x, s.y, s.z});
}

// Update asks for this every frame; the check passes the request on only when another clip is
// showing.
void ForceItem::WaitClip() {
  if (auto* a = anim.Get(); a && !a->IsWait()) a->SetWait();
}

void ForceItem::WalkClip() {
  if (auto* a = anim.Get(); a && !a->IsWalk()) a->SetWalk();
}

// ---- Commands ----

void ForceItem::SetWait() {
  // Once escaping or dead he takes no further orders, so a late command cannot bring him back into
  // the fight.
  if (IsEscaping() || IsDeath()) return;
  state = ForceState::Wait;
  WaitClip();
}

void ForceItem::SetWalk() {
  if (IsEscaping() || IsDeath()) return;
  state = ForceState::Walk;
  WalkClip();
  AimAtTarget();
}

void ForceItem::SetSpecialWalk(engine::Vec3 rand) {
  if (IsEscaping() || IsDeath()) return;
  // The place is kept because Update sends him there again at intervals.
  dispersePos = ClampToField(rand);
  state = ForceState::SpecialWalk;
  WalkClip();
  CheckDirect(dispersePos);
  if (auto* cr = controller.Get()) cr->SetTarget(dispersePos, speed, speed);
}

void ForceItem::SetEscape() {
  if (IsEscaping() || IsDeath()) return;
  state = ForceState::Escape;
  WalkClip();
  AimAtEdge();
}

void ForceItem::Pause() {
  isPause = true;
  if (auto* a = anim.Get()) a->Pause();
}

void ForceItem::Play() {
  isPause = false;
  if (auto* a = anim.Get()) a->Play();
}

// ---- Arrows ----

bool ForceItem::IsArcher() const {
  if (!force) return false;
  // Reach decides it: knights and foot soldiers have separate ranges, and a range of 1 or less
  // means no bow.
  return isKnight ? force->AttriButes2 > 1 : force->AttriButes1 > 1;
}

// Runs only from the waiting and walking states. Each time arrowTime has passed the count
// restarts, and a draw of 75 or more lets him shoot, so about one chance in four is taken.
void ForceItem::SetArrow(float deltaTime) {
  if (!IsArcher()) return;
  arrowTimeTick += deltaTime;
  if (arrowTimeTick <= arrowTime) return;
  arrowTimeTick = 0;
  if (campaign::Controller::Instance().Random().Range(0, 100) < 75) return;
  stateBk = state;
  // Begin holds him still during the shot: Update starts no second one and stops the mover.
  // ShootArrow puts back the state saved here.
  state = ForceState::Begin;
  engine::Handle<ForceItem> self(this);
  if (auto* a = anim.Get())
    a->SetAttack([self] {
      if (auto* f = self.Get()) f->ShootArrow();
    });
}

void ForceItem::ShootArrow() {
  WarSceneController* c = sceneCtrl.Get();
  ui::Misc* hub = ui::Misc::Instance();
  if (IsDeath()) return;
  if (c && hub) {
    engine::Object* tmpl = (runDir == WarDirection::Right ? hub->leftArrow : hub->rightArrow).Get();
    if (tmpl) {
      engine::Object* o = engine::Object::Instantiate(*tmpl, c->arrowTran.Get());
      o->SetActive(true);
      if (auto* arrow = o->GetBehaviour<ArrowItem>()) {
        // BindParts fills the arrow's animator handle, which the lines below and the arrow's Init
        // use. The side is needed before any contact, as it decides whom the arrow can hit.
        arrow->BindParts();
        arrow->side = side;
        if (auto* a = arrow->anim.Get()) a->Init(type);
        arrow->Init(*c, type, isKnight, GetObject().localPosition(), runDir);
      }
    }
  }
  // Restored even when no arrow could be made; otherwise he would stay in Begin.
  state = stateBk;
}

// ---- Strikes ----

int ForceItem::GeneralDamage(WarSide side, int attack, int draw) {
  // Half the draws give the base damage of 2. Otherwise a net attack of 100 gives 100 / 20 = 5
  // from the left and 100 / 22 = 4 from the right. The thresholds 40 and 44 are where the division
  // first reaches 2, so the result is never lower.
  if (draw <= 49) return 2;
  if (side == WarSide::Left) return attack < 40 ? 2 : std::min(attack / 20, 10);
  return attack < 44 ? 2 : std::min(attack / 22, 8);
}

int ForceItem::KillChance(int ownAttack, int enemyAttack) {
  // Equal attacks give 70. With 100 against 50 it is 70 + 50 / 5 = 80, and a lead of 100 or more
  // reaches the cap of 90.
  return std::clamp(70 + (ownAttack - enemyAttack) / 5, 5, 90);
}

// Faces the target without touching runDir, which still sets the direction in which a dying man is
// thrown.
void ForceItem::CheckAttackDir() {
  engine::Object* target = nullptr;
  if (GeneralItem* g = targetGeneral.Get())
    target = &g->GetObject();
  else if (ForceItem* f = targetForce.Get())
    target = &f->GetObject();
  ui::ForceAnimator* a = anim.Get();
  if (!target || !a) return;
  engine::Object& o = a->GetObject();
  engine::Vec3 s = o.localScale();
  bool ahead = target->localPosition().x > GetObject().localPosition().x;
  if ((ahead && s.x > 0) || (!ahead && s.x < 0)) o.SetLocalScale({-s.x, s.y, s.z});
}

void ForceItem::SetAttack(bool) {
  if (IsEscaping()) return;
  // Blocks new contacts from starting another attack until AttackOver clears it.
  isFighting = true;
  state = ForceState::Attack;
  CheckAttackDir();
  engine::Handle<ForceItem> self(this);
  if (auto* a = anim.Get())
    a->SetAttack([self] {
      if (auto* f = self.Get()) f->AttackOver();
    });
}

// The blow is judged now, not when the contact began, so a target that has died or moved out of
// reach takes nothing. Reach is measured across the ground, ignoring height. After a blow within
// reach the target is dropped, hit or miss, and CheckTarget picks a new one.
void ForceItem::AttackOver() {
  isFighting = false;
  const War& war = War::Instance();
  bool left = side == WarSide::Left;
  auto distance = [this](const engine::Object& o) {
    engine::Vec3 p = GetObject().position(), q = o.position();
    float dx = p.x - q.x, dz = p.z - q.z;
    return std::sqrt(dx * dx + dz * dz);
  };
  GeneralItem* g = targetGeneral.Get();
  ForceItem* f = targetForce.Get();
  if (g && !g->IsDead() && distance(g->GetObject()) <= kGeneralStrikeReach) {
    int attack = (left ? war.leftForceAttack : war.rightForceAttack) -
                 (left ? war.rightForceAttackGeneralSub : war.leftForceAttackGeneralSub);
    g->OnForceDamage(GeneralDamage(side, attack, campaign::Controller::Instance().Random().Range(0, 100)));
    targetGeneral = nullptr;
  } else if (f && !f->IsDeath() && distance(f->GetObject()) <= kForceStrikeReach) {
    int chance = KillChance(left ? war.leftForceAttack : war.rightForceAttack,
                            left ? war.rightForceAttack : war.leftForceAttack);
    if (campaign::Controller::Instance().Random().Range(0, 100) < chance) f->OnStrike();
    targetForce = nullptr;
  }
  // He may have been struck down during his own attack, and the state set below would overwrite
  // his death.
  if (IsDeath()) return;
  state = ForceState::RandomWalk;
  CheckTarget();
  AimAtTarget();
}

void ForceItem::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || c->isOver || c->isPause) return;
  if (WarSceneView* v = c->sceneView.Get(); v && v->InPanel()) return;
  if (GeneralItem* g = mineGeneral.Get(); !g || g->IsDead()) return;
  // A man already fighting keeps to his opponent; one who is dead or fleeing does not fight at
  // all.
  if (IsDeath() || IsEscaping() || isFighting) return;
  if (c && (side == WarSide::Left ? c->isLeftForceLock : c->isRightForceLock)) return;
  const War& war = War::Instance();
  bool left = side == WarSide::Left;
  engine::Object& o = other.GetObject();
  bool wandering = state == ForceState::RandomWalk || state == ForceState::SpecialWalk;
  if (o.CompareTag(left ? war.rightGeneralTag : war.leftGeneralTag)) {
    if (wandering) SetWalk();
    GeneralItem* g = o.GetBehaviour<GeneralItem>();
    if (g && !g->IsDead()) {
      targetGeneral = g;
      targetForce = nullptr;
      SetAttack(true);
    }
  } else if (o.CompareTag(left ? war.rightForceTag : war.leftForceTag)) {
    // Touching an enemy ends the wandering even if he then passes that enemy by.
    if (wandering) SetWalk();
    ForceItem* f = o.GetBehaviour<ForceItem>();
    if (!f || f->IsDeath()) return;
    // A soldier who is not his target is passed by one time in twenty.
    if (f == targetForce.Get() || campaign::Controller::Instance().Random().Range(0, 100) <= 94) {
      targetGeneral = nullptr;
      targetForce = f;
      SetAttack(false);
    }
  }
}

// ---- Damage and death ----

void ForceItem::OnDamage() {
  if (IsDeath()) return;
  // A waiting soldier shrugs off a hit on a draw below 30.
  if (state == ForceState::Wait && campaign::Controller::Instance().Random().Range(0, 100) < 30) return;
  SetDeath();
  SubForce();
}

void ForceItem::OnStrike() {
  if (IsDeath()) return;
  if (state == ForceState::Wait && campaign::Controller::Instance().Random().Range(0, 100) < 30) return;
  StrikeFalls* falls = Falls().Get();
  if (!falls) {  // no frame to wait for
    SetDeath();
    SubForce();
    return;
  }
  // Only marked here. His animation is left alone until FallFromStrike, so his own attack callback
  // can still land a blow if it comes first, and two men can fell each other in one frame.
  struck_ = true;
  falls->due.emplace_back(this);
}

void ForceItem::FallFromStrike() {
  // SetDeath and ResetForBattle clear the mark, so a man who died another way or was readied for a
  // new battle is not felled, or counted, a second time.
  if (!struck_) return;
  struck_ = false;
  if (state == ForceState::Death || !GetObject().activeSelf()) return;
  SetDeath();
  SubForce();
}

// Unlike the plain hit, this one always kills a living man, even while he waits. The flame is
// shown first and switches itself off when its clip is over.
void ForceItem::OnDamage(bool withFire) {
  if (IsDeath()) return;
  if (withFire) {
    if (engine::Object* f = fire.Get()) {
      f->SetActive(true);
      if (auto* a = f->GetBehaviour<ui::MagicAnimator>()) {
        a->SetFrames(ui::Bundle::LoadMagicAnim(GeneralItem::kBurningEffect)->Wait);
        engine::Handle<engine::Object> fireObj(f);
        a->Show(
            [fireObj] {
              if (auto* o = fireObj.Get()) o->SetActive(false);
            },
            false);
      }
    }
  }
  SetDeath();
  SubForce();
}

void ForceItem::SubForce() {
  // Nothing changes a general's record once the battle is over (it has been written back by then).
  WarSceneController* c = sceneCtrl.Get();
  if (!c || c->isOver) return;
  const War& war = War::Instance();
  data::InfoBean::General* g = side == WarSide::Left ? war.leftGeneral : war.rightGeneral;
  if (!g) return;
  int& count = isKnight ? g->KnightCur : g->SoldierCur;
  // Knights and foot soldiers are counted apart, and neither count goes below zero.
  count = std::max(count - 1, 0);
}

void ForceItem::SetDeath() {
  struck_ = false;
  // Leaves the crowd before the throw, so that only the tween moves the body.
  if (auto* cr = controller.Get()) cr->Remove();
  state = ForceState::Death;
  if (auto* a = anim.Get()) a->SetDeath(nullptr);
  // Thrown back against his running direction; off the field at the end.
  engine::Object& self = GetObject();
  engine::Vec3 p = self.localPosition();
  float s = runDir == WarDirection::Right ? -1.0f : 1.0f;
  // A man at x 10 running right is thrown back to 9.3, highest at 9.6 with 0.3 above his start.
  std::vector<engine::Vec3> path{{p.x + 0.3f * s, p.y + 0.1f, p.z},
                                 {p.x + 0.4f * s, p.y + 0.3f, p.z},
                                 {p.x + 0.5f * s, p.y + 0.2f, p.z},
                                 {p.x + 0.6f * s, p.y + 0.1f, p.z},
                                 {p.x + 0.7f * s, p.y, p.z - 0.1f}};
  engine::Handle<engine::Object> selfObj(&self);
  deathTween_ = engine::Tweens::LocalPath(&self, std::move(path), kDeathThrowSeconds).OnComplete([selfObj] {
    if (auto* o = selfObj.Get()) o->SetActive(false);
  });
}

// Falls on the spot with no throw, so here the end of the death clip switches him off instead of
// the tween.
void ForceItem::SpecialDeath() {
  if (IsDeath()) return;
  if (auto* cr = controller.Get()) cr->Remove();
  state = ForceState::Death;
  SubForce();
  engine::Handle<engine::Object> selfObj(&GetObject());
  auto off = [selfObj] {
    if (auto* o = selfObj.Get()) o->SetActive(false);
  };
  if (auto* a = anim.Get())
    a->SetDeath(off);
  else
    off();
}

bool ForceItem::CheckLock() {
  if (IsDeath()) return true;
  WarSceneController* c = sceneCtrl.Get();
  bool frozen = c && (side == WarSide::Left ? c->isLeftForceLock : c->isRightForceLock);
  if (!frozen) return false;
  // The state is left as it is, so he takes up what he was doing once the lock is lifted.
  WaitClip();
  if (auto* cr = controller.Get()) cr->Stop();
  return true;
}

// ---- The frame ----

void ForceItem::Update() {
  // While any of these checks holds, his timers stand still as well, as they advance only further
  // down.
  WarSceneController* c = sceneCtrl.Get();
  if (!c || c->isPause || c->isOver) return;
  if (WarSceneView* v = c->sceneView.Get(); v && v->InPanel()) return;
  if (GeneralItem* g = mineGeneral.Get(); !g || g->IsDead()) return;
  if (CheckLock()) return;
  float dt = engine::Time::deltaTime();
  timeTick += dt;
  if (timeTick > kRetargetTime) {
    timeTick = 0;
    CheckTarget();
    if (state == ForceState::Walk || state == ForceState::RandomWalk)
      AimAtTarget();
    else if (state == ForceState::Escape)
      AimAtEdge();
  }
  // The slot is free once he has left it.
  if (formationListId != -1 && state != ForceState::Begin && state != ForceState::Wait) {
    std::vector<bool>& slots =
        side == WarSide::Left ? WarSceneController::leftPosList : WarSceneController::rightPosList;
    if (formationListId < static_cast<int>(slots.size())) slots[static_cast<size_t>(formationListId)] = false;
    formationListId = -1;
  }
  switch (state) {
    case ForceState::Wait:
      WaitClip();
      SetArrow(dt);
      break;
    case ForceState::Walk:
      WalkClip();
      SetArrow(dt);
      break;
    case ForceState::RandomWalk:
      WalkClip();
      randomTimeTick += dt;
      if (randomTimeTick > kRandomWalkTime) {
        randomTimeTick = 0;
        AimAtTarget();
      }
      SetArrow(dt);
      break;
    case ForceState::SpecialWalk: {
      WalkClip();
      randomTimeTick += dt;
      if (randomTimeTick > kSpecialWalkTime) {
        randomTimeTick = 0;
        // Sends him to the same place again; the order also renews his facing and the mover's
        // target.
        SetSpecialWalk(dispersePos);
        float x = GetObject().localPosition().x;
        // Past the middle of the field he goes for his target.
        if (side == WarSide::Left ? x >= 0 : x <= 0) SetWalk();
      }
      SetArrow(dt);
      break;
    }
    case ForceState::Escape: {
      WalkClip();
      engine::Vec3 p = GetObject().localPosition();
      float dx = p.x - targetPos.x, dz = p.z - targetPos.z;
      // Within 1 of the edge point counts as gone. Only an automatic escape takes him off the
      // general's record.
      if (std::sqrt(dx * dx + dz * dz) <= 1) {
        GetObject().SetActive(false);
        if (isAutoEscape) SubForce();
        return;
      }
      break;
    }
    default: break;
  }
  if (!GetObject().activeSelf()) return;
  Crowd::CrowdController* cr = controller.Get();
  if (!cr) return;
  // Reads the state after the step above, so a change made there already counts this frame.
  // Waiting, attacking and shooting men fall to the default and are stopped.
  switch (state) {
    case ForceState::Walk:
    case ForceState::RandomWalk:
    case ForceState::SpecialWalk:
    case ForceState::Escape: {
      cr->Move();
      const War& war = War::Instance();
      cr->DoUpdate(war.warXMax, war.warZMax);
      break;
    }
    case ForceState::Death: break;
    default: cr->Stop(); break;
  }
}

}  // namespace WarScene
