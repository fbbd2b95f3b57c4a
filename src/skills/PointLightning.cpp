// The lightning and fire of the point strikes.
#include "campaign/Controller.h"
#include "campaign/RandomSource.h"
#include "engine/ContactShape.h"
#include "skills/EffectParts.h"
#include "skills/MagicDamage.h"
#include "skills/PointStrikes.h"
#include "skills/SkillController.h"
#include "ui/assets/Sound.h"

namespace skills {

namespace {

int Draw(int below) { return campaign::Controller::Instance().Random().Range(0, below); }
float Draw(float lo, float hi) { return campaign::Controller::Instance().Random().Range(lo, hi); }

}  // namespace

// ---- LeiGuang

void LeiGuang::Init(engine::Vec3 initPos, bool final) {
  isFinal = final;
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainAnim = AnimAt(o, "Main");
  light1Anim = AnimAt(o, "Light1");
  light2Anim = AnimAt(o, "Light2");
  light3Go = o.Find("Light3");
  AssignFrames(mainAnim.Get(), mainIdx[static_cast<size_t>(Draw(4))]);
  AssignFrames(light1Anim.Get(), light1Idx);
  AssignFrames(light2Anim.Get(), light2Idx[static_cast<size_t>(Draw(2))]);
  if (ui::MagicAnimator* a = mainAnim.Get()) a->Show(nullptr, true);
  ui::Sound::Instance().Magic14();
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine LeiGuang::InitRoutine() {
  co_await engine::WaitFrames(kLifeFrames);
  Over();
}

void LeiGuang::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  // The ban goes in as false and the returned one is dropped, so the enemy general takes 1 again
  // on each new contact.
  if (!MagicDamage(sceneCtrl, side, other.GetObject(), false, 1, true, false).hit) return;
  // Light1's active state doubles as the flag for a running flash. A hit during a flash still does
  // its damage but starts no second FlashRoutine, so one routine at a time owns the three lights.
  engine::Object* flash = ObjectOf(light1Anim);
  // A flash that is showing is not restarted.
  if (!flash || flash->activeSelf()) return;
  SetShown(flash, true);
  SetShown(ObjectOf(light2Anim), true);
  SetShown(light3Go.Get(), true);
  engine::Routines::Start(FlashRoutine(), this, Token());
}

engine::Routine LeiGuang::FlashRoutine() {
  co_await engine::WaitFrames(kFlashFrames);
  // Hiding Light1 also lets the next hit start a new flash.
  SetShown(ObjectOf(light1Anim), false);
  SetShown(ObjectOf(light2Anim), false);
  SetShown(light3Go.Get(), false);
}

// ---- LeiJi and its lights

void LeiJiLight::Init(engine::Vec3 initPos) {
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  lightList.clear();
  // Lights are collected by consecutive number from Light0 and the search ends at the first gap:
  // with Light0, Light1 and Light3 present, the list holds two.
  for (int i = 0;; ++i) {
    engine::Object* l = o.Find("Light" + std::to_string(i));
    if (!l) break;
    lightList.emplace_back(l);
  }
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine LeiJiLight::InitRoutine() {
  co_await engine::WaitFrames(1);
  // Light i appears i * kStepFrames frames after the first, and earlier ones stay lit. The last
  // light gets its step wait too, before the closing wait.
  for (auto& h : lightList) {
    SetShown(h.Get(), true);
    co_await engine::WaitFrames(kStepFrames);
  }
  co_await engine::WaitFrames(kCloseFrames);
  // The piece only hides itself; the end of the whole strike comes from LeiJi, which runs its own
  // count of frames.
  GetObject().SetActive(false);
}

void LeiJiLight::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  MagicDamage(sceneCtrl, side, other.GetObject(), false, 1, true, false);
}

void LeiJi::Init(engine::Vec3 center, int num) {
  LeiJiLights.clear();
  if (engine::Object* pieces = GetObject().Find("Pieces"))
    for (int i = 0; i < pieces->childCount(); ++i)
      if (auto* light = pieces->child(i)->GetBehaviour<LeiJiLight>()) LeiJiLights.emplace_back(light);
  engine::Routines::Start(InitRoutine(center, num), this, Token());
}

engine::Routine LeiJi::InitRoutine(engine::Vec3 center, int num) {
  // For num 12 a strike lands up to 4 off the center in x and 2 in z; for any other count the
  // spread is half that.
  const float xs = num == 12 ? 4.0f : 2.0f;
  const float zs = num == 12 ? 2.0f : 1.0f;
  for (int i = 1; i < num; ++i) {
    float dx = Draw(-xs, xs);
    float dz = Draw(-zs, zs);
    // With fewer pieces than strikes, the sound and the wait below still run, so the length of the
    // effect depends on num and not on the pieces found.
    if (i < static_cast<int>(LeiJiLights.size()))
      if (LeiJiLight* light = LeiJiLights[static_cast<size_t>(i)].Get()) {
        // The piece needs the battle and side before it can touch anything, since its contact
        // handler passes both to MagicDamage, which hits nothing without a scene controller. It is
        // activated last, once it stands in its place.
        light->InitSkill(sceneCtrl, side, isPassive, magicIdx);
        light->Init({center.x + dx, center.y, center.z + dz});
        light->GetObject().SetActive(true);
      }
    ui::Sound::Instance().Magic9();
    co_await engine::WaitFrames(kStepFrames);
  }
  co_await engine::WaitFrames(kCloseFrames);
  Over();
}

void LeiJi::Over() { SkillItem::Over(); }

// ---- HuoLei

void HuoLei::Init(engine::Vec3 initPos, bool final) {
  isFinal = final;
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainAnim = AnimAt(o, "Main");
  explosionAnim = AnimAt(o, "Explosion");
  smokeAnim = AnimAt(o, "Smoke");
  // The child names count from 1: mainNAnim[0] is Main1, while plain Main is the charge animation
  // that the explosion replaces.
  for (size_t i = 0; i < mainNAnim.size(); ++i) mainNAnim[i] = AnimAt(o, "Main" + std::to_string(i + 1));
  AssignFrames(mainAnim.Get(), mainIdx);
  AssignFrames(explosionAnim.Get(), explosionIdx);
  AssignFrames(smokeAnim.Get(), smokeIdx);
  for (size_t i = 0; i < mainNAnim.size(); ++i) AssignFrames(mainNAnim[i].Get(), mainNIdx[i]);
  if (ui::MagicAnimator* a = mainAnim.Get()) a->Show(nullptr, true);
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine HuoLei::InitRoutine() {
  co_await engine::WaitFrames(kChargeFrames);
  ShowExplosion();
}

void HuoLei::ShowExplosion() {
  ui::Sound::Instance().Magic8();
  SetShown(ObjectOf(mainAnim), false);
  for (auto& a : mainNAnim) SetShown(ObjectOf(a), true);
  SetShown(ObjectOf(smokeAnim), true);
  SetShown(ObjectOf(explosionAnim), true);
  ui::MagicAnimator* a = explosionAnim.Get();
  // The callback may run after the effect is gone, so it holds a handle and looks the effect up
  // again instead of keeping a raw pointer.
  engine::Handle<HuoLei> self(this);
  auto over = [self] {
    if (HuoLei* h = self.Get()) engine::Routines::Start(h->OverRoutine(), h, h->Token());
  };
  // Without an explosion animator the callback runs at once, so the effect still reaches its hit
  // window and its end.
  if (a)
    a->Show(over, false);
  else
    over();
}

engine::Routine HuoLei::OverRoutine() {
  // This opens the hit window: contacts during the charge and the explosion animation do nothing,
  // and the window lasts kWindowFrames until Over.
  idDead = true;
  co_await engine::WaitFrames(kWindowFrames);
  Over();
}

// Stay is handled instead of enter because a unit already inside when the window opens sends no
// new enter.
void HuoLei::OnContactStay(engine::ContactShape&, engine::ContactShape& other) {
  if (idDead) HitOnce(other.GetObject(), 3, true);
}

// ---- FuYan

void FuYan::Init(engine::Vec3 initPos, bool final) {
  isFinal = final;
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainAnim = AnimAt(o, "Main");
  smokeGo = o.Find("Smoke");
  AssignFrames(mainAnim.Get(), mainIdx);
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine FuYan::InitRoutine() {
  co_await engine::WaitFrames(kShowFrames);
  SetShown(ObjectOf(mainAnim), true);
  // Contacts before this point are ignored, so the piece cannot hurt anyone while it is still
  // unseen.
  isFire = true;
  ui::Sound::Instance().Magic11();
  co_await engine::WaitFrames(kOverAfterFrames);
  // Every piece of the cast is over in this frame; the final one, started last, resumes last and reports.
  isOver = true;
  if (isFinal) ReportOver();
  // The end is reported before this wait, so the caster's side need not wait for the burn-out.
  // isFire is not cleared, and contacts go on reaching HitOnce until the object is hidden.
  co_await engine::WaitFrames(kBurnOnFrames);
  GetObject().SetActive(false);
}

// Enter catches units that walk into the burning piece, stay those that already stood in it when
// isFire was set.
void FuYan::CheckTrigger(engine::Object& other) {
  if (isFire) HitOnce(other, 2, true);
}

void FuYan::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) { CheckTrigger(other.GetObject()); }
void FuYan::OnContactStay(engine::ContactShape&, engine::ContactShape& other) { CheckTrigger(other.GetObject()); }

}  // namespace skills
