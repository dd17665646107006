#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace busker {

// The game's sounds, made in code: no sample files ship with the game. Every
// function returns mono samples at kRate in -1..1 and is deterministic for its
// arguments. Each sound's length in samples is also told on its own (the
// ...Frames functions, which the sound itself is made to), so a clip can be
// registered before it is made.
class SoundSynth {
 public:
  static constexpr int kRate = 44100;
  using Samples = std::vector<float>;

  static Samples CoinClink(int variant);       // a coin dropping into a tin cup
  static Samples CoinCounter();                // the brighter ring at the counter
  static Samples Click();                      // a short UI tick
  static Samples UpgradeJingle(int which);     // 0..2: small, purchase, level-up
  static Samples CrowdClaps(float seconds, float clapsPerSecond, std::uint32_t seed);
  static Samples MusicLoop();                  // a loopable street tune (bars of guitar-ish plucks)

  static std::size_t CoinClinkFrames();
  static std::size_t CoinCounterFrames();
  static std::size_t ClickFrames();
  static std::size_t UpgradeJingleFrames(int which);
  static std::size_t CrowdClapsFrames(float seconds);
  static std::size_t MusicLoopFrames();

  static float Peak(const Samples& s);
};

}  // namespace busker
