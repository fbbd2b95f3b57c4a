// A battle formation and its modifiers against the enemy's formations.
#pragma once

#include <string>
#include <vector>

namespace data::InfoBean {

class Formation {
 public:
  int Sequence = 0;  // position in the file + 1
  std::string Name;
  std::string Simple;  // short code the generals use
  std::vector<int> Moderation = std::vector<int>(9, 0);  // element k: modifier against enemy formation k
};

}  // namespace data::InfoBean
