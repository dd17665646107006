#include "content/SkinnedBody.h"

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

void SkinnedBody::Bind() {
  const glm::mat4 toBody = glm::inverse(transform().WorldMatrix());
  bindInverse_.clear();
  for (auto& b : bones)
    bindInverse_.push_back(b ? glm::inverse(toBody * b->transform.WorldMatrix()) : glm::mat4(1));
  Skin();
}

void SkinnedBody::Skin() {
  if (bindInverse_.size() != bones.size()) return;
  const glm::mat4 toBody = glm::inverse(transform().WorldMatrix());
  std::vector<glm::mat4> move(bones.size(), glm::mat4(1));
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (GameObject* b = bones[i].get()) move[i] = toBody * b->transform.WorldMatrix() * bindInverse_[i];
  for (const Slot& s : slots) {
    MeshData out;
    out.positions.resize(s.rest.positions.size());
    out.normals.resize(s.rest.normals.size());
    out.colors = s.rest.colors;
    out.uvs = s.rest.uvs;
    for (std::size_t v = 0; v < s.rest.positions.size(); ++v) {
      std::size_t b = v < s.bones.size() ? s.bones[v] : 0;
      const glm::mat4& m = b < move.size() ? move[b] : move[0];
      out.positions[v] = glm::vec3(m * glm::vec4(s.rest.positions[v], 1));
      if (v < s.rest.normals.size()) out.normals[v] = glm::normalize(glm::mat3(m) * s.rest.normals[v]);
    }
    Ctx().meshes.Register(s.mesh, std::move(out));
  }
}

}  // namespace busker
