/*
 * Mixes two poses joint by joint, and reads a time-ordered key track by finding the keys on either
 * side of a time and mixing their poses.
 */
#include "content/RigPose.h"

#include "platform/MathUtil.h"

namespace busker {

RigPose RigPose::Blend(const RigPose& a, const RigPose& b, float f) {
  f = Clamp01(f);
  if (f <= 0) return a;
  if (f >= 1) return b;
  RigPose out;
  for (int i = 0; i < kMaxJoints; ++i) out.joints[i] = Nlerp(a.joints[i], b.joints[i], f);
  out.offset = Lerp(a.offset, b.offset, f);
  return out;
}

RigPose RigPose::Keyed(std::initializer_list<RigKey> keys, float time) {
  return Keyed(std::span<const RigKey>(keys.begin(), keys.size()), time);
}

RigPose RigPose::Keyed(std::span<const RigKey> keys, float time) {
  if (keys.empty()) return {};
  const RigKey* prev = keys.data();
  if (time <= prev->time) return prev->pose;
  for (const RigKey* k = prev + 1; k != keys.data() + keys.size(); prev = k, ++k)
    if (time < k->time) {
      float span = k->time - prev->time;
      // Between keys at 1 and 3 seconds, a time of 1.5 is a share of 0.25, which the easing lowers
      // to about 0.16.
      return Blend(prev->pose, k->pose, SmoothStep(0, 1, span > 0 ? (time - prev->time) / span : 1));
    }
  return prev->pose;
}

}  // namespace busker
