// Strikes and locks on the enemy general and his troops.
#include "skills/EffectParts.h"
#include "skills/StrikesAndLocks.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "engine/Tweens.h"
#include "skills/EffectTemplates.h"
#include "skills/MagicDamage.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "skills/WaveRoutines.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace skills {

using campaign::GeneralState;
using campaign::WarSide;
using engine::Handle;
using engine::Object;
using engine::Vec3;
using WarScene::GeneralItem;
using WarScene::WarSceneController;

namespace {


// The two lookups below mirror each other by caster side, and both give nullptr without a battle
// or when that general is gone.
GeneralItem* OwnGeneral(const WarSceneController* ctrl, WarSide side) {
  if (!ctrl) return nullptr;
  return side == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get();
}

GeneralItem* EnemyGeneral(const WarSceneController* ctrl, WarSide side) {
  if (!ctrl) return nullptr;
  return side == WarSide::Left ? ctrl->rightGeneral.Get() : ctrl->leftGeneral.Get();
}

// A general without a record counts as having 0 HP, so he is treated as dead.
int HpOf(const GeneralItem& g) { return g.general ? g.general->HP : 0; }

}  // namespace

// ---- thunder prison

void KuangLeiTianLao::Init(GeneralItem* target) {
  // Finds the parts by the names BuildPrison gave them, moves onto the target and locks both
  // generals until BlastDone releases them. The battle test stands before the locks and the
  // routine, so without a battle neither takes place.
  Object& o = GetObject();
  main1Anim = AnimAt(o, "Main1");
  main11Anim = AnimAt(o, "Main11");
  main2Anim = AnimAt(o, "Main2");
  main22Anim = AnimAt(o, "Main22");
  main222Anim = AnimAt(o, "Main222");
  explosionGo = o.Find("Explosion");
  WarSceneController* ctrl = sceneCtrl.Get();
  // Without a battle there are no generals to hold.
  if (!ctrl) return;
  targetGeneral = target;
  generalItem = OwnGeneral(ctrl, side);
  if (target) o.SetLocalPosition(target->GetObject().localPosition());
  if (GeneralItem* g = targetGeneral.Get()) g->Lock();
  if (GeneralItem* g = generalItem.Get()) g->Lock();
  ui::Sound::Instance().Magic43();
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine KuangLeiTianLao::InitRoutine() {
  // Damage is dealt one point per tick, so the Attack value also sets how long the prison lasts:
  // an Attack of 30 means 30 ticks of kTickFrames each. If the target dies early the hits stop,
  // but the loop still runs its full length.
  for (int n = magic.Attack; n > 0; --n) {
    if (GeneralItem* g = targetGeneral.Get(); g && HpOf(*g) > 0) g->OnMagicDamage(1, false);
    co_await engine::WaitFrames(kTickFrames);
  }
  // The cage images go before the blast appears; Main11 and Main222 are not hidden here.
  SetShown(ObjectOf(main1Anim), false);
  SetShown(ObjectOf(main2Anim), false);
  SetShown(ObjectOf(main22Anim), false);
  // Without an explosion object there is no tween to wait for, so the end is run directly;
  // otherwise the generals would stay locked.
  Object* blast = explosionGo.Get();
  if (!blast) {
    BlastDone();
    co_return;
  }
  blast->SetActive(true);
  Handle<KuangLeiTianLao> self(this);
  // The tween does not wait on the token, so its callback checks both that the effect still exists
  // and that it was not cancelled.
  engine::Tweens::Scale(blast, kBlastScale, kBlastSeconds).OnComplete([self] {
    if (KuangLeiTianLao* k = self.Get(); k && !k->IsCancelled()) k->BlastDone();
  });
}

void KuangLeiTianLao::BlastDone() {
  // Replaces the common Over, as the prison also has to free the skill lock and both generals. The
  // end is reported before the object is switched off, and isOver is set before the report because
  // CheckSkillOver reads it.
  isOver = true;
  WarSceneController* ctrl = sceneCtrl.Get();
  if (ctrl) {
    if (SkillController* d = Dispatcher()) d->CheckSkillOver(side, isPassive);
    ctrl->isGeneralWaitSkill = false;
    ctrl->UnLockSkillGo();
  }
  if (GeneralItem* g = targetGeneral.Get()) g->UnLock();
  if (GeneralItem* g = generalItem.Get()) g->UnLock();
  GetObject().SetActive(false);
}

void KuangLeiTianLao::OnContactStay(engine::ContactShape&, engine::ContactShape& other) {
  // The contact circle sits on the root and is there from the start, so the blast's own active
  // flag is what limits this damage to the explosion.
  Object* blast = explosionGo.Get();
  if (blast && blast->activeSelf() && GetObject().activeInHierarchy())
    MagicDamage(sceneCtrl, side, other.GetObject(), true, 0, true, false);
}

// ---- thunderbolt

void WuLeiHongDing::Init(GeneralItem* target) {
  // Starts kHeight above the target, or above its own place when there is no target. The appearing
  // frames are shown first; InitRoutine changes to the falling ones.
  Object& o = GetObject();
  targetGeneral = target;
  Vec3 at = target ? target->GetObject().localPosition() : o.localPosition();
  o.SetLocalPosition({at.x, at.y + kHeight, at.z});
  mainAnim = AnimAt(o, "Main");
  particle = o.Find("Particle");
  if (ui::MagicAnimator* a = mainAnim.Get()) {
    AssignFrames(a, main1Idx);
    a->Show(nullptr, false);
  }
  engine::Routines::Start(InitRoutine(), this, Token());
}

// Waits out the appearance, then drops the bolt to y 0. The hit belongs to the landing: the
// tween's callback calls this class's Over, not the base's.
engine::Routine WuLeiHongDing::InitRoutine() {
  co_await engine::WaitFrames(kAppearFrames);
  if (ui::MagicAnimator* a = mainAnim.Get()) {
    AssignFrames(a, mainIdx);
    a->Show(nullptr, true);
  }
  Handle<WuLeiHongDing> self(this);
  engine::Tweens::MoveAxis(&GetObject(), engine::Axis::Y, 0, kDropSeconds).OnComplete([self] {
    if (WuLeiHongDing* w = self.Get(); w && !w->IsCancelled()) w->Over();
  });
}

// Hides SkillItem::Over to put the impact before the common end. The work is in a routine because
// it has to wait.
void WuLeiHongDing::Over() { engine::Routines::Start(OverRoutine(), this, Token()); }

engine::Routine WuLeiHongDing::OverRoutine() {
  ui::Sound::Instance().Magic42();
  SetShown(particle.Get(), true);
  // The whole Attack goes to the general chosen at Init, wherever he stands now; no contact test
  // is involved.
  if (GeneralItem* g = targetGeneral.Get()) g->OnMagicDamage(magic.Attack, false);
  co_await engine::WaitFrames(kAfterFrames);
  // The qualified name matters: a plain Over() would start this routine again and hit the target
  // once more.
  SkillItem::Over();
}

// ---- rocks

void TuShi::Init(GeneralItem* target, int level) {
  // Drops as many rocks as the level says, all copied from Stone1. The copies are not entered in
  // the dispatcher's side list; this parent object is, and the last rock reports for it.
  targetGeneral = target;
  ui::Sound::Instance().Magic47();
  Object& o = GetObject();
  if (Object* pieces = o.Find("Pieces")) {
    auto stoneAt = [pieces](int i) {
      Object* s = pieces->Find("Stone" + std::to_string(i));
      return s ? s->GetBehaviour<TuShiStone>() : nullptr;
    };
    stone1 = stoneAt(1);
    stone2 = stoneAt(2);
    stone3 = stoneAt(3);
  }
  TuShiStone* model = stone1.Get();
  if (!model) return;
  // The left side's enemy stands towards positive x, so the sign turns the offsets below round for
  // the other side.
  const float toward = side == WarSide::Left ? 1.0f : -1.0f;  // x into the enemy's half
  for (int i = 0; i < level; ++i) {
    Object* copy = Object::Instantiate(model->GetObject(), &o);
    auto* stone = copy->GetBehaviour<TuShiStone>();
    // A copied effect has no cancellation source or battle of its own, so InitSkill has to come
    // before Init, which starts a routine on the copy's token.
    stone->InitSkill(sceneCtrl, side, isPassive, magicIdx);
    Vec3 p = target ? target->GetObject().localPosition() : Vec3{};
    // The first rock falls exactly on the target, the second deeper into the enemy's half and the
    // third on the near side. For a left caster at level 3 with the target at x 4 they land at x
    // 4, 6.5 and 1.5, with z scattered by up to 0.5. At level 2 the second lands at x 6, scattered
    // by up to 0.3.
    if (i > 0) {
      const float shift = level == 2 ? 2.0f : 2.5f;
      const float spread = level == 2 ? 0.3f : 0.5f;
      p.x += i == 1 ? toward * shift : -toward * shift;
      p.z += Uniform(-spread, spread);
    }
    // The rock made last is marked final and ends the whole effect. The rocks share the same wait
    // and drop time, so the others have no longer way to go.
    stone->Init(p, target, i == level - 1, *this);
    copy->SetActive(true);
  }
}

void TuShiStone::Init(Vec3 initPos, GeneralItem* target, bool final, TuShi& master) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  targetGeneral = target;
  isFinal = final;
  tuShi = &master;
  stoneGo = o.Find("Stone");
  stoneAnim = AnimAt(o, "Stone");
  // This level picks the rock's image and is a field of the rock, not the rock count passed to
  // TuShi::Init. Levels other than 2 and 3 keep the template image.
  if (ui::MagicAnimator* a = stoneAnim.Get(); a && (level == 2 || level == 3)) {
    AssignFrames(a, level == 2 ? stone1Idx : stone2Idx);
    a->Show([] {}, false);
  }
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine TuShiStone::InitRoutine() {
  co_await engine::WaitFrames(kShowFrames);
  SetStone();
}

void TuShiStone::SetStone() {
  Handle<TuShiStone> self(this);
  // Ends one rock. The cancel test must precede switching the rock off, since that cancels its
  // source. A rock that is not final stops there; the final one marks the parent as over, reports,
  // and then switches the parent off, in that order, so the dispatcher sees the finished state.
  auto landed = [self] {
    TuShiStone* s = self.Get();
    if (!s || s->IsCancelled()) return;
    Object& rock = s->GetObject();
    rock.SetActive(false);
    if (!s->isFinal) return;
    if (TuShi* master = s->tuShi.Get()) master->isOver = true;
    if (SkillController* d = s->Dispatcher()) d->CheckSkillOver(s->side, s->isPassive);
    if (Object* parent = rock.parent()) parent->SetActive(false);
  };
  Object* image = stoneGo.Get();
  // A rock without an image has nothing to drop and counts as landed at once.
  if (!image) {
    landed();
    return;
  }
  // Just the image falls; the rock's root, with its contact circle, stays where Init put it.
  engine::Tweens::MoveAxis(image, engine::Axis::Y, kGroundY, kDropSeconds).OnComplete(landed);
}

// Damage comes from touching the circle on the root and does not wait for the image to land. A
// rock that is switched off, or whose parent is, no longer hurts anyone.
void TuShiStone::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  if (GetObject().activeInHierarchy())
    MagicDamage(sceneCtrl, side, other.GetObject(), false, magic.Attack, true, false);
}

// ---- combo

void ShenGuiLuanWu::Init(Vec3 initPos) {
  // Placed at the caster. Both generals are looked up here and held by handle, so later steps must
  // test them again after their waits.
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainAnim = AnimAt(o, "Main");
  WarSceneController* ctrl = sceneCtrl.Get();
  generalItem = OwnGeneral(ctrl, side);
  targetItem = EnemyGeneral(ctrl, side);
  strikes = 0;
  engine::Routines::Start(InitRoutine(), this, Token());
}

// Opens the chain that runs from Swing through PlaySlash to the next step. The speed-up of body
// and weapon is undone in Over, so ways out of the chain with a living caster object should lead
// there.
engine::Routine ShenGuiLuanWu::InitRoutine() {
  co_await engine::WaitFrames(kWaitFrames);
  GeneralItem* g = generalItem.Get();
  if (!g) co_return;
  if (auto* body = g->bodyAnimator.Get()) body->SpeedUp();
  if (auto* weapon = g->weaponAnimator.Get()) weapon->SpeedUp();
  // The saved state is read, not the current one. If either general was attacking or defending,
  // the full combo follows; otherwise the caster makes one swing and goes to Over without passing
  // through Strike, so that cast deals no damage.
  auto fighting = [](const GeneralItem* item) {
    return item && (item->stateBk == GeneralState::Attack || item->stateBk == GeneralState::Defense);
  };
  const bool combo = fighting(g) || fighting(targetItem.Get());
  AssignFrames(mainAnim.Get(), mainIdx[0]);
  Swing(5, combo ? std::function<void(ShenGuiLuanWu&)>([](ShenGuiLuanWu& s) { s.SetAttack2(); })
                 : std::function<void(ShenGuiLuanWu&)>([](ShenGuiLuanWu& s) { s.Over(); }));
}

// Plays one attack motion, 7 or 5, and lets the body animation decide when the slash image starts.
// The weapon runs along without a callback, so the chain advances once per swing.
void ShenGuiLuanWu::Swing(int swing, std::function<void(ShenGuiLuanWu&)> next) {
  GeneralItem* g = generalItem.Get();
  if (!g) return;
  ui::Sound::Instance().Magic104();
  Handle<ShenGuiLuanWu> self(this);
  auto slash = [self, next = std::move(next)] {
    if (ShenGuiLuanWu* s = self.Get(); s && !s->IsCancelled()) s->PlaySlash(next);
  };
  ui::BodyAnimator* body = g->bodyAnimator.Get();
  ui::WeaponAnimator* weapon = g->weaponAnimator.Get();
  if (swing == 7) {
    if (body) body->SetAttack7(slash);
    if (weapon) weapon->SetAttack7();
  } else {
    if (body) body->SetAttack5(slash);
    if (weapon) weapon->SetAttack5();
  }
  // With no body animator nobody would call back, so the slash is started directly to keep the
  // chain moving.
  if (!body) slash();
}

// Shows the slash image and continues with next when it has played; without an animator it
// continues at once. The image must be switched on here because SetAttack hides it between swings.
void ShenGuiLuanWu::PlaySlash(std::function<void(ShenGuiLuanWu&)> next) {
  ui::MagicAnimator* anim = mainAnim.Get();
  if (!anim) {
    next(*this);
    return;
  }
  anim->GetObject().SetActive(true);
  Handle<ShenGuiLuanWu> self(this);
  anim->Show(
      [self, next] {
        if (ShenGuiLuanWu* s = self.Get(); s && !s->IsCancelled()) next(*s);
      },
      false);
}

// One hit carries the share magic.Attack / kStrikes. A missing target takes nothing and is not
// counted in strikes.
void ShenGuiLuanWu::Strike() {
  GeneralItem* t = targetItem.Get();
  if (!t) return;
  if (auto* body = t->bodyAnimator.Get()) body->SetPain(nullptr);
  if (auto* weapon = t->weaponAnimator.Get()) weapon->SetPain();
  t->OnMagicDamage(magic.Attack / kStrikes, false);
  ++strikes;
}

// Step k lands the hit of the swing just finished, then starts the next swing with frame set k.
// Entered at k = 1, it strikes for k 1, 2, 3 and 4, and FinalStrike adds the fifth. k must index
// mainIdx, which is read without a bounds check.
void ShenGuiLuanWu::SetAttack(int k) {
  if (!generalItem.Get()) return;
  GeneralItem* t = targetItem.Get();
  // A target that is gone or already dead cuts the combo short, and Over still restores the
  // caster.
  if (!t || HpOf(*t) <= 0) {
    Over();
    return;
  }
  Strike();
  SetShown(ObjectOf(mainAnim), false);
  AssignFrames(mainAnim.Get(), mainIdx[static_cast<size_t>(k)]);
  std::function<void(ShenGuiLuanWu&)> next;
  if (k < 4)
    next = [k](ShenGuiLuanWu& s) { s.SetAttack(k + 1); };
  else
    next = [](ShenGuiLuanWu& s) { s.FinalStrike(); };
  // Steps up to 2 use motion 7, the later ones motion 5.
  Swing(k <= 2 ? 7 : 5, std::move(next));
}

void ShenGuiLuanWu::FinalStrike() {
  if (!generalItem.Get()) return;
  Strike();
  Over();
}

// Hides SkillItem::Over, because the caster must also get his normal speed and saved state back.
// The report comes before the wait flag is cleared, and switching the object off comes last since
// it cancels the waits.
void ShenGuiLuanWu::Over() {
  GeneralItem* g = generalItem.Get();
  if (!g) return;
  if (auto* body = g->bodyAnimator.Get()) body->SpeedDown();
  if (auto* weapon = g->weaponAnimator.Get()) weapon->SpeedDown();
  isOver = true;
  if (WarSceneController* ctrl = sceneCtrl.Get()) {
    if (SkillController* d = Dispatcher()) d->CheckSkillOver(side, isPassive);
    ctrl->isGeneralWaitSkill = false;
  }
  // A passive cast's saved state may be stale: a dead caster stays dead.
  g->RecState();
  GetObject().SetActive(false);
}

// ---- gates

void BaMenJinSuo::Init(Vec3 initPos) {
  // Collects the gate images in child order, so gate k takes entry k of the side's list. Only the
  // first Wait frame is used; the gates are still pictures.
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainSprites.clear();
  if (Object* pieces = o.Find("Pieces"))
    for (int i = 0; i < pieces->childCount(); ++i)
      if (auto* r = pieces->child(i)->GetBehaviour<engine::SpriteRenderer>()) mainSprites.emplace_back(r);
  const std::vector<std::string>& ids = side == WarSide::Left ? mainRedIdx : mainBlueIdx;
  // A gate past the lists keeps its template image.
  for (size_t k = 0; k < mainSprites.size() && k < ids.size(); ++k) {
    const ui::FrameList& frames = ui::Bundle::LoadMagicAnim(ids[k])->Wait;
    if (engine::SpriteRenderer* r = mainSprites[k].Get(); r && !frames.empty()) r->SetSprite(frames.front());
  }
  ui::Sound::Instance().Magic58();
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine BaMenJinSuo::InitRoutine() {
  Handle<BaMenJinSuo> self(this);
  // The empty case is handled apart because size() - 1 would wrap round to a huge index.
  const size_t last = mainSprites.empty() ? 0 : mainSprites.size() - 1;
  for (size_t k = 0; k < mainSprites.size(); ++k) {
    Object* gate = ObjectOf(mainSprites[k]);
    if (!gate) continue;
    engine::TweenHandle drop = engine::Tweens::MoveAxis(gate, engine::Axis::Y, 0, kMoveSeconds);
    // The gates drop together, so one callback on the last is enough: the enemy's troops are
    // locked once, when the ring has come down.
    if (k == last)
      drop.OnComplete([self] {
        BaMenJinSuo* b = self.Get();
        if (!b || b->IsCancelled()) return;
        if (WarSceneController* ctrl = b->sceneCtrl.Get()) {
          if (b->side == WarSide::Left)
            ctrl->SetRightForceLock();
          else
            ctrl->SetLeftForceLock();
        }
      });
  }
  // The count starts with the drop, not the landing, so the time on the ground is shorter by
  // kMoveSeconds.
  co_await engine::WaitFrames(kStandFrames);
  for (size_t k = 0; k < mainSprites.size(); ++k) {
    Object* gate = ObjectOf(mainSprites[k]);
    if (!gate) continue;
    engine::TweenHandle rise = engine::Tweens::MoveAxis(gate, engine::Axis::Y, kStandY, kMoveSeconds);
    // The effect ends when the last gate is back up; ending earlier would switch the object off in
    // mid-rise.
    if (k == last)
      rise.OnComplete([self] {
        if (BaMenJinSuo* b = self.Get(); b && !b->IsCancelled()) b->SkillItem::Over();
      });
  }
  // Without gates no tween will finish, so the end is called here.
  if (mainSprites.empty()) SkillItem::Over();
}

// ---- placement and templates

namespace {

// A copy of the skill's template, mirrored for its side when asked, listed and switched on.
template <class T>
T* PlaceOne(SkillController& ctrl, Object& prefab, WarSide side, int idx, bool isPassive, bool mirrored) {
  // The result is listed and active but its own Init has not run yet; the handlers call that next.
  // It is nullptr when the template carries a different effect type.
  Object* go = ctrl.InstantiateMagic(prefab, side, isPassive, idx);
  if (mirrored) SkillController::SetScale(*go, side);
  return dynamic_cast<T*>(ctrl.Place(*go, side));
}

enum class Camera { Near, Front, Back };

// The active cast's camera moved to a point.
void CameraAt(SkillController& ctrl, bool isPassive, Vec3 at, Camera camera) {
  // Passive effects leave the camera alone. The handle is read directly, which works because
  // PlaceOne ran earlier and InstantiateMagic had the controller look up its battle.
  if (isPassive) return;
  WarSceneController* sc = ctrl.sceneCtrl.Get();
  if (!sc) return;
  switch (camera) {
    case Camera::Near: sc->SetNearCamera(at); break;
    case Camera::Front: sc->SetFrontCamera(at); break;
    case Camera::Back: sc->SetBackCamera(at); break;
  }
}

Vec3 PosOf(const GeneralItem* g) { return g ? g->GetObject().localPosition() : Vec3{}; }

// The thunderbolt and the prison: on the enemy general, the camera in front of him.
template <class T>
void PlaceOnGeneral(SkillController& ctrl, WarSide side, int idx, bool isPassive, int /*script*/) {
  // The target may be nullptr here; the camera then goes to the origin and the effect's Init deals
  // with the missing general.
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  T* e = PlaceOne<T>(ctrl, *prefab, side, idx, isPassive, true);
  if (!e) return;
  GeneralItem* target = ctrl.GetTargetItem(side);
  CameraAt(ctrl, isPassive, PosOf(target), Camera::Front);
  e->Init(target);
}

void PlaceRocks(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kLevel[] = {1, 2, 3};
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  auto* rocks = PlaceOne<TuShi>(ctrl, *prefab, side, idx, isPassive, false);
  if (!rocks) return;
  GeneralItem* target = ctrl.GetTargetItem(side);
  CameraAt(ctrl, isPassive, PosOf(target), Camera::Near);
  // The three Scripts share one template and differ in rock count: 548 gives 1, 575 gives 2 and
  // 593 gives 3.
  rocks->Init(target, kLevel[SkillController::VariantOf(script, {548, 575, 593})]);
}

void PlaceGates(SkillController& ctrl, WarSide side, int idx, bool isPassive, int /*script*/) {
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  auto* gates = PlaceOne<BaMenJinSuo>(ctrl, *prefab, side, idx, isPassive, false);
  if (!gates) return;
  WarSceneController* sc = ctrl.sceneCtrl.Get();
  // The ring goes round the centre of the enemy's troops, not round the general, and the same
  // point serves the camera and the gates.
  Vec3 centre = sc ? sc->GetForceCenter(side == WarSide::Left ? WarSide::Right : WarSide::Left) : Vec3{};
  CameraAt(ctrl, isPassive, centre, Camera::Back);
  gates->Init(centre);
}

void PlaceCombo(SkillController& ctrl, WarSide side, int idx, bool isPassive, int /*script*/) {
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  // Starts from the caster's position, unlike the other strikes here, and leaves the camera where
  // it is.
  if (auto* combo = PlaceOne<ShenGuiLuanWu>(ctrl, *prefab, side, idx, isPassive, true))
    combo->Init(ctrl.GetMinePos(side));
}

void BuildPrison(Object& o) {
  // The names must match those looked up in KuangLeiTianLao::Init. Explosion has to stay off until
  // the blast, since OnContactStay deals damage whenever it is active.
  o.AddBehaviour<KuangLeiTianLao>();
  o.AddBehaviour<engine::ContactShape>()->SetCircle(2.0f);
  // The dragon cannon's launchers and blasts are 43001, 43003 and 43005: the prison's parts count from 43011.
  constexpr int kFirst = 10;
  const char* names[] = {"Main1", "Main11", "Main2", "Main22", "Main222"};
  for (int i = 0; i < 5; ++i)
    EffectTemplates::AddImage(o, names[i], 43, kFirst + i)->SetLocalPosition({0, i < 2 ? 1.0f : 0.3f, 0});
  EffectTemplates::AddImage(o, "Explosion", 43, kFirst + 5, false)->SetLocalPosition({0, 0.5f, 0});
}

void BuildThunderbolt(Object& o) {
  // Main and Particle are the names WuLeiHongDing::Init looks up; the particle image is shown at
  // the impact.
  o.AddBehaviour<WuLeiHongDing>();
  EffectTemplates::AddImage(o, "Main", 42, 0)->SetLocalPosition({0, 1, 0});
  EffectTemplates::AddImage(o, "Particle", 42, 1, false)->SetLocalPosition({0, 0.5f, 0});
}

// Three template rocks of level 2; a rock's image starts high above its place.
void BuildRocks(Object& o) {
  o.AddBehaviour<TuShi>();
  Object* pieces = Object::Create("Pieces", &o);
  for (int i = 1; i <= 3; ++i) {
    Object* rock = Object::Create("Stone" + std::to_string(i), pieces);
    // The model rocks stay off; TuShi::Init copies Stone1 and switches the copies on.
    rock->SetActive(false);
    rock->AddBehaviour<TuShiStone>()->level = 2;
    rock->AddBehaviour<engine::ContactShape>()->SetCircle(0.8f);
    EffectTemplates::AddImage(*rock, "Stone", 47, i - 1)->SetLocalPosition({0, 4, 0});
  }
}

// Eight gates in a ring around the centre, standing 3 up.
void BuildGates(Object& o) {
  constexpr int kGates = 8;
  constexpr float kRing = 2.5f;
  o.AddBehaviour<BaMenJinSuo>();
  Object* pieces = Object::Create("Pieces", &o);
  const ui::FrameList& frames = ui::Bundle::LoadMagicAnim(EffectTemplates::FrameSetId(58, 0))->Wait;
  for (int k = 0; k < kGates; ++k) {
    Object* gate = Object::Create("Gate" + std::to_string(k), pieces);
    // Splits the circle into eight steps of 45 degrees: gate 0 stands at x 2.5, z 0 and gate 2 at
    // x 0, z 2.5.
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kGates;
    gate->SetLocalPosition({kRing * std::cos(a), BaMenJinSuo::kStandY, kRing * std::sin(a)});
    auto* r = gate->AddBehaviour<engine::SpriteRenderer>();
    r->SetSortingOrder(3);
    if (!frames.empty()) r->SetSprite(frames.front());
  }
}

void BuildCombo(Object& o) {
  o.AddBehaviour<ShenGuiLuanWu>();
  // The image sits at x -1; PlaceOne mirrors the object for a left caster, which turns that into
  // +1, so the slash appears on the enemy's side in both cases.
  EffectTemplates::AddImage(o, "Main", 104, 0, false)->SetLocalPosition({-1, 1, 0});
}

}  // namespace

// The second number of a Script entry must match an AddTemplate number below, as GetPrefab goes
// from Script to template by it. A third number is the casting pose; entries without one use pose
// 0.
void RegisterStrikesAndLocks(SkillTable& table) {
  table.AddHandler({{537, 42}}, PlaceOnGeneral<WuLeiHongDing>);
  table.AddHandler({{543, 43}}, PlaceOnGeneral<KuangLeiTianLao>);
  table.AddHandler({{548, 47}, {575, 47}, {593, 47}}, PlaceRocks);
  table.AddHandler({{585, 58}}, PlaceGates);
  table.AddHandler({{605, 104, 5}}, PlaceCombo);
  table.AddTemplate(42, BuildThunderbolt);
  table.AddTemplate(43, BuildPrison);
  table.AddTemplate(47, BuildRocks);
  table.AddTemplate(58, BuildGates);
  table.AddTemplate(104, BuildCombo);
}

}  // namespace skills
