/*
 * Stateless arithmetic for a general's fight: callers pass in the fighters' numbers, clamps bound
 * the results, and only StealMp and StrengthSurge write back, through their reference parameters.
 */
#include "battle/GeneralRules.h"

#include <algorithm>

namespace battle {

int GetAttackExtraChance(int max, int min) {
  struct Band {
    int above;
    int chance;
  };
  static constexpr Band kBands[] = {{90, 30}, {80, 28}, {70, 25}, {60, 23}, {50, 20},
                                    {40, 18}, {30, 15}, {20, 13}, {10, 10}};
  int gap = max - min;
  // Widest band first and strictly above, so a gap of 91 gives 30, 90 gives 28, and 10 or less
  // gives 0.
  for (const Band& b : kBands)
    if (gap > b.above) return b.chance;
  return 0;
}

StrikeOdds GetStrikeOdds(int own, int foe, int attackBonus) {
  int b = attackBonus / 2;
  if (own > foe) return {std::max(std::min(b + GetAttackExtraChance(own, foe) + 70, 100), 30), 7, 10};
  // Equal strengths land here too; 50 against 95 without bonus gives 70 - 18 = 52.
  return {std::max(std::min(b - GetAttackExtraChance(foe, own) + 70, 100), 20), 8, 11};
}

int GetStrikeDamage(int own, int attackBonus, int divisor) {
  if (divisor == 0) return 3;
  return std::max((own + attackBonus / 2) / divisor, 3);
}

float GetHorseSpeed(int horseSpeed, int gameSpeed) {
  float h = horseSpeed > 0 ? static_cast<float>(std::min(horseSpeed, 20)) / 10.0f + 1.5f : 1.6f;
  return h + h * static_cast<float>(gameSpeed - 1) / 5.0f;
}

int GetMagicDamage(int damage, int skillAdd, int skillSub) {
  int q = skillAdd - skillSub;
  if (q != 0) {
    float d = static_cast<float>(damage);
    // The cast drops the fraction: 25 at +50 percent is 37.5, so 37.
    damage = static_cast<int>(d + static_cast<float>(q) / 100.0f * d);
  }
  return std::max(damage, 1);
}

int StealMp(int steal, int& ownMP, int ownMPMax, int& foeMP) {
  int taken = std::min(steal, foeMP);
  foeMP -= taken;
  // Whatever exceeds the cap is lost, though the victim still pays it.
  ownMP = std::min(ownMP + taken, ownMPMax);
  return taken;
}

bool StrengthSurge(int hp, int hpMax, float limit, int& extra, int& addStr) {
  if (extra <= 0 || hpMax <= 0) return false;
  // Integer division would give 0 for any wound and fire too early.
  if (static_cast<float>(hp) / static_cast<float>(hpMax) > limit) return false;
  addStr += extra;
  extra = 0;
  return true;
}

}  // namespace battle
