// The soak of the point strikes: every Script of the family cast to its end for both sides, active and passive,
// then battles ended in the middle of a cast.
#include <gtest/gtest.h>

#include "SkillSoak.h"
#include "battle/GeneralItem.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace skilltest {
namespace {

const std::vector<int> kScripts = {504, 505, 507, 510, 511, 516, 517, 521, 522, 525, 529, 530, 532,
                                   538, 551, 553, 557, 562, 573, 579, 581, 582, 600, 601, 603, 608};

// The sound sources and frame sets that live for the whole run, made before the soak counts the objects: the
// strikes play cues and draw frame sets (a blade, a bolt) that the soak's first battle may not have met yet.
void FillRunCaches() {
  ui::Sound& sound = ui::Sound::Instance();
  for (std::string_view name : ui::Sound::soundNames) sound.SetSound(name);
  for (std::string_view name : ui::Sound::magicSounds) sound.SetSound(name);
  for (const char* id : {"35001", "36012", "36011", "36002", "36003", "45001", "45002", "32002", "15001", "15002",
                         "15003", "15010", "15007", "15005", "15006", "44001", "44002", "44003", "33001"})
    ui::Bundle::LoadMagicAnim(id);
  for (int k = 1; k <= 16; ++k) ui::Bundle::LoadMagicAnim("46" + std::string(k < 10 ? "00" : "0") + std::to_string(k));
  for (int k = 5; k <= 11; ++k) ui::Bundle::LoadMagicAnim("440" + std::string(k < 10 ? "0" : "") + std::to_string(k));
  ui::Bundle::LoadMagicAnim(WarScene::GeneralItem::kBurningEffect);
}

TEST_F(SkillSoak, PointCastsRunToTheirEnd) {
  CastEachToItsEnd(SkillsOf(kScripts, {}));
}

// Ended 3 frames in (the first wave down), 30 (between waves, during the blades' wait) and 70 (the last waves).
TEST_F(SkillSoak, PointCastsEndedMidSkill) {
  FillRunCaches();
  EndMidSkill(SkillsOf(kScripts, {}), {3, 30, 70});
}

}  // namespace
}  // namespace skilltest
