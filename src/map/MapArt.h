// The strategy map's pictures by key, each with a generated stand-in when the art is missing: the map
// picture of a scenario, the four city images, the rulers' flags and the nine army figure frame sets.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "ui/anim/FrameList.h"

namespace MapScene {

class MapArt {
 public:
  // The number of city images, chosen by population band.
  static constexpr int kCityImages = 4;
  // Army figure sets: pose 0 marching, 1 victory, 2 escaping; heading 0 up, 1 sideways, 2 down.
  static constexpr int kPoses = 3;
  static constexpr int kHeadings = 3;

  // "Arts/Map/Map<n>" for scenario index n - 1.
  static std::string MapKey(int scenario);
  // "Arts/Map/City<i>" for image 0 to 3.
  static std::string CityKey(int image);
  // "Troop/ArmyRun<Up|Center|Down>" and likewise Win and Lose; frames "<key>_<n>".
  static std::string ArmyKey(int pose, int heading);

  // The map picture, 1 pixel a map unit; without art a picture of the map's size: plain ground with
  // every road of the current road graph drawn and a mark at every city.
  static engine::SpriteRef MapPicture(int scenario, engine::Vec2 mapSize);
  static engine::SpriteRef CityPicture(int image);
  // The four pictures of a flag by the keys of Controller::GetFlagSprite.
  static ui::FrameList FlagFrames(const std::array<std::string, 4>& keys);
  static ui::FrameList ArmyFrames(int pose, int heading);
  // Fills the hub's nine army frame sets where they are empty.
  static void FillArmySprites();

  // The generated pictures (tests look at them).
  static engine::Image GeneratedMap(engine::Vec2 mapSize);
  static engine::Image GeneratedCity(int image);
  static engine::Image GeneratedFlag(const std::string& key, int frame);
  static engine::Image GeneratedArmy(int pose, int heading, int frame);

  // Forgets the caches (a new assets folder, or another road graph).
  static void Clear();
};

}  // namespace MapScene
