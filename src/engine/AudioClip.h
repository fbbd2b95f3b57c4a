// A loaded sound or music clip known by its asset key; the audio service owns it for the app's life.
#pragma once

#include <optional>
#include <string>

#include "engine/Handle.h"

namespace engine {

// Hold a clip across frames by Handle<AudioClip>: clips go when the app goes or the audio backend changes.
class AudioClip : public Tracked {
 public:
  enum class Kind { Sound, Music };

  // `native` is the backend's own data (none for the null backend); the backend frees it.
  AudioClip(std::string key, Kind kind, std::string path, double length, void* native = nullptr)
      : key_(std::move(key)), path_(std::move(path)), kind_(kind), length_(length), native_(native) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& key() const { return key_; }
  Kind kind() const { return kind_; }
  bool isMusic() const { return kind_ == Kind::Music; }
  // The file it was loaded from; empty for a clip the null backend simulates without a file.
  const std::string& path() const { return path_; }
  // Seconds one pass lasts; 0 when unknown.
  double length() const { return length_; }
  void* native() const { return native_; }

  // The length in seconds of a WAV or Ogg (Vorbis or Opus) file, read from its headers without decoding it;
  // nothing when the file is missing or its headers cannot be read.
  static std::optional<double> ReadFileLength(const std::string& path);

 private:
  std::string key_;
  std::string path_;
  Kind kind_;
  double length_;
  void* native_;
};

}  // namespace engine
