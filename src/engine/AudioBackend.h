// What plays the audio: clips loaded from files and voices started, stopped and asked about.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"

namespace engine {

// Voices are the playbacks of clips, named by ids that are never reused in a run (0 names none). At most one
// music voice plays at a time: starting music ends the music that plays. Sounds mix freely.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // Loads the clip of the key from `path` (empty when no file was found). Nullptr, with the reason in `error`,
  // when it cannot be played.
  virtual std::unique_ptr<AudioClip> Load(const std::string& key, const std::string& path, AudioClip::Kind kind,
                                          std::string& error) = 0;
  // Frees the backend's data of a clip it loaded; the clip is dropped right after.
  virtual void Free(AudioClip& clip) = 0;

  // Starts the clip from its beginning at a volume in [0, 1], once or looping. The voice, or 0 when it could
  // not start.
  virtual int64_t Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int64_t voice) = 0;
  virtual bool IsPlaying(int64_t voice) const = 0;
  virtual void SetVolume(int64_t voice, float volume) = 0;
  virtual void StopAll() = 0;
  // Once a frame.
  virtual void Upkeep() {}

 protected:
  static int64_t NextVoice() {
    static int64_t next = 1;  // main thread only
    return next++;
  }
};

}  // namespace engine
