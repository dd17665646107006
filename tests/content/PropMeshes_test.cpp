/*
 * Measures the drawn tin and coins against the colliders that decide where coins come to rest. The
 * tin's vertices are brought into the cup's own frame, where the wall parts' local positions can
 * be compared with them directly. Coins are instantiated from their resources and measured in
 * their mesh's frame.
 */
#include "content/PropMeshes.h"

#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/MeshRenderer.h"
#include "support/GameFixture.h"

namespace busker::test {
namespace {

// Starts inside out, so the first point sets both corners; a mesh without vertices leaves lo above
// hi.
struct Box {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};
// Each vertex is transformed before the minimum and maximum are taken, which keeps the box tight
// in the target frame even when the matrix turns the mesh.
Box Bounds(const MeshData& m, const glm::mat4& to = glm::mat4(1)) {
  Box b;
  for (const glm::vec3& p : m.positions) {
    glm::vec3 q = glm::vec3(to * glm::vec4(p, 1));
    b.lo = glm::min(b.lo, q);
    b.hi = glm::max(b.hi, q);
  }
  return b;
}

using Street = GameFixture;

// Coins land on colliders: what is drawn must sit where they land.
TEST_F(Street, TheTinIsDrawnRoundItsWallsAndTheCoinsAsTheyCollide) {
  Launch();
  GameObject* cup = gc().CupTransform.get();
  ASSERT_NE(cup, nullptr);
  const glm::mat4 toCup = glm::inverse(cup->transform.WorldMatrix());
  MeshRenderer* tin = gc().CupMesh.get();
  ASSERT_NE(tin, nullptr);
  const MeshData& drawn = *ctx.meshes.Find(tin->mesh).data;
  const Box outside = Bounds(drawn, toCup * tin->transform().WorldMatrix());
  for (int i = 0; i < cup->childCount(); ++i) {
    GameObject* part = cup->GetChild(i);
    auto* col = part->GetComponent<Collider>();
    // Triggers hold no coin up, so the drawing need not enclose them.
    if (!col || col->isTrigger) continue;
    // The part's extent is taken from size and local position alone, which holds for a part that
    // is unturned, unscaled and centred on its origin.
    glm::vec3 half = col->size * 0.5f, at = part->transform.localPosition;
    EXPECT_LE(outside.lo.x, at.x - half.x + 1e-3f) << part->name;
    EXPECT_GE(outside.hi.x, at.x + half.x - 1e-3f) << part->name;
    EXPECT_LE(outside.lo.z, at.z - half.z + 1e-3f) << part->name;
    EXPECT_GE(outside.hi.z, at.z + half.z - 1e-3f) << part->name;
    // Height gets no millimetre of slack, unlike the sides: the drawn rim must reach at least the
    // top of each wall.
    EXPECT_GE(outside.hi.y, at.y + half.y) << part->name;
  }
  EXPECT_NEAR(outside.lo.y, 0, 1e-3f);  // on the pavement
  // The inside floor is level with the top of the plate the coins lie on.
  GameObject* plate = cup->GetChild(0);
  const float plateTop = plate->transform.localPosition.y + plate->GetComponent<Collider>()->size.y * 0.5f;
  // The highest vertex within 0.15 of the cup's axis on x and z; the limit keeps the rim out, and
  // the maximum passes over the underside.
  float floor = -1;
  for (const glm::vec3& p : drawn.positions) {
    glm::vec3 q = glm::vec3(toCup * tin->transform().WorldMatrix() * glm::vec4(p, 1));
    if (std::fabs(q.x) < 0.15f && std::fabs(q.z) < 0.15f) floor = std::max(floor, q.y);
  }
  EXPECT_NEAR(floor, plateTop, 2e-3f);

  for (const char* path : {"Coin", "CoinPart"}) {
    GameObject* coin = Resources::Instantiate(*ctx.scene, ctx.resources.Load(path));
    auto* disc = coin->GetChild(0)->GetComponent<MeshRenderer>();
    Box b = Bounds(*ctx.meshes.Find(disc->mesh).data);
    glm::vec3 size = b.hi - b.lo;
    EXPECT_NEAR(size.x, 2 * PropMeshes::kCoinRadius, 0.005f) << path;
    EXPECT_NEAR(size.z, 2 * PropMeshes::kCoinRadius, 0.005f) << path;
    EXPECT_NEAR(size.y, PropMeshes::kCoinThickness, 0.012f) << path;
    // The collider is compared only where the coin's root carries one; the drawn size is checked
    // for both paths.
    if (auto* col = coin->GetComponent<Collider>()) {
      EXPECT_NEAR(col->size.x, size.x, 0.005f);
      EXPECT_NEAR(col->size.y, PropMeshes::kCoinThickness, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace busker::test
