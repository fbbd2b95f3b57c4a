// The map view (the map picture and one marker per city over the road graph) and the calendar item.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/Markers.h"
#include "ui/base/PanelItem.h"

namespace MapScene {

class Map2D final : public ui::PanelItem {
 public:
  engine::Handle<engine::ui::Image> mapImg;
  std::vector<engine::Handle<CityItem>> cityItemList;
  engine::Handle<engine::Object> cityRoot;  // parent of the city markers

  // The view of the running map scene; null once it is gone.
  static Map2D* Instance();

  // Builds the road graph of the loaded scenario, sizes the map picture to the scenario's map and puts
  // one marker at every city.
  void Init();
  // Shows the scenario's map picture and redraws every city.
  void SetMapSprite();
  // Redraws the marker of city id: its image by population band, its flag when it has a ruler, its name.
  void SetCity(int id);
  // The image of a population: 0 at the first band value, 1 below the second, 2 below the third, else 3.
  static int CityImageIndex(int population);
  // A name of exactly two characters gets one blank between them; any other is returned unchanged.
  static std::string AddTextLength(const std::string& text);
  void DisCityClick();
  void EnCityClick();

 protected:
  void OnDestroy() override;

 private:
  CityItem& MakeCity(int id);
};

class TimeItem final : public ui::PanelItem {
 public:
  engine::Handle<engine::ui::Text> timeTmp;

  // The era title, the year, the month and the season of the calendar.
  static std::string DateText();
  void SetTime();

 protected:
  // Writes the date when it changed since the last frame.
  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace MapScene
