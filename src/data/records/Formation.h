// A battle formation and its modifiers against the enemy's formations.
#pragma once

#include <string>
#include <vector>

#include "data/records/Pick.h"

namespace data::InfoBean {

class Formation {
 public:
  int Sequence = 0;  // position in the file + 1
  std::string Name;
  std::string Simple;                                    // short code the generals use
  std::vector<int> Moderation = std::vector<int>(9, 0);  // element k: modifier against enemy formation k

  // The modifier against an enemy formation by position; 0 past the row (the row at creation has nine
  // zeros, while the scattered and special formations stand at positions 9 and 10).
  int ModerationAgainst(int enemyFormation) const { return PickAt(Moderation, enemyFormation, 0); }
};

}  // namespace data::InfoBean
