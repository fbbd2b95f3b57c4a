// The silent audio backend of headless runs and of machines without a sound device: it records every call
// and plays clips on the clock for as long as they last.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

// One call that reached the backend: a play, the stop of a playing voice, or a volume change of one.
struct AudioCall {
  enum class Kind { Play, Stop, Volume };
  Kind kind;
  std::string key;  // the clip's key
  bool music;
  float volume;  // Play and Volume
  bool loop;     // of the voice
  double time;   // Time::unscaledTime() of the call
};

// A clip lasts as long as its file says (WAV and Ogg headers are read). A key without a file can be given a
// length by SetClipLength, and is then played as if the file were there; a key with neither is missing. A
// file whose length cannot be read lasts the default length. A voice plays from its start for the clip's
// length on the unscaled clock (for ever when looping), until it is stopped or, for music, other music starts.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }

  void SetClipLength(std::string key, double seconds) { lengths_[std::move(key)] = seconds; }
  void SetDefaultLength(double seconds) { defaultLength_ = seconds; }

  const std::vector<AudioCall>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // How many plays of the key were asked for.
  int CountPlays(std::string_view key) const;
  // Voices playing now.
  int PlayingCount() const;

  std::unique_ptr<AudioClip> Load(const std::string& key, const std::string& path, AudioClip::Kind kind,
                                  std::string& error) override;
  void Free(AudioClip&) override {}
  int64_t Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int64_t voice) override;
  bool IsPlaying(int64_t voice) const override;
  void SetVolume(int64_t voice, float volume) override;
  void StopAll() override;
  void Upkeep() override;

 private:
  struct Voice {
    std::string key;
    bool music;
    double start;
    double length;
    bool loop;
    bool stopped = false;
  };
  bool Playing(const Voice& v) const;

  std::map<std::string, double, std::less<>> lengths_;
  double defaultLength_ = 1.0;
  std::vector<AudioCall> calls_;
  std::map<int64_t, Voice> voices_;
};

}  // namespace engine
