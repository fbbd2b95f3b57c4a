// A general's body (the rider) in every pose: one picture list per animation state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/anim/FrameList.h"

namespace ui {

// Loaded once per key by Bundle and shared read-only by every animator that shows it; see Bundle for where
// its pictures come from.
struct BodyAnimObject {
  std::string Name;
  int Sequence = 0;
  FrameList Wait;
  FrameList Walk;
  FrameList Attack;
  FrameList Attack2;
  FrameList Attack3;
  FrameList Attack4;
  FrameList Attack5;
  FrameList Attack6;
  FrameList Attack7;
  FrameList Attack8;
  FrameList Spell1;
  FrameList Spell2;
  FrameList Shot1;
  FrameList Shot2;
  FrameList Shot3;
  FrameList Defense;
  FrameList Pain;
  FrameList Death;
  FrameList Win;

  static constexpr int kListCount = 19;
  // The lists in record order, by name (the names of the picture files) and as members.
  static constexpr std::array<std::string_view, kListCount> kListNames{"Wait", "Walk", "Attack", "Attack2", "Attack3", "Attack4", "Attack5", "Attack6", "Attack7", "Attack8", "Spell1", "Spell2", "Shot1", "Shot2", "Shot3", "Defense", "Pain", "Death", "Win"};
  static const std::array<FrameList BodyAnimObject::*, kListCount>& Lists() {
    static constexpr std::array<FrameList BodyAnimObject::*, kListCount> lists{
        &BodyAnimObject::Wait,
        &BodyAnimObject::Walk,
        &BodyAnimObject::Attack,
        &BodyAnimObject::Attack2,
        &BodyAnimObject::Attack3,
        &BodyAnimObject::Attack4,
        &BodyAnimObject::Attack5,
        &BodyAnimObject::Attack6,
        &BodyAnimObject::Attack7,
        &BodyAnimObject::Attack8,
        &BodyAnimObject::Spell1,
        &BodyAnimObject::Spell2,
        &BodyAnimObject::Shot1,
        &BodyAnimObject::Shot2,
        &BodyAnimObject::Shot3,
        &BodyAnimObject::Defense,
        &BodyAnimObject::Pain,
        &BodyAnimObject::Death,
        &BodyAnimObject::Win};
    return lists;
  }
};

}  // namespace ui
