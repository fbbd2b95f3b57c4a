// Soldiers, arrows, army icons and skill effects: their setters and the 5-frame report of one-picture clips.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Preferences.h"
#include "ui/anim/ArmyAnimator.h"
#include "ui/anim/ArrowAnimator.h"
#include "ui/anim/ForceAnimator.h"
#include "ui/anim/MagicAnimator.h"
#include "ui/base/GoUp.h"
#include "ui/base/TransformEx.h"

namespace {

using namespace ui;
using uitest::Pictures;

std::shared_ptr<ForceAnimObject> SoldierSet(int deathPictures) {
  auto set = std::make_shared<ForceAnimObject>();
  set->Wait = Pictures(2, "Wait_");
  set->Walk = Pictures(4, "Walk_");
  set->Attack = Pictures(4, "Attack_");
  set->Win = Pictures(1, "Win_");
  set->Defense = Pictures(1, "Defense_");
  set->Death = Pictures(deathPictures, "Death_");
  set->Pain = Pictures(1, "Pain_");
  return set;
}

class SoldierAndEffectAnimatorTest : public uitest::AppTest {
 protected:
  // Makes a complete soldier, ready for its setters. The renderer comes before the animator that
  // draws through it, and the picture set is handed over before Init. Each call points the
  // renderer member at the newest soldier, so a test with several soldiers can trace only the last
  // one through it.
  ForceAnimator* Soldier(int deathPictures) {
    engine::Object* o = engine::Object::Create("Force0");
    renderer = o->AddBehaviour<engine::SpriteRenderer>();
    ForceAnimator* f = o->AddBehaviour<ForceAnimator>();
    f->SetForceAnim(SoldierSet(deathPictures));
    f->Init();
    return f;
  }
  engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(SoldierAndEffectAnimatorTest, SoldierSettersByTheTable) {
  ForceAnimator* f = Soldier(4);
  using S = ForceState;
  struct Case {
    const char* name;
    // Receives a handler in every case; the setters that take none simply ignore it.
    std::function<void(std::function<void()>)> set;
    S state;
    bool loop;
    const char* first;  // first picture of the clip
    bool keepsCallback;
    // Pictures a second: 10 means an advance every 6 frames, 15 every 4.
    float rate;
  };
  const Case cases[] = {
      {"SetWait", [&](auto) { f->SetWait(); }, S::Wait, true, "Wait_0", false, 10},
      {"SetWalk", [&](auto) { f->SetWalk(); }, S::Walk, true, "Walk_0", false, 15},
      {"SetAttack", [&](auto cb) { f->SetAttack(cb); }, S::Attack, false, "Attack_0", true, 15},
      {"SetDefense", [&](auto) { f->SetDefense(); }, S::Defense, false, "Defense_0", false, 15},
      {"SetDeath", [&](auto cb) { f->SetDeath(cb); }, S::Death, false, "Death_0", true, 10},
      {"SetPain", [&](auto) { f->SetPain(); }, S::Pain, false, "Pain_0", false, 15},
  };
  EXPECT_EQ(ForceAnimator::Rate(S::Begin), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run on one soldier in this order, which also proves that old handlers are dropped:
    // SetDefense follows SetAttack and SetPain follows SetDeath, and each must leave no finish
    // event behind.
    c.set([] {});
    EXPECT_EQ(f->state(), c.state);
    EXPECT_EQ(f->loop(), c.loop);
    EXPECT_TRUE(f->isPlaying());
    EXPECT_EQ(f->currentFrameIndex(), 0);
    // Stops the test here on an empty clip, because front() of an empty vector is undefined.
    ASSERT_FALSE(f->currentAnim().empty());
    EXPECT_EQ(f->currentAnim().front()->name(), c.first);
    EXPECT_EQ(f->HasFinishEvent(), c.keepsCallback);
    EXPECT_EQ(ForceAnimator::Rate(c.state), c.rate);
    EXPECT_EQ(f->IsWait(), c.state == S::Wait);
    EXPECT_EQ(f->IsWalk(), c.state == S::Walk);
  }
}

// The soldier's death: with one picture it lies there 5 frames before reporting; with four pictures at 10 a
// second, pictures 1 to 3 come 6 frames apart and the report comes at the 4th advance.
TEST_F(SoldierAndEffectAnimatorTest, ASoldiersDeathReportsOnceByItsLength) {
  struct Case {
    int pictures;
    const char* trace;
  };
  const Case cases[] = {
      {1, "1:Death_0 6:end"},
      {4, "6:Death_1 12:Death_2 18:Death_3 24:end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictures);
    // Restarts the clock so that the frame numbers of each case begin from the same point.
    engine::Time::Reset();
    ForceAnimator* f = Soldier(c.pictures);
    // Created after the soldier, since Soldier() has just replaced the renderer that the trace
    // reads.
    uitest::Trace trace(app, [this] { return uitest::Shown(renderer); });
    f->SetDeath(trace.End());
    // Forty frames run well past the later end at 24, so a second report would appear in the text.
    EXPECT_EQ(trace.Run(40).text(), c.trace);
    EXPECT_FALSE(f->isPlaying());
    EXPECT_FALSE(f->HasFinishEvent());
    engine::Object::Destroy(&f->GetObject());
    app.Step(1);
  }
}

// A pending 5-frame report reaches a soldier only while it exists, and not once it was switched off (which
// empties its event).
TEST_F(SoldierAndEffectAnimatorTest, APendingReportEndsSilentlyWhenTheSoldierIsGoneOrOff) {
  int ends = 0;
  // One death picture selects the delayed report, which leaves time to remove the soldier while it
  // is pending.
  ForceAnimator* destroyed = Soldier(1);
  destroyed->SetDeath([&] { ++ends; });
  ForceAnimator* switchedOff = Soldier(1);
  switchedOff->SetDeath([&] { ++ends; });
  // Two of the five frames pass, so both reports are still waiting when the soldiers go.
  app.Step(2);
  engine::Object::Destroy(&destroyed->GetObject());
  switchedOff->GetObject().SetActive(false);
  app.Step(10);
  EXPECT_EQ(ends, 0);
}

// An error in an end handler ends that step with a log line; the soldier goes on with the next one.
TEST_F(SoldierAndEffectAnimatorTest, AnErrorInAHandlerIsLoggedAndTheSoldierGoesOn) {
  ForceAnimator* f = Soldier(4);
  engine::LogCapture log;
  // Four pictures at 15 a second advance every 4 frames, so the handler throws around frame 16,
  // inside the 30 stepped below.
  f->SetAttack([] { throw std::runtime_error("handler broke"); });
  app.Step(30);
  EXPECT_TRUE(log.Contains("handler broke"));
  f->SetWalk();
  // Ten frames are two or three advances of the walk, short of the four that would bring the index
  // back to 0.
  app.Step(10);
  EXPECT_TRUE(f->IsWalk());
  EXPECT_NE(f->currentFrameIndex(), 0);
}

TEST_F(SoldierAndEffectAnimatorTest, AnArrowLoadsTheSetOfItsTroopTypeAndFliesAtTwelveASecond) {
  // The table is shared, so it is emptied first: swords then takes index 0 and archers index 1,
  // the numbers given to Init below.
  data::Info::Reset();
  data::InfoBean::Force archers;
  archers.AttriButes7 = 3;
  data::InfoBean::Force swords;  // AttriButes7 -1: no arrow picture
  data::Info::Instance().SetForceInfo(swords);
  data::Info::Instance().SetForceInfo(archers);

  engine::Object* o = engine::Object::Create("Arrow");
  auto* r = o->AddBehaviour<engine::SpriteRenderer>();
  auto* arrow = o->AddBehaviour<ArrowAnimator>();
  arrow->Init(0);
  EXPECT_EQ(arrow->arrowAnim(), nullptr);
  EXPECT_FALSE(arrow->isPlaying());
  EXPECT_EQ(r->sprite(), nullptr);
  // Without pictures the spent arrow still reports, 5 frames later, so it can go.
  int ends = 0;
  arrow->SetDeath([&] { ++ends; });
  app.Step(4);
  EXPECT_EQ(ends, 0);
  app.Step(1);
  EXPECT_EQ(ends, 1);

  arrow->Init(1);
  ASSERT_NE(arrow->arrowAnim(), nullptr);
  // Equal pointers, not just equal contents: the arrow uses the same set that the bundle hands
  // out, not a copy of its own.
  EXPECT_EQ(arrow->arrowAnim(), Bundle::LoadArrow(3));
  EXPECT_TRUE(arrow->IsWait());
  EXPECT_TRUE(arrow->loop());
  ASSERT_NE(r->sprite(), nullptr);
  EXPECT_EQ(r->sprite(), arrow->arrowAnim()->Wait.front());
  data::Info::Reset();
}

TEST_F(SoldierAndEffectAnimatorTest, AnArrowKeepsItsEndEventAfterReporting) {
  auto set = std::make_shared<ArrowAnimObject>();
  set->Wait = Pictures(2, "Wait_");
  set->Death = Pictures(1, "Death_");
  engine::Object* o = engine::Object::Create("Arrow");
  o->AddBehaviour<engine::SpriteRenderer>();
  auto* arrow = o->AddBehaviour<ArrowAnimator>();
  arrow->Init(set);
  int ends = 0;
  arrow->SetDeath([&] { ++ends; });
  app.Step(10);
  EXPECT_EQ(ends, 1);
  // Unlike a soldier, whose event is empty after its death report.
  EXPECT_TRUE(arrow->HasFinishEvent());
}

// Skill effects: the handler runs at the end of every pass and stays; a one-shot stops on its last picture.
TEST_F(SoldierAndEffectAnimatorTest, AnEffectReportsEveryPassAndKeepsItsHandler) {
  struct Case {
    const char* name;
    int pictures;
    bool loop;
    int frames;
    const char* trace;
  };
  // Twelve pictures a second are one advance every 5 frames, so four pictures end at 4 * 5 = 20.
  // In the loop the handler runs before the first picture returns, hence "20:end 20:0". A single
  // picture has no advance to wait for and uses the 5-frame report.
  const Case cases[] = {
      {"one-shot of four", 4, false, 40, "5:1 10:2 15:3 20:end"},
      {"loop of four", 4, true, 40, "5:1 10:2 15:3 20:end 20:0 25:1 30:2 35:3 40:end 40:0"},
      {"one picture: shown, reported 5 frames later", 1, false, 20, "1:0 6:end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::Reset();
    engine::Object* o = engine::Object::Create("Magic");
    auto* r = o->AddBehaviour<engine::SpriteRenderer>();
    auto* magic = o->AddBehaviour<MagicAnimator>();
    magic->SetFrames(Pictures(c.pictures));
    uitest::Trace trace(app, [r] { return uitest::Shown(r); });
    magic->Show(trace.End(), c.loop);
    EXPECT_EQ(trace.Run(c.frames).text(), c.trace);
    EXPECT_EQ(magic->FinishEvent().listenerCount(), 1);
    EXPECT_EQ(magic->isPlaying(), c.loop);
    engine::Object::Destroy(o);
    app.Step(1);
  }
}

TEST_F(SoldierAndEffectAnimatorTest, AnEffectsPendingReportSurvivesSwitchingOffButNotDestruction) {
  int ends = 0;
  auto make = [&] {
    engine::Object* o = engine::Object::Create("Magic");
    o->AddBehaviour<engine::SpriteRenderer>();
    auto* magic = o->AddBehaviour<MagicAnimator>();
    magic->SetFrames(Pictures(1));
    magic->Show([&] { ++ends; }, false);
    return magic;
  };
  MagicAnimator* off = make();
  MagicAnimator* gone = make();
  app.Step(2);
  // A soldier's switching off empties its event, but an effect keeps its own, so this report still
  // arrives. The destroyed effect stays silent, which leaves exactly one end.
  off->GetObject().SetActive(false);
  engine::Object::Destroy(&gone->GetObject());
  app.Step(10);
  EXPECT_EQ(ends, 1);
}

TEST_F(SoldierAndEffectAnimatorTest, EffectSpeedUpsAddUpAndAHandlerRestartingAOneShotIsStoppedAgain) {
  engine::Object* o = engine::Object::Create("Magic");
  o->AddBehaviour<engine::SpriteRenderer>();
  auto* magic = o->AddBehaviour<MagicAnimator>();
  // The base rate is 12 and each call adds to the current rate: 12 + 8 + 8 = 28.
  magic->SpeedUp(8);
  magic->SpeedUp(8);
  EXPECT_EQ(magic->Framerate(), 28);
  magic->SetFrames(Pictures(3));
  int ends = 0;
  // The handler passes itself on by reference, so this variable must stay alive as long as the
  // effect may call it.
  std::function<void()> again = [&] {
    ++ends;
    magic->Show(again, false);
  };
  magic->Show(again, false);
  app.Step(60);
  // Show inside the handler starts the clip again, but the one-shot is stopped after the handler
  // returns, so only the first pass reports.
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(magic->isPlaying());
  // A handler that turns the loop on keeps the clip going.
  magic->Show(
      [&] {
        ++ends;
        // The loop flag is looked at after the handler has run, so setting it here prevents the
        // stop. At 28 pictures a second, 60 frames are about 28 advances, or nine passes of three
        // pictures.
        magic->SetLoop(true);
      },
      false);
  app.Step(60);
  EXPECT_GT(ends, 3);
  EXPECT_TRUE(magic->isPlaying());
}

TEST_F(SoldierAndEffectAnimatorTest, ArmyIconsRunFasterWithTheGameSpeed) {
  auto make = [&] {
    engine::Object* o = engine::Object::Create("Army");
    auto* image = o->AddBehaviour<engine::ui::Image>();
    auto* army = o->AddBehaviour<ArmyAnimator>();
    army->SetStateFrames(ArmyAnimator::ArmyState::Run, Pictures(3, "run"));
    army->SetStateFrames(ArmyAnimator::ArmyState::Garrison, Pictures(3, "garrison"));
    army->SetStateFrames(ArmyAnimator::ArmyState::EscapeUp, Pictures(2, "escapeUp"));
    return std::pair{army, image};
  };
  struct Case {
    int speed;
    int framesPerAdvance;
  };
  // 20 + speed pictures a second: 21 gives an advance every 3 frames, 40 every 2.
  for (Case c : {Case{1, 3}, Case{20, 2}}) {
    SCOPED_TRACE(c.speed);
    // The game speed lives in a shared controller: it is set before the icon is made and put back
    // to 1 after the loop.
    campaign::Controller::Instance().gameSpeed = c.speed;
    engine::Time::Reset();
    auto made = make();
    ArmyAnimator* army = made.first;
    engine::ui::Image* image = made.second;
    app.Step(1);  // its first frame starts the run clip
    EXPECT_EQ(army->state(), ArmyAnimator::ArmyState::Run);
    uitest::Trace trace(app, [image] { return image->sprite() ? image->sprite()->name() : ""; });
    // Exactly two advances: 6 frames at speed 1, 4 frames at speed 20. Both end on picture 2, the
    // last of three, so a slower icon would still show an earlier index.
    trace.Run(2 * c.framesPerAdvance);
    EXPECT_EQ(army->currentFrameIndex(), 2);
    engine::Object::Destroy(&army->GetObject());
    app.Step(1);
  }
  campaign::Controller::Instance().gameSpeed = 1;

  auto [army, image] = make();
  app.Step(1);
  struct Garrison {
    int type;
    const char* picture;
  };
  // Type 2 shows picture 1 and type 1 shows picture 2, not the other way round; 0 and the unlisted
  // 5 both show picture 0. The picture then stands still.
  for (Garrison g :
       {Garrison{2, "garrison1"}, Garrison{1, "garrison2"}, Garrison{0, "garrison0"}, Garrison{5, "garrison0"}}) {
    army->SetGarrison(g.type);
    EXPECT_FALSE(army->isPlaying());
    EXPECT_EQ(army->state(), ArmyAnimator::ArmyState::Garrison);
    EXPECT_EQ(image->sprite()->name(), g.picture);
  }
  army->Play(4);
  EXPECT_EQ(army->state(), ArmyAnimator::ArmyState::EscapeUp);
  EXPECT_TRUE(army->isPlaying());
  army->Play(9);  // not a clip number
  EXPECT_EQ(army->state(), ArmyAnimator::ArmyState::EscapeUp);
}

TEST_F(SoldierAndEffectAnimatorTest, GoUpRisesAStepAFrame) {
  engine::Object* smoke = engine::Object::Create("Smoke");
  smoke->AddBehaviour<GoUp>();
  app.Step(10);
  // Ten frames at 0.008 each make 0.08, starting from 0.
  EXPECT_NEAR(smoke->localPosition().y, 0.08f, 1e-5f);
  smoke->SetActive(false);
  app.Step(10);
  EXPECT_NEAR(smoke->localPosition().y, 0.08f, 1e-5f);
}

TEST_F(SoldierAndEffectAnimatorTest, RotateAroundWithDistancePutsAnObjectOnACircle) {
  engine::Object* caster = engine::Object::Create("Caster");
  caster->SetLocalPosition({3, 0, 1});
  engine::Object* lamp = engine::Object::Create("Lamp");
  struct Case {
    engine::Vec3 start;
    float distance, angle;
    engine::Vec3 expected;
  };
  // The offset from the centre is turned and then set to the wanted length. In the first case (1,
  // 0, 0) turns to (0, 0, -1), is stretched to (0, 0, -2) and lands on (3, 0, -1). In the last, an
  // offset of length 3 is turned half round and shortened to 1. An object on the centre has no
  // direction to be pushed in.
  const Case cases[] = {
      {{4, 0, 1}, 2, 90, {3, 0, -1}},  // a quarter turn about up, pushed out to 2
      {{4, 0, 1}, 2, 0, {5, 0, 1}},
      {{3, 0, 1}, 2, 90, {3, 0, 1}},  // on the centre: stays there
      {{3, 0, 4}, 1, 180, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    // The call moves the lamp itself, so each case puts it back at its own start.
    lamp->SetLocalPosition(c.start);
    TransformEx::RotateAroundWithDistance(*lamp, *caster, {0, 1, 0}, c.distance, c.angle);
    engine::Vec3 p = lamp->position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
  }
}

}  // namespace
