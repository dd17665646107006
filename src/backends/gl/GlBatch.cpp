/*
 * Gathers vertices in memory, then uploads and draws them in one call when Flush runs. Begin sets
 * program and transform and Use watches the texture, each first flushing what was gathered under
 * the old state. The owner must call Flush after the last shape, with the program from Begin still
 * bound.
 */
#include "backends/gl/GlBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace busker {

GlBatch::~GlBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlBatch::Begin(GLuint program, GLint mvpLocation, const glm::mat4& mvp) {
  Flush();
  // Made on first use, as it needs a current GL context; the vertex array remembers the attribute
  // layout, so that is set once.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attr = [](GLuint loc, GLint n, std::size_t offset) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offset));
    };
    attr(0, 3, offsetof(Vertex, position));
    attr(1, 2, offsetof(Vertex, uv));
    attr(2, 4, offsetof(Vertex, color));
  }
  glUseProgram(program);
  glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, glm::value_ptr(mvp));
}

void GlBatch::Use(GLuint texture) {
  if (texture != texture_ && !vertices_.empty()) Flush();
  texture_ = texture;
}

void GlBatch::Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  Use(texture);
  vertices_.insert(vertices_.end(), {a, b, c});
}

void GlBatch::Quad(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c,
                   const Vertex& d) {
  Use(texture);
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void GlBatch::Flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  // Doubling leaves room to grow: 100 vertices of 36 bytes need 3600 and reserve 7200, which then
  // serves up to 200 vertices.
  if (bytes > capacity_) capacity_ = bytes * 2;
  // Fresh storage each flush, so the driver need not wait for the last draw.
  glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++calls_;
  vertices_.clear();
}

}  // namespace busker
