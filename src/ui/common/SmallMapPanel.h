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
  int scenarios = 0;  // how many scenarios have map pictures

  static constexpr int kScenarios = 10;

  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr float kMarkerSize = 12;

  // Lights the cities of ruler idx; every other marker grey.
  void SetKing(int idx);

  // The map picture of scenario index `time` (the new one when `newer`), read the first time it is asked
  // for; none for an index without a scenario.
  engine::SpriteRef MapPicture(int time, bool newer);

  // Fills a framed panel of `size` with the map picture (6 pixels inside its frame) and the two marker models
  // for `scenarios` scenarios, and switches it off until it is opened.
  static SmallMapPanel* Fill(engine::Object& panel, engine::Vec2 size, int scenarios = kScenarios);

 protected:
  void OnEnable() override;

 private:
  engine::ui::Image* Marker(int index);

  // Only the pictures shown are read: a panel is built with every scene, the pictures of ten scenarios are
  // large, and most players open one scenario's.
  std::vector<engine::SpriteRef> mapSprites_, mapNewSprites_;  // per scenario index, once read
};

}  // namespace ui::Common
