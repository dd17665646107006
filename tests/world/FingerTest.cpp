/*
 * Checks that a pointer made for a walker follows it frame by frame, keeps its last place once the
 * walker is destroyed, and is not made at all without a template. The fixture registers a small
 * template in its constructor, so it is there before a test asks for a pointer.
 */
#include <gtest/gtest.h>

#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "world/Finger.h"

namespace busker::test {
namespace {

class FingerTest : public EngineFixture {
 protected:
  FingerTest() {
    ctx.resources.Register("Finger", [](Scene& s, GameObject* parent) {
      GameObject* f = s.CreateObject("Finger", parent);
      f->AddComponent<Finger>();
      // The template leaves the sorting order alone, so the 3 expected below has to come from the
      // code under test.
      s.CreateObject("Picture", f)->AddComponent<SpriteRenderer>();
      return f;
    });
  }
};

TEST_F(FingerTest, FollowsItsTargetAndStaysWhenItIsGone) {
  GameObject* walker = scene().CreateObject("Walker");
  GameObject* pointer = Finger::CreateBossPointer(walker);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->GetChild(0)->GetComponent<SpriteRenderer>()->sortingOrder, 3);
  walker->transform.localPosition = {1, 0, 2};
  Frames(1);
  EXPECT_EQ(pointer->transform.position(), glm::vec3(1, 0, 2));
  walker->transform.localPosition = {3, 0, 2};
  Frames(1);
  EXPECT_EQ(pointer->transform.position(), glm::vec3(3, 0, 2));
  scene().Destroy(walker);
  Frames(2);
  EXPECT_EQ(pointer->transform.position(), glm::vec3(3, 0, 2));
}

// Finger was registered in the fixture's ctx, not in this second context.
TEST_F(FingerTest, NoTemplateNoPointer) {
  Context other;
  ContextScope scope(other);
  EXPECT_EQ(Finger::CreateBossPointer(nullptr), nullptr);
}

}  // namespace
}  // namespace busker::test
