// Scenes and the world that holds them: scenes registered by name, loads that keep flagged objects, frame passes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  Object* root(int index) const { return roots_[index].get(); }
  // A root by name, or a path "root/child/...".
  Object* Find(std::string_view path) const;

 private:
  friend class Object;
  friend class World;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};

// The running world: the active scene, the objects kept across loads, deferred destruction and the per-frame
// passes over behaviours.
//
// Update order, each frame: kept objects first, then the active scene's objects; within each, roots in creation
// order and every tree depth first, parents before children; within an object, behaviours in the order they
// were added. All Start hooks due in a frame run before the first Update of that frame.
class World {
 public:
  static World& Instance();
  // Destroys every object, kept ones included, and forgets the registered scenes.
  static void Shutdown();

  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Replaces the active scene by a new one built by the named builder; objects flagged to stay survive. Asked
  // during a frame, the load happens at the end of that frame, after the deferred destroys; outside a frame, at
  // once. Unknown names are refused with an error in the log.
  bool LoadScene(std::string_view name);
  bool IsLoadPending() const { return !pendingScene_.empty(); }
  Scene& ActiveScene() { return *active_; }
  Scene& KeptScene() { return *kept_; }
  const std::string& ActiveSceneName() const { return active_->name(); }

  // Called after every load, once the new scene's objects exist (their Start hooks still to come).
  int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  void RemoveSceneLoadedListener(int id);

  // The first behaviour of type T on an active object of the loaded scenes.
  template <class T>
  T* FindFirst() const {
    for (const Scene* s : {kept_.get(), active_.get()})
      for (const auto& r : s->roots_)
        if (T* t = r->GetBehaviourInChildren<T>(false)) return t;
    return nullptr;
  }
  // The first active object of that name in the loaded scenes, searched depth first.
  Object* FindObject(std::string_view name) const;

  // --- frame passes, driven by the app
  void BeginFrame() { inFrame_ = true; }
  void RunStartAndUpdate();
  void RunLateUpdate();
  // Applies deferred destroys, then a pending scene load. Ends the frame.
  void EndFrame();
  bool InFrame() const { return inFrame_; }

  void QueueDestroy(Object* object);
  void QueueDestroy(Behaviour* behaviour);
  void DestroyNow(Object* object);
  void DestroyNow(Behaviour* behaviour);
  int PendingDestroyCount() const { return static_cast<int>(pendingObjects_.size() + pendingBehaviours_.size()); }

 private:
  World();
  void FlushDestroys();
  void ApplyLoad(const std::string& name);
  void Snapshot();
  void DestroyAll(Scene& scene);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> loadedListeners_;
  int nextListenerId_ = 1;
  std::string pendingScene_;
  bool inFrame_ = false;
  std::vector<Handle<Object>> pendingObjects_;
  std::vector<Handle<Behaviour>> pendingBehaviours_;
  // The behaviours enabled at the frame's start, in the walk's order: those yet to start, those with an
  // Update and those with a LateUpdate of their own (the rest would only be called to do nothing).
  std::vector<Handle<Behaviour>> starting_, updating_, lateUpdating_;
};

}  // namespace engine
