// The rising swords and the yellow dragon in a running battle, and how every barrage's pieces hit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "BarrageTestSupport.h"
#include "battle/ForceItem.h"
#include "battle/GeneralItem.h"
#include "engine/ContactShape.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using engine::Vec3;
using skills::HuangLongExplosion;
using skills::HuangLongTianXiang;
using skills::ShenJian;
using skills::ShenJianDown;
using testsupport::TweenDoneFrame;

// Casts the rising swords and the yellow dragon and checks where their pieces stand, in which
// frame each stage comes and what a contact does. The timelines turn the skills' own constants
// into frame numbers counted from the cast, each stage starting from the end of the one before, so
// a shift in an early stage shows in the later ones too. A master keeps its pieces in two lists,
// upList for those that rise and downList for those that fall, and the list order is the order in
// which they appear. The contact test runs no frames at all: it hands contacts straight to falling
// pieces.
TEST_F(BarrageTest, RisingSwordsStandBesideTheCaster) {
  struct Case {
    int script;
    WarSide side;
    // Distance in x of each rising sword from the caster, in list order. The order matters as much
    // as the values, since sword i is compared with entry i.
    std::vector<float> offsets;
  };
  const std::vector<Case> cases = {
      {561, WarSide::Right, {0, 0.6f, -0.6f, 1.2f}},
      {561, WarSide::Left, {0, 0.6f, -0.6f, 1.2f}},
      {595, WarSide::Right, {0, 0.6f, -0.6f, 1.2f, -1.2f, 1.8f, -1.8f, 2.4f, -2.4f, 3.0f, -3.0f, 3.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.script) + (c.side == WarSide::Left ? " left" : " right"));
    const Vec3 g = Skills().GetMinePos(c.side);
    ShenJian* m = Cast<ShenJian>(c.script, c.side, true);
    ASSERT_NE(m, nullptr);
    // Fatal, because the loop below reads upList by the index of the expected offsets.
    ASSERT_EQ(m->upList.size(), c.offsets.size());
    // Four rising swords give 12 falling ones, twelve give 36.
    EXPECT_EQ(m->downList.size(), 3 * c.offsets.size()) << "three falling swords for every rising one";
    const float sign = c.side == WarSide::Left ? -1.0f : 1.0f;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      // The offsets are not mirrored; the pictures are.
      ExpectAt(*m->upList[i], {g.x + c.offsets[i], g.y, g.z}, "sword " + std::to_string(i));
      EXPECT_EQ(m->upList[i]->localScale().x, sign);
      EXPECT_FALSE(m->upList[i]->activeSelf());
    }
    for (const auto& d : m->downList) EXPECT_EQ(d->localScale().x, sign);
  }
}

// An active cast of four rising swords: glow 25 frames, still image 2 frames, rise 0.3 s; then a volley of
// three every 10 frames, the first on the exact aim point and later ones within 2 of theirs, the camera moved
// to every volley's aim point; the last sword of the last volley ends the cast.
TEST_F(BarrageTest, RisingSwordsTimeline) {
  const Vec3 g = Skills().GetMinePos(WarSide::Right);
  ShenJian* m = Cast<ShenJian>(561, WarSide::Right, false);
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(CameraX(), g.x) << "the near camera on the caster";
  engine::Object& up0 = *m->upList[0];
  // Frame numbers from here on are absolute, counted from the cast. With a glow of 25 frames and a
  // still image of 2, the rise starts 27 frames after the glow does.
  const int glow = ShenJian::kStartFrames;
  const int still = glow + ShenJian::kGlowFrames;
  const int rise = still + ShenJian::kStillFrames;
  const int risen = TweenDoneFrame(rise, ShenJian::kRiseSeconds);
  // Each stage is bracketed: run to the frame before it and check that nothing has changed, then
  // run one more frame and check that it has. This pins the exact frame, so a stage that comes
  // early fails just as one that comes late.
  Run(glow - 1);
  EXPECT_FALSE(up0.activeSelf());
  Run(1);
  auto* anim = up0.GetBehaviour<ui::MagicAnimator>();
  EXPECT_TRUE(up0.activeSelf());
  EXPECT_TRUE(anim->isPlaying() && anim->Loop()) << "the glow loops";
  Run(still - glow);
  EXPECT_FALSE(anim->isPlaying()) << "the still image";
  // Stops at frame rise - 1, the last one in which the sword still stands at the caster's height.
  // The rise takes its first step in frame rise itself.
  Run(rise - still - 1);
  EXPECT_FLOAT_EQ(up0.localPosition().y, g.y);
  Run(1);
  EXPECT_GT(up0.localPosition().y, g.y) << "the rise";
  Run(risen - rise - 1);
  EXPECT_TRUE(m->upList.back()->activeSelf());
  EXPECT_FALSE(m->downList[0]->activeSelf());
  // One frame ends the rise for all swords and shows the first volley, which is why volley 0 below
  // is checked without running further.
  Run(1);
  for (const auto& up : m->upList) {
    EXPECT_FALSE(up->activeSelf());
    EXPECT_FLOAT_EQ(up->localPosition().y, m->high);
  }
  // Volley v owns entries 3v to 3v + 2 of downList, so the last of four volleys takes 9, 10 and
  // 11.
  for (int v = 0; v < m->num; ++v) {
    SCOPED_TRACE("volley " + std::to_string(v));
    if (v > 0) {
      Run(ShenJian::kVolleyFrames - 1);
      EXPECT_FALSE(m->downList[static_cast<size_t>(3 * v)]->activeSelf());
      Run(1);
    }
    // The camera stands on this volley's aim point now. It has to be read before more frames run,
    // because the next volley moves it.
    const float aimX = CameraX();
    std::vector<Vec3> at;
    for (int k = 0; k < 3; ++k) {
      engine::Object& d = *m->downList[static_cast<size_t>(3 * v + k)];
      EXPECT_TRUE(d.activeSelf());
      at.push_back(d.localPosition());
      // Exactly one sword carries the end of the cast: the third of the last volley.
      EXPECT_EQ(d.GetBehaviour<ShenJianDown>()->isFinal, v == m->num - 1 && k == 2);
    }
    for (const Vec3& p : at) {
      if (v == 0) {
        EXPECT_FLOAT_EQ(p.x, aimX) << "the first volley falls on the aim point";
        // The camera gives the aim point in x alone, so in z the three swords are compared with
        // one another.
        EXPECT_FLOAT_EQ(p.z, at[0].z);
      } else {
        EXPECT_LE(std::abs(p.x - aimX), ShenJian::kVolleySpread + 1e-4);
      }
    }
  }
  engine::Object& last = *m->downList.back();
  // Stops at whichever comes first, the last sword going or the cast ending. Both are then
  // expected, which proves that they fall in the same frame.
  ASSERT_GT(RunUntil([&last, m] { return !last.activeSelf() || m->isOver; }), 0);
  EXPECT_TRUE(m->isOver);
  EXPECT_FALSE(last.activeSelf());
  EXPECT_FALSE(m->GetObject().activeSelf());
}

// The yellow dragon, active: 15 small dragons 2 frames apart, each rising after its own pass; 35 strikes every
// 2 frames, the first on the aim point and the others within 4 of it, with one camera move for all.
TEST_F(BarrageTest, YellowDragonTimeline) {
  const Vec3 g = Skills().GetMinePos(WarSide::Right);
  HuangLongTianXiang* m = Cast<HuangLongTianXiang>(526, WarSide::Right, false);
  ASSERT_NE(m, nullptr);
  ExpectAt(*m->mainTran, g, "the group at the caster");
  // Both sizes are fatal checks, since the fixed arrays of 15 and 35 below index these lists.
  ASSERT_EQ(m->upList.size(), 15u);
  ASSERT_EQ(m->downList.size(), 35u);
  for (const auto& up : m->upList) EXPECT_LE(std::abs(up->localPosition().x - g.x), 0.5f + 1e-4);
  const int loong = HuangLongTianXiang::kStartFrames;
  const int first = TweenDoneFrame(loong, HuangLongTianXiang::kLoongSeconds);
  // First frame in which each event was seen, with -1 for not yet. The loop just records, and the
  // relations between the frames are checked afterwards.
  std::vector<int> shown(15, -1), rising(15, -1), struck(35, -1);
  std::vector<float> cameraAtStrike(35, 0);
  int end = -1, mainOff = -1;
  // The limit of 400 frames keeps a cast that never ends from hanging the test. In that case end
  // stays -1 and the fatal check further down fails.
  for (int f = 1; f <= 400 && end < 0; ++f) {
    Run(1);
    for (size_t i = 0; i < 15; ++i) {
      engine::Object& up = *m->upList[i];
      if (shown[i] < 0 && up.activeSelf()) shown[i] = f;
      if (rising[i] < 0 && up.localPosition().y > g.y + 1e-4) rising[i] = f;
    }
    for (size_t i = 0; i < 35; ++i)
      if (struck[i] < 0 && m->downList[i]->activeSelf()) {
        struck[i] = f;
        // Sampled in the frame of the strike, so a camera move between two strikes would show up
        // as a different value.
        cameraAtStrike[i] = CameraX();
      }
    if (mainOff < 0 && !m->mainTran->activeSelf()) mainOff = f;
    if (m->isOver) end = f;
  }
  EXPECT_EQ(shown[0], first) << "the small dragons come when the great dragon is up";
  for (size_t i = 1; i < 15; ++i) {
    // Each dragon is timed from its neighbour. At 2 frames apart, the fifteenth appears 28 frames
    // after the first.
    EXPECT_EQ(shown[i], shown[i - 1] + HuangLongTianXiang::kDragonGapFrames) << "dragon " << i;
    EXPECT_EQ(rising[i] - shown[i], testsupport::PassReportAfterFirstStep(kWaitPictures, kRate))
        << "dragon " << i << " rises after its own pass";
  }
  // The strikes wait for the last small dragon to finish its rise. The group at the caster goes in
  // the same frame as the first strike comes.
  const int strikes = TweenDoneFrame(rising[14], HuangLongTianXiang::kDragonRiseSeconds);
  EXPECT_EQ(mainOff, strikes);
  EXPECT_EQ(struck[0], strikes);
  // The first strike falls on the aim point itself, so its place serves as the centre for
  // measuring the others.
  const Vec3 aim = m->downList[0]->localPosition();
  for (size_t i = 0; i < 35; ++i) {
    if (i > 0) {
      EXPECT_EQ(struck[i], struck[i - 1] + HuangLongTianXiang::kStrikeGapFrames) << "strike " << i;
    }
    EXPECT_FLOAT_EQ(cameraAtStrike[i], aim.x) << "one aim point and one camera move, strike " << i;
    const Vec3 p = m->downList[i]->localPosition();
    EXPECT_LE(std::abs(p.x - aim.x), HuangLongTianXiang::kStrikeSpread + 1e-4) << "strike " << i;
    EXPECT_LE(std::abs(p.z - aim.z), HuangLongTianXiang::kStrikeSpread + 1e-4) << "strike " << i;
  }
  ASSERT_GT(end, 0);
  EXPECT_FALSE(m->downList.back()->activeSelf()) << "the 35th strike's animation ends it";
  EXPECT_FALSE(m->GetObject().activeSelf());
}

// Every contact of a cannon, sword or rock piece hits the enemy general for 1; the pieces of a rising-sword or
// yellow-dragon cast share one ban, so only the first contact of any of them hits him, while soldiers are hit
// by every piece they touch.
TEST_F(BarrageTest, HitsOnTheEnemyGeneralAndSoldiers) {
  engine::Object& enemy = ctrl_->leftGeneral->GetObject();
  engine::ContactShape* general = enemy.GetBehaviour<engine::ContactShape>();
  ASSERT_NE(general, nullptr);
  // Finds the i-th soldier still alive at the time of the call. The dead are skipped before seen
  // is counted, so soldier(0) gives a new man after each kill.
  auto soldier = [](size_t i) -> engine::ContactShape* {
    size_t seen = 0;
    for (const auto& h : WarScene::WarSceneController::leftForceItems)
      if (h.Get() && !h->IsDeath() && seen++ == i) return h->GetObject().GetBehaviour<engine::ContactShape>();
    return nullptr;
  };
  struct Case {
    const char* name;
    int script;
    bool shared;
    // Two falling pieces of the cast, bound as the cast binds them.
    std::function<std::vector<skills::BarragePiece*>(skills::BarrageMaster&)> pieces;
  };
  // These pieces take contacts just as the cast has placed them, without further setup.
  auto launched = [](skills::BarrageMaster& m) {
    return std::vector<skills::BarragePiece*>{m.downList[0]->GetBehaviour<skills::BarragePiece>(),
                                              m.downList[1]->GetBehaviour<skills::BarragePiece>()};
  };
  const std::vector<Case> cases = {
      {"swords", 503, false, launched},
      {"rocks", 547, false, launched},
      {"dragon cannons", 560, false, launched},
      {"rising swords", 561, true,
       [](skills::BarrageMaster& m) {
         // The contacts come before any volley is launched, so both swords are set up by hand
         // here. Binding them to the same master is what lets the second find the general already
         // hit.
         std::vector<skills::BarragePiece*> out;
         for (int k = 0; k < 2; ++k) {
           auto* d = m.downList[static_cast<size_t>(k)]->GetBehaviour<ShenJianDown>();
           d->InitSkill(m.sceneCtrl, m.side, m.isPassive, m.magicIdx);
           d->Init(static_cast<ShenJian&>(m), false);
           out.push_back(d);
         }
         return out;
       }},
      {"yellow dragon", 526, true,
       [](skills::BarrageMaster& m) {
         std::vector<skills::BarragePiece*> out;
         for (int k = 0; k < 2; ++k) {
           auto* e = m.downList[static_cast<size_t>(k)]->GetBehaviour<HuangLongExplosion>();
           e->InitSkill(m.sceneCtrl, m.side, m.isPassive, m.magicIdx);
           e->Init(static_cast<HuangLongTianXiang&>(m), false);
           out.push_back(e);
         }
         return out;
       }},
  };
  // The drops are compared with 0 and with each other, never with a fixed amount, so the damage of
  // one hit is not pinned by this test.
  Skill(kSkill).Attack = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Full health again for each case, so that hits from earlier casts cannot leave too little to
    // lose.
    left_->HP = left_->HPMax;
    SetScript(kSkill, c.script);
    // Emptied first, so that the one entry expected below is this cast.
    placed_.clear();
    Skills().SetMagicGo(WarSide::Right, kSkill, true);
    ASSERT_EQ(placed_.size(), 1u);
    auto* m = dynamic_cast<skills::BarrageMaster*>(placed_[0].Get());
    ASSERT_NE(m, nullptr);
    std::vector<skills::BarragePiece*> pieces = c.pieces(*m);
    std::vector<int> drops;
    for (skills::BarragePiece* p : pieces) {
      // Health is read again before each contact, which makes each drop the work of one piece.
      const int hp = left_->HP;
      p->OnContactEnter(*p->GetObject().GetBehaviour<engine::ContactShape>(), *general);
      drops.push_back(hp - left_->HP);
    }
    EXPECT_GT(drops[0], 0) << "the first contact hits";
    if (c.shared)
      EXPECT_EQ(drops[1], 0) << "no later piece of the cast hits him";
    else
      EXPECT_EQ(drops[1], drops[0]) << "every contact hits";
    // The same two pieces again, after the general's contacts: his ban must not protect soldiers.
    // Each contact uses up a living soldier, so the five cases need ten of them.
    for (skills::BarragePiece* p : pieces) {
      engine::ContactShape* s = soldier(0);
      ASSERT_NE(s, nullptr);
      auto* f = s->GetObject().GetBehaviour<WarScene::ForceItem>();
      p->OnContactEnter(*p->GetObject().GetBehaviour<engine::ContactShape>(), *s);
      EXPECT_TRUE(f->IsDeath()) << "every soldier contact hits";
    }
  }
}

}  // namespace
}  // namespace skilltest
