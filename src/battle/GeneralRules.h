// The rules of a general's fight as plain functions of their inputs: the hit chance and the damage of a strike,
// the riding speed, the damage of a skill, the MP a hit takes and the strength surge of a badly hurt general.
#pragma once

namespace battle {

// The extra hit chance of the stronger general by the gap between the two strengths (max - min).
int GetAttackExtraChance(int max, int min);

// What a strike at the enemy general is rolled against: the hit chance in percent, and the range [lo, hi) the
// damage divisor is drawn from.
struct StrikeOdds {
  int chance = 0;
  int divisorLo = 0;
  int divisorHi = 0;
};
// `own` and `foe` are the two strengths, `attackBonus` the side's general-attack bonus (halved here).
StrikeOdds GetStrikeOdds(int own, int foe, int attackBonus);
// The damage of a strike that hits: (own + bonus / 2) / divisor, at least 3.
int GetStrikeDamage(int own, int attackBonus, int divisor);
// The damage of an instant kill.
inline constexpr int kSecKillDamage = 999999;

// Riding speed in field units a second from the horse item's Speed and the game speed.
float GetHorseSpeed(int horseSpeed, int gameSpeed);

// A skill's damage with the attacking side's SkillAdd and SkillSub (percent), at least 1.
int GetMagicDamage(int damage, int skillAdd, int skillSub);

// A hit takes `steal` MP from the victim (all he has when he has no more) and adds it to the attacker's, capped
// at his maximum. Returns the MP taken.
int StealMp(int steal, int& ownMP, int ownMPMax, int& foeMP);

// The one-time strength surge: when `extra` is above 0 and HP / HPMax has come down to `limit` or below,
// `extra` is added to `addStr` and spent. Returns whether it fired.
bool StrengthSurge(int hp, int hpMax, float limit, int& extra, int& addStr);

}  // namespace battle
