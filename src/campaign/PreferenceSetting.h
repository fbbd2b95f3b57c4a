// One row of the player's settings: its key in the preference store, its kind, default and allowed range.
#pragma once

#include <string>

namespace campaign {

class Controller;

// The settings table drives the start-up (missing keys written with their defaults, every key read back
// into the controller) and can drive the settings screens. A stored value outside the range is brought
// into it when read, so a damaged store can never select a difficulty or speed that does not exist.
struct PreferenceSetting {
  std::string key;
  // Exactly one of the two fields is set.
  int Controller::*intField = nullptr;
  float Controller::*floatField = nullptr;
  float defaultValue = 0;
  float minValue = 0;
  float maxValue = 0;

  bool IsFloat() const { return floatField != nullptr; }
};

}  // namespace campaign
