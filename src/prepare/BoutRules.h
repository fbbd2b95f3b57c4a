// The small procedures that the stratagems and the hidden properties share: rolls, levels, troops taken and
// added, maxima raised, and the floors of HP and MP.
#pragma once

#include "campaign/War.h"
#include "data/records/General.h"

namespace prepare {

namespace InfoBean = data::InfoBean;

// A uniform integer in [0, 100) from the campaign's random source.
int Roll();

// trunc(value x factor), the product in single precision.
int Times(int value, float factor);
// trunc(percent / 100 x value), in single precision.
int PercentOf(int percent, int value);

// The entry of a three-entry table for a level, the level limited to 1 to 3.
int ByLevel(int level, int first, int second, int third);

// Soldiers and knights together.
int Troops(const InfoBean::General& general);
// Takes n troops: from the soldiers when they are enough, else from the knights when they are enough, else
// everybody left over after n goes, soldiers first.
void TakeTroops(InfoBean::General& general, int n);
// Adds up to n troops, knights first, each kind up to its maximum; what does not fit is lost. Returns how
// many were added.
int AddTroops(InfoBean::General& general, int n);
// Raises a maximum by percent % of itself and scales the current value with it, never above the new
// maximum. An old maximum of 0 leaves the current value where it is, within the new maximum.
void RaiseMax(int& maximum, int& current, int percent);

// An HP or MP driven below 0 is set to 10.
void FloorAtTen(int& value);
// The general's HP or MP plus amount, at most the maximum.
void AddCapped(int& value, int amount, int maximum);

// The fighting general of a side; a side without one is a programming error and throws.
InfoBean::General& FightingGeneral(campaign::War& war, campaign::WarSide side);

}  // namespace prepare
