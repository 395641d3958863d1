#pragma once
// Errors travel as values: the web build runs without exceptions.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kl {

// A failure with a message that names the file, the object and the field at fault.
struct Error {
  std::string message;
};

// Success, or an Error.
class Status {
 public:
  Status() = default;
  Status(Error e) : error_(std::move(e)) {}  // NOLINT: implicit on purpose, `return Error{...}`
  static Status ok() { return {}; }
  bool is_ok() const { return !error_.has_value(); }
  explicit operator bool() const { return is_ok(); }
  const std::string& message() const { return error_->message; }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

// A value, or an Error.
template <class T>
class Result {
 public:
  Result(T value) : data_(std::move(value)) {}  // NOLINT
  Result(Error e) : data_(std::move(e)) {}      // NOLINT
  bool is_ok() const { return data_.index() == 0; }
  explicit operator bool() const { return is_ok(); }
  T& value() { return std::get<0>(data_); }
  const T& value() const { return std::get<0>(data_); }
  T& operator*() { return value(); }
  T* operator->() { return &value(); }
  const Error& error() const { return std::get<1>(data_); }
  const std::string& message() const { return error().message; }
  Status status() const { return is_ok() ? Status() : Status(error()); }

 private:
  std::variant<T, Error> data_;
};

}  // namespace kl
