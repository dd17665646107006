#pragma once
#include <cstdint>

namespace busker {

// The sound effects the game asks for by kind; the sound controller maps
// each to its clip and volume.
enum class SoundType : std::int32_t {
  coin = 0,
  coin2 = 1,
  click = 2,
  upgrade1 = 3,
  upgrade2 = 4,
  upgrade3 = 5,
  longCrowd = 6,
  shortCrowd = 7,
};

// The kind's name, which is also the name of the object that plays it.
const char* SoundTypeName(SoundType t);

}  // namespace busker
