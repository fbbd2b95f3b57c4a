/*
 * Turns a shape's local geometry into a world footprint on the ground and tests two footprints for
 * overlap. Both WorldFootprint forms hand FootprintAt a way to get the position and a way to
 * transform a local point, so the geometry is worked out in one place. Enabling and disabling
 * enter and remove the shape in Contacts, whose pass reads the footprints and the cached listener
 * list that RefreshListeners rebuilds.
 */
#include "engine/ContactShape.h"

#include <algorithm>
#include <cmath>

#include "engine/ContactListener.h"
#include "engine/Contacts.h"
#include "engine/Object.h"

namespace engine {
namespace {

// Contacts finds a registered shape by this number, so no two shapes may share one.
uint64_t NextOrder() {
  static uint64_t next = 1;  // main thread only
  return next++;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float PointSegmentSq(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = Dot(ab, ab);
  // A segment of one point has no length to divide by, so t stays 0 and the distance is to a. For
  // p (3, 4) and the segment (0, 0) to (2, 0), 6 / 4 clamps to 1 and the squared distance is 1 +
  // 16 = 17.
  float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  Vec2 d = p - (a + ab * t);
  return Dot(d, d);
}

bool SegmentsCross(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  float d1 = Cross(b1 - b0, a0 - b0), d2 = Cross(b1 - b0, a1 - b0);
  float d3 = Cross(a1 - a0, b0 - a0), d4 = Cross(a1 - a0, b1 - a0);
  // Each segment's ends must lie strictly on opposite sides of the other. Touching or collinear
  // segments give false here and are left to the end-point distances.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float SegmentSegmentSq(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  if (SegmentsCross(a0, a1, b0, b1)) return 0;
  // Segments that do not cross are nearest at an end point of one of them, so four point tests
  // suffice.
  return std::min(std::min(PointSegmentSq(a0, b0, b1), PointSegmentSq(a1, b0, b1)),
                  std::min(PointSegmentSq(b0, a0, a1), PointSegmentSq(b1, a0, a1)));
}

}  // namespace

ContactShape::ContactShape() : order_(NextOrder()) {}

// The listener cache is left out on purpose: its pointers belong to the source's object. The copy
// starts with a behaviour count of -1, which makes its first Listeners call build its own list.
ContactShape::ContactShape(const ContactShape& other)
    : Behaviour(other),
      kind_(other.kind_),
      radius_(other.radius_),
      length_(other.length_),
      axis_(other.axis_),
      center_(other.center_),
      hasHeight_(other.hasHeight_),
      bottom_(other.bottom_),
      top_(other.top_),
      order_(NextOrder()) {}

ContactShape::~ContactShape() = default;

void ContactShape::SetCircle(float radius, Vec3 center) {
  kind_ = ShapeKind::Circle;
  radius_ = std::max(radius, 0.0f);
  length_ = 0;
  axis_ = Axis::Y;
  center_ = center;
}

void ContactShape::SetCapsule(float radius, float length, Axis axis, Vec3 center) {
  kind_ = ShapeKind::Capsule;
  radius_ = std::max(radius, 0.0f);
  length_ = std::max(length, 0.0f);
  axis_ = axis;
  center_ = center;
}

void ContactShape::SetHeight(float bottom, float top) {
  hasHeight_ = true;
  bottom_ = bottom;
  top_ = std::max(top, bottom);
}

void ContactShape::ClearHeight() {
  hasHeight_ = false;
  bottom_ = top_ = 0;
}

ContactShape::Footprint ContactShape::WorldFootprint() const {
  const Object& o = GetObject();
  return FootprintAt([&o] { return o.position(); }, [&o](Vec3 local) { return o.TransformPoint(local); });
}

ContactShape::Footprint ContactShape::WorldFootprint(const float parentM[3][3], Vec3 parentT) const {
  const Object& o = GetObject();
  // The object's own transform only when a point away from its origin is asked for, and then once.
  float m[3][3];
  Vec3 t;
  bool known = false;
  return FootprintAt([&] { return Object::ApplyTransform(parentM, parentT, o.localPosition()); },
                     [&](Vec3 local) {
                       if (!known) {
                         o.WorldTransformUnder(parentM, parentT, m, t);
                         known = true;
                       }
                       return Object::ApplyTransform(m, t, local);
                     });
}

template <class Position, class Transform>
ContactShape::Footprint ContactShape::FootprintAt(const Position& position, const Transform& transformPoint) const {
  const Object& o = GetObject();
  Vec3 s = o.lossyScale();
  Footprint f;
  f.radius = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
  if (hasHeight_) {
    float y = position().y, sy = std::fabs(s.y);
    f.bottom = y + bottom_ * sy;
    f.top = y + top_ * sy;
  }
  // Half the distance between the cap centres, in local units; transformPoint applies the scale
  // later. Length 4 and radius 0.5 give 1.5, while length 1 gives 0 and falls through to the
  // circle.
  float half = kind_ == ShapeKind::Capsule && axis_ != Axis::Y ? std::max(0.0f, length_ * 0.5f - radius_) : 0.0f;
  if (half <= 0) {
    // A centre at the origin needs only the position, which spares the parent form from working
    // out the full transform.
    Vec3 c = center_ == Vec3{} ? position() : transformPoint(center_);
    f.a = f.b = Vec2{c.x, c.z};
    return f;
  }
  Vec3 d = WithComponent(Vec3{}, axis_, half);
  Vec3 p0 = transformPoint(center_ - d), p1 = transformPoint(center_ + d);
  f.a = Vec2{p0.x, p0.z};
  f.b = Vec2{p1.x, p1.z};
  return f;
}

bool ContactShape::Overlaps(const Footprint& a, const Footprint& b) {
  // Heights first: two bands that only touch, or lie one above the other, do not meet.
  if (!(a.bottom < b.top && b.bottom < a.top)) return false;
  float reach = a.radius + b.radius;
  // Squares avoid a root, and the strict test leaves touching edges out: two circles of radius 1
  // with centres 2 apart compare 4 < 4.
  return SegmentSegmentSq(a.a, a.b, b.a, b.b) < reach * reach;
}

bool ContactShape::Overlaps(const ContactShape& other) const {
  return Overlaps(WorldFootprint(), other.WorldFootprint());
}

void ContactShape::OnEnable() { Contacts::Register(*this); }

void ContactShape::OnDisable() { Contacts::Unregister(*this); }

const std::vector<ContactShape::ListenerRef>& ContactShape::RefreshListeners() {
  const Object& o = GetObject();
  // A changed count or a dead handle forces a rebuild; otherwise the list stands as it is.
  bool stale = listenedBehaviours_ != o.behaviourCount();
  for (size_t i = 0; !stale && i < listeners_.size(); ++i) stale = !listeners_[i].behaviour.Alive();
  if (stale) {
    listeners_.clear();
    for (int i = 0; i < o.behaviourCount(); ++i)
      if (auto* l = dynamic_cast<ContactListener*>(o.behaviour(i))) {
        Handle<Behaviour> h(o.behaviour(i));
        listeners_.push_back({h, l, h.Get()});
      }
    listenedBehaviours_ = o.behaviourCount();
  }
  // Noted even without a rebuild, so a death elsewhere costs one check of the handles rather than
  // one on every later call.
  listenedDeaths_ = detail::TrackedDeaths();
  return listeners_;
}

}  // namespace engine
