// Clips the drawing and the pointer hits of everything below its object to its rect (scroll views use it).
#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

class RectMask final : public Behaviour {};

}  // namespace engine::ui
