/*
 * Rasterises shapes into an 8-bit RGBA buffer. Each shape gives Fill a bounding box and a signed
 * distance function, Fill turns the distance at a pixel's centre into coverage, and Blend lays the
 * colour over what is already there. The order of calls is therefore the layering: a later shape
 * covers an earlier one.
 */
#include "content/Picture.h"

#include <algorithm>
#include <cmath>

namespace busker {

// Every byte starts at zero, so an unpainted pixel stays fully transparent.
Picture::Picture(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h * 4), 0) {}

// Does no bounds check, unlike Blend: x and y must lie inside the picture.
glm::vec4 Picture::At(int x, int y) const {
  const std::uint8_t* p = &px_[static_cast<std::size_t>((y * w_ + x) * 4)];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Picture::Blend(int x, int y, glm::vec4 c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
  std::uint8_t* p = &px_[static_cast<std::size_t>((y * w_ + x) * 4)];
  float a = c.a * std::min(coverage, 1.0f);
  float da = p[3] / 255.0f;
  float oa = a + da * (1 - a);
  for (int i = 0; i < 3; ++i) {
    float dc = p[i] / 255.0f;
    // Colours are stored without alpha multiplied in, so the sum is divided by the resulting
    // alpha. Half-transparent white over opaque black gives oa = 1 and oc = 0.5, stored as 128.
    float oc = oa > 0 ? (c[i] * a + dc * da * (1 - a)) / oa : 0;
    p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(oc, 0.0f, 1.0f) * 255));
  }
  p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
}

template <class F>
void Picture::Fill(glm::vec2 lo, glm::vec2 hi, glm::vec4 color, F sd) {
  float px = 1.0f / static_cast<float>(std::max(w_, h_));
  int x0 = std::max(0, static_cast<int>(std::floor((lo.x - px) * w_)));
  int x1 = std::min(w_ - 1, static_cast<int>(std::ceil((hi.x + px) * w_)));
  int y0 = std::max(0, static_cast<int>(std::floor((lo.y - px) * h_)));
  int y1 = std::min(h_ - 1, static_cast<int>(std::ceil((hi.y + px) * h_)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      glm::vec2 p((x + 0.5f) / w_, (y + 0.5f) / h_);
      float d = sd(p) / px;  // in pixels
      // A centre exactly on the edge gets half coverage; half a pixel inside gives full, half a
      // pixel outside none.
      Blend(x, y, color, 0.5f - d);
    }
}

void Picture::Disc(glm::vec2 c, float r, glm::vec4 color) {
  Fill(c - r, c + r, color, [&](glm::vec2 p) { return glm::length(p - c) - r; });
}

void Picture::Ring(glm::vec2 c, float r, float t, glm::vec4 color) {
  Fill(c - r - t, c + r + t, color, [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - t * 0.5f; });
}

void Picture::Ellipse(glm::vec2 c, glm::vec2 radii, glm::vec4 color) {
  Fill(c - radii, c + radii, color, [&](glm::vec2 p) {
    glm::vec2 q = (p - c) / radii;
    // Zero exactly on the outline; elsewhere the smaller radius scales it to an approximate
    // distance.
    return (glm::length(q) - 1) * std::min(radii.x, radii.y);
  });
}

void Picture::Line(glm::vec2 a, glm::vec2 b, float t, glm::vec4 color) {
  Fill(glm::min(a, b) - t, glm::max(a, b) + t, color, [&](glm::vec2 p) {
    glm::vec2 ab = b - a;
    // Clamping to the segment rounds the ends, and the tiny floor avoids dividing by zero when a
    // equals b.
    float h = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - a - ab * h) - t * 0.5f;
  });
}

void Picture::Rect(glm::vec2 mn, glm::vec2 mx, float r, glm::vec4 color) {
  glm::vec2 c = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
  Fill(mn, mx, color, [&](glm::vec2 p) {
    // Shrinks the box by r, then grows it back by r, which rounds the corners.
    glm::vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

void Picture::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  auto edge = [](glm::vec2 p, glm::vec2 e0, glm::vec2 e1) {
    glm::vec2 e = e1 - e0, n = glm::normalize(glm::vec2(e.y, -e.x));
    return glm::dot(p - e0, n);
  };
  float orient = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (orient > 0) std::swap(b, c);  // edges wound so the inside is on their right
  Fill(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), color, [&](glm::vec2 p) {
    return -std::min({edge(p, a, b), edge(p, b, c), edge(p, c, a)});
  });
}

void Picture::Arc(glm::vec2 c, float r, float a0, float a1, float t, glm::vec4 color) {
  const int steps = 24;
  for (int i = 0; i < steps; ++i) {
    float u0 = a0 + (a1 - a0) * static_cast<float>(i) / steps;
    float u1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / steps;
    Line(c + r * glm::vec2(std::cos(u0), std::sin(u0)), c + r * glm::vec2(std::cos(u1), std::sin(u1)), t, color);
  }
}

}  // namespace busker
