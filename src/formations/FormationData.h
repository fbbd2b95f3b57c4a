// Literal slot layouts of the eleven battle formations and the fill orders laid out by hand (numbers only).
#pragma once

#include <cstdint>
#include <span>

namespace formations::data {

inline constexpr int kSlotsPerFormation = 200;

// A run of neighbouring slots in one row, from its front x back to its rear x (both included).
struct SlotRun {
  float z;
  int frontX;
  int rearX;
};

// The rows of formation `formationIndex` (0 to 10), top row first; inside a row the runs go from the front
// to the rear, so that expanding them in order gives the slot list. Empty for any other index.
std::span<const SlotRun> SlotRuns(int formationIndex);

// The fill order (slot indexes by fill position) of the formations whose order is laid out by hand.
// Empty for the three formations that fill nearest-first (indexes 5, 7 and 9) and for any other index.
std::span<const std::uint8_t> HandFillOrder(int formationIndex);

}  // namespace formations::data
