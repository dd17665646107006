/*
 * Checks that MeshBuilder's shapes face outward under a moved, turned and unevenly scaled
 * placement, and that placements nest and unwind. Each BuilderShape brings a function that adds
 * one shape and a point inside it. The shape test adds it between Push and Pop, then repeats the
 * same placement as a matrix to find where the inside point went, and measures each face against
 * that point.
 */
#include "content/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/MathUtil.h"

namespace busker {
namespace {

struct BuilderShape {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  glm::vec3 centre;  // inside the shape, for the outward check
  std::function<void(MeshBuilder&)> add;
};

class MeshBuilderShapes : public ::testing::TestWithParam<BuilderShape> {};

// Every face of a closed convex shape looks away from its inside, also when
// the shape is placed turned and scaled: the lighting and the renderer's
// facing rely on it.
TEST_P(MeshBuilderShapes, FacesLookOutward) {
  MeshBuilder b;
  // The uneven scale matters: normals that were merely multiplied by it would no longer stand
  // square to slanted faces.
  b.Push({3, 1, -2}, EulerDegrees(10, 35, 0), {1, 2, 0.5f});
  GetParam().add(b);
  b.Pop();
  const MeshData& m = b.mesh();
  ASSERT_TRUE(m.Valid());
  ASSERT_GT(b.triangleCount(), 3u);
  // Read from the right: a point is scaled, then turned, then moved. The numbers must match those
  // given to Push, or the inside point lands elsewhere and the outward check means nothing.
  glm::mat4 place = glm::translate(glm::mat4(1), glm::vec3(3, 1, -2)) * glm::mat4_cast(EulerDegrees(10, 35, 0)) *
                    glm::scale(glm::mat4(1), glm::vec3(1, 2, 0.5f));
  glm::vec3 inside = glm::vec3(place * glm::vec4(GetParam().centre, 1));
  // Corners are not shared between faces: every three positions in a row make one triangle, so t /
  // 3 is the face number.
  for (std::size_t t = 0; t < m.positions.size(); t += 3) {
    glm::vec3 c = (m.positions[t] + m.positions[t + 1] + m.positions[t + 2]) / 3.0f;
    // Points to the side the winding faces, with a length of twice the triangle's area. The sign
    // test can use it as it is; the comparison with the stored normal needs it normalized, and
    // 0.99 then allows about 8 degrees.
    glm::vec3 face = glm::cross(m.positions[t + 1] - m.positions[t], m.positions[t + 2] - m.positions[t]);
    EXPECT_GT(glm::dot(face, c - inside), 0) << GetParam().name << " face " << t / 3;
    EXPECT_GT(glm::dot(m.normals[t], glm::normalize(face)), 0.99f) << GetParam().name << " face " << t / 3;
  }
}

// The inside points need not be the middle: the wedge's lies low, and the cone's sits at 0.3 of
// its height. The cone is a Cylinder call ending in 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderShapes,
    ::testing::Values(
        BuilderShape{"Box", {1, 0.5f, 0}, [](MeshBuilder& b) { b.Box({1, 0.5f, 0}, {2, 1, 3}, {1, 0, 0, 1}); }},
        BuilderShape{"TwoColourBox", {0, 0, 0}, [](MeshBuilder& b) { b.Box({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}); }},
        BuilderShape{"Wedge", {0, -0.2f, 0}, [](MeshBuilder& b) { b.Wedge({0, 0, 0}, {2, 1, 1}, {1, 1, 1, 1}); }},
        BuilderShape{"Cylinder", {0, 0.5f, 0}, [](MeshBuilder& b) { b.Cylinder({0, 0, 0}, 0.5f, 1, 7, {1, 1, 1, 1}); }},
        BuilderShape{"Cone", {0, 0.3f, 0}, [](MeshBuilder& b) { b.Cylinder({0, 0, 0}, 0.5f, 1, 6, {1, 1, 1, 1}, 0); }},
        BuilderShape{"Lump", {0, 2, 0}, [](MeshBuilder& b) { b.Lump({0, 2, 0}, {1, 0.5f, 1}, {0, 1, 0, 1}, 9, 0.15f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, PopRestoresThePlacementAndColoursStayInTheVertices) {
  MeshBuilder b;
  b.Push({10, 0, 0});
  b.Push({0, 5, 0});
  b.Pop();
  b.Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2f, 0.4f, 0.6f, 1});
  b.Pop();
  b.Pop();  // one too many: the base placement stays
  b.Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1, 1});
  const MeshData& m = b.mesh();
  ASSERT_EQ(m.positions.size(), 6u);
  // Only the outer Push still applies here; had the inner one stayed, this corner would be at (10,
  // 5, 0).
  EXPECT_EQ(m.positions[0], glm::vec3(10, 0, 0));
  // Index 3 is the first corner of the second triangle, added after every placement was popped.
  EXPECT_EQ(m.positions[3], glm::vec3(0, 0, 0));
  EXPECT_EQ(m.colors[1], glm::vec4(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
}  // namespace busker
