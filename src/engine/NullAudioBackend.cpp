/*
 * Simulates playback without sound: Play notes when a voice began, and Playing works out from the
 * unscaled clock whether it is still going. Play, Stop and SetVolume are logged in calls_, which
 * stays until ClearCalls. Upkeep drops ended voices from voices_, and the lookups treat a voice
 * that is gone like one that has ended.
 */
#include "engine/NullAudioBackend.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {
namespace {
// Clock sums of 1/60 carry rounding; a voice this close to its end counts as ended.
constexpr double kEndTolerance = 1e-9;
}  // namespace

int NullAudioBackend::CountPlays(std::string_view key) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [key](const AudioCall& c) {
    return c.kind == AudioCall::Kind::Play && c.key == key;
  }));
}

int NullAudioBackend::PlayingCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [this](const auto& v) { return Playing(v.second); }));
}

std::unique_ptr<AudioClip> NullAudioBackend::Load(const std::string& key, const std::string& path, AudioClip::Kind kind,
                                                  std::string& error) {
  // A path takes precedence: lengths set by key are looked up only when it is empty.
  if (!path.empty()) {
    double length = AudioClip::ReadFileLength(path).value_or(defaultLength_);
    return std::make_unique<AudioClip>(key, kind, path, length);
  }
  auto known = lengths_.find(key);
  if (known == lengths_.end()) {
    error = "no file";
    return nullptr;
  }
  return std::make_unique<AudioClip>(key, kind, std::string(), known->second);
}

int64_t NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  double now = Time::unscaledTime();
  calls_.push_back({AudioCall::Kind::Play, clip.key(), clip.isMusic(), volume, loop, now});
  // Mirrors the one-track limit of music. The tracks replaced here get no Stop entry in calls_.
  if (clip.isMusic())
    for (auto& [id, v] : voices_)
      if (v.music) v.stopped = true;
  int64_t id = NextVoice();
  voices_[id] = Voice{clip.key(), clip.isMusic(), now, clip.length(), loop};
  return id;
}

void NullAudioBackend::Stop(int64_t voice) {
  auto it = voices_.find(voice);
  // Stopping an unknown or ended voice leaves no entry, so each logged Stop ended something.
  if (it == voices_.end() || !Playing(it->second)) return;
  calls_.push_back(
      {AudioCall::Kind::Stop, it->second.key, it->second.music, 0.0f, it->second.loop, Time::unscaledTime()});
  it->second.stopped = true;
}

bool NullAudioBackend::Playing(const Voice& v) const {
  if (v.stopped) return false;
  // A 0.5 s clip started at 10.0 plays until the clock is about 10.5. A looping clip of length 0
  // counts as not playing.
  return v.loop ? v.length > 0 : Time::unscaledTime() - v.start < v.length - kEndTolerance;
}

bool NullAudioBackend::IsPlaying(int64_t voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Playing(it->second);
}

void NullAudioBackend::SetVolume(int64_t voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Playing(it->second)) return;
  // The volume goes only into the log; the voice itself keeps none.
  calls_.push_back(
      {AudioCall::Kind::Volume, it->second.key, it->second.music, volume, it->second.loop, Time::unscaledTime()});
}

void NullAudioBackend::StopAll() {
  for (auto& [id, v] : voices_) v.stopped = true;
}

void NullAudioBackend::Upkeep() {
  std::erase_if(voices_, [this](const auto& v) { return !Playing(v.second); });
}

}  // namespace engine
