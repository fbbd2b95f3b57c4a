// A rewarded-video backend that plays its ads inside the game's own window: a placeholder screen "广告" over
// everything, with "看完" (watched to the end: the reward, then the close) and "关闭" (closed early). It lets
// the reward path be played in a desktop build. Every load brings an ad.
#pragma once

#include "engine/AdBackend.h"
#include "engine/Handle.h"

namespace engine {

class Object;

class AdDemoBackend final : public AdBackend {
 public:
  static constexpr int kSortingOrder = 32000;  // above the scene fade

  ~AdDemoBackend() override;

  void UpdateConsent(ErrorCallback done) override;
  void ShowConsentFormIfRequired(ErrorCallback done) override;
  void Initialize(std::function<void()> done) override;
  void Load(const std::string& unitId, LoadCallback done) override;
  bool CanShow(int ad) const override;
  void Show(int ad, std::function<void()> onReward) override;
  void SetClosedHandler(int ad, std::function<void()> handler) override;
  void SetFailedToOpenHandler(int ad, ErrorCallback handler) override;
  void Destroy(int ad) override;

  // The placeholder screen while an ad shows, or nullptr.
  Object* Screen() const { return screen_.Get(); }
  // What the two buttons do (also for tests).
  void WatchToEnd();
  void CloseEarly();

 private:
  void End(bool rewarded);

  AdTable table_;
  int showing_ = 0;
  Handle<Object> screen_;
};

}  // namespace engine
