// Asking an object for a behaviour by type: the answer an object keeps between questions must follow every
// change of its behaviours, or a lookup would hand out a behaviour that is going or miss one just added.
#include <gtest/gtest.h>

#include <vector>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace engine;

class Base : public Behaviour {};
class Derived : public Base {};
class Other : public Behaviour {};

// Asks for Base while it is being destroyed, from its own hook, and notes the answer.
struct Seen {
  bool asked = false;
  Base* found = nullptr;
};
Seen gSeen;
class AsksOnDestroy : public Base {
 protected:
  void OnDestroy() override { gSeen = {true, GetObject().GetBehaviour<Base>()}; }
};

class BehaviourLookupTest : public ::testing::Test {
 protected:
  App app{AppConfig::Headless()};
};

TEST_F(BehaviourLookupTest, AnswersFollowAddsDestroysAndRemovals) {
  Object* o = Object::Create("o");
  EXPECT_EQ(o->GetBehaviour<Base>(), nullptr);  // asked before there is one
  Derived* d = o->AddBehaviour<Derived>();
  EXPECT_EQ(o->GetBehaviour<Base>(), d);
  EXPECT_EQ(o->GetBehaviour<Derived>(), d);
  EXPECT_EQ(o->GetBehaviour<Other>(), nullptr);
  Other* other = o->AddBehaviour<Other>();
  EXPECT_EQ(o->GetBehaviour<Other>(), other);
  Base* second = o->AddBehaviour<Base>();
  EXPECT_EQ(o->GetBehaviour<Base>(), d);  // still the first of the type
  EXPECT_EQ(o->GetBehaviours<Base>(), (std::vector<Base*>{d, second}));

  Object::Destroy(d);
  EXPECT_EQ(o->GetBehaviour<Base>(), d);  // a destroy waits for the end of the frame
  app.Step(1);
  EXPECT_EQ(o->GetBehaviour<Base>(), second);
  EXPECT_EQ(o->GetBehaviour<Derived>(), nullptr);
  Object::Destroy(second);
  app.Step(1);
  EXPECT_EQ(o->GetBehaviour<Base>(), nullptr);
  EXPECT_EQ(o->GetBehaviour<Other>(), other);
}

TEST_F(BehaviourLookupTest, ABehaviourIsNotFoundOnceItsDestructionBegins) {
  gSeen = {};
  Object* o = Object::Create("o");
  auto* asker = o->AddBehaviour<AsksOnDestroy>();
  Derived* kept = o->AddBehaviour<Derived>();
  EXPECT_EQ(o->GetBehaviour<Base>(), asker);
  Object::Destroy(asker);
  app.Step(1);
  EXPECT_TRUE(gSeen.asked);
  EXPECT_EQ(gSeen.found, kept);
  EXPECT_EQ(o->GetBehaviour<Base>(), kept);
}

TEST_F(BehaviourLookupTest, CopiesAnswerForTheirOwnBehaviours) {
  Object* o = Object::Create("o");
  Base* original = o->AddBehaviour<Base>();
  EXPECT_EQ(o->GetBehaviour<Base>(), original);
  Object* copy = Object::Instantiate(*o);
  Base* copied = copy->GetBehaviour<Base>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, original);
  EXPECT_EQ(&copied->GetObject(), copy);
}

// The canvases come in the order of a walk of the active objects: the first enabled canvas on each path,
// kept scene first, then by sibling order, whatever order they were enabled in.
TEST_F(BehaviourLookupTest, CanvasesComeInTheOrderOfTheTree) {
  using ui::Canvas;
  Object* b = Object::Create("b");
  Object* a = Object::Create("a");
  a->SetSiblingIndex(0);
  Object* inner = Object::Create("inner", a);
  Canvas* innerCanvas = inner->AddBehaviour<Canvas>();
  Canvas* bCanvas = b->AddBehaviour<Canvas>();
  Object* kept = Object::Create("kept");
  Canvas* keptCanvas = kept->AddBehaviour<Canvas>();
  kept->SetKeepAcrossLoads(true);
  EXPECT_EQ(ui::UiTree::CanvasesInDrawOrder(), (std::vector<Canvas*>{keptCanvas, innerCanvas, bCanvas}));

  // A canvas above another hides it; switched off, or on an object switched off, it is not a canvas at all.
  Canvas* aCanvas = a->AddBehaviour<Canvas>();
  EXPECT_EQ(ui::UiTree::CanvasesInDrawOrder(), (std::vector<Canvas*>{keptCanvas, aCanvas, bCanvas}));
  aCanvas->SetEnabled(false);
  kept->SetActive(false);
  EXPECT_EQ(ui::UiTree::CanvasesInDrawOrder(), (std::vector<Canvas*>{innerCanvas, bCanvas}));
  b->SetSiblingIndex(0);
  EXPECT_EQ(ui::UiTree::CanvasesInDrawOrder(), (std::vector<Canvas*>{bCanvas, innerCanvas}));
  Object::Destroy(b);
  app.Step(1);
  EXPECT_EQ(ui::UiTree::CanvasesInDrawOrder(), (std::vector<Canvas*>{innerCanvas}));
}

}  // namespace
