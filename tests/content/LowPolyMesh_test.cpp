#include "content/LowPolyMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace busker {
namespace {

// Every facet of a closed convex shape must look away from its middle, or the
// renderer lights it from inside.
struct ShapeCase {
  std::string name;
  std::function<void(LowPolyMesh&)> make;
  glm::vec3 middle;
};
class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, FacetsLookOutwardAndEveryVertexHasItsTags) {
  LowPolyMesh m;
  m.SetBone(3);
  m.SetColor({0.2f, 0.4f, 0.6f, 1});
  m.SetUvRegion({0.5f, 0.25f, 1, 0.5f});
  GetParam().make(m);
  const MeshData& d = m.mesh();
  ASSERT_GT(d.triangleCount(), 4u);
  ASSERT_TRUE(d.Valid());
  EXPECT_TRUE(d.closed) << "a closed shape may have its backs left undrawn";
  ASSERT_EQ(m.bones().size(), d.positions.size());
  for (std::size_t i = 0; i < d.positions.size(); i += 3) {
    glm::vec3 mid = (d.positions[i] + d.positions[i + 1] + d.positions[i + 2]) / 3.0f;
    glm::vec3 face = glm::cross(d.positions[i + 1] - d.positions[i], d.positions[i + 2] - d.positions[i]);
    EXPECT_GT(glm::dot(d.normals[i], mid - GetParam().middle), 0) << "facet " << i / 3;
    EXPECT_GT(glm::dot(face, d.normals[i]), 0) << "winding disagrees with the normal, facet " << i / 3;
  }
  for (std::size_t i = 0; i < d.positions.size(); ++i) {
    EXPECT_EQ(m.bones()[i], 3);
    EXPECT_EQ(d.colors[i], glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_GE(d.uvs[i].x, 0.5f - 1e-6f);
    EXPECT_LE(d.uvs[i].y, 0.5f + 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Shapes,
    ::testing::Values(
        ShapeCase{"RoundBox", [](LowPolyMesh& m) { m.RoundBox({1, 2, 3}, {0.4f, 0.2f, 0.3f}, 0.05f); }, {1, 2, 3}},
        ShapeCase{"PlainBox", [](LowPolyMesh& m) { m.RoundBox({0, 0, 0}, {1, 1, 1}, 0); }, {0, 0, 0}},
        ShapeCase{"Tube", [](LowPolyMesh& m) { m.Tube({0, 0, 0}, {0.3f, -0.4f, 0.1f}, 0.06f, 0.04f); },
                  {0.15f, -0.2f, 0.05f}},
        // A sleeve or trouser leg: flat caps instead of domes still close it.
        ShapeCase{"FlatEndedTube",
                  [](LowPolyMesh& m) { m.Tube({0, 0, 0}, {0, -0.3f, 0}, 0.06f, 0.05f, 7, false, false); },
                  {0, -0.15f, 0}},
        ShapeCase{"HalfDomedTube",
                  [](LowPolyMesh& m) { m.Tube({0, 0, 0}, {0, -0.03f, 0}, 0.05f, 0.05f, 8, true, false); },
                  {0, -0.015f, 0}},
        ShapeCase{"Ball", [](LowPolyMesh& m) { m.Ball({0, 1, 0}, {0.1f, 0.12f, 0.11f}); }, {0, 1, 0}},
        ShapeCase{"Frustum", [](LowPolyMesh& m) { m.Cone({0, 0, 0}, 0.2f, 0.1f, 0.3f); }, {0, 0.15f, 0}},
        ShapeCase{"Turned",
                  [](LowPolyMesh& m) {
                    m.SetFrame(glm::mat4_cast(glm::angleAxis(1.0f, glm::normalize(glm::vec3(1, 2, 3)))));
                    m.RoundBox({0, 0, 0}, {0.3f, 0.5f, 0.2f}, 0.06f);
                  },
                  {0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(LowPolyMeshTest, BallPartKeepsOnlyTheFacetsAsked) {
  LowPolyMesh whole, top;
  whole.Ball({0, 0, 0}, glm::vec3(1), 8, 6);
  top.BallPart({0, 0, 0}, glm::vec3(1), 8, 6, [](glm::vec3 n) { return n.y > 0; });
  EXPECT_EQ(top.triangleCount() * 2, whole.triangleCount());
  for (const glm::vec3& p : top.mesh().positions) EXPECT_GE(p.y, -1e-6f);
}

// The renderer leaves out the backs of closed meshes: one open piece makes
// the whole mesh open, or one would see through it from behind; the solid
// pieces beside it keep their triangles marked as solid.
TEST(LowPolyMeshTest, AnOpenPieceMakesTheMeshOpen) {
  const std::pair<const char*, std::function<void(LowPolyMesh&)>> open[] = {
      {"half a ball", [](LowPolyMesh& m) { m.BallPart({0, 0, 0}, glm::vec3(1), 8, 6, [](glm::vec3 n) { return n.y > 0; }); }},
      {"uncapped tube", [](LowPolyMesh& m) { m.Cone({0, 0, 0}, 0.2f, 0.1f, 0.3f, 8, false, false); }},
  };
  for (const auto& [what, make] : open) {
    LowPolyMesh m;
    m.RoundBox({0, 0, 0}, {1, 1, 1}, 0);
    ASSERT_TRUE(m.mesh().closed);
    make(m);
    EXPECT_FALSE(m.mesh().closed) << what;
    EXPECT_FALSE(m.mesh().Faceted().closed) << what;
    const MeshData& d = m.mesh();
    ASSERT_EQ(d.solid.size(), d.triangleCount()) << what;
    EXPECT_TRUE(d.Valid()) << what;
    // The box came first: its 12 triangles, and no others.
    for (std::size_t t = 0; t < d.triangleCount(); ++t) EXPECT_EQ(d.solidAt(t), t < 12) << what << " triangle " << t;
    // Another solid after the open piece is marked solid again.
    m.Ball({3, 0, 0}, glm::vec3(1), 6, 4);
    EXPECT_TRUE(m.mesh().solidAt(m.triangleCount() - 1)) << what;
    EXPECT_FALSE(m.mesh().solidAt(12)) << what;
  }
}

}  // namespace
}  // namespace busker
