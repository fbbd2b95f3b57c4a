// A clip of a flip-book animation: the pictures shown one after another, shared read-only by every animator.
#pragma once

#include <memory>
#include <vector>

#include "engine/Sprite.h"

namespace ui {

using FrameList = std::vector<engine::SpriteRef>;

// A clip held by an animator. It may point into a shared frame set (and then keeps the set alive) or own a
// list an animator built for one pose; either way the pictures are never copied per frame.
using ClipRef = std::shared_ptr<const FrameList>;

}  // namespace ui
