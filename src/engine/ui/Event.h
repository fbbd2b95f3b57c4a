// Listener lists for widget events: add, remove one, remove all, invoke.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// Listeners run in the order they were added. A listener added while the event runs waits for the next time;
// one removed while it runs (by itself or another) is not called again, not even later in the same run.
//
// Copies start empty: a widget copied by Object::Instantiate does not call the original's listeners, which
// usually capture the original's owner.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  int AddListener(std::function<void(Args...)> listener) {
    auto entry = std::make_shared<Entry>();
    entry->id = nextId_++;
    entry->call = std::move(listener);
    entries_.push_back(entry);
    return entry->id;
  }
  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
      if (e->id != id) return false;
      e->removed = true;
      return true;
    });
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) const {
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot)
      if (!e->removed && e->call) e->call(args...);
  }

 private:
  struct Entry {
    int id = 0;
    bool removed = false;
    std::function<void(Args...)> call;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace engine::ui
