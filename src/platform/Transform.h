#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>

namespace busker {

class GameObject;

// Local values set later than they are decided: a posed body decides its
// joints' pose every frame but works it out only when something looks. Each
// joint holds the body's one; reading a world value at or below a joint, or
// moving a joint, settles it first, so what is read is what an at-once pose
// would have left there. Code that writes a joint's local fields directly
// must settle first.
struct PendingPose {
  bool pending = false;
  std::function<void()> settle;

  void Settle() {
    if (!pending) return;
    pending = false;
    if (settle) settle();
  }
};

// Position, rotation and scale of a scene object relative to its parent. World
// values are derived on demand from the parent chain, so a moved parent carries
// its children at once without any bookkeeping. What was derived is kept and
// reused while the local values (compared bit for bit) and the parent's own
// derived values stand, so a still hierarchy is walked, not multiplied again;
// the results are the very numbers a fresh derivation gives.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 lossyScale() const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  void LookAt(glm::vec3 worldTarget);

  GameObject* gameObject() const { return owner_; }
  // Changes whenever the world values do (a local change, a moved parent, a
  // new parent); while it stands, anything worked out from them still holds.
  std::uint64_t stamp() const { return Derived().stamp; }
  // The parent changed: nothing derived before may be reused.
  void Forget() { cache_.valid = false; }
  // Makes this a joint of a posed body whose pose may wait to be read.
  void SetPendingPose(std::shared_ptr<PendingPose> p) { pose_ = std::move(p); }
  // Brings the local values up to a pose that is waiting, if any.
  void SettlePose() const {
    if (pose_ && pose_->pending) pose_->Settle();
  }

 private:
  struct Cache {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    glm::mat4 local{1.0f};
    glm::mat4 world{1.0f};
    glm::mat4 inverse{1.0f};
    glm::quat worldRotation{1, 0, 0, 0};
    glm::vec3 worldScale{1.0f};
    const Transform* parent = nullptr;
    std::uint64_t parentStamp = 0;
    std::uint64_t stamp = 0;  // changes whenever the world values do
    bool valid = false;
    bool inverseValid = false;
  };
  const Cache& Derived() const;

  GameObject* owner_;
  std::shared_ptr<PendingPose> pose_;
  mutable Cache cache_;
};

}  // namespace busker
