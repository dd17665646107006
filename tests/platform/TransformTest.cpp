/*
 * Checks that the world matrix, position, rotation and scale a transform reports stay right when
 * it or an object above it changes. The fixture's helpers climb the parent chain and multiply the
 * local values without using any kept result. The test builds three nested objects and a separate
 * one, then for each change reads the leaf, applies the change and compares the leaf with the
 * helpers' answers, bit for bit or with plain equality.
 */
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>

#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

class TransformTest : public test::EngineFixture {
 protected:
  // The world matrix worked out afresh from the chain of local ones.
  static glm::mat4 Fresh(const GameObject* g) {
    return g->parent() ? Fresh(g->parent()) * g->transform.LocalMatrix() : g->transform.LocalMatrix();
  }
  static glm::quat FreshRotation(const GameObject* g) {
    return g->parent() ? FreshRotation(g->parent()) * g->transform.localRotation : g->transform.localRotation;
  }
  static glm::vec3 FreshScale(const GameObject* g) {
    // Scales multiply component by component with no regard to rotation: a top of {1, 3, 1} and a
    // leaf of {2, 1, 1} contribute {2, 3, 1}.
    return g->parent() ? FreshScale(g->parent()) * g->transform.localScale : g->transform.localScale;
  }
  // Compares bytes, with no tolerance, so even 0.0 and -0.0 count as different.
  static bool Same(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// World values are kept between reads; whatever changes above a transform,
// the next read must give the very numbers a fresh derivation gives.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
  GameObject* top = scene().CreateObject("top");
  GameObject* mid = scene().CreateObject("mid", top);
  GameObject* leaf = scene().CreateObject("leaf", mid);
  GameObject* other = scene().CreateObject("other");
  top->transform.localPosition = {1, 2, 3};
  mid->transform.localRotation = glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 2, 0)));
  leaf->transform.localPosition = {0, 0.5f, 2};
  leaf->transform.localScale = {2, 1, 1};
  other->transform.localPosition = {-4, 0, 0};
  other->transform.localRotation = glm::angleAxis(1.1f, glm::vec3(0, 1, 0));
  // The changes pile up, each acting on what the earlier ones left. The empty one must stay first,
  // as the stamp check takes index 0 for "nothing changed".
  const std::function<void()> changes[] = {
      [] {},
      [&] { top->transform.localPosition.x += 0.25f; },
      [&] { mid->transform.localRotation = glm::angleAxis(-0.3f, glm::vec3(0, 0, 1)); },
      [&] { top->transform.localScale = {1, 3, 1}; },
      [&] { leaf->transform.localPosition.z = -1; },
      [&] { mid->SetParent(other); },
      [&] { mid->SetParent(top, true); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    (void)leaf->transform.WorldMatrix();  // kept from before the change
    const std::uint64_t stamp = leaf->transform.stamp();
    changes[i]();
    SCOPED_TRACE(i);
    // Asked before the next WorldMatrix(), so the stamp has to show the change without that read.
    EXPECT_EQ(leaf->transform.stamp() != stamp, i != 0) << "the stamp tells a change from none";
    EXPECT_TRUE(Same(leaf->transform.WorldMatrix(), Fresh(leaf)));
    // Goes through the parent's matrix because the comparison is exact and another grouping of the
    // products could round differently.
    const glm::vec3 p = glm::vec3(Fresh(mid) * glm::vec4(leaf->transform.localPosition, 1));
    EXPECT_EQ(leaf->transform.position(), p);
    EXPECT_EQ(leaf->transform.rotation(), FreshRotation(leaf));
    EXPECT_EQ(leaf->transform.lossyScale(), FreshScale(leaf));
  }
}

}  // namespace
}  // namespace busker
