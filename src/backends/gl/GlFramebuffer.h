#pragma once
#include <epoxy/gl.h>

namespace busker {

// An offscreen target with a colour and a depth-and-stencil buffer, optionally
// multisampled. Used for anti-aliasing (draw here, resolve into the window)
// and for screenshots without a visible window.
class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer();
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // Makes (or remakes, when size or samples changed) the buffers. False when
  // the driver refuses the combination.
  bool Ensure(int width, int height, int samples);
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  // Copies (and resolves) the colour into another framebuffer of the same size.
  void BlitTo(GLuint target) const;
  GLuint id() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace busker
