/*
 * Keeps at most one voice of a clip, known by an id where 0 means none. Starting goes through
 * Audio::Backend(), which may open a backend, while stopping and asking use only one already open.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

void AudioSource::SetClip(AudioClip* clip) {
  // The IsSet test lets SetClip(nullptr) still clear a handle that is set but whose clip is gone.
  if (clip_.Get() == clip && clip_.IsSet() == (clip != nullptr)) return;
  Stop();
  clip_ = Handle<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN would pass through clamp, so non-finite volumes become 0.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  // isPlaying() is true only with a backend open, so the pointer is not null here.
  if (isPlaying()) Audio::CurrentBackend()->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  Stop();
  AudioClip* c = clip_.Get();
  if (!c) return;
  if (AudioBackend* backend = Audio::Backend()) voice_ = backend->Play(*c, volume_, loop_);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  // Only a backend that exists can be playing this voice; never open one to stop nothing.
  if (AudioBackend* backend = Audio::CurrentBackend(); backend && backend->IsPlaying(voice_)) backend->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (voice_ == 0) return false;
  AudioBackend* backend = Audio::CurrentBackend();
  return backend && backend->IsPlaying(voice_);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
