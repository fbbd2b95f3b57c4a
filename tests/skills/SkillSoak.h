// The soak harness of the skill families: every listed skill cast for both sides, active and passive, in a
// small battle, each run to its end; then battles ended in the middle of a cast, handed over and run on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "SkillsTestSupport.h"
#include "battle/ForceItem.h"
#include "engine/Assets.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Tweens.h"
#include "skills/SkillItem.h"
#include "ui/assets/Sound.h"

namespace skilltest {

// The picture keys the build's generator draws, by the start of the key: every key a battle asks for under
// one of them must resolve to a generated or packaged file.
inline constexpr std::string_view kGeneratedPictures[] = {
    "Arts/Shape/War/",     // the battlefields and the HUD's panels and fills
    "SpriteSets/clock/",   // the clock's numerals
    "Arts/Map/Terrain",    // the terrain pictures that choose the battlefield
    "Arts/Shape/Face/",    // the generals' portraits on the status panels
};

// The keys asked for since the last ForgetMissing that the generator should have drawn and no folder had. A
// frame list is read up to its first missing number, so "<list>_4" after an existing "<list>_3" is its end.
inline std::vector<std::string> PicturesWithoutFile() {
  std::vector<std::string> missing;
  for (const std::string& key : engine::Assets::Missing()) {
    std::string_view k = key;
    if (k.starts_with("Assets/")) k.remove_prefix(7);
    bool covered = false;
    for (std::string_view prefix : kGeneratedPictures) covered = covered || k.starts_with(prefix);
    if (!covered) continue;
    std::string bare(k.ends_with(".png") ? k.substr(0, k.size() - 4) : k);
    if (size_t cut = bare.rfind('_'); cut != std::string::npos && cut + 1 < bare.size()) {
      const std::string number = bare.substr(cut + 1);
      if (number.find_first_not_of("0123456789") == std::string::npos && number != "0" &&
          engine::Assets::Exists(bare.substr(0, cut + 1) + std::to_string(std::stoi(number) - 1)))
        continue;
    }
    missing.push_back(key);
  }
  return missing;
}

inline void ExpectEveryPictureDrawn() {
  if (!GAME_ART_GENERATED) return;  // a build that drew no pictures has only placeholders
  for (const std::string& key : PicturesWithoutFile()) ADD_FAILURE() << "a placeholder for \"" << key << "\"";
}

class SkillSoak : public SkillBattleTest {
 protected:
  static constexpr int kEndBound = 900;      // frames a cast may take to its end
  static constexpr int kAfterFrames = 1200;  // frames run after the hand-over

  // general: the prison drains 65, the five slashes of its second entry strike 11 each), so the battle runs on.
  static constexpr int kGeneralHP = 1000;

  bool RealSkills() const override { return true; }
  void SetUp() override {
    SkillBattleTest::SetUp();
    for (data::InfoBean::General* g : {left_, right_}) {
      g->HPMax = kGeneralHP;
      g->HP = kGeneralHP - 10;
    }
    campaign::War::Instance().BakeGeneral();
    engine::World::Instance().RegisterScene("ToWar", [](engine::Scene&) {});
  }

  // The battle opened with its opening skipped, and its soldiers bound to it as the opening would bind them,
  // so that they fight, flee and count their losses against their general's troops.
  WarScene::WarSceneController& Open(uint64_t seed = 1) {
    WarScene::WarSceneController& c = SkillBattleTest::Open(seed);
    engine::Handle<WarScene::WarSceneController> battle = ctrl_;
    WarScene::WarSceneController::ForEachActiveForce([battle](WarScene::ForceItem& f) {
      f.sceneCtrl = battle;
      f.Init();
    });
    return c;
  }

  // The first skill of the data set with each Script, then the skills given by number.
  static std::vector<int> SkillsOf(const std::vector<int>& scripts, const std::vector<int>& numbers) {
    std::vector<int> out;
    data::Info& info = data::Info::Instance();
    info.GetMagicInfo(0);  // the first use loads the skill and combo tables
    for (int script : scripts) {
      int found = -1;
      for (int i = 0; i < info.MagicCount() && found < 0; ++i)
        if (info.GetMagicInfo(i).Script == script) found = info.GetMagicInfo(i).Sequence;
      EXPECT_GT(found, 0) << "the data set has a skill of script " << script;
      if (found > 0) out.push_back(found);
    }
    for (int n : numbers)
      if (n <= info.MagicCount()) out.push_back(n);
    return out;
  }

  void Heal() {
    for (data::InfoBean::General* g : {left_, right_}) {
      g->HP = g->HPMax - 10;
      g->MP = 100;
    }
  }

  // The opening's pan ends in the first general's taunt: it is closed unanswered, so that no panel of the
  // battle view holds the effects that stand still while one is open, as in a battle the player fights.
  void CloseOpening() {
    WarScene::DialoguePanel* taunt = ctrl_->sceneView->dialoguePanel.Get();
    for (int f = 0; f < 300 && taunt && !taunt->IsOpen(); ++f) Run(1);
    if (taunt && taunt->IsOpen()) taunt->ClosePanel();
    ctrl_->SetResume();
  }

  // (a) Each skill for both sides, active and passive, each to its end.
  void CastEachToItsEnd(const std::vector<int>& skills) {
    for (int idx : skills) {
      Open();
      CloseOpening();
      std::vector<engine::Handle<skills::SkillItem>> placed;
      Skills().onPlaced = [&placed](skills::SkillItem& item) { placed.emplace_back(&item); };
      for (campaign::WarSide side : {campaign::WarSide::Left, campaign::WarSide::Right})
        for (bool passive : {false, true}) {
          SCOPED_TRACE("skill " + std::to_string(idx) + (side == campaign::WarSide::Left ? " left" : " right") +
                       (passive ? " passive" : " active"));
          Heal();
          placed.clear();
          if (passive)
            Skills().SetPassiveSkill(side, idx);
          else
            Skills().SetSkill(side, idx);
          int frames = 0;
          auto running = [&] {
            if (ctrl_->isSkill) return true;
            for (auto& h : placed)
              if (h.Get() && !h->isOver) return true;
            return false;
          };
          // Let every combo entry come before judging.
          Run(5 + 20 * 4);
          while (running() && frames < kEndBound) {
            Run(1);
            ++frames;
          }
          EXPECT_FALSE(ctrl_->isSkill) << "the phase closes";
          for (auto& h : placed)
            if (h.Get()) EXPECT_TRUE(h->isOver) << "effect of skill " << h->magicIdx << " ends";
          ASSERT_FALSE(ctrl_->isOver) << "the battle must run on for the next cast";
        }
    }
  }

  // (b) Battles ended `endFrames` after a cast of each skill (active on the right, passive on the left).
  void EndMidSkill(const std::vector<int>& skills, const std::vector<int>& endFrames) {
    // First battles to their hand-over fill the caches that live for the whole run: every sound source, the
    // templates of every skill and of every entry of its combo, and the frame sets the effects load while they
    // run, each skill cast once for a little longer than the longest cut below.
    LoadCues({});
    const int warmFrames = *std::max_element(endFrames.begin(), endFrames.end()) + 30;
    for (int idx : skills) {
      campaign::War::Instance().BakeGeneral();
      Open();
      Skills().GetPrefab(idx);
      for (int entry : Skills().BuildCombo(idx)) Skills().GetPrefab(entry);
      Skills().SetSkill(campaign::WarSide::Right, idx);
      Skills().SetPassiveSkill(campaign::WarSide::Left, idx);
      Run(warmFrames);
      HandOver();
      Run(60);
      ui::Misc::Instance()->RecycleMagic();
      Run(2);
    }
    const int objects = engine::detail::LiveTrackedCount();
    const int routines = engine::RoutineRunner::Instance().Count();
    const int tweens = engine::Tweens::ActiveCount();
    for (int idx : skills)
      for (int at : endFrames) {
        SCOPED_TRACE("skill " + std::to_string(idx) + " ended after " + std::to_string(at) + " frames");
        engine::LogCapture log;
        campaign::War::Instance().BakeGeneral();
        Open();
        Skills().SetSkill(campaign::WarSide::Right, idx);
        Skills().SetPassiveSkill(campaign::WarSide::Left, idx);
        Run(at);
        HandOver();
        const data::InfoBean::General left = *left_, right = *right_;
        Run(kAfterFrames);
        for (auto [before, now] : {std::pair{&left, left_}, std::pair{&right, right_}}) {
          EXPECT_EQ(now->HP, before->HP);
          EXPECT_EQ(now->MP, before->MP);
          EXPECT_EQ(now->SoldierCur, before->SoldierCur);
          EXPECT_EQ(now->KnightCur, before->KnightCur);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        ui::Misc::Instance()->RecycleMagic();
        Run(2);
        EXPECT_EQ(engine::detail::LiveTrackedCount(), objects);
        EXPECT_EQ(engine::RoutineRunner::Instance().Count(), routines);
        EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);
      }
  }

  // Every sound cue loaded once (the cues of the effects' handlers given, every skill cue and every named cue),
  // so that a count of live objects taken afterwards does not see a cue's first use as something left behind.
  static void LoadCues(std::initializer_list<const char*> magicHandlers) {
    ui::Sound& sound = ui::Sound::Instance();
    for (const char* cue : magicHandlers) sound.Magic(cue);
    for (std::string_view cue : ui::Sound::magicSounds) sound.SetSound(cue);
    for (int i = 0; i < static_cast<int>(ui::Sound::soundNames.size()); ++i) sound.SetSound(i);
  }

  void HandOver() {
    ctrl_->isOver = true;
    ctrl_->WarOver();
    Run(1);
  }
};

}  // namespace skilltest
