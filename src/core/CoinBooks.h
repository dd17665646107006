#pragma once
#include <cstdint>

namespace busker {

// The books of the coins citizens threw in this process: what they were
// worth, and how much of it reached the wallet. The rest is on its way (in
// the air, waiting in the cup, flying to the counter). Kept in the context,
// so a location change, which builds a new street and a new game controller,
// carries them over; a new process starts them again, since waiting coins
// are not stored. Wide enough never to wrap.
struct CoinBooks {
  std::int64_t thrown = 0;
  std::int64_t paid = 0;
};

}  // namespace busker
