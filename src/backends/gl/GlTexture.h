#pragma once
#include <cstdint>

#include <epoxy/gl.h>

namespace busker {

// An RGBA texture (rows top first, as pictures are stored). Updating with the
// same size rewrites the pixels in place, which is what a playing video does
// every frame; a new size makes new storage.
class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  void Upload(int width, int height, const std::uint8_t* rgba);
  void Bind(int unit = 0) const;
  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace busker
