// Further texts: duel challenges, boss-band and special-general lines, hidden-property names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/records/Lines.h"
#include "data/records/Pick.h"

namespace data::InfoBean {

class Message2 {
 public:
  std::vector<InfoBean::Lines> Lines;        // duel-challenge exchanges
  std::vector<std::string> LinesBoss;        // boss-band lines on the map, by fixed position
  std::vector<std::string> LinesBossZC;      // boss generals' lines in battle
  std::vector<std::string> LinesBossTwo;     // special generals' lines, by 1-based number
  std::vector<std::string> LinesMS;          // instant-kill lines
  std::vector<std::string> ProbabilityName;  // hidden property n at position n - 1
  std::vector<std::string> ProbabilityMS;
  std::vector<std::string> ProbabilityType;

  // Safe picks, as in Message: an empty or too short list gives `fallback` (for the duel lines an empty
  // exchange), never a read outside the list.
  // A duel exchange drawn uniformly at random.
  InfoBean::Lines DrawLines() const { return PickRandom(Lines, InfoBean::Lines{}); }
  // A text drawn uniformly at random.
  static std::string Draw(const std::vector<std::string>& texts, std::string_view fallback = {}) {
    return PickRandom(texts, std::string(fallback));
  }
  // The text at a fixed 0-based position (a 1-based line number n is position n - 1).
  static std::string At(const std::vector<std::string>& texts, int index, std::string_view fallback = {}) {
    return PickAt(texts, index, std::string(fallback));
  }
};

}  // namespace data::InfoBean
