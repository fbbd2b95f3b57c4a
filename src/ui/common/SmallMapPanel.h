// The mini-map: the scenario's map picture with a marker on every city and pass, grey, and a chosen ruler's
// own markers white.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "engine/ui/Image.h"
#include "ui/base/PanelBase.h"

namespace ui::Common {

// Each time it is switched on it shows the current scenario's map (the new pictures when the player chose
// them) and places one grey marker per city of the table at the city's map position scaled into the panel's
// rect (map y grows downward, the panel's upward). Markers are made as needed, one per city index.
class SmallMapPanel final : public PanelBase {
 public:
  std::vector<engine::Handle<engine::ui::Image>> cityImgList;
  engine::Handle<engine::ui::Image> citySpriteImg;  // its picture marks a city
  engine::Handle<engine::ui::Image> guanSpriteImg;  // its picture marks a pass
  engine::Handle<engine::ui::Image> mapImg;
  std::vector<engine::SpriteRef> mapSprites;     // per scenario index
  std::vector<engine::SpriteRef> mapNewSprites;  // per scenario index, when the setting asks for them

  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr float kMarkerSize = 12;

  // Lights the cities of ruler idx; every other marker grey.
  void SetKing(int idx);

  // Fills a framed panel of `size` with the map picture (6 pixels inside its frame), the two marker models and
  // every scenario's map pictures, and switches it off until it is opened.
  static SmallMapPanel* Fill(engine::Object& panel, engine::Vec2 size);

 protected:
  void OnEnable() override;

 private:
  engine::ui::Image* Marker(int index);
};

}  // namespace ui::Common
