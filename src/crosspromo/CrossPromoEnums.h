#pragma once
#include <cstdint>

namespace busker {

// Holder of the panel's state. Offline: the panel may launch; Loading: a
// launch is under way (geolocation, ad request, video download); Playing: the
// promoted video plays.
struct CrossPromoEnums {
  enum class CrossPromoStatus : std::int32_t { Offline = 0, Loading = 1, Playing = 2 };
};

}  // namespace busker
