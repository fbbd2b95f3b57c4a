// The soak of the area barrages and the sweeps: every Script of both families cast for both sides to its end,
// and battles handed over in the middle of a cast.
#include <gtest/gtest.h>

#include "SkillSoak.h"

namespace skilltest {
namespace {

const std::vector<int> kAreaScripts = {540, 594, 606};
const std::vector<int> kSweepScripts = {506, 512, 518, 520, 528, 535, 536, 542, 554, 555,
                                        559, 567, 574, 576, 580, 586, 588, 596, 597};

TEST_F(SkillSoak, AreaBarragesRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kAreaScripts, {}));
}

TEST_F(SkillSoak, SweepsRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kSweepScripts, {}));
}

TEST_F(SkillSoak, AreaBarragesAndSweepsEndedMidSkill) {
  LoadCues({"6", "10", "38", "51", "65", "68", "70", "80", "95"});  // the families' cues, before the counts
  std::vector<int> scripts = kAreaScripts;
  scripts.insert(scripts.end(), kSweepScripts.begin(), kSweepScripts.end());
  EndMidSkill(SkillsOf(scripts, {}), {3, 70});
}

}  // namespace
}  // namespace skilltest
