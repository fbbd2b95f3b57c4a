/*
 * Keeps the object tree and runs the life-cycle hooks of the behaviours on it. An object is owned
 * by its parent's children_ or, as a root, by its scene's roots_, and moving it means moving that
 * unique_ptr. Changes of activity go in two passes: RefreshActivity sets the flags down the tree,
 * then ReconcileTree lets each behaviour compare its state with them and run its hooks. World
 * transforms are not stored but worked out from the local values up the parent chain.
 */
#include "engine/Object.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/Scene.h"

namespace engine {

// ----------------------------------------------------------------------------------------------- Behaviour

Behaviour::Behaviour(const Behaviour& other) : Tracked(other), enabled_(other.enabled_), cloner_(other.cloner_) {}

Behaviour::~Behaviour() = default;

// Hooks may run before this returns. On an inactive object only the flag changes, and OnEnable
// waits until the object becomes active.
void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Reconcile();
}

// Brings the hooks in line with the current flags and does nothing when they already agree, so it
// can be called after any change. Awake runs once, at the first activity, even for a disabled
// behaviour.
void Behaviour::Reconcile() {
  if (!object_ || destroying_) return;
  bool active = object_->activeInHierarchy() && !object_->IsDestroying();
  if (active && !awoken_) {
    // Set before the hook, so that a call leading back here from Awake does not run it again. The
    // same holds for enabledState_ below.
    awoken_ = true;
    Awake();
    // Awake may have destroyed this behaviour or switched the object off, which makes the value of
    // active read above out of date.
    if (destroying_ || !object_->activeInHierarchy()) return;
  }
  bool want = active && enabled_ && awoken_;
  if (want && !enabledState_) {
    enabledState_ = true;
    OnEnable();
  } else if (!want && enabledState_) {
    enabledState_ = false;
    OnDisable();
  }
}

// Start runs once, the first time this is called while the behaviour is enabled; enabling it again
// later does not repeat it. Update and LateUpdate are held back until it has run.
void Behaviour::RunStart() {
  if (started_ || !enabledState_) return;
  started_ = true;
  Start();
}

void Behaviour::RunUpdate() {
  if (started_ && enabledState_) Update();
}

void Behaviour::RunLateUpdate() {
  if (started_ && enabledState_) LateUpdate();
}

// An enabled behaviour gets OnDisable before OnDestroy, and one that never woke gets neither. A
// second call does nothing once destroying_ is set.
void Behaviour::RunDestroy() {
  if (destroying_) return;
  if (enabledState_) {
    enabledState_ = false;
    OnDisable();
  }
  destroying_ = true;
  // GetBehaviour checks destroying_ only when it searches, so a kept answer would go on returning
  // this behaviour.
  if (object_) object_->ForgetLookups();
  if (awoken_) OnDestroy();
  Untrack();
}

// ----------------------------------------------------------------------------------------------- Object

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

// The raw pointer stays good because moving a unique_ptr does not move the object. Activity is
// refreshed after linking, since it depends on the parent. No behaviour hooks run here.
Object* Object::Place(std::unique_ptr<Object> owned, Object* parent) {
  Object* raw = owned.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene& scene = World::Instance().ActiveScene();
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
  }
  raw->RefreshActivity();
  return raw;
}

Object* Object::Create(std::string name, Object* parent) {
  return Place(std::unique_ptr<Object>(new Object(std::move(name))), parent);
}

// Builds a copy that has no parent or scene yet and runs no activity hooks. Behaviours and
// children already being destroyed are left out.
std::unique_ptr<Object> Object::CloneTree(const Object& original) {
  std::unique_ptr<Object> copy(new Object(original.name_));
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  copy->localPosition_ = original.localPosition_;
  copy->localScale_ = original.localScale_;
  copy->localRotation_ = original.localRotation_;
  for (const auto& b : original.behaviours_) {
    if (b->destroying_) continue;
    // AddBehaviour sets the cloner only for copy-constructible types. Others are logged and
    // skipped, and the rest of the copy goes on.
    if (!b->cloner_) {
      Log::Error("cannot copy a behaviour of object \"" + original.name_ + "\": its type is not copyable");
      continue;
    }
    std::unique_ptr<Behaviour> nb = b->cloner_(*b);
    // Linked directly rather than through Attach, which would run Awake on a half-built tree.
    nb->object_ = copy.get();
    copy->behaviours_.push_back(std::move(nb));
  }
  for (const auto& c : original.children_) {
    if (c->destroying_) continue;
    std::unique_ptr<Object> cc = CloneTree(*c);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

Object* Object::Instantiate(const Object& original, Object* parent) {
  Object* raw = Place(CloneTree(original), parent);
  // Hooks wait until the whole copy is in place, so an Awake can find its siblings and children.
  raw->ReconcileTree();
  return raw;
}

void Object::Destroy(Object* object) {
  if (object) World::Instance().QueueDestroy(object);
}

void Object::Destroy(Behaviour* behaviour) {
  if (behaviour) World::Instance().QueueDestroy(behaviour);
}

void Object::DestroyImmediate(Object* object) {
  if (object) World::Instance().DestroyNow(object);
}

void Object::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour* raw = behaviour.get();
  raw->object_ = this;
  behaviours_.push_back(std::move(behaviour));
  // A kept "none found" answer would otherwise hide the new behaviour.
  ForgetLookups();
  // On an active object Awake and OnEnable run here, before AddBehaviour returns to its caller.
  raw->Reconcile();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The flags of the whole subtree are settled first, so that a hook never sees a mix of old and
  // new activity from this change.
  RefreshActivity();
  ReconcileTree();
}

// Reads the parent's flag as it stands, so that must be current before the call; the recursion
// keeps this true further down.
void Object::RefreshActivity() {
  activeInHierarchy_ = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  for (auto& c : children_) c->RefreshActivity();
}

void Object::ReconcileTree() {
  // Index loops: hooks may add behaviours or children while this runs.
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->Reconcile();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ReconcileTree();
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Scene* Object::scene() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void Object::SetKeepAcrossLoads(bool keep) {
  Object* r = root();
  World& world = World::Instance();
  Scene& target = keep ? world.KeptScene() : world.ActiveScene();
  // Nothing to move when the root is already in the target scene or belongs to none.
  if (r->scene_ == &target || !r->scene_) return;
  auto& from = r->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [r](const auto& p) { return p.get() == r; });
  if (it == from.end()) return;
  std::unique_ptr<Object> owned = std::move(*it);
  from.erase(it);
  r->scene_ = &target;
  target.roots_.push_back(std::move(owned));
}

bool Object::keepAcrossLoads() const { return scene() == &World::Instance().KeptScene(); }

Object* Object::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

// Searches the owner's list, so the cost grows with the number of siblings. The object must have a
// parent or a scene.
int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  // The index counts positions after the object is taken out: in A B C D, moving A to 2 gives B C
  // A D. Clamping makes any larger value mean the last place.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  std::unique_ptr<Object> owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

// Hands ownership to the caller; letting the result go would delete the object with everything
// under it. Activity flags are left as they were until the object is placed again.
std::unique_ptr<Object> Object::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return owned;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
  // A null parent on an object that is already a root changes nothing.
  if (newParent == parent_ && (newParent || scene_)) return;
  // Moving under a descendant would make a cycle that no scene owns, and the walks up the parents
  // would never end.
  if (newParent == this || (newParent && newParent->IsChildOf(this))) {
    Log::Error("cannot move object \"" + name_ + "\" under itself");
    return;
  }
  // Read before Detach, which cuts the link to the old parents these values depend on.
  Vec3 worldPos = position();
  Vec3 worldScale = lossyScale();
  Scene* oldScene = scene();
  std::unique_ptr<Object> owned = Detach();
  if (!owned) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    scene_ = oldScene ? oldScene : &World::Instance().ActiveScene();
    scene_->roots_.push_back(std::move(owned));
  }
  if (keepWorld) {
    // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5. Where the parent's
    // scale is 0, the world value is used as it is. The local rotation is not adjusted.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    SetPosition(worldPos);
  }
  RefreshActivity();
  ReconcileTree();
}

// Follows the first live child of each name and does not go back to try a later one with the same
// name. An empty path gives this object itself.
Object* Object::Find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& c : current->children_)
      if (!c->destroying_ && c->name_ == piece) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(current);
}

Object* Object::FindDeep(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->destroying_) continue;
    if (c->name_ == name) return c.get();
    if (Object* o = c->FindDeep(name)) return o;
  }
  return nullptr;
}

namespace {

// Multiplies Rx by Rz into t, then Ry by t. With z at 90 degrees and the others 0, the point (1,
// 0, 0) turns to about (0, 1, 0).
void TurnMatrix(Vec3 degrees, float r[3][3]) {
  const float k = std::numbers::pi_v<float> / 180.0f;
  float cx = std::cos(degrees.x * k), sx = std::sin(degrees.x * k);
  float cy = std::cos(degrees.y * k), sy = std::sin(degrees.y * k);
  float cz = std::cos(degrees.z * k), sz = std::sin(degrees.z * k);
  // R = Ry * Rx * Rz: z first, then x, then y.
  float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  float t[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = rx[i][0] * rz[0][j] + rx[i][1] * rz[1][j] + rx[i][2] * rz[2][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = ry[i][0] * t[0][j] + ry[i][1] * t[1][j] + ry[i][2] * t[2][j];
}

// Most objects are not turned at all: their matrix is worked out once, the same way, and copied, which gives
// the same bits as working it out anew. Only angles of exactly +0 take the copy.
void RotationMatrix(Vec3 degrees, float r[3][3]) {
  struct Unturned {
    float m[3][3];
    Unturned() { TurnMatrix(Vec3{0, 0, 0}, m); }
  };
  static const Unturned unturned;
  // The bits are compared because -0 equals 0 as a float, yet its sine keeps the minus sign and
  // could change the result's bits.
  if (std::bit_cast<uint32_t>(degrees.x) == 0 && std::bit_cast<uint32_t>(degrees.y) == 0 &&
      std::bit_cast<uint32_t>(degrees.z) == 0) {
    std::memcpy(r, unturned.m, sizeof unturned.m);
    return;
  }
  TurnMatrix(degrees, r);
}

Vec3 Apply(const float m[3][3], Vec3 v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Divides the matrix of cofactors, transposed, by the determinant. Only a determinant of exactly 0
// is refused, as from a scale of 0 on one axis, and inv is then left unset.
bool Invert(const float m[3][3], float inv[3][3]) {
  float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (det == 0) return false;
  float d = 1.0f / det;
  inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * d;
  inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * d;
  inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * d;
  inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * d;
  inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * d;
  inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * d;
  inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * d;
  inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * d;
  inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * d;
  return true;
}

}  // namespace

void Object::LocalMatrix(float local[3][3]) const {
  // Local: p' = R * (S * p) + localPosition
  float r[3][3];
  RotationMatrix(localRotation_, r);
  for (int i = 0; i < 3; ++i) {
    // Scaling comes before turning, so each scale multiplies a column: an x scale of 2 doubles
    // column 0.
    local[i][0] = r[i][0] * localScale_.x;
    local[i][1] = r[i][1] * localScale_.y;
    local[i][2] = r[i][2] * localScale_.z;
  }
}

// Climbs to the root and composes on the way back, so the cost grows with depth, and a changed
// ancestor shows at the next call.
void Object::WorldMatrix(float m[3][3], Vec3& t) const {
  float local[3][3];
  LocalMatrix(local);
  if (!parent_) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = local[i][j];
    t = localPosition_;
    return;
  }
  float pm[3][3];
  Vec3 pt;
  parent_->WorldMatrix(pm, pt);
  Compose(pm, pt, local, m, t);
}

// Saves the climb when the caller already has the parent's transform. Passing that of another
// object gives a wrong place without any error.
void Object::WorldTransformUnder(const float pm[3][3], Vec3 pt, float m[3][3], Vec3& t) const {
  float local[3][3];
  LocalMatrix(local);
  Compose(pm, pt, local, m, t);
}

// For a parent at (10, 0, 0) scaled by 2 and unturned, a local position of (1, 0, 0) lands at (12,
// 0, 0). The output m must not be the same array as pm, whose entries are still read while m is
// written.
void Object::Compose(const float pm[3][3], Vec3 pt, const float local[3][3], float m[3][3], Vec3& t) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = pm[i][0] * local[0][j] + pm[i][1] * local[1][j] + pm[i][2] * local[2][j];
  t = Apply(pm, localPosition_) + pt;
}

// An object's own scale and rotation do not move it, so only the parent's transform is applied.
Vec3 Object::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Object::SetPosition(Vec3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vec3 Object::lossyScale() const {
  Vec3 s = localScale_;
  for (const Object* o = parent_; o; o = o->parent_) s = Scale(s, o->localScale_);
  return s;
}

Vec3 Object::TransformPoint(Vec3 local) const {
  float m[3][3];
  Vec3 t;
  WorldMatrix(m, t);
  return ApplyTransform(m, t, local);
}

Vec3 Object::ApplyTransform(const float m[3][3], Vec3 t, Vec3 local) { return Apply(m, local) + t; }

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  float m[3][3], inv[3][3];
  Vec3 t;
  WorldMatrix(m, t);
  // A scale of 0 here or further up leaves no inverse, so only the translation is taken off.
  // SetPosition under such a parent stores that difference.
  if (!Invert(m, inv)) return world - t;
  return Apply(inv, world - t);
}

}  // namespace engine
