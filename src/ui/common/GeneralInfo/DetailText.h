// Texts of the general detail screen that do not depend on the screen: stacked troop names, the chance in a
// special property's description, and record lookups that never read outside a table.
#pragma once

#include <string>

#include "data/Info.h"

namespace ui::Common::GeneralInfo {

// A name of exactly two characters stands on two lines with an empty line between ("弓\n\n兵"); any other name
// comes back unchanged.
std::string StackName(const std::string& name);
// Every "%d％" (with the full-width per cent sign) becomes the chance in decimal followed by "%".
std::string FillChance(const std::string& text, int probability);
// The grade of a stratagem level: "" for 0, "初", "中", "高" for 1 to 3, "" for any other value.
std::string WiseGrade(int wiseLevel);

// The record at a 0-based index, or nullptr outside the table. The static tables load on first use as their
// getters do; the world tables (cities, generals) are read as they stand.
const data::InfoBean::Magic* MagicAt(int idx);
const data::InfoBean::Wise* WiseAt(int idx);
const data::InfoBean::Force* ForceAt(int idx);
const data::InfoBean::Formation* FormationAt(int idx);
const data::InfoBean::Morvu* MorvuAt(int idx);
const data::InfoBean::City* CityAt(int idx);
// The number of troop types and formations, loading their tables first.
int ForceCount();
int FormationCount();
// The item of that name, or nullptr ("" or a name that is no item).
const data::InfoBean::Morvu* MorvuNamed(const std::string& name);
// The general whose Sequence is seq, or nullptr.
const data::InfoBean::General* GeneralOfSequence(int seq);
// Entry n - 1 of a list of texts for a 1-based number n, or nullptr outside it.
const std::string* Numbered(const std::vector<std::string>& list, int n);

}  // namespace ui::Common::GeneralInfo
