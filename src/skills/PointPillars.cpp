// The pillars, blades and whirls of the point strikes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "campaign/Controller.h"
#include "campaign/RandomSource.h"
#include "engine/ContactShape.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "skills/EffectParts.h"
#include "skills/MagicDamage.h"
#include "skills/PointStrikes.h"
#include "skills/SkillController.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace skills {

using campaign::WarSide;

namespace {

// The players on the children "<prefix>0", "<prefix>1", ... in order.
std::vector<engine::Handle<ui::MagicAnimator>> AnimsOf(const engine::Object& o, const std::string& prefix) {
  std::vector<engine::Handle<ui::MagicAnimator>> out;
  // Indices must run without a gap: the first one without a player ends the scan, so "Part0" and
  // "Part2" without "Part1" would give a list of one.
  for (int i = 0;; ++i) {
    ui::MagicAnimator* a = AnimAt(o, (prefix + std::to_string(i)).c_str());
    if (!a) break;
    out.emplace_back(a);
  }
  return out;
}

void SetShown(const engine::Handle<engine::Object>& o, bool shown) {
  if (engine::Object* p = o.Get()) p->SetActive(shown);
}

}  // namespace

// The flag sits on the effect and not on the object hit, so a ban that comes back from one contact
// is passed in with the next one, including the repeated Stay contacts of later frames.
void PointStrike::HitOnce(engine::Object& other, int damage, bool withFire) {
  isAttack = MagicDamage(sceneCtrl, side, other, isAttack, damage, true, withFire).generalBan;
}

// ---- TaiJi

void TaiJi::Init(engine::Vec3 initPos, bool final) {
  isFinal = final;
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainAnim = AnimAt(o, "Main");
  // Init appends to this list, so it is emptied first; a second Init would otherwise hold each
  // explosion twice.
  explosionGo.clear();
  for (int i = 0;; ++i) {
    engine::Object* e = o.Find("Explosion" + std::to_string(i));
    if (!e) break;
    explosionGo.emplace_back(e);
  }
  if (ui::MagicAnimator* a = mainAnim.Get()) {
    AssignFrames(a, mainIdx);
    a->Show(nullptr, true);
  }
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine TaiJi::InitRoutine() {
  co_await engine::WaitFrames(kOpenFrames);
  ui::Sound::Instance().Magic56();
  for (size_t i = 0; i < explosionGo.size(); ++i) {
    engine::Object* e = explosionGo[i].Get();
    if (!e) continue;
    e->SetActive(true);
    // All explosions are shown, but only the last entry goes on to the tween. With three entries,
    // 0 and 1 stop here and 2 grows, so OverRoutine is started once and not three times.
    if (i + 1 < explosionGo.size()) continue;
    // The tween can outlive the effect, so its end step holds a handle and looks the object up
    // again; a captured this could dangle.
    engine::Handle<TaiJi> self(this);
    engine::Tweens::Scale(e, kGrowScale, kGrowSeconds).OnComplete([self] {
      // The growth completes even after the effect was put away; the window's wait then ends at once.
      if (TaiJi* t = self.Get()) engine::Routines::Start(t->OverRoutine(), t, t->Token());
    });
  }
}

engine::Routine TaiJi::OverRoutine() {
  // Opens the hit window: contacts before this point are dropped by CheckTrigger, those during the
  // following wait count.
  isExplosion = true;
  co_await engine::WaitFrames(kWindowFrames);
  Over();
}

void TaiJi::CheckTrigger(engine::Object& other) {
  if (isExplosion) HitOnce(other, 3, false);
}

void TaiJi::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) { CheckTrigger(other.GetObject()); }
// Stay is needed beside Enter: a unit that touched the circle before the window opened has already
// spent its Enter contact while isExplosion was false.
void TaiJi::OnContactStay(engine::ContactShape&, engine::ContactShape& other) { CheckTrigger(other.GetObject()); }

// ---- DiQuan

void DiQuan::Init(engine::Vec3 initPos, bool final) {
  isFinal = final;
  ui::Sound::Instance().Magic3();
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  main1Anim = AnimAt(o, "Main1");
  main2Anim = AnimAt(o, "Main2");
  main22Anim = AnimAt(o, "Main22");
  main222Anim = AnimAt(o, "Main222");
  stone1Anim = AnimAt(o, "Stone1");
  stone2Anim = AnimAt(o, "Stone2");
  stone3Anim = AnimAt(o, "Stone3");
  AssignFrames(main1Anim.Get(), main1Idx);
  for (auto* a : {main2Anim.Get(), main22Anim.Get(), main222Anim.Get()}) AssignFrames(a, main2Idx);
  AssignFrames(stone1Anim.Get(), stone1Idx);
  for (auto* a : {stone2Anim.Get(), stone3Anim.Get()}) AssignFrames(a, stone2Idx);
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine DiQuan::InitRoutine() {
  co_await engine::WaitFrames(kShrinkAfterFrames);
  ui::MagicAnimator* a = main2Anim.Get();
  engine::Handle<DiQuan> self(this);
  // The end of the strike normally hangs on the tween of Main2. Without that player there is
  // nothing to shrink, so the strike is ended directly.
  if (!a) {
    Over();
    co_return;
  }
  engine::Tweens::ScaleAxis(&a->GetObject(), engine::Axis::X, 0, duration1).OnComplete([self] {
    // Also after the effect was put away: the report then finds the battle over or gone.
    if (DiQuan* d = self.Get()) d->Over();
  });
}

void DiQuan::Over() { SkillItem::Over(); }

void DiQuan::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  // A constant false goes in as the ban and the returned one is dropped, so unlike with HitOnce a
  // hit on the general does not hold back the next entry.
  MagicDamage(sceneCtrl, side, other.GetObject(), false, 2, true, false);
}

// ---- DiMao

void DiMao::Init(engine::Vec3 initPos, bool final) {
  isFinal = final;
  GetObject().SetLocalPosition(initPos);
  mainAnim = AnimsOf(GetObject(), "Spike");
  // The rate is raised once here and not in PlayAll, which runs a second time for the sinking.
  for (auto& h : mainAnim)
    if (ui::MagicAnimator* a = h.Get()) a->SpeedUp(kSpeedUp);
  PlayAll(mainUpIdx, &DiMao::SetDown);
  ui::Sound::Instance().Magic61();
}

// Plays one frame set on all spikes. Only spike 0 carries the end callback, so onEnd runs once per
// pass however many spikes there are. The passes chain through it: the rise ends in SetDown,
// DownRoutine waits and plays the sinking, and that pass ends in Over.
void DiMao::PlayAll(const std::string& id, void (DiMao::*onEnd)()) {
  for (size_t i = 0; i < mainAnim.size(); ++i) {
    ui::MagicAnimator* a = mainAnim[i].Get();
    if (!a) continue;
    AssignFrames(a, id);
    if (i > 0) {
      a->Show(nullptr, false);
      continue;
    }
    engine::Handle<DiMao> self(this);
    a->Show(
        [self, onEnd] {
          if (DiMao* d = self.Get()) (d->*onEnd)();
        },
        false);
  }
}

void DiMao::SetDown() {
  // Raised only when the rising pass has ended, and left raised while the spikes stand and sink,
  // so contacts count through both.
  isUp = true;
  engine::Routines::Start(DownRoutine(), this, Token());
}

engine::Routine DiMao::DownRoutine() {
  co_await engine::WaitFrames(kStandFrames);
  PlayAll(mainDownIdx, &DiMao::Over);
}

void DiMao::Over() { SkillItem::Over(); }

void DiMao::OnContactStay(engine::ContactShape&, engine::ContactShape& other) {
  if (isUp) HitOnce(other.GetObject(), 3, false);
}

// ---- BingZhu

void BingZhu::Init(engine::Vec3 initPos, bool final) {
  isFinal = final;
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  mainAnim = AnimsOf(o, "Part");
  smokeGo = o.Find("Smoke");
  suiGo = o.Find("Sui");
  for (size_t i = 0; i < mainAnim.size(); ++i) {
    ui::MagicAnimator* a = mainAnim[i].Get();
    if (!a) continue;
    AssignFrames(a, mainUpIdx);
    a->SpeedUp(kSpeedUp);
  }
  // A second pass, so that every part has its frames and rate before the first one starts to play.
  for (size_t i = 0; i < mainAnim.size(); ++i) {
    ui::MagicAnimator* a = mainAnim[i].Get();
    if (!a) continue;
    // Part 0 alone reports the end of the rise; a callback on each part would start the shatter
    // several times.
    if (i > 0) {
      a->Show(nullptr, false);
      continue;
    }
    engine::Handle<BingZhu> self(this);
    a->Show(
        [self] {
          if (BingZhu* b = self.Get()) b->SetDown();
        },
        false);
  }
  ui::Sound::Instance().Magic63();
}

void BingZhu::SetDown() { engine::Routines::Start(DownRoutine(engine::Handle<BingZhu>(this))); }

// Runs in two stages. This static part swaps the smoke for the shatter object, waits and makes the
// first fade step; the nested routine then does the remaining steps and the close under the
// effect's token. Since no token stops this part, the effect is reached through the handle again
// after each wait.
engine::Routine BingZhu::DownRoutine(engine::Handle<BingZhu> self) {
  if (BingZhu* b = self.Get()) {
    SetShown(b->smokeGo, false);
    SetShown(b->suiGo, true);
    b->isUp = true;
  }
  co_await engine::WaitFrames(kShatterFrames);  // on no token: it runs on after a deactivation
  // The pointer from before the wait may be stale by now, so it is fetched anew and the routine
  // stops if the effect is gone.
  BingZhu* b = self.Get();
  if (!b) co_return;
  SetShown(b->suiGo, false);
  std::vector<engine::SpriteRenderer*> renderers;
  for (auto& h : b->mainAnim)
    if (ui::MagicAnimator* a = h.Get())
      if (auto* r = a->GetObject().GetBehaviour<engine::SpriteRenderer>()) renderers.push_back(r);
  // With no renderer there is no colour to start from and nothing to fade, so only the closing
  // wait remains, still without a token.
  if (renderers.empty()) {
    co_await engine::WaitFrames(kCloseFrames);
    if (BingZhu* e = self.Get()) e->Over();
    co_return;
  }
  // The first renderer's colour and alpha drive the whole pillar: the first step already gives
  // every part this colour, whatever its own was.
  engine::Color c = renderers.front()->color();
  float alpha = c.a;
  // Capturing the locals by reference works because step is called only below, before this routine
  // finishes. It also lowers alpha, which is later handed on as the value left.
  auto step = [&renderers, &alpha, c, self] {
    alpha = std::max(alpha - kFadeStep, 0.0f);
    if (!self.Get()) return;
    for (engine::SpriteRenderer* r : renderers) r->SetColor({c.r, c.g, c.b, alpha});
  };
  // The first fade step belongs to the untokened part; the rest waits on the effect's token.
  bool stepped = alpha > 0;
  if (stepped) step();
  // This routine outlives the one that starts it, so it captures nothing and takes all its state
  // as parameters, which are copied into its own frame. References to the locals here would
  // dangle.
  auto rest = [](engine::Handle<BingZhu> me, std::vector<engine::SpriteRenderer*> parts, engine::Color colour,
                 float left, bool waitFirst) -> engine::Routine {
    // If the first step was just made, a frame passes before the second, so that two steps don't
    // fall into one frame. From alpha 1, the step above leaves 0.9 and the loop does the other
    // nine.
    if (waitFirst) co_await engine::WaitFrames(1);
    while (left > 0) {
      left = std::max(left - kFadeStep, 0.0f);
      // This check must come before the loop below: the renderers are raw pointers to the effect's
      // children and are only usable while the effect exists.
      if (!me.Get()) co_return;
      for (engine::SpriteRenderer* r : parts) r->SetColor({colour.r, colour.g, colour.b, left});
      co_await engine::WaitFrames(1);
    }
    co_await engine::WaitFrames(kCloseFrames);
    if (BingZhu* e = me.Get()) e->Over();
  };
  // b is still valid because no wait lies between its lookup and this call. alpha is passed after
  // the first step, so the fade goes on from the lowered value.
  engine::Routines::Start(rest(self, renderers, c, alpha, stepped), b, b->Token());
}

void BingZhu::Over() { SkillItem::Over(); }

void BingZhu::CheckTrigger(engine::Object& other) {
  if (isUp) HitOnce(other, 3, false);
}

void BingZhu::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) { CheckTrigger(other.GetObject()); }
void BingZhu::OnContactStay(engine::ContactShape&, engine::ContactShape& other) { CheckTrigger(other.GetObject()); }

// ---- DaoJianLuan

DaoJianLuan::DaoJianLuan() {
  // The ids count from 1 while the array counts from 0: entry 0 becomes "46001" and entry 15
  // "46016". Five characters and the terminator fit the buffer.
  for (size_t k = 0; k < mainIdx.size(); ++k) {
    char id[8];
    std::snprintf(id, sizeof id, "46%03zu", k + 1);
    mainIdx[k] = id;
  }
}

// k must lie in 0 to 15, as the array access is unchecked. Only x is mirrored for the side: blade
// 1 at 45 degrees ends about 3.54 further in x and z for a Right caster, and at -3.54 in x but
// still +3.54 in z for a Left one. Height is kept.
engine::Vec3 DaoJianLuan::TargetOf(engine::Vec3 from, int k, WarSide side) {
  const double theta = kAngles[static_cast<size_t>(k)] * std::numbers::pi / 180.0;
  const double s = side == WarSide::Left ? -kFlight : kFlight;
  return {static_cast<float>(from.x + std::cos(theta) * s), from.y,
          static_cast<float>(from.z + std::sin(theta) * kFlight)};
}

void DaoJianLuan::Init(engine::Vec3 initPos, bool final) {
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  isFinal = final;
  engine::Object* b = o.Find("Blade");
  mainSprite = b ? b->GetBehaviour<engine::SpriteRenderer>() : nullptr;
  blade = campaign::Controller::Instance().Random().Range(0, 16);
  const ui::FrameList& frames = ui::Bundle::LoadMagicAnim(mainIdx[static_cast<size_t>(blade)])->Wait;
  // Only the first frame is used, since the blade is a still image. Without a renderer or frames
  // the sprite stays as it was and the flight goes ahead all the same.
  if (engine::SpriteRenderer* r = mainSprite.Get(); r && !frames.empty()) r->SetSprite(frames.front());
  // side has to be set before Init, because the target is fixed here and not at take-off.
  targetPos = TargetOf(initPos, blade, side);
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine DaoJianLuan::InitRoutine() {
  co_await engine::WaitFrames(kWaitFrames);
  // Set at take-off and not on arrival, despite the name, so units along the path are hit too. It
  // stays set through the wait after landing.
  isReach = true;
  engine::Handle<DaoJianLuan> self(this);
  // targetPos is a position under the effects' common parent, so the flight moves the local position.
  engine::Tweens::MoveLocal(&GetObject(), targetPos, kFlightSeconds).OnComplete([self] {
    if (DaoJianLuan* d = self.Get()) engine::Routines::Start(d->OverRoutine(), d, d->Token());
  });
  ui::Sound::Instance().Magic49();
}

engine::Routine DaoJianLuan::OverRoutine() {
  co_await engine::WaitFrames(kCloseFrames);
  Over();
}

void DaoJianLuan::CheckTrigger(engine::Object& other) {
  if (isReach) HitOnce(other, 3, false);
}

void DaoJianLuan::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  CheckTrigger(other.GetObject());
}
void DaoJianLuan::OnContactStay(engine::ContactShape&, engine::ContactShape& other) { CheckTrigger(other.GetObject()); }

// ---- YanQiang

void YanQiang::Init(engine::Vec3 initPos, bool final) {
  engine::Object& o = GetObject();
  o.SetLocalPosition(initPos);
  isFinal = final;
  mainAnims = AnimsOf(o, "Main");
  ui::Sound::Instance().Magic99();
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine YanQiang::InitRoutine() {
  co_await engine::WaitFrames(kReportFrames);
  // The report is separate from the deactivation, which follows at frame 30 + 50 = 80. The contact
  // handler tests no phase flag, so units that enter during the last 50 frames are still hit.
  ReportOver();
  co_await engine::WaitFrames(kBurnOnFrames);
  GetObject().SetActive(false);
}

void YanQiang::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  HitOnce(other.GetObject(), magic.Attack, true);
}

// ---- placement through the dispatcher

void SetDiQuan(SkillController& ctrl, engine::Vec3 pos, DiQuan& diQuan, bool isOver) {
  // Init starts the routines and the sound, so it is skipped when Activate gives nothing back; the
  // two placements below keep the same order.
  if (ctrl.Activate(diQuan.GetObject())) diQuan.Init(pos, isOver);
}

void SetDiMao(SkillController& ctrl, engine::Vec3 pos, DiMao& diMao, bool isOver) {
  if (ctrl.Activate(diMao.GetObject())) diMao.Init(pos, isOver);
}

void SetBingZhu(SkillController& ctrl, engine::Vec3 pos, BingZhu& bingZhu, bool isOver) {
  if (ctrl.Activate(bingZhu.GetObject())) bingZhu.Init(pos, isOver);
}

}  // namespace skills
