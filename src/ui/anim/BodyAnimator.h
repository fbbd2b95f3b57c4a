// The rider's layer of a general on the battlefield: his poses, and the end of each one-shot for the general.
#pragma once

#include "ui/anim/BodyAnimObject.h"
#include "ui/anim/GeneralLayer.h"

namespace ui {

enum class BodyState {
  Begin,
  Wait,
  Walk,
  Attack,
  Attack2,
  Attack3,
  Attack4,
  Attack5,
  Attack6,
  Attack7,
  Attack8,
  Spell1,
  Spell2,
  Shot1,
  Shot2,
  Shot3,
  Defense,
  Pain,
  Death,
  Win,
};

// The general switches his three layers together, body first: only the body's one-shots take the callback that
// the general continues from. Rates as GeneralLayer gives them (Win 35), sped up by SpeedUp. See FigureAnimator
// for the shared rules.
class BodyAnimator final : public GeneralLayer<BodyAnimObject, BodyState, /*kSpeedsUp=*/true> {
 public:
  using BodyState = ui::BodyState;

  const std::shared_ptr<const BodyAnimObject>& bodyAnim() const { return frameSet(); }
  void SetBodyAnim(std::shared_ptr<const BodyAnimObject> set) { SetFrameSet(std::move(set)); }

  void SetWalk();
  void SetAttack(Callback over);
  void SetAttack2(Callback over);
  void SetAttack3(Callback over);
  void SetAttack4(Callback over);
  void SetAttack5(Callback over);
  void SetAttack6(Callback over);
  void SetAttack7(Callback over);
  // The eighth attack cries out (Sound::SetGeneralAttack8) as it starts.
  void SetAttack8(bool isMan, Callback over);
  // The casting poses hold their list's first picture for 5 advances.
  void SetSpell1(Callback over);
  // The command pose; the general's type picks its cry (Sound::SetGeneralSpell2).
  void SetSpell2(int idx, Callback over);
  void SetShot1(Callback over);
  void SetShot2();
  void SetShot3();
  // A one-picture Defense list is held for 2 advances.
  void SetDefense(Callback over);
  void SetPain(Callback over);
  void SetDeath(Callback over);
  void SetWin(Callback over);

 private:
  void OneShot(BodyState state, FrameList BodyAnimObject::*list, Callback over);
};

}  // namespace ui
