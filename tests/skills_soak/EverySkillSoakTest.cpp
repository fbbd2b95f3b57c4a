// The soak of every skill of the data set, one case per effect family: each skill of the family cast for both
// sides, active and passive, to its end (every effect picture shown on the way drawn by the build), then
// battles ended in the middle of its casts. A family whose Scripts place nothing yet is listed as such and left
// out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EffectPictures.h"
#include "SkillSoak.h"
#include "SoundSet.h"
#include "skills/SkillTable.h"

namespace skilltest {
namespace {

struct Family {
  const char* name;
  std::vector<int> scripts;
  std::vector<int> skills;     // skill numbers soaked besides the first skill of each Script
  std::vector<int> endFrames;  // the frames after a cast at which battles are ended
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"support", {501, 509, 523, 524, 533, 541, 563, 565, 584, 544, 610}, {111, 112, 113, 114, 115}, {3, 40}},
      {"point strikes",
       {504, 505, 507, 510, 511, 516, 517, 521, 522, 525, 529, 530, 532,
        538, 551, 553, 557, 562, 573, 579, 581, 582, 600, 601, 603, 608},
       {},
       {3, 30, 70}},
      {"homing strikes", {502, 514, 546, 550, 552, 558, 564, 577, 587, 592, 598, 602, 609}, {}, {3, 40}},
      {"strikes and locks", {537, 543, 548, 575, 585, 593, 605}, {}, {3, 40}},
      {"falling barrages",
       {503, 508, 515, 519, 531, 534, 545, 547, 560, 572, 578, 583, 590, 599, 604, 526, 561, 570, 595},
       {48},
       {3, 70}},
      {"area barrages", {540, 594, 606}, {}, {3, 40}},
      {"sweeps",
       {506, 518, 535, 512, 520, 528, 536, 542, 554, 580, 588, 567, 586, 555, 576, 597, 559, 574, 596},
       {},
       {3, 40}},
      {"lasting areas", {513, 527, 539, 549, 556, 566, 568, 569, 571, 589, 591, 607}, {}, {3, 15, 40}},
  };
  return families;
}

const Family& FamilyNamed(const std::string& name) {
  for (const Family& f : Families())
    if (name == f.name) return f;
  ADD_FAILURE() << "no family " << name;
  return Families().front();
}

// Scripts that no handler serves on purpose: the two fixed combos.
bool IsCombo(int script) { return script == 544 || script == 610; }

class EverySkillSoak : public SkillSoak {
 protected:
  // The family's skills whose Script has a placement (or is a combo); the others are listed as placing nothing.
  std::vector<int> Placing(const Family& family) {
    std::vector<int> scripts;
    std::vector<int> none;
    for (int s : family.scripts)
      (IsCombo(s) || skills::SkillTable::Instance().HandlerOf(s) ? scripts : none).push_back(s);
    if (!none.empty()) {
      std::string list;
      for (int s : none) list += " " + std::to_string(s);
      std::printf("[ %s ] Scripts placing nothing yet:%s\n", family.name, list.c_str());
    }
    if (scripts.empty()) return {};
    return SkillsOf(scripts, family.skills);
  }

  EffectPictureWatch pictures_;

  void Soak(const char* name) {
    const Family& family = FamilyNamed(name);
    std::vector<int> skills = Placing(family);
    if (skills.empty()) GTEST_SKIP() << "the " << family.name << " place nothing yet";
    engine::Assets::ForgetMissing();
    afterFrame = [this] { pictures_.Look(); };
    CastEachToItsEnd(skills);
    afterFrame = nullptr;
    // Every effect picture the casts showed came from a folder: the build drew every list an effect plays.
    EXPECT_FALSE(pictures_.shown().empty());
    if (GAME_ART_GENERATED)
      for (const std::string& list : pictures_.StandIns())
        ADD_FAILURE() << "the effect list " << list << " was shown without a picture";
    EndMidSkill(skills, family.endFrames);
    // Every picture the casts and their battles asked for was drawn by the build.
    ExpectEveryPictureDrawn();
    // Every cue the family's casts asked for (and every cue the game lists) sounded from a file.
    if (testsupport::HasSoundSet()) {
      testsupport::ExpectEveryAskedKeyHasAFile();
      EXPECT_GE(engine::Audio::AskedKeys(false).size(), ui::Sound::soundNames.size() + ui::Sound::magicSounds.size());
    }
  }
};

// Every Script of the data set belongs to exactly one family, and the families list only Scripts of the data
// set: a Script added or dropped shows here.
TEST_F(EverySkillSoak, EachScriptOfTheDataSetBelongsToOneFamily) {
  data::Info& info = data::Info::Instance();
  info.GetMagicInfo(0);
  std::set<int> dataScripts;
  for (int i = 0; i < info.MagicCount(); ++i) dataScripts.insert(info.GetMagicInfo(i).Script);
  std::map<int, std::string> owner;
  for (const Family& f : Families())
    for (int s : f.scripts) {
      EXPECT_TRUE(owner.emplace(s, f.name).second) << "script " << s << " in " << f.name << " and " << owner[s];
      EXPECT_TRUE(dataScripts.count(s)) << "script " << s << " of " << f.name << " is not in the data set";
    }
  for (int s : dataScripts) EXPECT_TRUE(owner.count(s)) << "script " << s << " belongs to no family";
  EXPECT_EQ(owner.size(), 110u) << "108 Scripts with effects and the two fixed combos";
}

TEST_F(EverySkillSoak, Support) { Soak("support"); }
TEST_F(EverySkillSoak, PointStrikes) { Soak("point strikes"); }
TEST_F(EverySkillSoak, HomingStrikes) { Soak("homing strikes"); }
TEST_F(EverySkillSoak, StrikesAndLocks) { Soak("strikes and locks"); }
TEST_F(EverySkillSoak, FallingBarrages) { Soak("falling barrages"); }
TEST_F(EverySkillSoak, AreaBarrages) { Soak("area barrages"); }
TEST_F(EverySkillSoak, Sweeps) { Soak("sweeps"); }
TEST_F(EverySkillSoak, LastingAreas) { Soak("lasting areas"); }

}  // namespace
}  // namespace skilltest
