// The soak of the homing strikes and of the strikes and locks: every Script of both families cast for both
// sides, active and passive, to its end; then battles ended in the middle of a cast.
#include <gtest/gtest.h>

#include <vector>

#include "SkillSoak.h"

namespace skilltest {
namespace {

const std::vector<int> kHomingScripts = {502, 514, 546, 550, 552, 558, 564, 577, 587, 592, 598, 602, 609};
const std::vector<int> kStrikeScripts = {537, 543, 548, 575, 585, 593, 605};

TEST_F(SkillSoak, HomingCastsRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kHomingScripts, {}));
}

TEST_F(SkillSoak, StrikeAndLockCastsRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kStrikeScripts, {}));
}

TEST_F(SkillSoak, HomingAndStrikeCastsEndedMidSkill) {
  LoadCues({"2", "13", "42", "43", "46", "47", "50", "52", "58", "59", "88", "104"});
  std::vector<int> scripts = kHomingScripts;
  scripts.insert(scripts.end(), kStrikeScripts.begin(), kStrikeScripts.end());
  EndMidSkill(SkillsOf(scripts, {}), {3, 40});
}

}  // namespace
}  // namespace skilltest
