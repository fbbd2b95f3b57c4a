// The rising swords and the yellow dragon: pieces rise at the caster, then strikes fall on the enemy's ranks,
// every piece of one cast sharing one ban on the enemy general.
#include "battle/WarScene.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "skills/Barrages.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace skills {

namespace {

// A falling piece hits for its master's skill, with fire.
void BindPiece(const BarrageMaster& master, BarragePiece& piece) {
  piece.InitSkill(master.sceneCtrl, master.side, master.isPassive, master.magicIdx);
  piece.withFire = true;
}

}  // namespace

// ---- rising swords

float ShenJian::SwordOffset(int i) {
  // Spreads the swords outwards from the caster in turn: 0, then +1, -1, +2 and -2 steps. For i =
  // 3, (3 + 1) / 2 is 2 and odd, so +2; for i = 4, 5 / 2 rounds down to 2 and even, so -2. The
  // division has to stay in integers.
  if (i <= 0) return 0;
  const float d = kSwordStep * static_cast<float>((i + 1) / 2);
  return i % 2 == 1 ? d : -d;
}

void ShenJian::Init(engine::Vec3 initPos, int swords) {
  num = swords;
  if (num <= 0) {
    // No sword would ever rise to start the volleys: the cast ends at once.
    Over();
    return;
  }
  engine::Routines::Start(InitRoutine(initPos), this, Token());
}

// Makes one rising sword per unit of num and three falling ones for each, so 4 swords give 12
// falling pieces. All are made hidden before the first wait, and SetDown later takes them from
// downList in threes.
engine::Routine ShenJian::InitRoutine(engine::Vec3 initPos) {
  for (int i = 0; i < num; ++i) {
    engine::Object* up = CopyPiece(PieceTemplate("Up"));
    SetScale(*up);
    up->SetLocalPosition({initPos.x + SwordOffset(i), initPos.y, initPos.z});
    up->SetActive(false);
    upList.emplace_back(up);
  }
  for (int j = 0; j < num * 3; ++j) {
    engine::Object* down = CopyPiece(PieceTemplate("Down"));
    SetScale(*down);
    down->SetActive(false);
    downList.emplace_back(down);
  }
  co_await engine::WaitFrames(kStartFrames);
  co_await SetUp();
}

// Lets the swords glow, freezes them on a still image, then sends them up. The routine itself ends
// with the start of the rise; the volleys are started from the last sword's tween.
engine::Routine ShenJian::SetUp() {
  ui::Sound::Instance().Magic66();
  ui::FrameList glow = ui::Bundle::LoadMagicAnim(upIdx)->Wait;
  for (const engine::Handle<engine::Object>& h : upList) {
    engine::Object* up = h.Get();
    if (!up) continue;
    up->SetActive(true);
    if (auto* anim = up->GetBehaviour<ui::MagicAnimator>()) {
      anim->SetFrames(glow);
      anim->SpeedUp(kSpeedUp);
      // No end callback is given, because the glow is timed by the wait below and stopped by
      // Pause.
      anim->Show(nullptr, true);
    }
  }
  co_await engine::WaitFrames(kGlowFrames);
  ui::FrameList still = ui::Bundle::LoadMagicAnim(mainIdx)->Wait;
  for (const engine::Handle<engine::Object>& h : upList) {
    engine::Object* up = h.Get();
    if (!up) continue;
    // The animator is paused before the sprite is changed, so that its next frame does not replace
    // the still image. If the still set is empty, the sword keeps the glow frame it stopped on.
    if (auto* anim = up->GetBehaviour<ui::MagicAnimator>()) anim->Pause();
    if (auto* r = up->GetBehaviour<engine::SpriteRenderer>(); r && !still.empty()) r->SetSprite(still.front());
  }
  co_await engine::WaitFrames(kStillFrames);
  engine::Handle<ShenJian> self(this);
  const int last = static_cast<int>(upList.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    engine::Object* up = upList[static_cast<size_t>(i)].Get();
    if (!up) continue;
    engine::Handle<engine::Object> sword(up);
    engine::Tweens::MoveAxis(up, engine::Axis::Y, high, kRiseSeconds).OnComplete([self, sword, i, last] {
      if (engine::Object* s = sword.Get()) s->SetActive(false);
      // All swords rise equally long, so the one with the last index stands for all, and SetDown
      // is started once.
      if (i != last) return;
      if (ShenJian* m = self.Get()) engine::Routines::Start(m->SetDown(), m, m->Token());
    });
  }
}

// Drops one volley of three swords for each sword that rose. The aim is taken anew for every
// volley, so the later ones and the camera follow the enemy as it stands then.
engine::Routine ShenJian::SetDown() {
  ui::FrameList landing = ui::Bundle::LoadMagicAnim(downIdx)->Wait;
  for (int v = 0; v < num; ++v) {
    const engine::Vec3 c = OneAim();
    FrontCamera(c.x);
    for (int k = 0; k < 3; ++k) {
      // Volley v owns the three entries from 3 * v on, so v = 2 and k = 1 give entry 7.
      const size_t at = static_cast<size_t>(3 * v + k);
      engine::Object* o = at < downList.size() ? downList[at].Get() : nullptr;
      auto* d = o ? o->GetBehaviour<ShenJianDown>() : nullptr;
      if (!d) continue;
      d->mainAnim = o->Find("Main") ? o->Find("Main")->GetBehaviour<ui::MagicAnimator>() : nullptr;
      d->explosionAnim = o->Find("Explosion") ? o->Find("Explosion")->GetBehaviour<ui::MagicAnimator>() : nullptr;
      if (ui::MagicAnimator* a = d->mainAnim.Get()) {
        a->SetFrames(landing);
        a->SpeedUp(kSpeedUp);
      }
      engine::Vec3 p{c.x, high, c.z};
      // The first volley falls straight on the aim point with all three swords; in later volleys
      // each sword gets its own random offset.
      if (v > 0) {
        const float rx = engine::Random::Range(-kVolleySpread, kVolleySpread);
        const float rz = engine::Random::Range(-kVolleySpread, kVolleySpread);
        p = {c.x + rx, high, c.z + rz};
      }
      o->SetLocalPosition(p);
      // The skill data, the link to the master and the final mark are set before the sword is
      // switched on, since its contact and its landing both need them.
      BindPiece(*this, *d);
      // Only the third sword of the last volley is final: with num 4 that is v = 3 and k = 2,
      // entry 11.
      d->Init(*this, v == num - 1 && k == 2);
      o->SetActive(true);
      engine::Handle<ShenJianDown> sword(d);
      engine::Tweens::MoveAxis(o, engine::Axis::Y, kLandY, kFallSeconds).OnComplete([sword] {
        if (ShenJianDown* s = sword.Get()) s->Land();
      });
    }
    co_await engine::WaitFrames(kVolleyFrames);
  }
}

void ShenJianDown::Init(ShenJian& master, bool final) {
  shenJian = &master;
  isFinal = final;
}

// Points to the master's flag, so a ban brought about by one sword holds for the whole cast. If
// the master is gone, the sword uses its own flag; the result is never null, and the hit always
// goes the shared way.
bool* ShenJianDown::SharedBan() {
  ShenJian* m = shenJian.Get();
  return m ? &m->isAttack : &orphanBan;
}

// Plays the explosion and the main animation side by side. The main one decides when the sword is
// put away, and the explosion, being its child, disappears with it.
void ShenJianDown::Land() {
  if (ui::MagicAnimator* e = explosionAnim.Get()) {
    e->GetObject().SetActive(true);
    e->Show(nullptr, false);
  }
  engine::Handle<ShenJianDown> self(this);
  auto done = [self] {
    ShenJianDown* d = self.Get();
    if (!d) return;
    d->GetObject().SetActive(false);
    if (d->isFinal)
      if (ShenJian* m = d->shenJian.Get()) m->Over();
  };
  if (ui::MagicAnimator* a = mainAnim.Get())
    a->Show(done, false);
  else
    done();
}

// ---- yellow dragon

void HuangLongTianXiang::Init(engine::Vec3 initPos) { engine::Routines::Start(InitRoutine(initPos), this, Token()); }

// Finds the lights and the big dragon in the template, makes the small dragons and the strikes
// hidden, and after a short wait lets the big dragon rise. SetUp follows when that rise is over.
engine::Routine HuangLongTianXiang::InitRoutine(engine::Vec3 initPos) {
  engine::Object& o = GetObject();
  mainTran = o.Find("Main");
  lightAnims.clear();
  if (engine::Object* m = mainTran.Get()) {
    m->SetLocalPosition(initPos);
    SetScale(*m);
    for (int k = 0; k < m->childCount(); ++k) {
      engine::Object* c = m->child(k);
      auto* anim = c->GetBehaviour<ui::MagicAnimator>();
      if (!anim) continue;
      if (c->name().starts_with("Light")) lightAnims.emplace_back(anim);
      if (c->name() == "Loong") loongAnim = anim;
    }
  }
  for (const engine::Handle<ui::MagicAnimator>& h : lightAnims)
    if (ui::MagicAnimator* a = h.Get()) a->Show(nullptr, false);
  for (int i = 0; i < kDragons; ++i) {
    engine::Object* up = CopyPiece(PieceTemplate("Up"));
    SetScale(*up);
    // The dragons are scattered along x only, so they rise in one row at the caster's depth.
    const float r = engine::Random::Range(-kDragonSpread, kDragonSpread);
    up->SetLocalPosition({initPos.x + r, initPos.y, initPos.z});
    up->SetActive(false);
    upList.emplace_back(up);
  }
  for (int i = 0; i < kStrikes; ++i) {
    engine::Object* down = CopyPiece(PieceTemplate("Down"));
    SetScale(*down);
    down->SetActive(false);
    downList.emplace_back(down);
  }
  co_await engine::WaitFrames(kStartFrames);
  ui::MagicAnimator* loong = loongAnim.Get();
  // Without the big dragon there is no rise to wait for, so the small dragons start at once and
  // the strikes still come.
  if (!loong) {
    engine::Routines::Start(SetUp(), this, Token());
    co_return;
  }
  loong->GetObject().SetActive(true);
  loong->SpeedUp(kLoongSpeedUp);
  loong->Show(nullptr, false);
  engine::Handle<HuangLongTianXiang> self(this);
  // The next stage hangs on the end of the movement, not on the end of the dragon's animation.
  engine::Tweens::MoveAxis(&loong->GetObject(), engine::Axis::Y, kLoongY, kLoongSeconds).OnComplete([self] {
    if (HuangLongTianXiang* m = self.Get()) engine::Routines::Start(m->SetUp(), m, m->Token());
  });
}

// Starts the small dragons one after another with a fixed gap. Each plays its animation first and
// rises from the callback, or rises straight away if it has no animator.
engine::Routine HuangLongTianXiang::SetUp() {
  for (int i = 0; i < static_cast<int>(upList.size()); ++i) {
    if (engine::Object* up = upList[static_cast<size_t>(i)].Get()) {
      up->SetActive(true);
      engine::Handle<HuangLongTianXiang> self(this);
      if (auto* anim = up->GetBehaviour<ui::MagicAnimator>())
        anim->Show(
            [self, i] {
              if (HuangLongTianXiang* m = self.Get()) m->DragonUp(i);
            },
            false);
      else
        DragonUp(i);
    }
    co_await engine::WaitFrames(kDragonGapFrames);
  }
}

// Lifts one dragon. The one with the last index also started last, so its arrival hides the main
// object, with the lights and the big dragon in it, and begins the strikes.
void HuangLongTianXiang::DragonUp(int i) {
  engine::Object* up = upList.at(static_cast<size_t>(i)).Get();
  if (!up) return;
  engine::Handle<HuangLongTianXiang> self(this);
  const bool last = i + 1 == static_cast<int>(upList.size());
  engine::Tweens::MoveAxis(up, engine::Axis::Y, high, kDragonRiseSeconds).OnComplete([self, last] {
    HuangLongTianXiang* m = self.Get();
    if (!m || !last) return;
    if (engine::Object* t = m->mainTran.Get()) t->SetActive(false);
    engine::Routines::Start(m->SetDown(), m, m->Token());
  });
}

// Takes the aim once for the whole series, unlike the rising swords, so all strikes fall around
// the same point even if the enemy moves.
engine::Routine HuangLongTianXiang::SetDown() {
  const engine::Vec3 c = OneAim();
  FrontCamera(c.x);
  const int last = static_cast<int>(downList.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    engine::Object* o = downList[static_cast<size_t>(i)].Get();
    auto* e = o ? o->GetBehaviour<HuangLongExplosion>() : nullptr;
    // An entry without the behaviour is passed over, but its gap is still waited, so the rhythm
    // stays the same.
    if (e) {
      engine::Vec3 p{c.x, high, c.z};
      // The first strike hits the aim point itself; the others are scattered around it.
      if (i > 0) {
        const float rx = engine::Random::Range(-kStrikeSpread, kStrikeSpread);
        const float rz = engine::Random::Range(-kStrikeSpread, kStrikeSpread);
        p = {c.x + rx, high, c.z + rz};
      }
      o->SetLocalPosition(p);
      BindPiece(*this, *e);
      // The link to the master must be set before the fall, because contacts ask for the shared
      // ban on the way down.
      e->Init(*this, i == last);
      o->SetActive(true);
      engine::Handle<HuangLongExplosion> strike(e);
      engine::Tweens::MoveAxis(o, engine::Axis::Y, kLandY, kStrikeSeconds).OnComplete([strike] {
        if (HuangLongExplosion* s = strike.Get()) s->Land();
      });
    }
    co_await engine::WaitFrames(kStrikeGapFrames);
  }
}

void HuangLongExplosion::Init(HuangLongTianXiang& master, bool final) {
  huangLongTianXiang = &master;
  isFinal = final;
  // The falling piece is itself the image here, so its animator is on the same object and not on a
  // child as with the swords.
  anim = GetObject().GetBehaviour<ui::MagicAnimator>();
}

// Works as for the swords: the strikes share the master's flag, and one whose master is gone falls
// back on its own.
bool* HuangLongExplosion::SharedBan() {
  HuangLongTianXiang* m = huangLongTianXiang.Get();
  return m ? &m->isAttack : &orphanBan;
}

void HuangLongExplosion::Land() {
  ui::Sound::Instance().Magic25();
  engine::Handle<HuangLongExplosion> self(this);
  auto done = [self] {
    HuangLongExplosion* e = self.Get();
    if (!e) return;
    if (e->isFinal)
      if (HuangLongTianXiang* m = e->huangLongTianXiang.Get()) m->Over();
    e->GetObject().SetActive(false);
  };
  // The piece's animation plays only after the landing, as the blast; without an animator the
  // strike is finished at once.
  if (ui::MagicAnimator* a = anim.Get())
    a->Show(done, false);
  else
    done();
}

}  // namespace skills
