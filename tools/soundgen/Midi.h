// Music as MIDI: a song of timed events, written out as a Standard MIDI File and rendered with FluidSynth and a
// General MIDI soundfont.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

constexpr int kTicksPerBeat = 480;

struct MidiEvent {
  int64_t tick;
  int order;  // among events of one tick: note-offs before controls before note-ons
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

class Song {
 public:
  explicit Song(float bpm) : bpm_(bpm) {}
  float bpm() const { return bpm_; }
  // General MIDI program of a channel (channel 9 is percussion), with its pan (0-127) and reverb send.
  void Program(int channel, int program, int pan = 64, int reverb = 60, int volume = 100);
  void Note(int channel, int64_t tick, int64_t length, int key, int velocity);
  void Control(int channel, int64_t tick, int controller, int value);
  // The channel's pitch bend, -8192 to 8191 (a whole tone either way at the default range).
  void Bend(int channel, int64_t tick, int value);
  int64_t EndTick() const { return end_; }
  // The song's events sorted for playing.
  std::vector<MidiEvent> Sorted() const;
  double Seconds(int64_t tick) const { return static_cast<double>(tick) * 60.0 / (bpm_ * kTicksPerBeat); }

 private:
  float bpm_;
  std::vector<MidiEvent> events_;
  int64_t end_ = 0;
};

// A format 0 file of the song (one track, its tempo first).
std::vector<uint8_t> MidiFile(const Song& song);

// Renders the song to interleaved stereo at `rate`, with `tail` seconds after the last event for the notes
// and the hall to ring out. Nothing when the soundfont does not load.
std::optional<Buffer> Render(const Song& song, const std::string& soundfont, int rate, float tail, std::string& error);

}  // namespace soundgen
