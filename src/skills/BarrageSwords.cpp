// The swords and the rocks: columns of launchers far out on the caster's side, all launching together.
#include <string>

#include "engine/Routine.h"
#include "skills/Barrages.h"
#include "ui/assets/Sound.h"

namespace skills {

using campaign::WarSide;

namespace {

// Plays every launcher once, the first one with the launch.
void StartLaunchers(BarrageMaster& master, float rise, float fall) {
  engine::Handle<BarrageMaster> self(&master);
  for (size_t i = 0; i < master.launchers.size(); ++i) {
    ui::MagicAnimator* anim = master.launchers[i].Get();
    if (!anim) continue;
    // Only the first launcher carries the callback, because LaunchAll sends every piece; a second
    // callback would send the whole set again.
    if (i == 0)
      anim->Show(
          [self, rise, fall] {
            if (BarrageMaster* m = self.Get()) LaunchAll(*m, rise, fall);
          },
          false);
    else
      anim->Show(nullptr, false);
  }
}

float FirstColumnX(WarSide side) { return side == WarSide::Left ? -34.0f : 34.0f; }
// Shifts the piece from its launcher towards the middle of the field: -34 becomes -33.8 on the
// left, and 34 becomes 33.8 on the right.
float PieceDx(WarSide side) { return side == WarSide::Left ? 0.2f : -0.2f; }

}  // namespace

void Jian::Init(int num, bool fire) {
  const std::string& armsId = side == WarSide::Left ? leftArms : rightArms;
  // Only full columns are built; the division rounds down, so swords left over from num are
  // dropped.
  const int columns = num / kRows;
  if (columns <= 0) {
    // Too few swords for a column: nothing would ever launch, so the cast ends at once.
    Over();
    return;
  }
  const float x0 = FirstColumnX(side);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < kRows; ++r)
      BuildPlace({x0 - kColumnStep * static_cast<float>(c), 0, 4.5f - static_cast<float>(r)}, PieceDx(side), armsId,
                 fire);
  FrontCamera(side == WarSide::Left ? -kFrontCameraX : kFrontCameraX);
  ui::Sound::Instance().Magic4();
  StartLaunchers(*this, kRise, kFall);
}

// A landed sword disappears at once. count was set by LaunchAll, and the sword with the highest
// index ends the cast.
void Jian::Landed(int i) {
  if (engine::Object* down = downList.at(static_cast<size_t>(i)).Get()) down->SetActive(false);
  if (i + 1 == count) Over();
}

void LuoShi::Init(int num, bool fire) {
  isFire = fire;
  const std::string& armsId = side == WarSide::Left ? leftArms : rightArms;
  // Up to 6 rocks stand in one column with wide gaps: 3 rocks at z 5, 0.5 and -4. Above 6 a column
  // has 7 rows, 1.5 apart, also from 5 down to -4, and only 14 gives two columns.
  const int columns = num == 14 ? 2 : 1;
  const int rows = num > 6 ? 7 : num;
  const float step = num > 6 ? 1.5f : 4.5f;
  if (rows <= 0) {
    Over();
    return;
  }
  const float x0 = FirstColumnX(side);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r)
      BuildPlace({x0 - kColumnStep * static_cast<float>(c), 0, 5 - step * static_cast<float>(r)}, PieceDx(side), armsId,
                 fire);
  // The parts are looked up on the finished copies, so that Landed can show them without
  // searching.
  for (const engine::Handle<engine::Object>& d : downList)
    if (engine::Object* o = d.Get())
      if (auto* rock = o->GetBehaviour<LuoShiDown>()) {
        rock->suiGo = o->Find("Sui");
        rock->explosionGo = o->Find("Explosion");
      }
  FrontCamera(side == WarSide::Left ? -kFrontCameraX : kFrontCameraX);
  StartLaunchers(*this, kRise, kFall);
}

void LuoShi::Landed(int i) {
  if (engine::Object* o = downList.at(static_cast<size_t>(i)).Get())
    if (auto* rock = o->GetBehaviour<LuoShiDown>()) OnDownOver(*rock, i + 1 == count);
}

void LuoShi::OnDownOver(LuoShiDown& luoShiDown, bool isFinal) {
  // The routine gets a handle and not the reference, since the rock may go away during the wait.
  engine::Routines::Start(DownOverRoutine(engine::Handle<LuoShiDown>(&luoShiDown), isFinal), this, Token());
}

// Shows the fragments, and the explosion only for a cast with fire, then leaves them visible for a
// fixed time before the rock is put away.
engine::Routine LuoShi::DownOverRoutine(engine::Handle<LuoShiDown> down, bool isFinal) {
  ui::Sound::Instance().Magic48();
  if (LuoShiDown* d = down.Get()) {
    if (engine::Object* s = d->suiGo.Get()) s->SetActive(true);
    if (isFire)
      if (engine::Object* e = d->explosionGo.Get()) e->SetActive(true);
  }
  co_await engine::WaitFrames(kGoneFrames);
  if (LuoShiDown* d = down.Get()) d->GetObject().SetActive(false);
  // The end does not depend on the rock still being there, so the cast finishes even if it was
  // removed during the wait.
  if (isFinal) Over();
}

}  // namespace skills
