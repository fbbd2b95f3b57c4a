// The rewarded-video service over a scripted backend on the virtual clock: consent, initialisation, the load
// cycle with its retries, and the show whose completion comes once, one frame after the ad has gone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/AdBackend.h"
#include "engine/AdDemoBackend.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ads/ADUtils.h"

namespace {

using engine::ScriptedAdBackend;
using Outcome = engine::ScriptedAdBackend::Outcome;

// The backend is scripted, so a test decides when a load answers, a reward arrives or an ad
// closes, then steps frames to let the service react. Results, log lines and the backend's
// counters show what it did.
class ADUtilsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the backend exists when it is installed. It has to
  // be in place before a test creates the service.
  ADUtilsTest() { ui::ADUtils::UseBackend(backend); }
  // The installed backend is global, so it is taken out before the fixture's members go.
  ~ADUtilsTest() override { ui::ADUtils::UseBackend(nullptr); }

  // The service created and run through consent, initialisation and its first load.
  ui::ADUtils& Started(Outcome first = Outcome::Ad) {
    // The outcome is queued before the service exists, so the first load finds its answer within
    // the six frames below. With Fail the service comes back with one retry already counted.
    backend->QueueLoad(first);
    ui::ADUtils* ads = ui::ADUtils::Create();
    app.Step(6);
    return *ads;
  }

  // A callback that records every result it is given.
  std::function<void(bool)> Recorder() {
    // Results are appended rather than overwritten, so a second answer to the same show is
    // visible. The callback points into the fixture and must not be called after it has gone.
    return [this](bool rewarded) { results.push_back(rewarded); };
  }

  // Declared ahead of the app, so it is built first and destroyed last and can catch lines logged
  // while the app starts.
  engine::LogCapture log;
  engine::App app{engine::AppConfig::Headless()};
  std::shared_ptr<ScriptedAdBackend> backend = std::make_shared<ScriptedAdBackend>();
  std::vector<bool> results;
};

TEST_F(ADUtilsTest, NothingIsAvailableBeforeTheFirstAdHasLoaded) {
  ui::ADUtils* ads = ui::ADUtils::Create();
  // The id is set after creation but before the first frame, early enough for the first load
  // request to carry it.
  ads->rewardedVideoId = "unit-7";
  EXPECT_EQ(ui::ADUtils::Instance(), ads);
  app.Step(6);
  EXPECT_TRUE(backend->initialized());
  EXPECT_TRUE(ads->initState);
  EXPECT_EQ(backend->loadRequests(), 1);
  EXPECT_EQ(backend->lastUnitId(), "unit-7");
  EXPECT_FALSE(ads->IsRewardVideoAvailable());  // the load has not answered
  // Nothing was queued when the load was requested, so the request stayed open. An outcome queued
  // now answers it.
  backend->QueueLoad(Outcome::Ad);
  app.Step(2);
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
  EXPECT_TRUE(log.Contains("InitializeCallback"));
  EXPECT_TRUE(log.Contains("Rewarded ad loaded with response : "));
}

TEST_F(ADUtilsTest, TheEndOfAShowAnswersOnceOneFrameLaterAndLoadsTheNextAd) {
  struct Case {
    const char* name;
    bool reward;  // the reward event comes first
    bool failToOpen;
    bool expected;
  };
  // The log is shared by the cases and never cleared, so the failing case has to be last: its
  // error line would break the check that the other cases log none.
  for (const Case& c : {Case{"reward then close", true, false, true}, Case{"closed early", false, false, false},
                        Case{"failed to open", false, true, false}}) {
    SCOPED_TRACE(c.name);
    results.clear();
    ui::ADUtils& ads = Started();
    ASSERT_TRUE(ads.IsRewardVideoAvailable());
    ads.ShowRewardVideo(Recorder());
    EXPECT_EQ(backend->shows(), 1);
    EXPECT_FALSE(ads.IsRewardVideoAvailable());  // the held ad is spent
    if (c.reward) backend->Reward();
    if (c.failToOpen) {
      backend->FailToOpen("no fill");
    } else {
      backend->Close();
    }
    // The outcome for the follow-up load is ready before the frame that asks for it, so the
    // service holds an ad again by the end of the case.
    backend->QueueLoad(Outcome::Ad);
    app.Step(1);  // the ad's end is told in this frame
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(backend->loadRequests(), 2);  // a new ad asked for at once
    app.Step(1);
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    // Further frames would bring out a repeated answer.
    app.Step(10);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(ads.IsRewardVideoAvailable());
    EXPECT_EQ(log.Contains("Rewarded ad failed to open full screen content with error : no fill"), c.failToOpen);
    // The old service has to go before the next case creates one, since a second service destroys
    // itself. The new backend starts its counts at zero, which the expected 1 show and 2 loads
    // rely on.
    engine::Object::DestroyImmediate(&ads.GetObject());
    backend = std::make_shared<ScriptedAdBackend>();
    ui::ADUtils::UseBackend(backend);
  }
}

TEST_F(ADUtilsTest, AFocusGainWhileAShowIsPendingCompletesItAndTheLaterCloseDoesNotAgain) {
  ui::ADUtils& ads = Started();
  ads.ShowRewardVideo(Recorder());
  // The reward is told while the ad is still open. It is what makes the focus gain below answer
  // true although no close has come.
  backend->Reward();
  app.Step(1);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  app.PushEvent(focus);
  app.Step(2);
  EXPECT_EQ(results, std::vector<bool>{true});
  backend->Close();
  app.Step(5);
  EXPECT_EQ(results, std::vector<bool>{true});
  // The first load and one more: the focus gain and the close together ask for a single new ad.
  EXPECT_EQ(backend->loadRequests(), 2);
}

TEST_F(ADUtilsTest, AShowWhileNothingCanShowDoesNothing) {
  ui::ADUtils& ads = Started();
  // An ad has been loaded, but the backend now says it cannot be shown, so holding an ad is not
  // enough to be available.
  backend->SetCanShow(false);
  EXPECT_FALSE(ads.IsRewardVideoAvailable());
  ads.ShowRewardVideo(Recorder());
  // Either a close or a focus gain would answer a show that was pending. Neither does here, so the
  // refused show has not kept its callback.
  backend->Close();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  app.PushEvent(focus);
  app.Step(5);
  EXPECT_EQ(backend->shows(), 0);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(ads.triggerRewardedVideoCallback);
}

TEST_F(ADUtilsTest, FailedLoadsRetryThirtyTimesAfterTheBaseDelayThenSlowerAndStopAfterThreeHundred) {
  // 400 failures are more than the 301 loads expected, so the loads stop because the service gives
  // up and not because the script runs out.
  backend->QueueLoad(Outcome::Fail, 400);
  ui::ADUtils& ads = *ui::ADUtils::Create();
  ads.reloadTime = 0.5f;  // 30 frames; the longer wait is 2.5 times that
  app.Step(6);
  std::vector<int64_t> requestFrames;  // the frame of each load request after the first
  int seen = backend->loadRequests();
  // The waits themselves take 30 * 30 + 75 * 270 = 21150 frames. The loop runs 21555, which leaves
  // room for an extra frame at each retry and for a 301st retry to show itself.
  for (int frame = 0; frame < 30 * 31 + 75 * 275; ++frame) {
    app.Step(1);
    if (backend->loadRequests() != seen) {
      seen = backend->loadRequests();
      requestFrames.push_back(app.FramesRun());
    }
  }
  ASSERT_EQ(requestFrames.size(), 300u);
  EXPECT_EQ(backend->loadRequests(), 301);
  EXPECT_EQ(ads.currentRetryRewardedVideo, 300);
  EXPECT_FALSE(ads.RetryPending());
  // Retry n follows failure n: the 30th still waited the base delay, the 31st waits 2.5 times as long.
  auto gap = [&](size_t retry) { return requestFrames[retry - 1] - requestFrames[retry - 2]; };
  EXPECT_NEAR(static_cast<double>(gap(30)), 30, 2);
  EXPECT_NEAR(static_cast<double>(gap(31)), 75, 2);
  EXPECT_NEAR(static_cast<double>(gap(300)), 75, 2);
  // The first load and its 300 retries.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 301);  // one line a failed load
}

TEST_F(ADUtilsTest, ASuccessfulLoadResetsTheRetryCount) {
  ui::ADUtils& ads = Started(Outcome::Fail);
  EXPECT_EQ(ads.currentRetryRewardedVideo, 1);
  EXPECT_FLOAT_EQ(ads.RetryDelay(), 10);
  // Queued during the wait, so the retry succeeds. The delay is 10 s, or 600 frames, and three
  // more let the request be made and answered.
  backend->QueueLoad(Outcome::Ad);
  app.Step(60 * 10 + 3);
  EXPECT_EQ(ads.currentRetryRewardedVideo, 0);
  EXPECT_TRUE(ads.IsRewardVideoAvailable());
}

TEST_F(ADUtilsTest, ConsentAndFormErrorsAreLoggedAndInitialisationGoesOn) {
  backend->SetConsentError("consent server down");
  backend->SetFormError("form unavailable");
  ui::ADUtils& ads = Started();
  EXPECT_TRUE(log.Contains("consent server down"));
  EXPECT_TRUE(log.Contains("form unavailable"));
  // One line for each of the two errors, and none from the steps that follow them.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(ads.initState);
  EXPECT_TRUE(ads.IsRewardVideoAvailable());
}

TEST_F(ADUtilsTest, ASecondServiceDestroysItsOwnObjectAndTheFirstKeepsItsAd) {
  ui::ADUtils& first = Started();
  engine::Object* second = &ui::ADUtils::Create()->GetObject();
  // The handle reads as empty once its object is destroyed, so it can be checked after the raw
  // pointer is no longer valid.
  engine::Handle<engine::Object> secondHandle(second);
  app.Step(3);
  EXPECT_FALSE(secondHandle.Get());
  EXPECT_EQ(ui::ADUtils::Instance(), &first);
  EXPECT_TRUE(first.IsRewardVideoAvailable());
  // The second service never reached a load of its own.
  EXPECT_EQ(backend->loadRequests(), 1);
  // The service outlives a scene change.
  engine::World::Instance().RegisterScene("Other", [](engine::Scene&) {});
  engine::World::Instance().LoadScene("Other");
  app.Step(1);
  EXPECT_EQ(ui::ADUtils::Instance(), &first);
}

TEST_F(ADUtilsTest, WithoutAnAdServiceNothingShowsAndNoErrorIsLogged) {
  ui::ADUtils::UseBackend(std::make_shared<engine::NoAdBackend>());  // the desktop's default
  ui::ADUtils* ads = ui::ADUtils::Create();
  // A minute is long enough for several retries at the usual 10 s delay, so a missing ad service
  // taken for a failed load would show up in the retry count and as errors.
  app.Step(60 * 60);
  EXPECT_TRUE(ads->initState);
  EXPECT_FALSE(ads->IsRewardVideoAvailable());
  ads->ShowRewardVideo(Recorder());
  app.Step(5);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // Counted after the show as well, so neither the long wait nor the refused show adds a second
  // warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_FALSE(ads->RetryPending());
  EXPECT_EQ(ads->currentRetryRewardedVideo, 0);
}

TEST_F(ADUtilsTest, TheDemoAdIsWatchedToItsEndOrClosedInsideTheWindow) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed");
    auto demo = std::make_shared<engine::AdDemoBackend>();
    ui::ADUtils::UseBackend(demo);
    ui::ADUtils* ads = ui::ADUtils::Create();
    app.Step(6);
    ASSERT_TRUE(ads->IsRewardVideoAvailable());
    results.clear();
    ads->ShowRewardVideo(Recorder());
    // The ad's screen is there as soon as the show is requested, before another frame runs.
    engine::Object* screen = demo->Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->FindDeep("Title")->GetBehaviour<engine::ui::Text>()->text(), "广告");
    // Watch stands for a reward followed by a close, Close for a close without one, so the result
    // equals the flag.
    screen->FindDeep(watched ? "Watch" : "Close")->GetBehaviour<engine::ui::Button>()->Click();
    app.Step(3);
    EXPECT_EQ(results, std::vector<bool>{watched});
    EXPECT_EQ(demo->Screen(), nullptr);
    EXPECT_TRUE(ads->IsRewardVideoAvailable());  // the next one is loaded
    // Without this the next pass would create a second service, which would destroy itself.
    engine::Object::DestroyImmediate(&ads->GetObject());
  }
}

}  // namespace
