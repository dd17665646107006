#include "content/SkinnedBody.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

void SkinnedBody::Bind() {
  const glm::mat4 toBody = glm::inverse(transform().WorldMatrix());
  bindInverse_.clear();
  for (auto& b : bones)
    bindInverse_.push_back(b ? glm::inverse(toBody * b->transform.WorldMatrix()) : glm::mat4(1));
  // Pieces are built one after the other, so a slot's vertices come in long
  // runs on one bone: the loop below goes run by run.
  runs_.clear();
  for (const Slot& s : slots) {
    std::vector<Run>& runs = runs_.emplace_back();
    for (std::size_t v = 0; v < s.rest.positions.size(); ++v) {
      std::size_t b = v < s.bones.size() && s.bones[v] < bones.size() ? s.bones[v] : 0;
      if (runs.empty() || runs.back().bone != b) runs.push_back({v, v, b});
      runs.back().end = v + 1;
    }
  }
  // Registered whole once; from then on a frame rewrites only where the
  // vertices are and which way they face.
  for (const Slot& s : slots) Ctx().meshes.Register(s.mesh, s.rest);
  lastMove_.clear();
  Skin();
}

void SkinnedBody::LateUpdate() {
  if (stale_) return;
  stale_ = true;
  Ctx().meshes.MarkStale(*this, LifeToken());
}

void SkinnedBody::RefreshMeshes(MeshLibrary& library) {
  stale_ = false;
  SkinInto(library);
}

void SkinnedBody::Skin() { SkinInto(Ctx().meshes); }

void SkinnedBody::SkinInto(MeshLibrary& meshes) {
  if (bindInverse_.size() != bones.size() || runs_.size() != slots.size()) return;
  const glm::mat4 toBody = glm::inverse(transform().WorldMatrix());
  // The frame's bone matrices go into a kept buffer: this runs every frame.
  std::vector<glm::mat4>& move = move_;
  move.assign(bones.size(), glm::mat4(1));
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (GameObject* b = bones[i].get()) move[i] = toBody * b->transform.WorldMatrix() * bindInverse_[i];
  if (move == lastMove_) return;
  // Only the vertices of bones that moved are placed again; the others are
  // still where the last frame put them.
  const bool all = lastMove_.size() != move.size();
  moved_.assign(move.size(), true);
  for (std::size_t i = 0; !all && i < move.size(); ++i) moved_[i] = move[i] != lastMove_[i];
  std::swap(move_, lastMove_);
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const Slot& s = slots[k];
    // A slot none of whose bones moved keeps its mesh, and the card its copy.
    if (!all && std::none_of(runs_[k].begin(), runs_[k].end(), [&](const Run& r) { return moved_[r.bone]; }))
      continue;
    const std::size_t n = s.rest.positions.size();
    MeshLibrary::Vertices out = meshes.Edit(s.mesh);
    bool whole = all;
    if (out.positions.size() != n || out.normals.size() != s.rest.normals.size()) {
      // Someone put another mesh under the slot's name: take it back.
      if (!meshes.Register(s.mesh, s.rest)) continue;
      out = meshes.Edit(s.mesh);
      whole = true;
    }
    const glm::vec3* restPos = s.rest.positions.data();
    const glm::vec3* restNormal = out.normals.empty() ? nullptr : s.rest.normals.data();
    glm::vec3* pos = out.positions.data();
    glm::vec3* normal = out.normals.data();
    for (const Run& r : runs_[k]) {
      if (!whole && !moved_[r.bone]) continue;
      const glm::mat4& m = lastMove_[r.bone];
      const glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]), c3(m[3]);
      for (std::size_t v = r.begin; v < r.end; ++v) {
        const glm::vec3 p = restPos[v];
        pos[v] = c0 * p.x + c1 * p.y + c2 * p.z + c3;
      }
      // Bones only turn and move, so a normal stays a unit vector.
      if (restNormal)
        for (std::size_t v = r.begin; v < r.end; ++v) {
          const glm::vec3 q = restNormal[v];
          normal[v] = c0 * q.x + c1 * q.y + c2 * q.z;
        }
    }
  }
}

}  // namespace busker
