/*
 * Keeps one world of two scenes, the active one and the one that outlives loads, and drives their
 * behaviours through each frame. RunStartAndUpdate takes a snapshot of handles and calls the start
 * and update hooks from it; RunLateUpdate reuses that snapshot, so it has to come after. Destroys
 * are queued and applied in EndFrame, followed by a pending scene load. Both paths end in
 * DestroyNow, which runs the hooks before it frees anything.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

Object* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // Roots may share a name: for "a/b/c", a root "a" that lacks "b/c" is passed over and the next
  // "a" is tried.
  for (const auto& r : roots_) {
    if (r->destroying_ || r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

namespace {
std::unique_ptr<World>& WorldStorage() {
  static std::unique_ptr<World> world;
  return world;
}
}  // namespace

World::World() : active_(std::make_unique<Scene>("")), kept_(std::make_unique<Scene>("KeepAcrossLoads")) {}

World& World::Instance() {
  auto& w = WorldStorage();
  // The constructor is private, so make_unique cannot be used here.
  if (!w) w.reset(new World());
  return *w;
}

// The world is released last, so destroy hooks that call Instance still get this one and not a
// fresh world.
void World::Shutdown() {
  auto& w = WorldStorage();
  if (!w) return;
  w->FlushDestroys();
  w->DestroyAll(*w->active_);
  w->DestroyAll(*w->kept_);
  w.reset();
}

void World::DestroyAll(Scene& scene) {
  // Newest first, so objects made later (which may refer to earlier ones) go first.
  while (!scene.roots_.empty()) DestroyNow(scene.roots_.back().get());
}

// Registering a known name again replaces its builder in place.
void World::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(builder));
}

bool World::HasScene(std::string_view name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == name; });
}

// True means the request was accepted, not that the scene is loaded. Of several requests in one
// frame the last one wins.
bool World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  if (inFrame_) {
    pendingScene_ = std::string(name);
  } else {
    // The copy matters: the view may point into the scene about to be destroyed, as in a reload by
    // ActiveSceneName().
    ApplyLoad(std::string(name));
  }
  return true;
}

void World::ApplyLoad(const std::string& name) {
  DestroyAll(*active_);
  // Hooks run by DestroyAll may have queued further destroys, of kept objects for instance; they
  // are carried out before the new scene exists.
  FlushDestroys();
  // Becomes the active scene before its builder runs, so ActiveScene() inside the builder is
  // already the new one.
  active_ = std::make_unique<Scene>(name);
  for (auto& [n, builder] : builders_)
    if (n == name) {
      if (builder) builder(*active_);
      break;
    }
  // Working on the copy, a listener added now is first called at the next load, and one removed
  // now by an earlier listener is still called for this load.
  auto listeners = loadedListeners_;  // a listener may add or remove listeners
  for (auto& [id, listener] : listeners) listener(*active_);
}

int World::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  int id = nextListenerId_++;
  loadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void World::RemoveSceneLoadedListener(int id) {
  std::erase_if(loadedListeners_, [id](const auto& e) { return e.first == id; });
}

Object* World::FindObject(std::string_view name) const {
  for (const Scene* s : {kept_.get(), active_.get()})
    for (const auto& r : s->roots_) {
      // An inactive or dying object hides its whole subtree from the search; the children below
      // follow the same rule.
      if (!r->activeInHierarchy() || r->destroying_) continue;
      if (r->name() == name) return r.get();
      // FindDeep searches inactive objects too; keep only active matches.
      std::vector<const Object*> stack{r.get()};
      while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        for (int i = o->childCount() - 1; i >= 0; --i) {
          Object* c = o->child(i);
          if (!c->activeInHierarchy() || c->destroying_) continue;
          if (c->name() == name) return c;
          stack.push_back(c);
        }
      }
    }
  return nullptr;
}

// Stores handles rather than pointers, so a behaviour destroyed later in the frame is skipped by
// the passes. One added after this point waits for the next frame's snapshot.
void World::Snapshot() {
  starting_.clear();
  updating_.clear();
  lateUpdating_.clear();
  std::vector<Object*> stack;
  for (Scene* s : {kept_.get(), active_.get()}) {
    for (size_t i = 0; i < s->roots_.size(); ++i) {
      stack.push_back(s->roots_[i].get());
      while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || o->destroying_) continue;
        for (auto& b : o->behaviours_) {
          if (!b->isActiveAndEnabled()) continue;
          // Starting is once: one started now has nothing left to start this frame.
          if (!b->started_) starting_.emplace_back(b.get());
          if (!b->noUpdate_) updating_.emplace_back(b.get());
          if (!b->noLateUpdate_) lateUpdating_.emplace_back(b.get());
        }
        // Pushed last to first so that the first child is popped next: a root with children A
        // (holding A1) and B is visited as root, A, A1, B.
        for (int c = static_cast<int>(o->children_.size()) - 1; c >= 0; --c) stack.push_back(o->children_[c].get());
      }
    }
  }
}

void World::RunStartAndUpdate() {
  Snapshot();
  for (size_t i = 0; i < starting_.size(); ++i)
    if (Behaviour* b = starting_[i].Get()) b->RunStart();
  for (size_t i = 0; i < updating_.size(); ++i)
    if (Behaviour* b = updating_[i].Get()) b->RunUpdate();
}

void World::RunLateUpdate() {
  for (size_t i = 0; i < lateUpdating_.size(); ++i)
    if (Behaviour* b = lateUpdating_[i].Get()) b->RunLateUpdate();
}

void World::EndFrame() {
  FlushDestroys();
  if (!pendingScene_.empty()) {
    // Taken out and cleared before loading. inFrame_ is still true here, so a LoadScene from a
    // builder or listener is stored as a new request for the next EndFrame and must not be wiped.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    ApplyLoad(name);
  }
  inFrame_ = false;
}

void World::QueueDestroy(Object* object) {
  if (!object || object->pendingDestroy_ || object->destroying_) return;
  object->pendingDestroy_ = true;
  pendingObjects_.emplace_back(object);
}

// Unlike objects, behaviours carry no queued mark: one asked for twice is listed twice, and
// FlushDestroys skips a handle that yields null.
void World::QueueDestroy(Behaviour* behaviour) {
  if (!behaviour || behaviour->destroying_) return;
  pendingBehaviours_.emplace_back(behaviour);
}

void World::FlushDestroys() {
  // Hooks may destroy more objects; keep going until nothing is left.
  while (!pendingObjects_.empty() || !pendingBehaviours_.empty()) {
    // The lists are moved out first, because hooks append to the members while these loops run.
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    auto behaviours = std::move(pendingBehaviours_);
    pendingBehaviours_.clear();
    for (auto& h : behaviours)
      if (Behaviour* b = h.Get()) DestroyNow(b);
    for (auto& h : objects)
      if (Object* o = h.Get()) DestroyNow(o);
  }
}

namespace {

// Lists an object before its children, which gives DestroyNow its parents-first order.
void Collect(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) Collect(o->child(i), out);
}

}  // namespace

void World::DestroyNow(Behaviour* behaviour) {
  if (!behaviour || behaviour->destroying_) return;
  // Read before the hook; the list is searched only afterwards, since the hook may change it.
  // Erasing the entry frees the behaviour.
  Object* owner = behaviour->object_;
  behaviour->RunDestroy();
  if (!owner) return;
  auto& list = owner->behaviours_;
  auto it = std::find_if(list.begin(), list.end(), [behaviour](const auto& p) { return p.get() == behaviour; });
  if (it != list.end()) list.erase(it);
  owner->ForgetLookups();
}

void World::DestroyNow(Object* object) {
  if (!object || object->destroying_) return;
  // The order of a removal: disable every behaviour of the tree (parents first), then run the destroy hooks, then
  // end every handle, and only then free the objects.
  std::vector<Object*> tree;
  Collect(object, tree);
  // The whole tree is marked before any hook runs, so a hook that destroys an object of this tree
  // returns at once.
  for (Object* o : tree) o->destroying_ = true;
  for (Object* o : tree)
    for (size_t i = 0; i < o->behaviours_.size(); ++i) {
      Behaviour* b = o->behaviours_[i].get();
      if (b->enabledState_) {
        // Cleared before the call, so the hook already sees the behaviour as disabled.
        b->enabledState_ = false;
        b->OnDisable();
      }
    }
  for (Object* o : tree)
    for (size_t i = 0; i < o->behaviours_.size(); ++i) o->behaviours_[i]->RunDestroy();
  // Hooks may have added children to the dying tree: they go too, without hooks of their own running twice.
  tree.clear();
  Collect(object, tree);
  for (Object* o : tree) {
    for (auto& b : o->behaviours_) b->Untrack();
    o->Untrack();
  }
  std::unique_ptr<Object> owned = object->Detach();
  owned.reset();
}

}  // namespace engine
