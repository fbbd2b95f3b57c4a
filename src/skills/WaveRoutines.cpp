/*
 * Spreads a skill's pieces over several frames instead of releasing them at once. A WaveCast makes
 * all copies up front and keeps handles to them; a coroutine then aims, places or activates them
 * by index and waits between pieces or waves. Each Set function builds the cast, checks that it
 * holds anything and moves it into its routine, so the cast lives as long as the waves run.
 * Pieces, dispatcher and scene are looked up again at each use, because they may vanish during a
 * wait.
 */
#include "skills/WaveRoutines.h"

#include <algorithm>
#include <utility>

#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/RandomSource.h"
#include "skills/PointStrikes.h"
#include "skills/SkillController.h"

namespace skills {

using campaign::WarSide;

WaveCast::WaveCast(SkillController& ctrl, WarSide casterSide, int skill, bool passive, int script,
                   std::initializer_list<int> scripts, std::initializer_list<int> counts, bool mirror)
    : side(casterSide),
      enemy(casterSide == WarSide::Left ? WarSide::Right : WarSide::Left),
      idx(skill),
      isPassive(passive),
      ctrl_(&ctrl) {
  // Leaving early keeps the list of pieces empty, and the Set functions then start no routine.
  if (!ctrl.Magic(idx)) return;
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  int place = SkillController::VariantOf(script, scripts);
  // A position beyond the counts yields no pieces. Otherwise the two lists pair up: for scripts
  // {504, 516, 532} and counts {2, 5, 10}, script 516 gives 5.
  int n = place < static_cast<int>(counts.size()) ? *(counts.begin() + place) : 0;
  std::vector<engine::Handle<SkillItem>>& list = ctrl.SideList(side);
  for (int k = 0; k < n; ++k) {
    engine::Object* go = ctrl.InstantiateMagic(*prefab, side, isPassive, idx);
    if (mirror) SkillController::SetScale(*go, side);
    auto* item = go->GetBehaviour<SkillItem>();
    // A copy without a SkillItem is left out, so the cast can hold fewer pieces than n; the
    // routines therefore go by Count, not by the table.
    if (!item) continue;
    // The piece is entered twice: in the side's list at the dispatcher and in the cast's own,
    // whose order is the index the waves use.
    list.emplace_back(item);
    pieces_.emplace_back(item);
  }
}

WarScene::WarSceneController* WaveCast::Scene() const {
  SkillController* c = ctrl_.Get();
  return c ? c->sceneCtrl.Get() : nullptr;
}

engine::Vec3 WaveCast::Center() const {
  SkillController* c = ctrl_.Get();
  return c ? c->GetOneMagicCenter(side) : engine::Vec3{};
}

// Asks for the centre at each call, so waves follow a moving enemy. The camera goes along only for
// an active cast.
engine::Vec3 WaveCast::NewAim() {
  engine::Vec3 c = Center();
  if (!isPassive)
    if (WarScene::WarSceneController* scene = Scene()) scene->SetFrontCamera(c);
  return c;
}

// Null stands for an index out of range as well as for a piece that is gone by now.
SkillItem* WaveCast::Piece(int k) const {
  return k >= 0 && k < Count() ? pieces_[static_cast<size_t>(k)].Get() : nullptr;
}

SkillItem* WaveCast::ActivatePiece(int k) {
  SkillItem* item = Piece(k);
  SkillController* c = ctrl_.Get();
  if (!item || !c) return nullptr;
  return c->Activate(item->GetObject());
}

// Started on the controller and not on a piece, as the routine spans the whole cast.
void StartWaves(SkillController& ctrl, engine::Routine routine) {
  engine::Routines::Start(std::move(routine), &ctrl, ctrl.Token());
}

// Uniform and R100 draw from the campaign's one random source, so adding, dropping or reordering a
// call shifts the draws that follow.
float Uniform(float a, float b) { return campaign::Controller::Instance().Random().Range(a, b); }

int R100() { return campaign::Controller::Instance().Random().Range(0, 100); }

// ---- the point strikes' waves

namespace {

// A point near `c`: x and z moved by draws in the given ranges (x first).
engine::Vec3 Around(engine::Vec3 c, float x, float zLo, float zHi) {
  float dx = Uniform(-x, x);
  float dz = Uniform(zLo, zHi);
  return {c.x + dx, c.y, c.z + dz};
}

// A lost piece is skipped without a replacement; the others keep their index and their timing.
template <class T>
void Start(WaveCast& cast, int k, engine::Vec3 pos) {
  if (T* piece = cast.Activate<T>(k)) piece->Init(pos, cast.IsFinal(k));
}

// DiQuan, DiMao and BingZhu go through the dispatcher's placement of their class.
template <class T>
void Set(WaveCast& cast, int k, engine::Vec3 pos, void (*place)(SkillController&, engine::Vec3, T&, bool)) {
  SkillController* ctrl = cast.Dispatcher();
  // The cast yields null for a piece of another class, which is then skipped like a lost one.
  auto* piece = dynamic_cast<T*>(cast.Piece(k));
  if (ctrl && piece) place(*ctrl, pos, *piece, cast.IsFinal(k));
}

engine::Routine DiQuanWaves(WaveCast cast) {
  constexpr int kGap = 22;
  const int n = cast.Count();
  if (n == 2) {
    engine::Vec3 c = cast.NewAim();
    Set<DiQuan>(cast, 0, c, SetDiQuan);
    co_await engine::WaitFrames(kGap);
    // Scatters around the first aim: in the pair the second strike neither asks for the centre
    // again nor moves the camera.
    Set<DiQuan>(cast, 1, Around(c, 3, -2, 2), SetDiQuan);
    co_return;
  }
  // Five pieces come as 3 and 2, ten as 4, 3 and 3; any other count falls in a single wave. The
  // parts must add up to n, since k runs on through all waves.
  std::vector<int> waves = n == 5 ? std::vector<int>{3, 2} : n == 10 ? std::vector<int>{4, 3, 3} : std::vector<int>{n};
  int k = 0;
  for (size_t w = 0; w < waves.size(); ++w) {
    engine::Vec3 c = cast.NewAim();
    // The first piece of each wave lands exactly on the aim and the rest scatter around it.
    for (int i = 0; i < waves[w]; ++i, ++k) Set<DiQuan>(cast, k, i == 0 ? c : Around(c, 3, -2, 2), SetDiQuan);
    if (w + 1 < waves.size()) co_await engine::WaitFrames(kGap);
  }
}

engine::Routine LeiGuangBolts(WaveCast cast) {
  const int n = cast.Count();
  engine::Vec3 c = cast.NewAim();
  // More bolts cover a wider area. The depth range is shifted by 1 to the minus side: 18 bolts
  // spread over -4 to 4 in x but -5 to 3 in z.
  const float r = n == 18 ? 4.0f : n == 10 ? 3.0f : 2.5f;
  for (int j = 0; j < n; ++j) {
    Start<LeiGuang>(cast, j, j == 0 ? c : Around(c, r, -r - 1, r - 1));
    co_await engine::WaitFrames(1);
  }
}

engine::Routine DaoJianLuanWaves(WaveCast cast) {
  constexpr int kWave = 8;
  // Only full waves are run, so the count has to be a multiple of 8: 24 gives three waves, 30
  // frames apart.
  for (int w = 0; w < cast.Count() / kWave; ++w) {
    engine::Vec3 c = cast.NewAim();
    for (int i = 0; i < kWave; ++i) Start<DaoJianLuan>(cast, kWave * w + i, i == 0 ? c : Around(c, 3, -3, 3));
    co_await engine::WaitFrames(30);
  }
}

engine::Routine TaiJiWaves(WaveCast cast) {
  constexpr int kWave = 3;
  // The sign decides which flank the second piece takes; the third always takes the other one.
  const float s = cast.Sign();
  for (int w = 0; w < cast.Count() / kWave; ++w) {
    engine::Vec3 c = cast.NewAim();
    Start<TaiJi>(cast, kWave * w, c);
    Start<TaiJi>(cast, kWave * w + 1, {c.x + 3.5f * s, c.y, c.z + Uniform(-2, 2)});
    Start<TaiJi>(cast, kWave * w + 2, {c.x - 3.5f * s, c.y, c.z + Uniform(-2, 2)});
    co_await engine::WaitFrames(35);
  }
}

// The step of DiMao's pieces: 3 to one side or the other, the side drawn before the depth.
engine::Vec3 SideStep() {
  // Draws a full step of 3 to either side, so two neighbouring pieces never share the same x.
  float d = R100() < 50 ? 3.0f : -3.0f;
  return {d, 0, Uniform(-2, 2)};
}

engine::Vec3 ScatterStep() {
  float dx = Uniform(-3, 3);
  return {dx, 0, Uniform(-3, 3)};
}

// DiMao and BingZhu: pieces 2 frames apart, waves 22 frames further apart; each further piece of a wave one
// step beyond the one before.
template <class T>
engine::Routine SteppedWaves(WaveCast cast, int perWave, engine::Vec3 (*step)(),
                             void (*place)(SkillController&, engine::Vec3, T&, bool)) {
  constexpr int kPieceGap = 2, kWaveGap = 22;
  const int n = cast.Count();
  if (n == 2) {
    engine::Vec3 c = cast.NewAim();
    Set<T>(cast, 0, c, place);
    co_await engine::WaitFrames(kPieceGap);
    // A pair steps sideways whatever step function was passed in, so two BingZhu also stand 3
    // apart in x.
    engine::Vec3 d = SideStep();
    Set<T>(cast, 1, {c.x + d.x, c.y, c.z + d.z}, place);
    co_return;
  }
  // Rounds up so that a partial last wave still runs: 9 pieces at 3 per wave make 3 waves, 7 would
  // too. The check on k ends such a wave early.
  const int waves = (n + perWave - 1) / perWave;
  int k = 0;
  for (int w = 0; w < waves; ++w) {
    engine::Vec3 p = cast.NewAim();
    for (int i = 0; i < perWave && k < n; ++i, ++k) {
      if (i > 0) {
        engine::Vec3 d = step();
        // The steps add up within a wave, so the third piece can lie up to 6 from the aim in x;
        // the next wave starts from a new aim.
        p = {p.x + d.x, p.y + d.y, p.z + d.z};
      }
      Set<T>(cast, k, p, place);
      co_await engine::WaitFrames(kPieceGap);
    }
    // Comes on top of the 2 frames after the last piece, so 24 frames lie between it and the next
    // wave.
    if (w + 1 < waves) co_await engine::WaitFrames(kWaveGap);
  }
}

}  // namespace

void Set3(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  WaveCast cast(ctrl, side, idx, isPassive, script, {504, 516, 532}, {2, 5, 10});
  if (cast.Count() > 0) StartWaves(ctrl, DiQuanWaves(std::move(cast)));
}

void Set14(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  WaveCast cast(ctrl, side, idx, isPassive, script, {511, 522, 538}, {6, 10, 18});
  if (cast.Count() > 0) StartWaves(ctrl, LeiGuangBolts(std::move(cast)));
}

void Set49(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  WaveCast cast(ctrl, side, idx, isPassive, script, {553, 581}, {8, 24});
  if (cast.Count() > 0) StartWaves(ctrl, DaoJianLuanWaves(std::move(cast)));
}

void Set56(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  WaveCast cast(ctrl, side, idx, isPassive, script, {557, 573}, {3, 6});
  if (cast.Count() > 0) StartWaves(ctrl, TaiJiWaves(std::move(cast)));
}

void Set61(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  WaveCast cast(ctrl, side, idx, isPassive, script, {562, 582, 603}, {2, 4, 6});
  // Two pieces per wave: script 582 with 4 pieces makes two waves, 603 with 6 makes three.
  if (cast.Count() > 0) StartWaves(ctrl, SteppedWaves<DiMao>(std::move(cast), 2, SideStep, SetDiMao));
}

void Set63(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  WaveCast cast(ctrl, side, idx, isPassive, script, {551, 579, 601}, {2, 6, 9});
  // Three pieces per wave with free scatter in x and z, where DiMao always steps 3 sideways.
  if (cast.Count() > 0) StartWaves(ctrl, SteppedWaves<BingZhu>(std::move(cast), 3, ScatterStep, SetBingZhu));
}

}  // namespace skills
