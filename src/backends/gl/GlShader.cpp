#include "backends/gl/GlShader.h"

#include <vector>

namespace busker {

namespace {
// ES wants the fragment stage to name its float precision. Medium is what
// colours need and what a phone's GPU runs fastest, in 16 bits on many; the
// vertex stage keeps ES's default, high, for positions (medium there makes the
// street's thin layers fight for depth).
std::string Header(GLenum stage) {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  if (stage == GL_FRAGMENT_SHADER) return "#version 300 es\nprecision mediump float;\n";
  return "#version 300 es\n";
}

GLuint Compile(GLenum stage, const std::string& body, std::string& error) {
  std::string src = Header(stage) + body;
  GLuint s = glCreateShader(stage);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(len > 0 ? len : 1);
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& vertexBody, const std::string& fragmentBody,
                     std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(len > 0 ? len : 1);
    glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  uniforms_.clear();
  return true;
}

void GlShader::ReleaseCompiler() {
  // Core from OpenGL 4.1 and in every ES; a 3.3 context has it only with
  // the ES 2 compatibility extension.
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
    glReleaseShaderCompiler();
}

GLint GlShader::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  uniforms_[name] = loc;
  return loc;
}

}  // namespace busker
