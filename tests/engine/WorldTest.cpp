/*
 * Drives a headless App frame by frame and checks what the engine does with objects, scenes and
 * routines. Recording behaviours append their hooks to one static journal, which the fixture
 * empties before a test; the test then compares it, whole or filtered, with the expected order.
 * Changes are made between Step calls or from inside an Update, because destruction, and a scene
 * load asked for in a frame, wait for the end of a frame. The routine tests use local logs and
 * counters passed by reference instead, so a routine has to end before those locals go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

using namespace engine;

// One list for the whole process: it is built on the first call and outlives the individual tests.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes every hook it receives into the journal as "<label>.<hook>".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
  std::string label_;
  // Public so that tests can set it before a copy is made and read it back without going through
  // the journal.
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { Journal().push_back(label_ + "." + hook); }
};

class WorldTest : public ::testing::Test {
 protected:
  // The fixture's App member is already constructed when this runs, so entries left from its
  // construction or from an earlier test are dropped here.
  void SetUp() override { Journal().clear(); }
  App app{engine::AppConfig::Headless()};
};

// Time follows the number of steps, not the wall clock: 60 frames of 1/60 s give 1 s and 1000 ms.
TEST_F(WorldTest, VirtualClockAdvancesExactlyOneSixtiethPerFrame) {
  app.Step(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
  EXPECT_EQ(Time::realtimeMilliseconds(), 1000);
  app.Step(6000);
  // 6060 frames / 60 = 101 s. Adding a rounded 16 ms per frame would give 96960 instead, so the
  // milliseconds must not gather rounding errors over many frames.
  EXPECT_EQ(Time::realtimeMilliseconds(), 101000);
}

TEST_F(WorldTest, LifecycleHooksRunInTheirDocumentedOrder) {
  Object* o = Object::Create("o");
  o->AddBehaviour<Recorder>("a");
  // Awake and OnEnable run inside AddBehaviour on an active object; no step is needed. Start waits
  // for the first frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Journal().clear();
  app.Step(2);
  // Start comes once, directly before the first Update; the second frame holds only the two update
  // hooks.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  Journal().clear();
  o->SetActive(false);
  app.Step(1);
  o->SetActive(true);
  // The step taken while the object was inactive leaves no Update, and switching it on again
  // brings OnEnable without a second Awake.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  Journal().clear();
  Object::Destroy(o);
  app.Step(1);
  // Destroyed at the end of the frame: it still updates in the frame of the call.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Awake depends on the object being active, OnEnable on the behaviour being enabled as well. The
// test opens these two conditions one at a time.
TEST_F(WorldTest, InactiveObjectsWakeOnlyWhenFirstActivated) {
  Object* o = Object::Create("o");
  o->SetActive(false);
  auto* r = o->AddBehaviour<Recorder>("a");
  app.Step(1);
  EXPECT_TRUE(Journal().empty());
  // With the behaviour disabled before the object is activated, activation gives Awake alone;
  // OnEnable follows when it is enabled.
  r->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake"}));
  r->SetEnabled(true);
  app.Step(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  Journal().clear();
  // An object that never woke gets no destroy hook.
  Object* sleeper = Object::Create("sleeper");
  sleeper->SetActive(false);
  sleeper->AddBehaviour<Recorder>("s");
  Object::Destroy(sleeper);
  app.Step(1);
  // Counted rather than compared as a whole, because the recorder "a" is still active and writes
  // its own hooks in this frame.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "s.OnDestroy"), 0);
}

// Adds a child with a recorder during its first Update.
class Spawner : public Behaviour {
 protected:
  void Update() override {
    if (done_) return;
    // Set before the child is made, so that later frames add nothing more.
    done_ = true;
    // AddBehaviour wakes the recorder in the middle of the running update pass, which is the case
    // the test is after.
    Object::Create("spawned", &GetObject())->AddBehaviour<Recorder>("new");
  }
  bool done_ = false;
};

// Expected walk: kept objects first, then each root with all its own behaviours before its
// children. So "a2" precedes "child" although it was added later, and "kept" leads although it was
// created last.
TEST_F(WorldTest, UpdateOrderIsKeptFirstThenTreesDepthFirstAndNewcomersStartNextFrame) {
  Object* a = Object::Create("a");
  a->AddBehaviour<Recorder>("a1");
  Object* child = Object::Create("child", a);
  child->AddBehaviour<Recorder>("child");
  a->AddBehaviour<Recorder>("a2");
  Object* b = Object::Create("b");
  b->AddBehaviour<Recorder>("b");
  Object* kept = Object::Create("kept");
  kept->AddBehaviour<Recorder>("kept");
  kept->SetKeepAcrossLoads(true);
  // It sits on the first tree, so the new child joins a part of the hierarchy the pass has not
  // finished, and it must still be left out until the next frame.
  a->AddBehaviour<Spawner>();
  Journal().clear();
  app.Step(1);
  std::vector<std::string> updates;
  // The dot in the suffix keeps LateUpdate entries out: "a1.LateUpdate" does not end with
  // ".Update".
  for (auto& s : Journal())
    if (s.ends_with(".Update")) updates.push_back(s);
  EXPECT_EQ(updates, (std::vector<std::string>{"kept.Update", "a1.Update", "a2.Update", "child.Update", "b.Update"}));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "new.Awake"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "new.Start"), 0);
  Journal().clear();
  app.Step(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "new.Start"), 1);
}

// A type that takes its Update from its base class, one with a LateUpdate only, and one with no hooks at all:
// the frame loop leaves out only what has nothing to run, frame after frame, in the same order.
class Inherited final : public Recorder {
 public:
  using Recorder::Recorder;
};
class LateOnly : public Behaviour {
 public:
  int lates = 0;

 protected:
  // Writes its running number instead of a hook name, so frame 2 gives "late.2" and a skipped or
  // doubled call shows.
  void LateUpdate() override { Journal().push_back("late." + std::to_string(++lates)); }
};
class Idle : public Behaviour {};

// Behaviours without hooks stand at both ends and the late one in the middle, so leaving any of
// them out of a pass must not shift or drop its neighbours.
TEST_F(WorldTest, EveryHookOfItsOwnOrInheritedRunsEachFrameInOrder) {
  Object* a = Object::Create("a");
  a->AddBehaviour<Idle>();
  a->AddBehaviour<Recorder>("first");
  auto* late = a->AddBehaviour<LateOnly>();
  a->AddBehaviour<Inherited>("inherited");
  a->AddBehaviour<Idle>();
  auto* last = a->AddBehaviour<Recorder>("last");
  for (int frame = 1; frame <= 3; ++frame) {
    Journal().clear();
    app.Step(1);
    std::vector<std::string> updates;
    for (auto& s : Journal())
      if (s.ends_with(".Update") || s.starts_with("late.")) updates.push_back(s);
    // The late entry comes last although its behaviour was added before two of the others: the
    // LateUpdate pass begins after the whole Update pass.
    EXPECT_EQ(updates, (std::vector<std::string>{"first.Update", "inherited.Update", "last.Update",
                                                 "late." + std::to_string(frame)}))
        << "frame " << frame;
  }
  // Switched off and on again, it is updated again.
  last->SetEnabled(false);
  late->SetEnabled(false);
  app.Step(1);
  last->SetEnabled(true);
  late->SetEnabled(true);
  app.Step(2);
  // Three frames in the loop, none while disabled, two after: 3 + 0 + 2 = 5, for both behaviours.
  EXPECT_EQ(last->updates, 5);
  EXPECT_EQ(late->lates, 5);
}

// Destroy only marks the object. Handles to it, to its child and to the child's behaviour stay
// alive until the frame ends, then all three end together.
TEST_F(WorldTest, DeferredDestroyEndsHandlesOnlyAtTheEndOfTheFrame) {
  Object* parent = Object::Create("parent");
  Object* child = Object::Create("child", parent);
  auto* rec = child->AddBehaviour<Recorder>("c");
  Handle<Object> hp = parent, hc = child;
  Handle<Recorder> hr = rec;
  Object::Destroy(parent);
  EXPECT_TRUE(hp.Alive());
  EXPECT_TRUE(parent->IsPendingDestroy());
  app.Step(1);
  EXPECT_FALSE(hp.Alive());
  EXPECT_FALSE(hc.Alive());
  EXPECT_FALSE(hr.Alive());
  EXPECT_EQ(hr.Get(), nullptr);
  // A new object in the freed slot is not reached by the old handle.
  Object* next = Object::Create("next");
  EXPECT_FALSE(hp.Alive());
  EXPECT_TRUE(Handle<Object>(next).Alive());
  // Only "next" is left as a root; the destroyed parent no longer counts.
  EXPECT_EQ(World::Instance().ActiveScene().rootCount(), 1);
}

// The world-wide search skips inactive objects, while a search from an object or by path from the
// scene finds them.
TEST_F(WorldTest, ABehaviourCanBeDestroyedAloneAndFindRespectsActivity) {
  Object* o = Object::Create("o");
  auto* r = o->AddBehaviour<Recorder>("x");
  Object* hidden = Object::Create("hidden", o);
  hidden->SetActive(false);
  EXPECT_EQ(World::Instance().FindObject("hidden"), nullptr);
  EXPECT_EQ(o->Find("hidden"), hidden);
  EXPECT_EQ(World::Instance().ActiveScene().Find("o/hidden"), hidden);
  // Destroying the behaviour leaves its object in place, and it too goes at the end of the frame.
  Object::Destroy(r);
  app.Step(1);
  EXPECT_EQ(o->GetBehaviour<Recorder>(), nullptr);
  EXPECT_EQ(o->behaviourCount(), 0);
}

// Instantiate copies tag, transform, children and the behaviours' own fields, such as the label
// and the count of 7, into new instances.
TEST_F(WorldTest, InstantiateCopiesTheTreeAndWakesTheCopies) {
  Object* tmpl = Object::Create("soldier");
  tmpl->SetActive(false);
  tmpl->SetTag("LeftForce");
  tmpl->SetLocalPosition({1, 2, 3});
  tmpl->AddBehaviour<Recorder>("t")->updates = 7;
  Object::Create("weapon", tmpl)->AddBehaviour<Recorder>("w");
  Object* root = Object::Create("pool");
  Object* copy = Object::Instantiate(*tmpl, root);
  EXPECT_TRUE(Journal().empty());  // the template is inactive, so is the copy
  // Since the template stays inactive, the hooks journalled from here on come from the copies.
  // They carry the copied labels, and the parent's behaviour is enabled before the child's is
  // woken.
  copy->SetActive(true);
  EXPECT_EQ(copy->parent(), root);
  EXPECT_EQ(copy->tag(), "LeftForce");
  EXPECT_EQ(copy->localPosition(), (Vec3{1, 2, 3}));
  ASSERT_NE(copy->GetBehaviour<Recorder>(), nullptr);
  EXPECT_EQ(copy->GetBehaviour<Recorder>()->updates, 7);
  ASSERT_NE(copy->Find("weapon"), nullptr);
  EXPECT_NE(copy->Find("weapon")->GetBehaviour<Recorder>(), tmpl->Find("weapon")->GetBehaviour<Recorder>());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Awake", "t.OnEnable", "w.Awake", "w.OnEnable"}));
}

TEST_F(WorldTest, TransformsComposeThroughTheTree) {
  Object* parent = Object::Create("p");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({-1, 1, 1});  // mirrored, as the left side is
  Object* child = Object::Create("c", parent);
  child->SetLocalPosition({2, 3, 0});
  // Local to world scales first, then adds the parent's position: 10 + (-1 * 2) = 8.
  EXPECT_EQ(child->position(), (Vec3{8, 3, 0}));
  child->SetPosition({0, 0, 0});
  // Setting a world position solves the same sum backwards: (0 - 10) / -1 = 10.
  EXPECT_EQ(child->localPosition(), (Vec3{10, 0, 0}));
  parent->SetLocalScale({1, 1, 1});
  parent->SetLocalRotation({0, 0, 90});
  child->SetLocalPosition({1, 0, 0});
  // A quarter turn about z takes (1, 0, 0) to (0, 1, 0), and the parent's offset makes it (10, 1,
  // 0). The tolerance is for the rounding in the rotation.
  EXPECT_NEAR(child->position().x, 10, 1e-5);
  EXPECT_NEAR(child->position().y, 1, 1e-5);
  // The flag keeps the world position, so without a parent the local position becomes the former
  // world one.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->localPosition().y, 1, 1e-5);
}

TEST_F(WorldTest, SceneLoadsReplaceTheSceneAndKeepFlaggedObjects) {
  World& world = World::Instance();
  std::vector<std::string> loaded;
  world.RegisterScene("One", [](Scene&) { Object::Create("one")->AddBehaviour<Recorder>("one"); });
  world.RegisterScene("Two", [](Scene&) { Object::Create("two"); });
  world.AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
  // Outside a frame the load takes effect at once; the lookup of "one" below needs no step.
  ASSERT_TRUE(world.LoadScene("One"));
  Object* hub = Object::Create("hub");
  hub->SetKeepAcrossLoads(true);
  Handle<Object> one = world.ActiveScene().Find("one");
  ASSERT_TRUE(one.Alive());
  // An unregistered name is refused and leaves the current scene alone; the listener's list at the
  // end holds no entry for it.
  EXPECT_FALSE(world.LoadScene("Nowhere"));
  app.Step(1);
  // Asked inside a frame, the load happens at the end of that frame.
  struct Loader : Behaviour {
    void Update() override { World::Instance().LoadScene("Two"); }
  };
  // The hub survives the load and so does its Loader, which would ask for "Two" again in another
  // frame. One step therefore keeps the list of loads at two.
  hub->AddBehaviour<Loader>();
  app.Step(1);
  EXPECT_EQ(world.ActiveSceneName(), "Two");
  EXPECT_FALSE(one.Alive());
  EXPECT_NE(world.FindObject("hub"), nullptr);
  EXPECT_NE(world.FindObject("two"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "one.OnDestroy"), 1);
}

// ------------------------------------------------------------------------------------------------ routines

Routine Waiter(std::vector<std::string>& log, std::string name, int frames) {
  // Runs inside Routines::Start, up to the first wait. The name is taken by value so that the
  // routine owns it across waits; the log is a reference and has to outlive the routine.
  log.push_back(name + " begins");
  co_await WaitFrames(frames);
  log.push_back(name + " resumes at " + std::to_string(Time::frameCount()));
}

// "late" waits from frame 0 for 3 frames and "early" from frame 1 for 2, so both end in frame 3,
// where the older wait goes first. A wait of 0 frames resumes before the count moves on from 1.
TEST_F(WorldTest, WaitsEndingInOneFrameResumeInTheOrderTheyBegan) {
  std::vector<std::string> log;
  Routines::Start(Waiter(log, "late", 3));
  app.Step(1);
  Routines::Start(Waiter(log, "early", 2));
  Routines::Start(Waiter(log, "zero", 0));
  app.Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"late begins", "early begins", "zero begins", "zero resumes at 1",
                                           "late resumes at 3", "early resumes at 3"}));
}

struct Guard {
  bool* flag;
  // The loop in Forever has no exit, so this destructor runs only when the routine's frame is
  // destroyed, which is how the tests see it being freed.
  ~Guard() { *flag = true; }
};

Routine Forever(int& ticks, bool& freed) {
  Guard g{&freed};
  for (;;) {
    ++ticks;
    co_await WaitFrames(1);
  }
}

TEST_F(WorldTest, CancellingATokenEndsItsWaitsAtOnce) {
  int ticks = 0;
  bool freed = false;
  CancellationSource source;
  Routines::Start(Forever(ticks, freed), nullptr, source.Token());
  app.Step(3);
  // One tick at the start and one in each of 3 frames.
  EXPECT_EQ(ticks, 4);
  source.Cancel();
  EXPECT_TRUE(freed);  // the routine's frame is gone at once
  app.Step(3);
  EXPECT_EQ(ticks, 4);
  // A routine started on an already cancelled token never runs.
  int more = 0;
  bool freed2 = false;
  EXPECT_FALSE(Routines::Start(Forever(more, freed2), nullptr, source.Token()).IsRunning());
  EXPECT_EQ(more, 0);
}

// The routine is still running when it cancels, so its frame cannot be destroyed under it; it goes
// on to the next wait. The counter shows whether anything behind that wait ran.
Routine CancelsItself(CancellationSource& source, int& after) {
  source.Cancel();
  co_await WaitFrames(1);  // a wait on a cancelled token ends the routine
  ++after;
}

TEST_F(WorldTest, ARoutineThatCancelsItsOwnTokenEndsAtItsNextWait) {
  CancellationSource source;
  int after = 0;
  Routines::Start(CancelsItself(source, after), nullptr, source.Token());
  app.Step(2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(RoutineRunner::Instance().Count(), 0);
}

// No token is used: destroying the owner object is what ends the routine. The last two of the
// three further frames must add no tick.
TEST_F(WorldTest, RoutinesEndSilentlyWithTheirOwner) {
  int ticks = 0;
  bool freed = false;
  Object* owner = Object::Create("owner");
  RoutineHandle h = Routines::Start(Forever(ticks, freed), owner);
  app.Step(2);
  EXPECT_TRUE(h.IsRunning());
  Object::Destroy(owner);
  app.Step(3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(freed);
  EXPECT_EQ(ticks, 4);  // start, frames 1 to 3: the owner goes at the end of frame 3
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner");
  co_await WaitFrames(2);
  log.push_back("inner done at " + std::to_string(Time::frameCount()));
}

Routine Outer(std::vector<std::string>& log) {
  // Awaiting a routine runs it in place: "inner" is logged during the start, and the outer one
  // continues in the same frame in which the inner one ends.
  co_await Inner(log);
  log.push_back("outer after inner at " + std::to_string(Time::frameCount()));
  co_await WaitSeconds(0.5);
  log.push_back("outer after half a second at " + std::to_string(Time::frameCount()));
}

TEST_F(WorldTest, NestedRoutinesAndSecondWaits) {
  std::vector<std::string> log;
  Routines::Start(Outer(log));
  // Half a second is 30 frames, counted from frame 2, hence 32; 40 steps leave room to spare.
  app.Step(40);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done at 2", "outer after inner at 2",
                                           "outer after half a second at 32"}));
}

Routine Throws() {
  // With a wait before the throw, the exception comes up while a frame runs the routines, not in
  // the call that starts this one.
  co_await WaitFrames(1);
  throw std::runtime_error("boom");
}

TEST_F(WorldTest, AFailingRoutineIsLoggedAndTheOthersRunOn) {
  LogCapture capture;
  std::vector<std::string> log;
  Routines::Start(Throws());
  // Started after the failing routine and due one frame later, so it resumes only if the failure
  // in frame 1 left the other waits intact.
  Routines::Start(Waiter(log, "w", 2));
  app.Step(2);
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_EQ(log.back(), "w resumes at 2");
}

}  // namespace
