// The three layers of a general: their state setters, rates, held poses, sounds and resets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "engine/Audio.h"
#include "engine/NullAudioBackend.h"
#include "ui/anim/BodyAnimator.h"
#include "ui/anim/HorseAnimator.h"
#include "ui/anim/WeaponAnimator.h"
#include "ui/assets/Sound.h"

namespace {

using namespace ui;
using uitest::Pictures;

// Every list gets pictures named after it ("Attack3_0", ...): 4 each, except the ones the rules treat apart.
template <class Set>
std::shared_ptr<Set> MakeSet(std::map<std::string, int> sizes = {}) {
  auto set = std::make_shared<Set>();
  // kListNames and Lists() are read in parallel: position i must name the list that the member
  // pointer at i leads to. If the two orders drifted apart, pictures would carry another list's
  // name and the clip comparisons below would mislead.
  for (size_t i = 0; i < Set::kListNames.size(); ++i) {
    std::string name(Set::kListNames[i]);
    // The count check comes first so that sizes[name] is read only for entries that exist;
    // otherwise operator[] would insert a 0 and the list would come out empty. A key that matches
    // no list name is ignored without a message, so a misspelt one leaves the intended list at 4
    // pictures.
    int n = sizes.count(name) ? sizes[name] : 4;
    (*set).*(Set::Lists()[i]) = Pictures(n, name + "_");
  }
  return set;
}

// Joins the picture names with commas, so a whole clip, its order and its repeats compare as one
// string: a picture held twice reads "Defense_0,Defense_0". An empty list gives an empty string.
std::string Names(const FrameList& list) {
  std::string out;
  for (const auto& p : list) out += (out.empty() ? "" : ",") + p->name();
  return out;
}

// Puts a sprite renderer and then the animator on a fresh object, in the order the tests rely on
// to see what the layer draws. The renderer comes back through the pointer argument, which is
// overwritten on each call, so a test that builds several layers with one variable keeps only the
// last renderer.
template <class Animator>
Animator* OnNewObject(const char* name, engine::SpriteRenderer** renderer) {
  engine::Object* o = engine::Object::Create(name);
  *renderer = o->AddBehaviour<engine::SpriteRenderer>();
  return o->AddBehaviour<Animator>();
}

// Each test gets a new recording audio backend, so the cue counts start from nothing. The fixture
// only borrows the recorder pointer and does not delete it.
class FigureAnimatorTest : public uitest::AppTest {
 protected:
  void SetUp() override {
    recorder = engine::Audio::UseNullBackend();
    // The cues get a very short length, 0.01 seconds, which is less than one frame at the pace
    // these tests run.
    for (const char* cue : {"Sound/HORSE01", "Sound/DEFENSE", "Sound/DEFENSE2", "Sound/HIT02"})
      recorder->SetClipLength(cue, 0.01);
  }
  engine::NullAudioBackend* recorder = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
};

// What each body setter leaves behind: state, clip, loop flag, whether the callback is kept, and the cue.
TEST_F(FigureAnimatorTest, BodySettersStartTheirClipsByTheTable) {
  // The sizes are picked to separate the rules. Spell1 has 3 pictures and Spell2 the usual 4, yet
  // the body is expected to show only the first of each, 5 times; Defense has a single picture,
  // which is held, while the 2 of Pain play as they are.
  auto set = MakeSet<BodyAnimObject>({{"Attack", 6}, {"Spell1", 3}, {"Defense", 1}, {"Pain", 2}});
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &renderer);
  body->SetBodyAnim(set);
  body->Init();
  using S = BodyState;
  using Setter = std::function<void(BodyAnimator&, std::function<void()>)>;
  // One row per setter. Setters that take no callback are wrapped in lambdas that ignore the
  // argument, so the loop can call them all alike; those rows have keepsCallback false and must
  // never raise the counter.
  struct Case {
    const char* name;
    Setter set;
    S state;
    bool loop;
    std::string clip;  // the clip's pictures
    bool keepsCallback;
  };
  const std::string c5spell1 = "Spell1_0,Spell1_0,Spell1_0,Spell1_0,Spell1_0";
  const std::string c5spell2 = "Spell2_0,Spell2_0,Spell2_0,Spell2_0,Spell2_0";
  const Case cases[] = {
      {"SetWait", [](BodyAnimator& b, auto) { b.SetWait(); }, S::Wait, true, Names(set->Wait), false},
      {"SetWalk", [](BodyAnimator& b, auto) { b.SetWalk(); }, S::Walk, true, Names(set->Walk), false},
      {"SetAttack", [](BodyAnimator& b, auto f) { b.SetAttack(f); }, S::Attack, false, Names(set->Attack), true},
      {"SetAttack2", [](BodyAnimator& b, auto f) { b.SetAttack2(f); }, S::Attack2, false, Names(set->Attack2), true},
      {"SetAttack7", [](BodyAnimator& b, auto f) { b.SetAttack7(f); }, S::Attack7, false, Names(set->Attack7), true},
      {"SetAttack8", [](BodyAnimator& b, auto f) { b.SetAttack8(true, f); }, S::Attack8, false, Names(set->Attack8),
       true},
      {"SetSpell1 (first picture 5 times)", [](BodyAnimator& b, auto f) { b.SetSpell1(f); }, S::Spell1, false, c5spell1,
       true},
      {"SetSpell2 (first picture 5 times)", [](BodyAnimator& b, auto f) { b.SetSpell2(3, f); }, S::Spell2, false,
       c5spell2, true},
      {"SetShot1", [](BodyAnimator& b, auto f) { b.SetShot1(f); }, S::Shot1, false, Names(set->Shot1), true},
      {"SetShot2", [](BodyAnimator& b, auto) { b.SetShot2(); }, S::Shot2, false, Names(set->Shot2), false},
      {"SetShot3", [](BodyAnimator& b, auto) { b.SetShot3(); }, S::Shot3, false, Names(set->Shot3), false},
      {"SetDefense (one picture held twice)", [](BodyAnimator& b, auto f) { b.SetDefense(f); }, S::Defense, false,
       "Defense_0,Defense_0", true},
      {"SetPain", [](BodyAnimator& b, auto f) { b.SetPain(f); }, S::Pain, false, Names(set->Pain), true},
      {"SetDeath", [](BodyAnimator& b, auto f) { b.SetDeath(f); }, S::Death, false, Names(set->Death), true},
      {"SetWin", [](BodyAnimator& b, auto f) { b.SetWin(f); }, S::Win, false, Names(set->Win), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row starts from a running walk, not from the previous row's stopped clip. This way the
    // checks for picture 0, the loop flag and the playing flag show what the setter itself does
    // when it interrupts a looping clip.
    body->SetWalk();
    app.Step(3);
    // The callback refers to this iteration's counter, so it has to be spent before the iteration
    // ends. The 30 frames below see to that, and the next row's walk starts with nothing pending.
    int ends = 0;
    c.set(*body, [&ends] { ++ends; });
    EXPECT_EQ(body->state(), c.state);
    EXPECT_EQ(body->loop(), c.loop);
    EXPECT_TRUE(body->isPlaying());
    EXPECT_EQ(body->currentFrameIndex(), 0);
    EXPECT_EQ(Names(body->currentAnim()), c.clip);
    EXPECT_EQ(body->HasFinishEvent(), c.keepsCallback);
    // Death is the slow one: at 15 pictures a second its 4 pictures take about 16 frames, still
    // within the 30. The 6 pictures of Attack need about 12. The looping wait and walk are still
    // playing afterwards, which is why isPlaying is compared with the loop flag.
    app.Step(30);  // long enough for any clip here to end once at 35 pictures a second
    EXPECT_EQ(ends, c.keepsCallback ? 1 : 0);
    EXPECT_EQ(body->isPlaying(), c.loop);
  }
  // The parry and the hoof cues belong to the weapon and the horse, not to the body.
  EXPECT_TRUE(recorder->calls().empty());
}

// The weapon and the horse follow the same states without callbacks; they hold one-picture poses (spells 5
// times, Defense 2 and 3 times), play longer lists as they are, and sound their cues.
TEST_F(FigureAnimatorTest, WeaponAndHorseSettersHoldOnePicturePosesAndSoundTheirCues) {
  // The sizes are crossed between the layers: the weapon has one picture for Spell1 and 3 for
  // Spell2, the horse the reverse. Each layer is thus seen both holding a single picture 5 times
  // and leaving a longer list alone, unlike the body, which repeats the first picture of a longer
  // list too.
  auto weaponSet = MakeSet<WeaponAnimObject>({{"Spell1", 1}, {"Spell2", 3}, {"Defense", 1}});
  auto horseSet = MakeSet<HorseAnimObject>({{"Spell1", 3}, {"Spell2", 1}, {"Defense", 1}});
  engine::SpriteRenderer* unused = nullptr;
  WeaponAnimator* weapon = OnNewObject<WeaponAnimator>("Weapon", &unused);
  HorseAnimator* horse = OnNewObject<HorseAnimator>("Horse", &unused);
  weapon->SetWeaponAnim(weaponSet);
  horse->SetHorseAnim(horseSet);
  weapon->Init();
  horse->Init();
  // The weapon and the horse have separate state enums and classes, so a row carries closures for
  // the setter, the state check and the clip, which lets one loop cover both.
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> stateIs;
    // The lambdas for this field spell out their reference return type. Without it they would
    // return a copy, and the reference handed on by std::function would point to a temporary
    // already destroyed.
    std::function<const FrameList&()> clip;
    std::string expected;
    const char* cue;  // requested as the setter starts, or nullptr
  };
  const Case cases[] = {
      {"weapon SetSpell1", [&] { weapon->SetSpell1(); }, [&] { return weapon->state() == WeaponState::Spell1; },
       [&]() -> const FrameList& { return weapon->currentAnim(); }, "Spell1_0,Spell1_0,Spell1_0,Spell1_0,Spell1_0",
       nullptr},
      {"weapon SetSpell2", [&] { weapon->SetSpell2(); }, [&] { return weapon->state() == WeaponState::Spell2; },
       [&]() -> const FrameList& { return weapon->currentAnim(); }, Names(weaponSet->Spell2), nullptr},
      {"weapon SetDefense", [&] { weapon->SetDefense(); }, [&] { return weapon->state() == WeaponState::Defense; },
       [&]() -> const FrameList& { return weapon->currentAnim(); }, "Defense_0,Defense_0", "Sound/DEFENSE2"},
      {"weapon SetAttack8", [&] { weapon->SetAttack8(); }, [&] { return weapon->state() == WeaponState::Attack8; },
       [&]() -> const FrameList& { return weapon->currentAnim(); }, Names(weaponSet->Attack8), nullptr},
      {"horse SetSpell1", [&] { horse->SetSpell1(); }, [&] { return horse->state() == HorseState::Spell1; },
       [&]() -> const FrameList& { return horse->currentAnim(); }, Names(horseSet->Spell1), nullptr},
      {"horse SetSpell2", [&] { horse->SetSpell2(); }, [&] { return horse->state() == HorseState::Spell2; },
       [&]() -> const FrameList& { return horse->currentAnim(); }, "Spell2_0,Spell2_0,Spell2_0,Spell2_0,Spell2_0",
       nullptr},
      {"horse SetDefense", [&] { horse->SetDefense(); }, [&] { return horse->state() == HorseState::Defense; },
       [&]() -> const FrameList& { return horse->currentAnim(); }, "Defense_0,Defense_0,Defense_0", nullptr},
      {"horse SetAttack9", [&] { horse->SetAttack9(); }, [&] { return horse->state() == HorseState::Attack9; },
       [&]() -> const FrameList& { return horse->currentAnim(); }, Names(horseSet->Attack9), nullptr},
      {"horse SetWalk", [&] { horse->SetWalk(); }, [&] { return horse->state() == HorseState::Walk; },
       [&]() -> const FrameList& { return horse->currentAnim(); }, Names(horseSet->Walk), "Sound/HORSE01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared right before the setter, so cues from the previous row or its two frames do not
    // count. The checks follow without a step in between: the cue must be requested inside the
    // setter, not at the first advance.
    recorder->ClearCalls();
    c.set();
    EXPECT_TRUE(c.stateIs());
    EXPECT_EQ(Names(c.clip()), c.expected);
    if (c.cue) {
      EXPECT_EQ(recorder->CountPlays(c.cue), 1);
    } else {
      EXPECT_TRUE(recorder->calls().empty());
    }
    app.Step(2);
  }
  // The pain cue is HIT02 or the silent HIT03, by a draw.
  int heard = 0;
  // With an even draw, 40 hits would give about 20 sounds of HIT02 with a spread of roughly 3, so
  // the limits of 5 and 35 leave wide room for chance while still catching a cue that is always or
  // never chosen.
  for (int i = 0; i < 40; ++i) {
    recorder->ClearCalls();
    weapon->SetPain();
    EXPECT_EQ(weapon->state(), WeaponState::Pain);
    heard += recorder->CountPlays("Sound/HIT02");
    app.Step(1);
  }
  EXPECT_GT(heard, 5);
  EXPECT_LT(heard, 35);
}

TEST_F(FigureAnimatorTest, RatesFollowTheStateByName) {
  struct Case {
    const char* state;
    float body, weapon, horse;
  };
  const Case cases[] = {
      {"Begin", 0, 0, 0},      {"Wait", 15, 15, 15},   {"Walk", 25, 25, 25},  {"Attack", 35, 35, 35},
      {"Attack8", 35, 35, 35}, {"Spell2", 35, 35, 35}, {"Shot3", 35, 35, 35}, {"Defense", 35, 35, 35},
      {"Pain", 35, 35, 35},    {"Death", 15, 15, 15},
  };
  // The lookups go through the list names because the same state can have a different number in
  // each layer. Begin is 0 and has no list, so list i belongs to state i + 1; this holds only
  // while the enum follows the order of kListNames. A name that is not found ends as Begin, whose
  // normal rate is 0.
  auto bodyState = [](std::string_view n) {
    for (size_t i = 0; i < BodyAnimObject::kListNames.size(); ++i)
      if (BodyAnimObject::kListNames[i] == n) return static_cast<BodyState>(i + 1);
    return BodyState::Begin;
  };
  auto weaponState = [](std::string_view n) {
    for (size_t i = 0; i < WeaponAnimObject::kListNames.size(); ++i)
      if (WeaponAnimObject::kListNames[i] == n) return static_cast<WeaponState>(i + 1);
    return WeaponState::Begin;
  };
  auto horseState = [](std::string_view n) {
    for (size_t i = 0; i < HorseAnimObject::kListNames.size(); ++i)
      if (HorseAnimObject::kListNames[i] == n) return static_cast<HorseState>(i + 1);
    return HorseState::Begin;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(BodyAnimator::Rate(bodyState(c.state), false), c.body);
    EXPECT_EQ(WeaponAnimator::Rate(weaponState(c.state), false), c.weapon);
    EXPECT_EQ(HorseAnimator::Rate(horseState(c.state)), c.horse);
    // The speed-up overrides the state altogether: even Begin, normally 0, gives 80. The horse's
    // Rate takes no such flag.
    EXPECT_EQ(BodyAnimator::Rate(bodyState(c.state), true), 80);
    EXPECT_EQ(WeaponAnimator::Rate(weaponState(c.state), true), 80);
  }
  EXPECT_EQ(BodyAnimator::Rate(BodyState::Win, false), 35);
  // A state passed by bare number gets the same 35 as the one-shot states.
  EXPECT_EQ(BodyAnimator::Rate(static_cast<BodyState>(40), false), 35);
  // The horse's numbers differ from the body's from Attack9 on.
  EXPECT_EQ(static_cast<int>(HorseState::Attack9), 11);
  EXPECT_EQ(static_cast<int>(BodyState::Spell1), 11);
}

// At 35 pictures a second a clip advances every second frame. An attack of 6 pictures shows 1 to 5, then
// reports once and stays on its last picture, stopped in its state.
TEST_F(FigureAnimatorTest, AOneShotShowsPictureOneToTheLastThenReportsOnce) {
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &renderer);
  body->SetBodyAnim(MakeSet<BodyAnimObject>({{"Attack", 6}}));
  body->Init();
  uitest::Trace trace(app, [this] { return uitest::Shown(renderer); });
  body->SetAttack(trace.End());
  trace.Run(20);
  // The spacing is 2 frames because 35 pictures a second do not fit one per frame at the pace of
  // these tests. Five advances at frames 2 to 10 bring up pictures 1 to 5; the sixth, at frame 12,
  // has no picture left and runs the callback instead.
  EXPECT_EQ(trace.text(), "2:Attack_1 4:Attack_2 6:Attack_3 8:Attack_4 10:Attack_5 12:end");
  EXPECT_FALSE(body->isPlaying());
  EXPECT_EQ(body->state(), BodyState::Attack);
  // IsWait is false here although nothing plays: a finished attack does not fall back to waiting
  // by itself, so the caller has to start the next state.
  EXPECT_FALSE(body->IsWait());
  EXPECT_EQ(uitest::Shown(renderer), "Attack_5");
}

TEST_F(FigureAnimatorTest, ACallbackThatStartsAnotherOneShotLosesTheNewCallback) {
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &renderer);
  body->SetBodyAnim(MakeSet<BodyAnimObject>());
  body->Init();
  int firstEnds = 0, secondEnds = 0;
  body->SetAttack([&] {
    ++firstEnds;
    body->SetAttack2([&] { ++secondEnds; });
  });
  // Two clips of 4 pictures at 2 frames each are over after about 16 frames, so 40 leave no doubt
  // that the second callback is lost and not merely late.
  app.Step(40);
  EXPECT_EQ(firstEnds, 1);
  EXPECT_EQ(body->state(), BodyState::Attack2);
  EXPECT_FALSE(body->isPlaying());  // the second clip played to its end...
  EXPECT_EQ(secondEnds, 0);         // ...without a callback to report to
}

// A one-picture Defense list is held for 2 advances by the body and the weapon and for 3 by the horse.
TEST_F(FigureAnimatorTest, AOnePictureDefenseIsHeldTwiceOrThreeTimes) {
  auto bodySet = MakeSet<BodyAnimObject>({{"Defense", 1}});
  auto weaponSet = MakeSet<WeaponAnimObject>({{"Defense", 1}});
  auto horseSet = MakeSet<HorseAnimObject>({{"Defense", 1}});
  engine::SpriteRenderer* r = nullptr;
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &r);
  WeaponAnimator* weapon = OnNewObject<WeaponAnimator>("Weapon", &r);
  HorseAnimator* horse = OnNewObject<HorseAnimator>("Horse", &r);
  body->SetBodyAnim(bodySet);
  weapon->SetWeaponAnim(weaponSet);
  horse->SetHorseAnim(horseSet);
  int ended = 0;
  // The body reports its end through the callback, which notes the frame number. The weapon and
  // the horse have none, so the loop below polls them after each step and keeps the first frame at
  // which they stand still; 0 means still playing, hence the count from 1.
  body->SetDefense([&] { ended = static_cast<int>(engine::Time::frameCount()); });
  weapon->SetDefense();
  horse->SetDefense();
  int weaponStopped = 0, horseStopped = 0;
  for (int f = 1; f <= 12; ++f) {
    app.Step(1);
    if (!weapon->isPlaying() && !weaponStopped) weaponStopped = f;
    if (!horse->isPlaying() && !horseStopped) horseStopped = f;
  }
  EXPECT_EQ(ended, 4);  // advances at frames 2 and 4
  EXPECT_EQ(weaponStopped, 4);
  // Three holds at 2 frames each, against two for the body and the weapon, so the horse stops 2
  // frames after them.
  EXPECT_EQ(horseStopped, 6);
  // A longer Defense list plays as it is.
  horse->SetHorseAnim(MakeSet<HorseAnimObject>({{"Defense", 2}}));
  // The setter is called again after the swap because it is what builds the clip from the set now
  // in place.
  horse->SetDefense();
  EXPECT_EQ(Names(horse->currentAnim()), "Defense_0,Defense_1");
}

TEST_F(FigureAnimatorTest, ASpedUpBodyRunsItsWaitAtEightyPicturesASecond) {
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &renderer);
  body->SetBodyAnim(MakeSet<BodyAnimObject>());
  body->Init();
  body->SetWait();
  body->SpeedUp();
  uitest::Trace trace(app, [this] { return uitest::Shown(renderer); });
  trace.Run(5);
  // At 80 a second every frame brings an advance, and never more than one: no picture is skipped,
  // and the fourth frame wraps round to Wait_0.
  EXPECT_EQ(trace.text(), "1:Wait_1 2:Wait_2 3:Wait_3 4:Wait_0 5:Wait_1");
  body->SpeedDown();
  trace.Run(8);  // 15 a second: every 4 frames
  // The trace goes on counting from the first run, so the 8 new frames are 6 to 13. The picture
  // shown at frame 5 gets its full 4 frames before the slower rate moves on at 9 and again at 13.
  EXPECT_EQ(trace.text(), "1:Wait_1 2:Wait_2 3:Wait_3 4:Wait_0 5:Wait_1 9:Wait_2 13:Wait_3");
  // Init clears the speed-up.
  body->SpeedUp();
  body->Init();
  EXPECT_FALSE(body->isSpeedUp());
}

TEST_F(FigureAnimatorTest, TheHorseSoundsItsHoovesAtTheWalkAndAtEveryWrap) {
  HorseAnimator* horse = OnNewObject<HorseAnimator>("Horse", &renderer);
  horse->SetHorseAnim(MakeSet<HorseAnimObject>());
  horse->Init();
  horse->SetWalk();
  EXPECT_EQ(recorder->CountPlays("Sound/HORSE01"), 1);
  // 25 pictures a second: an advance every 3 frames, a wrap every 4 advances.
  app.Step(12);
  // One sound from the setter and one from the wrap, which falls within the first 12 frames. The
  // next 24 frames hold two more wraps, giving 4.
  EXPECT_EQ(recorder->CountPlays("Sound/HORSE01"), 2);
  app.Step(24);
  EXPECT_EQ(recorder->CountPlays("Sound/HORSE01"), 4);
  horse->SetWait();
  // Long enough for the wait to wrap as well, since its 4 pictures take 16 frames, so the
  // unchanged count shows that only the walk sounds the hooves.
  app.Step(24);
  EXPECT_EQ(recorder->CountPlays("Sound/HORSE01"), 4);
}

TEST_F(FigureAnimatorTest, AOnePictureWaitStopsAtItsFirstStep) {
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &renderer);
  body->SetBodyAnim(MakeSet<BodyAnimObject>({{"Wait", 1}}));
  body->Init();
  int ends = 0;
  body->SetWait();
  EXPECT_TRUE(body->IsWait());
  app.Step(1);
  // The wait is still what was last asked for, but IsWait also needs a playing clip. Code that
  // takes IsWait to mean idle gets false for a figure with a single wait picture.
  EXPECT_FALSE(body->IsWait());
  EXPECT_EQ(uitest::Shown(renderer), "Wait_0");
  // A one-shot of one picture reports in the step it starts, once.
  auto set = MakeSet<BodyAnimObject>({{"Pain", 1}});
  body->SetBodyAnim(set);
  body->SetPain([&] { ++ends; });
  app.Step(10);
  EXPECT_EQ(ends, 1);
  // The callback is dropped once it has run, so a later stop cannot report a second time.
  EXPECT_FALSE(body->HasFinishEvent());
}

TEST_F(FigureAnimatorTest, SwitchingTheObjectOffResetsTheLayer) {
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &renderer);
  body->SetBodyAnim(MakeSet<BodyAnimObject>());
  body->Init();
  int ends = 0;
  body->SetAttack([&] { ++ends; });
  // Two advances in, at frames 2 and 4, the attack is in mid-clip and its callback still pending,
  // so there is something for the switch-off to clear.
  app.Step(5);
  // The reset happens within this call: the checks below run without a step in between. The
  // pending callback is discarded, not run, so anyone waiting for the attack to end hears nothing.
  body->GetObject().SetActive(false);
  EXPECT_EQ(body->state(), BodyState::Begin);
  EXPECT_FALSE(body->isPlaying());
  EXPECT_EQ(body->currentFrameIndex(), 0);
  EXPECT_FALSE(body->HasFinishEvent());
  EXPECT_EQ(uitest::Shown(renderer), "Wait_0");
  // Switching the object on again does not resume the attack or start a wait; the layer stays in
  // Begin until a setter is called.
  body->GetObject().SetActive(true);
  EXPECT_EQ(body->state(), BodyState::Begin);
  // The timer went back to 0, so the first advance after a setter comes at once.
  body->SetWalk();
  // A walk at 25 pictures a second normally needs 3 frames for an advance, so seeing Walk_1 after
  // a single frame shows that the timer was reset.
  app.Step(1);
  EXPECT_EQ(uitest::Shown(renderer), "Walk_1");
  EXPECT_EQ(ends, 0);
}

TEST_F(FigureAnimatorTest, WithoutAFrameSetNothingMovesAndNothingFails) {
  BodyAnimator* body = OnNewObject<BodyAnimator>("Body", &renderer);
  body->Init();
  int ends = 0;
  // With no set there is no clip to finish, so neither callback ever runs, unlike a one-picture
  // clip, which reports at once. The second setter covers the spell path, which has to build its
  // repeats without a first picture.
  body->SetAttack([&] { ++ends; });
  body->SetSpell1([&] { ++ends; });
  app.Step(20);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(renderer->sprite(), nullptr);
}

}  // namespace
