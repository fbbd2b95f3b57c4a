// A general's weapon in every pose: one picture list per animation state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/anim/FrameList.h"

namespace ui {

// Loaded once per key by Bundle and shared read-only by every animator that shows it; see Bundle for where
// its pictures come from.
struct WeaponAnimObject {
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

  static constexpr int kListCount = 18;
  // The lists in record order, by name (the names of the picture files) and as members.
  static constexpr std::array<std::string_view, kListCount> kListNames{"Wait", "Walk", "Attack", "Attack2", "Attack3", "Attack4", "Attack5", "Attack6", "Attack7", "Attack8", "Spell1", "Spell2", "Shot1", "Shot2", "Shot3", "Defense", "Pain", "Death"};
  static const std::array<FrameList WeaponAnimObject::*, kListCount>& Lists() {
    static constexpr std::array<FrameList WeaponAnimObject::*, kListCount> lists{
        &WeaponAnimObject::Wait,
        &WeaponAnimObject::Walk,
        &WeaponAnimObject::Attack,
        &WeaponAnimObject::Attack2,
        &WeaponAnimObject::Attack3,
        &WeaponAnimObject::Attack4,
        &WeaponAnimObject::Attack5,
        &WeaponAnimObject::Attack6,
        &WeaponAnimObject::Attack7,
        &WeaponAnimObject::Attack8,
        &WeaponAnimObject::Spell1,
        &WeaponAnimObject::Spell2,
        &WeaponAnimObject::Shot1,
        &WeaponAnimObject::Shot2,
        &WeaponAnimObject::Shot3,
        &WeaponAnimObject::Defense,
        &WeaponAnimObject::Pain,
        &WeaponAnimObject::Death};
    return lists;
  }
};

}  // namespace ui
