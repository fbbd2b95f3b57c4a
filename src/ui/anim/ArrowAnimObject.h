// An arrow in flight and spent: one picture list per animation state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/anim/FrameList.h"

namespace ui {

// Loaded once per key by Bundle and shared read-only by every animator that shows it; see Bundle for where
// its pictures come from.
struct ArrowAnimObject {
  std::string Name;
  int Sequence = 0;
  FrameList Wait;
  FrameList Death;

  static constexpr int kListCount = 2;
  // The lists in record order, by name (the names of the picture files) and as members.
  static constexpr std::array<std::string_view, kListCount> kListNames{"Wait", "Death"};
  static const std::array<FrameList ArrowAnimObject::*, kListCount>& Lists() {
    static constexpr std::array<FrameList ArrowAnimObject::*, kListCount> lists{
        &ArrowAnimObject::Wait,
        &ArrowAnimObject::Death};
    return lists;
  }
};

}  // namespace ui
