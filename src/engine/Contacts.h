// The contact pass: finds the overlapping trigger shapes once per frame and tells their objects.
#pragma once

namespace engine {

class ContactShape;

// Once per frame, in the AfterUpdate phase after the tweens, the pass takes every shape that takes part,
// finds the overlapping pairs by sweeping strips of the ground plane (height bands are compared pair by pair,
// see ContactShape), and compares them with the pairs of the previous pass. Then it calls the ContactListener
// behaviours of both objects of each pair: first every exit, then the enters and stays, each list in the order
// of the pairs, a pair being ordered by the making order of its two shapes (lower first) and its lower shape's
// object hearing first. So a seeded game hears the same contacts in the same order on every run.
//
// Listeners may move, deactivate, destroy or make objects and shapes while they are called: the pairs of the
// pass are fixed when it starts; a listener is called only while its own shape still takes part; an event is
// dropped once the other shape no longer exists; new shapes take part from the next pass. A pair whose shape
// was destroyed between two passes (and so no longer exists) ends without an exit.
class Contacts {
 public:
  // Order of the contact pass among the AfterUpdate systems (after the tweens).
  static constexpr int kSystemOrder = 200;

  // Runs one pass now (the app runs one every frame). Ignored while a pass runs.
  static void Step();
  // Shapes known to the pass (taking part or waiting to be dropped) and pairs in contact after the last pass.
  static int ShapeCount();
  static int ContactCount();
  // The side of the square cells of a spatial hash in world units (default 1.5; at least 0.05). The pass now
  // sorts the shapes along the field instead of hashing them, so the setting changes neither what it finds
  // nor its speed; it stays for the callers that set it.
  static void SetCellSize(float size);
  static float CellSize();

 private:
  friend class ContactShape;
  static void Register(ContactShape& shape);
  static void Unregister(ContactShape& shape);
};

}  // namespace engine
