// The strategy map's camera as the campaign rules see it: its zoom and where it stands.
#pragma once

#include "engine/Vec.h"

namespace campaign {

// The map scene hands its orthographic camera to Controller::SetMapCameraPos through this.
class MapCamera {
 public:
  virtual ~MapCamera() = default;
  // Half the visible height, in map units.
  virtual float OrthographicSize() const = 0;
  virtual void SetLocalPosition(engine::Vec3 position) = 0;
};

}  // namespace campaign
