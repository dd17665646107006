#pragma once
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace busker {

// Collects textured, coloured triangles (user interface, sprites, particles)
// and draws them with as few calls as the order allows: a change of texture
// or of transform flushes what was gathered, so drawing order is kept exactly.
class GlBatch {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  GlBatch() = default;
  ~GlBatch();
  GlBatch(const GlBatch&) = delete;
  GlBatch& operator=(const GlBatch&) = delete;

  // The program must have a mat4 uMvp and a sampler uTex at unit 0.
  void Begin(GLuint program, GLint mvpLocation, const glm::mat4& mvp);
  void Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c);
  // Corners in order round the quad (bottom left, bottom right, top right, top left).
  void Quad(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void Flush();
  int drawCalls() const { return calls_; }
  void ResetCounters() { calls_ = 0; }

 private:
  void Use(GLuint texture);
  GLuint vao_ = 0, vbo_ = 0;
  GLsizeiptr capacity_ = 0;
  GLuint texture_ = 0;
  std::vector<Vertex> vertices_;
  int calls_ = 0;
};

}  // namespace busker
