#include "backends/gl/GlMesh.h"

#include <cstddef>

namespace busker {

GlMesh::~GlMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Fill(const MeshData& d, std::vector<Vertex>& v) {
  v.resize(d.positions.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i].position = d.positions[i];
    v[i].normal = d.normals[i];
    v[i].color = d.colors.empty() ? glm::vec4(1) : d.colors[i];
    v[i].uv = d.uvs.empty() ? glm::vec2(0) : d.uvs[i];
  }
}

void GlMesh::Upload(const MeshData& in, std::uint64_t layout) {
  MeshData faceted;
  const MeshData* d = &in;
  if (in.normals.empty()) {
    faceted = in.Faceted();
    d = &faceted;
  }
  std::vector<Vertex> v;
  Fill(*d, v);
  std::vector<std::uint32_t> idx = d->indices;
  if (idx.empty())
    for (std::uint32_t i = 0; i < v.size(); ++i) idx.push_back(i);

  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
               idx.data(), GL_STATIC_DRAW);
  auto attr = [](GLuint loc, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attr(0, 3, offsetof(Vertex, position));
  attr(1, 3, offsetof(Vertex, normal));
  attr(2, 4, offsetof(Vertex, color));
  attr(3, 2, offsetof(Vertex, uv));
  glBindVertexArray(0);
  count_ = static_cast<GLsizei>(idx.size());
  closed_ = in.closed;
  layout_ = layout;
  vertices_ = v.size();
  kept_.clear();
}

void GlMesh::Update(const MeshData& d, std::uint64_t layout) {
  // A mesh drawn faceted has other vertices than it was given: no shortcut.
  if (!vao_ || layout == 0 || layout != layout_ || d.normals.empty() || d.positions.size() != vertices_) {
    Upload(d, layout);
    return;
  }
  if (kept_.size() != vertices_) {
    Fill(d, kept_);
  } else {
    for (std::size_t i = 0; i < vertices_; ++i) {
      kept_[i].position = d.positions[i];
      kept_[i].normal = d.normals[i];
    }
  }
  const auto bytes = static_cast<GLsizeiptr>(kept_.size() * sizeof(Vertex));
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each time, so a frame still drawing the old one never
  // makes this wait.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, kept_.data());
}

void GlMesh::Draw() const {
  if (!count_) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace busker
