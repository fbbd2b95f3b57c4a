#include "map/MapControls.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "campaign/Controller.h"
#include "map/Markers.h"

namespace MapScene {
namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

BackAction BackChain(const OpenPanels& open) {
  if (open.blocked) return BackAction::None;
  const std::pair<bool, BackAction> rows[] = {
      {open.generalDetail, BackAction::CloseGeneralDetail},
      {open.items, BackAction::CloseItems},
      {open.rulers, BackAction::CloseRulers},
      {open.save, BackAction::CloseSave},
      {open.load, BackAction::CloseLoad},
      {open.expedition, BackAction::CloseExpedition},
      {open.conscription, BackAction::CloseConscription},
      {open.governorPicker, BackAction::CloseGovernorPicker},
      {open.cityStrategistPicker, BackAction::CloseCityStrategistPicker},
      {open.cityGenerals, BackAction::CloseCityGenerals},
      {open.autonomy, BackAction::CloseAutonomy},
      {open.store, BackAction::CloseStore},
      {open.city, BackAction::CloseCity},
      {open.destinationPicker, BackAction::CloseDestinationPicker},
      {open.armyCommanderPicker, BackAction::CloseArmyCommanderPicker},
      {open.armyStrategistPicker, BackAction::CloseArmyStrategistPicker},
      {open.armyGenerals, BackAction::CloseArmyGenerals},
      {open.enterCity, BackAction::CloseEnterCity},
      {open.army, BackAction::CloseArmy},
      {open.targetList, BackAction::CloseTargetList},
      {open.find, BackAction::CloseFind},
      {open.settings, BackAction::CloseSettings},
      {open.menu, BackAction::CloseMenu},
  };
  for (const auto& [isOpen, action] : rows)
    if (isOpen) return action;
  return BackAction::OpenMenu;
}

float ZoomStep(float size, float wheel, float min, float max) {
  if (wheel > 0)
    size -= 10;
  else if (wheel < 0)
    size += 10;
  return std::clamp(size, min, max);
}

std::optional<float> PinchState::Step(float size, bool began, bool bothPressed, float distance, float min,
                                      float max) {
  if (began) {
    lastDistance_ = distance;
    return std::nullopt;
  }
  if (!bothPressed) return std::nullopt;
  size += distance < lastDistance_ ? kStep : -kStep;
  lastDistance_ = distance;
  return std::clamp(size, min, max);
}

engine::Vec2 DragState::Step(bool began, bool pressed, engine::Vec2 position) {
  if (began) {
    isMouseMove_ = false;
    mouseDownPos_ = position;
  }
  if (!pressed) return {};
  const engine::Vec2 diff{mouseDownPos_.x - position.x, mouseDownPos_.y - position.y};
  if (isMouseMove_) {
    mouseDownPos_ = position;
    return diff;
  }
  if (std::abs(diff.x) > kThreshold || std::abs(diff.y) > kThreshold) {
    isMouseMove_ = true;
    mouseDownPos_ = position;
  }
  return {};
}

bool TargetData::Refresh() {
  data::Info& info = data::Info::Instance();
  switch (type) {
    case City: return city && cityId >= 0 && cityId < info.CityCount() && &info.Cities().At(cityId) == city;
    case Army:
      for (size_t i = 0; i < info.armys.size(); ++i)
        if (info.armys[i].get() == army) {
          armyId = static_cast<int>(i);
          return true;
        }
      return false;
    case Boss:
      for (size_t i = 0; i < info.bosses.size(); ++i)
        if (info.bosses[i].get() == boss) {
          bossId = static_cast<int>(i);
          return true;
        }
      return false;
    default: return false;
  }
}

std::vector<TargetData> PickTargets(engine::Vec2 point, const std::vector<engine::Vec2>& cityPos) {
  data::Info& info = data::Info::Instance();
  std::vector<TargetData> targets;
  const int cities = std::min(static_cast<int>(cityPos.size()), info.CityCount());
  for (int c = 0; c < cities; ++c) {
    if (Distance(point, cityPos[static_cast<size_t>(c)]) > kCityPickRadius) continue;
    targets.push_back({TargetData::City, c, -1, -1, &info.Cities().At(c), nullptr, nullptr});
    break;
  }
  for (size_t i = 0; i < info.armys.size(); ++i) {
    data::InfoBean::Army& army = *info.armys[i];
    if (MarkerOf(army) && Distance(point, army.Pos) <= kRolePickRadius)
      targets.push_back({TargetData::Army, -1, static_cast<int>(i), -1, nullptr, &army, nullptr});
  }
  for (size_t i = 0; i < info.bosses.size(); ++i) {
    data::Boss& boss = *info.bosses[i];
    if (MarkerOf(boss) && Distance(point, boss.Pos) <= kRolePickRadius)
      targets.push_back({TargetData::Boss, -1, -1, static_cast<int>(i), nullptr, nullptr, &boss});
  }
  return targets;
}

std::string TargetLabel(const TargetData& target) {
  switch (target.type) {
    case TargetData::Army:
      return target.army ? campaign::Controller::AddTextLength(target.army->Major) + "   部队" : std::string();
    case TargetData::City: return target.city ? target.city->Name + "城" : std::string();
    default: return {};
  }
}

}  // namespace MapScene
