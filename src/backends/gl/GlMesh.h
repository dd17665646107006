#pragma once
#include <epoxy/gl.h>

#include "platform/MeshData.h"

namespace busker {

// A mesh on the graphics card: one interleaved vertex buffer (position,
// normal, colour, texture coordinate at locations 0 to 3) and its indices.
// Missing colours are white; a mesh without normals is drawn faceted.
class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const MeshData& data);
  void Draw() const;
  GLsizei indexCount() const { return count_; }
  bool closed() const { return closed_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
  bool closed_ = false;
};

}  // namespace busker
