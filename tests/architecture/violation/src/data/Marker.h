// Fixture of the layer check: a record must not point at a screen class of the map, even declared only.
#pragma once

namespace MapScene {
class ArmyItem;
}

namespace data {
struct Marked {
  MapScene::ArmyItem* marker = nullptr;
};
}  // namespace data
