// A general's horse in every pose: one picture list per animation state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/anim/FrameList.h"

namespace ui {

// Loaded once per key by Bundle and shared read-only by every animator that shows it; see Bundle for where
// its pictures come from.
struct HorseAnimObject {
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
  FrameList Attack9;
  FrameList Spell1;
  FrameList Spell2;
  FrameList Shot1;
  FrameList Shot2;
  FrameList Shot3;
  FrameList Defense;
  FrameList Pain;
  FrameList Death;

  static constexpr int kListCount = 19;
  // The lists in record order, by name (the names of the picture files) and as members.
  static constexpr std::array<std::string_view, kListCount> kListNames{"Wait", "Walk", "Attack", "Attack2", "Attack3", "Attack4", "Attack5", "Attack6", "Attack7", "Attack8", "Attack9", "Spell1", "Spell2", "Shot1", "Shot2", "Shot3", "Defense", "Pain", "Death"};
  static const std::array<FrameList HorseAnimObject::*, kListCount>& Lists() {
    static constexpr std::array<FrameList HorseAnimObject::*, kListCount> lists{
        &HorseAnimObject::Wait,
        &HorseAnimObject::Walk,
        &HorseAnimObject::Attack,
        &HorseAnimObject::Attack2,
        &HorseAnimObject::Attack3,
        &HorseAnimObject::Attack4,
        &HorseAnimObject::Attack5,
        &HorseAnimObject::Attack6,
        &HorseAnimObject::Attack7,
        &HorseAnimObject::Attack8,
        &HorseAnimObject::Attack9,
        &HorseAnimObject::Spell1,
        &HorseAnimObject::Spell2,
        &HorseAnimObject::Shot1,
        &HorseAnimObject::Shot2,
        &HorseAnimObject::Shot3,
        &HorseAnimObject::Defense,
        &HorseAnimObject::Pain,
        &HorseAnimObject::Death};
    return lists;
  }
};

}  // namespace ui
