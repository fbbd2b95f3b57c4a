// Homing strikes: bolts, arrows and projectiles that fly at the enemy general.
#include "skills/EffectParts.h"
#include "skills/HomingStrikes.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "skills/EffectTemplates.h"
#include "skills/MagicDamage.h"
#include "skills/MoveStep.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace skills {

using campaign::WarSide;
using engine::Handle;
using engine::Object;
using engine::Vec3;
using WarScene::GeneralItem;
using WarScene::WarSceneController;

namespace {

// A frame set left unnamed keeps the player's pictures.
void SetWaitFrames(ui::MagicAnimator* anim, const std::string& id) {
  if (!id.empty()) AssignFrames(anim, id);
}


// Plays the smoke once, when there is one, and the explosion, which calls onEnd as it ends. False when there is
// no explosion to wait for: the caller ends at once.
bool PlayExplosion(ui::MagicAnimator* smoke, ui::MagicAnimator* explosion, ui::MagicAnimator::Handler onEnd) {
  // The smoke gets no end handler; the end of the explosion closes both. Each object is switched
  // on before its player is started.
  if (smoke) {
    smoke->GetObject().SetActive(true);
    smoke->Show(nullptr, false);
  }
  if (!explosion) return false;
  explosion->GetObject().SetActive(true);
  explosion->Show(std::move(onEnd), false);
  return true;
}

}  // namespace

// ---- shared

Vec3 HomingStrike::TargetPos() const {
  // Without a target this gives the effect's own position, so a distance measured to it is 0.
  GeneralItem* g = targetGeneral.Get();
  return g ? g->GetObject().localPosition() : GetObject().localPosition();
}

bool HomingStrike::CanStep() const { return CanMove(*this, targetGeneral); }

void HomingStrike::Touch(Object& other, bool generalBan, int damage, bool withFire) {
  // activeInHierarchy also covers a parent that has been switched off, so a hidden effect hits
  // nothing even if a contact still arrives.
  if (!GetObject().activeInHierarchy()) return;
  MagicDamage(sceneCtrl, side, other, generalBan, damage, true, withFire);
}

void HomingStrike::ReleaseCamera() {
  if (WarSceneController* ctrl = sceneCtrl.Get()) ctrl->UnLockSkillGo();
}

// ---- bolt

void HuaZhan::Init(Vec3 initPos, GeneralItem* target, int count, bool final) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainGo = o.Find("Main");
  lightAnim = AnimAt(o, "Light");
  explosionAnim = AnimAt(o, "Explosion");
  SetWaitFrames(lightAnim.Get(), lightIdx);
  SetWaitFrames(explosionAnim.Get(), explosionIdx);
  targetGeneral = target;
  isFinal = final;
  // The count divides the damage in Update, so it is held at 1 or more.
  num = count < 1 ? 1 : count;
  // The aim is taken once, here: bolts starting in different lanes all converge on the place where
  // the general stood at the cast. The projectiles below ask for his position at each step
  // instead.
  targetPos = target ? target->GetObject().localPosition() : initPos;
  ui::Sound::Instance().Magic88();
}

void HuaZhan::Update() {
  if (isDead || !CanStep()) return;
  if (!MoveStep(GetObject(), targetPos, speed)) return;
  // Reaching the aimed point counts as the hit, wherever the general is by then. Each bolt deals
  // its part of the Attack: with 90 and three bolts, 30 each.
  if (GeneralItem* g = targetGeneral.Get()) g->OnMagicDamage(Attack() / num, false);
  ShowExplosion();
  ReleaseCamera();
}

void HuaZhan::ShowExplosion() {
  // Set before anything else, so that Update neither moves the bolt nor strikes again while the
  // explosion plays.
  isDead = true;
  SetShown(mainGo.Get(), false);
  SetShown(ObjectOf(lightAnim), false);
  // The animation may end after the effect is gone or cancelled, so the handler holds a handle and
  // checks both before touching any part.
  Handle<HuaZhan> self(this);
  const bool playing = PlayExplosion(nullptr, explosionAnim.Get(), [self] {
    HuaZhan* h = self.Get();
    if (!h || h->IsCancelled()) return;
    SetShown(ObjectOf(h->explosionAnim), false);
    h->Over();
  });
  if (!playing) Over();
}

void HuaZhan::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  Touch(other.GetObject(), true, 0, false);
}

// ---- projectiles that follow the general

void HomingProjectile::Init(Vec3 initPos, GeneralItem* target) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  // An empty frame-set id means the effect does without that part, even if the child exists; the
  // same goes for the smoke.
  mainAnim = mainIdx.empty() ? nullptr : AnimAt(o, "Main");
  explosionAnim = AnimAt(o, "Explosion");
  smokeAnim = smokeIdx.empty() ? nullptr : AnimAt(o, "Smoke");
  particle = o.Find("Particle");
  other.clear();
  // The extra parts must be numbered from 0 without a gap, because the first missing name ends the
  // search.
  for (int i = 0;; ++i) {
    Object* part = o.Find("Other" + std::to_string(i));
    if (!part) break;
    other.emplace_back(part);
  }
  SetWaitFrames(mainAnim.Get(), mainIdx);
  SetWaitFrames(explosionAnim.Get(), explosionIdx);
  SetWaitFrames(smokeAnim.Get(), smokeIdx);
  targetGeneral = target;
  if (ui::MagicAnimator* a = mainAnim.Get()) a->Show(nullptr, true);
  // Update stays idle until this is set, which happens only after the parts and the target are
  // known.
  isStart = true;
  PlayCue();
}

void HomingProjectile::Update() {
  if (!isStart || isDead || !CanStep()) return;
  // The target position is read anew at each step, so the projectile follows a moving general.
  // Arrive has to lead to ShowExplosion, which sets isDead; otherwise the next Update would arrive
  // and strike again.
  if (MoveStep(GetObject(), TargetPos(), speed)) Arrive();
}

void HomingProjectile::ShowExplosion() {
  isDead = true;
  SetShown(ObjectOf(mainAnim), false);
  for (const Handle<Object>& part : other) SetShown(part.Get(), false);
  SetShown(particle.Get(), true);
  Handle<HomingProjectile> self(this);
  const bool playing = PlayExplosion(smokeAnim.Get(), explosionAnim.Get(), [self] {
    HomingProjectile* p = self.Get();
    if (p && !p->IsCancelled()) p->ExplosionDone();
  });
  if (!playing) ExplosionDone();
}

// Reached from the end of the explosion, or directly when there is no explosion part, so the parts
// are hidden and Over is called on both paths.
void HomingProjectile::ExplosionDone() {
  SetShown(ObjectOf(explosionAnim), false);
  SetShown(ObjectOf(smokeAnim), false);
  SetShown(particle.Get(), false);
  Over();
}

void GuiJi::PlayCue() { ui::Sound::Instance().Magic59(); }

void GuiJi::Arrive() {
  if (GeneralItem* g = targetGeneral.Get()) g->OnMagicDamage(Attack(), false);
  // Comes last because, without an explosion part, it runs through to Over before returning. The
  // damage has to be dealt by then.
  ShowExplosion();
}

void GuiJi::OnContactEnter(engine::ContactShape&, engine::ContactShape& touched) {
  // The trigger is for what the projectile meets on its way: it passes the general ban and damage
  // 0, since Arrive deals the general his damage. Once the explosion has begun, contacts no longer
  // count.
  if (!isDead) Touch(touched.GetObject(), true, 0, false);
}

void LuoRiGong::PlayCue() { ui::Sound::Instance().Magic52(); }

void LuoRiGong::Arrive() {
  // The camera is let go at the impact and does not wait for the explosion to finish.
  ReleaseCamera();
  if (GeneralItem* g = targetGeneral.Get()) g->OnMagicDamage(Attack(), false);
  ShowExplosion();
}

void LuoYueGong::PlayCue() { ui::Sound::Instance().Magic2(); }

void YuFeiDao::PlayCue() { ui::Sound::Instance().Magic13(); }

void YuFeiDao::Arrive() {
  if (GeneralItem* g = targetGeneral.Get()) g->OnMagicDamage(Attack(), false);
  // Besides the damage, the hit lowers the sword value of the enemy side. Without a scene
  // controller or view this step is left out and the explosion still follows.
  if (WarSceneController* ctrl = sceneCtrl.Get())
    if (WarScene::WarSceneView* view = ctrl->sceneView.Get()) view->SubSwordValue(EnemySide());
  ShowExplosion();
}

// ---- crescent

void BanYueZhan::Init(Vec3 initPos, GeneralItem* target) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainAnim = AnimAt(o, "Main");
  explosionAnim = AnimAt(o, "Explosion");
  smokeAnim = AnimAt(o, "Smoke");
  particle = o.Find("Particle");
  SetWaitFrames(mainAnim.Get(), mainIdx);
  SetWaitFrames(explosionAnim.Get(), explosionIdx);
  SetWaitFrames(smokeAnim.Get(), smokeIdx);
  targetGeneral = target;
  // Only x changes, towards the far edge from the caster's side, while y and z stay those of the
  // start. Several crescents therefore fly in parallel lanes instead of converging on the general.
  targetPos = {side == WarSide::Left ? kEdgeX : -kEdgeX, initPos.y, initPos.z};
  if (ui::MagicAnimator* a = mainAnim.Get()) a->Show(nullptr, true);
  isStart = true;
  ui::Sound::Instance().Magic50();
}

void BanYueZhan::Update() {
  if (!isStart || isDead || !CanStep()) return;
  bool reached = MoveStep(GetObject(), targetPos, speed);
  // Measured after the step and against the general's present position. Each crescent that comes
  // within kStrikeReach deals the full Attack; it is not divided by the number of crescents, as it
  // is with bolts and arrows.
  if (!isAttack && engine::Distance(GetObject().localPosition(), TargetPos()) <= kStrikeReach) {
    if (GeneralItem* g = targetGeneral.Get()) g->OnMagicDamage(Attack(), false);
    ShowExplosion();
    ReleaseCamera();
    isAttack = true;
  } else if (reached) {
    Over();
  }
}

void BanYueZhan::ShowExplosion() {
  isDead = true;
  SetShown(ObjectOf(mainAnim), false);
  SetShown(particle.Get(), true);
  Handle<BanYueZhan> self(this);
  const bool playing = PlayExplosion(smokeAnim.Get(), explosionAnim.Get(), [self] {
    BanYueZhan* b = self.Get();
    if (!b || b->IsCancelled()) return;
    SetShown(ObjectOf(b->explosionAnim), false);
    SetShown(ObjectOf(b->smokeAnim), false);
    SetShown(b->particle.Get(), false);
    b->Over();
  });
  if (!playing) Over();
}

void BanYueZhan::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  if (!isDead) Touch(other.GetObject(), true, 0, true);
}

// ---- shadow clones

void FenShenZhan::Init(Vec3 initPos, GeneralItem* target) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  targetGeneral = target;
  Vec3 at = target ? target->GetObject().localPosition() : initPos;
  // The far edge gives x but the general gives y and z, so the group drifts into his lane and runs
  // on past him.
  targetPos = {side == WarSide::Left ? BanYueZhan::kEdgeX : -BanYueZhan::kEdgeX, at.y, at.z};
  lightAnim = AnimAt(o, "Light");
  particle = o.Find("Particle");
  mainAnims.clear();
  for (int i = 0;; ++i) {
    ui::MagicAnimator* clone = AnimAt(o, "Clone" + std::to_string(i));
    if (!clone) break;
    mainAnims.emplace_back(clone);
  }
  SetWaitFrames(lightAnim.Get(), lightIdx);
  // One frame set supplies all three lists: Walk for the run, the first Wait picture for standing
  // once the walk has played, and Attack for the slash.
  std::shared_ptr<const ui::MagicAnimObject> set = ui::Bundle::LoadMagicAnim(mainIdx);
  waitList = set->Wait;
  walkList = set->Walk;
  attackList = set->Attack;
  // Started last because the routine reads the clones and frame lists filled above.
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine FenShenZhan::InitRoutine() {
  // The clones appear one after another, kShowFrames apart. Update keeps running during these
  // waits, so the group already moves and may even begin its slash before the last clone is shown.
  for (const Handle<ui::MagicAnimator>& clone : mainAnims) {
    SetShown(ObjectOf(clone), true);
    co_await engine::WaitFrames(kShowFrames);
  }
  // A group already slashing keeps its slash: the walk would take the end of the effect with it.
  if (isAttack) co_return;
  for (const Handle<ui::MagicAnimator>& h : mainAnims) {
    ui::MagicAnimator* clone = h.Get();
    if (!clone) continue;
    clone->SetFrames(walkList);
    Handle<ui::MagicAnimator> weak = h;
    Handle<FenShenZhan> self(this);
    clone->Show(
        [weak, self] {
          ui::MagicAnimator* c = weak.Get();
          FenShenZhan* f = self.Get();
          // The walk plays once; afterwards the clone rests on the first Wait picture. Without
          // such a picture it keeps the one it has.
          if (!c || !f || f->waitList.empty()) return;
          if (auto* r = c->GetObject().GetBehaviour<engine::SpriteRenderer>()) r->SetSprite(f->waitList.front());
        },
        false);
  }
}

void FenShenZhan::Update() {
  if (!CanStep()) return;
  bool reached = MoveStep(GetObject(), targetPos, speed);
  float d = engine::Distance(GetObject().localPosition(), TargetPos());
  // The slash starts once, guarded by isAttack, and does not stop the group: the steps towards the
  // edge go on while it plays. No damage is dealt here, since that comes from the clones'
  // contacts.
  if (d <= kSlashReach && !isAttack) {
    Handle<FenShenZhan> self(this);
    for (const Handle<ui::MagicAnimator>& h : mainAnims) {
      ui::MagicAnimator* clone = h.Get();
      if (!clone) continue;
      clone->SetFrames(attackList);
      clone->Show(
          [self] {
            // Every clone carries this handler. The activeSelf test keeps a later clone from
            // calling Over again once the group has been switched off.
            FenShenZhan* f = self.Get();
            if (f && !f->IsCancelled() && f->GetObject().activeSelf()) f->Over();
          },
          false);
    }
    isAttack = true;
  }
  if (d <= kReleaseReach) ReleaseCamera();
  // The edge is the other way to end, for a group that gets there before a slash has finished. One
  // that is already switched off is not ended twice.
  if (reached && GetObject().activeSelf()) Over();
}

// Only lights the particle. Unlike the other strikes it neither marks the effect dead nor leads to
// Over.
void FenShenZhan::ShowExplosion() { SetShown(particle.Get(), true); }

// These contacts are the only damage of this effect, so they pass no ban on the general and the
// full Attack, with fire.
void FenShenZhan::CloneContact(Object& other) { Touch(other, false, Attack(), true); }

void FenShenZhanClone::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  // The triggers sit on the clones but the cast's side and Attack belong to the group, so the
  // contact is handed to the parent. A clone therefore has to be a direct child of the group's
  // object.
  Object* group = GetObject().parent();
  if (auto* f = group ? group->GetBehaviour<FenShenZhan>() : nullptr) f->CloneContact(other.GetObject());
}

// ---- arrow volley

void ChuanXinJian::Init(Vec3 initPos, int count, bool final, ChuanXin& master) {
  num = count;
  isFinal = final;
  chuanXin = &master;
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainSprite = o.GetBehaviour<engine::SpriteRenderer>();
  lightAnim = AnimAt(o, "Light");
  const ui::FrameList& still = ui::Bundle::LoadMagicAnim(mainIdx)->Wait;
  if (engine::SpriteRenderer* r = mainSprite.Get(); r && !still.empty()) r->SetSprite(still.front());
  SetWaitFrames(lightAnim.Get(), lightIdx);
}

void ChuanXinJian::Over() {
  Object& o = GetObject();
  o.SetActive(false);
  // Only the last arrow speaks for the volley. isOver is set before CheckSkillOver, so whatever
  // reads it during that call finds the volley finished. Switching off the parent then hides any
  // arrow still in flight.
  if (!isFinal) return;
  if (ChuanXin* master = chuanXin.Get()) master->isOver = true;
  if (SkillController* d = Dispatcher()) d->CheckSkillOver(side, isPassive);
  if (Object* parent = o.parent()) parent->SetActive(false);
}

void ChuanXinJian::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  // An arrow not yet launched hits nothing. Contacts carry the ban and the full Attack; the
  // general's share is dealt by the volley's Update when the arrow reaches him.
  if (GetObject().activeInHierarchy()) MagicDamage(sceneCtrl, side, other.GetObject(), true, magic.Attack, true, true);
}

void ChuanXin::SetScale(Object& go) const { SkillController::SetScale(go, side); }

void ChuanXin::Init(Vec3 initPos, GeneralItem* target, int count) {
  targetGeneral = target;
  num = count;
  arrowTemplate = GetObject().Find("Arrow");
  goList.clear();
  const bool left = side == WarSide::Left;
  // Only whole groups are built; a remainder of the division gets no arrow.
  const int groups = num / kGroup;
  float x = initPos.x;
  for (int g = 0; g < groups && arrowTemplate.Get(); ++g) {
    for (int j = 0; j < kGroup; ++j) {
      Object* copy = Object::Instantiate(*arrowTemplate.Get(), &GetObject());
      SetScale(*copy);
      auto* arrow = copy->GetBehaviour<ChuanXinJian>();
      if (!arrow) continue;
      // The arrow needs the cast's scene, side and passive flag for its contacts and, if it is the
      // last one, for its report.
      arrow->InitSkill(sceneCtrl, side, isPassive, magicIdx);
      arrow->Init({x, initPos.y, initPos.z}, num, g == groups - 1 && j == kGroup - 1, *this);
      goList.emplace_back(arrow);
      // Each arrow starts behind the one before it, seen from the enemy. For a left caster at x
      // -10 the first two stand at -10 and -11, and a group's end adds another 0.5. On the right
      // the steps are 1.1 and 0.6.
      x += left ? -1.0f : 1.1f;
    }
    x += left ? -0.5f : 0.6f;
  }
  isStart = true;
  ui::Sound::Instance().Magic46();
  if (!goList.empty()) engine::Routines::Start(LaunchRoutine(), this, Token());
}

engine::Routine ChuanXin::LaunchRoutine() {
  for (size_t k = 0; k < goList.size(); ++k) {
    ChuanXinJian* arrow = goList[k].Get();
    WarSceneController* ctrl = sceneCtrl.Get();
    // In an active cast the camera follows the second arrow, not the first. It is locked on just
    // before that arrow is switched on.
    if (k == 1 && !isPassive && ctrl && arrow) ctrl->LockSkillGo(&arrow->GetObject());
    if (arrow) arrow->GetObject().SetActive(true);
    co_await engine::WaitFrames(kLaunchFrames);
  }
}

void ChuanXin::End() {
  isOver = true;
  if (SkillController* d = Dispatcher()) d->CheckSkillOver(side, isPassive);
  GetObject().SetActive(false);
}

void ChuanXin::Update() {
  if (!isStart || !CanMove(*this, targetGeneral)) return;
  // A volley of no arrow has nothing to wait for.
  if (goList.empty()) {
    End();
    return;
  }
  // Whole numbers, so a rest is lost: an Attack of 100 over 12 arrows gives 8 each, 96 in all.
  const int share = magic.Attack / num;
  for (const Handle<ChuanXinJian>& h : goList) {
    ChuanXinJian* arrow = h.Get();
    GeneralItem* g = targetGeneral.Get();
    if (!arrow || !g) continue;
    Object& a = arrow->GetObject();
    // MoveStep is called for hidden arrows too, both those waiting for launch and those that have
    // hit. The activeSelf test after it lets only a shown arrow strike, so none deals its share
    // twice.
    if (!MoveStep(a, g->GetObject().localPosition(), speed) || !a.activeSelf()) continue;
    g->OnMagicDamage(share, true);
    arrow->Over();
    // The last arrow's Over has switched off this object and reported the end, so the loop must
    // not go on.
    if (!GetObject().activeSelf()) return;
  }
}

// ---- placement and templates

namespace {

// Offsets along z from the caster, the middle lane first and then in pairs, so a cast of 3 takes
// 0, 2.2 and -2.2. Both lists must be as long as the largest count used with them.
constexpr std::array<float, 5> kCrescentLanes = {0, 2.2f, -2.2f, 4.4f, -4.4f};
constexpr std::array<float, 5> kBoltLanes = {0, 3, -3, 6, -6};

void LockOn(SkillController& ctrl, Object& go, bool isPassive) {
  // A passive cast leaves the camera where it is.
  if (isPassive) return;
  if (WarSceneController* sc = ctrl.sceneCtrl.Get()) sc->LockSkillGo(&go);
}

// A copy of the skill's template, mirrored for its side, listed and switched on: its effect, or nullptr.
template <class T>
T* PlaceMirrored(SkillController& ctrl, Object& prefab, WarSide side, int idx, bool isPassive) {
  Object* go = ctrl.InstantiateMagic(prefab, side, isPassive, idx);
  SkillController::SetScale(*go, side);
  // The copy is switched on here, before the caller has run Init. The result is nullptr when the
  // template carries another effect class, and the callers then stop.
  return dynamic_cast<T*>(ctrl.Place(*go, side));
}

// One projectile from the caster at the enemy general; an active cast's camera follows it.
template <class T>
void PlaceProjectile(SkillController& ctrl, WarSide side, int idx, bool isPassive, int /*script*/) {
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  T* p = PlaceMirrored<T>(ctrl, *prefab, side, idx, isPassive);
  if (!p) return;
  p->Init(ctrl.GetMinePos(side), ctrl.GetTargetItem(side));
  // Locked on after Init, when the object already stands at the caster's position.
  LockOn(ctrl, p->GetObject(), isPassive);
}

void PlaceCrescents(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kCount[] = {1, 3, 5};
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  // The variant is an index into kCount, so both lists must keep the same order: script 577 is the
  // second and gives 3 crescents.
  const int count = kCount[SkillController::VariantOf(script, {550, 577, 602})];
  for (int k = 0; k < count; ++k) {
    auto* c = PlaceMirrored<BanYueZhan>(ctrl, *prefab, side, idx, isPassive);
    if (!c) return;
    Vec3 p = ctrl.GetMinePos(side);
    c->Init({p.x, p.y, p.z + kCrescentLanes[static_cast<size_t>(k)]}, ctrl.GetTargetItem(side));
    if (k == 0) LockOn(ctrl, c->GetObject(), isPassive);
  }
}

void PlaceBolts(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kCount[] = {3, 5};
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  const int count = kCount[SkillController::VariantOf(script, {592, 609})];
  for (int k = 0; k < count; ++k) {
    auto* b = PlaceMirrored<HuaZhan>(ctrl, *prefab, side, idx, isPassive);
    if (!b) return;
    Vec3 p = ctrl.GetMinePos(side);
    // The count passed on divides the damage, so a cast of 5 deals a fifth of the Attack per bolt.
    // The last one placed is marked final.
    b->Init({p.x, p.y, p.z + kBoltLanes[static_cast<size_t>(k)]}, ctrl.GetTargetItem(side), count, k == count - 1);
    if (k == 0) LockOn(ctrl, b->GetObject(), isPassive);
  }
}

// The volley is aimed before it is switched on, and sets its own camera.
void PlaceVolley(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  static constexpr int kNum[] = {4, 8, 12};
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  // The volley object itself is not mirrored. Init mirrors each arrow and picks the direction of
  // the spacing by side; mirroring the parent as well would turn both round again.
  Object* go = ctrl.InstantiateMagic(*prefab, side, isPassive, idx);
  auto* volley = go->GetBehaviour<ChuanXin>();
  if (!volley) return;
  ctrl.SideList(side).emplace_back(volley);
  volley->Init(ctrl.GetMinePos(side), ctrl.GetTargetItem(side),
               kNum[SkillController::VariantOf(script, {546, 564, 587})]);
  ctrl.Activate(*go);
}

void AddTrigger(Object& o, float radius) { o.AddBehaviour<engine::ContactShape>()->SetCircle(radius); }

// The child names must match those HuaZhan::Init looks for. The explosion starts hidden and is
// switched on at the impact.
void BuildBolt(Object& o) {
  o.AddBehaviour<HuaZhan>();
  AddTrigger(o, 0.4f);
  EffectTemplates::AddImage(o, "Main", 88, 0)->SetLocalPosition({0, 1, 0});
  EffectTemplates::AddImage(o, "Light", 88, 1)->SetLocalPosition({0, 1, 0});
  EffectTemplates::AddImage(o, "Explosion", 88, 2, false)->SetLocalPosition({0, 1, 0});
}

// A projectile's parts: its main animation (unless it has none), further visible parts, the explosion, the
// smoke and the particle; a trigger for the one that kills soldiers on its way.
template <class T>
void BuildProjectile(Object& o, int number, bool main, int others, bool smoke, float trigger) {
  o.AddBehaviour<T>();
  if (trigger > 0) AddTrigger(o, trigger);
  // Frame sets are numbered by the parts actually built, so leaving one out shifts those after it.
  // Template 2 has no main part: its two others take children 0 and 1, the explosion 2, the smoke
  // 3 and the particle 4.
  int child = 0;
  if (main) EffectTemplates::AddImage(o, "Main", number, child++)->SetLocalPosition({0, 1, 0});
  for (int i = 0; i < others; ++i)
    EffectTemplates::AddImage(o, "Other" + std::to_string(i), number, child++)->SetLocalPosition({-0.4f * i, 1, 0});
  EffectTemplates::AddImage(o, "Explosion", number, child++, false)->SetLocalPosition({0, 1, 0});
  if (smoke) {
    EffectTemplates::AddImage(o, "Smoke", number, child++, false)->SetLocalPosition({0, 1.2f, 0});
    EffectTemplates::AddImage(o, "Particle", number, child++, false)->SetLocalPosition({0, 0.5f, 0});
  }
}

// Five clones one behind the other (behind: away from the enemy before the mirroring), each with a trigger.
void BuildClones(Object& o) {
  constexpr int kClones = 5;
  o.AddBehaviour<FenShenZhan>();
  EffectTemplates::AddImage(o, "Light", 96, 0)->SetLocalPosition({0, 1, 0});
  for (int k = 0; k < kClones; ++k) {
    Object* clone = EffectTemplates::AddImage(o, "Clone" + std::to_string(k), 96, 1 + k, false);
    // The clones stand at x 0, 0.7, 1.4, 2.1 and 2.8, alternately 0.15 to either side in z. They
    // start hidden, and InitRoutine shows them in turn.
    clone->SetLocalPosition({0.7f * static_cast<float>(k), 0, k % 2 == 0 ? 0.15f : -0.15f});
    AddTrigger(*clone, 0.4f);
    clone->AddBehaviour<FenShenZhanClone>();
  }
  EffectTemplates::AddImage(o, "Particle", 96, 1 + kClones, false)->SetLocalPosition({0, 1, 0});
}

void BuildVolley(Object& o) {
  o.AddBehaviour<ChuanXin>();
  Object* arrow = Object::Create("Arrow", &o);
  // The arrow is only a pattern. Its copies start switched off like it, which lets LaunchRoutine
  // bring them out one by one.
  arrow->SetActive(false);
  arrow->AddBehaviour<engine::SpriteRenderer>()->SetSortingOrder(3);
  arrow->AddBehaviour<ChuanXinJian>();
  AddTrigger(*arrow, 0.3f);
  EffectTemplates::AddImage(*arrow, "Light", 46, 1)->SetLocalPosition({0.3f, 0, 0});
}

}  // namespace

// The script numbers given here must agree with the lists in the placement functions that choose a
// count. Each template number also needs a row in EffectTemplates::Table, since Get returns
// nullptr for a number it does not find there.
void RegisterHomingStrikes(SkillTable& table) {
  table.AddHandler({{502, 2, 4}}, PlaceProjectile<LuoYueGong>);
  table.AddHandler({{514, 13, 3}}, PlaceProjectile<YuFeiDao>);
  table.AddHandler({{552, 52, 4}}, PlaceProjectile<LuoRiGong>);
  table.AddHandler({{558, 59, 3}}, PlaceProjectile<GuiJi>);
  table.AddHandler({{598, 96}}, PlaceProjectile<FenShenZhan>);
  table.AddHandler({{550, 50, 2}, {577, 50, 2}, {602, 50, 2}}, PlaceCrescents);
  table.AddHandler({{592, 88, 2}, {609, 88, 2}}, PlaceBolts);
  table.AddHandler({{546, 46, 4}, {564, 46, 4}, {587, 46, 4}}, PlaceVolley);
  table.AddTemplate(2, [](Object& o) { BuildProjectile<LuoYueGong>(o, 2, false, 2, true, 0); });
  table.AddTemplate(13, [](Object& o) { BuildProjectile<YuFeiDao>(o, 13, true, 0, false, 0); });
  table.AddTemplate(52, [](Object& o) { BuildProjectile<LuoRiGong>(o, 52, true, 1, true, 0); });
  // Of the four templates built by BuildProjectile this alone gets a trigger, radius 0.5, so it
  // alone meets soldiers on its way.
  table.AddTemplate(59, [](Object& o) { BuildProjectile<GuiJi>(o, 59, true, 0, false, 0.5f); });
  table.AddTemplate(50, [](Object& o) {
    o.AddBehaviour<BanYueZhan>();
    AddTrigger(o, 0.5f);
    EffectTemplates::AddImage(o, "Main", 50, 0)->SetLocalPosition({0, 1, 0});
    EffectTemplates::AddImage(o, "Explosion", 50, 1, false)->SetLocalPosition({0, 1, 0});
    EffectTemplates::AddImage(o, "Smoke", 50, 2, false)->SetLocalPosition({0, 1.2f, 0});
    EffectTemplates::AddImage(o, "Particle", 50, 3, false)->SetLocalPosition({0, 0.5f, 0});
  });
  table.AddTemplate(88, BuildBolt);
  table.AddTemplate(96, BuildClones);
  table.AddTemplate(46, BuildVolley);
}

}  // namespace skills
