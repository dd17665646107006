#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Connection.h"
#include "platform/Weak.h"

namespace busker {

// A list of handlers that an outside service calls when something happens
// (an ad loaded, a video reached its end). Handlers run in the order they were
// added, on the thread that raises the signal, which is always the main one.
// A handler added while the signal is being raised runs from the next raise
// on; one taken off during a raise (its connection dropped, its owner
// destroyed by an earlier handler) does not run in that raise any more.
// Services outlive scene reloads, so whoever adds a handler keeps the
// returned connection for as long as the handler may run.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() { Clear(); }

  [[nodiscard]] Connection Add(Handler h) { return Add(Weak<Component>(), false, std::move(h)); }

  // A handler for a scene component: silent from the moment the component
  // (or its object) is destroyed, though the deletion itself waits for the
  // end of the frame.
  [[nodiscard]] Connection Add(Component* owner, Handler h) {
    return Add(Weak<Component>(owner), owner != nullptr, std::move(h));
  }

  void Clear() {
    for (auto& s : slots_) s->connected = false;
    slots_.clear();
  }
  std::size_t size() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(),
                                                  [](const auto& s) { return s->Live(); }));
  }
  bool empty() const { return size() == 0; }

  void Raise(Args... args) const {
    std::erase_if(slots_, [](const auto& s) { return !s->connected; });
    // The copy keeps each slot (and the handler it holds) alive while it runs,
    // even if the handler drops its own connection.
    auto snapshot = slots_;
    for (auto& s : snapshot)
      if (s->Live()) s->handler(args...);
  }

 private:
  struct Slot : detail::SlotState {
    Handler handler;
    Weak<Component> owner;
    bool owned = false;
    bool Live() const {
      if (!connected) return false;
      if (!owned) return true;
      Component* c = owner.get();
      return c && !c->destroyPending();
    }
  };

  Connection Add(Weak<Component> owner, bool owned, Handler h) {
    if (!h) return {};
    auto s = std::make_shared<Slot>();
    s->handler = std::move(h);
    s->owner = owner;
    s->owned = owned;
    slots_.push_back(s);
    return Connection(std::weak_ptr<detail::SlotState>(s));
  }

  // Dropped slots are swept out at the next raise.
  mutable std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace busker
