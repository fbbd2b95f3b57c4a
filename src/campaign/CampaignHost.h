// What the campaign rules ask of the app and the strategy map, with a headless answer for every question.
#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Vec.h"

namespace campaign {

// The running app installs its own host (Controller::SetHost); without one the rules run headless: no
// desktop display, no mouse, no terrain pictures. Each method's default is that headless answer.
class CampaignHost {
 public:
  virtual ~CampaignHost() = default;

  // Display. Only the desktop build switches between window and full screen.
  virtual bool IsDesktop() const { return false; }
  virtual void SetResolution(int width, int height, bool fullScreen) {
    (void)width;
    (void)height;
    (void)fullScreen;
  }
  // The real screen in pixels; (0, 0) headless.
  virtual engine::Vec2 ScreenSize() const { return {}; }
  // The mouse in pixels from the screen's bottom-left corner.
  virtual engine::Vec2 MousePosition() const { return {}; }

  // The strategy map's terrain picture of a scenario for a season ("春", "夏", "秋" or "冬"), half the
  // map's size, painted in the battlefield colours; none when the map has no such picture.
  virtual const engine::Image* TerrainPicture(int scenario, const std::string& season) const {
    (void)scenario;
    (void)season;
    return nullptr;
  }

  // The headless host the controller starts with.
  static CampaignHost& Headless();
};

}  // namespace campaign
