// The audio backend of the window game: SDL_mixer on the default sound device.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

// Sounds are decoded into memory and mixed on channels (more are added when all are busy); music is streamed,
// one track at a time.
class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the device; nullptr, with the reason in `error`, when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string_view name() const override { return "SDL_mixer"; }
  std::unique_ptr<AudioClip> Load(const std::string& key, const std::string& path, AudioClip::Kind kind,
                                  std::string& error) override;
  void Free(AudioClip& clip) override;
  int64_t Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int64_t voice) override;
  bool IsPlaying(int64_t voice) const override;
  void SetVolume(int64_t voice, float volume) override;
  void StopAll() override;

 private:
  MixerAudioBackend() = default;
  int FreeChannel();
  int ChannelOf(int64_t voice) const;

  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerSample_ = 2;
  std::vector<int64_t> channelVoice_;  // the voice each channel plays or last played
  std::unordered_map<int64_t, int> voiceChannel_;
  int64_t musicVoice_ = 0;
};

}  // namespace engine
