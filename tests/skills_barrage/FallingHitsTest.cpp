// Where the barrages hit: a piece that falls from the sky meets the soldiers only once it is down at their
// height, so nothing is hit while every piece of a cast is still above their heads, and the soldiers a cast
// kills fall in the frames its pieces come down and land. The cannon volley, whose explosions go off on the
// ground, hits from its first explosion on and not before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BarrageTestSupport.h"
#include "battle/ForceItem.h"
#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "skills/AreaBarrages.h"
#include "skills/Barrages.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using engine::Vec3;

class FallingHitsTest : public BarrageTest {
 protected:
  void SetUp() override {
    BarrageTest::SetUp();
    // Both sides' soldiers stand frozen where they were placed: they neither walk nor fight, so a soldier
    // lost is one that the cast hit.
    ctrl_->isLeftForceLock = ctrl_->isRightForceLock = true;
    ctrl_->leftWaitLock = ctrl_->rightWaitLock = 1000;
  }

  static int Living(WarSide side) {
    int n = 0;
    WarScene::WarSceneController::ForEachLivingForce(side, [&n](WarScene::ForceItem&) { ++n; });
    return n;
  }
  // The top of a soldier's body, as his trigger has it.
  static float BodyTop(WarSide side) {
    float top = 0;
    WarScene::WarSceneController::ForEachLivingForce(side, [&top](WarScene::ForceItem& f) {
      if (auto* s = f.GetObject().GetBehaviour<engine::ContactShape>(); s && s->hasHeight()) top = s->heightTop();
    });
    return top;
  }
  // The lowest point of the falling pieces of a cast that take part in the contacts now (+infinity for none).
  static float LowestPiece(const engine::Object& root) {
    float lowest = std::numeric_limits<float>::infinity();
    std::function<void(const engine::Object&)> visit = [&](const engine::Object& o) {
      if (auto* s = o.GetBehaviour<engine::ContactShape>(); s && s->hasHeight() && s->TakesPart())
        lowest = std::min(lowest, s->WorldFootprint().bottom);
      for (int i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    visit(root);
    return lowest;
  }

  // What one cast did to the enemy's soldiers.
  struct Tally {
    int whileAbove = 0;       // killed in frames in which every piece shown was above their heads
    int beforeLanding = 0;    // killed while pieces were coming down, before the first landed
    int fromLanding = 0;      // killed from the frame of the first landing on
    int firstDownFrame = -1;  // the first frame a piece was down at their height
    int firstKillFrame = -1;
    int landingFrame = -1;
    int frames = 0;
  };

  // Runs the cast of `master` to its end, frame by frame. `landed` tells whether a piece has landed.
  Tally Watch(skills::SkillItem& master, WarSide enemy, const std::function<bool()>& landed) {
    Tally t;
    const float top = BodyTop(enemy);
    EXPECT_GT(top, 0) << "soldiers stand with a height";
    engine::Handle<skills::SkillItem> m(&master);
    int before = Living(enemy);
    for (int f = 1; f <= 900 && m.Get() && !m->isOver; ++f) {
      Run(1);
      t.frames = f;
      const int now = Living(enemy);
      const int killed = before - now;
      before = now;
      const float lowest = m.Get() ? LowestPiece(m->GetObject()) : std::numeric_limits<float>::infinity();
      if (t.landingFrame < 0 && landed()) t.landingFrame = f;
      if (t.firstDownFrame < 0 && lowest < top) t.firstDownFrame = f;
      if (t.firstKillFrame < 0 && killed > 0) t.firstKillFrame = f;
      if (t.landingFrame >= 0)
        t.fromLanding += killed;
      else if (lowest >= top)
        t.whileAbove += killed;
      else
        t.beforeLanding += killed;
    }
    return t;
  }
  // Runs the cast of `master`, whose pieces land at `landY`, and checks where its kills fell.
  void Check(skills::SkillItem* master, const char* name, float landY);
};

// A piece has landed once it stands at its landing height, or once a piece that was shown has gone (a sword
// goes in the frame it lands).
std::function<bool()> LandedAt(const engine::Object& root, float landY) {
  engine::Handle<engine::Object> h(const_cast<engine::Object*>(&root));
  auto shown = std::make_shared<std::vector<engine::Handle<engine::Object>>>();
  return [h, landY, shown] {
    engine::Object* r = h.Get();
    if (!r || !r->activeSelf()) return true;
    bool landed = false;
    std::vector<engine::Handle<engine::Object>> now;
    std::function<void(engine::Object&)> visit = [&](engine::Object& o) {
      if (auto* s = o.GetBehaviour<engine::ContactShape>(); s && s->hasHeight() && s->TakesPart()) {
        now.emplace_back(&o);
        if (o.position().y <= landY + 1e-4f) landed = true;
      }
      for (int i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    visit(*r);
    for (const engine::Handle<engine::Object>& was : *shown)
      if (was.Get() && !was->activeInHierarchy()) landed = true;
    *shown = std::move(now);
    return landed;
  };
}

void FallingHitsTest::Check(skills::SkillItem* master, const char* name, float landY) {
  ASSERT_NE(master, nullptr);
  ASSERT_GT(Living(WarSide::Left), 0);
  const Tally t = Watch(*master, WarSide::Left, LandedAt(master->GetObject(), landY));
  std::printf(
      "%s: %d killed from above their heads, %d coming down, %d from the landing (landing at frame %d of %d, first "
      "down at %d, first kill at %d)\n",
      name, t.whileAbove, t.beforeLanding, t.fromLanding, t.landingFrame, t.frames, t.firstDownFrame, t.firstKillFrame);
  EXPECT_EQ(t.whileAbove, 0) << "nothing is hit from above the soldiers' heads";
  EXPECT_GT(t.landingFrame, 0);
  EXPECT_GT(t.firstDownFrame, 0);
  EXPECT_LE(t.firstDownFrame, t.landingFrame);
  EXPECT_GT(t.beforeLanding + t.fromLanding, 0) << "the cast hits where it comes down";
}

// Each cast by the right side on the left side's soldiers.
TEST_F(FallingHitsTest, SwordsHitWhereTheyComeDown) {
  Check(Cast<skills::Jian>(545, WarSide::Right), "swords", 0);
}

TEST_F(FallingHitsTest, RocksHitWhereTheyComeDown) {
  Check(Cast<skills::LuoShi>(547, WarSide::Right), "rocks", 0);
}

TEST_F(FallingHitsTest, DragonCannonShellsHitWhereTheyComeDown) {
  Check(Cast<skills::LongPao>(560, WarSide::Right), "dragon cannons", 0);
}

TEST_F(FallingHitsTest, RisingSwordsHitWhereTheyComeDown) {
  Check(Cast<skills::ShenJian>(561, WarSide::Right), "rising swords", skills::ShenJian::kLandY);
}

TEST_F(FallingHitsTest, TheYellowDragonsStrikesHitWhereTheyComeDown) {
  Check(Cast<skills::HuangLongTianXiang>(526, WarSide::Right), "yellow dragon", skills::HuangLongTianXiang::kLandY);
}

TEST_F(FallingHitsTest, TheTrigramArraysPiecesHitWhereTheyComeDown) {
  Check(Cast<skills::BaGuaQiZhen>(594, WarSide::Right), "trigram array", skills::BaGuaQiZhen::kFallY);
}

TEST_F(FallingHitsTest, TheCannonVolleyHitsFromItsFirstExplosionOn) {
  skills::HuPao* m = Cast<skills::HuPao>(508, WarSide::Right);
  ASSERT_NE(m, nullptr);
  // The enemy's soldiers stand all around the caster, where the cannons go off.
  const Vec3 at = ctrl_->rightGeneral->GetObject().localPosition();
  // Where the cannons may stand (1.5 to 3 off in x and in z), out of the general's own reach.
  const float offsets[] = {-3, -2.25f, -1.5f, 1.5f, 2.25f, 3};
  int k = 0;
  WarScene::WarSceneController::ForEachLivingForce(WarSide::Left, [&](WarScene::ForceItem& f) {
    const float dx = offsets[k % 6], dz = offsets[(k / 6) % 6];
    f.GetObject().SetLocalPosition({at.x + dx, 0, at.z + dz});
    ++k;
  });
  engine::Handle<skills::HuPao> h(m);
  const Tally t = Watch(*m, WarSide::Left, [h] {
    skills::HuPao* hp = h.Get();
    if (!hp) return true;
    for (const auto& e : hp->explosionList)
      if (e.Get() && e->GetObject().activeSelf()) return true;
    return false;
  });
  std::printf("cannon volley: %d killed before the first explosion, %d from it (frame %d of %d)\n",
              t.whileAbove + t.beforeLanding, t.fromLanding, t.landingFrame, t.frames);
  EXPECT_GT(t.landingFrame, 0);
  EXPECT_EQ(t.whileAbove + t.beforeLanding, 0) << "the cannons themselves hit nothing";
  EXPECT_GT(t.fromLanding, 0);
}

}  // namespace
}  // namespace skilltest
