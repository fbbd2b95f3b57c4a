// The soak of the falling barrages: every Script of the family cast for both sides to its end, and battles
// handed over in the middle of a cast.
#include <gtest/gtest.h>

#include "SkillSoak.h"

namespace skilltest {
namespace {

const std::vector<int> kLaunchedScripts = {503, 508, 515, 519, 531, 534, 545, 547, 560, 572, 578, 583, 590, 599, 604};
const std::vector<int> kRisingScripts = {526, 561, 570, 595};
// Skill 48 throws its rocks without fire.
const std::vector<int> kRockWithoutFire = {48};

TEST_F(SkillSoak, LaunchedBarragesRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kLaunchedScripts, kRockWithoutFire));
}

TEST_F(SkillSoak, RisingBarragesRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kRisingScripts, {}));
}

TEST_F(SkillSoak, LaunchedBarragesEndedMidSkill) {
  LoadCues({"4", "7", "25", "48", "66", "69"});  // the barrages' cues, before the counts are taken
  EndMidSkill(SkillsOf(kLaunchedScripts, {}), {3, 70});
}

TEST_F(SkillSoak, RisingBarragesEndedMidSkill) {
  LoadCues({"4", "7", "25", "48", "66", "69"});  // the barrages' cues, before the counts are taken
  EndMidSkill(SkillsOf(kRisingScripts, {}), {3, 70});
}

}  // namespace
}  // namespace skilltest
