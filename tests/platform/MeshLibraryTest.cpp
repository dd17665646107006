#include "platform/MeshLibrary.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "platform/MeshPrimitives.h"

namespace busker {
namespace {

class BuiltInMesh : public ::testing::TestWithParam<const char*> {};

// Lighting takes the side a triangle winds towards as its front, so every
// triangle must wind towards the normals its vertices carry.
TEST_P(BuiltInMesh, WindsTowardsItsNormals) {
  MeshLibrary lib;
  MeshLibrary::Entry e = lib.Find(GetParam());
  ASSERT_TRUE(e.data);
  const MeshData& m = *e.data;
  ASSERT_TRUE(m.Valid());
  ASSERT_GT(m.triangleCount(), 0u);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::length(face) < 1e-6f) continue;  // the pole of a sphere: no area
    EXPECT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0) << "triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, BuiltInMesh,
                         ::testing::Values("cube", "sphere", "cylinder", "quad", "plane", "capsule"), ::busker::test::CaseName{});

TEST(MeshLibraryTest, ContentMeshesTakeTheirNameAndANewRevision) {
  MeshLibrary lib;
  EXPECT_FALSE(lib.Find("cup").data);
  MeshData tri;
  tri.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  ASSERT_TRUE(lib.Register("cup", tri));
  auto first = lib.Find("cup");
  ASSERT_TRUE(first.data);
  ASSERT_TRUE(lib.Register("cup", tri));
  EXPECT_NE(lib.Find("cup").revision, first.revision);
  // A content mesh may stand in for a built-in one.
  ASSERT_TRUE(lib.Register("cube", tri));
  EXPECT_EQ(lib.Find("cube").data->positions.size(), 3u);
}

TEST(MeshLibraryTest, RefusesBrokenMeshesAndKeepsTheOldOne) {
  MeshLibrary lib;
  MeshData good;
  good.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  good.indices = {0, 1, 2};
  ASSERT_TRUE(lib.Register("sign", good));
  MeshData outOfRange = good;
  outOfRange.indices = {0, 1, 3};
  MeshData colours = good;
  colours.colors = {{1, 1, 1, 1}};
  MeshData loose;
  loose.positions = {{0, 0, 0}, {1, 0, 0}};
  for (const MeshData& bad : {outOfRange, colours, loose}) EXPECT_FALSE(lib.Register("sign", bad));
  EXPECT_EQ(lib.Find("sign").data->indices, good.indices);
}

TEST(MeshLibraryTest, EditRewritesVerticesInPlaceAndKeepsTheLayout) {
  MeshLibrary lib;
  EXPECT_TRUE(lib.Edit("arm").positions.empty());
  MeshData tri;
  tri.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  tri.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  tri.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  ASSERT_TRUE(lib.Register("arm", tri));
  const MeshLibrary::Entry before = lib.Find("arm");  // a renderer still drawing it

  MeshLibrary::Vertices v = lib.Edit("arm");
  ASSERT_EQ(v.positions.size(), 3u);
  ASSERT_EQ(v.normals.size(), 3u);
  v.positions[2] = {0, 2, 0};
  v.normals[2] = {0, 1, 0};
  MeshLibrary::Entry after = lib.Find("arm");
  EXPECT_NE(after.revision, before.revision);
  EXPECT_EQ(after.layout, before.layout);
  EXPECT_EQ(after.data->positions[2], glm::vec3(0, 2, 0));
  EXPECT_EQ(after.data->normals[2], glm::vec3(0, 1, 0));
  EXPECT_EQ(after.data->colors, tri.colors);
  EXPECT_EQ(before.data->positions[2], glm::vec3(0, 1, 0)) << "an entry found before keeps its data";

  // Once nobody else holds it, the same data is rewritten, no copy.
  const MeshData* held = after.data.get();
  after = {};
  lib.Edit("arm");
  EXPECT_EQ(lib.Find("arm").data.get(), held);

  ASSERT_TRUE(lib.Register("arm", tri));
  EXPECT_NE(lib.Find("arm").layout, before.layout) << "registered anew";
}

// The window's renderer lets go of what is on the card: the name and its
// revision stay (so the card's copy stays current), the arrays go, and a
// mesh its owner rewrites in place is never let go.
TEST(MeshLibraryTest, ReleaseKeepsTheRevisionAndRefusesRewrittenMeshes) {
  MeshLibrary lib;
  MeshData tri;
  tri.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  tri.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  ASSERT_TRUE(lib.Register("wall", tri));
  ASSERT_TRUE(lib.Register("arm", tri));
  lib.Edit("arm");
  const MeshLibrary::Entry before = lib.Find("wall");

  ASSERT_TRUE(lib.Release("wall"));
  const MeshLibrary::Entry after = lib.Find("wall");
  EXPECT_FALSE(after.data);
  EXPECT_TRUE(after.released());
  EXPECT_EQ(after.revision, before.revision);
  EXPECT_EQ(after.layout, before.layout);
  EXPECT_TRUE(lib.Has("wall"));
  EXPECT_TRUE(lib.Edit("wall").positions.empty()) << "nothing left to rewrite";
  EXPECT_EQ(before.data->positions.size(), 3u) << "whoever found it before keeps it";
  EXPECT_FALSE(lib.Release("wall")) << "already gone";

  EXPECT_FALSE(lib.Release("arm")) << "rewritten in place";
  EXPECT_TRUE(lib.Find("arm").data);
  EXPECT_FALSE(lib.Release("cube")) << "a built-in";
  EXPECT_FALSE(lib.Release("nobody"));
  EXPECT_FALSE(lib.Find("nobody").released());

  ASSERT_TRUE(lib.Register("wall", tri));
  EXPECT_TRUE(lib.Find("wall").data) << "registered anew";
}

// A stale source rewrites at the next read only, once, and not at all once
// its owner is gone.
TEST(MeshLibraryTest, StaleSourcesRefreshAtTheNextReadWhileTheirOwnerLives) {
  struct Source : MeshSource {
    int refreshed = 0;
    void RefreshMeshes(MeshLibrary&) override { ++refreshed; }
  } kept, gone;
  MeshLibrary lib;
  auto keptLife = std::make_shared<char>(0);
  auto goneLife = std::make_shared<char>(0);
  lib.MarkStale(kept, keptLife);
  lib.MarkStale(gone, goneLife);
  goneLife.reset();
  EXPECT_EQ(kept.refreshed, 0) << "marking rewrites nothing";
  lib.Find("cube");
  lib.Find("cube");
  EXPECT_EQ(kept.refreshed, 1);
  EXPECT_EQ(gone.refreshed, 0);
}

TEST(MeshDataTest, FacetedGivesEachTriangleItsFaceNormal) {
  MeshData quad = MeshPrimitives::Quad();
  quad.normals.clear();
  MeshData f = quad.Faceted();
  ASSERT_EQ(f.positions.size(), 6u);
  EXPECT_TRUE(f.indices.empty());
  for (auto n : f.normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
  EXPECT_EQ(f.uvs.size(), 6u);
}

}  // namespace
}  // namespace busker
