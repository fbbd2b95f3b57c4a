// Helpers shared by the formation tests: order inverses, text pictures of a formation, and digests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formations/Formation.h"

namespace formations::testing {

inline constexpr int kRearmostX = -33;
inline constexpr int kForemostX = -7;
inline constexpr int kColumns = kForemostX - kRearmostX + 1;  // 27
inline constexpr int kRows = 14;                              // z 6.5 down to -6.5

// position -> slot index turned into slot index -> position.
inline std::vector<int> Inverse(const std::vector<int>& order) {
  std::vector<int> inverse(order.size(), -1);
  for (std::size_t k = 0; k < order.size(); ++k) {
    inverse.at(static_cast<std::size_t>(order[k])) = static_cast<int>(k);
  }
  return inverse;
}

// Fill band of every slot (fill position / 20), as digits, by slot index.
inline std::vector<char> FillBands(int formationIndex) {
  std::vector<int> position = Inverse(Formation::ForId(formationIndex));
  std::vector<char> bands;
  for (int p : position) bands.push_back(static_cast<char>('0' + p / 20));
  return bands;
}

// Rank of every slot inside its column's share of the reinforcement order (0-9, then a-d), by slot index.
inline std::vector<char> ColumnRanks(int formationIndex) {
  const auto& slots = Formation::Slots(formationIndex);
  const auto& order = Formation::ForAdd(formationIndex);
  std::vector<char> ranks(slots.size(), '?');
  int columnStart = 0;
  for (std::size_t j = 0; j < order.size(); ++j) {
    if (j > 0 && slots[order[j]].x != slots[order[j - 1]].x) columnStart = static_cast<int>(j);
    int rank = static_cast<int>(j) - columnStart;
    ranks[order[j]] = rank < 14 ? "0123456789abcd"[rank] : '?';
  }
  return ranks;
}

// The formation drawn as text: one line per row from the top, one character per x from the rear; '.' is no
// slot, 'G' the general, any other character the mark given for the slot.
inline std::string Picture(int formationIndex, const std::vector<char>& marks) {
  const auto& slots = Formation::Slots(formationIndex);
  std::vector<std::string> lines(kRows, std::string(kColumns, '.'));
  auto put = [&](FormationPoint p, char c) {
    int col = static_cast<int>(p.x) - kRearmostX;
    int row = static_cast<int>(6.5f - p.z);
    if (col >= 0 && col < kColumns && row >= 0 && row < kRows) lines[row][col] = c;
  };
  put(Formation::GeneralPos()[formationIndex], 'G');
  for (std::size_t i = 0; i < slots.size(); ++i) put(slots[i], marks[i]);
  std::string text = "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// FNV-1a over "x,2z:mark;" for every slot in slot order: pins layout and marks together.
inline std::uint64_t Digest(int formationIndex, const std::vector<char>& marks) {
  const auto& slots = Formation::Slots(formationIndex);
  std::string text;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    text += std::to_string(static_cast<int>(slots[i].x)) + "," + std::to_string(static_cast<int>(slots[i].z * 2)) +
            ":" + marks[i] + ";";
  }
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

inline float SquaredDistance(FormationPoint a, FormationPoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

inline std::string FormationName(int formationIndex) { return "Formation" + std::to_string(formationIndex + 1); }

}  // namespace formations::testing
