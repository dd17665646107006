#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <algorithm>
#include <set>

#include "platform/Animator.h"
#include "platform/BezierPathComponent.h"
#include "platform/SpriteRenderer.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Street : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(WorldFixture::Street());
    QuietStreet();
    gc().actionList = {PlayerPose::dance};
  }
  // Keeps the performer performing (or resting) from now on.
  void Perform(bool on) {
    indicator().autoTap = true;
    indicator().indicatorFloat = on ? 1.0f : 0.0f;
    pc().eject = true;
    Frames(2);
    ASSERT_EQ(pc().performing(), on);
  }
  int CrowdSounds() { return EffectsPlayed("crowd_"); }
};

TEST_F(Street, ATappedCitizenStopsAtOncePaysOnceAndIgnoresMoreTaps) {
  Perform(false);
  Citizen* c = Send(0);
  Frames(20);  // well before his watching stretch
  ASSERT_TRUE(c->go);
  const float at = c->distance;
  const std::int32_t restingValue = gc().GetCoinCost(c->citizenNum);

  TapCitizen(c);
  EXPECT_FALSE(c->go);
  EXPECT_FALSE(c->look);
  EXPECT_EQ(c->plusCoin, restingValue);
  EXPECT_TRUE(gc().superWaiting == false);

  for (int i = 0; i < 8; ++i) {
    Frames(60);
    TapCitizen(c);
  }
  EXPECT_EQ(CoinsThrown(), 1);
  EXPECT_TRUE(c->go);  // walking on from where he stopped
  EXPECT_GT(c->distance, at);
  EXPECT_LT(c->distance, at + 2 * 4.0f);
}

// How long a watching citizen idles before the coin leaves his hand: at
// tutorial step 4 or below never a clap and exactly one second.
struct IdleCase {
  int tutorial;
  float minSeconds, maxSeconds;
  bool claps;
};
class Watching : public Street, public ::testing::WithParamInterface<IdleCase> {};
TEST_P(Watching, IdlesThenThrows) {
  Perform(true);
  gc().sv.tutorial = GetParam().tutorial;
  int claps = 0;
  for (int round = 0; round < 6; ++round) {
    Citizen* c = Send(1);
    Frames(2);
    const int crowd = CrowdSounds();
    c->Look();
    const double start = ctx.time.time;
    while (CoinsThrown() == round && ctx.time.time - start < 10) Frames(1);
    const double took = ctx.time.time - start;
    EXPECT_GE(took, 0.3 + GetParam().minSeconds + 0.87 - 1e-3) << round;
    EXPECT_LE(took, 0.3 + GetParam().maxSeconds + 0.87 + 3.0 / 60) << round;
    claps += CrowdSounds() - crowd;
    gc().ways[1]->RemoveHuman(c);
    QuietStreet();  // the way may send the next one at once

  }
  EXPECT_EQ(claps > 0, GetParam().claps);
}
INSTANTIATE_TEST_SUITE_P(Tutorial, Watching,
                         ::testing::Values(IdleCase{4, 1, 1, false}, IdleCase{2, 1, 1, false},
                                           IdleCase{8, 2, 5, true}), ::busker::test::CaseName{});

// Past the guided steps two watchers in three clap (seeded, over many).
TEST_F(Street, TwoWatchersInThreeClap) {
  Perform(true);
  const int watchers = 600;
  int claps = 0;
  for (int i = 0; i < watchers; ++i) {
    Citizen* c = Send(1);
    Frames(1);
    const int crowd = CrowdSounds();
    c->Look();
    Frames(25);  // he turns to the performer, then claps or idles
    claps += CrowdSounds() - crowd;
    gc().ways[1]->RemoveHuman(c);
    QuietStreet();
  }
  EXPECT_NEAR(claps, watchers * 2 / 3, 45);
}

// The way's pause before its next citizen is drawn from 3..15 s, both ends
// reachable (seeded, over many draws).
TEST_F(Street, TheWaysPauseRunsFromThreeToFifteenSeconds) {
  WayController& way = *gc().ways[0];
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 1000; ++i) {
    way.StopAllRoutines();
    way.StartRoutine(way.CreateNewOne());
    lo = std::min(lo, way.waitTime);
    hi = std::max(hi, way.waitTime);
  }
  way.StopAllRoutines();
  EXPECT_GE(lo, 3.0f);
  EXPECT_LE(hi, 15.0f);
  EXPECT_LT(lo, 3.2f);
  EXPECT_GT(hi, 14.8f);
}

TEST_F(Street, PassingARestingPerformerOnlyShowsTheBoredBubble) {
  Perform(false);
  Weak<Citizen> held(Send(0));
  Weak<Emoji> bubble;
  bool inStretch = false, stopped = false;
  std::set<std::string> pictures;
  while (held && held->distance < held->lookTime + 6) {
    Frames(1);
    Citizen* c = held.get();
    ASSERT_NE(c, nullptr);
    bubble = c->emoji;
    ASSERT_NE(bubble.get(), nullptr);
    stopped |= !c->go;
    bool in = c->lookTime1 < c->distance && c->distance < c->lookTime + 5;
    if (in) {
      inStretch = true;
      EXPECT_LE(bubble->timer, 1.5f / 60);  // opened again on every frame
      EXPECT_FALSE(bubble->closed);
      pictures.insert(bubble->gameObject()->GetComponent<SpriteRenderer>()->sprite);
    }
  }
  EXPECT_TRUE(inStretch);
  EXPECT_FALSE(stopped);
  for (const std::string& p : pictures) EXPECT_EQ(p.rfind("EmojiCitizenStaySprites/", 0), 0u);
  // Three seconds after the last opening it closes, while he is still about.
  int frames = 0;
  while (bubble && !bubble->closed && frames < 3 * 60 + 2) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(bubble) << "the bubble went before it closed";
  EXPECT_TRUE(bubble->closed);
  EXPECT_EQ(CoinsThrown(), 0);
}

TEST_F(Street, APerformanceStartingInsideTheStretchStopsHimThere) {
  Perform(false);
  Citizen* c = Send(0);
  Frames(1);  // he draws his watching stretch as he starts
  // One long enough to start the performance inside it, whatever the draw.
  c->lookTime = 3;
  c->lookTime1 = 5;
  while (!(c->lookTime1 < c->distance)) Frames(1);
  ASSERT_TRUE(c->go);
  indicator().indicatorFloat = 1;
  pc().eject = true;
  Frames(2);  // the next phase begins, then he sees it
  EXPECT_FALSE(c->go);
  EXPECT_LT(c->distance, c->lookTime + 5);
}

TEST_F(Street, HeLeavesOnTheFirstFrameAtTheEndAndTheWaySendsTheNext) {
  Perform(false);
  WayController& way = *gc().ways[2];
  Citizen* c = Send(2);
  Frames(1);
  c->look = false;
  const float length = way.wayPath->length();
  c->distance = length - 0.1f - 0.01f;
  Frames(1);
  const float last = c->distance;
  EXPECT_GE(last, length - 0.1f);
  Weak<Citizen> gone = c;
  Frames(1);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(way.citizens.empty());
  EXPECT_EQ(gc().tutorialCitizenWalking, -1);  // counted down for every citizen
  // The pause is 3..15 s; the one sent may walk the whole way and leave
  // within that time too, so look as soon as he comes.
  for (int i = 0; i < 16 * 60 && way.citizens.empty(); ++i) Frames(1);
  EXPECT_EQ(way.citizens.size(), 1u);
}

TEST_F(Street, ASuperCitizenNeverStopsByHimselfAndWaitsForTheAnswerWhenTapped) {
  Perform(true);
  gc().superCitizen = true;
  gc().sv.level = 3;
  Citizen* boss = Send(0);
  EXPECT_TRUE(boss->isSuper);
  EXPECT_FALSE(gc().superCitizen);
  Frames(1);
  GameObject* bag = boss->gameObject()->GetChild(2);
  EXPECT_FALSE(bag->activeSelf());
  Frames(6);
  EXPECT_TRUE(bag->activeSelf());  // 0.1 s after he appears

  while (boss->distance < boss->lookTime + 6) {
    Frames(1);
    ASSERT_TRUE(boss->go);
  }
  TapCitizen(boss);
  EXPECT_FALSE(boss->go);
  EXPECT_TRUE(gc().superWaiting);
  EXPECT_TRUE(gc().SuperPanel->activeSelf());
  Frames(600);
  EXPECT_EQ(CoinsThrown(), 0);  // waiting for the player

  gc().superDecision = true;
  gc().superWaiting = false;
  Frames(1);
  EXPECT_FALSE(bag->activeSelf());
  EXPECT_FALSE(boss->gameObject()->GetChild(3)->activeSelf());
  Frames(7 * 60);
  ASSERT_EQ(CoinsThrown(), 1);
  EXPECT_EQ(ctx.scene->FindComponent<Coin>()->cost, 3 * 200 + 200);
  // The clap lasts 3..5 s, the throw 2.2 s more, then he turns back to the way.
  Weak<Citizen> walker = boss;
  for (int i = 0; i < 2 * 60 && walker && !walker->go; ++i) Frames(1);
  ASSERT_TRUE(walker);
  EXPECT_TRUE(walker->go);
}

// The folder of a non-common citizen grows with the location, up to 7.
struct FolderCase {
  int location, maxFolder;
};
class Folders : public Street, public ::testing::WithParamInterface<FolderCase> {};
TEST_P(Folders, FollowTheLocation) {
  gc().sv.location = GetParam().location;
  WayController& way = *gc().ways[0];
  std::set<int> nums;
  for (int i = 0; i < 300; ++i) {
    Transform* t = way.CreateHuman();
    ASSERT_NE(t, nullptr);
    nums.insert(t->gameObject()->GetComponent<Citizen>()->citizenNum);
    way.RemoveHuman(t->gameObject()->GetComponent<Citizen>());
    Frames(1);
    way.StopAllRoutines();
  }
  std::set<int> want;
  for (int f = 1; f <= GetParam().maxFolder; ++f) want.insert(f);
  EXPECT_EQ(nums, want);
}
INSTANTIATE_TEST_SUITE_P(Locations, Folders,
                         ::testing::Values(FolderCase{0, 1}, FolderCase{2, 3}, FolderCase{5, 6},
                                           FolderCase{6, 7}, FolderCase{9, 7}), ::busker::test::CaseName{});

// The bubble a watching citizen shows for each of the performer's poses.
TEST(CitizenEmoji, EveryPoseHasItsBubble) {
  const std::pair<PlayerPose, EmojiType> table[] = {
      {PlayerPose::stay, EmojiType::citizenSleep},
      {PlayerPose::sit, EmojiType::citizenSleep},
      {PlayerPose::sleep, EmojiType::citizenSleep},
      {PlayerPose::drink, EmojiType::citizenSleep},
      {PlayerPose::sport, EmojiType::citizenSport},
      {PlayerPose::guitar, EmojiType::citizenGuitar},
      {PlayerPose::dance, EmojiType::citizenDance},
      {PlayerPose::gymnastics, EmojiType::citizenGymnastics},
      {PlayerPose::juggle, EmojiType::citizenJuggle},
      {PlayerPose::meditation, EmojiType::citizenMeditation},
      {PlayerPose::parkour, EmojiType::citizenParkour},
      {PlayerPose::sing, EmojiType::citizenSing},
      {PlayerPose::soccer, EmojiType::citizenSoccer},
      {PlayerPose::violin, EmojiType::citizenViolin},
      {PlayerPose::mime, EmojiType::citizenMime},
  };
  for (auto [pose, emoji] : table)
    EXPECT_EQ(Citizen::GetEmojiType(pose), emoji) << static_cast<int>(pose);
}

}  // namespace
}  // namespace busker::test
