// The soak of the support skills and of the fixed and data-set combos.
#include <gtest/gtest.h>

#include "SkillSoak.h"

namespace skilltest {
namespace {

const std::vector<int> kSupportScripts = {501, 509, 523, 524, 533, 541, 563, 565, 584, 544, 610};
const std::vector<int> kComboSkills = {111, 112, 113, 114, 115};

TEST_F(SkillSoak, SupportCastsRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kSupportScripts, kComboSkills));
}

TEST_F(SkillSoak, SupportCastsEndedMidSkill) {
  EndMidSkill(SkillsOf(kSupportScripts, kComboSkills), {3, 40});
}

}  // namespace
}  // namespace skilltest
