/*
 * Turns a clip number and a time in seconds into a full-body pose. Sample picks the clip; the
 * cycles work out their joint values straight from sines of the time, while the coin runs through
 * a fixed table of keys. No clip remembers the frame before, so a pose can be asked for at any
 * time and in any order.
 */
#include "content/CitizenClips.h"

#include <array>
#include <cmath>

#include "content/HumanPose.h"

namespace busker {

namespace {
constexpr float kTau = 6.2831853f;

// `phase` is a fraction of a cycle, not an angle: 0.2 runs a fifth of a period ahead.
float Wave(float t, float period, float phase = 0) { return std::sin(kTau * (t / period + phase)); }

RigPose Walk(float t, bool brisk) {
  const float period = brisk ? 0.66f : CitizenClips::kWalkCycle;
  const float ph = kTau * t / period;
  const float s = std::sin(ph), c = std::cos(ph);
  const float stride = brisk ? 30.0f : 26.0f;
  HumanPose p;
  // Highest over a straight leg, twice a cycle.
  p.Hips({0, 0.022f * std::cos(2 * ph) - 0.02f, 0}, brisk ? 5.0f : 2.0f, 1.5f * s, 7 * s);
  p.Spine(brisk ? 3.0f : 1.0f, 0, -4 * s);
  p.Chest(0, -1.5f * s, -6 * s);
  p.Head(-2, 0, 3 * s);
  for (bool right : {true, false}) {
    float k = right ? 1.0f : -1.0f;
    float swing = k * s;                       // +1: this thigh forward
    // Positive while this leg's swing is rising, since cosine is the slope of sine: the knee bends
    // as the thigh travels forward, most (6 + 48 = 54) when it passes the other leg.
    float lift = std::max(0.0f, k * c);        // the leg in the air
    float push = std::max(0.0f, -k * s);       // the leg behind, toes pushing
    p.Leg(right, stride * swing + 4, 2, 6 + 48 * lift * lift, -10 * std::max(0.0f, swing) + 18 * push * lift);
    // Opposite in sign to the thigh, so each arm swings against the leg of its own side.
    float arm = -k * s;
    if (brisk)
      p.Arm(right, 34 * arm + 6, 8, 10, 70 + 12 * arm, 6);
    else
      p.Arm(right, 22 * arm + 2, 6, 8, 16 + 10 * std::max(0.0f, arm), 4);
  }
  return p;
}

RigPose Watch(float t) {
  // Weight from foot to foot, a look around, a breath.
  float sway = Wave(t, 4.2f);
  // The periods share no short common multiple, so the mix of sway, breath and glances takes long
  // to repeat.
  HumanPose p;
  p.Hips({0.025f * sway, -0.005f, 0}, 0, -2 * sway);
  p.Spine(1 + Wave(t, 3.1f), 1.5f * sway);
  p.Chest(1.5f * Wave(t, 3.1f, 0.2f));
  p.Head(-4 + 3 * Wave(t, 5.3f), -3 * sway, 14 * Wave(t, 6.7f));
  p.Leg(true, 2, 5 + 2 * sway, 2 + 4 * std::max(0.0f, -sway));
  p.Leg(false, 2, 5 - 2 * sway, 2 + 4 * std::max(0.0f, sway));
  p.Arm(true, 4, 7, 10, 14 + 2 * Wave(t, 3.1f), 6);
  p.Arm(false, 4, 7, 10, 14 + 2 * Wave(t, 3.1f), 6);
  return p;
}

RigPose HandsOnHips(float t) {
  // Nodding along to the music, hands on the hips.
  float nod = Wave(t, 0.6f);
  HumanPose p;
  p.Hips({0, -0.01f + 0.006f * nod, 0});
  p.Spine(-1);
  p.Head(-4 + 7 * nod, 2, 6 * Wave(t, 5.0f));
  p.Leg(true, 0, 8, 3);
  p.Leg(false, 0, 8, 3);
  p.Arm(true, -14, 42, 85, 105, -10);
  p.Arm(false, -14, 42, 85, 105, -10);
  return p;
}

RigPose Clap(float t, bool cheer) {
  const float period = cheer ? 0.26f : 0.34f;
  // Hands meet at the top of each beat and part in between.
  float beat = std::fabs(std::sin(kTau * 0.5f * t / period));
  // Zero at each multiple of `period` and one halfway: a short clap closes at 0, 0.34 and 0.68 s
  // and is widest at 0.17 s. Squaring removes the kink the absolute sine has at zero.
  float open = beat * beat;
  HumanPose p;
  float bounce = cheer ? 0.03f * Wave(t, period * 2) : 0.0f;
  p.Hips({0, bounce - 0.01f, 0});
  p.Spine(cheer ? -3.0f : 2.0f);
  p.Head(cheer ? -12.0f : -3.0f, 0, 0);
  p.Leg(true, 0, 5, cheer ? 6.0f : 2.0f);
  p.Leg(false, 0, 5, cheer ? 6.0f : 2.0f);
  float lift = cheer ? 72.0f : 42.0f;
  for (bool right : {true, false})
    p.Arm(right, lift + 4 * open, -4 + 8 * open, 44, cheer ? 70.0f : 84.0f, -10, 34 * open);
  return p;
}

// The throw's keys never change: they are built the first time it is asked.
std::array<RigKey, 7> CoinKeys() {
  HumanPose stand;
  stand.Arm(true, 4, 7, 10, 14, 6).Arm(false, 4, 7, 10, 14, 6).Leg(true, 2, 5).Leg(false, 2, 5);
  HumanPose pocket = stand;
  pocket.Arm(true, -14, 14, 20, 36, 10).Head(14, 4, 8).Spine(4, 3);
  HumanPose lift = stand;
  lift.Arm(true, 24, 8, 30, 96, 30).Head(4, 0, 0).Spine(2);
  HumanPose toss = stand;
  toss.Arm(true, 66, 0, 20, 12, -20).Head(6).Spine(8).Chest(2, 0, -6);
  toss.Leg(true, 8, 5, 8);
  const float r = CitizenClips::kThrowTime;
  // Key times must rise. With `r` at 0.87 the toss is held until 1.32 and he stands again at 2.1,
  // so `kThrowTime` has to stay above 0.72 and below 1.65.
  return {{{0.0f, stand}, {0.28f, pocket}, {0.5f, pocket}, {0.72f, lift}, {r, toss}, {r + 0.45f, toss}, {2.1f, stand}}};
}

RigPose Coin(float t) {
  static const std::array<RigKey, 7> keys = CoinKeys();
  return RigPose::Keyed(keys, t);
}
}  // namespace

RigPose CitizenClips::Sample(int number, float time) {
  switch (number) {
    case 0: return Walk(time, false);
    case 1: return Walk(time, true);
    case 2: return Watch(time);
    case 3: return HandsOnHips(time);
    case 4: return Clap(time, false);
    case 5: return Clap(time, true);
    case 6: return Coin(time);
    // An unknown number falls back to standing and watching.
    default: return Watch(time);
  }
}

}  // namespace busker
