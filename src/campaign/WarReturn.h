// What the strategy map settles when it opens again after a war: the level-ups of the player's generals,
// the bonus of a won fight against a special boss band, and whether the campaign goes on.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"

namespace campaign {

class War;

// Levels every general of the player's side of the war up as far as his experience goes, one message per
// level gained, in list order: the new level, the HP and MP gains, and the skills and stratagems unlocked
// at exactly that level. A general who now serves another ruler, or stands at the level limit, gets none.
std::vector<std::string> LevelUpMessages(const War& war);

// The player's army beat a boss band whose last general fought was a special one (Boss 5).
bool BossBonusDue(const War& war);
// Raises every general of the player's side by the band bonus (maxima kept within the HP limit) and gives
// the line his commander says about it.
std::string ApplyBossBonus(const War& war);

enum class CampaignOutcome { GoOn, Victory, Defeat };
// Defeat when the player's ruler is out of play; victory when no other ruler but the bandits (the last
// ruler record) is; else the campaign goes on.
CampaignOutcome CheckCampaignOutcome(const data::Info& info);

}  // namespace campaign
