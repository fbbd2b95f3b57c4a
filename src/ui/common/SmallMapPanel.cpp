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

engine::SpriteRef At(const std::vector<engine::SpriteRef>& sprites, int index) {
  return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)] : nullptr;
}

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
    map->SetSprite(At(controller.mapNew != 0 ? mapNewSprites : mapSprites, time));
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

SmallMapPanel* SmallMapPanel::Fill(engine::Object& panel, engine::Vec2 size) {
  using engine::ui::Image;
  using engine::ui::Widgets;
  constexpr int kScenarios = 10;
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
  for (int i = 1; i <= kScenarios; ++i) {
    small->mapSprites.push_back(engine::Assets::LoadSprite("Arts/Map/SmallMap" + std::to_string(i), 240, 200));
    small->mapNewSprites.push_back(engine::Assets::LoadSprite("Arts/Map/SmallMapNew" + std::to_string(i), 240, 200));
  }
  panel.SetActive(false);
  return small;
}

}  // namespace ui::Common
