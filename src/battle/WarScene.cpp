/*
 * Runs a battle from the opening speeches to the hand-over to the next scene. Start creates the
 * generals and begins either a surrender or the chain Begin1, Begin2, Begin3, in which each
 * finished dialogue starts the next step. After that Update drives the crowd, map, camera and
 * morale every frame, while timers drive the clock and the generals' gains and losses. isPause and
 * isOver are the shared switches that stop both. An ending sets isOver, has the winner speak
 * through CloseWith, and reaches WarOver without arguments, which clears up once and loads the
 * next scene.
 */
#include "battle/WarScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "battle/ArrowItem.h"
#include "battle/MagicCenter.h"
#include "campaign/Controller.h"
#include "crowd/CrowdSimulator.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "formations/Formation.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Handler.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace WarScene {

using campaign::War;
using campaign::WarSide;

namespace {

// A uniformly drawn line of a list through the campaign's random source; an empty list gives an empty line.
std::string DrawLine(const std::vector<std::string>& list) {
  // Returns before drawing, as there is no valid index to draw from an empty list.
  if (list.empty()) return {};
  int at = campaign::Controller::Instance().Random().Range(0, static_cast<int>(list.size()));
  return list[static_cast<size_t>(at)];
}

// Entry a or b of a list with equal chance; the fallback when the drawn entry is missing.
std::string DrawPair(const std::vector<std::string>& list, int a, int b, const std::string& fallback) {
  // Range excludes its upper bound, so this draws 0 or 1. Only the upper end of the list is
  // checked below, so a and b must not be negative; callers test the result of BossPairStart
  // first.
  int at = campaign::Controller::Instance().Random().Range(0, 2) == 0 ? a : b;
  return at < static_cast<int>(list.size()) ? list[static_cast<size_t>(at)] : fallback;
}

// The pair of boss lines of a boss type, counted from `first` (0 for the taunts, 12 for the victories); -1
// for a type without lines.
int BossPairStart(int boss, int first) {
  switch (boss) {
    case 2: return first;
    case 3:
    case 7: return first + 2;
    case 4:
    case 8: return first + 4;
    case 5: return first + 6;
    case 6: return first + 8;
    default: return -1;
  }
}

}  // namespace

int WarSceneController::BodyId(WarSide side, int type, int weaponType) {
  const campaign::Controller& ctrl = campaign::Controller::Instance();
  int base = side == WarSide::Left ? ctrl.BodyRedBase() : ctrl.BodyBlueBase();
  // The two sides use separate id ranges, and each type starts four ids after the one before it.
  // Type 3 with weapon type 2 gives base + 12 + 2 - 4 = base + 10.
  return base + type * 4 + weaponType - 4;
}

int WarSceneController::FormationIndexOf(const War& war, WarSide side, const data::InfoBean::General& general) {
  bool left = side == WarSide::Left;
  // The order is a priority: a random formation beats the special one, and the general's own
  // choice counts only when neither flag is set.
  if (left ? war.leftFormationRandom : war.rightFormationRandom) return formations::Formation::kScatteredIndex;
  if (left ? war.leftTaiGongFormation : war.rightTaiGongFormation) return formations::Formation::kSpecialIndex;
  return data::Info::Instance().formationSimpleIdx.At(general.UseBattleArray);
}

// Works out the place for the left side and mirrors x for the right. If the point's x is -40 and
// the approach 10, the left general stands at -30 and the right one at 30.
engine::Vec3 WarSceneController::GeneralStand(const War& war, WarSide side, int formationIndex) {
  bool left = side == WarSide::Left;
  formations::FormationPoint p;
  if (war.isSolo) {
    p = formations::Formation::GeneralSoloPos;
  } else {
    const std::vector<int>& rows = left ? war.leftPos : war.rightPos;
    int id = left ? war.leftId : war.rightId;
    // Only a row value of 1 puts the general in front. An id outside the list counts as not in
    // front, and the place then comes from the formation.
    bool front = id >= 0 && id < static_cast<int>(rows.size()) && rows[static_cast<size_t>(id)] == 1;
    p = front ? formations::Formation::GeneralFrontPos
              : formations::Formation::GeneralPos().at(static_cast<size_t>(formationIndex));
  }
  float a = static_cast<float>(left ? war.leftAllApproach : war.rightAllApproach);
  float x = p.x + a;
  return {left ? x : -x, 0, p.z};
}

// Clones the template of each side and remembers the new general. A side without a template is
// skipped. Both generals in War are dereferenced, which Start has checked before calling.
void WarSceneController::SetModel() {
  War& war = War::Instance();
  for (WarSide side : {WarSide::Left, WarSide::Right}) {
    bool left = side == WarSide::Left;
    engine::Object* tmpl = (left ? leftTemplate : rightTemplate).Get();
    if (!tmpl) continue;
    engine::Object* obj = engine::Object::Instantiate(*tmpl, majorTran.Get());
    obj->SetName(left ? "LeftGeneral" : "RightGeneral");
    // The clone is switched on explicitly, so a template may be kept hidden in the scene.
    obj->SetActive(true);
    GeneralItem* item = obj->GetBehaviour<GeneralItem>();
    // Must precede the other SetModel, which works through the item's figure, animator and sprite
    // handles.
    item->BindParts();
    item->sceneCtrl = this;
    item->side = side;
    (left ? leftGeneral : rightGeneral) = item;
    SetModel(*item, left ? *war.leftGeneral : *war.rightGeneral, side);
  }
}

// Dresses a general's item from his record: weapon, horse and troop type are looked up by name or
// key, and the troop type is also stored on the controller for that side.
void WarSceneController::SetModel(GeneralItem& generalItem, data::InfoBean::General& general, WarSide side) {
  War& war = War::Instance();
  data::Info& info = data::Info::Instance();
  bool left = side == WarSide::Left;
  generalItem.general = &general;
  const data::InfoBean::Morvu& weapon = info.GetMorvuInfo(info.morvuIdx.At(general.Weapon));
  const data::InfoBean::Morvu& horse = info.GetMorvuInfo(info.morvuIdx.At(general.Horse));
  int forceIdx = info.forceSimpleIdx.At(general.UseForce);
  (left ? leftForceType : rightForceType) = forceIdx;
  (left ? leftForce : rightForce) = &info.GetForceInfo(forceIdx);
  int formation = FormationIndexOf(war, side, general);

  generalItem.GetObject().SetLocalPosition(GeneralStand(war, side, formation));
  // The same art serves both sides; flipping x on one of them turns the two generals towards each
  // other.
  if (auto* f = generalItem.figure.Get()) f->SetLocalScale({left ? -1.0f : 1.0f, 1, 1});

  if (auto* a = generalItem.bodyAnimator.Get())
    a->SetBodyAnim(ui::Bundle::LoadBody(general.Type, BodyId(side, general.Type, weapon.WeaponType)));
  if (auto* a = generalItem.weaponAnimator.Get()) a->SetWeaponAnim(ui::Bundle::LoadWeapon(weapon.WeaponObject));
  if (auto* a = generalItem.horseAnimator.Get()) a->SetHorseAnim(ui::Bundle::LoadHorse(horse.WeaponObject));

  // The big bodies are drawn whole: no separate weapon or horse.
  float alpha = campaign::Controller::ListHas(data::Setup::Instance().bigBodyType, general.Type) ? 0.0f : 1.0f;
  // Hidden by transparency, not by deactivating, so the weapon and horse animators are still
  // initialised below like all others.
  if (auto* r = generalItem.weaponSprite.Get()) r->SetAlpha(alpha);
  if (auto* r = generalItem.horseSprite.Get()) r->SetAlpha(alpha);

  // Init comes last, once body, weapon and horse have their animations assigned.
  if (auto* a = generalItem.bodyAnimator.Get()) a->Init();
  if (auto* a = generalItem.weaponAnimator.Get()) a->Init();
  if (auto* a = generalItem.horseAnimator.Get()) a->Init();
}

// One tick of the battle clock, started by Start with a period of 1800. warTime therefore counts
// ticks, not seconds, and stands still while the battle is paused.
void WarSceneController::DoTimeUpdate() {
  if (isOver || isPause) return;
  --warTime;
  // A lock set with 3 ticks goes 3, 2, 1, 0 and opens on the third tick. A lock set with 0 isn't
  // touched here and holds until other code clears it.
  if (isLeftForceLock && leftWaitLock > 0 && --leftWaitLock == 0) isLeftForceLock = false;
  if (isRightForceLock && rightWaitLock > 0 && --rightWaitLock == 0) isRightForceLock = false;
  if (auto* v = sceneView.Get()) v->SetTime(warTime);
  // Running out of time counts as a loss for the right side. The test is for exactly zero, so it
  // fires only on the tick that reaches it.
  if (warTime == 0) TimeOver(WarSide::Right);
}

// A higher speed means a shorter period: 25 gives 0.75 * 4000 = 3000, 50 gives 2000 and 100 gives
// 0.
int WarSceneController::PolicyPeriod(int speed) {
  return static_cast<int>((1.0f - static_cast<float>(speed) / 100.0f) * 4000.0f);
}

// The speeds are read once, when the battle starts, so a later change of a speed has no effect on
// its timer. The amounts are read from War on every tick and may change during the battle.
void WarSceneController::SetPolicy() {
  const War& war = War::Instance();
  using Tick = void (WarSceneController::*)();
  const std::pair<int, Tick> timers[] = {
      {war.leftGeneralHPRecSpeed, &WarSceneController::LeftGeneralHPRec},
      {war.leftGeneralHPSubSpeed, &WarSceneController::LeftGeneralHPSub},
      {war.leftGeneralMPRecSpeed, &WarSceneController::LeftGeneralMPRec},
      {war.leftGeneralMPSubSpeed, &WarSceneController::LeftGeneralMPSub},
      {war.rightGeneralHPRecSpeed, &WarSceneController::RightGeneralHPRec},
      {war.rightGeneralHPSubSpeed, &WarSceneController::RightGeneralHPSub},
      {war.rightGeneralMPRecSpeed, &WarSceneController::RightGeneralMPRec},
      {war.rightGeneralMPSubSpeed, &WarSceneController::RightGeneralMPSub},
  };
  // A speed of 100 or more gives a period of 0 or less, which the timer service does not repeat.
  for (const auto& [speed, tick] : timers)
    if (speed > 0) ui::TimerManager::instance().DoLoop(PolicyPeriod(speed), ui::Handler<>::Bind(this, tick));
}

namespace {

// Values already at or above the maximum are left alone, so this never lowers one. 95 plus 10 with
// a maximum of 100 stops at 100.
void Regenerate(int& value, int max, int amount) {
  if (value < max) value = std::min(value + amount, max);
}

// The counterpart of Regenerate: a value at or below the floor isn't raised to it. 8 minus 5 with
// a floor of 5 stops at 5.
void Drain(int& value, int floor, int amount) {
  if (value > floor) value = std::max(value - amount, floor);
}

}  // namespace

// Defines one timer callback. The argument general is the name of a War member, and body is an
// expression that may use the locals war and g. The shared guard stops the effect during a pause
// even though the timers keep running.
#define WAR_POLICY_TICK(Name, general, body)       \
  void WarSceneController::Name() {                \
    War& war = War::Instance();                    \
    if (isOver || isPause || !war.general) return; \
    data::InfoBean::General& g = *war.general;     \
    body;                                          \
  }

// The Rec ticks end at the general's own maximum, the Sub ticks at generalSubMin, a single floor
// used for HP and MP on both sides.
WAR_POLICY_TICK(LeftGeneralHPRec, leftGeneral, Regenerate(g.HP, g.HPMax, war.leftGeneralHPRec))
WAR_POLICY_TICK(LeftGeneralHPSub, leftGeneral, Drain(g.HP, war.generalSubMin, war.leftGeneralHPSub))
WAR_POLICY_TICK(LeftGeneralMPRec, leftGeneral, Regenerate(g.MP, g.MPMax, war.leftGeneralMPRec))
WAR_POLICY_TICK(LeftGeneralMPSub, leftGeneral, Drain(g.MP, war.generalSubMin, war.leftGeneralMPSub))
WAR_POLICY_TICK(RightGeneralHPRec, rightGeneral, Regenerate(g.HP, g.HPMax, war.rightGeneralHPRec))
WAR_POLICY_TICK(RightGeneralHPSub, rightGeneral, Drain(g.HP, war.generalSubMin, war.rightGeneralHPSub))
WAR_POLICY_TICK(RightGeneralMPRec, rightGeneral, Regenerate(g.MP, g.MPMax, war.rightGeneralMPRec))
WAR_POLICY_TICK(RightGeneralMPSub, rightGeneral, Drain(g.MP, war.generalSubMin, war.rightGeneralMPSub))

#undef WAR_POLICY_TICK

void WarSceneController::SetLeftForceLock(int ticks) {
  // The count is in clock ticks, which DoTimeUpdate takes down one by one.
  isLeftForceLock = true;
  leftWaitLock = ticks;
}

void WarSceneController::SetRightForceLock(int ticks) {
  isRightForceLock = true;
  rightWaitLock = ticks;
}

// Visits both sides and selects by the object being active, not by life. ForEachLivingForce does
// the reverse: one side, tested for death and not for being active.
void WarSceneController::ForEachActiveForce(const std::function<void(ForceItem&)>& f) {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  for (const auto* pool : {&hub->leftForce, &hub->rightForce})
    for (const engine::Handle<engine::Object>& h : *pool) {
      engine::Object* o = h.Get();
      if (!o || !o->activeSelf()) continue;
      if (auto* force = o->GetBehaviour<ForceItem>()) f(*force);
    }
}

// The flag stops Update and the timer callbacks, but generals, soldiers and arrows run on their
// own and have to be halted one by one. SetResume must cover the same groups, or something would
// stay frozen.
void WarSceneController::SetPause() {
  isPause = true;
  if (auto* g = leftGeneral.Get()) g->Pause();
  if (auto* g = rightGeneral.Get()) g->Pause();
  ForEachActiveForce([](ForceItem& f) { f.Pause(); });
  ForEachArrow([](ArrowItem& a) { a.Pause(); });
}

void WarSceneController::SetResume() {
  isPause = false;
  if (auto* g = leftGeneral.Get()) g->Play();
  if (auto* g = rightGeneral.Get()) g->Play();
  ForEachActiveForce([](ForceItem& f) { f.Play(); });
  ForEachArrow([](ArrowItem& a) { a.Play(); });
}

// Arrows have no list of their own; they are the active children of arrowTran. The callback must
// not remove children, since the loop walks them by index.
void WarSceneController::ForEachArrow(const std::function<void(ArrowItem&)>& f) const {
  engine::Object* parent = arrowTran.Get();
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Object* o = parent->child(i);
    ArrowItem* arrow = o && o->activeSelf() ? o->GetBehaviour<ArrowItem>() : nullptr;
    if (arrow) f(*arrow);
  }
}

void WarSceneController::ForEachLivingForce(WarSide side, const std::function<void(ForceItem&)>& f) {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  for (const engine::Handle<engine::Object>& h : side == WarSide::Left ? hub->leftForce : hub->rightForce) {
    engine::Object* o = h.Get();
    ForceItem* force = o ? o->GetBehaviour<ForceItem>() : nullptr;
    if (force && !force->IsDeath()) f(*force);
  }
}

// Averages the front soldiers and the others separately and returns the centre of the larger
// group, because a common average could fall in the empty space between them. With 6 in front and
// 4 behind the front's centre is returned; at 5 and 5 it is the rear's.
engine::Vec3 WarSceneController::GetForceCenter(WarSide side) const {
  // A paused or finished battle gives the zero vector, so a caller that needs a real centre has to
  // ask while the battle runs.
  if (isPause || isOver || !leftGeneral.Get() || !rightGeneral.Get()) return {};
  engine::Vec3 sum[2]{};
  int count[2]{};
  ForEachLivingForce(side, [&](ForceItem& f) {
    int row = f.warPos == formations::WarPos::Front ? 0 : 1;
    sum[row] += f.GetObject().localPosition();
    ++count[row];
  });
  if (count[0] + count[1] == 0)
    return (side == WarSide::Left ? leftGeneral : rightGeneral)->GetObject().localPosition();
  // At least one soldier was counted, so the larger group has one or more and the division below
  // is sound.
  int row = count[0] > count[1] ? 0 : 1;
  float n = static_cast<float>(count[row]);
  return {sum[row].x / n, sum[row].y / n, sum[row].z / n};
}

// Reduces the living soldiers to points on the ground, x and z, and leaves the choice of k centres
// to MagicCenters.
std::vector<engine::Vec3> WarSceneController::GetMagicCenter(WarSide side, int k) const {
  // Returns k zero vectors instead of an empty list, so the size stays what the caller asked for;
  // a negative k counts as 0.
  if (isPause || isOver || !leftGeneral.Get() || !rightGeneral.Get())
    return std::vector<engine::Vec3>(static_cast<size_t>(std::max(k, 0)));
  std::vector<battle::PointD> points;
  ForEachLivingForce(side, [&](ForceItem& f) {
    engine::Vec3 at = f.GetObject().localPosition();
    points.push_back({at.x, at.z});
  });
  engine::Vec3 general = (side == WarSide::Left ? leftGeneral : rightGeneral)->GetObject().localPosition();
  return battle::MagicCenters(points, general, k, campaign::Controller::Instance().Random());
}

// Seconds between two desertions. A setting of 10 gives 2 seconds, 2 would give 10 and is held to
// 5, and 200 would give 0.1 and is held to 0.2. Zero is answered first to avoid dividing by it.
float WarSceneController::MoraleInterval(int forceEscapeTime) {
  if (forceEscapeTime == 0) return 5;
  return std::clamp(20.0f / static_cast<float>(forceEscapeTime), 0.2f, 5.0f);
}

// Makes at most one soldier per side desert in each interval, when the general still has troops
// and his spirit isn't above the limit. Time adds up only while the battle runs, because Update
// doesn't get here during a pause.
void WarSceneController::CheckMorale(float dt) {
  const War& war = War::Instance();
  if (war.isSolo) return;
  const data::Setup& setup = data::Setup::Instance();
  escapeTimeTick += dt;
  if (escapeTimeTick < MoraleInterval(setup.forceEscapeTime)) return;
  for (auto [general, list] :
       {std::pair{war.leftGeneral, &leftForceItems}, std::pair{war.rightGeneral, &rightForceItems}}) {
    if (!general || general->SoldierCur + general->KnightCur <= 0 || general->Spirit > setup.forceEscapeSpirit)
      continue;
    // Goes from the end of the list, so the soldiers listed last flee first. Dead and already
    // fleeing ones are passed over.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      ForceItem* f = it->Get();
      if (!f || f->IsDeath() || f->state == campaign::ForceState::Escape) continue;
      // Marks a flight caused by low morale. SetEscape for a whole side leaves this flag alone.
      f->isAutoEscape = true;
      f->SetEscape();
      break;
    }
  }
  // Starts again from zero, whether or not anyone fled; time beyond the interval is dropped.
  escapeTimeTick = 0;
}

// The sides face each other, so the left front goes to +kFrontRunX and the right front to the
// negative. Keeping each soldier's z preserves the line's shape.
void WarSceneController::SetFrontRun(WarSide side) {
  float x = side == WarSide::Left ? kFrontRunX : -kFrontRunX;
  ForEachLivingForce(side, [x](ForceItem& f) {
    if (f.warPos == formations::WarPos::Front) f.SetSpecialWalk({x, 0, f.GetObject().localPosition().z});
  });
}

// Same move with the signs exchanged: each front heads for its own end of the field.
void WarSceneController::SetFrontReturn(WarSide side) {
  float x = side == WarSide::Left ? -kFrontRunX : kFrontRunX;
  ForEachLivingForce(side, [x](ForceItem& f) {
    if (f.warPos == formations::WarPos::Front) f.SetSpecialWalk({x, 0, f.GetObject().localPosition().z});
  });
}

// Splits the front by its upper and lower halves to the two edges in z; x stays, so nobody
// advances. SetFallIn undoes the split by sending all of the front to one z.
void WarSceneController::SetDisperse(WarSide side) {
  ForEachLivingForce(side, [](ForceItem& f) {
    if (f.warPos != formations::WarPos::Front) return;
    float z = f.warZPos == formations::WarZPos::Up ? kDisperseZ : -kDisperseZ;
    f.SetSpecialWalk({f.GetObject().localPosition().x, 0, z});
  });
}

void WarSceneController::SetFallIn(WarSide side) {
  ForEachLivingForce(side, [](ForceItem& f) {
    if (f.warPos == formations::WarPos::Front) f.SetSpecialWalk({f.GetObject().localPosition().x, 0, kFallInZ});
  });
}

void WarSceneController::SetWait(WarSide side) {
  ForEachLivingForce(side, [](ForceItem& f) { f.SetWait(); });
}

void WarSceneController::SaveGeneral(WarSide side) {
  GeneralItem* g = (side == WarSide::Left ? leftGeneral : rightGeneral).Get();
  if (!g) return;
  // The position is taken once. Soldiers walk to where the general stood at the order and don't
  // follow him if he moves on.
  engine::Vec3 at = g->GetObject().localPosition();
  ForEachLivingForce(side, [at](ForceItem& f) { f.SetSpecialWalk(at); });
}

// Freezes the battle while the general casts and speaks; when the dialogue finishes, the callback
// lets it run again and sends that side's soldiers forward.
void WarSceneController::SetAssault(WarSide side) {
  bool left = side == WarSide::Left;
  SetPause();
  if (left)
    LockOnLeft();
  else
    LockOnRight();
  // Cleared after the camera has been placed, so it shows the speaker now but isn't tied to either
  // general when the battle resumes.
  isLockLeft = isLockRight = false;
  (left ? isLeftAssault : isRightAssault) = true;
  GeneralItem* g = (left ? leftGeneral : rightGeneral).Get();
  if (g) g->SetSpell2();
  War& war = War::Instance();
  data::InfoBean::General* speaker = left ? war.leftGeneral : war.rightGeneral;
  data::InfoBean::General* other = left ? war.rightGeneral : war.leftGeneral;
  WarScene::DialoguePanel* d = sceneView.Get() ? sceneView->dialoguePanel.Get() : nullptr;
  if (!d || !speaker || !other) return;
  // The callback runs later, when the controller may be gone. The handle lets it find out, which a
  // plain this could not.
  engine::Handle<WarSceneController> self(this);
  d->SetDialogue(side, *speaker, *other, data::Info::Instance().Message().Assault, [self, side] {
    WarSceneController* c = self.Get();
    if (!c) return;
    if (auto* panel = c->sceneView.Get() ? c->sceneView->dialoguePanel.Get() : nullptr) panel->ClosePanel();
    // Resumes before the walk order, so the soldiers are already playing when they receive it.
    c->SetResume();
    ui::Sound::Instance().SetForceSpell();
    ForEachActiveForce([side](ForceItem& f) {
      if (f.side == side) f.SetWalk();
    });
  });
}

void WarSceneController::SetWalk(WarSide side) {
  if (GeneralItem* g = (side == WarSide::Left ? leftGeneral : rightGeneral).Get()) g->SetWalk();
}

void WarSceneController::SetEscape(WarSide side) {
  const War& war = War::Instance();
  // With the quick escape flag the battle ends at once as an escape by this side. Otherwise the
  // general and his living soldiers start to run and the battle goes on.
  if (side == WarSide::Left ? war.leftQuickEscape : war.rightQuickEscape) {
    WarOver(side, true);
    return;
  }
  if (GeneralItem* g = (side == WarSide::Left ? leftGeneral : rightGeneral).Get()) g->SetEscape();
  ForEachLivingForce(side, [](ForceItem& f) { f.SetEscape(); });
}

bool WarSceneController::IsCanShowAD() const {
  GeneralItem* left = leftGeneral.Get();
  GeneralItem* right = rightGeneral.Get();
  if (!left || left->IsDead()) return false;
  return right && right->IsCanShowAD();
}

void WarSceneController::OnADReward() {
  if (GeneralItem* g = rightGeneral.Get()) g->OnRestore();
}

// Holds x and z to the limits in War and always uses the default height, so whatever y a caller
// passes is ignored.
void WarSceneController::SetCameraPos(engine::Vec3 pos) {
  engine::Camera* camera = warCamera.Get();
  if (!camera) return;
  const War& war = War::Instance();
  camera->GetObject().SetLocalPosition({std::clamp(pos.x, war.cameraXMax.x, war.cameraXMax.y), defaultCameraPos.y,
                                        std::clamp(pos.z, war.cameraZMax.x, war.cameraZMax.y)});
}

// The offset points towards the enemy: plus for the left general, minus for the right one, so more
// of the field ahead of him is in view.
void WarSceneController::LockOnLeft() {
  if (auto* g = leftGeneral.Get())
    SetCameraPos({g->GetObject().localPosition().x + kLockOffset, defaultCameraPos.y, defaultCameraPos.z});
}

void WarSceneController::LockOnRight() {
  if (auto* g = rightGeneral.Get())
    SetCameraPos({g->GetObject().localPosition().x - kLockOffset, defaultCameraPos.y, defaultCameraPos.z});
}

void WarSceneController::SetNearCamera(engine::Vec3 pos) {
  SetCameraPos({pos.x, defaultCameraPos.y, defaultCameraPos.z});
}

void WarSceneController::SetFrontCamera(engine::Vec3 pos) {
  SetCameraPos({pos.x, defaultCameraPos.y, defaultCameraPos.z});
}

void WarSceneController::SetBackCamera(engine::Vec3 pos) { SetCameraPos({pos.x, defaultCameraPos.y, kBackCameraZ}); }

void WarSceneController::FollowLock() {
  // A skill takes precedence over the locks on generals. When its object no longer exists the lock
  // is dropped, and the camera stays where it is for that frame.
  if (isLockSkill) {
    if (engine::Object* go = currentSkill.Get())
      SetCameraPos({go->localPosition().x, defaultCameraPos.y, defaultCameraPos.z});
    else
      isLockSkill = false;
  } else if (isLockLeft) {
    LockOnLeft();
  } else if (isLockRight) {
    LockOnRight();
  }
}

// Tells a tap from a drag. A press records the start, a movement beyond the threshold turns it
// into a drag that moves the camera, and a release without such movement pauses the battle and
// opens the command menu. During a skill touches are ignored.
void WarSceneController::UpdateTouchCamera() {
  if (isSkill) isMouseDown = false;
  if (isSkill || engine::Input::touchCount() == 0) return;
  const engine::Touch* touch = engine::Input::GetTouch(0);
  engine::Camera* camera = warCamera.Get();
  if (!touch || !camera) return;
  if (touch->pressedThisFrame) {
    isMouseMove = false;
    isMouseDown = true;
    mouseDownPos = touch->position;
  } else if (touch->releasedThisFrame) {
    // A release counts only if its press was seen here. Update clears isMouseDown during a pause,
    // so letting go after a panel has closed doesn't open the menu again.
    bool seen = isMouseDown;
    isMouseDown = false;
    if (seen && !isMouseMove && !engine::ui::EventSystem::IsPointerOverUI(touch->position)) {
      SetPause();
      ui::Sound::Instance().SetMouseSound();
      if (auto* m = sceneView.Get() ? sceneView->menuPanel.Get() : nullptr) m->OpenPanel();
    }
  } else if (touch->isPressed && !isMouseMove) {
    engine::Vec2 d = touch->position - mouseDownPos;
    // Compares squares, so the threshold is 3 pixels: a shift of (2, 2) gives 8 and is still a
    // tap, (3, 1) gives 10 and starts a drag.
    if (d.x * d.x + d.y * d.y > 9) {
      isMouseMove = true;
      // The drag is measured from here, so the camera doesn't jump by the distance already used up
      // by the threshold.
      mouseDownPos = touch->position;
    }
  } else if (touch->isPressed) {
    // Dragging frees the camera from the generals; otherwise FollowLock would pull it back in the
    // next frame.
    isLockLeft = false;
    isLockRight = false;
    // Old position minus new one: the camera moves against the pointer, which makes the field
    // appear to move with it.
    engine::Vec2 d = mouseDownPos - touch->position;
    mouseDownPos = touch->position;
    // The orthographic size is in world units, so this is one screen pixel on the field: it follows the pointer.
    float f = 2 * camera->orthographicSize() / camera->pixelHeight();
    // With an orthographic size of 10 and 1000 pixels in height, f is 0.02, so dragging 50 pixels
    // moves the camera by 1 unit.
    engine::Vec3 at = camera->GetObject().localPosition();
    SetCameraPos({at.x + d.x * f, at.y, at.z + d.y * f});
  }
}

void WarSceneController::UpdateCameraPoint() {
  engine::Object* marker = sceneView.Get() ? sceneView->cameraObj.Get() : nullptr;
  engine::Camera* camera = warCamera.Get();
  if (!marker || !camera) return;
  engine::Vec3 at = camera->GetObject().localPosition();
  marker->SetLocalPosition({at.x * 2, at.z + 7, 0});
}

// Copies field positions to the mini-map at twice their size: a unit at x = -30, z = 4 has its
// marker at (-60, 8). Besides Update, the opening steps call it by hand, because Update doesn't
// reach it during a pause.
void WarSceneController::UpdatePoint() {
  WarSceneView* view = sceneView.Get();
  if (!view) return;
  auto place = [](engine::Object* marker, const engine::Object& unit) {
    engine::Vec3 at = unit.localPosition();
    marker->SetLocalPosition({at.x * 2, at.z * 2, 0});
  };
  if (auto* m = view->leftGeneralObj.Get(); m && leftGeneral.Get()) place(m, leftGeneral->GetObject());
  if (auto* m = view->rightGeneralObj.Get(); m && rightGeneral.Get()) place(m, rightGeneral->GetObject());
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  auto places = [&](const std::vector<engine::Handle<engine::Object>>& pool,
                    const std::vector<engine::Handle<engine::Object>>& markers) {
    // A pool larger than the markers shows the soldiers that have one.
    size_t n = std::min(pool.size(), markers.size());
    for (size_t i = 0; i < n; ++i) {
      engine::Object* marker = markers[i].Get();
      if (!marker) continue;
      engine::Object* soldier = pool[i].Get();
      // Pool objects are reused by switching them on and off, so the marker is shown or hidden to
      // match its soldier on every call.
      bool shown = soldier && soldier->activeSelf();
      marker->SetActive(shown);
      if (shown) place(marker, *soldier);
    }
  };
  places(hub->leftForce, view->leftForceObj);
  places(hub->rightForce, view->rightForceObj);
}

// Saves the locks on the generals for SkillOver to restore. It has to run before LockSkillGo,
// which clears them without saving.
void WarSceneController::SetLockSkill() {
  isLockLeftBake = isLockLeft;
  isLockRightBake = isLockRight;
  isLockLeft = isLockRight = isLockSkill = false;
}

void WarSceneController::LockSkillGo(engine::Object* go) {
  currentSkill = go;
  isLockSkill = true;
  isLockLeft = isLockRight = false;
}

// Lets go of the skill's object only. The locks on the generals come back in SkillOver.
void WarSceneController::UnLockSkillGo() {
  currentSkill = nullptr;
  isLockSkill = false;
}

void WarSceneController::SkillOver() {
  // A skill can finish after the battle scene has been left; its state is then no longer touched.
  if (ui::SceneLoader::currentScene != campaign::SceneType::War) return;
  currentSkill = nullptr;
  isSkill = false;
  skillSide = WarSide::None;
  isLockSkill = false;
  isGeneralWaitSkill = false;
  isLockLeft = isLockLeftBake;
  isLockRight = isLockRightBake;
  if (auto* bg = Bg.Get()) bg->ClearSkill();
}

// The part common to endings by death, escape, instant kill and time. Once isOver is set, Update,
// the clock and the policy ticks do nothing and further endings are refused.
void WarSceneController::BeginEnding(WarSide loseSide) {
  SetPause();
  isOver = true;
  // The camera goes to the winner and stays on him.
  isLockLeft = loseSide != WarSide::Left;
  isLockRight = loseSide == WarSide::Left;
  // The camera has to be placed directly, since FollowLock no longer runs once the battle is over.
  if (loseSide == WarSide::Left)
    LockOnRight();
  else
    LockOnLeft();
  if (loseSide == WarSide::Left)
    ui::Sound::Instance().SetVictory();
  else
    ui::Sound::Instance().SetDeath();
}

// Lets the winner speak the given line and finishes the battle when the dialogue is done. Boss
// lines exist for the left side only: a left winner with Boss 3 draws entry 14 or 15, and the
// given line remains if that entry is missing.
void WarSceneController::CloseWith(WarSide loseSide, std::string line) {
  War& war = War::Instance();
  bool leftLost = loseSide == WarSide::Left;
  // A boss that wins speaks one of his own victory lines.
  if (!leftLost && war.leftGeneral && war.leftGeneral->Boss > 1) {
    int pair = BossPairStart(war.leftGeneral->Boss, 12);
    if (pair >= 0) line = DrawPair(data::Info::Instance().Message2().LinesBossZC, pair, pair + 1, line);
  }
  data::InfoBean::General* winner = leftLost ? war.rightGeneral : war.leftGeneral;
  data::InfoBean::General* loser = leftLost ? war.leftGeneral : war.rightGeneral;
  WarScene::DialoguePanel* d = sceneView.Get() ? sceneView->dialoguePanel.Get() : nullptr;
  if (!d || !winner || !loser) return;
  engine::Handle<WarSceneController> self(this);
  d->SetDialogue(leftLost ? WarSide::Right : WarSide::Left, *winner, *loser, std::move(line), [self, loseSide] {
    WarSceneController* c = self.Get();
    if (!c) return;
    if (auto* panel = c->sceneView.Get() ? c->sceneView->dialoguePanel.Get() : nullptr) panel->ClosePanel();
    War& w = War::Instance();
    // The result goes into War before WarOver, which leaves the scene. The loser's flag is cleared
    // only when matchState is 0, and only for an id inside the list.
    w.loseSide = loseSide;
    if (battle::CurrentBattleHost().matchState() == 0) {
      bool left = loseSide == WarSide::Left;
      std::vector<bool>& flags = left ? w.leftFlag : w.rightFlag;
      int id = left ? w.leftId : w.rightId;
      if (id >= 0 && id < static_cast<int>(flags.size())) flags[static_cast<size_t>(id)] = false;
    }
    c->WarOver();
  });
}

// Ends the battle with a named loser. The overload without arguments is the later step that clears
// up, reached through CloseWith.
void WarSceneController::WarOver(WarSide loseSide, bool isEscape) {
  if (isOver) return;
  warEnd = isEscape ? WarEnd::Escape : WarEnd::Death;
  endLoseSide = loseSide;
  BeginEnding(loseSide);
  War& war = War::Instance();
  war.isEscape = isEscape;
  const data::InfoBean::Message& m = data::Info::Instance().Message();
  bool leftLost = loseSide == WarSide::Left;
  const data::InfoBean::General* winner = leftLost ? war.rightGeneral : war.leftGeneral;
  const data::InfoBean::General* loser = leftLost ? war.leftGeneral : war.rightGeneral;
  std::string line;
  // An escape has its own lines. Otherwise strength decides: a winner with 70 against 85 is below
  // 85 - 10 = 75 and draws from CWinA, while against 80 he isn't below 70 and draws from KillWin.
  if (isEscape)
    line = DrawLine(m.EscapeWin);
  else if (winner && loser && winner->STR() < loser->STR() - 10)
    line = DrawLine(m.CWinA);
  else
    line = DrawLine(m.KillWin);
  CloseWith(loseSide, std::move(line));
}

void WarSceneController::SecKill(WarSide loseSide) {
  if (isOver) return;
  warEnd = WarEnd::SecKill;
  endLoseSide = loseSide;
  BeginEnding(loseSide);
  War& war = War::Instance();
  const data::InfoBean::General* winner = loseSide == WarSide::Left ? war.rightGeneral : war.leftGeneral;
  const std::vector<std::string>& ms = data::Info::Instance().Message2().LinesMS;
  // MsLines counts from 1, so 1 means entry 0. A value of 0 gives -1, the same as no winner, and
  // leads to the ordinary line below.
  int at = winner ? winner->MsLines - 1 : -1;
  // Without an instant-kill line of his own the winner speaks an ordinary victory line.
  std::string line = at >= 0 && at < static_cast<int>(ms.size()) ? ms[static_cast<size_t>(at)]
                                                                 : DrawLine(data::Info::Instance().Message().KillWin);
  CloseWith(loseSide, std::move(line));
}

void WarSceneController::TimeOver(WarSide loseSide) {
  if (isOver) return;
  warEnd = WarEnd::TimeOver;
  endLoseSide = loseSide;
  BeginEnding(loseSide);
  CloseWith(loseSide, DrawLine(data::Info::Instance().Message().WarLater));
}

// Fills the gauge by 100 a frame, only during a general's attack. With a full value of 250 it goes
// 100, 200, 250: the cap makes it land exactly on the value that IsSecKillTime compares with.
void WarSceneController::UpdateSecKill() {
  if (!isGeneralAttack) return;
  int full = data::Setup::Instance().secKillTimeTick;
  if (secKillTime < full) secKillTime = std::min(secKillTime + 100, full);
}

bool WarSceneController::IsSecKillTime() const { return secKillTime == data::Setup::Instance().secKillTimeTick; }

void WarSceneController::Update() {
  // Comes before the pause test, so the camera's frame on the mini-map stays right even when the
  // camera is moved during a pause.
  UpdateCameraPoint();
  if (isOver || isPause) {
    isMouseDown = false;  // a touch held over a pause is no tap on the field
    return;
  }
  // One avoidance step a frame, whatever the frame time; none while a panel holds the field.
  if (!(sceneView.Get() && sceneView->InPanel()))
    if (Crowd::CrowdSimulator* crowd = Crowd::CrowdSimulator::Instance()) {
      auto start = std::chrono::steady_clock::now();
      crowd->DoStep();
      avoidanceSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  // The order matters from here: the map shows positions after the crowd step, and touch comes
  // after the lock so that a drag has the last word on the camera.
  UpdatePoint();
  FollowLock();
  UpdateTouchCamera();
  if (data::Setup::Instance().openSecKill) UpdateSecKill();
  CheckMorale(engine::Time::deltaTime());
}

// Handles the return button from the top layer down. An open dialogue swallows it, the skill panel
// goes back to the command menu, the command menu closes and resumes the battle, and with nothing
// open it pauses and opens the menu.
void WarSceneController::OnReturn() {
  if (campaign::Controller::Instance().ButtonBan) return;
  if (ui::Misc* hub = ui::Misc::Instance()) {
    if ((hub->dialoguePanel.Get() && hub->dialoguePanel->IsOpen()) ||
        (hub->dialoguePanel1.Get() && hub->dialoguePanel1->IsOpen()))
      return;
  }
  WarSceneView* view = sceneView.Get();
  if (!view) return;
  if (view->dialoguePanel.Get() && view->dialoguePanel->IsOpen()) return;
  MenuPanel* menu = view->menuPanel.Get();
  MagicPanel* skill = view->skillPanel.Get();
  // The battle isn't resumed here, because the command menu that opens next still needs the pause.
  if (skill && skill->IsOpen()) {
    skill->ClosePanel();
    if (menu) menu->OpenPanel();
    return;
  }
  if (menu && menu->IsOpen()) {
    SetResume();
    menu->ClosePanel();
    GeneralItem* left = leftGeneral.Get();
    // In a duel a left general still waiting is sent off again once the menu closes.
    if (War::Instance().isSolo && left && left->state == campaign::GeneralState::Wait) left->SetWalk();
    return;
  }
  // While a skill is running the menu stays shut.
  if (isSkill) return;
  SetPause();
  if (menu) menu->OpenPanel();
}

std::string WarSceneController::GetWord(const data::InfoBean::General& general, const data::InfoBean::General& enemy,
                                        WarSide side) {
  const data::InfoBean::Message& m = data::Info::Instance().Message();
  campaign::RandomSource& r = campaign::Controller::Instance().Random();
  // Compares each general's better value of strength and intellect. At 100 against 68 the first
  // test applies, but its draw must exceed 70, which 29 of 100 values do. If it fails, the next
  // tier draws afresh, so a large lead can still end in a milder or a common line.
  int g = std::max(general.STR(), general.INT());
  int e = std::max(enemy.STR(), enemy.INT());
  const std::vector<std::string>* list = nullptr;
  if (g >= e + 30 && r.Range(0, 100) > 70)
    list = &m.WarABegin;
  else if (g >= e + 20 && r.Range(0, 100) > 60)
    list = &m.WarBBegin;
  else if (g >= e + 10 && r.Range(0, 100) > 50)
    list = &m.WarCBegin;
  else if (g < e - 20 && r.Range(0, 100) > 50)
    list = &m.WarCBeginToA;
  else
    list = side == WarSide::Left ? &m.WarCommonBegin : &m.WarCommonAnswer;
  return DrawLine(*list);
}

WarSide WarSceneController::SurrenderSide(const War& war) {
  // Equal flags, both set or both clear, mean that nobody surrenders, and a duel can't be
  // surrendered.
  if (war.isSolo || war.leftSurrender == war.rightSurrender) return WarSide::None;
  return war.leftSurrender ? WarSide::Left : WarSide::Right;
}

void WarSceneController::MoveCamera(float x, std::function<void(WarSceneController&)> done) {
  engine::Camera* camera = warCamera.Get();
  if (!camera) return;
  const War& war = War::Instance();
  // The tween moves the camera without SetCameraPos, so its target is held to the same limits
  // here.
  engine::Vec3 to{std::clamp(x, war.cameraXMax.x, war.cameraXMax.y), defaultCameraPos.y,
                  std::clamp(defaultCameraPos.z, war.cameraZMax.x, war.cameraZMax.y)};
  engine::Handle<WarSceneController> self(this);
  engine::Tweens::MoveLocal(&camera->GetObject(), to, duration).OnComplete([self, done = std::move(done)] {
    if (auto* c = self.Get()) done(*c);
  });
}

// First opening step: the camera travels to the left general, who speaks, and the end of his
// dialogue starts Begin2. The battle stays paused throughout.
void WarSceneController::Begin1() {
  SetPause();
  GeneralItem* left = leftGeneral.Get();
  if (!left) return;
  MoveCamera(left->GetObject().localPosition().x, [](WarSceneController& c) {
    if (c.isOver) return;  // the battle ended meanwhile
    War& war = War::Instance();
    c.UpdatePoint();
    std::string line = GetWord(*war.leftGeneral, *war.rightGeneral, WarSide::Left);
    // A boss taunt replaces the ordinary line. For a boss type without lines the pair is -1 and
    // the line from GetWord stays.
    int pair = BossPairStart(war.leftGeneral->Boss, 0);
    if (war.leftGeneral->Boss > 1 && pair >= 0)
      line = DrawPair(data::Info::Instance().Message2().LinesBossZC, pair, pair + 1, line);
    engine::Handle<WarSceneController> self(&c);
    if (auto* d = c.sceneView.Get() ? c.sceneView->dialoguePanel.Get() : nullptr)
      d->SetDialogue(WarSide::Left, *war.leftGeneral, *war.rightGeneral, line, [self] {
        if (auto* s = self.Get()) s->Begin2();
      });
  });
}

void WarSceneController::Begin2() {
  if (auto* d = sceneView.Get() ? sceneView->dialoguePanel.Get() : nullptr) d->ClosePanel();
  GeneralItem* right = rightGeneral.Get();
  if (!right) return;
  MoveCamera(right->GetObject().localPosition().x, [](WarSceneController& c) {
    if (c.isOver) return;  // the battle ended meanwhile
    War& war = War::Instance();
    c.UpdatePoint();
    std::string line = GetWord(*war.rightGeneral, *war.leftGeneral, WarSide::Right);
    // The right general has a special answer only to boss 5, entries 10 and 11, next to the taunts
    // in the same list.
    if (war.leftGeneral->Boss == 5) line = DrawPair(data::Info::Instance().Message2().LinesBossZC, 10, 11, line);
    engine::Handle<WarSceneController> self(&c);
    if (auto* d = c.sceneView.Get() ? c.sceneView->dialoguePanel.Get() : nullptr)
      d->SetDialogue(WarSide::Right, *war.rightGeneral, *war.leftGeneral, line, [self] {
        if (auto* s = self.Get()) s->Begin3();
      });
  });
}

// Last opening step: the dialogue closes and everyone is initialised and set to wait. A duel
// starts at once, while a full battle remains paused behind the command menu.
void WarSceneController::Begin3() {
  if (auto* d = sceneView.Get() ? sceneView->dialoguePanel.Get() : nullptr) d->ClosePanel();
  for (GeneralItem* g : {leftGeneral.Get(), rightGeneral.Get()}) {
    if (!g) continue;
    g->Init();
    g->SetWait();
  }
  engine::Handle<WarSceneController> self(this);
  ForEachActiveForce([self](ForceItem& f) {
    // Each soldier gets his link to the controller before Init, so that it is in place from the
    // start.
    f.sceneCtrl = self;
    f.Init();
    f.SetWait();
  });
  if (War::Instance().isSolo) {
    if (auto* g = leftGeneral.Get()) g->SetWalk();
    if (auto* g = rightGeneral.Get()) g->SetWalk();
    if (auto* g = leftGeneral.Get()) g->isAiAction = true;
    // In a duel the camera follows the right general from the beginning.
    isLockRight = true;
    SetResume();
    return;
  }
  SetPause();
  if (auto* m = sceneView.Get() ? sceneView->menuPanel.Get() : nullptr) m->OpenPanel();
  if (auto* g = leftGeneral.Get()) g->isAiAction = true;
}

// Ends the battle without CloseWith, since the surrender has already been spoken. It therefore
// records the loser and clears his flag itself, and also marks his general as a prisoner.
void WarSceneController::SurrenderOver(WarSide side) {
  // The first ending wins.
  if (isOver) return;
  warEnd = WarEnd::Surrender;
  endLoseSide = side;
  SetPause();
  isOver = true;
  if (auto* d = sceneView.Get() ? sceneView->dialoguePanel.Get() : nullptr) d->ClosePanel();
  War& war = War::Instance();
  war.loseSide = side;
  bool left = side == WarSide::Left;
  if (data::InfoBean::General* g = left ? war.leftGeneral : war.rightGeneral) g->IsPrion = true;
  std::vector<bool>& flags = left ? war.leftFlag : war.rightFlag;
  int id = left ? war.leftId : war.rightId;
  if (id >= 0 && id < static_cast<int>(flags.size())) flags[static_cast<size_t>(id)] = false;
  WarOver();
}

// Clears up and leaves the scene. handedOver_ makes a second call harmless, so generals aren't
// destroyed or returned twice.
void WarSceneController::WarOver() {
  if (handedOver_) return;
  handedOver_ = true;
  if (ui::Misc* hub = ui::Misc::Instance()) hub->HideMagic();
  // Waiting skills are cancelled before the generals they could refer to are destroyed.
  if (skillCtrl) skillCtrl->CancelWaits();
  if (auto* g = leftGeneral.Get()) engine::Object::Destroy(&g->GetObject());
  if (auto* g = rightGeneral.Get()) engine::Object::Destroy(&g->GetObject());
  War::Instance().RecGeneral();
  // A non-zero matchState returns to the Solo scene, otherwise the campaign's battle list follows.
  ui::SceneLoader::LoadScene(battle::CurrentBattleHost().matchState() != 0 ? campaign::SceneType::Solo
                                                                           : campaign::SceneType::ToWar);
}

void WarSceneController::Start() {
  War& war = War::Instance();
  if (!war.leftGeneral || !war.rightGeneral) {
    // Opened without a fighting pair (from a stand-in, say): back to the battle list.
    engine::Log::Error("War scene opened without both generals; returning to ToWar");
    ui::SceneLoader::LoadScene(campaign::SceneType::ToWar);
    return;
  }
  const data::Setup& setup = data::Setup::Instance();
  isSkill = false;
  // The gauge starts full when the feature is on, so the first instant kill needs no charging.
  secKillTime = setup.openSecKill ? setup.secKillTimeTick : 0;
  // The generals must exist first: the marker update reads their positions, and Begin1 needs the
  // left one to aim the camera.
  SetModel();
  UpdatePoint();
  if (auto* v = sceneView.Get()) v->Init();
  WarSide surrender = SurrenderSide(war);
  if (surrender != WarSide::None) {
    bool left = surrender == WarSide::Left;
    data::InfoBean::General& speaker = left ? *war.leftGeneral : *war.rightGeneral;
    data::InfoBean::General& other = left ? *war.rightGeneral : *war.leftGeneral;
    std::string msg = data::Info::Instance().Message().WarSurrender;
    ReplaceAll(msg, "%S1%", speaker.Name);
    engine::Handle<WarSceneController> self(this);
    if (auto* d = sceneView.Get() ? sceneView->dialoguePanel.Get() : nullptr)
      d->SetDialogue(surrender, speaker, other, msg, [self, surrender] {
        if (auto* c = self.Get()) c->SurrenderOver(surrender);
      });
  } else {
    Begin1();
  }
  engine::Handle<WarSceneController> self(this);
  BindReturnHandler([self] {
    if (auto* c = self.Get()) c->OnReturn();
  });
  const campaign::Controller& ctrl = campaign::Controller::Instance();
  // Uses the engine's random source, so choosing the music doesn't shift the campaign's own
  // sequence of draws.
  int r = engine::Random::Range(0, 100);
  ui::Sound::Instance().SetMusic(r > 50 ? ctrl.warMusic3 : ctrl.warMusic2);
  // Needed for a surrender, where Begin1 hasn't paused the battle. After Begin1 it changes
  // nothing.
  SetPause();
  if (auto* v = sceneView.Get()) v->SetTime(warTime);
  // The clock starts now, but its ticks return early until the opening is over and the pause is
  // lifted.
  ui::TimerManager::instance().DoLoop(1800, ui::Handler<>::Bind(this, &WarSceneController::DoTimeUpdate));
  SetPolicy();
}

}  // namespace WarScene
