/*
 * Holds the shared arithmetic behind the pre-battle effects. The functions change the general or
 * number passed in by reference and keep no state of their own, apart from drawing on the
 * campaign's random source. Fractions are cut off, not rounded.
 */
#include "prepare/BoutRules.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "campaign/Controller.h"

namespace prepare {

// Since 100 is excluded, Roll() < p succeeds for exactly p of the 100 results.
int Roll() { return campaign::Controller::Instance().Random().Range(0, 100); }

int Times(int value, float factor) { return static_cast<int>(static_cast<float>(value) * factor); }

int PercentOf(int percent, int value) {
  return static_cast<int>(static_cast<float>(percent) / 100.0f * static_cast<float>(value));
}

int ByLevel(int level, int first, int second, int third) {
  switch (std::clamp(level, 1, 3)) {
    case 1: return first;
    case 2: return second;
    default: return third;
  }
}

int Troops(const InfoBean::General& general) { return general.SoldierCur + general.KnightCur; }

void TakeTroops(InfoBean::General& general, int n) {
  if (general.SoldierCur >= n) {
    general.SoldierCur -= n;
  } else if (general.KnightCur >= n) {
    general.KnightCur -= n;
  } else {
    // With 50 soldiers, 80 knights and n = 100 neither kind suffices alone, so 30 knights remain.
    // A larger n than the total leaves 0.
    const int left = Troops(general) - n;
    general.SoldierCur = 0;
    general.KnightCur = std::max(0, left);
  }
}

int AddTroops(InfoBean::General& general, int n) {
  int added = 0;
  const int knightRoom = general.KnightMax - general.KnightCur;
  if (knightRoom > 0 && n > 0) {
    const int k = std::min(n, knightRoom);
    general.KnightCur += k;
    // Only the remainder goes on to the soldiers.
    n -= k;
    added += k;
  }
  const int soldierRoom = general.SoldierMax - general.SoldierCur;
  if (n >= 1 && soldierRoom > 0) {
    const int s = std::min(n, soldierRoom);
    general.SoldierCur += s;
    added += s;
  }
  return added;
}

void RaiseMax(int& maximum, int& current, int percent) {
  // Widened to 64 bits so that the product cannot overflow before the clamp.
  const int64_t raised = static_cast<int64_t>(maximum) + static_cast<int64_t>(percent) * maximum / 100;
  const int newMax = static_cast<int>(std::clamp<int64_t>(raised, INT32_MIN, INT32_MAX));
  if (maximum == 0) {
    current = std::min(current, newMax);
  } else {
    // Needs the old maximum, so that is overwritten last. 75 of 150 raised by 25 % becomes 93 of
    // 187.
    const float scaled = static_cast<float>(current) / static_cast<float>(maximum) * static_cast<float>(newMax);
    current = std::min(newMax, static_cast<int>(scaled));
  }
  maximum = newMax;
}

void FloorAtTen(int& value) {
  // Values from 0 to 9 stay as they are; only a negative one becomes 10.
  if (value < 0) value = 10;
}

void AddCapped(int& value, int amount, int maximum) { value = std::min(maximum, value + amount); }

InfoBean::General& FightingGeneral(campaign::War& war, campaign::WarSide side) {
  InfoBean::General* general = war.Side(side).General;
  if (!general) throw std::logic_error("the pre-battle rules ran before both fighting generals were drawn");
  return *general;
}

}  // namespace prepare
