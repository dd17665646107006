#pragma once
#include <cstdint>

namespace busker {

// The kinds of speech bubble: 0..2 over the performer, 3..14 over citizens
// (3 bored, 4..14 one per performance watched).
enum class EmojiType : std::int32_t {
  trampAction = 0,
  trampStay = 1,
  trampSleep = 2,
  citizenSleep = 3,
  citizenDance = 4,
  citizenGuitar = 5,
  citizenSport = 6,
  citizenJuggle = 7,
  citizenSing = 8,
  citizenSoccer = 9,
  citizenMeditation = 10,
  citizenViolin = 11,
  citizenParkour = 12,
  citizenGymnastics = 13,
  citizenMime = 14,
};

}  // namespace busker
