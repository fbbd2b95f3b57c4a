/*
 * Reads the volumes and game speed from the preference store on each call and forces them into
 * range, unless a host has been installed, which Current then returns instead.
 */
#include "ui/PresentationHost.h"

#include <algorithm>
#include <cmath>

#include "engine/Preferences.h"

namespace ui {
namespace {

PresentationHost* gInstalled = nullptr;

float Volume(const char* key) {
  float v = engine::Preferences::Instance().GetFloat(key, 0.1f);
  // std::clamp would let a NaN through, so a non-finite value becomes 0.1 before the clamp.
  if (!std::isfinite(v)) return 0.1f;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

float PresentationHost::SoundVolume() const { return Volume("SoundVolume"); }
float PresentationHost::MusicVolume() const { return Volume("MusicVolume"); }

int PresentationHost::GameSpeed() const {
  return std::clamp(engine::Preferences::Instance().GetInt("GameSpeed", 1), 1, 20);
}

PresentationHost& PresentationHost::Current() {
  static PresentationHost fallback;
  return gInstalled ? *gInstalled : fallback;
}

void PresentationHost::Install(PresentationHost* host) { gInstalled = host; }

}  // namespace ui
