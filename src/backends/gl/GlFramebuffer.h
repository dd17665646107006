#pragma once
#include <epoxy/gl.h>

#include "backends/gl/GlShader.h"

namespace busker {

// An offscreen target with a colour and a depth-and-stencil buffer, optionally
// multisampled. Used for anti-aliasing (draw here, resolve into the window)
// and for screenshots without a visible window. Where the context offers
// multisampled textures, the colour is one and our own small program
// resolves it: the software rasteriser builds the resolve of a blit anew at
// every start (its compiled programs are kept between runs only for shaders
// like ours), which cost the first frame a third of its time.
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
  // Copies (and resolves) the colour into another framebuffer of the same
  // size, and leaves that one bound. A resolve by program leaves blending,
  // depth, stencil, scissor and culling off and the viewport at this size.
  void BlitTo(GLuint target) const;
  // Copies colour, depth and stencil, unchanged, into another framebuffer of
  // the same size and formats (one without samples), and leaves that one
  // bound. False when the driver refused it (formats that differ).
  bool CopyAllTo(GLuint target) const;
  GLuint id() const { return fbo_; }
  // Lets go of the buffers; Ensure makes them again.
  void Release();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool Make(int width, int height, int samples, bool textured);
  // Built on first need; false when the driver refused it (a blit resolves then).
  bool ResolveProgram();
  GLuint fbo_ = 0, color_ = 0, colorTexture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  GlShader resolve_;
  GLuint emptyVao_ = 0;
  GLint resolveSource_ = -1, resolveSamples_ = -1;
  bool resolveTried_ = false, resolveReady_ = false;
};

}  // namespace busker
