#include "ui/hub/Handler.h"

namespace ui {

CallbackId CallbackId::Fresh() {
  static uint64_t next = 0;
  CallbackId id;
  id.token_ = ++next;
  return id;
}

bool CallbackId::operator==(const CallbackId& other) const {
  if (token_ != 0 || other.token_ != 0) return token_ == other.token_;
  if (!method_ || !other.method_) return method_ == other.method_;
  return owner_ == other.owner_ && *methodType_ == *other.methodType_ &&
         sameMethod_(method_.get(), other.method_.get());
}

}  // namespace ui
