// Scene objects: a tree with names, tags, activity, transforms and behaviours, destroyed at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Vec.h"

namespace engine {

class Scene;

class Object : public Tracked {
 public:
  // A new root object in the active scene, or a child of parent. It is active unless told otherwise.
  static Object* Create(std::string name, Object* parent = nullptr);
  // A deep copy of a template (children and behaviours), placed under parent (or as a root of the active scene).
  // The copy is active when the template is; its behaviours wake as if newly added.
  static Object* Instantiate(const Object& original, Object* parent = nullptr);
  // Destroys the object and everything under it at the end of the current frame (outside a frame: at the end of
  // the next one).
  static void Destroy(Object* object);
  static void Destroy(Behaviour* behaviour);
  // Destroys at once: hooks run now. Never call it on an object whose code is running further up the stack.
  static void DestroyImmediate(Object* object);

  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // --- identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  Handle<Object> GetHandle() { return Handle<Object>(this); }

  // --- activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsPendingDestroy() const { return pendingDestroy_; }
  // True while the object's destroy hooks run and afterwards.
  bool IsDestroying() const { return destroying_; }

  // Root objects flagged to stay survive scene loads. Setting it on a child flags the child's root.
  void SetKeepAcrossLoads(bool keep);
  bool keepAcrossLoads() const;

  // --- hierarchy
  Object* parent() const { return parent_; }
  Object* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Object* child(int index) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves the object under a new parent (nullptr: a root of its scene). With keepWorld the world position and
  // scale stay as they were, otherwise the local values stay.
  void SetParent(Object* newParent, bool keepWorld = false);
  // A direct child by name, or a path of names separated by "/".
  Object* Find(std::string_view path) const;
  // The first object by name anywhere below (depth first), active or not.
  Object* FindDeep(std::string_view name) const;
  bool IsChildOf(const Object* ancestor) const;

  // --- transform (rotation in degrees, applied z first, then x, then y)
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localRotation() const { return localRotation_; }
  void SetLocalRotation(Vec3 degrees) { localRotation_ = degrees; }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  // The product of the scales up the tree (rotations ignored).
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // The local-to-world transform, for a caller that places many children of one object: TransformPoint(p) is
  // ApplyTransform(m, t, p) bit for bit.
  void WorldTransform(float m[3][3], Vec3& t) const { WorldMatrix(m, t); }
  // The same, given the parent's (pm, pt) as WorldTransform gives them.
  void WorldTransformUnder(const float pm[3][3], Vec3 pt, float m[3][3], Vec3& t) const;
  static Vec3 ApplyTransform(const float m[3][3], Vec3 t, Vec3 local);

  // --- behaviours
  template <class T, class... Args>
  T* AddBehaviour(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_copy_constructible_v<T>) {
      owned->cloner_ = [](const Behaviour& b) -> std::unique_ptr<Behaviour> {
        return std::make_unique<T>(static_cast<const T&>(b));
      };
    }
    Attach(std::move(owned));
    return raw;
  }
  // The first behaviour of type T (or derived from it) that is not being destroyed. The answer is kept per
  // type until the object's behaviours change, so a lookup that is asked every frame costs no cast.
  template <class T>
  T* GetBehaviour() const {
    const void* key = &kTypeKey<T>;
    for (const Lookup& l : lookups_)
      if (l.type == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroying_) {
        found = t;
        break;
      }
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroying_) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first. Inactive objects are skipped unless asked.
  template <class T>
  T* GetBehaviourInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetBehaviour<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->GetBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetBehaviourInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetBehaviour<T>()) return t;
    return nullptr;
  }
  int behaviourCount() const { return static_cast<int>(behaviours_.size()); }
  Behaviour* behaviour(int index) const { return behaviours_[index].get(); }

  Scene* scene() const;

 private:
  friend class Behaviour;
  friend class World;
  friend class Scene;
  explicit Object(std::string name);

  // One address per behaviour type: the key of the lookups.
  template <class T>
  static constexpr char kTypeKey = 0;
  struct Lookup {
    const void* type;
    void* found;  // a T*, or nullptr when the object has none
  };
  // Forgets the kept lookups: a behaviour was added, is being destroyed or was removed.
  void ForgetLookups() const { lookups_.clear(); }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetBehaviours<T>()) out.push_back(t);
    for (const auto& c : children_) c->CollectInChildren<T>(out, includeInactive);
  }

  // Hands a new object to its parent, or to the active scene as a root, and settles its activity.
  static Object* Place(std::unique_ptr<Object> owned, Object* parent);
  void Attach(std::unique_ptr<Behaviour> behaviour);
  void RefreshActivity();
  void ReconcileTree();
  std::unique_ptr<Object> Detach();
  static std::unique_ptr<Object> CloneTree(const Object& original);
  // The rotation-and-scale part and the translation of the local-to-world transform.
  void WorldMatrix(float m[3][3], Vec3& t) const;
  void LocalMatrix(float local[3][3]) const;
  // Puts the object's local rotation-and-scale and position under its parent's transform.
  void Compose(const float pm[3][3], Vec3 pt, const float local[3][3], float m[3][3], Vec3& t) const;

  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool destroying_ = false;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Object>> children_;
  mutable std::vector<Lookup> lookups_;  // before behaviours_: it outlives them
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 localRotation_{};
};

}  // namespace engine
