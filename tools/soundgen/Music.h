// The game's music: eighteen tracks and three short stingers, composed here as MIDI in the pentatonic modes.
#pragma once

#include <string>

#include "Midi.h"

namespace soundgen {

constexpr int kTrackCount = 18;

// What track `number` (1 to 18) is for, in a few words.
std::string TrackTitle(int number);
// The score of track `number` (1 to 18).
Song ComposeTrack(int number);
// The stingers of the cues "VICTORY", "SUCCESS" and "FAILURE2"; false for another name.
bool IsStinger(const std::string& cue);
Song ComposeStinger(const std::string& cue);

}  // namespace soundgen
