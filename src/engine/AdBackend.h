// The platform's rewarded-video advertising service, behind one small interface: consent, initialisation,
// loading an ad for a unit id, showing it with a reward, and the ad's closed and failed-to-open events.
// Every answer comes on a later frame, on the main thread: a backend posts its answers, and the owner runs
// them by calling Pump once a frame.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace engine {

// What a load request brings back. `ad` is 0 when no ad came: `noSource` tells that the build has no
// advertising service at all (its normal state, not a failure); otherwise `error` says why.
struct AdLoadResult {
  int ad = 0;
  bool noSource = false;
  std::string error;
  std::string response;  // the service's response information of a loaded ad
};

class AdBackend {
 public:
  using ErrorCallback = std::function<void(const std::string& error)>;  // empty text: no error
  using LoadCallback = std::function<void(const AdLoadResult&)>;

  virtual ~AdBackend() = default;

  // Updates the user's consent information (the user is not under the age of consent).
  virtual void UpdateConsent(ErrorCallback done) = 0;
  // Loads the consent form and shows it when consent is required; `done` when dismissed or not needed.
  virtual void ShowConsentFormIfRequired(ErrorCallback done) = 0;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void Load(const std::string& unitId, LoadCallback done) = 0;
  virtual bool CanShow(int ad) const = 0;
  // Shows the ad; `onReward` when the user has earned the reward.
  virtual void Show(int ad, std::function<void()> onReward) = 0;
  // The events of an ad's full-screen content.
  virtual void SetClosedHandler(int ad, std::function<void()> handler) = 0;
  virtual void SetFailedToOpenHandler(int ad, ErrorCallback handler) = 0;
  virtual void Destroy(int ad) = 0;

  // Runs the answers posted before this call; answers posted while they run wait for the next call.
  void Pump();
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }

 protected:
  void Post(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

 private:
  std::deque<std::function<void()>> answers_;
};

// The desktop's default: consent and initialisation succeed, and every load answers that there is no ad
// source, so no ad is ever held.
class NoAdBackend final : public AdBackend {
 public:
  void UpdateConsent(ErrorCallback done) override;
  void ShowConsentFormIfRequired(ErrorCallback done) override;
  void Initialize(std::function<void()> done) override;
  void Load(const std::string& unitId, LoadCallback done) override;
  bool CanShow(int) const override { return false; }
  void Show(int, std::function<void()>) override {}
  void SetClosedHandler(int, std::function<void()>) override {}
  void SetFailedToOpenHandler(int, ErrorCallback) override {}
  void Destroy(int) override {}
};

// Ads held by a backend that keeps them itself: their handlers, whether they were shown, destroyed.
class AdTable {
 public:
  struct Entry {
    bool shown = false;
    std::function<void()> onReward;
    std::function<void()> onClosed;
    AdBackend::ErrorCallback onFailed;
  };
  int Add();
  Entry* Find(int ad);
  const Entry* Find(int ad) const;
  void Remove(int ad) { ads_.erase(ad); }
  int Count() const { return static_cast<int>(ads_.size()); }

 private:
  std::map<int, Entry> ads_;
  int next_ = 1;
};

// Tests: queued outcomes for consent, form and loads, and the show's events raised on command. A load with
// no outcome queued stays unanswered.
class ScriptedAdBackend final : public AdBackend {
 public:
  enum class Outcome { Ad, Fail, NoSource };

  void QueueLoad(Outcome outcome, int times = 1);
  void SetConsentError(std::string error) { consentError_ = std::move(error); }
  void SetFormError(std::string error) { formError_ = std::move(error); }
  // Whether a held ad can show (true for every ad unless changed).
  void SetCanShow(bool on) { canShow_ = on; }

  // Events of the ad being shown, delivered with the next Pump.
  void Reward();
  void Close();
  void FailToOpen(std::string error);

  int loadRequests() const { return loadRequests_; }
  int shows() const { return shows_; }
  int destroyed() const { return destroyed_; }
  bool initialized() const { return initialized_; }
  const std::string& lastUnitId() const { return lastUnitId_; }
  int heldAds() const { return table_.Count(); }

  void UpdateConsent(ErrorCallback done) override;
  void ShowConsentFormIfRequired(ErrorCallback done) override;
  void Initialize(std::function<void()> done) override;
  void Load(const std::string& unitId, LoadCallback done) override;
  bool CanShow(int ad) const override;
  void Show(int ad, std::function<void()> onReward) override;
  void SetClosedHandler(int ad, std::function<void()> handler) override;
  void SetFailedToOpenHandler(int ad, ErrorCallback handler) override;
  void Destroy(int ad) override;

 private:
  void Answer(const std::string& unitId, LoadCallback done, Outcome outcome);

  std::deque<Outcome> loads_;
  std::deque<std::pair<std::string, LoadCallback>> unanswered_;
  AdTable table_;
  std::string consentError_;
  std::string formError_;
  std::string lastUnitId_;
  bool canShow_ = true;
  bool initialized_ = false;
  int showing_ = 0;
  int loadRequests_ = 0;
  int shows_ = 0;
  int destroyed_ = 0;
};

}  // namespace engine
