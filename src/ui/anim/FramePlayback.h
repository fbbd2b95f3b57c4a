// Where an animator stands in its clip: playing or not, looping or not, the picture shown last and when.
#pragma once

#include "ui/anim/RateCurve.h"

namespace ui {

struct FramePlayback {
  bool isPlaying = false;
  bool loop = true;
  RateCurve curve;
  int currentFrameIndex = 0;  // the picture shown last
  double timer = 0;           // when the clip last advanced, in the animator's time base (seconds)
};

}  // namespace ui
