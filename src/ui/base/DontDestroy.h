// Marks its object to survive scene loads once it starts.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace ui {

class DontDestroy final : public engine::Behaviour {
 protected:
  void Start() override { GetObject().SetKeepAcrossLoads(true); }
};

}  // namespace ui
