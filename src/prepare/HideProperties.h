// The hidden properties of the two fighting generals, of their items and of their troop types: which fire
// before a bout and what they do to both generals and to the battle's modifiers. Also the regeneration and
// drain setters and the surrender test, which the stratagems use as well.
#pragma once

#include <string>

#include "campaign/War.h"
#include "data/Info.h"

namespace prepare {

// What the two cards show of the step: the names of each general's own properties that fired, each
// followed by one blank; empty when none fired.
struct HideTexts {
  std::string leftHidePropertiesTmp;
  std::string rightHidePropertiesTmp;
};

// The whole step before a bout, for the fighting pair of war: each general's own properties on one roll of
// his Probability (left first), then the items of both, then the troop types of both.
HideTexts SetHideProperties(campaign::War& war, data::Info& info);

// The properties of mine's weapon, horse and thing (a thing only when he wears one), each item on its own
// roll. A name the item table does not know is skipped.
void SetMorvuHide(campaign::War& war, data::Info& info, campaign::WarSide side, data::InfoBean::General& mine,
                  data::InfoBean::General& enemy);

// One troop-type property of side: 1 raises its soldiers' attack, 2 moves half the value from the enemy's to
// its own, 3 lowers the enemy's. Another number does nothing.
void SetForceHide(campaign::War& war, campaign::WarSide side, int idx, int effect);

// Property idx (1 to 50) with its value, for side, whose general is mine, against enemy. Another number does
// nothing.
void GetHideProperties(campaign::War& war, data::Info& info, int idx, int effect, campaign::WarSide side,
                       data::InfoBean::General& mine, data::InfoBean::General& enemy);

// Whether a general may surrender at all: never one captured before, a special general (kinds 2 to 8), a
// ruler, a general of the bandits (the last ruler record) or of a ruler the table does not know.
bool CanSurrender(const data::Info& info, const data::InfoBean::General& general);

// The regeneration (Rec) and drain (Sub) of a side's general. The first one set in a bout stays: when the
// speed is already set nothing changes. Otherwise the speed becomes effect and the amount the general's
// maximum / base1, limited to [min, max] (a base1 of 0 gives 0 before the limits).
void SaveLeftHPRec(campaign::War& war, int effect, int base1, int min, int max);
void SaveRightHPRec(campaign::War& war, int effect, int base1, int min, int max);
void SaveLeftMPRec(campaign::War& war, int effect, int base1, int min, int max);
void SaveRightMPRec(campaign::War& war, int effect, int base1, int min, int max);
void SaveLeftHPSub(campaign::War& war, int effect, int base1, int min, int max);
void SaveRightHPSub(campaign::War& war, int effect, int base1, int min, int max);
void SaveLeftMPSub(campaign::War& war, int effect, int base1, int min, int max);
void SaveRightMPSub(campaign::War& war, int effect, int base1, int min, int max);

// The same for a side given as a value, with the arguments every rule passes (base1 100, limits 1 and 20).
void SaveHPRec(campaign::War& war, campaign::WarSide side, int effect);
void SaveMPRec(campaign::War& war, campaign::WarSide side, int effect);
void SaveHPSub(campaign::War& war, campaign::WarSide side, int effect);
void SaveMPSub(campaign::War& war, campaign::WarSide side, int effect);

}  // namespace prepare
