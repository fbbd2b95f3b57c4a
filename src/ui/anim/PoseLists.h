// The picture lists of the battle's frame sets: every pose any set may have, with its file name, written once.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/anim/FrameList.h"

namespace ui {

enum class Pose {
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
  Attack9,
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

// One list per pose. A frame set has only the poses it names (PoseSet); its other lists stay empty, and
// nothing loads or plays them.
struct PoseLists {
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
  FrameList Win;
};

// A pose's list by name (the name of its picture files) and as a member.
struct PoseEntry {
  std::string_view name;
  FrameList PoseLists::*list;
};

constexpr PoseEntry PoseEntryOf(Pose pose) {
  switch (pose) {
    case Pose::Wait: return {"Wait", &PoseLists::Wait};
    case Pose::Walk: return {"Walk", &PoseLists::Walk};
    case Pose::Attack: return {"Attack", &PoseLists::Attack};
    case Pose::Attack2: return {"Attack2", &PoseLists::Attack2};
    case Pose::Attack3: return {"Attack3", &PoseLists::Attack3};
    case Pose::Attack4: return {"Attack4", &PoseLists::Attack4};
    case Pose::Attack5: return {"Attack5", &PoseLists::Attack5};
    case Pose::Attack6: return {"Attack6", &PoseLists::Attack6};
    case Pose::Attack7: return {"Attack7", &PoseLists::Attack7};
    case Pose::Attack8: return {"Attack8", &PoseLists::Attack8};
    case Pose::Attack9: return {"Attack9", &PoseLists::Attack9};
    case Pose::Spell1: return {"Spell1", &PoseLists::Spell1};
    case Pose::Spell2: return {"Spell2", &PoseLists::Spell2};
    case Pose::Shot1: return {"Shot1", &PoseLists::Shot1};
    case Pose::Shot2: return {"Shot2", &PoseLists::Shot2};
    case Pose::Shot3: return {"Shot3", &PoseLists::Shot3};
    case Pose::Defense: return {"Defense", &PoseLists::Defense};
    case Pose::Pain: return {"Pain", &PoseLists::Pain};
    case Pose::Death: return {"Death", &PoseLists::Death};
    case Pose::Win: return {"Win", &PoseLists::Win};
  }
  return {};
}

// A frame set with the lists of kPoses, in the order of its files. Loaded once per key by Bundle and shared
// read-only by every animator that shows it; see Bundle for where its pictures come from.
template <Pose... kPoses>
struct PoseSet : PoseLists {
  static constexpr int kListCount = sizeof...(kPoses);
  // The set's lists in record order, by name and as members.
  static constexpr std::array<std::string_view, kListCount> kListNames{PoseEntryOf(kPoses).name...};
  static const std::array<FrameList PoseLists::*, kListCount>& Lists() {
    static constexpr std::array<FrameList PoseLists::*, kListCount> lists{PoseEntryOf(kPoses).list...};
    return lists;
  }
};

}  // namespace ui
