// A running battle for the homing strikes and the strikes and locks: skill 1 takes the Script and Attack a
// test asks for, both generals stand where the test puts them and, unless the test lets them, take no action
// of their own; every effect the cast places is kept.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "SkillTimeline.h"
#include "SkillsTestSupport.h"
#include "battle/GeneralItem.h"
#include "engine/Handle.h"
#include "skills/SkillItem.h"

namespace skilltest {

class StrikeTest : public SkillBattleTest {
 protected:
  static constexpr int kSkill = 1;

  void SetUp() override {
    SkillBattleTest::SetUp();
    if (!OnRealData()) return;
    Open();
    Skills().onPlaced = [this](skills::SkillItem& item) { placed_.emplace_back(&item); };
    Hold(true);
    // The opening's dialogue comes after its camera pan; closed unanswered, the opening stops there and the
    // fight runs on without a panel (contacts are dropped while one is open).
    WarScene::WarSceneView& view = *ctrl_->sceneView.Get();
    for (int f = 0; f < 120 && !view.InPanel(); ++f) Run(1);
    if (WarScene::DialoguePanel* d = view.dialoguePanel.Get(); d && d->IsOpen()) d->ClosePanel();
    ASSERT_FALSE(view.InPanel());
    ctrl_->SetResume();
  }

  WarScene::GeneralItem& General(campaign::WarSide side) {
    return *(side == campaign::WarSide::Left ? ctrl_->leftGeneral : ctrl_->rightGeneral).Get();
  }
  data::InfoBean::General& Record(campaign::WarSide side) { return side == campaign::WarSide::Left ? *left_ : *right_; }
  static campaign::WarSide Enemy(campaign::WarSide side) {
    return side == campaign::WarSide::Left ? campaign::WarSide::Right : campaign::WarSide::Left;
  }
  // Both generals kept from acting (or let go again).
  void Hold(bool hold) {
    for (campaign::WarSide s : {campaign::WarSide::Left, campaign::WarSide::Right}) {
      if (hold)
        General(s).Lock();
      else
        General(s).UnLock();
    }
  }
  void Stand(campaign::WarSide side, engine::Vec3 at) { General(side).GetObject().SetLocalPosition(at); }

  // Places skill 1 with `script` and `attack` for `side` as the dispatcher does, and returns the effects of
  // class T it placed.
  template <class T>
  std::vector<T*> Cast(int script, campaign::WarSide side, int attack, bool passive = false) {
    SetScript(kSkill, script);
    Skill(kSkill).Attack = attack;
    placed_.clear();
    Skills().SetMagicGo(side, kSkill, passive);
    std::vector<T*> out;
    for (const engine::Handle<skills::SkillItem>& h : placed_)
      if (auto* t = dynamic_cast<T*>(h.Get())) out.push_back(t);
    return out;
  }

  // Runs frames until every placed effect is over, at most `bound`; the frames it took.
  int RunToEnd(int bound = 900) {
    int frames = 0;
    while (frames < bound && !AllOver()) {
      Run(1);
      ++frames;
    }
    return frames;
  }
  bool AllOver() const {
    for (const engine::Handle<skills::SkillItem>& h : placed_)
      if (h.Get() && !h->isOver) return false;
    return true;
  }

  std::vector<engine::Handle<skills::SkillItem>> placed_;
};

}  // namespace skilltest
