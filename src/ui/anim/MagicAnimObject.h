// A skill effect's pictures: one list per phase of the effect.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/anim/FrameList.h"

namespace ui {

// Loaded once per key by Bundle and shared read-only by every animator that shows it; see Bundle for where
// its pictures come from.
struct MagicAnimObject {
  std::string Name;
  int Sequence = 0;
  std::string path;  // the effect number as text
  FrameList Wait;
  FrameList Walk;
  FrameList Attack;
  FrameList Death;

  static constexpr int kListCount = 4;
  // The lists in record order, by name (the names of the picture files) and as members.
  static constexpr std::array<std::string_view, kListCount> kListNames{"Wait", "Walk", "Attack", "Death"};
  static const std::array<FrameList MagicAnimObject::*, kListCount>& Lists() {
    static constexpr std::array<FrameList MagicAnimObject::*, kListCount> lists{
        &MagicAnimObject::Wait,
        &MagicAnimObject::Walk,
        &MagicAnimObject::Attack,
        &MagicAnimObject::Death};
    return lists;
  }
};

}  // namespace ui
