// A trigger shape on an object: a circle or a capsule in the ground plane (x, z), with an optional height band,
// whose contacts are reported.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Axis.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vec.h"

namespace engine {

class ContactListener;

enum class ShapeKind { Circle, Capsule };

// Every shape is a trigger: any two shapes on different objects that overlap are in contact (touching edges
// do not count). A shape may also have a height band, from a bottom to a top above its object's origin; two
// shapes that both have one touch only where their bands overlap as well, so a piece falling from the sky
// meets a soldier only once it is down at his height. A shape without a band reaches every height (a column
// over its footprint), so heights count only between two shapes that both have one.
// A shape takes part in the contact pass while it is enabled, its object is active in the hierarchy and the
// object is not waiting to be destroyed. Contacts are reported in the order the shapes were made (see Contacts).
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
  // The height band, from `bottom` to `top` along the object's own y (scaled by its world y scale, moving with
  // its world height); a top below the bottom is taken as the bottom. Kept by SetCircle and SetCapsule.
  void SetHeight(float bottom, float top);
  // Back to no band: the shape reaches every height.
  void ClearHeight();
  bool hasHeight() const { return hasHeight_; }
  float heightBottom() const { return bottom_; }
  float heightTop() const { return top_; }

  ShapeKind kind() const { return kind_; }
  // The radius as set, in the object's space (a general's reach is read from it).
  float radius() const { return radius_; }
  float length() const { return length_; }
  Axis axis() const { return axis_; }
  Vec3 center() const { return center_; }
  // The rank of the shape in the order of making: contacts are reported by it.
  uint64_t order() const { return order_; }

  // The shape on the ground now: the segment between the centres of its caps (one point for a circle), in
  // world (x, z), and its radius scaled by the larger of the object's world x and z scales; and the world
  // heights its band spans (without a band, from minus to plus infinity).
  struct Footprint {
    Vec2 a, b;
    float radius = 0;
    float bottom = -std::numeric_limits<float>::infinity();
    float top = std::numeric_limits<float>::infinity();
  };
  Footprint WorldFootprint() const;
  // The same, given the world transform of the object's parent (Object::WorldTransform), for many shapes
  // under one parent. Only for an object that has a parent.
  Footprint WorldFootprint(const float parentM[3][3], Vec3 parentT) const;
  bool Overlaps(const ContactShape& other) const;
  static bool Overlaps(const Footprint& a, const Footprint& b);

  bool TakesPart() const {
    const Object* o = object();
    return o && isActiveAndEnabled() && !o->IsPendingDestroy() && !o->IsDestroying();
  }

  // The listeners on the shape's object, in the order the behaviours were added (kept up to date as they
  // change). The contact pass calls them.
  struct ListenerRef {
    Handle<Behaviour> behaviour;
    ContactListener* listener;
    Behaviour* target;  // what the handle resolved to when the list was handed out
  };
  // Every handle in the list resolves when it is handed out. The list is looked at again only when the
  // object's behaviours were added or removed, or something died since the last look.
  const std::vector<ListenerRef>& Listeners() {
    if (listenedBehaviours_ == GetObject().behaviourCount() && listenedDeaths_ == detail::TrackedDeaths())
      return listeners_;
    return RefreshListeners();
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ShapeKind kind_ = ShapeKind::Circle;
  float radius_ = 0.5f;
  float length_ = 0;
  Axis axis_ = Axis::Y;
  Vec3 center_{};
  bool hasHeight_ = false;
  float bottom_ = 0, top_ = 0;
  uint64_t order_;
  std::vector<ListenerRef> listeners_;
  int listenedBehaviours_ = -1;
  uint64_t listenedDeaths_ = 0;
  const std::vector<ListenerRef>& RefreshListeners();
  template <class Position, class Transform>
  Footprint FootprintAt(const Position& position, const Transform& transformPoint) const;
};

}  // namespace engine
