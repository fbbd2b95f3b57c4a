// The game's own sound set, made by the build (tools/soundgen): what the tests of whole runs check of the keys
// the game asked for and played.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/NullAudioBackend.h"

namespace testsupport {

// For a test's lifetime the build's sound set is not looked in, so the clips a test gives lengths to (and the
// keys it leaves silent) are the only ones there are.
class WithoutSoundSet {
 public:
  WithoutSoundSet() : saved_(engine::TextAssets::GeneratedRoot()) { engine::TextAssets::SetGeneratedRoot(""); }
  ~WithoutSoundSet() { engine::TextAssets::SetGeneratedRoot(saved_); }
  WithoutSoundSet(const WithoutSoundSet&) = delete;
  WithoutSoundSet& operator=(const WithoutSoundSet&) = delete;

 private:
  std::string saved_;
};

#ifdef GAME_HAS_SOUND_SET
// Whether this build made the sound set (it needs FluidSynth, libvorbis and the soundfont).
inline bool HasSoundSet() { return GAME_HAS_SOUND_SET; }
#endif

// The keys the recording backend was asked to play in the running app, sounds and music alike.
inline std::set<std::string> PlayedKeys() {
  std::set<std::string> keys;
  if (const engine::NullAudioBackend* recorder = engine::Audio::Recorder())
    for (const engine::AudioCall& c : recorder->calls())
      if (c.kind == engine::AudioCall::Kind::Play) keys.insert(c.key);
  return keys;
}

// Every sound and music key the running app has asked for so far has its file (none plays silent), and every
// key played is one of them.
inline void ExpectEveryAskedKeyHasAFile() {
  std::set<std::string> asked;
  for (bool music : {false, true})
    for (const auto& [key, path] : engine::Audio::AskedKeys(music)) {
      asked.insert(key);
      EXPECT_FALSE(path.empty()) << key << " has no file";
    }
  for (const std::string& key : PlayedKeys()) EXPECT_TRUE(asked.count(key)) << key << " played without a load";
}

}  // namespace testsupport
