#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace busker {

// Vertex data of one mesh as content builds it, free of any graphics library.
// Triangles wind counter-clockwise seen from outside. Normals, colours and
// texture coordinates are optional; when present there is one per position.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;  // empty: positions taken three at a time
  // A solid whose insides never show: the back of every triangle faces
  // inwards, so a renderer may skip triangles seen from behind.
  bool closed = false;
  // Optional, one per triangle: non-zero where the triangle belongs to a
  // solid piece of an open mesh (a closed head under an open hair cap), whose
  // back, like a closed mesh's, may be skipped.
  std::vector<std::uint8_t> solid;

  std::size_t triangleCount() const {
    return (indices.empty() ? positions.size() : indices.size()) / 3;
  }
  // Gives every triangle its own vertices and its face normal: the faceted
  // low-poly look, and the normals a mesh registered without any gets.
  MeshData Faceted() const;
  // Whether triangle t may be skipped when seen from behind.
  bool solidAt(std::size_t t) const { return closed || (t < solid.size() && solid[t] != 0); }
  // Whether the arrays agree with each other and every index is in range.
  bool Valid() const;
};

}  // namespace busker
