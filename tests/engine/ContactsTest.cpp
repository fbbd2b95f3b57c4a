#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Contacts.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<object> <event> <other object>" for every contact it hears; hooks let a test act on an event.
class Unit : public Behaviour, public ContactListener {
 public:
  std::function<void(ContactShape& self, ContactShape& other)> onEnter;
  bool hearStays = false;

  void OnContactEnter(ContactShape& self, ContactShape& other) override {
    Note("enter", other);
    if (onEnter) onEnter(self, other);
  }
  void OnContactStay(ContactShape&, ContactShape& other) override {
    if (hearStays) Note("stay", other);
  }
  void OnContactExit(ContactShape&, ContactShape& other) override { Note("exit", other); }

 private:
  void Note(const char* what, ContactShape& other) {
    Journal().push_back(GetObject().name() + " " + what + " " + other.GetObject().name());
  }
};

Object* MakeUnit(const std::string& name, Vec3 at, float radius, bool hearStays = false) {
  Object* o = Object::Create(name);
  o->SetLocalPosition(at);
  o->AddBehaviour<ContactShape>()->SetCircle(radius);
  o->AddBehaviour<Unit>()->hearStays = hearStays;
  return o;
}

using Lines = std::vector<std::string>;

class ContactTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // One frame; what was heard in it.
  Lines Frame() {
    Journal().clear();
    app.Step(1);
    return Journal();
  }
  App app{engine::AppConfig::Headless()};
};

TEST_F(ContactTest, OverlapsAreEnteredStayedInAndExitedOncePerFrame) {
  Object* a = MakeUnit("a", {0, 0, 0}, 1, true);
  Object* b = MakeUnit("b", {3, 0, 0}, 1, true);
  EXPECT_EQ(Frame(), Lines{});
  b->SetLocalPosition({1.5f, 10, 0});  // heights do not matter without height bands
  EXPECT_EQ(Frame(), (Lines{"a enter b", "b enter a"}));
  EXPECT_EQ(Contacts::ContactCount(), 1);
  EXPECT_EQ(Frame(), (Lines{"a stay b", "b stay a"}));
  EXPECT_EQ(Frame(), (Lines{"a stay b", "b stay a"}));
  b->SetLocalPosition({2, 0, 0});  // edges touching is no contact
  EXPECT_EQ(Frame(), (Lines{"a exit b", "b exit a"}));
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(Contacts::ContactCount(), 0);
  (void)a;
}

TEST_F(ContactTest, PairsAreReportedInTheOrderTheShapesWereMade) {
  // Made right to left across several hash cells, all overlapping one another.
  MakeUnit("s0", {3, 0, 0.2f}, 2);
  MakeUnit("s1", {2, 0, -0.3f}, 2);
  MakeUnit("s2", {1, 0, 0.9f}, 2);
  MakeUnit("s3", {0, 0, 0}, 2);
  EXPECT_EQ(Frame(), (Lines{"s0 enter s1", "s1 enter s0", "s0 enter s2", "s2 enter s0", "s0 enter s3", "s3 enter s0",
                            "s1 enter s2", "s2 enter s1", "s1 enter s3", "s3 enter s1", "s2 enter s3", "s3 enter s2"}));
  // Exits come before enters within a pass.
  World::Instance().FindObject("s0")->SetLocalPosition({40, 0, 0});
  MakeUnit("s4", {41, 0, 0}, 2);
  EXPECT_EQ(Frame(), (Lines{"s0 exit s1", "s1 exit s0", "s0 exit s2", "s2 exit s0", "s0 exit s3", "s3 exit s0",
                            "s0 enter s4", "s4 enter s0"}));
}

TEST_F(ContactTest, ShapesOfDestroyedObjectsHearNothingAndTheirPartnersHearTheExitWhileTheyExist) {
  MakeUnit("a", {0, 0, 0}, 1);
  Object* b = MakeUnit("b", {1, 0, 0}, 1);
  Object* c = MakeUnit("c", {-1, 0, 0}, 1);
  EXPECT_EQ(Frame(), (Lines{"a enter b", "b enter a", "a enter c", "c enter a"}));
  // Gone before the pass: the contact ends without an exit on either side.
  Object::DestroyImmediate(b);
  // Waiting to be destroyed at the end of the frame: it hears nothing, its partner hears the exit.
  Object::Destroy(c);
  EXPECT_EQ(Frame(), (Lines{"a exit c"}));
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(Contacts::ContactCount(), 0);
  EXPECT_EQ(Contacts::ShapeCount(), 1);
}

TEST_F(ContactTest, ListenersMayDestroyDeactivateAndMakeObjectsDuringThePass) {
  Object* a = MakeUnit("a", {0, 0, 0}, 1);
  Object* b = MakeUnit("b", {1, 0, 0}, 1);
  Object* c = MakeUnit("c", {-1, 0, 0}, 1);
  // a hears first (made first): it destroys b, hides c, and makes d on top of itself.
  a->GetBehaviour<Unit>()->onEnter = [&](ContactShape&, ContactShape& other) {
    if (other.GetObject().name() == "b") Object::Destroy(&other.GetObject());
    if (other.GetObject().name() == "c") {
      other.GetObject().SetActive(false);
      MakeUnit("d", {0, 0, 0}, 1);
    }
  };
  // b and c hear nothing once they are doomed or hidden; d takes part from the next pass.
  EXPECT_EQ(Frame(), (Lines{"a enter b", "a enter c"}));
  EXPECT_EQ(Frame(), (Lines{"a exit c", "a enter d", "d enter a"}));
  (void)b;
  (void)c;
}

TEST_F(ContactTest, ADeactivatedObjectLeavesItsContactsAndComesBackWithNewOnes) {
  MakeUnit("a", {0, 0, 0}, 1);
  Object* b = MakeUnit("b", {1, 0, 0}, 1);
  Frame();
  b->SetActive(false);
  EXPECT_EQ(Frame(), (Lines{"a exit b"}));
  EXPECT_EQ(Frame(), Lines{});
  b->SetActive(true);
  EXPECT_EQ(Frame(), (Lines{"a enter b", "b enter a"}));
  b->GetBehaviour<ContactShape>()->SetEnabled(false);
  EXPECT_EQ(Frame(), (Lines{"a exit b"}));
}

TEST_F(ContactTest, ShapesOnOneObjectNeverTouchEachOtherAndEachReportsItself) {
  Object* general = Object::Create("general");
  auto* left = general->AddBehaviour<ContactShape>();
  left->SetCircle(0.5f, {-1, 0, 0});
  auto* right = general->AddBehaviour<ContactShape>();
  right->SetCircle(0.5f, {1, 0, 0});
  std::vector<const ContactShape*> selves;
  struct Seen : Behaviour, ContactListener {
    std::vector<const ContactShape*>* out = nullptr;
    void OnContactEnter(ContactShape& self, ContactShape&) override { out->push_back(&self); }
  };
  general->AddBehaviour<Seen>()->out = &selves;
  MakeUnit("soldier", {1.6f, 0, 0}, 0.2f);
  app.Step(1);
  EXPECT_EQ(selves, (std::vector<const ContactShape*>{right}));
  EXPECT_EQ(Contacts::ContactCount(), 1);
}

TEST_F(ContactTest, FootprintsOfCirclesAndCapsulesOverlapAsTheirGeometrySays) {
  struct Shape {
    ShapeKind kind;
    float radius;
    float length;
    Axis axis;
    Vec3 at;
    Vec3 scale = {1, 1, 1};
  };
  struct Case {
    const char* name;
    Shape a, b;
    bool overlap;
  };
  const Case cases[] = {
      {"circles apart",
       {ShapeKind::Circle, 1, 0, Axis::Y, {0, 0, 0}},
       {ShapeKind::Circle, 1, 0, Axis::Y, {2.5f, 0, 0}},
       false},
      {"circles overlapping across z",
       {ShapeKind::Circle, 1, 0, Axis::Y, {0, 0, 0}},
       {ShapeKind::Circle, 1, 0, Axis::Y, {0, 0, 1.9f}},
       true},
      {"upright capsule is a circle",
       {ShapeKind::Capsule, 0.35f, 2, Axis::Y, {0, 0, 0}},
       {ShapeKind::Circle, 0.3f, 0, Axis::Y, {0.6f, 0, 0}},
       true},
      {"upright capsule misses beyond its radius",
       {ShapeKind::Capsule, 0.35f, 2, Axis::Y, {0, 0, 0}},
       {ShapeKind::Circle, 0.3f, 0, Axis::Y, {0.7f, 0, 0}},
       false},
      {"lying capsule reaches along its axis",
       {ShapeKind::Capsule, 0.5f, 4, Axis::X, {0, 0, 0}},
       {ShapeKind::Circle, 0.2f, 0, Axis::Y, {2.15f, 0, 0}},
       true},
      {"lying capsule is thin across",
       {ShapeKind::Capsule, 0.5f, 4, Axis::X, {0, 0, 0}},
       {ShapeKind::Circle, 0.2f, 0, Axis::Y, {0, 0, 0.8f}},
       false},
      {"crossing capsules",
       {ShapeKind::Capsule, 0.1f, 6, Axis::X, {0, 0, 0}},
       {ShapeKind::Capsule, 0.1f, 6, Axis::Z, {1, 0, 0}},
       true},
      {"parallel capsules side by side",
       {ShapeKind::Capsule, 0.4f, 6, Axis::X, {0, 0, 0}},
       {ShapeKind::Capsule, 0.4f, 6, Axis::X, {2, 0, 0.7f}},
       true},
      {"capsule end to end gap",
       {ShapeKind::Capsule, 0.5f, 2, Axis::Z, {0, 0, 0}},
       {ShapeKind::Capsule, 0.5f, 2, Axis::Z, {0, 0, 2.1f}},
       false},
      {"scaled object scales the radius",
       {ShapeKind::Circle, 1, 0, Axis::Y, {0, 0, 0}, {2, 1, 2}},
       {ShapeKind::Circle, 1, 0, Axis::Y, {2.9f, 0, 0}},
       true},
      {"a mirrored object keeps its radius",
       {ShapeKind::Circle, 1, 0, Axis::Y, {0, 0, 0}, {-1, 1, 1}},
       {ShapeKind::Circle, 1, 0, Axis::Y, {1.9f, 0, 0}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContactShape* shapes[2];
    const Shape* caseShapes[2] = {&c.a, &c.b};
    for (int i = 0; i < 2; ++i) {
      Object* o = Object::Create("o");
      o->SetLocalPosition(caseShapes[i]->at);
      o->SetLocalScale(caseShapes[i]->scale);
      shapes[i] = o->AddBehaviour<ContactShape>();
      if (caseShapes[i]->kind == ShapeKind::Circle) {
        shapes[i]->SetCircle(caseShapes[i]->radius);
      } else {
        shapes[i]->SetCapsule(caseShapes[i]->radius, caseShapes[i]->length, caseShapes[i]->axis);
      }
    }
    EXPECT_EQ(shapes[0]->Overlaps(*shapes[1]), c.overlap);
    EXPECT_EQ(shapes[1]->Overlaps(*shapes[0]), c.overlap);
    app.Step(1);
    EXPECT_EQ(Contacts::ContactCount(), c.overlap ? 1 : 0);
    Object::Destroy(&shapes[0]->GetObject());
    Object::Destroy(&shapes[1]->GetObject());
  }
}

// The pass places the shapes under one parent with the parent's transform worked out once: the footprints are
// the very ones each shape works out alone, for every kind of shape under a turned, scaled, nested parent.
TEST_F(ContactTest, AFootprintPlacedWithItsParentsTransformIsTheSameToTheBit) {
  Object* field = Object::Create("field");
  field->SetLocalPosition({3.25f, 0.5f, -1.75f});
  field->SetLocalRotation({0, 33, 0});
  field->SetLocalScale({1.5f, 1, 1.5f});
  Object* band = Object::Create("band", field);
  band->SetLocalPosition({-0.3f, 0.2f, 7.1f});
  band->SetLocalRotation({4, -71, 2});
  band->SetLocalScale({0.8f, 1.3f, 0.9f});
  struct Case {
    const char* name;
    ShapeKind kind;
    float radius, length;
    Axis axis;
    Vec3 center;
    Vec3 rotation;
    bool height;
  };
  const Case cases[] = {
      {"circle", ShapeKind::Circle, 0.6f, 0, Axis::Y, {}, {}, false},
      {"circle off its origin", ShapeKind::Circle, 0.4f, 0, Axis::Y, {0.3f, 0.1f, -0.7f}, {0, 12, 0}, false},
      {"banded circle", ShapeKind::Circle, 0.5f, 0, Axis::Y, {}, {0, -5, 0}, true},
      {"upright capsule", ShapeKind::Capsule, 0.35f, 2, Axis::Y, {}, {}, true},
      {"lying capsule", ShapeKind::Capsule, 0.1f, 1.6f, Axis::X, {}, {0, 47, 0}, false},
      {"lying capsule off its origin", ShapeKind::Capsule, 0.2f, 3, Axis::Z, {0.5f, 0, 0.25f}, {3, 200, -8}, true},
  };
  for (Object* parent : {field, band}) {
    float m[3][3];
    Vec3 t;
    parent->WorldTransform(m, t);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " under " + parent->name());
      Object* o = Object::Create(c.name, parent);
      o->SetLocalPosition({1.37f, 0.21f, -2.9f});
      o->SetLocalRotation(c.rotation);
      o->SetLocalScale({1.1f, 0.7f, 1.3f});
      auto* shape = o->AddBehaviour<ContactShape>();
      if (c.kind == ShapeKind::Circle) {
        shape->SetCircle(c.radius, c.center);
      } else {
        shape->SetCapsule(c.radius, c.length, c.axis, c.center);
      }
      if (c.height) shape->SetHeight(-0.2f, 1.4f);
      const ContactShape::Footprint alone = shape->WorldFootprint();
      const ContactShape::Footprint placed = shape->WorldFootprint(m, t);
      EXPECT_EQ(placed.a, alone.a);
      EXPECT_EQ(placed.b, alone.b);
      EXPECT_EQ(placed.radius, alone.radius);
      EXPECT_EQ(placed.bottom, alone.bottom);
      EXPECT_EQ(placed.top, alone.top);
      EXPECT_EQ(Object::ApplyTransform(m, t, o->localPosition()), o->position());
    }
  }
}

// Records every pair it enters, by the making order of the shapes.
std::set<std::pair<uint64_t, uint64_t>>& Entered() {
  static std::set<std::pair<uint64_t, uint64_t>> pairs;
  return pairs;
}

struct PairRecorder : Behaviour, ContactListener {
  void OnContactEnter(ContactShape& self, ContactShape& other) override {
    Entered().insert({std::min(self.order(), other.order()), std::max(self.order(), other.order())});
  }
};

TEST_F(ContactTest, TheSpatialHashFindsExactlyThePairsThatATestOfAllPairsFinds) {
  Entered().clear();
  Rng rng(2024);
  std::vector<ContactShape*> shapes;
  for (int i = 0; i < 400; ++i) {
    Object* o = Object::Create(std::to_string(i));
    o->SetLocalPosition({rng.Range(-20.0f, 20.0f), 0, rng.Range(-7.0f, 7.0f)});
    auto* s = o->AddBehaviour<ContactShape>();
    int kind = rng.Range(0, 10);
    if (kind == 0) {
      s->SetCircle(rng.Range(8.0f, 30.0f));  // spread over many cells
    } else if (kind < 4) {
      s->SetCapsule(rng.Range(0.05f, 0.6f), rng.Range(0.5f, 5.0f), rng.Range(0, 2) ? Axis::X : Axis::Z);
    } else {
      s->SetCircle(rng.Range(0.05f, 1.2f));
    }
    o->AddBehaviour<PairRecorder>();
    shapes.push_back(s);
  }
  for (float cell : {0.3f, 1.5f, 4.0f}) {
    SCOPED_TRACE(cell);
    Contacts::SetCellSize(cell);
    Entered().clear();
    // Leave all contacts, then find them all again at this cell size.
    for (ContactShape* s : shapes) s->SetEnabled(false);
    app.Step(1);
    for (ContactShape* s : shapes) s->SetEnabled(true);
    app.Step(1);
    std::set<std::pair<uint64_t, uint64_t>> expected;
    for (size_t i = 0; i < shapes.size(); ++i)
      for (size_t j = i + 1; j < shapes.size(); ++j)
        if (shapes[i]->Overlaps(*shapes[j])) expected.insert({shapes[i]->order(), shapes[j]->order()});
    EXPECT_EQ(Entered(), expected);
    EXPECT_EQ(Contacts::ContactCount(), static_cast<int>(expected.size()));
    EXPECT_GT(expected.size(), 400u);
  }
}

// Keeps the pairs in contact as heard through enters and exits, by the making order of the shapes.
std::set<std::pair<uint64_t, uint64_t>>& Touching() {
  static std::set<std::pair<uint64_t, uint64_t>> pairs;
  return pairs;
}

struct ContactKeeper : Behaviour, ContactListener {
  static std::pair<uint64_t, uint64_t> Key(const ContactShape& a, const ContactShape& b) {
    return {std::min(a.order(), b.order()), std::max(a.order(), b.order())};
  }
  void OnContactEnter(ContactShape& self, ContactShape& other) override { Touching().insert(Key(self, other)); }
  void OnContactExit(ContactShape& self, ContactShape& other) override { Touching().erase(Key(self, other)); }
};

// A crowd that moves every frame, some of it jumping across the field, shapes switched off and on, the field
// turning from wide to deep: after every pass the contacts heard are those a test of all pairs finds.
TEST_F(ContactTest, AMovingCrowdKeepsExactlyThePairsThatATestOfAllPairsFinds) {
  Touching().clear();
  Rng rng(77);
  struct Mover {
    Object* object;
    ContactShape* shape;
    Vec3 velocity;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < 300; ++i) {
    Object* o = Object::Create("m" + std::to_string(i));
    o->SetLocalPosition({rng.Range(-25.0f, 25.0f), 0, rng.Range(-6.0f, 6.0f)});
    auto* s = o->AddBehaviour<ContactShape>();
    int kind = rng.Range(0, 20);
    if (kind == 0) {
      s->SetCircle(rng.Range(4.0f, 12.0f));
    } else if (kind < 6) {
      s->SetCapsule(rng.Range(0.05f, 0.4f), rng.Range(0.5f, 3.0f), rng.Range(0, 2) ? Axis::X : Axis::Z);
    } else {
      s->SetCircle(rng.Range(0.2f, 0.7f));
    }
    if (kind % 7 == 3) s->SetHeight(0, 1);
    o->AddBehaviour<ContactKeeper>();
    movers.push_back({o, s, {rng.Range(-0.3f, 0.3f), rng.Range(-0.2f, 0.2f), rng.Range(-0.2f, 0.2f)}});
  }
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    for (Mover& m : movers) {
      Vec3 p = m.object->localPosition() + m.velocity;
      if (rng.Range(0, 50) == 0) p.x = -p.x;  // a jump across the field
      if (frame == 30) std::swap(p.x, p.z);    // the field turns: deep instead of wide
      p.y = std::clamp(p.y, -2.0f, 2.0f);
      m.object->SetLocalPosition(p);
    }
    // Every few frames one shape goes or comes back (two going at once would hear no exit of their own pair).
    if (frame % 4 == 3) {
      ContactShape* toggled = movers[rng.Range(0, static_cast<int>(movers.size()))].shape;
      toggled->SetEnabled(!toggled->enabled());
    }
    app.Step(1);
    std::set<std::pair<uint64_t, uint64_t>> expected;
    for (size_t i = 0; i < movers.size(); ++i)
      for (size_t j = i + 1; j < movers.size(); ++j)
        if (movers[i].shape->enabled() && movers[j].shape->enabled() && movers[i].shape->Overlaps(*movers[j].shape))
          expected.insert(ContactKeeper::Key(*movers[i].shape, *movers[j].shape));
    ASSERT_EQ(Touching(), expected);
    ASSERT_EQ(Contacts::ContactCount(), static_cast<int>(expected.size()));
  }
}

TEST_F(ContactTest, ACopiedShapeIsANewShapeMadeAfterTheOthers) {
  Object* tmpl = Object::Create("arrow");
  tmpl->SetActive(false);
  auto* shape = tmpl->AddBehaviour<ContactShape>();
  shape->SetCapsule(0.1f, 0.8f, Axis::X);
  tmpl->AddBehaviour<Unit>();
  MakeUnit("general", {0, 0, 0}, 0.35f);
  Object* copy = Object::Instantiate(*tmpl);
  copy->SetName("arrow copy");
  copy->SetActive(true);
  auto* copied = copy->GetBehaviour<ContactShape>();
  EXPECT_EQ(copied->kind(), ShapeKind::Capsule);
  EXPECT_FLOAT_EQ(copied->length(), 0.8f);
  EXPECT_GT(copied->order(), shape->order());
  EXPECT_EQ(Frame(), (Lines{"general enter arrow copy", "arrow copy enter general"}));
}

TEST_F(ContactTest, HeightBandsMeetOnlyWhereBothShapesHaveOneAndTheyOverlap) {
  struct Band {
    bool has;
    float bottom, top;
  };
  struct Case {
    const char* name;
    Band a;
    float aY;
    Band b;
    float bY;
    float bScaleY;
    bool meet;
  };
  const Band none{false, 0, 0};
  const Case cases[] = {
      {"no band on either: heights do not matter", none, 0, none, 40, 1, true},
      {"a band against none reaches every height", {true, 0, 0.8f}, 0, none, -30, 1, true},
      {"bands overlapping", {true, 0, 0.8f}, 0, {true, 0, 0.5f}, 0.5f, 1, true},
      {"a band high above the other", {true, 0, 0.8f}, 0, {true, 0, 0.5f}, 5, 1, false},
      {"bands only touching", {true, 0, 0.8f}, 0, {true, 0, 0.5f}, 0.8f, 1, false},
      {"a band below the ground reaching up into the other", {true, 0, 0.8f}, 0, {true, 0, 0.8f}, -0.5f, 1, true},
      {"a band wholly under the other", {true, 0, 0.8f}, 0, {true, -0.5f, 0}, 0, 1, false},
      {"the band grows with the world y scale", {true, 0, 0.8f}, 0, {true, -0.3f, 0}, 1, 4, true},
      {"a top under its bottom makes a flat band at the bottom", {true, 0, 0.8f}, 0, {true, 0.2f, -1}, 0.5f, 1, true},
      {"a flat band above the other", {true, 0, 0.8f}, 0, {true, 0.2f, -1}, 0.7f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* a = MakeUnit("a", {0, c.aY, 0}, 1);
    Object* b = MakeUnit("b", {0.5f, c.bY, 0}, 1);
    b->SetLocalScale({1, c.bScaleY, 1});
    if (c.a.has) a->GetBehaviour<ContactShape>()->SetHeight(c.a.bottom, c.a.top);
    if (c.b.has) b->GetBehaviour<ContactShape>()->SetHeight(c.b.bottom, c.b.top);
    EXPECT_EQ(a->GetBehaviour<ContactShape>()->Overlaps(*b->GetBehaviour<ContactShape>()), c.meet);
    EXPECT_EQ(Frame().size(), c.meet ? 2u : 0u);
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
  }
}

TEST_F(ContactTest, APieceFallingOntoABandedUnitEntersOnlyWhenItIsDownAtHisHeight) {
  Object* soldier = MakeUnit("soldier", {0, 0, 0}, 0.6f);
  soldier->GetBehaviour<ContactShape>()->SetHeight(0, 0.8f);
  Object* piece = MakeUnit("piece", {0, 5, 0}, 0.5f);
  auto* band = piece->GetBehaviour<ContactShape>();
  band->SetHeight(0, 0.3f);
  // A copy keeps the band.
  Object* copy = Object::Instantiate(*piece);
  EXPECT_TRUE(copy->GetBehaviour<ContactShape>()->hasHeight());
  EXPECT_FLOAT_EQ(copy->GetBehaviour<ContactShape>()->heightTop(), 0.3f);
  Object::DestroyImmediate(copy);
  int enteredAt = -1;
  for (int step = 0; step <= 10; ++step) {
    piece->SetLocalPosition({0, 5.0f - 0.5f * static_cast<float>(step), 0});
    Lines heard = Frame();
    if (enteredAt < 0 && !heard.empty()) {
      enteredAt = step;
      EXPECT_EQ(heard, (Lines{"soldier enter piece", "piece enter soldier"}));
    }
  }
  EXPECT_EQ(enteredAt, 9);  // at y 0.5, the first height under his top of 0.8
  band->ClearHeight();
  piece->SetLocalPosition({0, 5, 0});
  EXPECT_EQ(Frame(), Lines{});  // still in contact: a column reaches him from any height
  EXPECT_EQ(Contacts::ContactCount(), 1);
}

// A listener that writes "<label> <event> <self object> <other object>" and may act on what it hears.
class Ear : public Behaviour, public ContactListener {
 public:
  std::string label;
  std::function<void(const char* event, ContactShape& self, ContactShape& other)> act;

  void OnContactEnter(ContactShape& self, ContactShape& other) override { Hear("enter", self, other); }
  void OnContactStay(ContactShape& self, ContactShape& other) override { Hear("stay", self, other); }
  void OnContactExit(ContactShape& self, ContactShape& other) override { Hear("exit", self, other); }

 private:
  void Hear(const char* event, ContactShape& self, ContactShape& other) {
    Journal().push_back(label + " " + event + " " + self.GetObject().name() + " " + other.GetObject().name());
    if (act) act(event, self, other);
  }
};

Ear* AddEar(Object* o, const std::string& label) {
  Ear* ear = o->AddBehaviour<Ear>();
  ear->label = label;
  return ear;
}

Object* MakeEared(const std::string& name, Vec3 at) {
  Object* o = Object::Create(name);
  o->SetLocalPosition(at);
  o->AddBehaviour<ContactShape>()->SetCircle(0.6f);
  AddEar(o, name);
  return o;
}

bool Is(const char* event, ContactShape& other, const char* wantEvent, const char* wantOther) {
  return std::string(event) == wantEvent && other.GetObject().name() == wantOther;
}

// A small skirmish over six passes: every kind of event, several listeners on one object, listeners added,
// disabled and removed, shapes moved, hidden and destroyed while the pass runs. Each line pins who hears what,
// and in which order.
TEST_F(ContactTest, ASkirmishIsHeardInAFixedOrderAsListenersAndShapesComeAndGo) {
  Object* a = MakeEared("a", {0, 0, 0});
  Ear* a2 = AddEar(a, "a2");
  Object* b = MakeEared("b", {1, 0, 0});
  Object* c = MakeEared("c", {2, 0, 0});
  Object* d = MakeEared("d", {10, 0, 0});
  Object* e = MakeEared("e", {20, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"a enter a b", "a2 enter a b", "b enter b a", "b enter b c", "c enter c b"}));

  // c walks off, d walks into a and b; while a hears its stay with b, it gains a third ear and silences a2.
  c->SetLocalPosition({5, 0, 0});
  d->SetLocalPosition({0.5f, 0, 0});
  a->GetBehaviour<Ear>()->act = [&](const char* event, ContactShape& self, ContactShape& other) {
    if (!Is(event, other, "stay", "b")) return;
    AddEar(&self.GetObject(), "a3");
    a2->SetEnabled(false);
  };
  EXPECT_EQ(Frame(), (Lines{"b exit b c", "c exit c b", "a stay a b", "b stay b a", "a enter a d", "a3 enter a d",
                            "d enter d a", "b enter b d", "d enter d b"}));

  // b's ear destroys d at once while hearing a: the rest of d's contacts are dropped. a's first ear is removed
  // at the end of the frame and a2 wakes again.
  a->GetBehaviour<Ear>()->act = nullptr;
  Object::Destroy(a->GetBehaviour<Ear>());
  a2->SetEnabled(true);
  b->GetBehaviour<Ear>()->act = [&](const char* event, ContactShape&, ContactShape& other) {
    if (Is(event, other, "stay", "a")) Object::DestroyImmediate(d);
  };
  EXPECT_EQ(Frame(), (Lines{"a stay a b", "a2 stay a b", "a3 stay a b", "b stay b a"}));

  // Without a's first ear; e arrives on a, b is hidden by a's listener mid-pass and c is doomed before it.
  b->GetBehaviour<Ear>()->act = nullptr;
  e->SetLocalPosition({-0.5f, 0, 0});
  c->SetLocalPosition({1.5f, 0, 0});
  Object::Destroy(c);
  a2->act = [&](const char* event, ContactShape&, ContactShape& other) {
    if (Is(event, other, "stay", "b")) b->SetActive(false);
  };
  EXPECT_EQ(Frame(), (Lines{"a2 stay a b", "a3 stay a b", "a2 enter a e", "a3 enter a e", "e enter e a"}));

  // b left the pass while hidden: a hears the exit. c is gone; e stays.
  a2->act = nullptr;
  EXPECT_EQ(Frame(), (Lines{"a2 exit a b", "a3 exit a b", "a2 stay a e", "a3 stay a e", "e stay e a"}));

  // b comes back on top of a and e; a shape switched off ends its contacts.
  b->SetActive(true);
  e->GetBehaviour<ContactShape>()->SetEnabled(false);
  EXPECT_EQ(Frame(), (Lines{"a2 exit a e", "a3 exit a e", "a2 enter a b", "a3 enter a b", "b enter b a"}));
  EXPECT_EQ(Contacts::ContactCount(), 1);
}

TEST_F(ContactTest, ShapesAtNoRealPlaceTouchNothing) {
  MakeUnit("a", {0, 0, 0}, 1);
  MakeUnit("lost", {std::nanf(""), 0, 0}, 1);
  MakeUnit("far", {1e30f, 0, 1e30f}, 1);
  EXPECT_EQ(Frame(), Lines{});
}

}  // namespace
