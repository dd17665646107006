/*
 * Turns mesh data into welded vertices and an ordered index list, and hands both to GL buffers.
 * Prepare does the sums without GL, Upload stores its result, and Update refills only the vertex
 * buffer while layout and vertex count still match, falling back to Upload otherwise. Upload
 * leaves remap_ behind, and Update needs it to find the slot of each given vertex.
 */
#include "backends/gl/GlMesh.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace busker {

GlMesh::~GlMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Normals must match the positions in number; colours and texture coordinates are either empty or
// just as long.
void GlMesh::Fill(const MeshData& d, std::vector<Vertex>& v) {
  v.resize(d.positions.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i].position = d.positions[i];
    v[i].normal = d.normals[i];
    v[i].color = d.colors.empty() ? glm::vec4(1) : d.colors[i];
    v[i].uv = d.uvs.empty() ? glm::vec2(0) : d.uvs[i];
  }
}

GlMesh::Prepared GlMesh::Prepare(const MeshData& in) {
  MeshData faceted;
  const MeshData* d = &in;
  if (in.normals.empty()) {
    faceted = in.Faceted();
    d = &faceted;
  }
  std::vector<Vertex> all;
  Fill(*d, all);
  // Faceted meshes come as three vertices a triangle: the corners a flat face
  // shares go up as one vertex, so the card places and lights each once.
  using Key = std::array<std::uint32_t, sizeof(Vertex) / 4>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = 1469598103934665603ull;
      for (std::uint32_t x : k) h = (h ^ x) * 1099511628211ull;
      return h;
    }
  };
  std::unordered_map<Key, std::uint32_t, KeyHash> seen;
  seen.reserve(all.size());
  Prepared p;
  std::vector<Vertex>& v = p.vertices;
  v.reserve(all.size());
  p.remap.resize(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    Key k;
    std::memcpy(k.data(), &all[i], sizeof(Vertex));
    // The candidate index is the next free slot, kept only if the key is new. Corners A B C A C D
    // give remap 0 1 2 0 2 3 and four vertices. Keys compare bit for bit, so corners differing
    // only in colour stay apart.
    auto [it, added] = seen.try_emplace(k, static_cast<std::uint32_t>(v.size()));
    if (added) v.push_back(all[i]);
    p.remap[i] = it->second;
  }
  // Solid triangles first, then the open ones, each in the order given.
  const std::size_t triangles = d->triangleCount();
  std::vector<std::uint32_t>& idx = p.indices;
  idx.reserve(triangles * 3);
  std::size_t solid = 0;
  // With triangles open, solid, solid, the passes emit 1, 2, then 0; solid counts 2 and p.solid
  // becomes 6 indices.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t t = 0; t < triangles; ++t) {
      if (d->solidAt(t) != (pass == 0)) continue;
      for (std::size_t k = t * 3; k < t * 3 + 3; ++k)
        idx.push_back(p.remap[d->indices.empty() ? k : d->indices[k]]);
      solid += pass == 0;
    }
  p.given = all.size();
  p.solid = solid * 3;
  return p;
}

void GlMesh::Upload(const MeshData& in, std::uint64_t layout) { Upload(Prepare(in), layout); }

void GlMesh::Upload(Prepared p, std::uint64_t layout) {
  const std::vector<Vertex>& v = p.vertices;
  const std::vector<std::uint32_t>& idx = p.indices;
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first.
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
  solid_ = static_cast<GLsizei>(p.solid);
  layout_ = layout;
  vertices_ = p.given;
  welded_ = v.size();
  remap_ = std::move(p.remap);
  // Emptying the copy makes the next Update refill colours and texture coordinates too.
  kept_.clear();
}

void GlMesh::Update(const MeshData& d, std::uint64_t layout) {
  // A mesh drawn faceted has other vertices than it was given: no shortcut.
  if (!vao_ || layout == 0 || layout != layout_ || d.normals.empty() || d.positions.size() != vertices_ ||
      remap_.size() != vertices_) {
    Upload(d, layout);
    return;
  }
  const bool fresh = kept_.size() != welded_;
  kept_.resize(welded_);
  for (std::size_t i = 0; i < vertices_; ++i) {
    // Welded corners share one slot, so the last one given decides its position and normal.
    Vertex& k = kept_[remap_[i]];
    k.position = d.positions[i];
    k.normal = d.normals[i];
    if (fresh) {
      k.color = d.colors.empty() ? glm::vec4(1) : d.colors[i];
      k.uv = d.uvs.empty() ? glm::vec2(0) : d.uvs[i];
    }
  }
  const auto bytes = static_cast<GLsizeiptr>(kept_.size() * sizeof(Vertex));
  // No vertex array is needed here: the attributes set in Upload already refer to this buffer's
  // name, which survives a new store.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each time, so a frame still drawing the old one never
  // makes this wait.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, kept_.data());
}

void GlMesh::Seal() {
  // Without the map, the size check in Update fails for a mesh that has vertices, which sends it
  // to Upload.
  remap_ = {};
  kept_ = {};
}

void GlMesh::Draw() const { Draw(0, count_); }

void GlMesh::Draw(GLsizei first, GLsizei count) const {
  // Also covers a mesh never uploaded, whose count is 0.
  if (count <= 0) return;
  glBindVertexArray(vao_);
  // GL wants the offset in bytes: first = 6 starts at byte 24.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
}

}  // namespace busker
