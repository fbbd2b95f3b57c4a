// The wave routines: skills that lay their effect objects (pieces) down over time, in waves or one after
// another, each wave aimed anew at the enemy's soldiers. A handler builds a WaveCast, which creates, mirrors
// and lists every piece before any is placed, and starts a routine on it with StartWaves; the routine runs
// inside the handler's call up to its first wait, so the first wave is placed before the handler returns.
//
//   engine::Routine Waves(WaveCast cast) {
//     engine::Vec3 c = cast.NewAim();
//     if (auto* p = cast.Activate<MyPiece>(0)) p->Init(c, cast.IsFinal(0));
//     co_await engine::WaitFrames(22);
//     ...
//   }
//   table.AddHandler({504, 516}, [](SkillController& c, WarSide side, int idx, bool passive, int script) {
//     WaveCast cast(c, side, idx, passive, script, {504, 516}, {2, 5});
//     if (cast.Count() > 0) StartWaves(c, Waves(std::move(cast)));
//   });
//
// The waits are frame waits on the dispatcher's token, so the end of the battle ends every routine at once:
// pieces not placed yet stay inactive in the side's effect list and never report. A routine also ends
// silently when the dispatcher is destroyed; a piece destroyed meanwhile is skipped.
#pragma once

#include <initializer_list>
#include <vector>

#include "campaign/War.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vec.h"
#include "skills/SkillItem.h"

namespace WarScene {
class WarSceneController;
}

namespace skills {

class SkillController;

class WaveCast {
 public:
  // The common first steps of a routine call: the skill record and template of `idx`, the piece count N of
  // the record's Script (the count at the Script's place in `scripts`), then N pieces created one after
  // another, each mirrored for its side (unless `mirror` is off), appended to the caster side's effect list and
  // to this cast's own list. No piece is activated. Without record or template the cast has no pieces.
  WaveCast(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script,
           std::initializer_list<int> scripts, std::initializer_list<int> counts, bool mirror = true);

  campaign::WarSide side = campaign::WarSide::Left;
  campaign::WarSide enemy = campaign::WarSide::Right;  // Right for a Left caster, Left for every other side
  int idx = 0;
  bool isPassive = false;

  int Count() const { return static_cast<int>(pieces_.size()); }
  // The one piece of a cast that is final: the last one placed.
  bool IsFinal(int k) const { return k == Count() - 1; }
  // +1 for a Left caster, -1 otherwise: the direction into the enemy's half.
  float Sign() const { return side == campaign::WarSide::Left ? 1.0f : -1.0f; }

  // The dispatcher and its battle controller, while they exist (the controller only when the dispatcher has
  // one).
  SkillController* Dispatcher() const { return ctrl_.Get(); }
  WarScene::WarSceneController* Scene() const;

  // The aim point C: the centre of the enemy's living soldiers, near the enemy general when none lives, the
  // origin while the battle holds or is over and without a battle controller.
  engine::Vec3 Center() const;
  // A new aim point: C, and the front camera moved onto it unless the cast is passive or has no battle.
  engine::Vec3 NewAim();

  // Piece k's effect, or nullptr once it was destroyed.
  SkillItem* Piece(int k) const;
  const std::vector<engine::Handle<SkillItem>>& Pieces() const { return pieces_; }
  // Activates piece k's object (its isOver becomes false) and counts it as placed; nullptr, and nothing done,
  // when the piece or the dispatcher is gone or the piece is not a T.
  template <class T>
  T* Activate(int k) {
    T* piece = dynamic_cast<T*>(Piece(k));
    return piece && ActivatePiece(k) ? piece : nullptr;
  }

 private:
  SkillItem* ActivatePiece(int k);

  engine::Handle<SkillController> ctrl_;
  std::vector<engine::Handle<SkillItem>> pieces_;
};

// Starts a wave routine owned by the dispatcher on the dispatcher's token; it runs inside this call up to its
// first wait.
void StartWaves(SkillController& ctrl, engine::Routine routine);

// The wave placements of the point strikes, as the handlers of their Scripts: DiQuan (504, 516, 532), LeiGuang
// (511, 522, 538), DaoJianLuan (553, 581), TaiJi (557, 573), DiMao (562, 582, 603), BingZhu (551, 579, 601).
void Set3(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);
void Set14(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);
void Set49(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);
void Set56(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);
void Set61(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);
void Set63(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);

// The draws of the placements, from the game's one random source: U(a, b), both ends included, and an integer
// from 0 to 99.
float Uniform(float a, float b);
int R100();

}  // namespace skills
