// A behaviour that plays one clip on its object: play from the start, stop, volume and loop.
#pragma once

#include <cstdint>

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {

// Plays only while enabled on an active object; disabling or destroying it stops its clip. A source without
// a clip (or whose clip is silent) plays nothing and is never playing.
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // A copy (Object::Instantiate) keeps the clip and settings, not the playback.
  AudioSource(const AudioSource& other);

  AudioClip* clip() const { return clip_.Get(); }
  // Changing the clip stops the one that plays.
  void SetClip(AudioClip* clip);
  float volume() const { return volume_; }
  // In [0, 1]; a playing clip follows at once.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // Taken by the next Play.
  void SetLoop(bool loop) { loop_ = loop; }

  // Plays the clip from its beginning, restarting it when it already plays.
  void Play();
  void Stop();
  bool isPlaying() const;

 protected:
  void OnDisable() override;

 private:
  Handle<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  int64_t voice_ = 0;
};

}  // namespace engine
