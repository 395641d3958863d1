#pragma once
// A reference field to a scene object, a transform or a component. It reads as null once the
// target is destroyed, so a stale reference can never be followed.
#include <memory>

namespace kl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target, std::weak_ptr<const void> life) : target_(target), life_(std::move(life)) {}

  T* get() const { return (target_ && !life_.expired()) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace kl
