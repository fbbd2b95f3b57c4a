// The audio service: clips loaded by key from the assets folder, and the backend that plays them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"

namespace engine {

class NullAudioBackend;

// A key such as "Sound/HIT01" names the file "<root>/Sound/HIT01.wav" or ".ogg" (or the key itself when it
// ends in one of those), looked for in the packaged root and then in the folder the build's sound generator
// writes (TextAssets::GeneratedRoot()), so a packaged file always wins. Keys that would leave the root
// (absolute, "..", backslashes) are refused. A clip that is missing, refused or cannot be decoded is silent:
// its load gives nullptr and the answer is kept, so the files are looked for once per key and app. A refused
// key or a file that does not decode is logged at once; the keys without a file are counted, and one line at
// the app's end tells how many ("12 sound cues have no file").
//
// The backend is chosen on first use: the null backend in a headless app, else the SDL_mixer device, or the
// null backend (with one log line) when no device opens. Clips and voices belong to the running app.
class Audio {
 public:
  // The folder the keys resolve in; empty (the default) means the packaged assets folder TextAssets::Root().
  static void SetRoot(std::string root);
  static std::string Root();
  // The file a key resolves to, the packaged one first; empty when neither folder has one.
  static std::string Find(std::string_view key);
  // The sound (or music) keys loaded so far in the running app, each with the file it resolved to (empty for
  // none).
  static std::map<std::string, std::string> AskedKeys(bool music);

  // A sound effect, decoded into memory; nullptr when it is silent.
  static AudioClip* LoadSound(std::string_view key);
  // A music track, streamed when played; nullptr when it is silent.
  static AudioClip* LoadMusic(std::string_view key);

  // The backend of the running app, opened on first use; nullptr when no app runs.
  static AudioBackend* Backend();
  // The backend if it is open, without opening one.
  static AudioBackend* CurrentBackend();
  // The null backend when it is the one in use, for tests to read what was played.
  static NullAudioBackend* Recorder();

  // Switch backends (every voice stops and every clip loaded so far is dropped).
  static NullAudioBackend* UseNullBackend();
  // True when the device opened; otherwise the null backend is used and the reason is logged.
  static bool UseMixerBackend();
};

}  // namespace engine
