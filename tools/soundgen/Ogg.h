// Ogg Vorbis files: written from float samples, and read back to check what a player will hear.
#pragma once

#include <optional>
#include <string>

#include "Dsp.h"

namespace soundgen {

struct Decoded {
  Buffer pcm;  // interleaved
  int channels = 0;
  int rate = 0;
  double seconds = 0;
};

// Encodes interleaved samples at a VBR quality (-0.1 to 1) and writes the file whole (through a temporary file
// renamed into place, so an interrupted build never leaves half a file). The stream's serial number is fixed,
// so the same samples always give the same bytes. False with `error` when the file could not be written.
bool WriteOgg(const std::string& path, const Buffer& pcm, int channels, int rate, float quality, std::string& error);
std::optional<Decoded> ReadOgg(const std::string& path, std::string& error);

// Writes `pcm`, reads it back and, should the encoder's ripple lift a peak above `maxPeakDb`, turns it down
// by the excess and writes again. The file's decoded peak and loudness on success.
struct Written {
  float peakDb = 0;
  float loudnessDb = 0;
  double seconds = 0;
};
std::optional<Written> WriteChecked(const std::string& path, Buffer pcm, int channels, int rate, float quality,
                                    float maxPeakDb, std::string& error);

}  // namespace soundgen
