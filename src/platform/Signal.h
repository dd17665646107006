#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace busker {

// A list of handlers that an outside service calls when something happens
// (an ad loaded, a video reached its end). Handlers run in the order they were
// added, on the thread that raises the signal, which is always the main one.
// A handler added while the signal is being raised runs from the next raise on.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void Clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace busker
