// The base of simple UI items that are not list rows (map markers, the calendar, save-slot rows, the battle's
// general display): shown and hidden by their own switch.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace ui {

class PanelItem : public engine::Behaviour {
 public:
  virtual void Open() {
    firstOpen = false;
    GetObject().SetActive(true);
  }
  virtual void Close() { GetObject().SetActive(false); }
  bool IsOpen() const { return object() && GetObject().activeSelf(); }
  bool FirstOpen() const { return firstOpen; }

 protected:
  bool firstOpen = true;
};

}  // namespace ui
