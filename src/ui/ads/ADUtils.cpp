/*
 * Keeps one rewarded ad loaded and reports the outcome of each show. After Awake has chosen the
 * backend, Start runs a chain of callbacks: consent update, consent form, initialisation, first
 * load. Update pumps the backend and turns a failed load into a delayed retry, while the end of a
 * show requests the next ad. Two flags link a show to its completion: one says that an outcome is
 * still owed, the other stays true until the reward arrives. Callbacks and routines hold a handle
 * to the service, so one that comes after its destruction does nothing.
 */
#include "ui/ads/ADUtils.h"

#include <utility>

#include "engine/AdDemoBackend.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#ifndef GAME_AD_UNIT_ID
#define GAME_AD_UNIT_ID ""
#endif
#ifndef GAME_AD_DEMO
#define GAME_AD_DEMO 0
#endif

namespace ui {
namespace {

engine::Handle<ADUtils>& Live() {
  static engine::Handle<ADUtils> live;
  return live;
}

// The build's own backend: none on the desktop, or the in-window demo.
std::shared_ptr<engine::AdBackend> BuildBackend() {
  if (GAME_AD_DEMO) return std::make_shared<engine::AdDemoBackend>();
  return std::make_shared<engine::NoAdBackend>();
}

// Stays set after a service has taken it, so services created later share the same backend until
// UseBackend replaces it.
std::shared_ptr<engine::AdBackend>& Configured() {
  static std::shared_ptr<engine::AdBackend> backend;
  return backend;
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's temporary would dangle after the wait.
engine::Routine AfterRealSeconds(float seconds, std::function<void()> then) {
  co_await engine::WaitRealSeconds(seconds);
  then();
}

engine::Routine NextFrame(std::function<void()> then) {
  co_await engine::WaitFrames(1);
  then();
}

}  // namespace

const char* BuildAdUnitId() { return GAME_AD_UNIT_ID; }

ADUtils* ADUtils::Instance() { return Live().Get(); }

// When a service already lives, the one returned here turns inert in Awake, and Instance() still
// gives the first.
ADUtils* ADUtils::Create() {
  engine::Object* object = engine::Object::Create("ADUtils");
  return object->AddBehaviour<ADUtils>();
}

void ADUtils::UseBackend(std::shared_ptr<engine::AdBackend> backend) { Configured() = std::move(backend); }

// A second instance returns before it gets a backend, so Start, Update and OnDestroy must test
// inert_ before they use backend_ or the shared handle.
void ADUtils::Awake() {
  if (Live().Get() && Live().Get() != this) {
    // The first service keeps its ad; this whole object goes.
    inert_ = true;
    engine::Object::Destroy(&GetObject());
    return;
  }
  Live() = engine::Handle<ADUtils>(this);
  GetObject().SetKeepAcrossLoads(true);
  backend_ = Configured() ? Configured() : BuildBackend();
  if (engine::App* app = engine::App::Current()) {
    engine::Handle<ADUtils> self(this);
    // The listener can outlive this object, so it captures a handle and not a bare pointer.
    app->AddFocusListener([self](bool focused) {
      if (ADUtils* ads = self.Get()) ads->FocusChanged(focused);
    });
  }
}

void ADUtils::OnDestroy() {
  if (inert_) return;
  if (Live().Get() == this) Live() = {};
  if (backend_ && rewardedVideo != 0) backend_->Destroy(rewardedVideo);
  rewardedVideo = 0;
}

void ADUtils::Start() {
  if (inert_) return;
  engine::Handle<ADUtils> self(this);
  backend_->UpdateConsent([self](const std::string& error) {
    if (ADUtils* ads = self.Get()) ads->OnConsentInfoUpdated(error);
  });
}

// An error is only logged; the form step follows in either case, so a failed consent update does
// not stop the chain.
void ADUtils::OnConsentInfoUpdated(const std::string& error) {
  if (!error.empty()) engine::Log::Error("Consent information update failed: " + error);
  engine::Handle<ADUtils> self(this);
  // Initialisation goes on whatever the consent steps bring.
  backend_->ShowConsentFormIfRequired([self](const std::string& formError) {
    ADUtils* ads = self.Get();
    if (!ads) return;
    ads->backend_->Initialize([self] {
      if (ADUtils* live = self.Get()) live->InitializeCallback();
    });
    if (!formError.empty()) engine::Log::Error("Consent form failed: " + formError);
  });
}

void ADUtils::InitializeCallback() {
  engine::Log::Info("InitializeCallback");
  initState = true;
  LoadRewardedAd();
}

void ADUtils::Update() {
  if (inert_) return;
  backend_->Pump();
  if (!rewardedVideoFailedToLoad) return;
  // Cleared before the routine starts, so one failure leads to one retry and not to a new one each
  // frame.
  rewardedVideoFailedToLoad = false;
  engine::Handle<ADUtils> self(this);
  retryPending_ = true;
  engine::Routines::Start(AfterRealSeconds(RetryDelay(),
                                           [self] {
                                             if (ADUtils* ads = self.Get()) {
                                               ads->retryPending_ = false;
                                               ads->LoadRewardedAd();
                                             }
                                           }),
                          this);
}

float ADUtils::RetryDelay() const {
  // RewardedVideoFailed raises the count before this is read, so the first failure counts as 1.
  // With the defaults, failures 1 to 30 in a row wait 10 seconds each and later ones 25.
  return currentRetryRewardedVideo <= maxRetryCount ? reloadTime : 2.5f * reloadTime;
}

// From here until the new load succeeds no ad is held, so IsRewardVideoAvailable returns false in
// between.
void ADUtils::LoadRewardedAd() {
  if (rewardedVideo != 0) {
    backend_->Destroy(rewardedVideo);
    rewardedVideo = 0;
  }
  engine::Log::Info("Loading the rewarded ad.");
  engine::Handle<ADUtils> self(this);
  backend_->Load(rewardedVideoId, [self](const engine::AdLoadResult& result) {
    ADUtils* ads = self.Get();
    if (!ads) return;
    if (result.ad == 0 && result.noSource) {
      // A build without an advertising service: its normal state, told once, never retried.
      if (!ads->noSourceTold_) engine::Log::Warning("No rewarded ads in this build: " + result.error);
      ads->noSourceTold_ = true;
      return;
    }
    if (result.ad == 0) {
      engine::Log::Error("Rewarded ad failed to load an ad with error : " + result.error);
      ads->RewardedVideoFailed();
      return;
    }
    engine::Log::Info("Rewarded ad loaded with response : " + result.response);
    // Two loads can overlap, for example a retry and a direct call. The later result replaces the
    // earlier ad, which is destroyed here so that just one is held.
    if (ads->rewardedVideo != 0) ads->backend_->Destroy(ads->rewardedVideo);
    ads->rewardedVideo = result.ad;
    ads->currentRetryRewardedVideo = 0;
  });
}

void ADUtils::RewardedVideoFailed() {
  engine::Log::Info("RewardedVideoFailed");
  // With the default maxRetryCount of 30, 300 failures in a row each ask for a retry; the next one
  // does not, and loading rests until LoadRewardedAd is called again. A successful load sets the
  // count back to 0.
  if (currentRetryRewardedVideo < 10 * maxRetryCount) {
    ++currentRetryRewardedVideo;
    rewardedVideoFailedToLoad = true;
  }
}

bool ADUtils::IsRewardVideoAvailable() const {
  return !inert_ && backend_ && rewardedVideo != 0 && backend_->CanShow(rewardedVideo);
}

void ADUtils::ShowRewardVideo(std::function<void(bool)> callback) {
  if (!IsRewardVideoAvailable()) return;
  OnCompleteMethod = std::move(callback);
  // True means that no reward has come yet. Both flags and the handlers are set before Show, so a
  // callback that arrives during Show already finds them in place.
  triggerCompleteMethod = true;
  triggerRewardedVideoCallback = true;
  RegisterReloadHandler(rewardedVideo);
  engine::Handle<ADUtils> self(this);
  backend_->Show(rewardedVideo, [self] {
    if (ADUtils* ads = self.Get()) ads->triggerCompleteMethod = false;
  });
}

void ADUtils::RegisterReloadHandler(int ad) {
  engine::Handle<ADUtils> self(this);
  // An ad drawn inside our own window never takes the focus away, so its end counts as the focus returning.
  backend_->SetClosedHandler(ad, [self] {
    ADUtils* ads = self.Get();
    if (!ads) return;
    engine::Log::Info("Rewarded Ad full screen content closed.");
    ads->LoadRewardedAd();
    ads->FocusChanged(true);
  });
  backend_->SetFailedToOpenHandler(ad, [self](const std::string& error) {
    ADUtils* ads = self.Get();
    if (!ads) return;
    engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error);
    ads->LoadRewardedAd();
    ads->FocusChanged(true);
  });
}

void ADUtils::FocusChanged(bool focused) {
  if (!focused || !triggerRewardedVideoCallback) return;
  // The app's focus event and the ad's closed handler can both report the same show; clearing the
  // flag lets only the first through, so the completion is scheduled once.
  triggerRewardedVideoCallback = false;
  bool rewarded = !triggerCompleteMethod;
  engine::Handle<ADUtils> self(this);
  engine::Routines::Start(NextFrame([self, rewarded] {
                            if (ADUtils* ads = self.Get()) ads->CompleteMethodRewardedVideo(rewarded);
                          }),
                          this);
}

void ADUtils::CompleteMethodRewardedVideo(bool rewarded) {
  if (!OnCompleteMethod) return;
  // Moved out and cleared before the call, so the callback may itself call ShowRewardVideo without
  // its new callback being wiped afterwards.
  std::function<void(bool)> complete = std::move(OnCompleteMethod);
  OnCompleteMethod = nullptr;
  complete(rewarded);
}

}  // namespace ui
