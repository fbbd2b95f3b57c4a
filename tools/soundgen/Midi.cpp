/*
 * Gathers a song's MIDI messages and turns them into the bytes of a MIDI file or into sound.
 * Program, Note, Control and Bend append in call order, so parts may be written one after another
 * without regard to time. MidiFile and Render both read the song through Sorted, which lets them
 * walk it once, forward in time, with the song itself left unchanged.
 */
#include "Midi.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace soundgen {

// All four messages go in at tick 0 with order 1, so they sort ahead of the note-ons there even
// when Program is called after Note.
void Song::Program(int channel, int program, int pan, int reverb, int volume) {
  const uint8_t ch = static_cast<uint8_t>(channel);
  events_.push_back({0, 1, static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(program), 0});
  Control(channel, 0, 10, pan);
  Control(channel, 0, 91, reverb);
  Control(channel, 0, 7, volume);
}

// A key outside 0-127 drops the whole note, on and off together. The length must be above zero: at
// zero the off (order 0) would sort before its own on (order 2) and the key would stay down.
void Song::Note(int channel, int64_t tick, int64_t length, int key, int velocity) {
  if (key < 0 || key > 127) return;
  const uint8_t ch = static_cast<uint8_t>(channel);
  // The floor is 1 because a MIDI note-on with velocity 0 means note-off.
  velocity = std::clamp(velocity, 1, 127);
  events_.push_back({tick, 2, static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
  events_.push_back({tick + length, 0, static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(key), 0});
  // Notes alone move the end; a control or bend placed later does not lengthen the song.
  end_ = std::max(end_, tick + length);
}

void Song::Control(int channel, int64_t tick, int controller, int value) {
  events_.push_back({tick, 1, static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller),
                     static_cast<uint8_t>(std::clamp(value, 0, 127))});
}

void Song::Bend(int channel, int64_t tick, int value) {
  // Shifts the signed bend into MIDI's 14 bits, sent low seven first: 0 becomes 8192, which goes
  // out as 0 and 64.
  const int v = std::clamp(value, -8192, 8191) + 8192;
  events_.push_back({tick, 1, static_cast<uint8_t>(0xE0 | channel), static_cast<uint8_t>(v & 0x7F),
                     static_cast<uint8_t>(v >> 7)});
}

std::vector<MidiEvent> Song::Sorted() const {
  std::vector<MidiEvent> sorted = events_;
  // The sort has to be stable so that messages equal in tick and order, such as a program change
  // and its controls, stay in call order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  return sorted;
}

namespace {

// Seven bits to a byte, gathered lowest first and then written backwards, with the top bit set on
// all but the last byte: 480 comes out as 0x83 0x60.
void PutVarLen(std::vector<uint8_t>& out, uint64_t v) {
  uint8_t bytes[10];
  int n = 0;
  bytes[n++] = static_cast<uint8_t>(v & 0x7F);
  while ((v >>= 7) != 0) bytes[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(bytes[--n]);
}

void PutBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> MidiFile(const Song& song) {
  std::vector<uint8_t> track;
  // MIDI stores tempo as microseconds per beat, 500000 at 120 bpm.
  const uint32_t microsPerBeat = static_cast<uint32_t>(std::lround(60000000.0 / song.bpm()));
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
  PutBig(track, microsPerBeat, 3);
  int64_t last = 0;
  for (const MidiEvent& e : song.Sorted()) {
    PutVarLen(track, static_cast<uint64_t>(e.tick - last));
    last = e.tick;
    track.push_back(e.status);
    track.push_back(e.data1);
    // A program change carries one data byte; a second would be read as the next delta time.
    if ((e.status & 0xF0) != 0xC0) track.push_back(e.data2);
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  PutBig(out, 6, 4);
  PutBig(out, 0, 2);
  PutBig(out, 1, 2);
  PutBig(out, kTicksPerBeat, 2);
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  // The track is built before the header because its byte count has to stand in front of it.
  PutBig(out, static_cast<uint32_t>(track.size()), 4);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

std::optional<Buffer> Render(const Song& song, const std::string& soundfont, int rate, float tail, std::string& error) {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_settings_setint(settings, "synth.polyphony", 256);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setnum(settings, "synth.gain", 0.4);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth || fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    error = "cannot load the soundfont " + soundfont;
    return std::nullopt;
  }
  fluid_synth_set_reverb_group_roomsize(synth, -1, 0.6);
  fluid_synth_set_reverb_group_damp(synth, -1, 0.4);
  fluid_synth_set_reverb_group_width(synth, -1, 0.9);
  fluid_synth_set_reverb_group_level(synth, -1, 0.5);

  const std::vector<MidiEvent> events = song.Sorted();
  const int64_t total = static_cast<int64_t>((song.Seconds(song.EndTick()) + tail) * rate);
  Buffer out(static_cast<size_t>(total) * 2, 0.0f);
  std::vector<float> left, right;
  int64_t done = 0;
  // Fills `out` up to frame `until`, in blocks of at most 4096 frames. The cap at `total` keeps a
  // late control from writing past the buffer, and a frame already reached makes the call do
  // nothing.
  auto renderTo = [&](int64_t until) {
    until = std::min(until, total);
    while (done < until) {
      int n = static_cast<int>(std::min<int64_t>(until - done, 4096));
      left.assign(static_cast<size_t>(n), 0.0f);
      right.assign(static_cast<size_t>(n), 0.0f);
      fluid_synth_write_float(synth, n, left.data(), 0, 1, right.data(), 0, 1);
      for (int i = 0; i < n; ++i) {
        out[static_cast<size_t>(done + i) * 2] = left[static_cast<size_t>(i)];
        out[static_cast<size_t>(done + i) * 2 + 1] = right[static_cast<size_t>(i)];
      }
      done += n;
    }
  };
  for (const MidiEvent& e : events) {
    // Sound up to the event is rendered before the synth hears of it. At 120 bpm and 32000 Hz,
    // tick 480 falls on frame 16000.
    renderTo(static_cast<int64_t>(song.Seconds(e.tick) * rate));
    const int ch = e.status & 0x0F;
    switch (e.status & 0xF0) {
      case 0x90: fluid_synth_noteon(synth, ch, e.data1, e.data2); break;
      case 0x80: fluid_synth_noteoff(synth, ch, e.data1); break;
      case 0xB0: fluid_synth_cc(synth, ch, e.data1, e.data2); break;
      case 0xC0: fluid_synth_program_change(synth, ch, e.data1); break;
      case 0xE0: fluid_synth_pitch_bend(synth, ch, e.data1 | (e.data2 << 7)); break;
      default: break;
    }
  }
  renderTo(total);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return out;
}

}  // namespace soundgen
