// Screenshots: one frame drawn now and read back from the renderer, headless or in a window.
#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Result.h"

namespace engine {

class App;

class Screenshot {
 public:
  // Runs the Render services into the renderer (without presenting) and reads the pixels back: the offscreen
  // window's size when headless (the design size until a scripted resize), the window's drawable size
  // otherwise (letterbox bars black).
  static Result<Image> Capture(App& app);
  // Captures and writes a PNG; false (and an error logged) on failure.
  static bool Save(App& app, const std::string& path);
};

}  // namespace engine
