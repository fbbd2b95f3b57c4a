#include "ui/common/SmallMapPanel.h"

#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/hub/HubLayout.h"

namespace ui::Common {
namespace {

engine::SpriteRef PictureOf(const engine::Handle<engine::ui::Image>& image) {
  const engine::ui::Image* i = image.Get();
  return i ? i->sprite() : nullptr;
}

}  // namespace

engine::ui::Image* SmallMapPanel::Marker(int index) {
  while (static_cast<int>(cityImgList.size()) <= index) {
    std::string name = "City" + std::to_string(cityImgList.size());
    engine::ui::Image* marker =
        engine::ui::Widgets::CreateImage(&GetObject(), name, {}, {kMarkerSize, kMarkerSize}, nullptr, kGrey);
    marker->SetRaycastTarget(false);
    marker->GetObject().SetActive(false);
    cityImgList.emplace_back(marker);
  }
  return cityImgList[static_cast<size_t>(index)].Get();
}

void SmallMapPanel::OnEnable() {
  const campaign::Controller& controller = campaign::Controller::Instance();
  data::Info& info = data::Info::Instance();
  int time = info.CurrentTime;
  if (engine::ui::Image* map = mapImg.Get())
    map->SetSprite(MapPicture(time, controller.mapNew != 0));
  for (const auto& marker : cityImgList)
    if (engine::ui::Image* m = marker.Get()) m->GetObject().SetActive(false);
  engine::Vec2 mapSize = controller.MapSizeOf(time);
  const auto* rect = GetObject().GetBehaviour<engine::ui::RectTransform>();
  float w = rect ? rect->width() : 0;
  float h = rect ? rect->height() : 0;
  // Without a map size (or a rect) the cities cannot be placed; the markers stay hidden.
  if (!(mapSize.x > 0 && mapSize.y > 0 && w > 0 && h > 0)) return;
  for (int i = 0; i < info.CityCount(); ++i) {
    const data::InfoBean::City& city = info.Cities().At(i);
    engine::ui::Image* marker = Marker(i);
    if (!marker) continue;
    float x = (city.Pos.x - mapSize.x * 0.5f) / (mapSize.x / w);
    float y = -((city.Pos.y - mapSize.y * 0.5f) / (mapSize.y / h));
    marker->GetObject().SetLocalPosition({x, y, 0});
    marker->GetObject().SetActive(true);
    marker->SetSprite(city.Type == 1 ? PictureOf(citySpriteImg) : PictureOf(guanSpriteImg));
    marker->SetColor(kGrey);
  }
}

engine::SpriteRef SmallMapPanel::MapPicture(int time, bool newer) {
  if (time < 0 || time >= scenarios) return nullptr;
  std::vector<engine::SpriteRef>& sprites = newer ? mapNewSprites_ : mapSprites_;
  if (sprites.size() < static_cast<size_t>(scenarios)) sprites.resize(static_cast<size_t>(scenarios));
  engine::SpriteRef& sprite = sprites[static_cast<size_t>(time)];
  if (!sprite)
    sprite = engine::Assets::LoadSprite((newer ? "Arts/Map/SmallMapNew" : "Arts/Map/SmallMap") + std::to_string(time + 1),
                                        240, 200);
  return sprite;
}

void SmallMapPanel::SetKing(int idx) {
  data::Info& info = data::Info::Instance();
  const data::InfoBean::King* king = idx >= 0 && idx < info.KingCount() ? &info.Kings().At(idx) : nullptr;
  for (int i = 0; i < info.CityCount() && i < static_cast<int>(cityImgList.size()); ++i) {
    engine::ui::Image* marker = cityImgList[static_cast<size_t>(i)].Get();
    if (!marker) continue;
    bool own = king && king->Cities.Contains(info.Cities().At(i).Name);
    marker->SetColor(own ? engine::Color::White() : kGrey);
  }
}

SmallMapPanel* SmallMapPanel::Fill(engine::Object& panel, engine::Vec2 size, int scenarios) {
  using engine::ui::Image;
  using engine::ui::Widgets;
  Image* map = Widgets::CreateImage(&panel, "Map", {}, {size.x - 12, size.y - 12}, nullptr);
  map->SetRaycastTarget(false);
  Image* city = Widgets::CreateImage(&panel, "CityMarker", {}, {kMarkerSize, kMarkerSize}, HubLayout::CityMarker());
  Image* guan = Widgets::CreateImage(&panel, "GuanMarker", {}, {kMarkerSize, kMarkerSize}, HubLayout::GuanMarker());
  city->GetObject().SetActive(false);
  guan->GetObject().SetActive(false);
  auto* small = panel.AddBehaviour<SmallMapPanel>();
  small->mapImg = map;
  small->citySpriteImg = city;
  small->guanSpriteImg = guan;
  small->scenarios = scenarios;
  panel.SetActive(false);
  return small;
}

}  // namespace ui::Common
