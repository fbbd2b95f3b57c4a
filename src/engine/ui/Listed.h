// A list of every live instance of a kind of UI behaviour, kept by the instances themselves, so a pass that
// wants only a few kinds of behaviour finds them without walking whole trees.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::ui {

// T derives from Listed<T>. An instance joins the list when it is made (a copy joins when its original is
// listed) and leaves it when it is destroyed; in between it may leave and join again. The list is in no
// particular order and holds instances that are switched off or being destroyed too: a pass checks each one.
template <class T>
class Listed {
 public:
  // Calls f(T&) for each listed instance; f must not make or destroy listed instances.
  template <class F>
  static void ForEachListed(F&& f) {
    for (Listed* l : List()) f(*static_cast<T*>(l));
  }

 protected:
  explicit Listed(bool join = true) {
    if (join) Join();
  }
  Listed(const Listed& other) {
    if (other.IsListed()) Join();
  }
  Listed& operator=(const Listed&) { return *this; }
  ~Listed() { Leave(); }

  bool IsListed() const { return at_ != kNotListed; }
  void Join() {
    if (IsListed()) return;
    std::vector<Listed*>& list = List();
    at_ = list.size();
    list.push_back(this);
  }
  void Leave() {
    if (!IsListed()) return;
    std::vector<Listed*>& list = List();
    Listed* last = list.back();
    list[at_] = last;
    last->at_ = at_;
    list.pop_back();
    at_ = kNotListed;
  }

 private:
  static constexpr size_t kNotListed = static_cast<size_t>(-1);
  // Never destroyed: instances held by statics may leave it at exit.
  static std::vector<Listed*>& List() {
    static auto* list = new std::vector<Listed*>;
    return *list;
  }
  size_t at_ = kNotListed;
};

}  // namespace engine::ui
