// The item picture component: puts an item's picture on the UI image of its object.
#pragma once

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/anim/TargetSlot.h"

namespace ui::Loader {

// The picture of an item is Bundle::LoadJewel of its Sprite ("Assets/Arts/Shape/" + Sprite + ".png"), cached
// for the run, so two components showing one item share one picture and a key is looked up once, found or not.
// Visual states are the image's colour: shown (1, 1, 1, 1), hidden (1, 1, 1, 0). Hiding keeps the picture
// assigned; the next SetJewel replaces it and shows the image again.
class JewelLoader final : public engine::Behaviour {
 public:
  static engine::SpriteRef GetSprite(std::string_view path);

  // The item at that index of the item table; an index outside it hides the image.
  void SetJewel(int idx);
  // The item of that name; "" or a name that is no item hides the image.
  void SetJewel(std::string_view jewelName);
  void Clear();

 private:
  engine::ui::Image* image();
  TargetSlot<engine::ui::Image> image_;
};

}  // namespace ui::Loader
