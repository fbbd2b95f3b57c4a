/*
 * Delivers advertising answers through a queue, so a caller never gets its callback inside the
 * call that asked for it. Requests post closures and Pump runs them in the order posted. One
 * backend here answers that there is no ad source; the other plays back outcomes queued in advance
 * and keeps its ads in an AdTable, whose ids link loading, showing, events and destruction.
 */
#include "engine/AdBackend.h"

#include <utility>

namespace engine {

void AdBackend::Pump() {
  // Only what was posted before this call runs now: an answer that posts another leaves it for next time.
  size_t due = answers_.size();
  // With two answers due, a third posted by the first stays queued. The emptiness test covers an
  // answer that calls Pump itself and drains the queue early.
  for (size_t i = 0; i < due && !answers_.empty(); ++i) {
    // The answer leaves the queue before it runs, so a nested Post or Pump never meets it again.
    std::function<void()> answer = std::move(answers_.front());
    answers_.pop_front();
    if (answer) answer();
  }
}

// ---- none

void NoAdBackend::UpdateConsent(ErrorCallback done) {
  Post([done = std::move(done)] { done(""); });
}

void NoAdBackend::ShowConsentFormIfRequired(ErrorCallback done) {
  Post([done = std::move(done)] { done(""); });
}

void NoAdBackend::Initialize(std::function<void()> done) { Post(std::move(done)); }

void NoAdBackend::Load(const std::string&, LoadCallback done) {
  Post([done = std::move(done)] {
    AdLoadResult result;
    result.noSource = true;
    result.error = "no ad source on this platform";
    done(result);
  });
}

// ---- the table of held ads

int AdTable::Add() {
  // Ids start at 1 and are not reused, which keeps 0 free to mean no ad and makes a stale id find
  // nothing.
  int id = next_++;
  ads_[id] = Entry{};
  return id;
}

AdTable::Entry* AdTable::Find(int ad) {
  auto it = ads_.find(ad);
  return it == ads_.end() ? nullptr : &it->second;
}

const AdTable::Entry* AdTable::Find(int ad) const {
  auto it = ads_.find(ad);
  return it == ads_.end() ? nullptr : &it->second;
}

// ---- scripted

void ScriptedAdBackend::QueueLoad(Outcome outcome, int times) {
  // Each outcome goes to the oldest waiting load first and is stored only when none waits. With
  // one load waiting, three outcomes answer it and leave two for later loads. Together with Load
  // this means that loads_ and unanswered_ are never both filled.
  for (int i = 0; i < times; ++i) {
    if (!unanswered_.empty()) {
      auto [unit, done] = std::move(unanswered_.front());
      unanswered_.pop_front();
      Answer(unit, std::move(done), outcome);
    } else {
      loads_.push_back(outcome);
    }
  }
}

void ScriptedAdBackend::UpdateConsent(ErrorCallback done) {
  // The error is copied at the time of the request, so changing it later does not alter an answer
  // already posted.
  Post([done = std::move(done), error = consentError_] { done(error); });
}

void ScriptedAdBackend::ShowConsentFormIfRequired(ErrorCallback done) {
  Post([done = std::move(done), error = formError_] { done(error); });
}

void ScriptedAdBackend::Initialize(std::function<void()> done) {
  Post([this, done = std::move(done)] {
    initialized_ = true;
    done();
  });
}

void ScriptedAdBackend::Load(const std::string& unitId, LoadCallback done) {
  ++loadRequests_;
  lastUnitId_ = unitId;
  if (loads_.empty()) {
    unanswered_.emplace_back(unitId, std::move(done));
    return;
  }
  Outcome outcome = loads_.front();
  loads_.pop_front();
  Answer(unitId, std::move(done), outcome);
}

// A successful outcome puts the ad in the table at once, so it counts as held before the callback
// has told the caller its id.
void ScriptedAdBackend::Answer(const std::string&, LoadCallback done, Outcome outcome) {
  AdLoadResult result;
  switch (outcome) {
    case Outcome::Ad:
      result.ad = table_.Add();
      result.response = "scripted ad " + std::to_string(result.ad);
      break;
    case Outcome::Fail: result.error = "scripted load failure"; break;
    case Outcome::NoSource:
      result.noSource = true;
      result.error = "no ad source";
      break;
  }
  Post([done = std::move(done), result] { done(result); });
}

bool ScriptedAdBackend::CanShow(int ad) const {
  const AdTable::Entry* entry = table_.Find(ad);
  return canShow_ && entry && !entry->shown;
}

void ScriptedAdBackend::Show(int ad, std::function<void()> onReward) {
  AdTable::Entry* entry = table_.Find(ad);
  if (!entry) return;
  entry->shown = true;
  entry->onReward = std::move(onReward);
  showing_ = ad;
  ++shows_;
}

void ScriptedAdBackend::SetClosedHandler(int ad, std::function<void()> handler) {
  if (AdTable::Entry* entry = table_.Find(ad)) entry->onClosed = std::move(handler);
}

void ScriptedAdBackend::SetFailedToOpenHandler(int ad, ErrorCallback handler) {
  if (AdTable::Entry* entry = table_.Find(ad)) entry->onFailed = std::move(handler);
}

void ScriptedAdBackend::Destroy(int ad) {
  if (!table_.Find(ad)) return;
  table_.Remove(ad);
  ++destroyed_;
}

void ScriptedAdBackend::Reward() {
  // The id is fixed now but looked up again when the answer runs, so an ad destroyed in between
  // gets no reward event.
  int ad = showing_;
  Post([this, ad] {
    if (AdTable::Entry* entry = table_.Find(ad); entry && entry->onReward) entry->onReward();
  });
}

void ScriptedAdBackend::Close() {
  int ad = showing_;
  // The handler is taken before it runs: it may destroy the ad it belongs to.
  Post([this, ad] {
    AdTable::Entry* entry = table_.Find(ad);
    if (!entry || !entry->onClosed) return;
    std::function<void()> handler = entry->onClosed;
    handler();
  });
}

void ScriptedAdBackend::FailToOpen(std::string error) {
  int ad = showing_;
  Post([this, ad, error = std::move(error)] {
    AdTable::Entry* entry = table_.Find(ad);
    if (!entry || !entry->onFailed) return;
    // The copy keeps the handler alive even if it destroys the ad whose entry stores it.
    ErrorCallback handler = entry->onFailed;
    handler(error);
  });
}

}  // namespace engine
