/*
 * Builds the basic shapes that can be asked for by name, with Make choosing the builder. Round
 * shapes pass a profile of rings to Revolve, and the cylinder closes its ends with AddDisc; flat
 * ones are put together from AddQuad. The helpers fill positions, normals and uvs in step, one of
 * each per vertex, and wind triangles to face the way their normals point.
 */
#include "platform/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

namespace busker {

namespace {
constexpr float kPi = 3.14159265358979f;

// Corners go counter-clockwise seen from the side n points to; the quad is cut along a to c.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about y: profile points (radius, height, normal
// angle from the equator), joined ring to ring.
MeshData Revolve(const std::vector<glm::vec3>& profile, int segments) {
  // The profile must rise in y for the triangles to face outwards, and needs at least two rings,
  // since v divides by rings - 1.
  MeshData m;
  int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r) {
    // One vertex more than segments: the last lies where the first does but has u = 1, so the
    // texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      // max: cos at the poles comes out a hair below zero.
      float radius = std::max(0.0f, profile[r].x), y = profile[r].y, phi = profile[r].z;
      glm::vec3 dir(std::sin(a), 0, std::cos(a));
      m.positions.push_back(dir * radius + glm::vec3(0, y, 0));
      m.normals.push_back(glm::normalize(dir * std::cos(phi) + glm::vec3(0, std::sin(phi), 0)));
      m.uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1)});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 4 segments a row is 5 long: r = 1, s = 2 gives i = 7 and the triangles 7, 8, 13 and
      // 7, 13, 12.
      std::uint32_t i = r * row + s;
      m.indices.insert(m.indices.end(), {i, i + 1, i + row + 1, i, i + row + 1, i + row});
    }
  return m;
}

void AddDisc(MeshData& m, float y, float radius, int segments, bool up) {
  auto centre = static_cast<std::uint32_t>(m.positions.size());
  glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  // The disc gets vertices of its own, since the wall's rim has sideways normals.
  m.positions.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    m.positions.push_back({std::sin(a) * radius, y, std::cos(a) * radius});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s) {
    std::uint32_t a = centre + 1 + s, b = a + 1;
    // The angle runs from +z to +x, which is counter-clockwise from above, so a downward disc
    // swaps two corners.
    if (up)
      m.indices.insert(m.indices.end(), {centre, a, b});
    else
      m.indices.insert(m.indices.end(), {centre, b, a});
  }
}

void Append(MeshData& into, const MeshData& part) {
  auto base = static_cast<std::uint32_t>(into.positions.size());
  into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
  into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
  into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
  for (auto i : part.indices) into.indices.push_back(base + i);
}
}  // namespace

MeshData MeshPrimitives::Cube() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return m;
}

MeshData MeshPrimitives::Sphere(int segments, int rings) {
  std::vector<glm::vec3> profile;
  for (int r = 0; r <= rings; ++r) {
    float phi = -kPi / 2 + kPi * r / rings;
    profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), phi});
  }
  return Revolve(profile, segments);
}

MeshData MeshPrimitives::Cylinder(int segments) {
  // An angle of 0 at both rings keeps the wall's normals level; the shape is 2 high and 1 wide.
  MeshData m = Revolve({{0.5f, -1, 0}, {0.5f, 1, 0}}, segments);
  AddDisc(m, 1, 0.5f, segments, true);
  AddDisc(m, -1, 0.5f, segments, false);
  return m;
}

MeshData MeshPrimitives::Capsule(int segments, int capRings) {
  std::vector<glm::vec3> profile;
  for (int r = 0; r <= capRings; ++r) {
    float phi = -kPi / 2 + (kPi / 2) * r / capRings;
    profile.push_back({0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), phi});
  }
  // The equator comes twice, at y = -0.5 and y = 0.5, and joining those two rings makes the
  // straight wall.
  for (int r = 0; r <= capRings; ++r) {
    float phi = (kPi / 2) * r / capRings;
    profile.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), phi});
  }
  return Revolve(profile, segments);
}

MeshData MeshPrimitives::Quad() {
  MeshData m;
  AddQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
  // Seen from -z the picture reads left to right.
  m.uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  return m;
}

MeshData MeshPrimitives::Plane() {
  MeshData m;
  const int cells = 10;
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      float x0 = -5.0f + x, z0 = -5.0f + z;
      MeshData q;
      AddQuad(q, {x0, 0, z0 + 1}, {x0 + 1, 0, z0 + 1}, {x0 + 1, 0, z0}, {x0, 0, z0}, {0, 1, 0});
      // Replaces the quad's own 0 to 1 range, so that one picture spans all 100 cells: cell x = 3
      // covers u 0.3 to 0.4.
      q.uvs = {{x / 10.0f, (z + 1) / 10.0f},
               {(x + 1) / 10.0f, (z + 1) / 10.0f},
               {(x + 1) / 10.0f, z / 10.0f},
               {x / 10.0f, z / 10.0f}};
      Append(m, q);
    }
  return m;
}

// An unknown name returns false and leaves out as it was.
bool MeshPrimitives::Make(const std::string& name, MeshData& out) {
  if (name == "cube") out = Cube();
  else if (name == "sphere") out = Sphere();
  else if (name == "cylinder") out = Cylinder();
  else if (name == "capsule") out = Capsule();
  else if (name == "quad") out = Quad();
  else if (name == "plane") out = Plane();
  else return false;
  return true;
}

}  // namespace busker
