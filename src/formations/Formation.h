// The fixed table of the eleven battle formations: general positions, slots, fill and reinforcement orders.
#pragma once

#include <vector>

#include "formations/FormationPoint.h"

namespace formations {

// Every formation has 200 slots around its general, written for the left side of the field. When a battle
// starts a side's units take the slots in the formation's fill order; reinforcements sent later take them in
// the reinforcement order, rearmost column first. The table is built the first time any of it is read and
// never changes afterwards; it reads no file and holds nothing of a running game.
//
// Formation number N (1 to 11) has the formation index N - 1, the number every accessor takes: index 9 is
// the scattered formation (a stratagem of the enemy scatters a side), index 10 the special formation.
class Formation {
 public:
  static constexpr int kCount = 11;
  static constexpr int kSlotCount = 200;
  static constexpr int kScatteredIndex = 9;
  static constexpr int kSpecialIndex = 10;

  // A general's position in a duel, whatever his formation.
  static constexpr FormationPoint GeneralSoloPos{-3, -0.5f};
  // The position of a general who fights in the front row, whatever his formation.
  static constexpr FormationPoint GeneralFrontPos{-7, -0.5f};

  // The general position of each formation, entry i for formation index i.
  static const std::vector<FormationPoint>& GeneralPos();

  // The lists of formation index `formationIndex`; each throws std::out_of_range for an index outside 0 to 10.
  // Slot list: slot index -> point, by rows from the top down and inside a row from the front to the rear.
  static const std::vector<FormationPoint>& Slots(int formationIndex);
  // Fill order: fill position -> slot index.
  static const std::vector<int>& ForId(int formationIndex);
  // Reinforcement order: reinforcement position -> slot index.
  static const std::vector<int>& ForAdd(int formationIndex);

  Formation() = delete;
};

}  // namespace formations
