/*
 * Computes the performer's poses, and the paths of the balls he plays with, as pure functions of
 * time. Sample picks a pose function by number; most of them start from Stand or Seat, give some
 * joints new values and add slow waves, while the longer routines cut time into phases or blend
 * key poses. Nothing is remembered between calls, so a clip can be sampled at any time and in any
 * order. Hands, feet and balls stay together only because both sides use the same kThrow and
 * kKick.
 */
#include "content/PerformerClips.h"

#include <cmath>

#include "content/HumanPose.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kSeatDrop = -0.78f;  // the hips on the pavement

// The phase is a fraction of the period, not an angle: 0.25 starts the wave at its peak.
float Wave(float t, float period, float phase = 0) { return std::sin(kTau * (t / period + phase)); }
// The second fmod brings negative times into range as well: Cycle(-1, 7) is 6, where a single fmod
// would give -1.
float Cycle(float t, float period) { return std::fmod(std::fmod(t, period) + period, period); }
// 0 .. 1 .. 0 over [a, b], eased.
float Bump(float x, float a, float b) {
  if (x <= a || x >= b) return 0;
  float u = (x - a) / (b - a);
  return 0.5f - 0.5f * std::cos(kTau * u);
}
float Ease(float u) { return SmoothStep(0, 1, u); }

HumanPose Stand(float t) {
  // The sway of 4.6 s and the breathing of 3.4 s fall together only every 78.2 s, so the stance
  // does not look like a loop.
  float sway = Wave(t, 4.6f);
  HumanPose p;
  p.Hips({0.02f * sway, -0.008f, 0}, 0, -1.5f * sway);
  p.Spine(1 + 0.8f * Wave(t, 3.4f), 1.2f * sway);
  // A phase of 0.15 puts the chest 0.51 s ahead of the spine.
  p.Chest(1.2f * Wave(t, 3.4f, 0.15f));
  // The max terms let only one leg gain extra bend at a time: at sway = 1 the left one's goes from
  // 3 to 6 while the right one's stays at 3.
  p.Leg(true, 1, 5 + 1.5f * sway, 3 + 3 * std::max(0.0f, -sway));
  p.Leg(false, 1, 5 - 1.5f * sway, 3 + 3 * std::max(0.0f, sway));
  p.Arm(true, 3, 6, 10, 14, 6);
  p.Arm(false, 3, 6, 10, 14, 6);
  return p;
}

// Cross-legged on the pavement.
HumanPose Seat(float t) {
  HumanPose p;
  p.Hips({0, kSeatDrop, -0.02f}, 4);
  p.Spine(6 + 1.5f * Wave(t, 4.0f));
  p.Chest(3);
  for (bool right : {true, false}) p.Leg(right, 84, 0, 142, 10, 62, 24);
  return p;
}

void PocketHands(HumanPose& p) {
  p.Arm(true, -6, 14, 35, 38, 10);
  p.Arm(false, -6, 14, 35, 38, 10);
}

RigPose Idle(float t) {
  HumanPose p = Stand(t);
  PocketHands(p);
  p.Head(-3 + 2 * Wave(t, 5.1f), 2 * Wave(t, 7.0f), 22 * Wave(t, 8.3f));
  return p;
}

RigPose Stretch(float t) {
  // Now and then a long stretch with a yawn; a scratch of the head between.
  const float c = Cycle(t, 7.0f);
  // The resting pose runs on t, not on the wrapped c, so its sway does not jump when the cycle
  // restarts.
  HumanPose rest = Stand(t);
  rest.Head(-2, 0, 10 * Wave(t, 6.0f));
  HumanPose up = rest;
  up.Arm(true, 168, -26, 0, 18, -10).Arm(false, 168, -26, 0, 18, -10).Spine(-6).Chest(-6).Head(-22, 0, 0);
  up.Leg(true, 0, 5, 0, -8).Leg(false, 0, 5, 0, -8);
  up.Hips({0, 0.02f, 0});
  HumanPose scratch = rest;
  scratch.Arm(true, 100, 46, 50, 150 + 8 * Wave(t, 0.25f), 20).Head(6, -8, 10);
  // Giving one pose two keys in a row holds it, as the stretch from 0.6 to 2.0. The list begins
  // and ends at rest, so the wrap at 7 s does not show.
  return RigPose::Keyed({{0, rest},
                         {0.6f, up},
                         {2.0f, up},
                         {2.7f, rest},
                         {4.2f, rest},
                         {4.6f, scratch},
                         {5.6f, scratch},
                         {6.1f, rest}},
                        c);
}

RigPose SitLook(float t) {
  HumanPose p = Seat(t);
  p.Arm(true, 36, 14, 30, 36, 10).Arm(false, 36, 14, 30, 36, 10);
  p.Head(4 + 2 * Wave(t, 5.0f), 0, 20 * Wave(t, 9.0f));
  return p;
}

RigPose SitBack(float t) {
  // Legs stretched out, leaning back on his hands.
  HumanPose p;
  p.Hips({0, kSeatDrop - 0.02f, -0.05f}, -18);
  p.Spine(4);
  p.Chest(2 + Wave(t, 4.0f));
  p.Head(8, 3, 14 * Wave(t, 10.0f));
  p.Leg(true, 70, 8, 4, -10);
  p.Leg(false, 112, 6, 110, 0, 6);
  p.Arm(true, -42, 16, 10, 4, -40);
  p.Arm(false, -42, 16, 10, 4, -40);
  return p;
}

RigPose Slump(float t) {
  float breath = Wave(t, 4.5f);
  HumanPose p = Seat(t);
  p.Spine(24 + 2 * breath).Chest(14 + 1.5f * breath).Neck(12).Head(34, 10, 0);
  p.Arm(true, 30, -8, 50, 70, 10).Arm(false, 30, -8, 50, 70, 10);
  return p;
}

RigPose Curled(float t) {
  // Asleep on his right side, knees drawn up, head on his arm: behind the cup
  // and the dog, lying on the pavement.
  float breath = Wave(t, 4.8f);
  HumanPose p;
  p.Hips({0.05f, -0.64f, -0.47f}, 0, 88);
  p.Spine(14 + 2 * breath).Chest(8 + breath).Neck(10).Head(6, -12, 0);
  p.Leg(true, 62, 0, 90, 20).Leg(false, 74, 4, 100, 20);
  p.Arm(true, 110, -30, 20, 120, 0);
  p.Arm(false, 40, -10, 40, 70, 10);
  return p;
}

// The cup in his right hand between sips, a sip every few seconds.
void Drinking(HumanPose& p, float t, float lean) {
  // The sip starts 2.2 s into each 4.4 s, peaks at 3.05 and is over at 3.9. At the peak the arm's
  // first value is 10 + 34 = 44 and its fourth 96 + 36 = 132; outside the sip the cup is held
  // still.
  float sip = Bump(Cycle(t, 4.4f), 2.2f, 3.9f);
  p.Arm(true, 10 + 34 * sip, 8 - 10 * sip, 22, 96 + 36 * sip, 10);
  p.Head(-2 - 24 * sip, 0, 6 * (1 - sip));
  p.Chest(lean - 6 * sip);
}

RigPose DrinkStand(float t) {
  HumanPose p = Stand(t);
  p.Arm(false, -6, 14, 35, 38, 10);
  Drinking(p, t, 1);
  return p;
}

RigPose DrinkSit(float t) {
  HumanPose p = Seat(t);
  p.Arm(false, 36, 14, 30, 36, 10);
  Drinking(p, t, 3);
  return p;
}

RigPose Workout(float t) {
  // Alternate curls, then presses overhead with a squat.
  const float c = Cycle(t, 6.4f);
  HumanPose p = Stand(t);
  p.Head(-4);
  if (c < 3.2f) {
    // The arms are half a round apart, so r + l is 1 throughout: one is up exactly when the other
    // is down. Each exercise lasts 3.2 s, two rounds of 1.6 s.
    float r = 0.5f - 0.5f * std::cos(kTau * c / 1.6f), l = 0.5f - 0.5f * std::cos(kTau * (c / 1.6f + 0.5f));
    p.Arm(true, 6 + 10 * r, 10, 20, 12 + 128 * r, 10);
    p.Arm(false, 6 + 10 * l, 10, 20, 12 + 128 * l, 10);
    p.Leg(true, 2, 10, 4).Leg(false, 2, 10, 4);
  } else {
    float u = 0.5f - 0.5f * std::cos(kTau * (c - 3.2f) / 1.6f);  // 0 down, 1 up
    p.Hips({0, -0.2f * (1 - u), -0.06f * (1 - u)}, 22 * (1 - u));
    p.Spine(4 * (1 - u));
    // At u = 0 the knees are bent and the weights low; at u = 1 the leg terms vanish and the arms
    // are nearly straight. One value drives both, so press and rise end together.
    for (bool right : {true, false}) {
      p.Leg(right, 56 * (1 - u), 14, 92 * (1 - u), -34 * (1 - u));
      p.Arm(right, 16 + 10 * u, 66 - 40 * u, 90 - 80 * u, 140 - 128 * u, 20);
    }
  }
  return p;
}

// The guitar's arms: the left hand on the neck, the right strumming.
void GuitarArms(HumanPose& p, float t) {
  // The other guitar periods are multiples of this one: the head bobs every two strums (0.68 s)
  // and the fretting arm shifts every four (1.36 s). Change them together to keep the beat.
  float strum = Wave(t, 0.34f);
  p.Arm(false, 34, 46, 62, 86 + 6 * Wave(t, 1.36f), 20);
  p.Arm(true, 22, -6, 52, 74 + 14 * strum, 20 + 12 * strum);
}

RigPose GuitarStand(float t) {
  HumanPose p = Stand(t);
  float bob = Wave(t, 0.68f);
  p.Hips({0, -0.012f + 0.01f * bob, 0});
  p.Head(8 + 5 * bob, -4, -8);
  // Only the positive half of the bob counts, so the foot taps and then rests.
  p.Leg(true, 2, 6, 4, -6 * std::max(0.0f, bob));
  GuitarArms(p, t);
  return p;
}

RigPose GuitarSit(float t) {
  HumanPose p = Seat(t);
  p.Head(10 + 5 * Wave(t, 0.68f), -4, -8);
  GuitarArms(p, t);
  return p;
}

RigPose Dance(float t) {
  const float beat = 0.46f;
  const float b = t / beat;
  // One bounce a beat, since the absolute value folds each half wave upwards; a full sway takes
  // four beats.
  const float bounce = std::fabs(std::sin(kTau * 0.5f * b));
  const float sway = std::sin(kTau * 0.25f * b);
  // The leading arm changes every 8 beats, 3.68 s, which is two whole sways, so the change comes
  // as the sway passes its middle.
  const bool leftLead = static_cast<int>(std::floor(b / 8)) % 2 == 1;
  // 1 in the first two beats of each sway, 0 in the other two.
  const float point = std::sin(kTau * 0.25f * b) > 0 ? 1.0f : 0.0f;
  HumanPose p;
  p.Hips({0.06f * sway, -0.05f + 0.04f * bounce, 0}, 2, 8 * sway, 10 * sway);
  p.Spine(0, -5 * sway).Chest(0, -4 * sway, -6 * sway);
  p.Head(-4 + 6 * bounce, 8 * sway, 0);
  p.Leg(true, 8 + 12 * std::max(0.0f, sway), 12, 18 + 20 * bounce * std::max(0.0f, sway), 0);
  p.Leg(false, 8 + 12 * std::max(0.0f, -sway), 12, 18 + 20 * bounce * std::max(0.0f, -sway), 0);
  // One arm points up to the sky and down across; the other rests on the hip.
  const bool r = !leftLead;
  p.Arm(r, point > 0 ? 160.0f : 40.0f, point > 0 ? 36.0f : -24.0f, 10, 10, 0);
  p.Arm(!r, -10, 40, 85, 100, -10);
  return p;
}

RigPose Jacks(float t) {
  // Jumping jacks, then toe touches.
  const float c = Cycle(t, 6.0f);
  HumanPose p;
  if (c < 3.6f) {
    float open = 0.5f - 0.5f * std::cos(kTau * c / 0.9f);
    // Twice as fast as `open`: he is off the ground while the legs travel, and down both when they
    // are together (c = 0) and when they are widest (c = 0.45).
    float hop = std::fabs(std::sin(kTau * c / 0.9f));
    p.Hips({0, 0.09f * hop - 0.02f, 0});
    p.Head(-4);
    for (bool right : {true, false}) {
      p.Arm(right, 0, 8 + 156 * open, 0, 6, 0);
      p.Leg(right, 2, 3 + 16 * open, 8 * (1 - hop), 12 * hop);
    }
  } else {
    float down = 0.5f - 0.5f * std::cos(kTau * (c - 3.6f) / 1.2f);
    // The 2.4 s left hold two touches of 1.2 s; the first twists to one side and the second to the
    // other.
    bool right = (c - 3.6f) < 1.2f;
    p.Hips({0, -0.02f, -0.08f * down}, 40 * down, 0, (right ? -14.0f : 14.0f) * down);
    p.Spine(30 * down).Chest(12 * down).Head(-10 * down);
    for (bool side : {true, false}) {
      p.Leg(side, 0, 14, 0);
      p.Arm(side, 30 + 30 * down, side == right ? 8.0f : 40.0f, 10, 6);
    }
  }
  return p;
}

RigPose Juggle(float t) {
  HumanPose p = Stand(t);
  p.Head(-16, 0, 0);
  // Each hand throws every second throw; the right on the even ones.
  const float tb = t - PerformerClips::kJuggleDelay;
  for (bool right : {true, false}) {
    // A hand's round lasts two throws, with the other hand half a round behind. Lift and scoop are
    // a quarter round apart, so the hand circles, and at its throw lift passes zero at its fastest
    // upward.
    float ph = kTau * (tb / (2 * PerformerClips::kThrow) + (right ? 0.0f : 0.5f));
    float lift = std::sin(ph), scoop = std::cos(ph);
    p.Arm(right, 22 + 6 * lift, 8 + 7 * scoop, 30, 86 + 14 * lift, 10);
  }
  return p;
}

RigPose Meditate(float t) {
  float breath = Wave(t, 5.0f);
  HumanPose p = Seat(t);
  // The hips stay 0.03 to 0.09 above their seated height, so he hovers and never touches the
  // pavement.
  p.Hips({0, kSeatDrop + 0.06f + 0.03f * Wave(t, 3.3f), -0.02f}, 0);
  p.Spine(1 + 1.5f * breath).Chest(-2 + 2 * breath).Head(-6 + 2 * breath);
  p.Arm(true, 24, 26, 70, 48, -20).Arm(false, 24, 26, 70, 48, -20);
  return p;
}

RigPose Flip(float t) {
  // Crouch, spring, a tucked back flip, land, take a bow to nobody.
  const float c = Cycle(t, 2.6f);
  HumanPose stand = Stand(t);
  HumanPose crouch = stand;
  crouch.Hips({0, -0.26f, -0.06f}, 26).Spine(10).Head(-6);
  for (bool r : {true, false}) crouch.Leg(r, 62, 8, 104, -40).Arm(r, -44, 10, 10, 14);
  HumanPose reach = stand;
  reach.Hips({0, 0.12f, 0}).Head(-18);
  for (bool r : {true, false}) reach.Leg(r, 0, 4, 0, 30).Arm(r, 170, 20, 0, 10);
  HumanPose tada = stand;
  for (bool r : {true, false}) tada.Arm(r, 120, 60, 0, 10);
  tada.Head(-12);
  const float up = 0.62f, land = 1.32f;
  if (c < up) return RigPose::Keyed({{0, stand}, {0.4f, crouch}, {up, reach}}, c);
  if (c < land) {
    float u = (c - up) / (land - up);
    // A full turn ends in the same orientation it began with, so he lands upright for the crouch
    // that follows.
    float turn = -360 * Ease(u);
    float tuck = Bump(u, 0.05f, 0.95f);
    HumanPose p;
    // The height starts at 0.12, where `reach` left the hips, reaches 0.57 halfway and comes down
    // to -0.08. The tuck is zero at both ends, so the body is long at take-off and landing.
    p.Hips({0, 0.12f + 0.55f * std::sin(3.14159f * u) - 0.2f * u, -0.05f * std::sin(3.14159f * u)}, turn);
    p.Spine(20 * tuck).Head(-10 + 30 * tuck);
    for (bool r : {true, false}) {
      p.Leg(r, 8 + 112 * tuck, 8, 10 + 120 * tuck, 20);
      p.Arm(r, 170 - 110 * tuck, 20, 10, 10 + 60 * tuck);
    }
    return p;
  }
  // These keys use the same clock as c, from the landing to the end of the cycle, where `stand`
  // meets the first key of the next round.
  return RigPose::Keyed({{land, crouch}, {1.62f, tada}, {2.3f, tada}, {2.6f, stand}}, c);
}

RigPose Sing(float t) {
  HumanPose p = Stand(t);
  float sway = Wave(t, 1.8f), verse = Wave(t, 3.6f);
  p.Hips({0.02f * sway, -0.01f, 0}, 0, 2 * sway);
  p.Chest(-2, -2 * sway).Head(-8 + 4 * Wave(t, 0.9f), 6 * sway, -6);
  p.Arm(true, 44, -34, 40, 116, 20);
  // The free hand reaches out to the crowd and comes back.
  float reach = 0.5f + 0.5f * verse;
  p.Arm(false, 40 + 40 * reach, 30 + 20 * reach, 10, 60 - 40 * reach, -20 * reach);
  return p;
}

RigPose Keepy(float t) {
  HumanPose p = Stand(t);
  p.Head(18, 0, 0).Spine(4);
  const float k = PerformerClips::kKick;
  const float c = Cycle(t, 2 * k);
  // The right foot meets the ball on the even kicks, the left on the odd.
  for (bool right : {true, false}) {
    float at = right ? 0.0f : k;
    // Time to this foot's nearest kick, counting those in the neighbouring cycles. At c = 2k - 0.1
    // the right foot is 0.1 s from its next kick, so `kick` is already 0.68; without the wrapped
    // terms the leg would snap up as the cycle restarts.
    float d = std::min({std::fabs(c - at), std::fabs(c - at - 2 * k), std::fabs(c - at + 2 * k)});
    float kick = std::exp(-(d * d) / (0.16f * 0.16f));
    p.Leg(right, 2 + 52 * kick, 4 + 4 * kick, 6 + 66 * kick, -14 * kick);
    p.Arm(right, 10 + 6 * kick, 28 + 14 * (1 - kick), 0, 30);
  }
  return p;
}

RigPose Violin(float t) {
  HumanPose p = Stand(t);
  // One wave drives both the bowing arm and the counter-sway of the hips, so they cannot drift
  // apart.
  float bow = Wave(t, 1.3f);
  p.Hips({0.015f * bow, -0.01f, 0}, 0, -2 * bow);
  p.Neck(6, -8, -10).Head(10, -10, -16);
  p.Arm(false, 78, 24, 72, 104, 10);
  p.Arm(true, 40 + 4 * bow, 56 - 12 * bow, 0, 88 + 24 * bow, 0);
  return p;
}

RigPose MimeWall(float t) {
  const float c = Cycle(t, 3.0f);
  HumanPose p = Stand(t);
  float slide = std::sin(kTau * c / 3.0f);
  p.Hips({0.04f * slide, -0.02f, 0}, 3, 3 * slide);
  p.Head(-2, 4 * slide, 10 * slide);
  // Palms flat on the wall, walking over it hand by hand.
  float a = Ease(Cycle(c, 1.5f) / 1.5f), right = c < 1.5f ? a : 1 - a;
  p.Arm(true, 74 + 34 * right, 26 - 10 * right, 0, 34 - 20 * right, -70);
  p.Arm(false, 108 - 34 * right, 16 + 10 * right, 0, 14 + 20 * right, -70);
  return p;
}

RigPose MimeRope(float t) {
  const float c = Cycle(t, 1.4f);
  // Up for 0.7 s and down for 0.7 s, eased at both turns. The hands trade places: 112 and 48 at u
  // = 0, 48 and 112 at u = 1.
  float u = Ease(c < 0.7f ? c / 0.7f : (1.4f - c) / 0.7f);  // 0: right hand high
  HumanPose p;
  p.Hips({0, -0.06f, -0.05f - 0.03f * u}, -10);
  p.Spine(-4).Chest(0, 0, -8 + 16 * u).Head(4);
  p.Leg(true, 30, 6, 36, -10).Leg(false, -10, 6, 8, 10);
  p.Arm(true, 112 - 64 * u, 4, 40, 24 + 60 * u, 0);
  p.Arm(false, 48 + 64 * u, 4, 40, 84 - 60 * u, 0);
  return p;
}
}  // namespace

RigPose PerformerClips::Sample(int number, float t) {
  // Numbers without a case, 8 and 12 among them, fall back to the plain stand, so the rig gets a
  // pose for any number.
  switch (number) {
    case 0: return Idle(t);
    case 1: return Stretch(t);
    case 2: return SitLook(t);
    case 3: return SitBack(t);
    case 4: return Slump(t);
    case 5: return Curled(t);
    case 6: return DrinkStand(t);
    case 7: return DrinkSit(t);
    case 9: return Workout(t);
    case 10: return GuitarStand(t);
    case 11: return GuitarSit(t);
    case 13: return Dance(t);
    case 14: return Jacks(t);
    case 15: return Juggle(t);
    case 16: return Meditate(t);
    case 17: return Flip(t);
    case 18: return Sing(t);
    case 19: return Keepy(t);
    case 20: return Violin(t);
    case 21: return MimeWall(t);
    case 22: return MimeRope(t);
    default: return Stand(t);
  }
}

glm::vec3 PerformerClips::JuggleBall(int ball, float t) {
  // A three-ball cascade: ball k leaves a hand at throws k, k + 3, ...;
  // the right hand throws the even ones. Two throws in the air, one in hand.
  const float tau = t / kThrow - static_cast<float>(ball);
  const float n = std::floor(tau / 3);
  const float local = tau - 3 * n;
  const long i = static_cast<long>(n) * 3 + ball;
  // The remainder of a negative odd number is -1 in C++, so 2 is added before testing for even.
  const float from = ((i % 2) + 2) % 2 == 0 ? 1.0f : -1.0f;
  const float y = 1.02f, z = 0.34f;
  if (local < 2) {
    float s = local / 2;
    // Thrown from 0.06 beside the middle and caught at 0.17 on the other side, rising 0.5 at the
    // top of the arc.
    return {Lerp(from * 0.06f, -from * 0.17f, s), y + 4 * 0.5f * s * (1 - s), z};
  }
  float s = local - 2;
  // The catching hand carries the ball from 0.17 inwards to 0.06 with a small dip. That is where
  // its next throw starts: i grows by 3, which changes the throwing hand, so the path has no jump.
  float x = Lerp(-from * 0.17f, -from * 0.06f, s);
  return {x, y - 0.07f * std::sin(3.14159f * s), z - 0.02f * std::sin(3.14159f * s)};
}

glm::vec3 PerformerClips::Football(float t) {
  const float c = Cycle(t, 2 * kKick);
  const float s = std::fmod(c, kKick) / kKick;
  const float from = c < kKick ? 1.0f : -1.0f;
  // At s = 0 the ball is at its lowest, 0.36, on the side of the foot that kicks at that moment in
  // Keepy; it peaks at 0.98 and crosses to the other foot.
  return {Lerp(from * 0.1f, -from * 0.1f, s), 0.36f + 4 * 0.62f * s * (1 - s), 0.34f};
}

std::shared_ptr<const AnimatorController> PerformerClips::JuggleStates() {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState juggle;
  // A ball changes hands every 3 throws and is back where it began after 6, so the length must be
  // a multiple of 6 throws for the loop to close; this is 100 such rounds.
  juggle.length = 3 * 2 * kThrow * 100;  // a whole number of cascades
  juggle.loop = true;
  juggle.apply = [](GameObject& g, float t, float) {
    // The child's index is the ball's number, and positions are relative to the object that holds
    // the balls.
    for (int k = 0; k < g.childCount(); ++k) g.GetChild(k)->transform.localPosition = JuggleBall(k, t);
  };
  (*c)["Juggle"] = juggle;
  return c;
}

std::shared_ptr<const AnimatorController> PerformerClips::BallStates() {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState bounce;
  // An even number of kicks, so the ball's path wraps at a right-foot kick.
  bounce.length = 2 * kKick * 100;
  bounce.loop = true;
  bounce.apply = [](GameObject& g, float t, float) {
    g.transform.localPosition = Football(t);
    // One and a half turns a second about x, with a slow tilt of up to 20 degrees.
    g.transform.localRotation = EulerDegrees(-540 * t, 0, 20 * std::sin(t));
  };
  (*c)["Bounce"] = bounce;
  return c;
}

}  // namespace busker
