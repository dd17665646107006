#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "platform/MeshData.h"

namespace busker {

// A mesh on the graphics card: one interleaved vertex buffer (position,
// normal, colour, texture coordinate at locations 0 to 3) and its indices.
// Missing colours are white; a mesh without normals is drawn faceted. A mesh
// whose vertices move every frame (a skinned body) is updated rather than
// uploaded: while its layout stands, only the vertex buffer is refilled, from
// a copy kept here once the first such update came. The triangles of solid
// pieces go first on the card, so they can be drawn with their backs skipped
// and the rest of an open mesh with both sides.
class GlMesh {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 uv;
  };
  // What Upload gives the card, worked out without GL, so any thread can.
  struct Prepared {
    std::vector<Vertex> vertices;        // welded
    std::vector<std::uint32_t> indices;  // solid triangles first
    std::vector<std::uint32_t> remap;    // given vertex -> card vertex
    std::size_t given = 0;
    std::size_t solid = 0;               // indices of solid triangles
  };
  static Prepared Prepare(const MeshData& data);

  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // Everything anew: vertex and index buffers, attribute layout. The layout
  // is the library's word for what stays the same between updates.
  void Upload(const MeshData& data, std::uint64_t layout = 0);
  void Upload(Prepared prepared, std::uint64_t layout);
  // New positions and normals for the layout uploaded before (same counts,
  // colours, texture coordinates and indices); anything else is uploaded.
  void Update(const MeshData& data, std::uint64_t layout);
  // No more updates: the map from the given vertices to the card's goes, and
  // a later Update uploads everything anew.
  void Seal();
  void Draw() const;
  // `count` indices from index `first`.
  void Draw(GLsizei first, GLsizei count) const;
  GLsizei indexCount() const { return count_; }
  // The indices of solid triangles, which come first: all of them when the
  // mesh is closed.
  GLsizei solidCount() const { return solid_; }
  bool closed() const { return solid_ == count_; }

 private:
  static void Fill(const MeshData& d, std::vector<Vertex>& v);

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
  GLsizei solid_ = 0;
  std::uint64_t layout_ = 0;
  std::size_t vertices_ = 0;              // as the mesh was given
  std::size_t welded_ = 0;                // on the card, shared corners once
  std::vector<std::uint32_t> remap_;      // given vertex -> card vertex
  std::vector<Vertex> kept_;  // the vertex buffer's contents, once updated
};

}  // namespace busker
