// The point-strike tests' battle: every Script of the family on the skill number Script - 500, the effects'
// placements watched frame by frame, single effects made as the dispatcher makes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillTimeline.h"
#include "SkillsTestSupport.h"
#include "battle/GeneralItem.h"
#include "skills/EffectTemplates.h"
#include "skills/PointStrikes.h"
#include "skills/SkillController.h"
#include "skills/SkillItem.h"
#include "ui/assets/Bundle.h"

namespace skilltest {

inline const std::vector<int> kPointScripts = {504, 505, 507, 510, 511, 516, 517, 521, 522, 525, 529, 530, 532,
                                               538, 551, 553, 557, 562, 573, 579, 581, 582, 600, 601, 603, 608};

// The skill number that casts a Script in these tests.
constexpr int SkillOf(int script) { return script - 500; }

class PointBattleTest : public SkillBattleTest {
 public:
  struct Placed {
    engine::Handle<skills::SkillItem> item;
    int frame = 0;       // frames after the handler's call
    engine::Vec3 pos{};  // where it stood after its Init
    engine::Vec3 scale{};
  };

  void SetUp() override {
    SkillBattleTest::SetUp();
    for (int s : kPointScripts) SetScript(SkillOf(s), s);
    Open();
    // The generals cast nothing of their own: only the tests' casts move the camera and fill the lists.
    BanOwnCasts();
    SettleCamera();
    Skills().onPlaced = [this](skills::SkillItem& item) { pending_.emplace_back(&item); };
  }

  // Calls the Script's handler as the dispatcher does (frame 0) and notes each placement as it happens. Both
  // generals start it healed, so that a run of casts does not end the battle.
  void Cast(int script, campaign::WarSide side = campaign::WarSide::Right, bool passive = false) {
    left_->HP = left_->HPMax;
    right_->HP = right_->HPMax;
    placed_.clear();
    frame_ = 0;
    Skills().SetMagicGo(side, SkillOf(script), passive);
    Collect();
  }
  // Runs frame by frame, noting placements (their frame and where their Init put them).
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Run(1);
      ++frame_;
      Collect();
    }
  }
  void Collect() {
    for (auto& h : pending_)
      if (skills::SkillItem* item = h.Get())
        placed_.push_back({h, frame_, item->GetObject().localPosition(), item->GetObject().localScale()});
    pending_.clear();
  }

  // One effect of a template made as the dispatcher makes it: copied for the side, listed and activated.
  template <class T>
  T* Make(int templateNumber, campaign::WarSide side = campaign::WarSide::Right, int script = 0) {
    engine::Object* go = Skills().InstantiateMagic(*skills::EffectTemplates::Get(templateNumber), side, false,
                                                   script ? SkillOf(script) : 1);
    skills::SkillController::SetScale(*go, side);
    auto* item = dynamic_cast<T*>(Skills().Place(*go, side));
    pending_.clear();
    return item;
  }

  // No camera lock, and the opening's camera pan run out (its end holds the battle and opens a dialogue, which
  // are undone), so that only the casts move the camera and the fight runs.
  void SettleCamera() {
    ctrl_->isLockLeft = ctrl_->isLockRight = ctrl_->isLockLeftBake = ctrl_->isLockRightBake = false;
    for (int i = 0; i < 600; ++i) {
      float x = CameraPos().x;
      Run(1);
      if (i > 10 && CameraPos().x == x) break;
    }
    if (auto* d = ctrl_->sceneView->dialoguePanel.Get()) d->ClosePanel();
    ctrl_->SetResume();
    ASSERT_FALSE(ctrl_->isPause);
    ASSERT_FALSE(ctrl_->sceneView->InPanel());
  }

  WarScene::GeneralItem& Enemy(campaign::WarSide caster = campaign::WarSide::Right) {
    return *Skills().GetTargetItem(caster);
  }
  data::InfoBean::General& EnemyRecord(campaign::WarSide caster = campaign::WarSide::Right) {
    return caster == campaign::WarSide::Right ? *left_ : *right_;
  }
  void PutCamera(float x) {
    engine::Object& cam = ctrl_->warCamera->GetObject();
    engine::Vec3 p = cam.localPosition();
    cam.SetLocalPosition({x, p.y, p.z});
  }

  static int Pictures(const std::string& frameSet) {
    return static_cast<int>(ui::Bundle::LoadMagicAnim(frameSet)->Wait.size());
  }

  std::vector<Placed> placed_;
  int frame_ = 0;

 private:
  std::vector<engine::Handle<skills::SkillItem>> pending_;
};

}  // namespace skilltest
