#pragma once
#include <memory>

namespace busker {

namespace detail {
// What a signal and its connections share about one handler: the signal
// owns it, a connection only watches it, so either may go first.
struct SlotState {
  bool connected = true;
};
}  // namespace detail

// The tie between a signal and one handler added to it. Dropping the
// connection takes the handler off at once, also in the middle of a raise, so
// an owner keeps its connections as members and its handlers die with it.
// Moving hands the tie on; a default-made one is tied to nothing.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotState> slot) : slot_(std::move(slot)) {}
  Connection(Connection&& o) noexcept : slot_(std::move(o.slot_)) { o.slot_.reset(); }
  Connection& operator=(Connection&& o) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect();
  // True while the handler is still on a living signal.
  bool connected() const;

 private:
  std::weak_ptr<detail::SlotState> slot_;
};

}  // namespace busker
