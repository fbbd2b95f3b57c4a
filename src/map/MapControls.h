// The map's input rules without a screen: the back chain, the wheel zoom, the drag and the picking of
// targets under a point.
#pragma once

#include <optional>
#include <vector>

#include "data/Boss.h"
#include "data/Info.h"
#include "engine/Vec.h"

namespace MapScene {

// What the back key (or the return button) does, by the topmost open panel; one value per row of the
// chain, in its order, and None while input is locked or a common dialogue is open.
enum class BackAction {
  None,
  CloseGeneralDetail,
  CloseItems,
  CloseRulers,
  CloseSave,
  CloseLoad,
  CloseExpedition,
  CloseConscription,
  CloseGovernorPicker,
  CloseCityStrategistPicker,
  CloseCityGenerals,
  CloseAutonomy,
  CloseStore,
  CloseCity,
  CloseDestinationPicker,
  CloseArmyCommanderPicker,
  CloseArmyStrategistPicker,
  CloseArmyGenerals,
  CloseEnterCity,
  CloseArmy,
  CloseTargetList,
  CloseFind,
  CloseSettings,
  CloseMenu,
  OpenMenu,
};

// Which panels are open now; a panel the game does not have yet counts as closed.
struct OpenPanels {
  bool blocked = false;  // input locked, or a common dialogue open
  bool generalDetail = false, items = false, rulers = false, save = false, load = false;
  bool expedition = false, conscription = false, governorPicker = false, cityStrategistPicker = false;
  bool cityGenerals = false, autonomy = false, store = false, city = false, destinationPicker = false;
  bool armyCommanderPicker = false, armyStrategistPicker = false, armyGenerals = false, enterCity = false;
  bool army = false, targetList = false, find = false, settings = false, menu = false;
};

// The first open panel of the chain decides; with none open the menu opens.
BackAction BackChain(const OpenPanels& open);

// The camera size after a wheel movement: 10 closer for a movement up, 10 farther for one down, kept
// within [min, max]; unchanged without movement.
float ZoomStep(float size, float wheel, float min, float max);

// The two-finger pinch: 20 closer a frame while the fingers move apart or hold still, 20 farther while they
// close, kept within [min, max], whatever distance they moved. The frame either finger goes down only
// measures where they are.
class PinchState {
 public:
  static constexpr float kStep = 20;

  // One frame of the first two touches; the new camera size, or none when this frame takes no step.
  std::optional<float> Step(float size, bool began, bool bothPressed, float distance, float min, float max);

 private:
  float lastDistance_ = 0;
};

// The one-finger drag: it starts once the finger has moved more than 5 pixels on an axis from where it
// went down, without a jump, and then the map follows the finger one to one.
class DragState {
 public:
  static constexpr float kThreshold = 5;

  // One frame of the first touch; returns the pixels the view moves by (the anchor minus the finger).
  engine::Vec2 Step(bool began, bool pressed, engine::Vec2 position);
  bool IsDragging() const { return isMouseMove_; }
  engine::Vec2 Anchor() const { return mouseDownPos_; }

 private:
  bool isMouseMove_ = false;
  engine::Vec2 mouseDownPos_;
};

// One candidate of a tap. The army or band is held by its record as well as by its index, and is acted on
// only while it is still in the database's list.
struct TargetData {
  enum Type { City = 0, Army = 1, Boss = 2 };
  int type = City;
  int cityId = -1;
  int armyId = -1;
  int bossId = -1;
  data::InfoBean::City* city = nullptr;
  data::InfoBean::Army* army = nullptr;
  data::Boss* boss = nullptr;

  // The record is still on the map: a city of the table, an army or band still listed (its index is put
  // right when the list moved).
  bool Refresh();
};

// Pick radii in map units.
constexpr float kCityPickRadius = 30;
constexpr float kRolePickRadius = 20;

// The targets under a map point: the first city in index order within 30, then every army with a marker
// within 20 in list order, then every boss band with a marker within 20 in list order.
std::vector<TargetData> PickTargets(engine::Vec2 point, const std::vector<engine::Vec2>& cityPos);

// The label of a target row: the commander's name spread out + "   部队", the city's name + "城", and
// nothing for a band.
std::string TargetLabel(const TargetData& target);

}  // namespace MapScene
