#pragma once
#include <memory>

#include "platform/Object.h"

namespace busker {

// A reference to a scene object or component that may outlive it. Reading it
// after the target was deleted yields nullptr; it never dangles. Keep these
// across frames instead of raw pointers.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->LifeToken();
  }

  T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Weak& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace busker
