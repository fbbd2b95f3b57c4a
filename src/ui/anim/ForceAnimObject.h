// A soldier figure in every pose: one picture list per animation state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/anim/FrameList.h"

namespace ui {

// Loaded once per key by Bundle and shared read-only by every animator that shows it; see Bundle for where
// its pictures come from.
struct ForceAnimObject {
  std::string Name;
  int Sequence = 0;
  FrameList Wait;
  FrameList Walk;
  FrameList Attack;
  FrameList Win;
  FrameList Defense;
  FrameList Death;
  FrameList Pain;

  static constexpr int kListCount = 7;
  // The lists in record order, by name (the names of the picture files) and as members.
  static constexpr std::array<std::string_view, kListCount> kListNames{"Wait", "Walk", "Attack", "Win", "Defense", "Death", "Pain"};
  static const std::array<FrameList ForceAnimObject::*, kListCount>& Lists() {
    static constexpr std::array<FrameList ForceAnimObject::*, kListCount> lists{
        &ForceAnimObject::Wait,
        &ForceAnimObject::Walk,
        &ForceAnimObject::Attack,
        &ForceAnimObject::Win,
        &ForceAnimObject::Defense,
        &ForceAnimObject::Death,
        &ForceAnimObject::Pain};
    return lists;
  }
};

}  // namespace ui
