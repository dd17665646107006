#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace busker {

// A small RGBA picture drawn in code, with the handful of anti-aliased shapes
// the game's icons and bubbles are made of. Coordinates are in 0..1 of the
// picture's size, y down, so a drawing does not depend on its resolution.
class Picture {
 public:
  Picture(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<std::uint8_t>& rgba() const { return px_; }
  // Hands the pixels over (to the sprite library) instead of copying them.
  std::vector<std::uint8_t> TakeRgba() && { return std::move(px_); }
  glm::vec4 At(int x, int y) const;

  void Disc(glm::vec2 c, float r, glm::vec4 color);
  void Ring(glm::vec2 c, float r, float thickness, glm::vec4 color);
  void Ellipse(glm::vec2 c, glm::vec2 radii, glm::vec4 color);
  void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);
  void Rect(glm::vec2 min, glm::vec2 max, float cornerRadius, glm::vec4 color);
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
  // An arc of a circle from angle a0 to a1 (radians, 0 = right, clockwise on screen).
  void Arc(glm::vec2 c, float r, float a0, float a1, float thickness, glm::vec4 color);

 private:
  // Blends colour into every pixel by coverage from a signed distance (<0 inside).
  template <class F>
  void Fill(glm::vec2 lo, glm::vec2 hi, glm::vec4 color, F signedDistance);
  void Blend(int x, int y, glm::vec4 c, float coverage);

  int w_, h_;
  std::vector<std::uint8_t> px_;
};

}  // namespace busker
