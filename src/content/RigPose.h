#pragma once
#include <array>
#include <initializer_list>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace busker {

// One pose of a jointed body: a rotation per joint, applied over the joint's
// rest rotation in its parent's frame, and how far the root joint stands off
// its rest place (a sitting performer, a hop, the bob of a walk). Poses of
// one body blend joint by joint.
struct RigPose {
  static constexpr int kMaxJoints = 20;
  std::array<glm::quat, kMaxJoints> joints;
  glm::vec3 offset{0.0f};

  RigPose() { joints.fill(glm::quat(1, 0, 0, 0)); }

  // a at f = 0, b at f = 1; rotations by normalised linear interpolation.
  static RigPose Blend(const RigPose& a, const RigPose& b, float f);

  // A pose at a time of a keyed track (keys in time order): eased between
  // neighbouring keys, held before the first and after the last.
  static RigPose Keyed(std::initializer_list<struct RigKey> keys, float time);
  static RigPose Keyed(std::span<const struct RigKey> keys, float time);
};

// A key of a track: the pose the body holds at a time.
struct RigKey {
  float time;
  RigPose pose;
};

}  // namespace busker
