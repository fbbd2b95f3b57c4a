/*
 * Plays clips through SDL_mixer and ties its channel numbers, which get reused, to voice numbers,
 * which callers hold. A sound's voice is recorded both ways, in channelVoice_ and voiceChannel_,
 * while music has one voice of its own in musicVoice_. Open is the only way to get a backend, and
 * the destructor takes down what Open set up in reverse order.
 */
#include "engine/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kFirstChannels = 32;

// Scales 0..1 to the mixer's integer range, so 0.5 gives half of MIX_MAX_VOLUME. The clamp matters
// below zero too: SDL_mixer takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; a missing Ogg one only makes Ogg clips fail
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  Uint16 format = 0;
  // The device may run with other settings than those asked for. Load needs the real ones, because
  // Mix_LoadWAV converts samples to the output format.
  Mix_QuerySpec(&backend->frequency_, &format, &backend->channels_);
  backend->bytesPerSample_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
  backend->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  StopAll();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioClip> MixerAudioBackend::Load(const std::string& key, const std::string& path,
                                                   AudioClip::Kind kind, std::string& error) {
  if (path.empty()) {
    error = "no file";
    return nullptr;
  }
  if (kind == AudioClip::Kind::Music) {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
      error = Mix_GetError();
      return nullptr;
    }
    // SDL_mixer reports an unknown duration as a negative number, which becomes 0 here.
    double length = std::max(0.0, Mix_MusicDuration(music));
    return std::make_unique<AudioClip>(key, kind, path, length, music);
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  // At 44100 Hz, stereo, 2 bytes a sample, a second takes 176400 bytes, so a chunk of 88200 bytes
  // lasts 0.5 s.
  double perSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
  double length = perSecond > 0 ? chunk->alen / perSecond : 0.0;
  return std::make_unique<AudioClip>(key, kind, path, length, chunk);
}

void MixerAudioBackend::Free(AudioClip& clip) {
  if (!clip.native()) return;
  if (clip.isMusic()) {
    Mix_FreeMusic(static_cast<Mix_Music*>(clip.native()));
  } else {
    Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.native()));
  }
}

// Returns the first silent channel. When all are busy it doubles their number and returns the
// first new one: 32 busy channels become 64 and the answer is 32. It gives -1 when the mixer adds
// none.
int MixerAudioBackend::FreeChannel() {
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  size_t had = channelVoice_.size();
  int now = Mix_AllocateChannels(static_cast<int>(std::max<size_t>(had * 2, kFirstChannels)));
  channelVoice_.resize(static_cast<size_t>(std::max(now, 0)), 0);
  return static_cast<size_t>(now) > had ? static_cast<int>(had) : -1;
}

// A finished sound keeps its channel here until that channel is reused, so a result of 0 or more
// does not mean it is still heard; IsPlaying also asks the mixer.
int MixerAudioBackend::ChannelOf(int64_t voice) const {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return -1;
  return channelVoice_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

int64_t MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  if (!clip.native()) return 0;
  if (clip.isMusic()) {
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(static_cast<Mix_Music*>(clip.native()), loop ? -1 : 0) != 0) return 0;
    musicVoice_ = NextVoice();
    return musicVoice_;
  }
  int ch = FreeChannel();
  if (ch < 0) return 0;
  Mix_Volume(ch, MixerVolume(volume));  // before the start, so the first samples are at the right volume
  if (Mix_PlayChannel(ch, static_cast<Mix_Chunk*>(clip.native()), loop ? -1 : 0) < 0) return 0;
  int64_t voice = NextVoice();
  // The channel's previous voice is forgotten, so a caller still holding it cannot stop or change
  // the new sound.
  voiceChannel_.erase(channelVoice_[static_cast<size_t>(ch)]);
  channelVoice_[static_cast<size_t>(ch)] = voice;
  voiceChannel_[voice] = ch;
  return voice;
}

void MixerAudioBackend::Stop(int64_t voice) {
  // musicVoice_ is 0 when no music was started, so voice 0 must be kept from matching it.
  if (voice != 0 && voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudioBackend::IsPlaying(int64_t voice) const {
  if (voice == 0) return false;
  if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::SetVolume(int64_t voice, float volume) {
  if (voice != 0 && voice == musicVoice_) {
    Mix_VolumeMusic(MixerVolume(volume));
  } else if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_Volume(ch, MixerVolume(volume));
  }
}

void MixerAudioBackend::StopAll() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  musicVoice_ = 0;
}

}  // namespace engine
