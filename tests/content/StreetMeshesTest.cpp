/*
 * Builds every listed street piece at a spot away from the origin and measures each vertex that
 * comes out. A table pairs a name and an allowed radius with a lambda that hides the differing
 * signatures of the builders, so one test body serves them all. Each case runs twice, with and
 * without a second builder for the glow, and both builders' vertices must keep the same limits.
 */
#include "content/StreetMeshes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/MeshBuilder.h"

namespace busker {
namespace {

using Lamp = StreetMeshes::LampStyle;
const glm::vec4 kA{0.5f, 0.4f, 0.3f, 1}, kB{0.9f, 0.9f, 0.7f, 1};

struct PropCase {
  const char* name;
  float reach;  // how far from its foot the piece may spread
  // Null as the second argument asks for a single mesh; pieces that have no glow ignore it.
  std::function<void(MeshBuilder&, MeshBuilder*, glm::vec3)> add;
};

class StreetProp : public ::testing::TestWithParam<PropCase> {};

// Wherever a piece is put, all of it (and of what it lets glow) stands round
// that spot, on the ground or above, whether its glowing parts go into a
// mesh of their own or stay with the rest.
TEST_P(StreetProp, StandsWhereItIsPut) {
  // Off the origin on both ground axes: a piece that ignored its position would lie about 8.6
  // units away, far past even the widest reach of 2.5.
  const glm::vec3 at(7, 0, -5);
  for (bool ownGlow : {false, true}) {
    SCOPED_TRACE(ownGlow ? "own glow mesh" : "one mesh");
    MeshBuilder solid, glow;
    GetParam().add(solid, ownGlow ? &glow : nullptr, at);
    // Only the solid builder must hold something, as the glow builder is not handed over in the
    // null pass.
    ASSERT_FALSE(solid.empty());
    ASSERT_TRUE(solid.mesh().Valid());
    for (const MeshBuilder* m : {&solid, &glow})
      for (const glm::vec3& p : m->mesh().positions) {
        // Measured on the ground plane only, so height does not count: a vertex offset by 0.3 and
        // 0.4 is 0.5 away, the lantern's limit.
        EXPECT_LE(glm::length(glm::vec2(p.x - at.x, p.z - at.z)), GetParam().reach) << p.x << "," << p.z;
        EXPECT_GE(p.y, -0.01f);
        EXPECT_LE(p.y, 6.0f);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, StreetProp,
    ::testing::Values(
        PropCase{"LanternLamp", 0.5f, [](MeshBuilder& b, MeshBuilder* g, glm::vec3 at) { StreetMeshes::Lamp(b, g, at, Lamp::Lantern, kA, kB); }},
        PropCase{"GlobeLamp", 1.0f, [](MeshBuilder& b, MeshBuilder* g, glm::vec3 at) { StreetMeshes::Lamp(b, g, at, Lamp::Globe, kA, kB); }},
        PropCase{"ModernLamp", 1.3f, [](MeshBuilder& b, MeshBuilder* g, glm::vec3 at) { StreetMeshes::Lamp(b, g, at, Lamp::Modern, kA, kB); }},
        PropCase{"Fountain", 1.7f, [](MeshBuilder& b, MeshBuilder* g, glm::vec3 at) { StreetMeshes::Fountain(b, g, at, kA, kB); }},
        PropCase{"ParkedCar", 2.3f, [](MeshBuilder& b, MeshBuilder* g, glm::vec3 at) { StreetMeshes::ParkedCar(b, g, at, 90, kA, kB); }},
        PropCase{"Bench", 1.0f, [](MeshBuilder& b, MeshBuilder*, glm::vec3 at) { StreetMeshes::Bench(b, at, 30, kA, kB); }},
        PropCase{"Tree", 2.0f, [](MeshBuilder& b, MeshBuilder*, glm::vec3 at) { StreetMeshes::Tree(b, at, 1, kA, kB, 4); }},
        PropCase{"Palm", 2.5f, [](MeshBuilder& b, MeshBuilder*, glm::vec3 at) { StreetMeshes::Palm(b, at, 1, kA, kB, 4); }},
        PropCase{"Stall", 1.6f, [](MeshBuilder& b, MeshBuilder*, glm::vec3 at) { StreetMeshes::Stall(b, at, 2.2f, kA, kB, kA, {kB}); }},
        PropCase{"AdColumn", 0.6f, [](MeshBuilder& b, MeshBuilder*, glm::vec3 at) { StreetMeshes::AdColumn(b, at, kA, {kB, kA}); }},
        PropCase{"ClockPost", 0.5f, [](MeshBuilder& b, MeshBuilder*, glm::vec3 at) { StreetMeshes::ClockPost(b, at + glm::vec3(0, 3, 0), -90, kA, kB); }},
        PropCase{"Bicycle", 0.9f, [](MeshBuilder& b, MeshBuilder*, glm::vec3 at) { StreetMeshes::Bicycle(b, at, 90, kA); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker
