// Generated stand-in pictures for frame sets whose art is missing: simple figures that move.
#pragma once

#include <string_view>

#include "engine/Image.h"
#include "ui/anim/FrameList.h"

namespace ui {

// Every list of every frame set the game asks for gets pictures, so no clip is ever empty and a general's state
// machine never waits for a clip that cannot end. The figures are flat shapes on a transparent ground that
// change with the state and the frame, with no writing on them:
//   Body    a rider (red for the left side's sets from BodyRedBase on, blue below), 100 x 100;
//   Weapon  a spear in the rider's hand, 100 x 100, in the same pose;
//   Horse   a horse under the rider, 100 x 100; its legs gallop in Walk, it rears in the attacks;
//   Force   a soldier, 64 x 64 (ids 5000 to 5999 mounted), red or blue by the side's 20-offset of the id;
//   Arrow   an arrow, 40 x 12, that breaks when spent;
//   Magic   a burst, 128 x 128, in a colour of its own per effect number.
// All stand on their bottom centre at 64 pixels a unit, like the packaged frames. The pictures depend only on
// the kind, the id, the list and the frame, so they are the same on every run.
class PlaceholderArt {
 public:
  enum class Kind { Body, Weapon, Horse, Force, Arrow, Magic };

  // How many pictures a generated list has (at least 1): for the figures Wait 4, Walk 4, each attack 6, the
  // spells 1, the shots 4, Defense 1, Pain 2, Death 4, Win 4; for a soldier Wait 2, Walk 4, Attack 4, Win 1,
  // Defense 1, Death 4, Pain 1; for an arrow Wait 2, Death 3; for an effect Wait 8 and 4 for the others.
  static int FrameCount(Kind kind, std::string_view list);
  static FrameList Frames(Kind kind, int id, std::string_view list);
  static engine::Image Picture(Kind kind, int id, std::string_view list, int index, int count);
  static int Width(Kind kind);
  static int Height(Kind kind);
  // Whether a picture is one of the generated stand-ins of that kind (Frames made it and it is still held):
  // what tools and tests ask to tell a drawn set from a missing one on the screen.
  static bool IsStandIn(const engine::Sprite* picture, Kind kind);
};

}  // namespace ui
