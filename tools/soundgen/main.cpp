// soundgen: the game's own sound, made by the build into the generated assets folder (a file of the same key
// in assets/ wins over it at run time).
//
//   soundgen cues OUT SOUNDFONT     every cue as OUT/Sound/<name>.ogg
//   soundgen music N OUT SOUNDFONT MIDI   track N (1-18) as OUT/Music/<NN>.ogg, its score as MIDI/<NN>.mid
//   soundgen check OUT              every file there, decoded: complete, peaks and levels as they should be
//   soundgen list                   the keys the set holds
//
// Everything is deterministic: the same generator and soundfont give the same bytes.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Cues.h"
#include "Midi.h"
#include "Music.h"
#include "Ogg.h"

namespace {

using namespace soundgen;

// The levels: cues at one loudness, music 6 dB under it, every peak under -1 dBFS once decoded.
constexpr float kCueLoudness = -16.0f;
constexpr float kMusicLoudness = -22.0f;
constexpr float kCeiling = -1.5f;
constexpr float kMaxPeak = -1.0f;
constexpr float kCueQuality = 0.2f;
constexpr float kMusicQuality = 0.0f;
// Quiet by nature: the silencing cue and the soft terrain sounds sit under the others.
float CueOffset(const std::string& name) {
  if (name == "SILENCE") return -6.0f;
  if (name.rfind("BG", 0) == 0) return -8.0f;
  if (name == "ACCEPT") return -4.0f;
  return 0.0f;
}

std::string TwoDigits(int n) {
  std::string text = std::to_string(n);
  if (n < 10) text.insert(text.begin(), '0');
  return text;
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path);
}

Buffer Mono(const Buffer& stereo) {
  Buffer out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return out;
}

int Cues(const std::string& out, const std::string& soundfont) {
  const std::string folder = out + "/Sound";
  if (!MakeFolder(folder)) {
    std::fprintf(stderr, "soundgen: cannot make %s\n", folder.c_str());
    return 1;
  }
  const std::vector<std::string>& names = CueNames();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex printing;
  auto work = [&] {
    for (size_t i; (i = next++) < names.size() && !failed;) {
      const std::string& name = names[i];
      std::string error;
      Buffer pcm;
      if (IsStinger(name)) {
        std::optional<Buffer> rendered = Render(ComposeStinger(name), soundfont, kRate, 1.0f, error);
        if (rendered) {
          pcm = Mono(*rendered);
          FinishCue(pcm, kRate);
        }
      } else {
        pcm = SynthesiseCue(name);
      }
      std::optional<Written> written;
      if (!pcm.empty()) {
        Normalise(pcm, 1, kRate, kCueLoudness + CueOffset(name), kCeiling, 6.0f);
        written = WriteChecked(folder + "/" + name + ".ogg", std::move(pcm), 1, kRate, kCueQuality, kMaxPeak, error);
      }
      if (!written) {
        std::lock_guard lock(printing);
        std::fprintf(stderr, "soundgen: %s: %s\n", name.c_str(), error.c_str());
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  const unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  if (failed) return 1;
  // The mark the build watches: written last, so it exists only over a complete set.
  std::ofstream(folder + "/.soundgen") << names.size() << " cues\n";
  return 0;
}

int Music(int number, const std::string& out, const std::string& soundfont, const std::string& midiFolder) {
  if (number < 1 || number > kTrackCount) {
    std::fprintf(stderr, "soundgen: no track %d\n", number);
    return 2;
  }
  const std::string folder = out + "/Music";
  if (!MakeFolder(folder) || !MakeFolder(midiFolder)) {
    std::fprintf(stderr, "soundgen: cannot make %s\n", folder.c_str());
    return 1;
  }
  Song song = ComposeTrack(number);
  std::vector<uint8_t> midi = MidiFile(song);
  std::ofstream(midiFolder + "/" + TwoDigits(number) + ".mid", std::ios::binary)
      .write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
  std::string error;
  std::optional<Buffer> pcm = Render(song, soundfont, kMusicRate, 4.0f, error);
  std::optional<Written> written;
  if (pcm) {
    Normalise(*pcm, 2, kMusicRate, kMusicLoudness, kCeiling, 4.0f);
    written = WriteChecked(folder + "/" + TwoDigits(number) + ".ogg", std::move(*pcm), 2, kMusicRate, kMusicQuality, kMaxPeak,
                           error);
  }
  if (!written) {
    std::fprintf(stderr, "soundgen: track %d: %s\n", number, error.c_str());
    return 1;
  }
  return 0;
}

// How long each track must last for its scene: the map's and the battles' 2 to 3 minutes, the others a
// minute and a half at least.
bool LongEnough(int number, double seconds) {
  const bool long_ = (number >= 5 && number <= 9);
  return long_ ? seconds >= 120 && seconds <= 185 : seconds >= 90 && seconds <= 185;
}

int Check(const std::string& out) {
  int problems = 0;
  auto problem = [&](const std::string& what) {
    std::fprintf(stderr, "soundgen check: %s\n", what.c_str());
    ++problems;
  };
  uintmax_t bytes = 0;
  std::vector<float> cueLevels, musicLevels;
  auto read = [&](const std::string& path, bool music, int number) {
    std::string error;
    std::optional<Decoded> d = ReadOgg(path, error);
    if (!d) return problem(error);
    bytes += std::filesystem::file_size(path);
    if (d->rate != (music ? kMusicRate : kRate)) problem(path + ": rate " + std::to_string(d->rate));
    const float peak = PeakDb(d->pcm);
    if (peak >= kMaxPeak) problem(path + ": peak " + std::to_string(peak) + " dBFS");
    const float loudness = ActiveLoudness(d->pcm, d->channels, d->rate);
    if (music) {
      musicLevels.push_back(loudness);
      if (!LongEnough(number, d->seconds)) problem(path + ": lasts " + std::to_string(d->seconds) + " s");
    } else if (CueOffset(std::filesystem::path(path).stem().string()) == 0.0f) {
      cueLevels.push_back(loudness);
    }
  };
  for (const std::string& name : CueNames()) read(out + "/Sound/" + name + ".ogg", false, 0);
  for (int n = 1; n <= kTrackCount; ++n) read(out + "/Music/" + TwoDigits(n) + ".ogg", true, n);
  auto median = [](std::vector<float> v) {
    if (v.empty()) return -120.0f;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const float cue = median(cueLevels), music = median(musicLevels);
  // Cues whose peaks held them under the common loudness (a click, a ping) may sit below it, never above.
  for (float l : cueLevels)
    if (l > kCueLoudness + 1.0f) problem("a cue is louder than the others: " + std::to_string(l) + " dB");
  for (float l : musicLevels)
    if (std::fabs(l - kMusicLoudness) > 1.5f) problem("a track is off the music level: " + std::to_string(l) + " dB");
  if (cue - music < 4.5f || cue - music > 7.5f) problem("music is not about 6 dB under the cues");
  std::printf("soundgen check: %zu cues and %d tracks, %.1f MB; cues %.1f dB, music %.1f dB (median active loudness)\n",
              CueNames().size(), kTrackCount, static_cast<double>(bytes) / 1e6, cue, music);
  return problems == 0 ? 0 : 1;
}

}  // namespace

namespace {

constexpr const char* kUsage =
    "usage: soundgen cues OUT SOUNDFONT | music N OUT SOUNDFONT MIDI | check OUT | list\n"
    "Makes the game's sound set: every cue (cues), one music track from its score (music), checks a made set\n"
    "for completeness, levels and lengths (check), or lists every cue and track key (list).\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  try {
    if (args.size() == 3 && args[0] == "cues") return Cues(args[1], args[2]);
    if (args.size() == 5 && args[0] == "music") return Music(std::stoi(args[1]), args[2], args[3], args[4]);
    if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    if (args.size() == 1 && args[0] == "list") {
      for (const std::string& name : CueNames()) std::printf("Sound/%s\n", name.c_str());
      for (int n = 1; n <= kTrackCount; ++n) std::printf("Music/%s  %s\n", TwoDigits(n).c_str(), TrackTitle(n).c_str());
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
