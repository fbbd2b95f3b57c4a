#include "engine/Audio.h"

#include <map>
#include <memory>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MixerAudioBackend.h"
#include "engine/NullAudioBackend.h"
#include "engine/PerApp.h"

namespace engine {
namespace {

// Order of the audio upkeep among the AfterLateUpdate systems.
constexpr int kUpkeepOrder = 900;

std::string& RootSetting() {
  static std::string root;
  return root;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  // Key (with a kind prefix) to clip; nullptr for a key that is silent.
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  // Every key asked for in this app, to the file it resolved to (empty when it has none); kept across backends.
  std::map<std::string, std::string, std::less<>> asked[2];

  void Install(App& app, std::shared_ptr<void> lifetime) {
    app.AddSystem(FramePhase::AfterLateUpdate, kUpkeepOrder, [this, lifetime] {
      if (backend) backend->Upkeep();
    });
  }

  // One line for the keys without a file, instead of one a key: a user's own set may lack many.
  ~AudioState() {
    Drop();
    for (AudioClip::Kind kind : {AudioClip::Kind::Sound, AudioClip::Kind::Music}) {
      size_t missing = 0;
      for (const auto& [key, path] : asked[Index(kind)]) missing += path.empty() ? 1 : 0;
      if (missing == 0) continue;
      const bool one = missing == 1;
      std::string what = kind == AudioClip::Kind::Music ? (one ? " music track has" : " music tracks have")
                                                        : (one ? " sound cue has" : " sound cues have");
      Log::Warning(std::to_string(missing) + what + " no file");
    }
  }

  static size_t Index(AudioClip::Kind kind) { return kind == AudioClip::Kind::Music ? 1 : 0; }

  void Drop() {
    if (!backend) return;
    backend->StopAll();
    for (auto& [key, clip] : clips)
      if (clip) backend->Free(*clip);
    clips.clear();
    backend.reset();
  }

  AudioBackend& Open() {
    if (backend) return *backend;
    App* app = App::Current();
    if (app && app->IsHeadless()) {
      backend = std::make_unique<NullAudioBackend>();
      return *backend;
    }
    OpenDevice();
    return *backend;
  }

  // The sound device, or the null backend (with one log line) when it does not open.
  bool OpenDevice() {
    std::string error;
    backend = MixerAudioBackend::Open(error);
    if (backend) return true;
    Log::Warning("no sound device (" + error + "): the game runs without sound");
    backend = std::make_unique<NullAudioBackend>();
    return false;
  }

  AudioClip* Load(std::string_view key, AudioClip::Kind kind) {
    std::string cacheKey = (kind == AudioClip::Kind::Music ? "music:" : "sound:") + std::string(key);
    if (auto it = clips.find(cacheKey); it != clips.end()) return it->second.get();
    AudioBackend& b = Open();
    std::unique_ptr<AudioClip> clip;
    const char* what = kind == AudioClip::Kind::Music ? "music" : "sound";
    if (!TextAssets::IsSafeRelativePath(key)) {
      Log::Warning(std::string("refused ") + what + " key outside the assets folder: " + std::string(key));
    } else {
      std::string error;
      std::string path = Audio::Find(key);
      clip = b.Load(std::string(key), path, kind, error);
      // A missing file is counted for the summary at the end; a file that is there and does not play is told.
      if (!clip && !path.empty())
        Log::Warning(std::string(what) + " \"" + std::string(key) + "\" is silent: " + error);
      asked[Index(kind)].emplace(std::string(key), path);
    }
    AudioClip* raw = clip.get();
    clips.emplace(std::move(cacheKey), std::move(clip));
    return raw;
  }

};

PerApp<AudioState>& State() {
  static PerApp<AudioState> state;
  return state;
}

std::string FindIn(const std::string& root, std::string_view key) {
  std::string base = Files::Join(root, key);
  if ((EndsWith(key, ".wav") || EndsWith(key, ".ogg")) && Files::FileExists(base)) return base;
  for (const char* ext : {".wav", ".ogg"})
    if (Files::FileExists(base + ext)) return base + ext;
  return {};
}

}  // namespace

std::string Audio::Find(std::string_view key) {
  if (!TextAssets::IsSafeRelativePath(key)) return {};
  std::string path = FindIn(Root(), key);
  if (path.empty() && !TextAssets::GeneratedRoot().empty()) path = FindIn(TextAssets::GeneratedRoot(), key);
  return path;
}

std::map<std::string, std::string> Audio::AskedKeys(bool music) {
  AudioState* s = State().Peek();
  if (!s) return {};
  const auto& asked = s->asked[music ? 1 : 0];
  return {asked.begin(), asked.end()};
}

void Audio::SetRoot(std::string root) { RootSetting() = std::move(root); }

std::string Audio::Root() { return RootSetting().empty() ? TextAssets::Root() : RootSetting(); }

AudioClip* Audio::LoadSound(std::string_view key) {
  AudioState* s = State().Get();
  return s ? s->Load(key, AudioClip::Kind::Sound) : nullptr;
}

AudioClip* Audio::LoadMusic(std::string_view key) {
  AudioState* s = State().Get();
  return s ? s->Load(key, AudioClip::Kind::Music) : nullptr;
}

AudioBackend* Audio::Backend() {
  AudioState* s = State().Get();
  return s ? &s->Open() : nullptr;
}

AudioBackend* Audio::CurrentBackend() {
  AudioState* s = State().Peek();
  return s ? s->backend.get() : nullptr;
}

NullAudioBackend* Audio::Recorder() { return dynamic_cast<NullAudioBackend*>(CurrentBackend()); }

NullAudioBackend* Audio::UseNullBackend() {
  AudioState* s = State().Get();
  if (!s) return nullptr;
  s->Drop();
  auto backend = std::make_unique<NullAudioBackend>();
  NullAudioBackend* raw = backend.get();
  s->backend = std::move(backend);
  return raw;
}

bool Audio::UseMixerBackend() {
  AudioState* s = State().Get();
  if (!s) return false;
  s->Drop();
  return s->OpenDevice();
}

}  // namespace engine
