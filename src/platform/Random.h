#pragma once
#include <cstdint>
#include <random>

namespace busker {

// The one random source of the game. Float ranges include both ends; Int(a, b)
// includes both ends too, so callers write the range as they mean it. Both
// are worked out here from the raw 64-bit Mersenne twister, whose output the
// language fixes, so a seed gives the same game on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  float Float(float a, float b);
  int Int(int a, int b);
  float value() { return Float(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace busker
