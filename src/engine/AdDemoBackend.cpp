/*
 * Stands in for an advertising service with a full-screen page of two buttons, one to watch to the
 * end and one to close early. Each load yields an ad, Show builds the page, and a click posts an
 * answer that reaches End on a later Pump. showing_ holds the id of the ad on screen, or 0, and
 * allows one ad at a time.
 */
#include "engine/AdDemoBackend.h"

#include <utility>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace engine {

AdDemoBackend::~AdDemoBackend() {
  if (Object* screen = screen_.Get()) Object::Destroy(screen);
}

void AdDemoBackend::UpdateConsent(ErrorCallback done) {
  Post([done = std::move(done)] { done(""); });
}

void AdDemoBackend::ShowConsentFormIfRequired(ErrorCallback done) {
  Post([done = std::move(done)] { done(""); });
}

void AdDemoBackend::Initialize(std::function<void()> done) { Post(std::move(done)); }

void AdDemoBackend::Load(const std::string&, LoadCallback done) {
  int ad = table_.Add();
  Post([done = std::move(done), ad] {
    AdLoadResult result;
    result.ad = ad;
    result.response = "demo ad " + std::to_string(ad);
    done(result);
  });
}

bool AdDemoBackend::CanShow(int ad) const {
  const AdTable::Entry* entry = table_.Find(ad);
  return entry && !entry->shown && showing_ == 0;
}

void AdDemoBackend::Show(int ad, std::function<void()> onReward) {
  AdTable::Entry* entry = table_.Find(ad);
  if (!entry || showing_ != 0) return;
  entry->shown = true;
  entry->onReward = std::move(onReward);
  showing_ = ad;
  ui::Canvas* canvas = ui::Widgets::CreateCanvas("AdDemo", kSortingOrder);
  Object* screen = &canvas->GetObject();
  screen->SetKeepAcrossLoads(true);
  ui::Widgets::CreateBackdrop(screen, "Backdrop", {0.02f, 0.02f, 0.05f, 0.96f});
  ui::Widgets::CreateText(screen, "Title", {0, 60}, {600, 120}, "广告", 72);
  ui::Button* watch = ui::Widgets::CreateButton(screen, "Watch", {-130, -120}, {200, 60}, "看完");
  ui::Button* close = ui::Widgets::CreateButton(screen, "Close", {130, -120}, {200, 60}, "关闭");
  // The buttons reach the backend through the screen: the backend destroys the screen before it goes.
  watch->onClick.AddListener([this] { Post([this] { WatchToEnd(); }); });
  // Posting delays the work until Pump, so the page is not destroyed from within its own button's
  // click.
  close->onClick.AddListener([this] { Post([this] { CloseEarly(); }); });
  screen_ = Handle<Object>(screen);
}

void AdDemoBackend::WatchToEnd() { End(true); }

void AdDemoBackend::CloseEarly() { End(false); }

// A full watch calls the reward handler and then the closed handler; closing early calls only the
// latter.
void AdDemoBackend::End(bool rewarded) {
  if (showing_ == 0) return;
  int ad = showing_;
  // Cleared first, so if both buttons were clicked before one Pump, the second answer returns at
  // once. The handlers below may also show another ad.
  showing_ = 0;
  if (Object* screen = screen_.Get()) Object::Destroy(screen);
  screen_ = {};
  AdTable::Entry* entry = table_.Find(ad);
  if (!entry) return;
  // Both handlers are copied before either runs, because a handler may destroy the ad and its
  // entry with it.
  std::function<void()> reward = entry->onReward;
  std::function<void()> closed = entry->onClosed;
  if (rewarded && reward) reward();
  if (closed) closed();
}

void AdDemoBackend::SetClosedHandler(int ad, std::function<void()> handler) {
  if (AdTable::Entry* entry = table_.Find(ad)) entry->onClosed = std::move(handler);
}

void AdDemoBackend::SetFailedToOpenHandler(int ad, ErrorCallback handler) {
  if (AdTable::Entry* entry = table_.Find(ad)) entry->onFailed = std::move(handler);
}

void AdDemoBackend::Destroy(int ad) { table_.Remove(ad); }

}  // namespace engine
