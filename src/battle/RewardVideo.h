// The rewarded-video service the battle's command menu offers: a video that, watched to its end, restores the
// player's general. Without an ad ready (always so on the desktop's default backend) the button stays hidden.
#pragma once

#include <functional>

namespace battle {

class RewardVideo {
 public:
  virtual ~RewardVideo() = default;
  // Whether a video is loaded and can be shown now.
  virtual bool IsRewardVideoAvailable() = 0;
  // Shows the video. `complete` runs once, with true only when the reward was earned, one frame after the app
  // has the focus back. When no video can be shown nothing happens and `complete` never runs.
  virtual void ShowRewardVideo(std::function<void(bool)> complete) = 0;
};

// The game's rewarded-video service (ui::ADUtils) behind this interface; no video while the service is absent.
RewardVideo& AdUtilsRewardVideo();

}  // namespace battle
