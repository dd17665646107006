/*
 * Turns boxes, wedges, cylinders and lumps into a plain list of flat-shaded triangles. Each shape
 * works out its corners in local space and hands them to Emit with a direction that counts as
 * outside; Emit moves them through the top of the placement stack, settles the winding and appends
 * them. Positions, normals and colours grow in step, three entries a triangle, and no corner is
 * shared between faces. A placement acts at the moment a triangle is added, so it touches only
 * what comes between its Push and its Pop.
 */
#include "content/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace busker {

namespace {
constexpr float kPi = 3.14159265358979f;

// A small, fixed hash: the same seed always nudges a lump the same way.
float Hash01(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // A float holds 24 bits exactly, so the result runs evenly from 0 to 1, both ends included.
  return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

// Apply and Emit read the top of the stack without checking, so it must never be empty.
MeshBuilder::MeshBuilder() { stack_.push_back(glm::mat4(1)); }

void MeshBuilder::Push(glm::vec3 offset, glm::quat rotation, glm::vec3 scale) {
  // Read from the right: a point is scaled, then turned, then moved, and only then goes through
  // the enclosing placement.
  glm::mat4 m = glm::translate(glm::mat4(1), offset) * glm::mat4_cast(rotation) *
                glm::scale(glm::mat4(1), scale);
  stack_.push_back(stack_.back() * m);
}

void MeshBuilder::Pop() {
  // The identity at the bottom stays, so a surplus Pop does nothing.
  if (stack_.size() > 1) stack_.pop_back();
}

glm::vec3 MeshBuilder::Apply(glm::vec3 p) const { return glm::vec3(stack_.back() * glm::vec4(p, 1)); }

void MeshBuilder::Emit(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 ca, glm::vec4 cb, glm::vec4 cc,
                       glm::vec3 outward) {
  a = Apply(a);
  b = Apply(b);
  c = Apply(c);
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  // The length is twice the placed area. Collapsed triangles are dropped here, before the
  // division, so shapes may pass them in freely.
  if (len < 1e-10f) return;
  n /= len;
  // The hint is in local space; a mirroring scale flips it with the points.
  glm::vec3 hint = glm::mat3(stack_.back()) * outward;
  // This dot has the sign of the local one times the placement's determinant, so uneven scaling
  // cannot mislead it and a mirroring one causes a swap. The colours must swap with their corners.
  if (glm::dot(n, hint) < 0) {
    std::swap(b, c);
    std::swap(cb, cc);
    n = -n;
  }
  mesh_.positions.insert(mesh_.positions.end(), {a, b, c});
  mesh_.normals.insert(mesh_.normals.end(), {n, n, n});
  mesh_.colors.insert(mesh_.colors.end(), {ca, cb, cc});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 ca, glm::vec4 cb,
                       glm::vec4 cc, glm::vec4 cd) {
  // Both halves take the first half's normal as their hint, so they face the same way and the
  // order of the corners decides which side is seen.
  glm::vec3 n = glm::cross(b - a, c - a);
  Emit(a, b, c, ca, cb, cc, n);
  Emit(a, c, d, ca, cc, cd, n);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
  Emit(a, b, c, color, color, color, glm::cross(b - a, c - a));
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size, glm::vec4 color, std::uint8_t skip) {
  glm::vec3 h = size * 0.5f;
  glm::vec3 lo = centre - h, hi = centre + h;
  // The corners only have to run round the rim, so that a to c is a diagonal; either direction
  // will do, because Emit turns each half towards n. Sizes must not be negative, or n would point
  // inwards.
  auto face = [&](Face f, glm::vec3 n, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    if (skip & f) return;
    Emit(a, b, c, color, color, color, n);
    Emit(a, c, d, color, color, color, n);
  };
  face(kLeft, {-1, 0, 0}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
  face(kRight, {1, 0, 0}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
  face(kBottom, {0, -1, 0}, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z});
  face(kTop, {0, 1, 0}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
  face(kFront, {0, 0, -1}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z});
  face(kBack, {0, 0, 1}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size, glm::vec4 sides, glm::vec4 top) {
  Box(centre, size, sides, kTop);
  glm::vec3 h = size * 0.5f;
  float y = centre.y + h.y;
  glm::vec3 a{centre.x - h.x, y, centre.z - h.z}, b{centre.x - h.x, y, centre.z + h.z},
      c{centre.x + h.x, y, centre.z + h.z}, d{centre.x + h.x, y, centre.z - h.z};
  Emit(a, b, c, top, top, top, {0, 1, 0});
  Emit(a, c, d, top, top, top, {0, 1, 0});
}

void MeshBuilder::Wedge(glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
  glm::vec3 h = size * 0.5f;
  float x0 = centre.x - h.x, x1 = centre.x + h.x, y0 = centre.y - h.y, y1 = centre.y + h.y;
  float z0 = centre.z - h.z, z1 = centre.z + h.z, zm = centre.z;
  auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 out) {
    Emit(a, b, c, color, color, color, out);
    Emit(a, c, d, color, color, color, out);
  };
  // Gable ends, the two slopes and the floor.
  Emit({x0, y0, z0}, {x0, y0, z1}, {x0, y1, zm}, color, color, color, {-1, 0, 0});
  Emit({x1, y0, z0}, {x1, y0, z1}, {x1, y1, zm}, color, color, color, {1, 0, 0});
  // The slope hints need only lie on the right side. For size (1, 2, 2) the true normal runs along
  // (0, 1, -2) and the hint is (0, 1, -1): their dot is 3, so the winding comes out right.
  face({x0, y0, z0}, {x1, y0, z0}, {x1, y1, zm}, {x0, y1, zm}, {0, h.z, -h.y});
  face({x0, y0, z1}, {x0, y1, zm}, {x1, y1, zm}, {x1, y0, z1}, {0, h.z, h.y});
  face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});
}

void MeshBuilder::Cylinder(glm::vec3 base, float r, float height, int sides, glm::vec4 color, float topR) {
  // With two sides d0 and d1 would be opposite, and normalising their zero sum below would give no
  // direction.
  if (sides < 3) sides = 3;
  if (topR < 0) topR = r;
  glm::vec3 top = base + glm::vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / sides, a1 = 2 * kPi * static_cast<float>(i + 1) / sides;
    glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    glm::vec3 out = glm::normalize(d0 + d1);
    glm::vec3 p0 = base + d0 * r, p1 = base + d1 * r, q0 = top + d0 * topR, q1 = top + d1 * topR;
    // The side hint is level even on a slope, which is enough while the height is positive. A zero
    // radius shrinks that end to a point, so its half of the side and its cap are left out: topR =
    // 0 gives a cone.
    if (r > 0) Emit(p0, p1, q1, color, color, color, out);
    if (topR > 0) Emit(p0, q1, q0, color, color, color, out);
    if (r > 0) Emit(base, p0, p1, color, color, color, {0, -1, 0});
    if (topR > 0) Emit(top, q0, q1, color, color, color, {0, 1, 0});
  }
}

void MeshBuilder::Lump(glm::vec3 centre, glm::vec3 radii, glm::vec4 color, std::uint32_t seed, float rough,
                       int detail) {
  // An octahedron split `detail` times: 32 faces at 1, plainly faceted.
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<glm::vec3> tris;
  // One x, one y and one z axis per face gives the eight sign combinations. Their windings differ,
  // which Emit evens out.
  for (int sx = 0; sx < 2; ++sx)
    for (int sy = 2; sy < 4; ++sy)
      for (int sz = 4; sz < 6; ++sz) tris.insert(tris.end(), {axes[sx], axes[sy], axes[sz]});
  for (int level = 0; level < detail; ++level) {
    std::vector<glm::vec3> next;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
      glm::vec3 a = tris[i], b = tris[i + 1], c = tris[i + 2];
      // Normalising puts the edge middles back on the unit ball, so each split makes the shape
      // rounder: 8, 32, then 128 faces.
      glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
      next.insert(next.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
    }
    tris.swap(next);
  }
  // The same corner must move the same way in every face that shares it.
  auto nudge = [&](glm::vec3 d) {
    // Rounding to thousandths gives a shared corner one key even if its computed values differ
    // slightly.
    glm::ivec3 k = glm::ivec3(glm::round(d * 1000.0f));
    // Unsigned, so the products wrap as a hash wants instead of overflowing.
    std::uint32_t h = seed * 2654435761U ^ static_cast<std::uint32_t>(k.x) * 73856093U ^
                      static_cast<std::uint32_t>(k.y) * 19349663U ^ static_cast<std::uint32_t>(k.z) * 83492791U;
    // The factor lies within 1 - rough and 1 + rough, so 0.18 gives 0.82 to 1.18. At 1 or more a
    // corner could reach the centre or pass through it.
    float f = 1 + rough * (Hash01(h) * 2 - 1);
    return centre + d * radii * f;
  };
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    glm::vec3 a = nudge(tris[i]), b = nudge(tris[i + 1]), c = nudge(tris[i + 2]);
    // Lower faces a shade darker: the crown's own shade without a light.
    float y = (tris[i].y + tris[i + 1].y + tris[i + 2].y) / 3;
    // The shade follows the unmoved directions, so the seed does not change it. An average y of
    // 1/3 gives 0.95 of the colour and -1/3 gives 0.90; alpha is kept.
    glm::vec4 col = glm::vec4(glm::vec3(color) * (0.85f + 0.15f * (y + 1) * 0.5f), color.a);
    Emit(a, b, c, col, col, col, (a + b + c) / 3.0f - centre);
  }
}

}  // namespace busker
