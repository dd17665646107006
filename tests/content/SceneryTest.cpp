#include "content/Scenery.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/StreetBuilder.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/Light.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"

namespace busker {
namespace {

class SceneryTest : public ::testing::TestWithParam<int> {
 protected:
  SceneryTest() : scope_(ctx) {
    ctx.log.SetQuiet(true);
    Scenery::Register(ctx);
  }
  GameObject* Make(int location) {
    return Resources::Instantiate(*ctx.scene, ctx.resources.Load("Level " + std::to_string(location + 1)));
  }
  // Every triangle of the location's solid scenery, in world space.
  std::vector<std::array<glm::vec3, 3>> Solid(GameObject* root, bool withGround = false) {
    std::vector<std::array<glm::vec3, 3>> out;
    for (GameObject* g : root->children()) {
      auto* r = g->GetComponent<MeshRenderer>();
      if (!r || r->unlit || (!withGround && g->name == "Ground")) continue;
      auto e = ctx.meshes.Find(r->mesh);
      glm::mat4 m = g->transform.WorldMatrix();
      const auto& p = e.data->positions;
      for (std::size_t i = 0; i + 2 < p.size(); i += 3)
        out.push_back({glm::vec3(m * glm::vec4(p[i], 1)), glm::vec3(m * glm::vec4(p[i + 1], 1)),
                       glm::vec3(m * glm::vec4(p[i + 2], 1))});
    }
    return out;
  }
  Context ctx;
  ContextScope scope_;
};

// Ray against triangle (both sides); the distance along the ray, or -1.
float Hit(glm::vec3 o, glm::vec3 d, const std::array<glm::vec3, 3>& t) {
  glm::vec3 e1 = t[1] - t[0], e2 = t[2] - t[0], p = glm::cross(d, e2);
  float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-9f) return -1;
  glm::vec3 s = o - t[0];
  float u = glm::dot(s, p) / det;
  glm::vec3 q = glm::cross(s, e1);
  float v = glm::dot(d, q) / det;
  if (u < 0 || v < 0 || u + v > 1) return -1;
  return glm::dot(e2, q) / det;
}

TEST_P(SceneryTest, EveryPartIsARegisteredMeshAndTheSunIsOne) {
  GameObject* root = Make(GetParam());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "Level " + std::to_string(GetParam() + 1));
  int meshes = 0, lights = 0;
  for (GameObject* g : root->children()) {
    lights += g->GetComponent<Light>() != nullptr;
    if (auto* r = g->GetComponent<MeshRenderer>()) {
      auto e = ctx.meshes.Find(r->mesh);
      ASSERT_TRUE(e.data) << r->mesh;
      EXPECT_TRUE(e.data->Valid()) << r->mesh;
      EXPECT_GT(e.data->triangleCount(), 0u) << r->mesh;
      ++meshes;
    }
  }
  EXPECT_GE(meshes, 4);
  EXPECT_EQ(lights, 1);
}

// A citizen leaves a shop where his way starts, just in front of the door,
// and walks out towards the camera: he starts inside the trigger and the
// leaves are the doors' first two children, closed at rest.
TEST_P(SceneryTest, DoorsStandWhereTheWaysLetCitizensOut) {
  GameObject* root = Make(GetParam());
  std::vector<GameObject*> doors;
  for (GameObject* g : root->children())
    if (g->name == "Doors") doors.push_back(g);
  const std::vector<float> spots = Scenery::DoorSpots(GetParam());
  ASSERT_EQ(doors.size(), spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    GameObject* d = doors[i];
    EXPECT_FLOAT_EQ(d->transform.position().x, spots[i]);
    ASSERT_GE(d->childCount(), 2);
    for (int leaf = 0; leaf < 2; ++leaf) {
      GameObject* l = d->GetChild(leaf);
      EXPECT_EQ(l->transform.localPosition, glm::vec3(0)) << l->name;
      ASSERT_NE(l->GetComponent<MeshRenderer>(), nullptr);
    }
    auto* trigger = d->GetComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    for (float z : {0.8f, 1.2f}) {  // where the ways start
      glm::vec3 local = glm::vec3(spots[i], 0.9f, z) - d->transform.position() - trigger->center;
      EXPECT_LE(std::abs(local.x), trigger->size.x / 2);
      EXPECT_LE(std::abs(local.y), trigger->size.y / 2);
      EXPECT_LE(std::abs(local.z), trigger->size.z / 2) << "way start at z " << z;
    }
  }
}

// The owned clock hangs where the catalogue places it: the street's post
// stands right behind it.
TEST_P(SceneryTest, TheClockHasSomethingToHangOn) {
  GameObject* root = Make(GetParam());
  const CatalogueLocation& place = GameCatalogue::Location(GetParam());
  const glm::vec3 at = place.clock;
  const glm::vec3 facing = EulerDegrees(0, place.clockYaw, 0) * glm::vec3(0, 0, 1);
  float nearest = 1e9f;
  for (const auto& t : Solid(root))
    if (float d = Hit(at, -facing, t); d >= 0) nearest = std::min(nearest, d);
  EXPECT_LT(nearest, 0.2f);
}

// The performer, his cup and the props he buys stand on this stretch of
// pavement; the scenery leaves it free (awnings may hang above the props).
TEST_P(SceneryTest, ThePerformersCornerStaysClear) {
  GameObject* root = Make(GetParam());
  struct Zone {
    const char* what;
    glm::vec3 lo, hi;
  };
  const Zone zones[] = {{"props", {-1.9f, 0.08f, -0.9f}, {1.9f, 1.2f, 0.9f}},
                        {"performer", {-0.6f, 0.08f, -0.5f}, {0.6f, 2.3f, 0.5f}}};
  const auto solid = Solid(root);
  for (const Zone& z : zones) {
    int inside = 0;
    for (const auto& t : solid)
      for (int a = 0; a <= 8; ++a)
        for (int b = 0; a + b <= 8; ++b) {
          glm::vec3 p = t[0] + (t[1] - t[0]) * (a / 8.0f) + (t[2] - t[0]) * (b / 8.0f);
          inside += glm::all(glm::greaterThan(p, z.lo)) && glm::all(glm::lessThan(p, z.hi));
        }
    EXPECT_EQ(inside, 0) << z.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Locations, SceneryTest, ::testing::Range(0, Scenery::kLocations), ::busker::test::CaseName{});

// A location is generated once; reloading the scene reuses its meshes.
TEST(SceneryMeshes, AreMadeOnTheFirstLoadOnly) {
  Context ctx;
  ContextScope scope(ctx);
  Scenery::Register(ctx);
  Resources::Instantiate(*ctx.scene, ctx.resources.Load("Level 2"));
  const auto first = ctx.meshes.Find("Level 2/Buildings");
  ASSERT_TRUE(first.data);
  EXPECT_FALSE(ctx.meshes.Has("Level 3/Buildings"));
  Resources::Instantiate(*ctx.scene, ctx.resources.Load("Level 2"));
  EXPECT_EQ(ctx.meshes.Find("Level 2/Buildings").revision, first.revision);
}

}  // namespace
}  // namespace busker
