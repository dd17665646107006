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
  std::uniform_int_distribution<int> d(a, b);
  return d(gen_);
}

}  // namespace busker
