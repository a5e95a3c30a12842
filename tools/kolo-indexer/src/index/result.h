// Value-or-message results of the song index operations.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kolo::index {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Error error) : error_(std::move(error.message)) {}  // NOLINT
  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const std::string& error() const { return error_; }
  Error take_error() const { return Error{error_}; }

 private:
  std::optional<T> value_;
  std::string error_;
};

using Done = Result<std::monostate>;
inline Done done() { return std::monostate{}; }

}  // namespace kolo::index

// Early return of a failed result of any type as an Error.
#define KOLO_TRY(expr)                                          \
  do {                                                          \
    auto&& kolo_try_result_ = (expr);                           \
    if (!kolo_try_result_) return kolo_try_result_.take_error(); \
  } while (0)
