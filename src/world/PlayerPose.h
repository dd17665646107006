#pragma once
#include <cstdint>

namespace busker {

// The performer's fifteen poses: 0..3 rest, 4..14 one performance per skill.
enum class PlayerPose : std::int32_t {
  stay = 0,
  sit = 1,
  sleep = 2,
  drink = 3,
  sport = 4,
  guitar = 5,
  dance = 6,
  gymnastics = 7,
  juggle = 8,
  meditation = 9,
  parkour = 10,
  sing = 11,
  soccer = 12,
  violin = 13,
  mime = 14,
};

inline bool IsPerforming(PlayerPose p) {
  auto v = static_cast<std::int32_t>(p);
  return v >= 4 && v <= 14;
}

}  // namespace busker
