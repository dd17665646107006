/*
 * Checks a speech bubble in a launched street: how long it stays open, which pictures it shows and
 * whether it keeps turning to the camera. The tests take their bubble from Make and drive it by
 * hand. Open chooses the picture at once, so those checks need no frames, while closing and
 * turning happen as frames pass.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <algorithm>
#include <functional>

#include "platform/Animator.h"
#include "platform/MathUtil.h"
#include "platform/SpriteRenderer.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Bubble : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(Street());
    QuietStreet();
  }
  // The owner flag is set after the prefab is instantiated, so it must be in place before the
  // caller opens the bubble or runs a frame.
  Emoji* Make(bool tramp) {
    GameObject* g = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Emoji"));
    auto* e = g->GetComponent<Emoji>();
    e->isTramp = tramp;
    return e;
  }
  static bool In(const std::vector<std::string>& set, const std::string& s) {
    return std::find(set.begin(), set.end(), s) != set.end();
  }
};

// 600 frames of 1/60 s are 10 s, longer than both display times (7 s and 3 s), so a timer that ran
// without Open would show up here.
TEST_F(Bubble, ANeverOpenedBubbleNeverCloses) {
  Emoji* e = Make(false);
  Frames(600);
  EXPECT_FALSE(e->closed);
  EXPECT_EQ(e->gameObject()->GetComponent<Animator>()->playCount("EmojiClose"), 0);
}

// It closes on the first frame that starts with the timer at the display time.
class Closing : public Bubble, public ::testing::WithParamInterface<bool> {};
// The flag and the emoji type change together: 7 s for a tramp, 3 s for a citizen. For the citizen
// 3 s are 180 frames; the timer has to be there before a frame starts, so closing comes on frame
// 181, or 182 if the summed steps fall a little short. The upper bound of 182.5 frames leaves room
// for just that.
TEST_P(Closing, OnTheFirstFrameAtTheDisplayTime) {
  Emoji* e = Make(GetParam());
  const float show = GetParam() ? 7.0f : 3.0f;
  e->Open(GetParam() ? EmojiType::trampAction : EmojiType::citizenDance);
  int frames = 0;
  for (; frames < 1000 && !e->closed; ++frames) {
    // The timer is read before the frame because that value decides: the frame that brings it up
    // to the display time must still leave the bubble open.
    const float before = e->timer;
    Frames(1);
    EXPECT_EQ(e->closed, before >= show) << frames;
  }
  EXPECT_GE(frames * (1.0f / 60), show);
  EXPECT_LE(frames * (1.0f / 60), show + 2.5f / 60);
  EXPECT_EQ(e->gameObject()->GetComponent<Animator>()->currentState(), "EmojiClose");
  Frames(600);  // closes once only
  EXPECT_EQ(e->gameObject()->GetComponent<Animator>()->playCount("EmojiClose"), 1);
}
INSTANTIATE_TEST_SUITE_P(Owners, Closing, ::testing::Values(true, false), ::busker::test::CaseName{});

// Reopening the same bubble draws a new picture each time. A picture from neither set, or one
// found in both, would move the sum away from 2000. With an even chance the spread is about 22
// draws, so the limits of 900 and 1100 lie more than four spreads out and chance hardly ever fails
// the test.
TEST_F(Bubble, WatchingBubblesShowTheCommonPicturesAboutHalfTheTime) {
  Emoji* e = Make(false);
  auto* sprite = e->gameObject()->GetComponent<SpriteRenderer>();
  int common = 0, own = 0;
  for (int i = 0; i < 2000; ++i) {
    e->Open(EmojiType::citizenViolin);
    common += In(gc().EmojiCitizenActionSprites, sprite->sprite);
    own += In(gc().EmojiCitizenViolinSprites, sprite->sprite);
  }
  EXPECT_EQ(common + own, 2000);
  EXPECT_GT(common, 900);
  EXPECT_LT(common, 1100);

  for (int i = 0; i < 200; ++i) {  // the performer's and the bored kinds never mix
    e->Open(EmojiType::citizenSleep);
    EXPECT_TRUE(In(gc().EmojiCitizenStaySprites, sprite->sprite));
  }
}

TEST_F(Bubble, FacesTheCamera) {
  Emoji* e = Make(false);
  e->gameObject()->transform.localPosition = {3, 1, -2};
  Frames(1);
  glm::vec3 toCam = glm::normalize(gc().cam->transform().position() - e->transform().position());
  // Both vectors have length 1, so the dot product is the cosine of the angle between them; 0.9999
  // allows about 0.8 degrees.
  EXPECT_GT(glm::dot(e->transform().forward(), toCam), 0.9999f);
}

// A bubble turned once keeps facing whatever its turn was worked out from
// changes: the camera, its place, its holder's turn, or its own turn set by
// something else.
struct FacingChange {
  const char* name;
  std::function<void(Emoji*, GameObject* holder, Scene&)> change;
};
class KeepsFacing : public Bubble, public ::testing::WithParamInterface<FacingChange> {};

// Two frames let the bubble settle before the change, so a turn remembered from then would be
// stale. One frame after it must be enough to face the camera again.
TEST_P(KeepsFacing, TheCameraAfterAChange) {
  Emoji* e = Make(false);
  GameObject* holder = ctx.scene->CreateObject("Holder");
  holder->transform.localPosition = {3, 1, -2};
  e->gameObject()->SetParent(holder);
  Frames(2);
  GetParam().change(e, holder, *ctx.scene);
  Frames(1);
  // The direction comes from the bubble's own cam, not the game's, because one of the cases
  // replaces it.
  glm::vec3 toCam = glm::normalize(e->cam->transform.position() - e->transform().position());
  EXPECT_GT(glm::dot(e->transform().forward(), toCam), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeepsFacing,
    ::testing::Values(FacingChange{"TheCameraIsElsewhere",
                                   [](Emoji* e, GameObject*, Scene& s) {
                                     GameObject* eye = s.CreateObject("Eye");
                                     eye->transform.localPosition = {-4, 3, 6};
                                     e->cam = eye;
                                   }},
                      FacingChange{"ItIsMoved",
                                   [](Emoji* e, GameObject*, Scene&) {
                                     e->transform().localPosition = {0, 0, 5};
                                   }},
                      FacingChange{"ItsHolderTurns",
                                   [](Emoji*, GameObject* holder, Scene&) {
                                     // The bubble's local rotation is untouched here, yet its
                                     // world rotation swings by 90 degrees with the holder, so
                                     // comparing local values alone would miss the change.
                                     holder->transform.localRotation = EulerDegrees(0, 90, 0);
                                   }},
                      FacingChange{"SomethingElseTurnsIt",
                                   [](Emoji* e, GameObject*, Scene&) {
                                     e->transform().localRotation = EulerDegrees(40, 0, 0);
                                   }}),
    ::busker::test::CaseName{});

}  // namespace
}  // namespace busker::test
