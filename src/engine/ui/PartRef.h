// A widget's reference to one of its parts: a path of child names below the widget's object.
#pragma once

#include <string>

#include "engine/Object.h"

namespace engine::ui {

// Kept as a path rather than a pointer so that a copy of the widget made by Object::Instantiate finds the parts
// of the copy, not those of the original. An empty path is the widget's own object.
class PartRef {
 public:
  PartRef() = default;
  explicit PartRef(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  // Points the reference at an object below (or at) the owner; anything else clears it.
  void Set(const Object& owner, const Object* part);
  bool IsSet() const { return set_; }
  void Clear() {
    path_.clear();
    set_ = false;
  }
  Object* Resolve(const Object& owner) const {
    if (!set_) return nullptr;
    return path_.empty() ? const_cast<Object*>(&owner) : owner.Find(path_);
  }
  template <class T>
  T* Get(const Object& owner) const {
    Object* o = Resolve(owner);
    return o ? o->GetBehaviour<T>() : nullptr;
  }
  static PartRef To(std::string path) {
    PartRef r(std::move(path));
    r.set_ = true;
    return r;
  }

 private:
  std::string path_;
  bool set_ = false;
};

inline void PartRef::Set(const Object& owner, const Object* part) {
  path_.clear();
  set_ = false;
  if (!part) return;
  if (part == &owner) {
    set_ = true;
    return;
  }
  if (!part->IsChildOf(&owner)) return;
  std::string path;
  for (const Object* o = part; o != &owner; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
  path_ = std::move(path);
  set_ = true;
}

}  // namespace engine::ui
