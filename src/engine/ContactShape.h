// A trigger shape in the ground plane (x, z) on an object: a circle or a capsule whose contacts are reported.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Axis.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vec.h"

namespace engine {

class ContactListener;

enum class ShapeKind { Circle, Capsule };

// Every shape is a trigger: any two shapes on different objects that overlap are in contact (touching edges
// do not count). Heights (y) are ignored. A shape takes part in the contact pass while it is enabled, its
// object is active in the hierarchy and the object is not waiting to be destroyed. Contacts are reported in
// the order the shapes were made (see Contacts).
class ContactShape : public Behaviour {
 public:
  ContactShape();
  // A copy (Object::Instantiate) keeps the geometry and is a new shape, made after every existing one.
  ContactShape(const ContactShape& other);
  ~ContactShape() override;

  // A circle of the radius around `center`, given in the object's own space.
  void SetCircle(float radius, Vec3 center = {});
  // A capsule of the radius whose length from end to end, caps included, runs along the axis of the object's
  // space. Along Y (upright) its footprint on the ground is a circle of the radius; a length under two radii
  // also gives a circle.
  void SetCapsule(float radius, float length, Axis axis = Axis::Y, Vec3 center = {});

  ShapeKind kind() const { return kind_; }
  // The radius as set, in the object's space (a general's reach is read from it).
  float radius() const { return radius_; }
  float length() const { return length_; }
  Axis axis() const { return axis_; }
  Vec3 center() const { return center_; }
  // The rank of the shape in the order of making: contacts are reported by it.
  uint64_t order() const { return order_; }

  // The shape on the ground now: the segment between the centres of its caps (one point for a circle), in
  // world (x, z), and its radius scaled by the larger of the object's world x and z scales.
  struct Footprint {
    Vec2 a, b;
    float radius = 0;
  };
  Footprint WorldFootprint() const;
  bool Overlaps(const ContactShape& other) const;
  static bool Overlaps(const Footprint& a, const Footprint& b);

  bool TakesPart() const;

  // The listeners on the shape's object, in the order the behaviours were added (kept up to date as they
  // change). The contact pass calls them.
  struct ListenerRef {
    Handle<Behaviour> behaviour;
    ContactListener* listener;
  };
  const std::vector<ListenerRef>& Listeners();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ShapeKind kind_ = ShapeKind::Circle;
  float radius_ = 0.5f;
  float length_ = 0;
  Axis axis_ = Axis::Y;
  Vec3 center_{};
  uint64_t order_;
  std::vector<ListenerRef> listeners_;
  int listenedBehaviours_ = -1;
};

}  // namespace engine
