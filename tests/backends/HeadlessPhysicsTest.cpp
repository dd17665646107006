/*
 * Casts rays along +z from the origin at a few placed shapes and compares the hits with distances
 * worked out by hand. Objects are created in the fixture's own Context, made current by scope_,
 * and the physics object finds them there without being told of them. The layer pair table is
 * tested apart from the rays.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessPhysics.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/MathUtil.h"

namespace busker {
namespace {

class HeadlessRay : public ::testing::Test {
 protected:
  HeadlessRay() : scope_(ctx) {}
  // The meaning of size depends on the shape: full edge lengths for a box, the radius in x for a
  // sphere, and for a capsule the radius in x with the height in y.
  Collider* Put(const std::string& name, Collider::Shape shape, glm::vec3 at, glm::vec3 size, int layer = 0) {
    GameObject* g = ctx.scene->CreateObject(name);
    g->transform.localPosition = at;
    g->layer = layer;
    auto* c = g->AddComponent<Collider>();
    c->shape = shape;
    c->size = size;
    return c;
  }
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name);
    return out;
  }
  Context ctx;
  // Must stay declared after ctx, which it refers to; it is then also destroyed first.
  ContextScope scope_;
  HeadlessPhysics physics;
  Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(HeadlessRay, HitsEveryShapeNearestFirst) {
  Put("sphere", Collider::Shape::Sphere, {0, 0, 9}, glm::vec3(1));
  Put("box", Collider::Shape::Box, {0, 0, 3}, {2, 2, 2});
  Put("capsule", Collider::Shape::Capsule, {0.2f, 0, 6}, {0.5f, 2, 0});
  Put("aside", Collider::Shape::Box, {5, 0, 5}, {1, 1, 1});
  auto hits = physics.RaycastAll(forward, 100);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"box", "capsule", "sphere"}));
  EXPECT_NEAR(hits[0].distance, 2, 1e-4f);
  // The ray passes 0.2 beside the axis of a capsule of radius 0.5, so it enters sqrt(0.25 - 0.04),
  // about 0.458, before the centre, at about 5.542.
  EXPECT_NEAR(hits[1].distance, 6 - std::sqrt(0.25f - 0.04f), 1e-4f);
  EXPECT_NEAR(hits[2].distance, 8, 1e-4f);
  EXPECT_NEAR(hits[2].point.z, 8, 1e-4f);
}

TEST_F(HeadlessRay, DistanceLayersAndInactiveObjects) {
  Put("far", Collider::Shape::Sphere, {0, 0, 130}, glm::vec3(1));
  Put("ignored layer", Collider::Shape::Sphere, {0, 0, 10}, glm::vec3(1), 2);
  Collider* hidden = Put("hidden", Collider::Shape::Sphere, {0, 0, 20}, glm::vec3(1));
  hidden->gameObject()->SetActive(false);
  Put("near", Collider::Shape::Sphere, {0, 0, 30}, glm::vec3(1), 9);
  // The sphere at 130 begins at 129, beyond the limit of 120. With no mask given, layer 2 is
  // skipped while layer 9 is hit.
  EXPECT_EQ(Names(physics.RaycastAll(forward, 120)), std::vector<std::string>{"near"});
  // A mask of layer 0 alone drops the sphere on layer 9, and the others stay out as before.
  EXPECT_TRUE(physics.RaycastAll(forward, 120, 1 << 0).empty());
}

TEST_F(HeadlessRay, BoxesTurnAndScaleWithTheirObject) {
  Collider* c = Put("turned", Collider::Shape::Box, {0, 0, 5}, {1, 1, 1});
  GameObject* g = c->gameObject();
  g->transform.localScale = {4, 1, 1};
  g->transform.localRotation = EulerDegrees(0, 90, 0);  // long side now along z
  auto hits = physics.RaycastAll(forward, 100);
  ASSERT_EQ(hits.size(), 1u);
  // The edge of 4 now lies along z, so the near face is at 5 - 2 = 3.
  EXPECT_NEAR(hits[0].distance, 3, 1e-4f);
  // Across the ray the box reaches only 0.5 from its centre, so 0.6 misses. Unturned, it would
  // reach 2 and be hit.
  EXPECT_TRUE(physics.RaycastAll(Ray{{0.6f, 0, 0}, {0, 0, 1}}, 100).empty());
}

TEST_F(HeadlessRay, LayerPairTable) {
  physics.IgnoreLayerCollision(0, 8);
  // The pair is stored without regard to order.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 0));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 9));
  physics.Reset();
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 8));
}

}  // namespace
}  // namespace busker
