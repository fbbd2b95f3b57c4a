// What a general's three layers (body, weapon, horse) share: the rate by state, the speed-up, and the poses
// that the weapon and the horse follow.
#pragma once

#include "ui/anim/FigureAnimator.h"

namespace ui {

// Set and State as for FigureAnimator; the three layers' states share their names. Rates: Begin 0, Wait 15,
// Walk 25, Death 15, every other state 35, and 80 in every state while sped up (a combo-attack skill). Only a
// layer that speeds up (kSpeedsUp) has SpeedUp; Init ends a speed-up.
template <class Set, class State, bool kSpeedsUp>
class GeneralLayer : public FigureAnimator<Set, State, kGeneralLayerRules> {
 public:
  void SpeedUp() requires kSpeedsUp { isSpeedUp_ = true; }
  void SpeedDown() requires kSpeedsUp { isSpeedUp_ = false; }
  bool isSpeedUp() const requires kSpeedsUp { return isSpeedUp_; }

  static float Rate(State state, bool spedUp = false) {
    if (spedUp) return 80;
    switch (state) {
      case State::Begin: return 0;
      case State::Wait: return 15;
      case State::Walk: return 25;
      case State::Death: return 15;
      default: return 35;
    }
  }

 protected:
  float BaseRate() const override { return Rate(this->state(), isSpeedUp_); }
  void InitExtra() override { isSpeedUp_ = false; }

 private:
  bool isSpeedUp_ = false;
};

// The weapon and the horse follow the body's poses and report no end: each pose plays once, but Wait and Walk
// loop. A one-picture spell list is held for 5 advances and a one-picture Defense list for kDefenseHold; longer
// lists play as they are.
template <class Set, class State, bool kSpeedsUp, int kDefenseHold>
class FollowerLayer : public GeneralLayer<Set, State, kSpeedsUp> {
 public:
  void SetWalk() { Follow(State::Walk, this->List(&Set::Walk), true); }
  void SetAttack() { OneShot(State::Attack, &Set::Attack); }
  void SetAttack2() { OneShot(State::Attack2, &Set::Attack2); }
  void SetAttack3() { OneShot(State::Attack3, &Set::Attack3); }
  void SetAttack4() { OneShot(State::Attack4, &Set::Attack4); }
  void SetAttack5() { OneShot(State::Attack5, &Set::Attack5); }
  void SetAttack6() { OneShot(State::Attack6, &Set::Attack6); }
  void SetAttack7() { OneShot(State::Attack7, &Set::Attack7); }
  void SetAttack8() { OneShot(State::Attack8, &Set::Attack8); }
  void SetSpell1() { Follow(State::Spell1, this->HeldPose(&Set::Spell1, 5), false); }
  void SetSpell2() { Follow(State::Spell2, this->HeldPose(&Set::Spell2, 5), false); }
  void SetShot1() { OneShot(State::Shot1, &Set::Shot1); }
  void SetShot2() { OneShot(State::Shot2, &Set::Shot2); }
  void SetShot3() { OneShot(State::Shot3, &Set::Shot3); }
  void SetDefense() { Follow(State::Defense, this->HeldPose(&Set::Defense, kDefenseHold), false); }
  void SetPain() { OneShot(State::Pain, &Set::Pain); }
  void SetDeath() { OneShot(State::Death, &Set::Death); }

 protected:
  // The layer's sound as a pose starts, if it has one.
  virtual void Cue(State) {}

  void OneShot(State state, FrameList Set::*list) { Follow(state, this->List(list), false); }

 private:
  void Follow(State state, ClipRef clip, bool loop) {
    Cue(state);
    this->Begin(state, std::move(clip), loop, nullptr);
  }
};

}  // namespace ui
