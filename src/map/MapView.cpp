/*
 * Shows the campaign state on the map: the picture, a marker for each city, and the calendar.
 * Map2D::Init publishes the instance, builds the road graph at the current map size, places the
 * markers at the graph's positions and ends with SetMapSprite, which repaints the picture and runs
 * SetCity for the cities. Later changes to one city need just another SetCity call, which relies
 * on the markers Init made. The calendar needs no call, since it compares its text with the
 * current date every frame.
 */
#include "map/MapView.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "campaign/RoadGraph.h"
#include "data/Info.h"
#include "engine/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "map/MapArt.h"
#include "ui/anim/FrameAnimator.h"

namespace MapScene {
namespace {

using engine::ui::Widgets;

// Set by Init, not on creation, so Instance() is null until a map has been initialised and again
// after that map is destroyed.
Map2D* gInstance = nullptr;

engine::Vec2 MapSizeNow() { return campaign::Controller::Instance().MapSizeOf(data::Info::Instance().CurrentTime); }

}  // namespace

Map2D* Map2D::Instance() { return gInstance; }

void Map2D::OnDestroy() {
  // The check matters when a newer map has already run Init: destroying the older one must not
  // clear the newer pointer.
  if (gInstance == this) gInstance = nullptr;
}

// Image 0 needs an exact match with the first band; the next two bands are exclusive upper limits.
// If the bands began 0, 100, 200, a population of 99 would give 1, 100 would give 2 and 200 would
// give 3.
int Map2D::CityImageIndex(int population) {
  const std::array<int, 5>& bands = campaign::Controller::Instance().cityLevel();
  if (population == bands[0]) return 0;
  if (population < bands[1]) return 1;
  if (population < bands[2]) return 2;
  return 3;
}

std::string Map2D::AddTextLength(const std::string& text) {
  if (engine::Utf8::Utf16Length(text) != 2) return text;
  std::vector<char32_t> chars = engine::Utf8::Decode(text);
  // One character outside the basic plane also has a UTF-16 length of 2 but decodes to a single
  // code point, so it is returned unchanged here. "AB" becomes "A B".
  if (chars.size() != 2) return text;
  return engine::Utf8::Encode({chars[0], U' ', chars[1]});
}

CityItem& Map2D::MakeCity(int id) {
  engine::Object* root = engine::Object::Create("City" + std::to_string(id), cityRoot.Get());
  root->AddBehaviour<engine::ui::RectTransform>()->SetSize({60, 60});
  auto* item = root->AddBehaviour<CityItem>();
  item->cityImg = Widgets::CreateImage(root, "CityImg", {0, 0}, {34, 34}, nullptr);
  item->cityImg->SetRaycastTarget(false);
  // The transparent button is 44 wide against a 34 picture, which gives a larger touch area. The
  // picture, flag and plate ignore pointer hits so they do not cover it.
  item->cityBtn = Widgets::CreateButton(root, "CityBtn", {0, 0}, {44, 44}, "", {1, 1, 1, 0});
  engine::ui::Image* flag = Widgets::CreateImage(root, "Flag", {-6, 30}, {24, 30}, nullptr);
  flag->SetRaycastTarget(false);
  item->flagImg = flag;
  item->flagAnim = flag->GetObject().AddBehaviour<ui::FrameAnimator>();
  item->flagAnim->SetLoop(true);
  item->flagAnim->SetFramerate(6);
  item->flagAnim->Play();
  item->flagTmp = Widgets::CreateText(&flag->GetObject(), "FlagTmp", {3, 4}, {20, 20}, "", 12);
  engine::ui::Image* plate =
      Widgets::CreateImage(root, "NamePlate", {0, -27}, {50, 16}, nullptr, {0.08f, 0.06f, 0.04f, 0.65f});
  plate->SetRaycastTarget(false);
  item->nameTmp = Widgets::CreateText(root, "NameTmp", {0, -27}, {60, 16}, "", 12, {1, 0.95f, 0.8f, 1});
  return *item;
}

void Map2D::Init() {
  gInstance = this;
  data::Info& info = data::Info::Instance();
  const engine::Vec2 size = MapSizeNow();
  campaign::RoadGraph& graph = campaign::RoadGraph::Current();
  graph.Build(info, size);
  if (auto* rect = GetObject().GetBehaviour<engine::ui::RectTransform>()) rect->SetSize(size);
  if (engine::ui::Image* image = mapImg.Get())
    if (auto* rect = image->GetObject().GetBehaviour<engine::ui::RectTransform>()) rect->SetSize(size);
  // Only missing markers are made, so Init can run again. The index is the city id. Going from 40
  // cities to 30 switches markers 30 to 39 off below, and a return to 40 reuses them.
  for (int i = static_cast<int>(cityItemList.size()); i < info.CityCount(); ++i)
    cityItemList.emplace_back(&MakeCity(i));
  for (size_t i = 0; i < cityItemList.size(); ++i) {
    CityItem* item = cityItemList[i].Get();
    if (!item) continue;
    const bool used = static_cast<int>(i) < info.CityCount() && i < graph.cityPos.size();
    item->GetObject().SetActive(used);
    if (used) item->GetObject().SetLocalPosition({graph.cityPos[i].x, graph.cityPos[i].y, 0});
  }
  SetMapSprite();
}

void Map2D::SetMapSprite() {
  const data::Info& info = data::Info::Instance();
  if (engine::ui::Image* image = mapImg.Get()) image->SetSprite(MapArt::MapPicture(info.CurrentTime, MapSizeNow()));
  for (int i = 0; i < info.CityCount() && i < static_cast<int>(cityItemList.size()); ++i) SetCity(i);
}

void Map2D::SetCity(int id) {
  if (id < 0 || id >= static_cast<int>(cityItemList.size())) return;
  CityItem* item = cityItemList[static_cast<size_t>(id)].Get();
  if (!item) return;
  data::InfoBean::City& city = data::Info::Instance().GetCityInfo(id);
  if (engine::ui::Image* image = item->cityImg.Get()) {
    image->SetSprite(MapArt::CityPicture(CityImageIndex(city.Population)));
    // Must follow SetSprite, as the size comes from the new picture; the 34 by 34 given in
    // MakeCity is just a placeholder.
    image->SetNativeSize();
    image->GetObject().SetLocalScale({1, 1, 1});
  }
  if (engine::ui::Image* flag = item->flagImg.Get()) {
    // A city without a king shows no flag, and SetFlag is skipped for it.
    flag->GetObject().SetActive(!city.King.empty());
    if (!city.King.empty()) item->SetFlag(id);
  }
  if (engine::ui::Text* name = item->nameTmp.Get()) name->SetText(AddTextLength(city.Name));
  item->kingName = city.King;
  item->majorName = city.Major;
  item->wiseName = city.Wise;
}

// Calls are not counted: a single EnCityClick undoes any number of these. Markers that are
// switched off are included.
void Map2D::DisCityClick() {
  for (auto& item : cityItemList)
    if (CityItem* c = item.Get())
      if (engine::ui::Button* b = c->cityBtn.Get()) b->SetInteractable(false);
}

void Map2D::EnCityClick() {
  for (auto& item : cityItemList)
    if (CityItem* c = item.Get())
      if (engine::ui::Button* b = c->cityBtn.Get()) b->SetInteractable(true);
}

std::string TimeItem::DateText() {
  const data::Info& info = data::Info::Instance();
  campaign::Controller& ctrl = campaign::Controller::Instance();
  const std::vector<std::string>& titles = ctrl.yearTitle();
  // Stays empty when CurrentTime has no title, and the text then begins with the two spaces.
  std::string title;
  if (info.CurrentTime >= 0 && info.CurrentTime < static_cast<int>(titles.size()))
    title = titles[static_cast<size_t>(info.CurrentTime)];
  return title + "  " + std::to_string(info.system.Year) + "年 " + std::to_string(info.system.Month) + "月  " +
         ctrl.GetSeason();
}

void TimeItem::SetTime() {
  // Recorded even if the text object is gone, so LateUpdate does not retry every frame.
  shown_ = DateText();
  if (engine::ui::Text* text = timeTmp.Get()) text->SetText(shown_);
}

void TimeItem::LateUpdate() {
  if (DateText() != shown_) SetTime();
}

}  // namespace MapScene
