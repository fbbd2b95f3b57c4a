#include "campaign/HeadlessMap.h"

#include <memory>

#include "data/Info.h"

namespace campaign {

HeadlessMap::HeadlessMap() : rules_(*this) {}

void HeadlessMap::Open() {
  rules_.Open();
  paused_ = false;
  for (const std::unique_ptr<InfoBean::Army>& army : data::Info::Instance().armys) rules_.RecoverArmy(*army);
}

bool HeadlessMap::Frame(float dt) {
  if (rules_.IsStop()) return false;
  rules_.Step(dt, paused_);
  return !rules_.IsStop();
}

void HeadlessMap::RunYear(float dt) {
  while (Frame(dt)) {
  }
}

void HeadlessMap::BeforeArmyStep(InfoBean::Army& army) {
  // Headless the rules never reach a marker, so an army they left without a route (a fallen city's
  // generals in flight, a beaten army with nowhere planned) gets one here, as the map opening gives it.
  if (army.CurrentPoint.empty()) rules_.RecoverArmy(army);
}

void HeadlessMap::MonthChanged() {
  if (onMonth) onMonth();
}

void HeadlessMap::YearEnded(bool withinLimit) {
  // Nobody reads the year-end dialogue: the internal-affairs phase begins at once. Past the year limit the
  // campaign is over and the caller stops.
  if (withinLimit) MapRules::TimeOver();
  if (onMonth) onMonth();
}

void HeadlessMap::SetKingDialogue(const std::string& text, std::function<void()> next) {
  if (keepLines) lines_.push_back(text);
  next();
}

void HeadlessMap::SetGeneralDialogue(const InfoBean::General& general, const std::string& text,
                                     std::function<void()> next) {
  if (keepLines) lines_.push_back(general.Name + ": " + text);
  next();
}

}  // namespace campaign
