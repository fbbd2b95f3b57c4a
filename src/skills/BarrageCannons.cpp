// The dragon cannons and the cannon volley.
#include <string>

#include "battle/WarScene.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "skills/Barrages.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace skills {

using campaign::WarSide;

// ---- dragon cannons

const std::array<std::array<engine::Vec3, 4>, 4> LongPao::kFragmentPaths = {{
    {{{0, 0.3f, 0.75f}, {0, 0.6f, 1.5f}, {0, 0.3f, 2.25f}, {0, 0, 3}}},
    {{{0, 0.15f, -0.75f}, {0, 0.3f, -1.5f}, {0, 0.15f, -2.25f}, {0, 0, -3}}},
    {{{-0.5f, 0.25f, 0}, {-1, 0.5f, 0}, {-1.5f, 0.25f, 0}, {-2, 0, 0}}},
    {{{0.5f, 0.25f, 0}, {1, 0.5f, 0}, {1.5f, 0.25f, 0}, {2, 0, 0}}},
}};

// The places are for the right side, with x positive; Init mirrors them for a left cast. The order
// matters, because the position in this list becomes the index of the launcher, its shell and its
// aim point, and Fly lets the camera follow index 0.
std::vector<engine::Vec3> LongPao::LauncherPlaces(int num) {
  switch (num) {
    case 3: return {{34, 0, 0.5f}, {34, 0, 4}, {34, 0, -4}};
    case 5: return {{34, 0, 0.5f}, {34, 0, 3}, {34, 0, -3}, {34, 0, 5.5f}, {34, 0, -5.5f}};
    case 8:
      // Eight launchers stand in two rows: three at x 34 and five at x 35.5, 1.5 further out.
      return {{34, 0, 0.5f}, {34, 0, 4.5f},  {34, 0, -4.5f},   {35.5f, 0, 0.5f},
              {35.5f, 0, 3}, {35.5f, 0, -3}, {35.5f, 0, 5.5f}, {35.5f, 0, -5.5f}};
    // Any other count gives an empty list, which Init takes as the sign to end the cast.
    default: return {};
  }
}

// Sorts the shell's children into fragments, found by name, and explosions, found by behaviour.
// OnDownOver pairs them by index, so fragment k must come in the same order among the children as
// explosion k. Both lists are emptied first, so a second call does not double them.
void LongPaoDown::Init(bool fire) {
  withFire = fire;
  engine::Object& o = GetObject();
  mainGo = o.Find("Main");
  suiList.clear();
  explosionList.clear();
  for (int k = 0; k < o.childCount(); ++k) {
    engine::Object* c = o.child(k);
    if (c->name().starts_with("Sui")) suiList.emplace_back(c);
    if (auto* e = c->GetBehaviour<LongPaoExplosion>()) {
      // BuildPlace gives the skill data to the falling shell alone, so each explosion gets its own
      // here.
      e->InitSkill(sceneCtrl, side, isPassive, magicIdx);
      e->withFire = fire;
      explosionList.emplace_back(e);
    }
  }
}

// Builds the launchers and their shells, then lets each launcher send its own shell when its
// animation ends. LaunchAll is not used here, so count, aims and isCameraMove have to be set by
// hand before the first Show.
void LongPao::Init(int num, bool fire) {
  isFire = fire;
  const std::vector<engine::Vec3> places = LauncherPlaces(num);
  if (places.empty()) {
    // No row of launchers for this count: nothing to fire, so the cast ends at once instead of holding the
    // skill phase.
    Over();
    return;
  }
  ui::FrameList explosionFrames = ui::Bundle::LoadMagicAnim(explosionIdx)->Wait;
  const std::string& armsId = side == WarSide::Left ? leftArms : rightArms;
  for (engine::Vec3 p : places) {
    // p is a copy, so the mirroring leaves the list alone: for a left cast 34 becomes -34, while z
    // stays.
    if (side == WarSide::Left) p.x = -p.x;
    engine::Object* down = BuildPlace(p, 0.2f, armsId, true);
    if (auto* shell = down->GetBehaviour<LongPaoDown>()) {
      shell->Init(isFire);
      for (const engine::Handle<LongPaoExplosion>& e : shell->explosionList)
        if (auto* anim = e.Get() ? e->GetObject().GetBehaviour<ui::MagicAnimator>() : nullptr)
          anim->SetFrames(explosionFrames);
    }
  }
  count = static_cast<int>(upList.size());
  FrontCamera(side == WarSide::Left ? -kFrontCameraX : kFrontCameraX);
  isCameraMove = true;
  // The aim points are kept in the master because the launch callbacks read them later. AimPoints
  // returns exactly count entries, so every launcher index has one.
  aims = AimPoints(count);
  engine::Handle<LongPao> self(this);
  for (int i = 0; i < count; ++i)
    if (ui::MagicAnimator* anim = launchers[static_cast<size_t>(i)].Get())
      anim->Show(
          [self, i] {
            // The handle is asked again here, since the master may be gone by the time the
            // animation ends.
            if (LongPao* m = self.Get()) m->Fly(i, m->aims[static_cast<size_t>(i)], kRise, kFall);
          },
          false);
}

// Called by Peak when shell i reaches the ground. The final shell is the one with the highest
// index, so with count 5 it is i = 4, whichever shell lands last.
void LongPao::Landed(int i) {
  engine::Object* o = downList.at(static_cast<size_t>(i)).Get();
  if (auto* down = o ? o->GetBehaviour<LongPaoDown>() : nullptr) OnDownOver(*down, i + 1 == count);
}

// Bursts a landed shell: the fragments fly out along their paths, and each gives way to the
// explosion of the same index. Only the shell's main image is hidden, not the shell itself,
// because the fragments and explosions are its children and would vanish with it.
void LongPao::OnDownOver(LongPaoDown& down, bool isFinal) {
  ui::Sound::Instance().Magic69();
  if (engine::Object* m = down.mainGo.Get()) m->SetActive(false);
  engine::Handle<LongPao> self(this);
  engine::Handle<LongPaoDown> shell(&down);
  for (size_t k = 0; k < down.suiList.size(); ++k) {
    engine::Object* sui = down.suiList[k].Get();
    if (!sui) continue;
    sui->SetActive(true);
    if (k >= kFragmentPaths.size()) continue;  // a fifth fragment is only shown
    // The path is in the shell's local space. Fragment 0 ends at (0, 0, 3), which is also where
    // the template puts explosion 0, so the blast appears where the fragment stops.
    std::vector<engine::Vec3> path(kFragmentPaths[k].begin(), kFragmentPaths[k].end());
    engine::Handle<engine::Object> frag(sui);
    engine::Tweens::LocalPath(sui, path, kFragmentSeconds).OnComplete([self, shell, frag, k, isFinal] {
      if (engine::Object* f = frag.Get()) f->SetActive(false);
      LongPaoDown* s = shell.Get();
      // The shell is looked up again after the flight, and k is checked because a shell may have
      // fewer explosions than fragments.
      LongPaoExplosion* e = s && k < s->explosionList.size() ? s->explosionList[k].Get() : nullptr;
      if (!e) return;
      e->GetObject().SetActive(true);
      engine::Handle<LongPaoExplosion> he(e);
      if (auto* anim = e->GetObject().GetBehaviour<ui::MagicAnimator>())
        anim->Show(
            [self, he, k, isFinal] {
              if (LongPaoExplosion* x = he.Get()) x->GetObject().SetActive(false);
              // All fragments of a shell start together and fly equally long, so the fourth one, k
              // = 3, stands for them all. The end of the cast hangs on it: the final shell needs a
              // fourth fragment and a fourth explosion with an animator.
              if (k == 3 && isFinal)
                if (LongPao* m = self.Get()) m->Over();
            },
            false);
    });
  }
}

// ---- cannon volley

float HuPao::Spread(int num) { return num == 50 ? 4.0f : (num == 34 ? 3.5f : 3.0f); }

// Splits the cannons into groups of inclusive index ranges, each group one smaller than the one
// before. For 21 the sizes are 8, 7 and 6, giving 0 to 7, 8 to 14 and 15 to 20; 34 is 10 + 9 + 8 +
// 7 and 50 is 12 + 11 + 10 + 9 + 8. The last range is not clipped to num, so a new count needs a
// first size whose sum comes out exactly. Unknown counts give no groups.
std::vector<std::pair<int, int>> HuPao::Groups(int num) {
  int first = num == 21 ? 8 : (num == 34 ? 10 : (num == 50 ? 12 : 0));
  std::vector<std::pair<int, int>> groups;
  // The start moves on by the old size before the size shrinks; the other way round the groups
  // would overlap.
  for (int at = 0, size = first; size > 0 && at < num; at += size, --size) groups.emplace_back(at, at + size - 1);
  return groups;
}

// Keeps a cannon at least 1.5 from the caster on this axis without changing its side: 0.4 becomes
// 1.5, -0.4 becomes -1.5, and 2.2 stays. Zero counts as positive.
float HuPao::PushOut(float v) {
  if (v >= 0 && v < 1.5f) return 1.5f;
  if (v < 0 && v > -1.5f) return -1.5f;
  return v;
}

void HuPao::Init(engine::Vec3 initPos, int num, bool fire) {
  isFire = fire;
  engine::Routines::Start(InitRoutine(initPos, num), this, Token());
}

// Makes all the cannons and explosions hidden before the first wait, then shows the main image,
// grows it, and starts ShowFire when the growth is done.
engine::Routine HuPao::InitRoutine(engine::Vec3 initPos, int num) {
  mainSprite = GetObject().Find("Main");
  if (engine::Object* m = mainSprite.Get()) m->SetLocalPosition({initPos.x, -1, initPos.z});
  const float s = Spread(num);
  ui::FrameList fireFrames = ui::Bundle::LoadMagicAnim(fireIdx)->Wait;
  ui::FrameList explosionFrames = ui::Bundle::LoadMagicAnim(explosionIdx)->Wait;
  for (int i = 0; i < num; ++i) {
    float dx = engine::Random::Range(-s, s);
    float dz = engine::Random::Range(-s, s);
    dx = PushOut(dx);
    dz = PushOut(dz);
    const engine::Vec3 at{initPos.x + dx, -0.5f, initPos.z + dz};
    engine::Object* cannon = CopyPiece(PieceTemplate("Fire"));
    cannon->SetActive(false);
    auto* anim = cannon->GetBehaviour<ui::MagicAnimator>();
    // The entry is added even when there is no animator, so that index i in fireList and in
    // explosionList means the same place.
    fireList.emplace_back(anim);
    if (anim) anim->SetFrames(fireFrames);
    cannon->SetLocalPosition(at);
    engine::Object* boom = CopyPiece(PieceTemplate("Explosion"));
    boom->SetActive(false);
    explosionList.emplace_back(boom->GetBehaviour<HuPaoExplosion>());
    if (auto* a = boom->GetBehaviour<ui::MagicAnimator>()) a->SetFrames(explosionFrames);
    boom->SetLocalPosition(at);
  }
  co_await engine::WaitFrames(kShowDelayFrames);
  engine::Object* m = mainSprite.Get();
  if (m) m->SetActive(true);
  co_await engine::WaitFrames(kGrowDelayFrames);
  // The object may go away during a wait, so the handle is asked again after each one instead of
  // keeping the old pointer.
  m = mainSprite.Get();
  if (!m) co_return;
  engine::Handle<HuPao> self(this);
  engine::Tweens::Scale(m, engine::Vec3{kGrowScale, kGrowScale, kGrowScale}, kGrowSeconds).OnComplete([self] {
    if (HuPao* h = self.Get()) engine::Routines::Start(h->ShowFire(), h, h->Token());
  });
}

// Takes the groups in turn: the cannons of a group appear one per frame, then all of them fire
// together. The group sizes come from the number of cannons made in InitRoutine.
engine::Routine HuPao::ShowFire() {
  if (engine::Object* m = mainSprite.Get()) m->SetActive(false);
  ui::Sound::Instance().Magic7();
  const std::vector<std::pair<int, int>> groups = Groups(static_cast<int>(fireList.size()));
  for (size_t g = 0; g < groups.size(); ++g) {
    for (int id = groups[g].first; id <= groups[g].second; ++id) {
      SetOneFire(id);
      co_await engine::WaitFrames(1);
    }
    for (int id = groups[g].first; id <= groups[g].second; ++id) ShowOneFire(id);
    if (g + 1 < groups.size()) co_await engine::WaitFrames(kGroupGapFrames);
  }
  // The cast ends after a fixed time and does not wait for the last explosions, so this wait has
  // to cover the last group's fire and blast.
  co_await engine::WaitFrames(kEndFrames);
  Over();
}

void HuPao::SetOneFire(int id) {
  if (ui::MagicAnimator* a = fireList.at(static_cast<size_t>(id)).Get()) a->GetObject().SetActive(true);
}

// Plays one cannon and, when it is done, swaps it for the explosion of the same index, which lies
// at the same spot.
void HuPao::ShowOneFire(int id) {
  ui::MagicAnimator* a = fireList.at(static_cast<size_t>(id)).Get();
  if (!a) return;
  engine::Handle<HuPao> self(this);
  engine::Handle<ui::MagicAnimator> cannon(a);
  a->Show(
      [self, cannon, id] {
        if (ui::MagicAnimator* c = cannon.Get()) c->GetObject().SetActive(false);
        HuPao* h = self.Get();
        if (!h) return;
        if (HuPaoExplosion* e = h->explosionList.at(static_cast<size_t>(id)).Get()) h->ShowOneExplosion(*e);
      },
      false);
}

void HuPao::ShowOneExplosion(HuPaoExplosion& explosion) {
  // The skill data and the fire flag go in before the object is switched on, so that a contact
  // made at once already finds them.
  explosion.InitSkill(sceneCtrl, side, isPassive, magicIdx);
  explosion.withFire = isFire;
  explosion.GetObject().SetActive(true);
  engine::Handle<HuPaoExplosion> he(&explosion);
  if (auto* a = explosion.GetObject().GetBehaviour<ui::MagicAnimator>())
    a->Show(
        [he] {
          // This ends the single explosion; the volley itself is ended by ShowFire.
          if (HuPaoExplosion* e = he.Get()) e->Over();
        },
        false);
}

}  // namespace skills
