/*
 * Resolves an item's name or index to a picture and shows it on the object's UI image, or hides
 * the image through zero alpha. The name overload hands its index to the index overload, which has
 * the item table loaded before it counts or reads entries.
 */
#include "ui/assets/JewelLoader.h"

#include <stdexcept>
#include <string>

#include "data/Info.h"
#include "engine/Object.h"
#include "ui/assets/Bundle.h"

namespace ui::Loader {

engine::SpriteRef JewelLoader::GetSprite(std::string_view path) { return Bundle::LoadJewel(path); }

engine::ui::Image* JewelLoader::image() {
  if (!image_.IsSet()) image_.Set(GetObject().GetBehaviour<engine::ui::Image>());
  return image_.Get();
}

void JewelLoader::SetJewel(int idx) {
  data::Info& info = data::Info::Instance();
  if (!info.Morvus().Loaded()) {
    try {
      // An out_of_range from this call is dropped because the range test below deals with a
      // missing entry.
      info.GetMorvuInfo(0);  // loads the item table
    } catch (const std::out_of_range&) {
    }
  }
  engine::ui::Image* i = image();
  if (!i) return;
  if (idx < 0 || idx >= info.MorvuCount()) {
    Clear();
    return;
  }
  i->SetSprite(GetSprite(info.Morvus().At(idx).Sprite));
  i->SetColor(engine::Color::White());
}

void JewelLoader::SetJewel(std::string_view jewelName) {
  const int* idx = jewelName.empty() ? nullptr : data::Info::Instance().morvuIdx.Find(std::string(jewelName));
  if (!idx) {
    Clear();
    return;
  }
  SetJewel(*idx);
}

void JewelLoader::Clear() {
  if (engine::ui::Image* i = image()) i->SetColor({1, 1, 1, 0});
}

}  // namespace ui::Loader
