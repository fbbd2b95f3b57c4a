// Where Bundle gets packaged art and sound from: frame sets, pictures and audio clips by key.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Sprite.h"
#include "ui/anim/FrameList.h"

namespace ui {

// Every load is synchronous. Bundle asks at most once per key and keeps the answer for the run; tests
// install stores of their own (Bundle::SetStore).
class AssetStore {
 public:
  virtual ~AssetStore() = default;

  // The pictures of a frame set, one list per name of `lists`, in that order (a list may be empty when the
  // set has no picture for it); nothing when there is no such set.
  virtual std::optional<std::vector<FrameList>> LoadFrameSet(std::string_view key,
                                                             std::span<const std::string_view> lists) = 0;
  // A picture; nullptr when there is none.
  virtual engine::SpriteRef LoadPicture(std::string_view key) = 0;
  // Audio clips of the running app; nullptr when the clip is silent.
  virtual engine::AudioClip* LoadSound(std::string_view key) = 0;
  virtual engine::AudioClip* LoadMusic(std::string_view key) = 0;
};

}  // namespace ui
