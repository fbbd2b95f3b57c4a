// The game's sound cues: every name the game can play, and the sound synthesised for each.
#pragma once

#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

// Every cue name the game can play: its event cues (clicks, strikes and parries, horses, arrows, deaths, war
// cries, the assault shout, the terrains' ambient sounds, victory and defeat) and every skill's cue.
const std::vector<std::string>& CueNames();

// The cue synthesised, mono at kRate, before its level is set. The three stingers are music and come from
// ComposeStinger instead.
Buffer SynthesiseCue(const std::string& name);

// Cuts a cue's tail where it has died away, with a short fade so the cut makes no click.
void FinishCue(Buffer& pcm, int rate);

}  // namespace soundgen
