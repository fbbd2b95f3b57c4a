// The game's one gateway to rewarded videos: consent, initialisation and the loading cycle of one held ad
// over the platform's advertising backend, and the show whose completion tells the caller whether the reward
// was earned. The internal-affairs phase and the battle reach it directly; it uses no game rule.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AdBackend.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace ui {

// The ad unit of the build's advertising account (the build setting GAME_AD_UNIT_ID).
const char* BuildAdUnitId();

class ADUtils final : public engine::Behaviour {
 public:
  float reloadTime = 10;
  std::string rewardedVideoId = BuildAdUnitId();
  int maxRetryCount = 30;

  bool initState = false;
  int rewardedVideo = 0;  // the held ad, 0 for none
  std::function<void(bool)> OnCompleteMethod;
  bool triggerCompleteMethod = false;
  bool triggerRewardedVideoCallback = false;
  int currentRetryRewardedVideo = 0;
  bool rewardedVideoFailedToLoad = false;

  // The live service, or nullptr before its object exists.
  static ADUtils* Instance();
  // Creates the service's object (kept across scene loads); a second one destroys itself.
  static ADUtils* Create();
  // The backend the next service created takes; without one it takes the build's (GAME_AD_BACKEND).
  static void UseBackend(std::shared_ptr<engine::AdBackend> backend);

  // An ad is held and can be shown now. Loads nothing, changes nothing.
  bool IsRewardVideoAvailable() const;
  // Shows the held ad when it can show; `callback` then runs once, with true only when the reward was earned,
  // one frame after the app regains the focus (on the desktop: after the ad closes or fails to open). When
  // no ad can show nothing happens and `callback` never runs.
  void ShowRewardVideo(std::function<void(bool)> callback);
  // Drops the held ad and requests a new one.
  void LoadRewardedAd();

  engine::AdBackend* backend() const { return backend_.get(); }
  // Retry delay of the next failed load, in seconds of unpaused real time.
  float RetryDelay() const;
  // How many retries wait now (0 or 1).
  bool RetryPending() const { return retryPending_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnConsentInfoUpdated(const std::string& error);
  void InitializeCallback();
  void RewardedVideoFailed();
  void RegisterReloadHandler(int ad);
  void FocusChanged(bool focused);
  void CompleteMethodRewardedVideo(bool rewarded);

  std::shared_ptr<engine::AdBackend> backend_;
  bool inert_ = false;  // a second instance, destroying itself
  bool noSourceTold_ = false;
  bool retryPending_ = false;
};

}  // namespace ui
