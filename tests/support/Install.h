#pragma once
// Puts a new double into a service slot and hands back the double, so the
// test that installed it can drive and read it. The context owns it.
#include <memory>
#include <utility>

namespace busker::test {

template <class T, class Slot, class... Args>
T* Install(Slot& slot, Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  slot = std::move(owned);
  return raw;
}

}  // namespace busker::test
