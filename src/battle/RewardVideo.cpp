/*
 * Adapts the game's ad service to the RewardVideo interface, looking the service up at each call.
 */
#include "battle/RewardVideo.h"

#include <utility>

#include "battle/SkillHost.h"
#include "ui/ads/ADUtils.h"

namespace battle {
namespace {

class AdUtilsVideo final : public RewardVideo {
 public:
  bool IsRewardVideoAvailable() override {
    ui::ADUtils* ads = ui::ADUtils::Instance();
    return ads && ads->IsRewardVideoAvailable();
  }
  void ShowRewardVideo(std::function<void(bool)> complete) override {
    // Without a service `complete` is dropped uncalled, so a caller must not wait for it.
    if (ui::ADUtils* ads = ui::ADUtils::Instance()) ads->ShowRewardVideo(std::move(complete));
  }
};

}  // namespace

RewardVideo& AdUtilsRewardVideo() {
  static AdUtilsVideo video;
  return video;
}

RewardVideo* BattleHost::rewardVideo() { return &AdUtilsRewardVideo(); }

}  // namespace battle
