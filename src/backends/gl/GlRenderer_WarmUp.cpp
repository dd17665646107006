#include <algorithm>

#include "backends/gl/GlRenderer.h"

namespace busker {

// A multisampled target of the window's size is some sixteen megabytes that
// the system hands out zeroed page by page on first touch, and its resolve a
// program to build; made and cleared once here, while the game is still being
// built, the first frame finds both ready. Drawing a speck of every state the
// frame uses would compile the frame's programs here too, but that takes
// longer than the building leaves, and on two cores it only moves the time.
bool GlRenderer::WarmUp(glm::ivec2 size, int samples) {
  if (!ready_ || size.x <= 0 || size.y <= 0) return false;
  if (!multisample) samples = 0;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::min(samples, static_cast<int>(most));
  const bool multisampled = samples > 1 && msaa_.Ensure(size.x, size.y, samples);
  if (multisampled) msaa_.Bind();
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glFinish();
  return true;
}

}  // namespace busker
