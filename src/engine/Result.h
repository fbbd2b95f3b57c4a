// The outcome of an operation that can fail: either a value or a readable error message.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Decoders and parsers of the engine (Base64, the cipher, PNG, XML) return a Result; they never
// throw and never hand back a half-made value. Writes to files return bool and log, as Files does.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to a success.

  static Result Fail(std::string error) {
    Result r;
    r.error_ = std::move(error);
    if (r.error_.empty()) r.error_ = "unknown error";
    return r;
  }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  // The value; only valid when Ok().
  T& Value() & { return *value_; }
  const T& Value() const& { return *value_; }
  T&& Value() && { return std::move(*value_); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

  // Empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
