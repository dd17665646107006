#pragma once
#include <deque>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"

namespace busker {

// Answers "is this component a T?" for the scene's lookups. A frame asks the
// same few questions of the same few types thousands of times, and a failed
// dynamic_cast compares type names letter by letter; the answer for a pair
// of types never changes, so it is worked out once and kept: each component
// learns a small number for its own type, each asked-for type a row of
// answers by that number.
class ComponentCasts {
 public:
  using Row = std::vector<signed char>;  // -1 not asked yet, 0 no, 1 yes

  template <class T>
  Row& RowFor() {
    const std::type_info* to = &typeid(T);
    if (last_ && last_->to == to) return last_->answers;
    for (Asked& a : asked_)
      if (a.to == to) return (last_ = &a)->answers;
    last_ = &asked_.emplace_back(Asked{to, {}});
    return last_->answers;
  }

  template <class T>
  T* Cast(Row& row, Component* c) {
    if (!c) return nullptr;
    int& type = c->castType_;
    if (type < 0) type = TypeNumber(typeid(*c));
    const auto t = static_cast<std::size_t>(type);
    if (t >= row.size()) row.resize(t + 1, -1);
    if (row[t] < 0) row[t] = dynamic_cast<T*>(c) ? 1 : 0;
    return row[t] ? static_cast<T*>(c) : nullptr;
  }

  template <class T>
  T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return Cast<T>(RowFor<T>(), c);
    else
      return dynamic_cast<T*>(c);
  }

 private:
  struct Asked {
    const std::type_info* to;
    Row answers;
  };
  int TypeNumber(const std::type_info& t) {
    auto [it, added] = types_.try_emplace(&t, static_cast<int>(types_.size()));
    return it->second;
  }
  std::unordered_map<const std::type_info*, int> types_;
  std::deque<Asked> asked_;
  Asked* last_ = nullptr;
};

}  // namespace busker
