#pragma once
#include <map>
#include <string>

#include <epoxy/gl.h>

namespace busker {

// One linked shader program. Sources are written once in the part of GLSL that
// OpenGL 3.3 core and OpenGL ES 3.0 share; the version line (and the ES
// precision line) is put in front at build time for the context at hand.
// Vertex inputs use fixed locations so meshes and batches bind without lookups.
class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // False with the compiler's words in error when either stage fails.
  bool Build(const std::string& vertexBody, const std::string& fragmentBody, std::string& error);
  void Use() const { glUseProgram(program_); }
  // Location of a uniform, looked up once.
  GLint Uniform(const char* name);
  GLuint id() const { return program_; }
  // Once the programs a renderer needs are built: the driver may let go of
  // its compiler's tables (Mesa keeps six megabytes of built-in functions for
  // the context's life otherwise). A later Build simply loads them again.
  static void ReleaseCompiler();

 private:
  GLuint program_ = 0;
  std::map<std::string, GLint> uniforms_;
};

}  // namespace busker
