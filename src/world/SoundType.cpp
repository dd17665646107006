/*
 * Turns a sound kind into its fixed name; a value that matches no enumerator falls through the
 * switch and gives "sound", so the result is never null.
 */
#include "world/SoundType.h"

namespace busker {

const char* SoundTypeName(SoundType t) {
  switch (t) {
    case SoundType::coin: return "coin";
    case SoundType::coin2: return "coin2";
    case SoundType::click: return "click";
    case SoundType::upgrade1: return "upgrade1";
    case SoundType::upgrade2: return "upgrade2";
    case SoundType::upgrade3: return "upgrade3";
    case SoundType::longCrowd: return "longCrowd";
    case SoundType::shortCrowd: return "shortCrowd";
  }
  return "sound";
}

}  // namespace busker
