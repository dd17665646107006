/*
 * Builds flat-shaded triangle meshes from simple solids and loose faces. The shape methods work
 * out corners in local space, with texture coordinates from 0 to 1 and a rough outward direction,
 * and pass them to Emit one triangle at a time. Emit applies the current frame, colour, texture
 * rectangle and bone, settles the winding and appends to the shared arrays, so that state must be
 * set before a shape is added. BeginShape comes first in each shape, and Open follows before any
 * triangle where the inside may be seen.
 */
#include "content/LowPolyMesh.h"

#include <algorithm>
#include <cmath>

namespace busker {

namespace {
constexpr float kPi = 3.14159265358979f;

// Two unit vectors perpendicular to d and to each other.
void Basis(glm::vec3 d, glm::vec3& e1, glm::vec3& e2) {
  // A helper parallel to d would make the cross product zero and normalize would give NaN, so
  // directions within about 26 degrees of vertical use x instead. d must be unit length, or e2
  // would not be.
  glm::vec3 helper = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  e1 = glm::normalize(glm::cross(helper, d));
  e2 = glm::cross(d, e1);
}
}  // namespace

glm::vec2 LowPolyMesh::Uv(glm::vec2 unit) const {
  // uv_ holds two opposite corners, xy for unit (0, 0) and zw for (1, 1): with (0.25, 0.5, 0.5,
  // 1), unit (0.5, 0.5) gives (0.375, 0.75).
  return {uv_.x + (uv_.z - uv_.x) * unit.x, uv_.y + (uv_.w - uv_.y) * unit.y};
}

void LowPolyMesh::Emit(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub,
                       glm::vec2 uc, glm::vec3 outward) {
  glm::vec3 wa = glm::vec3(frame_ * glm::vec4(a, 1)), wb = glm::vec3(frame_ * glm::vec4(b, 1)),
            wc = glm::vec3(frame_ * glm::vec4(c, 1));
  glm::vec3 n = glm::cross(wb - wa, wc - wa);
  float len = glm::length(n);
  // The length is twice the triangle's area. Returning before any insert keeps the arrays in step:
  // three entries per triangle, one in solid.
  if (len < 1e-10f) return;  // a corner that collapsed to nothing
  n /= len;
  glm::vec3 out = glm::mat3(frame_) * outward;
  // Callers need not care about winding: if the normal points against `outward`, two corners and
  // their texture coordinates swap together, which also covers a mirroring frame. `outward` only
  // has to lie on the correct side, not be exact.
  if (glm::dot(n, out) < 0) {
    std::swap(wb, wc);
    std::swap(ub, uc);
    n = -n;
  }
  mesh_.positions.insert(mesh_.positions.end(), {wa, wb, wc});
  mesh_.normals.insert(mesh_.normals.end(), {n, n, n});
  mesh_.colors.insert(mesh_.colors.end(), {color_, color_, color_});
  mesh_.uvs.insert(mesh_.uvs.end(), {Uv(ua), Uv(ub), Uv(uc)});
  bones_.insert(bones_.end(), {bone_, bone_, bone_});
  // The flag is read as each triangle is written, so Open has to come before Emit.
  mesh_.solid.push_back(shapeOpen_ ? 0 : 1);
}

void LowPolyMesh::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
  BeginShape();
  Open();
  // With no direction given, the corner order decides: counter-clockwise as seen from the front.
  if (glm::dot(outward, outward) == 0) outward = glm::cross(b - a, c - a);
  Emit(a, b, c, {0, 0}, {1, 0}, {0.5f, 1}, outward);
}

void LowPolyMesh::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
  BeginShape();
  Open();
  // One direction serves both halves, which share the a-c diagonal, so the corners must go round
  // the outline in order.
  glm::vec3 n = glm::dot(outward, outward) == 0 ? glm::cross(b - a, c - a) : outward;
  Emit(a, b, c, {0, 0}, {1, 0}, {1, 1}, n);
  Emit(a, c, d, {0, 0}, {1, 1}, {0, 1}, n);
}

void LowPolyMesh::RoundBox(glm::vec3 centre, glm::vec3 size, float round) {
  BeginShape();
  // Six faces, a bevel along each of the twelve edges, a triangle at each of
  // the eight corners: 44 triangles, the fewest a rounded box reads with.
  const glm::vec3 half = size * 0.5f;
  // A bevel cannot exceed half the thinnest side: size (1, 0.4, 0.2) with round 0.15 gives r = 0.1
  // and in = (0.4, 0.1, 0). Faces left without width are dropped by Emit. Sizes must not be
  // negative, as clamp needs an upper bound of at least 0.
  float r = std::clamp(round, 0.0f, std::min({half.x, half.y, half.z}));
  // A bevel of a few millimetres is under a pixel from where the street is
  // seen: such a box is drawn sharp, its faces alone (12 triangles).
  if (r < kSharpBevel) r = 0;
  const glm::vec3 in = half - glm::vec3(r);
  // A point with its coordinate on each axis either on the face (1) or where
  // the bevel starts (0), on the side `sign` gives.
  auto at = [&](glm::ivec3 sign, glm::bvec3 onFace) {
    glm::vec3 p;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<float>(sign[k]) * (onFace[k] ? half[k] : in[k]);
    return centre + p;
  };
  auto uvOf = [&](glm::vec3 p, int j, int l) {
    glm::vec3 q = p - centre;
    // Measured against the full half size, so bevelled faces leave a margin: half 0.5 and in 0.4
    // run from 0.1 to 0.9. A side without thickness takes 0.5 instead of dividing by zero.
    return glm::vec2(half[j] > 0 ? (q[j] / half[j] + 1) * 0.5f : 0.5f, half[l] > 0 ? (q[l] / half[l] + 1) * 0.5f : 0.5f);
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int j = (axis + 1) % 3, l = (axis + 2) % 3;
    for (int s = -1; s <= 1; s += 2) {
      glm::ivec3 c[4];
      const int dj[4] = {-1, 1, 1, -1}, dl[4] = {-1, -1, 1, 1};
      glm::vec3 p[4];
      for (int k = 0; k < 4; ++k) {
        c[k][axis] = s;
        c[k][j] = dj[k];
        c[k][l] = dl[k];
        // Only the coordinate along `axis` lies on the face; the other two stop where the bevels
        // start.
        glm::bvec3 face(false);
        face[axis] = true;
        p[k] = at(c[k], face);
      }
      glm::vec3 out(0);
      out[axis] = static_cast<float>(s);
      Emit(p[0], p[1], p[2], uvOf(p[0], j, l), uvOf(p[1], j, l), uvOf(p[2], j, l), out);
      Emit(p[0], p[2], p[3], uvOf(p[0], j, l), uvOf(p[2], j, l), uvOf(p[3], j, l), out);
    }
    if (r == 0) continue;
    // The bevels along the edges parallel to `axis`.
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sl = -1; sl <= 1; sl += 2) {
        // The edge's two ends, each with one point on the j face and one on the l face. Along
        // `axis` both stop at the bevel start, leaving room for the corner triangles.
        glm::ivec3 lo(0), hi(0);
        lo[axis] = -1;
        hi[axis] = 1;
        lo[j] = hi[j] = sj;
        lo[l] = hi[l] = sl;
        glm::bvec3 onJ(false), onL(false);
        onJ[j] = true;
        onL[l] = true;
        glm::vec3 a0 = at(lo, onJ), a1 = at(hi, onJ), b1 = at(hi, onL), b0 = at(lo, onL);
        glm::vec3 out(0);
        out[j] = static_cast<float>(sj);
        out[l] = static_cast<float>(sl);
        Emit(a0, a1, b1, {0, 0}, {1, 0}, {1, 1}, out);
        Emit(a0, b1, b0, {0, 0}, {1, 1}, {0, 1}, out);
      }
  }
  for (int sx = -1; sx <= 1 && r > 0; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2)
      for (int sz = -1; sz <= 1; sz += 2) {
        glm::ivec3 c(sx, sy, sz);
        // One point on each of the three faces that meet at this corner.
        glm::vec3 a = at(c, {true, false, false}), b = at(c, {false, true, false}), d = at(c, {false, false, true});
        Emit(a, b, d, {0, 0}, {1, 0}, {0.5f, 1}, glm::vec3(c));
      }
}

void LowPolyMesh::Tube(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, bool domeA,
                       bool domeB) {
  // An end without a dome still gets a flat cap below, so the tube is a
  // closed solid either way and its backs may be skipped.
  BeginShape();
  glm::vec3 axis = b - a;
  float len = glm::length(axis);
  // Coinciding ends give no direction, so nothing is added, not even domes.
  if (len < 1e-6f) return;
  glm::vec3 d = axis / len, e1, e2;
  Basis(d, e1, e2);
  // Rings from the a end to the b end: (distance along, radius).
  std::vector<glm::vec2> rings;
  // A dome is one ring and a tip, a little flatter than a half ball: radius 0.1 puts the ring
  // 0.062 beyond the end with radius 0.072, and the tip at 0.092.
  if (domeA) rings.push_back({-0.62f * ra, 0.72f * ra});
  rings.push_back({0, ra});
  rings.push_back({len, rb});
  if (domeB) rings.push_back({len + 0.62f * rb, 0.72f * rb});
  const glm::vec3 tipA = a - d * (domeA ? 0.92f * ra : 0.0f);
  const glm::vec3 tipB = a + d * (len + (domeB ? 0.92f * rb : 0.0f));
  const float total = std::max(glm::length(tipB - tipA), 1e-6f);
  auto point = [&](const glm::vec2& ring, int s) {
    float ang = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
    return a + d * ring.x + (e1 * std::cos(ang) + e2 * std::sin(ang)) * ring.y;
  };
  // v runs from tip to tip: for length 1, radii 0.1 and both ends domed, total is 1.184 and the a
  // end sits at 0.092 / 1.184, about 0.078.
  auto vOf = [&](float along) { return (along + glm::dot(a - tipA, d)) / total; };
  const glm::vec3 mid = (tipA + tipB) * 0.5f;
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < sides; ++s) {
      glm::vec3 p0 = point(rings[r], s), p1 = point(rings[r], s + 1);
      glm::vec3 p2 = point(rings[r + 1], s + 1), p3 = point(rings[r + 1], s);
      // The last strip ends at u = 1 rather than going back to 0, so the texture does not run
      // backwards across the seam.
      float u0 = static_cast<float>(s) / sides, u1 = static_cast<float>(s + 1) / sides;
      float v0 = vOf(rings[r].x), v1 = vOf(rings[r + 1].x);
      glm::vec3 out = (p0 + p1 + p2 + p3) * 0.25f - (a + d * ((rings[r].x + rings[r + 1].x) * 0.5f));
      Emit(p0, p1, p2, {u0, v0}, {u1, v0}, {u1, v1}, out);
      Emit(p0, p2, p3, {u0, v0}, {u1, v1}, {u0, v1}, out);
    }
  // The end caps close on a tip (domed) or a flat centre.
  for (int s = 0; s < sides; ++s) {
    float u0 = static_cast<float>(s) / sides, u1 = static_cast<float>(s + 1) / sides;
    glm::vec3 a0 = point(rings.front(), s), a1 = point(rings.front(), s + 1);
    Emit(tipA, a0, a1, {(u0 + u1) * 0.5f, 0}, {u0, vOf(rings.front().x)}, {u1, vOf(rings.front().x)},
         (tipA + a0 + a1) / 3.0f - mid);
    glm::vec3 b0 = point(rings.back(), s), b1 = point(rings.back(), s + 1);
    Emit(tipB, b0, b1, {(u0 + u1) * 0.5f, 1}, {u0, vOf(rings.back().x)}, {u1, vOf(rings.back().x)},
         (tipB + b0 + b1) / 3.0f - mid);
  }
}

void LowPolyMesh::Ball(glm::vec3 centre, glm::vec3 radii, int sides, int rings) {
  BallPart(centre, radii, sides, rings, nullptr);
}

void LowPolyMesh::BallPart(glm::vec3 centre, glm::vec3 radii, int sides, int rings,
                           const std::function<bool(glm::vec3)>& keep) {
  BeginShape();
  // Left-out quads can expose the inside, so a filtered ball counts as open even if keep accepts
  // them all.
  if (keep) Open();
  auto unit = [&](int ring, int s) {
    float lat = kPi * static_cast<float>(ring) / static_cast<float>(rings) - kPi / 2;
    float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
    return glm::vec3(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
  };
  // Rows go from the bottom pole to the top. 8 sides and 4 rings give 48 triangles: 8 in each pole
  // row, 16 in each of the two between. rings must be at least 2, as a single row would emit
  // nothing.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sides; ++s) {
      glm::vec3 n0 = unit(r, s), n1 = unit(r, s + 1), n2 = unit(r + 1, s + 1), n3 = unit(r + 1, s);
      // keep gets the quad's middle as a direction on the unit sphere, before radii and frame
      // apply, and decides on the quad as a whole.
      if (keep && !keep(glm::normalize(n0 + n1 + n2 + n3))) continue;
      glm::vec3 p0 = centre + radii * n0, p1 = centre + radii * n1, p2 = centre + radii * n2,
                p3 = centre + radii * n3;
      float u0 = static_cast<float>(s) / sides, u1 = static_cast<float>(s + 1) / sides;
      float v0 = static_cast<float>(r) / rings, v1 = static_cast<float>(r + 1) / rings;
      glm::vec3 out = (p0 + p1 + p2 + p3) * 0.25f - centre;
      // The quads at the poles have one corner twice: one triangle each.
      if (r > 0) Emit(p0, p1, p2, {u0, v0}, {u1, v0}, {u1, v1}, out);
      if (r + 1 < rings) Emit(p0, p2, p3, {u0, v0}, {u1, v1}, {u0, v1}, out);
    }
}

void LowPolyMesh::Cone(glm::vec3 base, float r0, float r1, float height, int sides, bool capBottom,
                       bool capTop) {
  BeginShape();
  // An end with a radius but no cap leaves a hole through which the inside shows.
  if ((!capBottom && r0 > 1e-6f) || (!capTop && r1 > 1e-6f)) Open();
  auto point = [&](float r, float y, int s) {
    float ang = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
    return base + glm::vec3(std::sin(ang) * r, y, std::cos(ang) * r);
  };
  const glm::vec3 mid = base + glm::vec3(0, height * 0.5f, 0);
  for (int s = 0; s < sides; ++s) {
    float u0 = static_cast<float>(s) / sides, u1 = static_cast<float>(s + 1) / sides;
    glm::vec3 p0 = point(r0, 0, s), p1 = point(r0, 0, s + 1);
    glm::vec3 p2 = point(r1, height, s + 1), p3 = point(r1, height, s);
    glm::vec3 out = (p0 + p1 + p2 + p3) * 0.25f - mid;
    out.y = 0;
    if (r1 > 1e-6f) Emit(p0, p1, p2, {u0, 0}, {u1, 0}, {u1, 1}, out);
    Emit(p0, p2, p3, {u0, 0}, {u1, 1}, {u0, 1}, out);
    if (capBottom && r0 > 1e-6f) Emit(base, p0, p1, {0.5f, 0.5f}, {u0, 0}, {u1, 0}, {0, -1, 0});
    glm::vec3 top = base + glm::vec3(0, height, 0);
    if (capTop && r1 > 1e-6f) Emit(top, p3, p2, {0.5f, 0.5f}, {u0, 1}, {u1, 1}, {0, 1, 0});
  }
}

void LowPolyMesh::Bowl(glm::vec3 base, float r0, float r1, float height, float wall, int sides) {
  BeginShape();
  auto point = [&](float r, float y, int s) {
    float ang = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
    return base + glm::vec3(std::sin(ang) * r, y, std::cos(ang) * r);
  };
  // The inside is the outside less the wall: r0 0.1, r1 0.15 and wall 0.02 give 0.08 and 0.13. If
  // i0 reaches 0, the inner floor collapses and Emit drops it.
  const float i0 = std::max(0.0f, r0 - wall), i1 = std::max(0.0f, r1 - wall);
  for (int s = 0; s < sides; ++s) {
    float u0 = static_cast<float>(s) / sides, u1 = static_cast<float>(s + 1) / sides;
    // Half a step past s, so the direction points through the middle of the flat side.
    float ang = 2 * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(sides);
    glm::vec3 radial(std::sin(ang), 0, std::cos(ang));
    // Outer wall, rim, inner wall, inner floor, outer floor.
    glm::vec3 o0 = point(r0, 0, s), o1 = point(r0, 0, s + 1), o2 = point(r1, height, s + 1),
              o3 = point(r1, height, s);
    Emit(o0, o1, o2, {u0, 0}, {u1, 0}, {u1, 1}, radial);
    Emit(o0, o2, o3, {u0, 0}, {u1, 1}, {u0, 1}, radial);
    // The inner wall starts on top of a floor as thick as the wall, so height must be greater than
    // wall.
    glm::vec3 n0 = point(i0, wall, s), n1 = point(i0, wall, s + 1), n2 = point(i1, height, s + 1),
              n3 = point(i1, height, s);
    Emit(o3, o2, n2, {u0, 1}, {u1, 1}, {u1, 0.9f}, {0, 1, 0});
    Emit(o3, n2, n3, {u0, 1}, {u1, 0.9f}, {u0, 0.9f}, {0, 1, 0});
    // The inner wall faces the axis, hence the minus.
    Emit(n0, n1, n2, {u0, 0}, {u1, 0}, {u1, 1}, -radial);
    Emit(n0, n2, n3, {u0, 0}, {u1, 1}, {u0, 1}, -radial);
    glm::vec3 floorIn = base + glm::vec3(0, wall, 0);
    Emit(floorIn, n0, n1, {0.5f, 0.5f}, {u0, 0}, {u1, 0}, {0, 1, 0});
    Emit(base, o0, o1, {0.5f, 0.5f}, {u0, 0}, {u1, 0}, {0, -1, 0});
  }
}

}  // namespace busker
