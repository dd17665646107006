/*
 * Splits a mesh into separate flat-shaded triangles and checks that its arrays agree. Faceted
 * reads through the indices without range checks, so the mesh has to satisfy Valid first.
 */
#include "platform/MeshData.h"

namespace busker {

MeshData MeshData::Faceted() const {
  MeshData out;
  out.closed = closed;
  // Triangles keep their order, so the flags per triangle still match.
  out.solid = solid;
  std::size_t n = triangleCount() * 3;
  auto at = [&](std::size_t i) -> std::size_t { return indices.empty() ? i : indices[i]; };
  out.positions.reserve(n);
  out.normals.reserve(n);
  if (!colors.empty()) out.colors.reserve(n);
  if (!uvs.empty()) out.uvs.reserve(n);
  for (std::size_t t = 0; t + 2 < n; t += 3) {
    glm::vec3 a = positions[at(t)], b = positions[at(t + 1)], c = positions[at(t + 2)];
    glm::vec3 face = glm::cross(b - a, c - a);
    float len = glm::length(face);
    // A triangle without area has no direction of its own; straight up avoids a division by zero.
    face = len > 1e-12f ? face / len : glm::vec3(0, 1, 0);
    for (std::size_t k = 0; k < 3; ++k) {
      std::size_t src = at(t + k);
      out.positions.push_back(positions[src]);
      out.normals.push_back(face);
      if (!colors.empty()) out.colors.push_back(colors[src]);
      if (!uvs.empty()) out.uvs.push_back(uvs[src]);
    }
  }
  return out;
}

bool MeshData::Valid() const {
  std::size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  if (!uvs.empty() && uvs.size() != n) return false;
  if (!solid.empty() && solid.size() != triangleCount()) return false;
  // Seven positions without indices fail, six make two triangles.
  if (indices.empty()) return n % 3 == 0;
  if (indices.size() % 3 != 0) return false;
  for (auto i : indices)
    if (i >= n) return false;
  return true;
}

}  // namespace busker
