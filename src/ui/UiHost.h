// What the screens ask of the campaign controller: the global input lock, the design screen size, the map
// sizes and the player's map setting, and the padding of two-character names.
#pragma once

#include <string>

#include "engine/Vec.h"

namespace ui {

// The campaign installs a host that answers from its controller (Controller.ButtonBan, ScreenWidth,
// ScreenHeight, MapSize, mapNew, AddTextLength) once it is wired in; until then, and in tests, the default
// answers: the lock is a flag of its own, the screen and map sizes come from the rule constants
// (data::Setup), the map setting from the preference store ("MapNew", 0 when missing), and the platform is not
// Android.
class UiHost {
 public:
  virtual ~UiHost() = default;

  // The global input lock during saves, loads and scene switches.
  virtual bool ButtonBan() const { return buttonBan_; }
  virtual void SetButtonBan(bool on) { buttonBan_ = on; }

  // The design screen size in UI units (1260 x 600 unless the setup file says otherwise).
  virtual int ScreenWidth() const;
  virtual int ScreenHeight() const;
  // The phone build slides panels a little slower and hides the return button during scene switches.
  virtual bool IsAndroid() const { return false; }

  // Whether the player chose the new map pictures (not 0).
  virtual int MapNew() const;
  // The map size of a scenario in map units; (0, 0) for an index the setup file does not cover.
  virtual engine::Vec2 MapSize(int scenario) const;

  // A name of exactly two characters gets four blanks between them, so that it lines up with three-character
  // names in lists; any other text comes back unchanged.
  virtual std::string AddTextLength(const std::string& text) const;

  // The host in use. Install(nullptr) puts the default back; an installed host must outlive its installation.
  static UiHost& Current();
  static void Install(UiHost* host);

 private:
  bool buttonBan_ = false;
};

}  // namespace ui
