#include "platform/Random.h"

#include <algorithm>

namespace busker {

float Random::Float(float a, float b) {
  if (a > b) std::swap(a, b);
  // 2^24 + 1 evenly spaced steps so that both ends can come up.
  std::uint64_t r = gen_() % ((1ull << 24) + 1);
  return a + (b - a) * (static_cast<float>(r) / static_cast<float>(1u << 24));
}

int Random::Int(int a, int b) {
  if (a > b) std::swap(a, b);
  // By hand rather than with std::uniform_int_distribution, whose draws differ
  // from one standard library to the next: a seeded run must repeat on every
  // build. Draws below 2^64 mod n are thrown away so every value is equally
  // likely.
  const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  const std::uint64_t threshold = (0 - n) % n;
  std::uint64_t r = gen_();
  while (r < threshold) r = gen_();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % n));
}

}  // namespace busker
