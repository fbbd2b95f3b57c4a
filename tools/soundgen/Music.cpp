/*
 * Composes the numbered tracks and three short cues as Songs of notes on five-note scales. For a
 * track, Compose takes a Style from the table, draws themes with Phrase, varies them with Answer
 * and plays them through PlayMelody, then lays pads, bass, pluck and drums under them bar by bar.
 * Pitch travels as a scale degree until Key turns it into a MIDI key. One Rng runs through the
 * whole piece, so adding, dropping or reordering a draw changes everything drawn after it. The
 * cues are written out note by note and draw nothing.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <vector>

namespace soundgen {
namespace {

// General MIDI programs (counted from 0) the pieces are scored for.
namespace gm {
constexpr int kDulcimer = 15;  // the hammered yangqin
constexpr int kNylon = 24;
constexpr int kCello = 42;
constexpr int kContrabass = 43;
constexpr int kPizzicato = 45;
constexpr int kHarp = 46;
constexpr int kTimpani = 47;
constexpr int kStrings = 48;
constexpr int kSlowStrings = 49;
constexpr int kFlute = 73;  // the dizi
constexpr int kPanFlute = 75;
constexpr int kShakuhachi = 77;  // the xiao
constexpr int kShamisen = 106;   // the pipa's plucked bite
constexpr int kKoto = 107;       // the guzheng
constexpr int kFiddle = 110;     // the erhu
constexpr int kShanai = 111;     // the suona
constexpr int kTaiko = 116;
}  // namespace gm

// Percussion keys of channel 10.
namespace perc {
constexpr int kKick = 35;
constexpr int kLowFloorTom = 41;
constexpr int kHighFloorTom = 43;
constexpr int kLowTom = 45;
constexpr int kLowMidTom = 47;
constexpr int kHighTom = 50;
constexpr int kCrash = 49;
constexpr int kChinaCymbal = 52;
constexpr int kSplash = 55;
constexpr int kHighWood = 76;
constexpr int kLowWood = 77;
constexpr int kTriangle = 81;
}  // namespace perc

// Channels count from 0 here, so kDrums at 9 is the channel 10 of the percussion keys above.
// General MIDI keeps a drum kit there, which is why Compose sets its reverb and volume but no
// instrument.
constexpr int kLead = 0, kLead2 = 1, kPluck = 2, kPad = 3, kBass = 4, kTimpaniCh = 7, kTaikoCh = 8, kDrums = 9;

// The five modes, as semitones above their tonic: gong, shang, jue, zhi, yu.
constexpr std::array<std::array<int, 5>, 5> kModes{{
    {0, 2, 4, 7, 9},
    {0, 2, 5, 7, 10},
    {0, 3, 5, 8, 10},
    {0, 2, 5, 7, 9},
    {0, 3, 5, 7, 10},
}};
// The values index the rows of kModes, so the two must stay in the same order.
enum Mode { kGong, kShang, kJue, kZhi, kYu };
enum Drums { kNone, kLight, kMarch, kBattle, kTense };

// Everything that sets one track apart from another. The five instruments are General MIDI
// programs, and `seconds` is a target that Compose rounds to whole bars, not an exact length.
struct Style {
  const char* title;
  float bpm;
  Mode mode;
  int tonic;  // MIDI key of the tonic in the melody's octave
  float seconds;
  int lead, lead2, pluck, pad, bass;
  Drums drums;
  float density;  // 0: long held notes; 1: running quavers
};

// Row n - 1 is track n. The number also feeds the seed, so moving a row to another place gives it
// a different tune as well as a different number.
const Style kTracks[kTrackCount] = {
    {"prelude of the central plains", 76, kZhi, 62, 100, gm::kFlute, gm::kFiddle, gm::kKoto, gm::kSlowStrings,
     gm::kCello, kLight, 0.4f},
    {"the court at Luoyang", 84, kGong, 65, 100, gm::kDulcimer, gm::kPanFlute, gm::kHarp, gm::kStrings,
     gm::kPizzicato, kLight, 0.5f},
    {"the river of years", 63, kYu, 69, 120, gm::kShakuhachi, gm::kFiddle, gm::kKoto, gm::kSlowStrings, gm::kCello,
     kNone, 0.25f},
    {"heroes of the realm", 92, kGong, 62, 120, gm::kStrings, gm::kFlute, gm::kKoto, gm::kSlowStrings,
     gm::kContrabass, kMarch, 0.5f},
    {"clash of armies", 132, kYu, 64, 150, gm::kShanai, gm::kStrings, gm::kShamisen, gm::kStrings, gm::kContrabass,
     kBattle, 0.75f},
    {"the field of banners", 140, kShang, 67, 165, gm::kFiddle, gm::kShanai, gm::kKoto, gm::kStrings,
     gm::kContrabass, kBattle, 0.8f},
    {"roads of the nine provinces", 100, kZhi, 60, 140, gm::kFlute, gm::kStrings, gm::kDulcimer, gm::kSlowStrings,
     gm::kCello, kMarch, 0.55f},
    {"across the passes", 96, kShang, 62, 150, gm::kPanFlute, gm::kFiddle, gm::kShamisen, gm::kStrings,
     gm::kPizzicato, kMarch, 0.5f},
    {"the long march", 108, kGong, 70, 160, gm::kShanai, gm::kFlute, gm::kKoto, gm::kStrings, gm::kCello, kMarch,
     0.6f},
    {"spring ploughing", 88, kGong, 67, 110, gm::kFlute, gm::kDulcimer, gm::kKoto, gm::kSlowStrings, gm::kPizzicato,
     kLight, 0.5f},
    {"summer rains", 96, kZhi, 69, 110, gm::kPanFlute, gm::kKoto, gm::kHarp, gm::kStrings, gm::kPizzicato, kLight,
     0.55f},
    {"autumn harvest moon", 72, kShang, 64, 120, gm::kFiddle, gm::kShakuhachi, gm::kKoto, gm::kSlowStrings,
     gm::kCello, kLight, 0.35f},
    {"winter snow on the walls", 60, kYu, 62, 120, gm::kShakuhachi, gm::kDulcimer, gm::kHarp, gm::kSlowStrings,
     gm::kCello, kNone, 0.25f},
    {"affairs of state", 80, kJue, 66, 110, gm::kDulcimer, gm::kFlute, gm::kShamisen, gm::kStrings, gm::kCello,
     kLight, 0.45f},
    {"the pavilion by the lake", 70, kGong, 63, 100, gm::kPanFlute, gm::kKoto, gm::kHarp, gm::kSlowStrings,
     gm::kCello, kNone, 0.35f},
    {"hall of the rulers", 84, kYu, 60, 100, gm::kShanai, gm::kFiddle, gm::kKoto, gm::kStrings, gm::kContrabass,
     kMarch, 0.45f},
    {"before the battle", 112, kYu, 69, 120, gm::kFiddle, gm::kShakuhachi, gm::kShamisen, gm::kStrings,
     gm::kContrabass, kTense, 0.6f},
    {"the realm united", 80, kGong, 62, 150, gm::kFlute, gm::kFiddle, gm::kKoto, gm::kSlowStrings, gm::kCello,
     kLight, 0.45f},
};

constexpr int64_t kBeat = kTicksPerBeat;
// 240 ticks, so the halves, quarters and eighths of it used below for semiquavers, grace notes and
// gaps all come out whole (120, 60 and 30).
constexpr int64_t kEighth = kBeat / 2;
constexpr int64_t kBar = 4 * kBeat;

// The key of scale step `degree` (0 the tonic, 5 the tonic an octave up, negative below).
int Key(const Style& s, int degree) {
  const auto& mode = kModes[static_cast<size_t>(s.mode)];
  // Rounds the octave down for negative degrees, where plain division would round towards zero and
  // leave a negative index. Degree -1 gives octave -1 and step 4, the top scale note of the octave
  // below; -5 gives octave -1 and step 0, the tonic itself.
  int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
  int step = degree - octave * 5;
  return s.tonic + 12 * octave + mode[static_cast<size_t>(step)];
}

// A melody note still free of any key: start and length are in ticks, and the degree may lie in
// any octave. Themes can therefore be shifted in time or dropped an octave (5 degrees) before they
// are played.
struct Note {
  int64_t start, length;
  int degree;
};

// One bar's rhythm in quavers.
std::vector<int> Rhythm(Rng& rng, float density) {
  // Each row must add up to 8 quavers. Phrase starts every bar on its own bar line, so a longer
  // row would overlap the next bar and a shorter one would leave a hole.
  static const std::vector<std::vector<int>> kSlow = {{8}, {4, 4}, {6, 2}, {4, 2, 2}, {3, 1, 4}};
  static const std::vector<std::vector<int>> kMid = {{2, 2, 4}, {3, 1, 2, 2}, {2, 2, 2, 2}, {4, 2, 2}, {2, 1, 1, 4}};
  static const std::vector<std::vector<int>> kFast = {
      {1, 1, 2, 2, 2}, {1, 1, 1, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 1, 1, 1, 1, 2}, {3, 1, 1, 1, 2}};
  float r = rng.Unit();
  // Density moves both thresholds. At 0.5 a draw below 0.35 is slow, below 0.9 mid and the rest
  // fast. At 0.25 the second threshold is 1.025, so fast bars never come; at 0.8 the first is
  // below zero, so slow ones never do.
  const auto& pool = r < 1.0f - density * 1.3f ? kSlow : r < 1.15f - density * 0.5f ? kMid : kFast;
  return pool[static_cast<size_t>(rng.Int(0, static_cast<int>(pool.size())))];
}

// A phrase of `bars` bars from `at`, walking the scale from `from` and closing on `cadence`.
std::vector<Note> Phrase(Rng& rng, const Style& s, int64_t at, int bars, int from, int cadence, int low, int high) {
  std::vector<Note> notes;
  int degree = from;
  for (int b = 0; b < bars; ++b) {
    // The last bar is drawn at half density, so a phrase tends to settle on longer notes as it
    // closes.
    std::vector<int> rhythm = Rhythm(rng, b == bars - 1 ? s.density * 0.5f : s.density);
    int64_t t = at + b * kBar;
    for (int q : rhythm) {
      static const int kSteps[] = {-3, -2, -1, -1, -1, 0, 1, 1, 1, 2, 3};
      // Six of the eleven steps move by a single degree, so the line mostly walks and seldom
      // leaps. The clamp keeps it inside the range, and at an edge an outward step repeats the
      // note.
      degree = std::clamp(degree + kSteps[rng.Int(0, 11)], low, high);
      notes.push_back({t, q * kEighth, degree});
      t += q * kEighth;
    }
  }
  // The close: the last note lands on the cadence, the one before it a step away.
  if (notes.size() >= 2) {
    // These two degrees replace what the walk chose, after the clamp, so the neighbour of a
    // cadence at the edge of the range may lie one step outside it. Rhythm is left alone.
    notes[notes.size() - 2].degree = cadence + (rng.Chance(0.5f) ? 1 : -1);
    notes.back().degree = cadence;
  }
  return notes;
}

// A phrase that opens as `model` does and goes its own way for the rest.
std::vector<Note> Answer(Rng& rng, const Style& s, const std::vector<Note>& model, int64_t shift, int bars,
                         int cadence, int low, int high) {
  std::vector<Note> notes;
  // The split is measured from the model's own first note, so a model already moved to its place
  // in the song works as well as one at tick 0. With four bars, two are copied and two are new.
  int64_t half = model.empty() ? 0 : model.front().start + (bars / 2) * kBar;
  int last = 0;
  for (const Note& n : model)
    if (n.start < half) {
      notes.push_back({n.start + shift, n.length, n.degree});
      last = n.degree;
    }
  // The walk goes on from the last copied degree, which joins the new half to the old without a
  // jump beyond the usual step. `shift` is added here too, so both halves move together.
  std::vector<Note> rest = Phrase(rng, s, half + shift, bars - bars / 2, last, cadence, low, high);
  notes.insert(notes.end(), rest.begin(), rest.end());
  return notes;
}

void PlayMelody(Song& song, Rng& rng, const Style& s, int channel, const std::vector<Note>& notes, int velocity,
                bool ornaments, bool slides = false) {
  for (const Note& n : notes) {
    int v = velocity + rng.Int(-8, 9) + (n.start % kBar == 0 ? 8 : 0);
    // A little silence before the next note, so that repeated keys are heard as separate strokes:
    // 60 ticks after a note of a beat or more, 30 after a shorter one.
    int64_t gap = n.length >= kBeat ? kEighth / 4 : kEighth / 8;
    bool grace = ornaments;
    // The fiddle slides into a long note from a semitone under it, as the erhu does.
    if (slides && n.length >= kBeat && rng.Chance(0.4f)) {
      // Five bends over 120 ticks climb from -4096 to 0. At the default range of a whole tone that
      // is a semitone low up to true pitch.
      for (int i = 0; i <= 4; ++i) song.Bend(channel, n.start + i * kEighth / 8, -4096 + i * 1024);
      song.Bend(channel, n.start + n.length - gap, 0);
      grace = false;  // no grace note on top of a slide
    }
    // A grace note from the step above, as the flutes and fiddles ornament a long note.
    if (grace && n.length >= kBeat && n.start >= kEighth && rng.Chance(0.3f)) {
      // It takes the 60 ticks before the main note and ends as that one begins. The test on the
      // start keeps it from falling before tick 0.
      song.Note(channel, n.start - kEighth / 4, kEighth / 4, Key(s, n.degree + 1), v - 15);
    }
    song.Note(channel, n.start, n.length - gap, Key(s, n.degree), v);
  }
}

// The plucked strings: a broken chord on the bar's root, or the melody doubled an octave down on the beats.
void PlayPluck(Song& song, Rng& rng, const Style& s, int64_t at, int root, int velocity, bool fast) {
  static const int kShapes[][8] = {{0, 2, 5, 2, 7, 5, 2, 5}, {0, 5, 2, 5, 0, 5, 7, 5}, {0, 2, 3, 5, 7, 5, 3, 2}};
  const int* shape = kShapes[rng.Int(0, 3)];
  // Either way the figure fills one bar: 16 notes of 120 ticks or 8 of 240. The fast form goes
  // through the eight-note shape twice.
  const int64_t step = fast ? kEighth / 2 : kEighth;
  const int count = fast ? 16 : 8;
  for (int i = 0; i < count; ++i) {
    int v = velocity + (i % 4 == 0 ? 10 : 0) + rng.Int(-6, 7);
    // Each note is held for three steps, so neighbours ring into one another as on open strings.
    // The -5 sets the figure an octave below the melody's register.
    song.Note(kPluck, at + i * step, step * 3, Key(s, root - 5 + shape[i % 8]), v);
  }
}

// Adds one bar of percussion from `at`. `barInPhrase` runs 0 to 3, and bar 3 brings the fill in
// the march, battle and tense patterns. `energy` is added to most velocities and may be negative;
// Song::Note clamps sums that run past 127.
void PlayDrums(Song& song, Rng& rng, const Style& s, int64_t at, int barInPhrase, bool sectionStart, int energy) {
  // Strokes on the kit vary by up to 6 either way. The taiko and timpani below go straight to
  // Song::Note and draw nothing.
  auto hit = [&](int key, int64_t t, int v) { song.Note(kDrums, at + t, kEighth, key, v + rng.Int(-6, 7)); };
  switch (s.drums) {
    case kNone: break;
    case kLight:
      hit(perc::kHighWood, 1 * kBeat, 50 + energy);
      hit(perc::kLowWood, 3 * kBeat, 55 + energy);
      if (barInPhrase % 2 == 1) hit(perc::kTriangle, 3 * kBeat + kEighth, 40 + energy);
      if (sectionStart) hit(perc::kChinaCymbal, 0, 60 + energy);
      break;
    case kMarch:
      hit(perc::kLowFloorTom, 0, 80 + energy);
      hit(perc::kLowFloorTom, 2 * kBeat, 75 + energy);
      for (int e = 1; e < 8; e += 2) hit(perc::kHighWood, e * kEighth, 45 + energy);
      hit(perc::kHighFloorTom, 3 * kBeat + kEighth, 65 + energy);
      if (sectionStart) hit(perc::kChinaCymbal, 0, 85 + energy);
      // The fill runs down the toms over the last two beats, keys 47, 45, 43 and 41, growing
      // louder by 5 a stroke.
      if (barInPhrase == 3)
        for (int e = 0; e < 4; ++e) hit(perc::kLowMidTom - e * 2, 2 * kBeat + e * kEighth, 70 + e * 5 + energy);
      break;
    case kBattle: {
      // Stroke weights for the bar's sixteen semiquavers, 0 being a rest. Weight 3 takes the
      // deeper key 41, the others 45, and velocity is 55 plus 15 per weight: 70, 85 or 100 before
      // energy.
      static const int kPattern[16] = {3, 0, 1, 1, 2, 0, 1, 0, 3, 0, 1, 2, 2, 1, 1, 1};
      for (int i = 0; i < 16; ++i)
        if (kPattern[i])
          song.Note(kTaikoCh, at + i * kEighth / 2, kEighth, kPattern[i] == 3 ? 41 : 45, 55 + 15 * kPattern[i] + energy);
      hit(perc::kKick, 0, 95 + energy);
      hit(perc::kKick, 2 * kBeat, 85 + energy);
      if (barInPhrase % 2 == 0) hit(perc::kChinaCymbal, 0, 80 + energy);
      if (sectionStart) hit(perc::kCrash, 0, 100);
      // Semiquavers over the last two beats: even strokes step down from key 45 to 39, and odd
      // ones stay on the high tom.
      if (barInPhrase == 3)
        for (int e = 0; e < 8; ++e)
          hit(e % 2 ? perc::kHighTom : perc::kLowTom - (e / 2) * 2, 2 * kBeat + e * kEighth / 2, 80 + e * 4 + energy);
      break;
    }
    case kTense:
      song.Note(kTaikoCh, at, kBeat, 38, 95 + energy);
      song.Note(kTaikoCh, at + kBeat + kEighth, kEighth, 38, 80 + energy);
      song.Note(kTaikoCh, at + 2 * kBeat, kBeat, 41, 90 + energy);
      for (int e = 0; e < 8; ++e) hit(perc::kHighWood, e * kEighth, 35 + (e % 2 ? 0 : 15) + energy);
      if (barInPhrase == 3) {
        // A timpani roll on the tonic two octaves down, swelling from 60 to 102 into the next
        // phrase.
        for (int e = 0; e < 8; ++e) song.Note(kTimpaniCh, at + 2 * kBeat + e * kEighth / 2, kEighth, Key(s, -10), 60 + e * 6);
        hit(perc::kSplash, 3 * kBeat + kEighth, 70);
      }
      if (sectionStart) hit(perc::kChinaCymbal, 0, 90);
      break;
  }
}

// A gong: the Chinese cymbal over a low drum and the basses' tonic.
void Gong(Song& song, const Style& s, int64_t at, int velocity) {
  song.Note(kDrums, at, 4 * kBar, perc::kChinaCymbal, velocity);
  song.Note(kTimpaniCh, at, 2 * kBar, Key(s, -10), velocity);
  song.Note(kTaikoCh, at, kBar, 36, velocity - 10);
}

Song Compose(const Style& s, uint64_t seed) {
  Rng rng(seed);
  Song song(s.bpm);
  song.Program(kLead, s.lead, 70, 70, 110);
  song.Program(kLead2, s.lead2, 56, 70, 104);
  song.Program(kPluck, s.pluck, 44, 50, 92);
  song.Program(kPad, s.pad, 84, 80, 70);
  song.Program(kBass, s.bass, 64, 40, 96);
  song.Program(kTimpaniCh, gm::kTimpani, 64, 50, 100);
  song.Program(kTaikoCh, gm::kTaiko, 64, 40, 110);
  song.Control(kDrums, 0, 91, 50);
  song.Control(kDrums, 0, 7, 100);
  const bool fastPluck = s.bpm < 100 && s.density >= 0.5f;
  const bool battle = s.drums == kBattle || s.drums == kTense;

  static const int kProgressions[][4] = {{0, 3, 4, 0}, {0, 2, 3, 0}, {0, 4, 3, 1}, {0, 3, 1, 4}, {0, 1, 3, 0}};
  // Seconds to bars of four beats, rounded to the nearest: 100 s at 76 bpm is 31.67, so 32. The
  // floor of 16 leaves room for the opening, at least one section and the close.
  const int totalBars = std::max(16, static_cast<int>(s.seconds * s.bpm / 60.0f / 4.0f + 0.5f));
  int64_t t = 0;

  // The opening: two bars of strings and plucked tonic, the drums' call in battle.
  for (int b = 0; b < 2; ++b) {
    song.Note(kPad, t + b * kBar, kBar - kEighth / 2, Key(s, -5), 70);
    song.Note(kPad, t + b * kBar, kBar - kEighth / 2, Key(s, -2), 62);
    PlayPluck(song, rng, s, t + b * kBar, 0, 62, fastPluck);
    // Passing b + 2 makes these count as the last two bars of a phrase, so the second one plays
    // the fill that leads into the first section.
    if (battle) PlayDrums(song, rng, s, t + b * kBar, b + 2, b == 0, -10);
  }
  if (battle || s.drums == kMarch) Gong(song, s, t, 90);
  t += 2 * kBar;

  // Sections of eight bars, their melodies in pairs of four-bar phrases, until the track is long enough; every
  // other section hands the tune to the second instrument and climbs a little higher.
  int section = 0;
  // Both themes are drawn once, at tick 0, and copied to each section's place, which is what makes
  // the tune return. A ends on degree 3 and sounds open; B starts there, ends on the tonic and may
  // reach two degrees higher.
  std::vector<Note> themeA = Phrase(rng, s, 0, 4, 0, 3, -3, 7);
  std::vector<Note> themeB = Phrase(rng, s, 0, 4, 3, 0, 0, 9);
  // Goes on while eight more bars still leave three for the two-bar coda and the start of the
  // final chord. With 32 bars, sections begin at bars 2, 10 and 18; at 26 the sum is 37 and the
  // loop ends.
  while (t / kBar + 8 + 3 <= totalBars) {
    const bool b = section % 2 == 1;
    // Loudness grows by 4 a section up to 15, and every third section drops back by 10 for
    // contrast: 0, 4, -2, 12, 15, 5.
    const int energy = std::min(15, section * 4) - (section % 3 == 2 ? 10 : 0);
    const int* prog = kProgressions[rng.Int(0, 5)];
    const std::vector<Note>& theme = b ? themeB : themeA;
    std::vector<Note> first;
    for (const Note& n : theme) first.push_back({n.start + t, n.length, n.degree});
    // From the third section on, half the time the theme keeps its first two bars and gets two new
    // ones. Its cadence and range stay those of its theme.
    if (section >= 2 && rng.Chance(0.5f)) first = Answer(rng, s, first, 0, 4, b ? 0 : 3, b ? 0 : -3, b ? 9 : 7);
    // The second phrase opens like the first, four bars later, but always closes on the tonic, so
    // the pair sounds like question and answer.
    std::vector<Note> second = Answer(rng, s, first, 4 * kBar, 4, 0, b ? 0 : -3, b ? 9 : 7);
    const int channel = b ? kLead2 : kLead;
    const bool ornaments = s.lead == gm::kFlute || s.lead == gm::kShakuhachi || s.lead == gm::kFiddle || b;
    const bool slides = (b ? s.lead2 : s.lead) == gm::kFiddle;
    PlayMelody(song, rng, s, channel, first, 86 + energy, ornaments, slides);
    PlayMelody(song, rng, s, channel, second, 90 + energy, ornaments, slides);
    // In the later sections the other voice answers in heterophony, an octave down on the strong beats.
    if (section >= 2) {
      // Keeps only notes of a beat or more that start on a beat, so the second voice shadows the
      // tune without its quick notes. It plays on the channel that is not leading.
      std::vector<Note> echo;
      for (const auto* phrase : {&first, &second})
        for (const Note& n : *phrase)
          if (n.start % kBeat == 0 && n.length >= kBeat) echo.push_back({n.start, n.length, n.degree - 5});
      PlayMelody(song, rng, s, b ? kLead : kLead2, echo, 62 + energy, false);
    }
    for (int bar = 0; bar < 8; ++bar) {
      const int64_t at = t + bar * kBar;
      const int root = prog[bar % 4];
      song.Note(kPad, at, kBar - kEighth / 4, Key(s, root - 5), 58 + energy);
      song.Note(kPad, at, kBar - kEighth / 4, Key(s, root - 2), 50 + energy);
      song.Note(kBass, at, 2 * kBeat - kEighth / 2, Key(s, root - 10), 84 + energy);
      if (s.drums == kMarch || battle) song.Note(kBass, at + 2 * kBeat, 2 * kBeat - kEighth / 2, Key(s, root - 10), 76 + energy);
      // The plucked strings rest through the fourth section and every fourth one after it, which
      // thins the texture before they return.
      if (!(b && section % 4 == 3)) PlayPluck(song, rng, s, at, root, 64 + energy, fastPluck || battle);
      PlayDrums(song, rng, s, at, bar % 4, bar == 0, energy);
      if (battle && bar % 4 == 3) song.Note(kTimpaniCh, at + 3 * kBeat, kBeat, Key(s, root - 10), 90);
    }
    t += 8 * kBar;
    ++section;
  }

  // The close: the tune comes home to the tonic over a held chord, and a last gong rings out.
  std::vector<Note> coda = Phrase(rng, s, t, 2, 2, 0, -3, 7);
  PlayMelody(song, rng, s, kLead, coda, 88, false);
  // The harmony moves from degree 3 in the first bar to the tonic in the second. Bass -7 and -10,
  // pad -2 and -5, and the pluck roots 3 and 0 are the same two roots in different octaves.
  for (int bar = 0; bar < 2; ++bar) {
    song.Note(kPad, t + bar * kBar, kBar, Key(s, bar == 0 ? -2 : -5), 64);
    song.Note(kBass, t + bar * kBar, kBar, Key(s, bar == 0 ? -7 : -10), 84);
    PlayPluck(song, rng, s, t + bar * kBar, bar == 0 ? 3 : 0, 60, false);
    // Bars 2 and 3 of a phrase again, so the fill runs straight into the last chord.
    if (s.drums != kNone) PlayDrums(song, rng, s, t + bar * kBar, bar + 2, false, 0);
  }
  t += 2 * kBar;
  song.Note(kLead, t, 2 * kBar, Key(s, 0), 84);
  song.Note(kPad, t, 3 * kBar, Key(s, -5), 66);
  song.Note(kPad, t, 3 * kBar, Key(s, -3), 58);
  song.Note(kPad, t, 3 * kBar, Key(s, -2), 58);
  song.Note(kBass, t, 3 * kBar, Key(s, -10), 80);
  song.Note(kPluck, t, 2 * kBar, Key(s, -5), 70);
  // This note and the next enter 60 and 120 ticks after the first, so the chord is strummed and
  // not struck at once.
  song.Note(kPluck, t + kEighth / 4, 2 * kBar, Key(s, -2), 62);
  song.Note(kPluck, t + kEighth / 2, 2 * kBar, Key(s, 0), 60);
  Gong(song, s, t, s.drums == kNone ? 64 : 100);
  return song;
}

}  // namespace

std::string TrackTitle(int number) {
  // Numbers count from 1; anything outside the table gives an empty title.
  return number >= 1 && number <= kTrackCount ? kTracks[number - 1].title : "";
}

Song ComposeTrack(int number) {
  // A number outside the table borrows the nearest end's style, but the seed uses the number as
  // given, so track 0 has the first style and a different tune from track 1.
  const Style& s = kTracks[std::clamp(number, 1, kTrackCount) - 1];
  return Compose(s, 1000 + static_cast<uint64_t>(number));
}

// ComposeStinger takes any name it does not know as FAILURE2, so a caller has to ask here first.
bool IsStinger(const std::string& cue) { return cue == "VICTORY" || cue == "SUCCESS" || cue == "FAILURE2"; }

Song ComposeStinger(const std::string& cue) {
  if (cue == "VICTORY") {
    // A drum roll, then the strings and the suona climb the gong mode to the tonic under a cymbal.
    Style s{"", 120, kGong, 67, 4, gm::kShanai, gm::kStrings, gm::kKoto, gm::kStrings, gm::kContrabass, kBattle, 1};
    // The tempo comes from this Song. Of the Style above, only the mode and tonic are used,
    // through Key; the same goes for the other two cues.
    Song song(120);
    song.Program(kLead, gm::kShanai, 70, 60, 110);
    song.Program(kLead2, gm::kStrings, 56, 60, 110);
    song.Program(kTaikoCh, gm::kTaiko, 64, 40, 120);
    song.Program(kTimpaniCh, gm::kTimpani, 64, 40, 110);
    // The roll covers two beats, its strokes rising from 70 to 112, and the climb enters after the
    // first beat, over its second half.
    for (int i = 0; i < 8; ++i) song.Note(kTaikoCh, i * kEighth / 2, kEighth / 2, 41, 70 + i * 6);
    const int steps[] = {0, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
      // Quavers from beat 1 put the fifth note at tick 1440, where the cymbal, taiko and timpani
      // land with it. On tonic 67 the keys are 67, 71, 74, 76 and 79.
      int64_t at = kBeat + i * kEighth;
      int64_t len = i == 4 ? 4 * kBeat : kEighth;
      song.Note(kLead, at, len, Key(s, steps[i]), 100);
      song.Note(kLead2, at, len, Key(s, steps[i] - 5), 96);
    }
    song.Note(kLead2, kBeat + 4 * kEighth, 4 * kBeat, Key(s, 2), 90);
    song.Note(kDrums, kBeat + 4 * kEighth, kBar, perc::kChinaCymbal, 110);
    song.Note(kTaikoCh, kBeat + 4 * kEighth, kBeat, 36, 120);
    song.Note(kTimpaniCh, kBeat + 4 * kEighth, 2 * kBeat, Key(s, -10), 110);
    return song;
  }
  if (cue == "SUCCESS") {
    // A bright run on the zither, closed by a bell-like harp tonic.
    Style s{"", 132, kGong, 72, 1.5f, gm::kKoto, gm::kHarp, gm::kKoto, gm::kStrings, gm::kCello, kNone, 1};
    Song song(132);
    song.Program(kPluck, gm::kKoto, 64, 50, 110);
    song.Program(kLead2, gm::kHarp, 64, 60, 110);
    const int steps[] = {0, 1, 2, 3, 5};
    // Semiquavers that each ring for two beats, so the run piles up into a chord. Keys are 60, 62,
    // 64, 67 and 72, and the harp follows on the next semiquaver, at tick 600.
    for (int i = 0; i < 5; ++i) song.Note(kPluck, i * kEighth / 2, kBeat * 2, Key(s, steps[i] - 5), 90 + i * 4);
    song.Note(kLead2, 5 * kEighth / 2, 2 * kBeat, Key(s, 0), 100);
    song.Note(kLead2, 5 * kEighth / 2, 2 * kBeat, Key(s, 2), 90);
    return song;
  }
  // FAILURE2: the fiddle falls through the yu mode over a low drum and a soft gong.
  Style s{"", 70, kYu, 64, 3, gm::kFiddle, gm::kSlowStrings, gm::kKoto, gm::kSlowStrings, gm::kCello, kNone, 0};
  Song song(70);
  song.Program(kLead, gm::kFiddle, 64, 70, 110);
  song.Program(kPad, gm::kSlowStrings, 64, 80, 90);
  song.Program(kTimpaniCh, gm::kTimpani, 64, 60, 100);
  const int steps[] = {3, 2, 1, -1, 0};
  for (int i = 0; i < 5; ++i) {
    // The fourth note lasts two quavers, from tick 720 to 1200, and delays the last one to meet
    // the drum and cymbal there. The line dips to the note under the tonic before settling on it:
    // 71, 69, 67, 62, 64.
    int64_t len = i == 4 ? 3 * kBeat : kEighth + (i == 3 ? kEighth : 0);
    int64_t at = i < 4 ? i * kEighth : 5 * kEighth;
    song.Note(kLead, at, len, Key(s, steps[i]), 92 - i * 4);
  }
  song.Note(kPad, 0, 4 * kBeat, Key(s, -5), 70);
  song.Note(kPad, 0, 4 * kBeat, Key(s, -2), 64);
  song.Note(kTimpaniCh, 5 * kEighth, 2 * kBeat, Key(s, -10), 90);
  song.Note(kDrums, 5 * kEighth, 2 * kBeat, perc::kChinaCymbal, 70);
  return song;
}

}  // namespace soundgen
