/*
 * Keeps an offscreen target and copies it into another framebuffer. Ensure leaves matching buffers
 * alone and otherwise has Make build them, first with a multisampled texture where the resolve
 * program can be used, then with a renderbuffer if that is refused. Whether colorTexture_ is set
 * afterwards decides how BlitTo resolves: by drawing with the program, or by a plain blit. The GL
 * calls need a current context, and Ensure must have succeeded before a copy.
 */
#include "backends/gl/GlFramebuffer.h"

#include <string>

namespace busker {

namespace {
// One triangle over the whole target; each pixel takes the mean of its samples.
const char* const kResolveVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* const kResolveFragment = R"(
uniform sampler2DMS uSource;
uniform int uSamples;
out vec4 fragColor;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < uSamples; ++i) sum += texelFetch(uSource, p, i);
  fragColor = sum / float(uSamples);
}
)";
}  // namespace

GlFramebuffer::~GlFramebuffer() {
  // Release keeps the resolve program and its vertex array for the next Ensure, so the array is
  // deleted here.
  Release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void GlFramebuffer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = colorTexture_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  samples_ = -1;
}

bool GlFramebuffer::Ensure(int width, int height, int samples) {
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
  Release();
  if (width <= 0 || height <= 0) return false;
  // A multisampled picture that our own program resolves, where the context
  // has such textures (desktop GL; ES 3.0 has none).
  const bool textured = samples > 1 && epoxy_is_desktop_gl() && ResolveProgram();
  // The size is recorded only after success, because Make starts with Release, which clears it;
  // after a failure the next call therefore tries again.
  if (Make(width, height, samples, textured) || (textured && Make(width, height, samples, false))) {
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
  }
  return false;
}

bool GlFramebuffer::Make(int width, int height, int samples, bool textured) {
  // Released before the binding is read: deleting a bound framebuffer puts the binding back to 0,
  // so prev cannot name the deleted one.
  Release();
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (textured) {
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colorTexture_);
    // Fixed sample positions: the depth buffer beside it is a renderbuffer.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, colorTexture_, 0);
  } else {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  if (!ok) Release();
  return ok;
}

bool GlFramebuffer::ResolveProgram() {
  // One attempt only: a refusal is remembered, so later calls do not compile again.
  if (resolveTried_) return resolveReady_;
  resolveTried_ = true;
  std::string error;
  resolveReady_ = resolve_.Build(kResolveVertex, kResolveFragment, error);
  GlShader::ReleaseCompiler();
  if (resolveReady_) {
    glGenVertexArrays(1, &emptyVao_);
    resolveSource_ = resolve_.Uniform("uSource");
    resolveSamples_ = resolve_.Uniform("uSamples");
  }
  return resolveReady_;
}

// Success is judged by the GL error state, so older errors are read off first, at most 16 so that
// a context which keeps reporting one cannot hold the loop.
bool GlFramebuffer::CopyAllTo(GLuint target) const {
  // Errors left from before are not this copy's.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // GL accepts only GL_NEAREST when depth or stencil is copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  const bool ok = glGetError() == GL_NO_ERROR;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  return ok;
}

void GlFramebuffer::BlitTo(GLuint target) const {
  if (!colorTexture_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width_, height_);
  // Any of these left on could drop or mix pixels of the covering triangle.
  for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_CULL_FACE}) glDisable(cap);
  resolve_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colorTexture_);
  glUniform1i(resolveSource_, 0);
  glUniform1i(resolveSamples_, samples_);
  // Core profiles refuse to draw without a vertex array, even though the shader reads no
  // attributes. From gl_VertexID 0, 1 and 2 it makes the corners (-1, -1), (3, -1) and (-1, 3),
  // which enclose the whole target.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

}  // namespace busker
