// Timer callbacks: callables with an identity, so that a second registration of the same callback can replace
// the first and a removal finds every registration of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/Handle.h"

namespace ui {

// Who a callback is: a method bound to an object (equal for the same method of the same object, however often
// it is bound), or a plain callable (equal only to copies of the handler it was wrapped in).
class CallbackId {
 public:
  CallbackId() = default;

  // A new identity for a plain callable.
  static CallbackId Fresh();
  template <class T, class Method>
  static CallbackId Of(T* owner, Method method) {
    CallbackId id;
    id.owner_ = engine::Handle<engine::Tracked>(owner);
    id.methodType_ = &typeid(Method);
    id.method_ = std::make_shared<Method>(method);
    id.sameMethod_ = [](const void* a, const void* b) {
      return *static_cast<const Method*>(a) == *static_cast<const Method*>(b);
    };
    return id;
  }

  bool IsSet() const { return token_ != 0 || method_ != nullptr; }
  bool operator==(const CallbackId& other) const;

 private:
  uint64_t token_ = 0;
  engine::Handle<engine::Tracked> owner_;
  const std::type_info* methodType_ = nullptr;
  std::shared_ptr<const void> method_;
  bool (*sameMethod_)(const void*, const void*) = nullptr;
};

// A timer callback with zero to three arguments: Handler<>, Handler<int>, Handler<int, std::string>, ...
template <class... Args>
class Handler {
 public:
  using Function = std::function<void(Args...)>;

  Handler() = default;
  // A plain callable; the handler and its copies are one callback.
  explicit Handler(Function call) : call_(std::move(call)) {
    if (call_) id_ = CallbackId::Fresh();
  }
  // A method of a live object. Calls do nothing once the object is gone, so a timer never reaches a
  // destroyed object.
  template <class T>
  static Handler Bind(T* owner, void (T::*method)(Args...)) {
    Handler h;
    if (!owner || !method) return h;
    engine::Handle<engine::Tracked> life(owner);
    h.call_ = [life, owner, method](Args... args) {
      if (life.Alive()) (owner->*method)(args...);
    };
    h.id_ = CallbackId::Of(owner, method);
    return h;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  void operator()(Args... args) const {
    if (call_) call_(args...);
  }
  const CallbackId& id() const { return id_; }
  friend bool operator==(const Handler& a, const Handler& b) { return a.id_ == b.id_; }

 private:
  Function call_;
  CallbackId id_;
};

}  // namespace ui
