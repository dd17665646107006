#include "content/SkinnedBody.h"

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

void SkinnedBody::Bind() {
  const glm::mat4 toBody = glm::inverse(transform().WorldMatrix());
  bindInverse_.clear();
  for (auto& b : bones)
    bindInverse_.push_back(b ? glm::inverse(toBody * b->transform.WorldMatrix()) : glm::mat4(1));
  lastMove_.clear();
  Skin();
}

void SkinnedBody::Skin() {
  if (bindInverse_.size() != bones.size()) return;
  const glm::mat4 toBody = glm::inverse(transform().WorldMatrix());
  // The frame's bone matrices go into a kept buffer: this runs every frame.
  std::vector<glm::mat4>& move = move_;
  move.assign(bones.size(), glm::mat4(1));
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (GameObject* b = bones[i].get()) move[i] = toBody * b->transform.WorldMatrix() * bindInverse_[i];
  if (move == lastMove_) return;
  std::swap(move_, lastMove_);
  const std::vector<glm::mat4>& moved = lastMove_;
  std::vector<glm::mat3>& turn = turn_;
  turn.resize(moved.size());
  for (std::size_t i = 0; i < moved.size(); ++i) turn[i] = glm::mat3(moved[i]);
  for (const Slot& s : slots) {
    const std::size_t n = s.rest.positions.size();
    MeshData out;
    out.closed = s.rest.closed;
    out.positions.reserve(n);
    out.normals.reserve(s.rest.normals.size());
    out.colors = s.rest.colors;
    out.uvs = s.rest.uvs;
    for (std::size_t v = 0; v < n; ++v) {
      std::size_t b = v < s.bones.size() && s.bones[v] < moved.size() ? s.bones[v] : 0;
      const glm::mat4& m = moved[b];
      const glm::vec3& p = s.rest.positions[v];
      out.positions.push_back(glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y + glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
      // Bones only turn and move, so a normal stays a unit vector.
      if (v < s.rest.normals.size()) out.normals.push_back(turn[b] * s.rest.normals[v]);
    }
    Ctx().meshes.Register(s.mesh, std::move(out));
  }
}

}  // namespace busker
