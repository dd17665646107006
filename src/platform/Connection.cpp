/*
 * Cuts a handler's tie through the flag it shares with the signal; an expired slot is simply let
 * go.
 */
#include "platform/Connection.h"

namespace busker {

Connection& Connection::operator=(Connection&& o) noexcept {
  // Self-assignment must not disconnect the handler.
  if (this != &o) {
    Disconnect();
    slot_ = std::move(o.slot_);
    o.slot_.reset();
  }
  return *this;
}

void Connection::Disconnect() {
  if (auto s = slot_.lock()) s->connected = false;
  slot_.reset();
}

bool Connection::connected() const {
  auto s = slot_.lock();
  return s && s->connected;
}

}  // namespace busker
