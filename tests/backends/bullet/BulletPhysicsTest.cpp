/*
 * Runs a physics backend against small scenes and checks what the game would see: ray hits,
 * resting places, sleep, trigger entries and object counts. A test builds objects through the
 * shared fixture, advances the simulation with steps of a fixed length, then compares the
 * transforms, logs or hits with values worked out from the shapes' sizes. Changes made to
 * colliders and bodies between steps are plain writes to their fields, so much of the checking is
 * about whether the next step notices them. Destroyed objects need the scene's end of frame as
 * well as a step before they are gone from both sides. Behaviour with several variants is held in
 * tables of cases, whose expected numbers follow from the geometry given beside them.
 */
#include "backends/bullet/BulletPhysics.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/MathUtil.h"
#include "platform/Rigidbody.h"

namespace busker {
namespace {

// The step length used throughout. Run(kFrame) makes exactly one step, since the loop's second
// time is no longer below the limit, and Run(kFrame * 3) makes three.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps one element per call, so the size of the list is the number of entries reported and a
// repeated report for the same collider shows up as an extra element.
struct TriggerLog : Component {
  std::vector<Weak<Collider>> entered;
  void OnTriggerEnter(Collider* other) override { entered.emplace_back(other); }
};

// The order of the members matters: the context must exist before the scope and the scene
// reference that use it, and physics, declared last, is destroyed first, while the scene it
// mirrors is still alive.
class BulletPhysicsTest : public ::testing::Test {
 protected:
  Context ctx;
  ContextScope scope{ctx};
  Scene& scene = *ctx.scene;
  BulletPhysics physics;

  // The position is local, so with a parent the object's place in the world depends on that
  // parent's transform too. Nothing is stepped here: callers may still change the collider before
  // the first step takes it into the world.
  Collider* Make(const std::string& name, glm::vec3 pos, glm::vec3 size,
                 Collider::Shape shape = Collider::Shape::Box, int layer = 0,
                 GameObject* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    go->layer = layer;
    go->transform.localPosition = pos;
    auto* c = go->AddComponent<Collider>();
    c->shape = shape;
    c->size = size;
    return c;
  }
  // The body goes on the collider's own object. Clearing isKinematic is what lets it fall; a
  // Rigidbody added without this, as some tests do, stays where its transform puts it.
  Rigidbody* MakeDynamic(Collider* c, float mass = 1) {
    auto* rb = c->gameObject()->AddComponent<Rigidbody>();
    rb->isKinematic = false;
    rb->mass = mass;
    return rb;
  }
  // Ends the frame after each step, so that objects destroyed meanwhile are really removed before
  // the next one. The time is summed in floats, so a long run may differ by a step from seconds /
  // dt; the checks after such runs allow for that with tolerances. A length of zero makes no step.
  void Run(float seconds, float dt = kFrame) {
    for (float t = 0; t < seconds; t += dt) {
      physics.Step(scene, dt);
      scene.EndOfFrame();
    }
  }
  // Keeps the order in which the hits come back, so comparing the result with a list checks order
  // and content together. A hit whose object no longer exists gives "<gone>" instead of a null
  // dereference, and the comparison then fails with a readable name.
  std::vector<std::string> NamesAlong(glm::vec3 origin, glm::vec3 dir, float maxDistance = 120,
                                      int mask = Physics::kDefaultRaycastLayers) {
    std::vector<std::string> out;
    for (auto& h : physics.RaycastAll({origin, dir}, maxDistance, mask))
      out.push_back(h.gameObject ? h.gameObject->name : "<gone>");
    return out;
  }
};

TEST_F(BulletPhysicsTest, RayReturnsEveryHitNearestFirstWithDistanceAndPoint) {
  // The boxes are made out of order on purpose: a result in order of creation would begin with
  // "far" and fail the check.
  Make("far", {0, 0, 15}, glm::vec3(1));
  Make("near", {0, 0, 5}, glm::vec3(1));
  Collider* mid = Make("trigger", {0, 0, 10}, glm::vec3(1));
  mid->isTrigger = true;
  // Spans x from 2.5 to 3.5, so a ray along x = 0 passes it by.
  Make("aside", {3, 0, 10}, glm::vec3(1));
  physics.Step(scene, kFrame);

  auto hits = physics.RaycastAll({{0, 0, 0}, {0, 0, 2}}, 120);  // direction not unit
  ASSERT_EQ(hits.size(), 3u);
  const char* names[] = {"near", "trigger", "far"};
  // A box of size 1 at z = 5 has its near face at 5 - 0.5 = 4.5, and the same half unit comes off
  // 10 and 15. These are world units: measured in lengths of the direction given, which is 2, the
  // first would be 2.25.
  const float dists[] = {4.5f, 9.5f, 14.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].gameObject->name, names[i]);
    EXPECT_EQ(hits[i].collider->gameObject(), hits[i].gameObject.get());
    EXPECT_NEAR(hits[i].distance, dists[i], 1e-3);
    EXPECT_NEAR(hits[i].point.z, dists[i], 1e-3);
    EXPECT_NEAR(hits[i].point.x, 0, 1e-4);
  }
  // The range ends at 12, between the trigger's face at 9.5 and the far box's at 14.5.
  EXPECT_EQ(NamesAlong({0, 0, 0}, {0, 0, 1}, 12), (std::vector<std::string>{"near", "trigger"}));
}

struct MaskCase {
  int layer;
  int mask;
  bool hit;
};
class RayLayerMask : public BulletPhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

// Bit n of the mask stands for layer n. The one box lies in the ray's path in each case, so the
// mask alone decides between one hit and none.
TEST_P(RayLayerMask, HitsOnlyLayersInTheMask) {
  Make("box", {0, 0, 5}, glm::vec3(1), Collider::Shape::Box, GetParam().layer);
  physics.Step(scene, kFrame);
  EXPECT_EQ(physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120, GetParam().mask).size(),
            GetParam().hit ? 1u : 0u);
}

// Layer 2 is outside the default mask while 9 is inside it, and ~(1 << 9) takes out just that one.
// Layer 31 uses the sign bit, so its mask is a negative int and must still be treated as bits; a
// mask of 0 hits nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RayLayerMask,
                         ::testing::Values(MaskCase{0, Physics::kDefaultRaycastLayers, true},
                                           MaskCase{2, Physics::kDefaultRaycastLayers, false},
                                           MaskCase{9, Physics::kDefaultRaycastLayers, true},
                                           MaskCase{9, ~(1 << 9), false},
                                           MaskCase{31, 1 << 31, true},
                                           MaskCase{0, 0, false}), ::busker::test::CaseName{});

// The fields up to parentScale describe one collider, and distance is where its surface must be
// met once both scales have been applied.
struct ShapeCase {
  const char* what;
  Collider::Shape shape;
  glm::vec3 size;
  glm::vec3 center;
  glm::vec3 scale;
  glm::vec3 parentScale;
  float distance;  // from the origin along +z, the box's object sits at z = 10
};
class RayShape : public BulletPhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RayShape, ShapeCentreAndScaleShowInTheHit) {
  const ShapeCase& k = GetParam();
  GameObject* parent = scene.CreateObject("parent");
  parent->transform.localScale = k.parentScale;
  // Dividing by the parent's scale keeps the object at z = 10 in the world: under a scale of 4 it
  // is placed at 2.5, and 2.5 * 4 = 10. The expected distances can then all be counted from 10.
  Collider* c = Make("thing", {0, 0, 10 / k.parentScale.z}, k.size, k.shape, 0, parent);
  c->center = k.center;
  c->transform().localScale = k.scale;
  physics.Step(scene, kFrame);
  auto hits = physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120);
  ASSERT_EQ(hits.size(), 1u) << k.what;
  EXPECT_NEAR(hits[0].distance, k.distance, 2e-3) << k.what;
}

// Under the scaled parent the box is 1 * 4 deep, so its face is at 10 - 2 = 8. The offset centre
// is scaled to -2 and the depth to 2, giving 10 - 2 - 1 = 7. A sphere takes its radius from
// size.x, times the largest of the three scales: 1 * 3 gives 7. The capsule stands upright and is
// met on its side, one radius of 0.5 before its axis.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayShape,
    ::testing::Values(
        ShapeCase{"box", Collider::Shape::Box, {1, 1, 2}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 9},
        ShapeCase{"scaled box", Collider::Shape::Box, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {1, 1, 1}, 9},
        ShapeCase{"box under scaled parent", Collider::Shape::Box, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1, 1, 4}, 8},
        ShapeCase{"centre scaled with it", Collider::Shape::Box, {1, 1, 1}, {0, 0, -1}, {1, 1, 2}, {1, 1, 1}, 7},
        ShapeCase{"sphere radius", Collider::Shape::Sphere, {2, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 8},
        ShapeCase{"sphere takes the largest scale", Collider::Shape::Sphere, {1, 0, 0}, {0, 0, 0}, {1, 3, 1}, {1, 1, 1}, 7},
        ShapeCase{"capsule side", Collider::Shape::Capsule, {0.5f, 2, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 9.5f}), ::busker::test::CaseName{});

TEST_F(BulletPhysicsTest, ShapeChangesRebuildAndMovesShowWithoutAStep) {
  Collider* c = Make("box", {0, 0, 10}, glm::vec3(1));
  physics.Step(scene, kFrame);
  // Half of the new depth is 2, so the near face moves from 9.5 to 8.
  c->size = {1, 1, 4};
  ++c->revision;
  physics.Step(scene, kFrame);
  auto hits = physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 8, 1e-3);

  // The game moves things during its updates and casts rays in the same frame.
  c->transform().localPosition = {0, 0, 20};
  // There is no step between the move and this ray, so the query itself has to pick up the new
  // transform; the face is now at 20 - 2 = 18.
  hits = physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 18, 1e-3);

  // A deactivated object must be missing from the very next ray, while its place in the world is
  // given up at the step after that, which is why the count is read later.
  c->gameObject()->SetActive(false);
  EXPECT_TRUE(physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120).empty());
  physics.Step(scene, kFrame);
  EXPECT_EQ(physics.objectCount(), 0u);
}

// A collider standing still is looked at again only for its own settings;
// each of them, changed alone, still reaches the world at the next step.
struct StillChange {
  const char* name;
  std::function<void(Collider*)> change;
  float distance;  // along the ray after the step
};
// Each case gets a fresh world, so a change that is noticed only because another came with it
// cannot pass.
class StillColliderChange : public BulletPhysicsTest, public ::testing::WithParamInterface<StillChange> {};

// The first step takes the box into the world as it was made. The change then comes without a bump
// of the collider's revision, so the second step has to find it by itself.
TEST_P(StillColliderChange, ReachesTheWorldAtTheNextStep) {
  Collider* c = Make("box", {0, 0, 10}, glm::vec3(1));
  physics.Step(scene, kFrame);
  GetParam().change(c);
  physics.Step(scene, kFrame);
  auto hits = physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, GetParam().distance, 1e-3);
}

// Unchanged, the box would be hit at 9.5, and no case expects that. A depth of 4, by size or by
// scale, gives 10 - 2 = 8; the sphere reads its radius of 1 from size.x and gives 9; the centre
// moved by -2 gives 10 - 2 - 0.5 = 7.5.
INSTANTIATE_TEST_SUITE_P(
    Settings, StillColliderChange,
    ::testing::Values(StillChange{"Size", [](Collider* c) { c->size = {1, 1, 4}; }, 8},
                      StillChange{"Shape", [](Collider* c) { c->shape = Collider::Shape::Sphere; }, 9},
                      StillChange{"Centre", [](Collider* c) { c->center = {0, 0, -2}; }, 7.5f},
                      StillChange{"Scale", [](Collider* c) { c->transform().localScale = {1, 1, 4}; }, 8}),
    ::busker::test::CaseName{});

TEST_F(BulletPhysicsTest, DestroyedCollidersLeaveTheWorld) {
  Collider* whole = Make("whole", {0, 0, 5}, glm::vec3(1));
  Collider* part = Make("part", {0, 0, 10}, glm::vec3(1));
  Collider* body = Make("body", {0, 0, 15}, glm::vec3(1));
  // Without gravity the body stays on the ray's line at y = 0, so a missing hit later can only
  // come from its removal.
  MakeDynamic(body)->useGravity = false;
  physics.Step(scene, kFrame);
  ASSERT_EQ(physics.objectCount(), 3u);

  scene.Destroy(whole->gameObject());
  // Here just the collider is destroyed and its object lives on, unlike the other two, where the
  // whole object goes.
  scene.Destroy(part);
  scene.Destroy(body->gameObject());
  // Destroy only asks for the removal; it is carried out here, and pointers such as whole and part
  // must not be used afterwards.
  scene.EndOfFrame();
  // Between the delete and the next step the Bullet objects are still there.
  EXPECT_TRUE(physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120).empty());
  // The step is what drops the leftovers from the world, bringing the count from 3 to 0.
  physics.Step(scene, kFrame);
  EXPECT_EQ(physics.objectCount(), 0u);
  EXPECT_TRUE(physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120).empty());
}

struct RestCase {
  const char* what;
  Collider::Shape shape;
  glm::vec3 size;
  glm::quat rotation;
  float restY;  // of the centre, on a floor whose top is y = 0
};
class RestOnFloor : public BulletPhysicsTest, public ::testing::WithParamInterface<RestCase> {};

// Four seconds are ample for a drop of less than one unit and for coming to rest. Sleep is checked
// besides the speed, because a body can be slow without having been put to sleep.
TEST_P(RestOnFloor, DynamicBodyFallsAndSettles) {
  const RestCase& k = GetParam();
  Make("floor", {0, -0.5f, 0}, {10, 1, 10});
  Collider* c = Make("body", {0, 1, 0}, k.size, k.shape);
  c->transform().localRotation = k.rotation;
  Rigidbody* rb = MakeDynamic(c);
  Run(4);
  glm::vec3 p = c->transform().position();
  EXPECT_NEAR(p.y, k.restY, 0.01) << k.what;
  EXPECT_NEAR(p.x, 0, 0.05) << k.what;
  EXPECT_NEAR(p.z, 0, 0.05) << k.what;
  EXPECT_LT(glm::length(rb->velocity), 0.05) << k.what;
  EXPECT_TRUE(rb->sleeping) << k.what;
  // And it stays put.
  Run(2);
  EXPECT_NEAR(c->transform().position().y, k.restY, 0.01) << k.what;
}

// The rest height is half the vertical extent: 0.5 / 2 for the box and 0.02 / 2 for the coin, the
// radius for the sphere. The capsule is turned 90 degrees about z, so it lies on its side and
// rests at its radius of 0.1, not at half its length. The quaternion {1, 0, 0, 0} is written w
// first and means no rotation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestOnFloor,
    ::testing::Values(
        RestCase{"box", Collider::Shape::Box, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 0}, 0.25f},
        RestCase{"coin", Collider::Shape::Box, {0.12f, 0.02f, 0.12f}, {1, 0, 0, 0}, 0.01f},
        RestCase{"sphere", Collider::Shape::Sphere, {0.2f, 0, 0}, {1, 0, 0, 0}, 0.2f},
        RestCase{"capsule lying", Collider::Shape::Capsule, {0.1f, 0.6f, 0}, EulerDegrees(0, 0, 90), 0.1f}), ::busker::test::CaseName{});

TEST_F(BulletPhysicsTest, ThrownCoinsDropIntoTheCupAndStayThere) {
  // The cup: a floor and four walls, all static.
  Make("cupFloor", {0, -0.05f, 0}, {0.6f, 0.1f, 0.6f});
  // Each wall is 0.1 thick and centred 0.35 out, so the inner faces are at 0.3 on all four sides.
  // The walls reach from y = -0.05 to 0.45, overlapping the floor so that no gap is left at the
  // bottom.
  Make("wallL", {-0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
  Make("wallR", {0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
  Make("wallB", {0, 0.2f, -0.35f}, {0.8f, 0.5f, 0.1f});
  Make("wallF", {0, 0.2f, 0.35f}, {0.8f, 0.5f, 0.1f});
  std::vector<Rigidbody*> coins;
  for (int i = 0; i < 31; ++i) {
    // Spreads the coins over a six by six grid from -0.2 to 0.2 in steps of 0.08. The last one, i
    // = 30, begins the sixth row at x = -0.2, z = 0.2. All start well inside the inner faces at
    // 0.3.
    float x = -0.2f + 0.4f * static_cast<float>(i % 6) / 5.0f;
    float z = -0.2f + 0.4f * static_cast<float>((i / 6) % 6) / 5.0f;
    Collider* c = Make("coin", {x, 0.6f, z}, {0.1f, 0.02f, 0.1f});
    // The differing multiples turn the coins to different angles, so that they land on edges and
    // on each other and do not simply stack flat.
    c->transform().localRotation = EulerDegrees(static_cast<float>(i * 37), static_cast<float>(i * 53), 0);
    coins.push_back(c->gameObject()->AddComponent<Rigidbody>());  // kinematic: in flight
    Run(kFrame * 3);
    EXPECT_NEAR(c->transform().position().y, 0.6f, 1e-6) << "a kinematic coin does not fall";
    coins.back()->isKinematic = false;  // landed
  }
  // A pile of 31 never quite sleeps: a coin may twitch at any moment, by how
  // much depends on the last bits of the arithmetic (arm64's differ). Staying
  // is moving less than a coin's thickness in the last second.
  Run(5);
  // Taken once the pile has had time to settle; what is compared below is the movement of the
  // following second, not the distance from where the coins were dropped.
  std::vector<glm::vec3> before;
  for (Rigidbody* rb : coins) before.push_back(rb->transform().position());
  Run(1);
  for (std::size_t i = 0; i < coins.size(); ++i) {
    glm::vec3 p = coins[i]->transform().position();
    // These limits are the inside of the cup: the top of its floor at y = 0 and its inner faces at
    // 0.3. They are put on the coin's centre, so a coin leaning on a wall still passes.
    EXPECT_GT(p.y, 0) << "fell through the floor";
    EXPECT_LT(p.y, 0.3f);
    EXPECT_LT(std::abs(p.x), 0.3f);
    EXPECT_LT(std::abs(p.z), 0.3f);
    EXPECT_LT(glm::distance(p, before[i]), 0.02f) << "coin " << i << " still moves";
  }
}

// A walker far off moving every frame has the sleepers looked for before the
// body falls asleep; the body must still be found once it sleeps.
class MovingColliderWakes : public BulletPhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovingColliderWakes, TheBodiesOnIt) {
  const bool walkerElsewhere = GetParam();
  Collider* floor = Make("floor", {0, -0.5f, 0}, {10, 1, 10});
  Collider* c = Make("body", {0, 1, 0}, glm::vec3(0.5f));
  Rigidbody* rb = MakeDynamic(c);
  Collider* walker = Make("walker", {40, 0, 0}, glm::vec3(0.5f));
  // Used in place of the fixture's Run because the walker has to move before each step, not once
  // before a whole run. At 0.02 a frame it covers about 4.8 units in four seconds, far from the
  // floor at x = 40.
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (walkerElsewhere) walker->transform().localPosition.z += 0.02f;
      physics.Step(scene, kFrame);
      scene.EndOfFrame();
    }
  };
  run(4);
  // Were the body still awake here, it would fall by itself and the test would say nothing about
  // waking.
  ASSERT_TRUE(rb->sleeping);
  // The floor's top drops from 0 to -3, so the body, half a unit high, comes to rest at -3 + 0.25
  // = -2.75. A sleeper that was missed would hang in the air at 0.25.
  floor->transform().localPosition.y = -3.5f;  // moved out from under it at once
  run(2);
  EXPECT_NEAR(c->transform().position().y, -2.75f, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Walker, MovingColliderWakes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "MovingElsewhere" : "None");
                         });

// A pile left alone falls asleep, and only what could touch it wakes it: a
// collider standing still, one put from one side of it to the other in one
// go, or one on a layer the pile ignores leaves it asleep.
struct WakeCase {
  const char* what;
  // Both are positions of the mover's centre; it is 0.3 wide, so it reaches 0.15 to either side
  // along x.
  glm::vec3 from, to;
  bool ignored;  // the mover's layer and the pile's ignore each other
  bool wakes;
};
class PileWaking : public BulletPhysicsTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(PileWaking, OnlyAColliderThatCanTouchThePileWakesIt) {
  const WakeCase& k = GetParam();
  // Set for all cases alike: the coins are on layer 0, so it only takes effect when the mover is
  // put on layer 5.
  physics.IgnoreLayerCollision(0, 5);
  Make("cupFloor", {0, -0.05f, 0}, {0.6f, 0.1f, 0.6f});
  Make("wallL", {-0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
  Make("wallR", {0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
  Make("wallB", {0, 0.2f, -0.35f}, {0.8f, 0.5f, 0.1f});
  Make("wallF", {0, 0.2f, 0.35f}, {0.8f, 0.5f, 0.1f});
  std::vector<Rigidbody*> pile;
  for (int i = 0; i < 16; ++i) {
    // Four by four coins at -0.18, -0.06, 0.06 and 0.18. At 0.12 apart and 0.1 wide they leave
    // gaps of 0.02, so none starts inside another and pushes the pile about.
    const float x = 0.12f * static_cast<float>(i % 4) - 0.18f, z = 0.12f * static_cast<float>((i / 4) % 4) - 0.18f;
    pile.push_back(MakeDynamic(Make("coin", {x, 0.05f, z}, {0.1f, 0.02f, 0.1f}), 0.02f));
  }
  Collider* mover = Make("mover", k.from, {0.3f, 1, 0.3f}, Collider::Shape::Box, k.ignored ? 5 : 0);
  // The mover already stands at its first place while the pile settles, so its arrival in the
  // world cannot be what wakes the coins later.
  Run(5);
  for (Rigidbody* rb : pile) ASSERT_TRUE(rb->sleeping) << "the pile never came to rest";

  mover->transform().localPosition = k.to;
  // Kept to three steps so that a coin woken by the move has no time to fall asleep again before
  // the count.
  Run(kFrame * 3);
  int awake = 0;
  for (Rigidbody* rb : pile) awake += !rb->sleeping;
  if (k.wakes)
    EXPECT_GT(awake, 0) << k.what;
  else
    EXPECT_EQ(awake, 0) << k.what;
}

// At x = 0.6 the mover begins at 0.45, clear of the wall's outer face at 0.4. At 0.1 it covers
// -0.05 to 0.25 and reaches down to y = 0, right through coins of the pile. From -4 to 4 it is
// clear of the cup at both ends; a test of the whole path between them would wake the pile
// wrongly.
INSTANTIATE_TEST_SUITE_P(
    Cases, PileWaking,
    ::testing::Values(WakeCase{"standing still beside it", {0.6f, 0.5f, 0}, {0.6f, 0.5f, 0}, false, false},
                      WakeCase{"put across it in one go", {-4, 0.5f, 0}, {4, 0.5f, 0}, false, false},
                      WakeCase{"moved into it", {0.6f, 0.5f, 0}, {0.1f, 0.5f, 0}, false, true},
                      WakeCase{"moved into it on an ignored layer", {0.6f, 0.5f, 0}, {0.1f, 0.5f, 0}, true, false}), ::busker::test::CaseName{});

// The scenario runner replays runs: the same scene and steps must give the
// same result, wherever the objects happen to sit in memory.
std::vector<glm::vec3> DropCoinsIntoCup(int padding) {
  // Context, scene and physics are made anew in each call, so nothing of an earlier run can carry
  // over and the padding is the one thing that differs.
  Context ctx;
  ContextScope scope(ctx);
  Scene& scene = *ctx.scene;
  BulletPhysics physics;
  // Holes in the heap, so that objects made later land in a different
  // address order from run to run.
  {
    // The blocks have the sizes of the objects made below and are all freed when this scope ends,
    // before the first of those is allocated. With a padding of 0 the heap is left as it is.
    std::vector<std::unique_ptr<char[]>> holes;
    for (int i = 0; i < padding; ++i)
      for (std::size_t size : {sizeof(Rigidbody), sizeof(Collider), sizeof(GameObject)})
        holes.push_back(std::make_unique<char[]>(size));
  }
  auto box = [&](glm::vec3 pos, glm::vec3 size) {
    GameObject* go = scene.CreateObject("box");
    go->transform.localPosition = pos;
    go->AddComponent<Collider>()->size = size;
    return go;
  };
  box({0, -0.05f, 0}, {0.6f, 0.1f, 0.6f});
  box({-0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
  box({0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
  box({0, 0.2f, -0.35f}, {0.8f, 0.5f, 0.1f});
  box({0, 0.2f, 0.35f}, {0.8f, 0.5f, 0.1f});
  std::vector<GameObject*> coins;
  for (int i = 0; i < 16; ++i) {
    // Neighbours in a group are 0.03 apart in x, less than a coin's 0.1, so the coins touch at
    // once. Many contacts are wanted here, since the order in which they are solved is what could
    // change the result.
    GameObject* c = box({0.03f * static_cast<float>(i % 5) - 0.06f, 0.5f, 0.02f * static_cast<float>(i % 3)},
                        {0.1f, 0.02f, 0.1f});
    c->transform.localRotation = EulerDegrees(static_cast<float>(i * 37), static_cast<float>(i * 53), 0);
    c->AddComponent<Rigidbody>()->isKinematic = false;
    coins.push_back(c);
    // The world is stepped after the coins 2, 5, 8, 11 and 14. Coin 15 is left over and falls
    // during the long run at the end.
    if (i % 3 != 2) continue;  // three at a time
    for (int f = 0; f < 6; ++f) {
      physics.Step(scene, kFrame);
      scene.EndOfFrame();
    }
    // Takes a coin out of the middle of a live pile, so removal is replayed as well. The pointer
    // leaves the list at once, because the object is deleted at the next end of frame and must not
    // be read when the positions are collected; 15 coins remain.
    if (i == 11) {
      scene.Destroy(coins[3]);
      coins.erase(coins.begin() + 3);
    }
  }
  for (int f = 0; f < 120; ++f) physics.Step(scene, kFrame);
  std::vector<glm::vec3> out;
  for (auto* c : coins) out.push_back(c->transform.position());
  return out;
}

// The comparison is exact, with no tolerance: even a difference in the last bit grows with each
// contact, and a replay would drift away from its recording.
TEST(BulletPhysicsReplay, SameStepsGiveTheSamePile) {
  auto first = DropCoinsIntoCup(0);
  for (int padding : {1, 3, 7}) {
    auto again = DropCoinsIntoCup(padding);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i], first[i]) << "coin " << i;
  }
}

struct ContactCase {
  int bodyLayer;
  int floorLayer;
  bool ignorePair;  // 0-8 and 0-9 ignored, as the game sets them
  bool rests;
};
class LayerContacts : public BulletPhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

// After 1.5 seconds a body that is not held has fallen some 11 units, far below the -2 asked for,
// while a held one rests at half its height, 0.25.
TEST_P(LayerContacts, IgnoredPairsPassThrough) {
  const ContactCase& k = GetParam();
  if (k.ignorePair) {
    physics.IgnoreLayerCollision(0, 8);
    physics.IgnoreLayerCollision(0, 9);
  }
  Make("floor", {0, -0.5f, 0}, {10, 1, 10}, Collider::Shape::Box, k.floorLayer);
  Collider* c = Make("body", {0, 1, 0}, glm::vec3(0.5f), Collider::Shape::Box, k.bodyLayer);
  MakeDynamic(c);
  Run(1.5f);
  float y = c->transform().position().y;
  if (k.rests)
    EXPECT_NEAR(y, 0.25f, 0.01);
  else
    EXPECT_LT(y, -2);
}

// The first two cases name an ignored pair from either side, so the order of the layers must not
// matter. In the last three each layer belongs to some ignored pair, but not together with the
// other one, and the contact must hold.
INSTANTIATE_TEST_SUITE_P(Cases, LayerContacts,
                         ::testing::Values(ContactCase{0, 8, true, false}, ContactCase{9, 0, true, false},
                                           ContactCase{0, 9, false, true}, ContactCase{8, 9, true, true},
                                           ContactCase{8, 8, true, true}, ContactCase{0, 0, true, true}), ::busker::test::CaseName{});

TEST_F(BulletPhysicsTest, IgnoringAPairLaterDropsTheContactAndCanBeUndone) {
  Make("floor", {0, -0.5f, 0}, {10, 1, 10}, Collider::Shape::Box, 8);
  Collider* c = Make("body", {0, 1, 0}, glm::vec3(0.5f));
  MakeDynamic(c);
  Run(3);
  ASSERT_NEAR(c->transform().position().y, 0.25f, 0.01);
  // The body is resting on the floor by now, so the existing contact has to be dropped and the
  // body set moving; filtering new contacts alone would leave it lying there.
  physics.IgnoreLayerCollision(0, 8);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 0));
  // A free fall of 0.3 seconds covers about 0.44, taking the centre from 0.25 to roughly -0.19.
  Run(0.3f);
  EXPECT_LT(c->transform().position().y, 0);
  // Undone with the layers the other way round, which must clear the same setting.
  physics.IgnoreLayerCollision(8, 0, false);
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 8));
  c->transform().localPosition = {0, 1, 0};
  Run(3);
  EXPECT_NEAR(c->transform().position().y, 0.25f, 0.01);
}

struct TriggerCase {
  const char* what;
  bool walkerHasRigidbody;  // kinematic
  int walkerLayer;
  bool ignorePair;  // 0-9
  bool enters;
};
class TriggerEntry : public BulletPhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// The walker goes in, waits, leaves on the far side and comes back, so the number of entries shows
// whether waiting repeats the report and whether leaving arms it again.
TEST_P(TriggerEntry, EnterIsReportedOncePerEntryToBothSides) {
  const TriggerCase& k = GetParam();
  if (k.ignorePair) physics.IgnoreLayerCollision(0, 9);
  Collider* doors = Make("doors", {0, 1, 0}, {2, 2, 2}, Collider::Shape::Box, 9);
  doors->isTrigger = true;
  auto* doorLog = doors->gameObject()->AddComponent<TriggerLog>();
  // A second log on the same object checks that the hook is called on each of its components and
  // not just on the first one found.
  auto* doorLog2 = doors->gameObject()->AddComponent<TriggerLog>();
  Collider* walker = Make("walker", {-5, 1, 0}, {0.3f, 1.8f, 0}, Collider::Shape::Capsule, k.walkerLayer);
  auto* walkerLog = walker->gameObject()->AddComponent<TriggerLog>();
  if (k.walkerHasRigidbody) walker->gameObject()->AddComponent<Rigidbody>();
  Transform& t = walker->transform();

  // Sixty-one positions with one step at each. Five units make about 0.083 a frame, so the walker
  // cannot jump over doors that are two units wide.
  auto walk = [&](float from, float to) {
    for (int i = 0; i <= 60; ++i) {
      t.localPosition.x = from + (to - from) * static_cast<float>(i) / 60.0f;
      Run(kFrame);
    }
  };
  walk(-5, 0);  // in, and it lingers there
  Run(0.5f);
  std::size_t expected = k.enters ? 1u : 0u;
  EXPECT_EQ(doorLog->entered.size(), expected) << k.what;
  EXPECT_EQ(doorLog2->entered.size(), expected) << k.what;
  // Must stop the test on failure, since the lines below read the first element of both logs.
  ASSERT_EQ(walkerLog->entered.size(), expected) << k.what;
  if (expected) {
    EXPECT_EQ(doorLog->entered[0].get(), walker);
    EXPECT_EQ(walkerLog->entered[0].get(), doors);
  }
  walk(0, 5);  // out
  walk(5, 0);  // and in again
  EXPECT_EQ(doorLog->entered.size(), 2 * expected) << k.what;
  EXPECT_EQ(walkerLog->entered.size(), 2 * expected) << k.what;
}

// In the first case neither side has a Rigidbody, and the entry is still due. In the last one
// layers 0 and 9 ignore each other, but the walker is on 8, so it is reported all the same.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerEntry,
                         ::testing::Values(TriggerCase{"collider alone", false, 0, false, true},
                                           TriggerCase{"kinematic body", true, 0, false, true},
                                           TriggerCase{"ignored layers", false, 0, true, false},
                                           TriggerCase{"other layer", true, 8, true, true}), ::busker::test::CaseName{});

// A trigger lying on something that never moves keeps the contact it found:
// one entry however long both rest, and a new one once either of them has
// been away and come back.
class RestingTrigger : public BulletPhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestingTrigger, EntersOnceWhileBothRestAndAgainAfterAnAbsence) {
  Collider* zone = Make("zone", {0, 0, 0}, {2, 1, 2});
  zone->isTrigger = true;
  auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
  Collider* box = Make("box", {0, 0.2f, 0}, glm::vec3(0.5f));
  Run(2);
  ASSERT_EQ(zoneLog->entered.size(), 1u);
  // The parameter chooses who leaves: the trigger itself or the box lying in it.
  Transform& mover = (GetParam() ? zone : box)->transform();
  // The zone reaches x = 1 and the box, moved, begins at 1.3 - 0.25 = 1.05; with the zone moved
  // instead, the gap is the same 0.05. That close, the pair may stay known to the world, so
  // leaving has to be told from the shapes themselves.
  mover.localPosition.x += 1.3f;  // apart, their boxes still touching
  Run(0.5f);
  mover.localPosition.x -= 1.3f;
  Run(0.5f);
  EXPECT_EQ(zoneLog->entered.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(WhichMoves, RestingTrigger, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Trigger" : "Box"; });

// The body comes to rest inside the zone, which tests that falling in, slowing down and lying
// there add up to a single entry.
TEST_F(BulletPhysicsTest, FallingBodyEntersTriggerOnce) {
  Collider* zone = Make("zone", {0, 0, 0}, {2, 1, 2});
  zone->isTrigger = true;
  auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
  Make("floor", {0, -1, 0}, {10, 1, 10});  // touches the zone: no entry
  Collider* c = Make("body", {0, 2, 0}, glm::vec3(0.3f));
  MakeDynamic(c);
  auto* bodyLog = c->gameObject()->AddComponent<TriggerLog>();
  Run(3);
  // The floor's top is at -0.5 and the body is 0.3 high, so it rests at -0.5 + 0.15 = -0.35. Held
  // by the trigger it would have stopped above 0.5.
  EXPECT_NEAR(c->transform().position().y, -0.35f, 0.01) << "the trigger does not hold it";
  ASSERT_EQ(zoneLog->entered.size(), 1u);
  EXPECT_EQ(zoneLog->entered[0].get(), c);
  ASSERT_EQ(bodyLog->entered.size(), 1u);
  EXPECT_EQ(bodyLog->entered[0].get(), zone);
}

// The hook runs while a step is still reporting entries, so the backend must bear queries and
// destroy requests in the middle of its own work.
TEST_F(BulletPhysicsTest, HookMayDestroyAndCastRays) {
  struct Destroyer : Component {
    BulletPhysics* physics = nullptr;
    int calls = 0;
    void OnTriggerEnter(Collider* other) override {
      ++calls;
      // Goes straight down through the zone and whatever lies in it, so the query meets the same
      // objects the running step is dealing with.
      physics->RaycastAll({{0, 5, 0}, {0, -1, 0}}, 10);
      gameObject()->scene()->Destroy(other->gameObject());
      gameObject()->scene()->Destroy(gameObject());
    }
  };
  Collider* zone = Make("zone", {0, 0, 0}, glm::vec3(2));
  zone->isTrigger = true;
  auto* d = zone->gameObject()->AddComponent<Destroyer>();
  d->physics = &physics;
  Make("a", {0, 0, 0}, glm::vec3(0.5f));
  Make("b", {0.5f, 0, 0}, glm::vec3(0.5f));
  physics.Step(scene, kFrame);
  // Both boxes overlap the zone from the start. The first call already asks for the zone's own
  // destruction, but that waits for the end of the frame, so the second entry still arrives.
  EXPECT_EQ(d->calls, 2);
  scene.EndOfFrame();
  Run(0.1f);
  EXPECT_EQ(physics.objectCount(), 0u);
}

TEST_F(BulletPhysicsTest, VelocityIsReadAndWrittenAndStillTimeFreezes) {
  Collider* c = Make("body", {0, 0, 0}, glm::vec3(0.5f));
  Rigidbody* rb = MakeDynamic(c);
  rb->useGravity = false;
  // Written before the first step, so the body has to enter the world with this velocity and not
  // at rest.
  rb->velocity = {2, 0, 0};
  Run(1);
  EXPECT_NEAR(c->transform().position().x, 2, 0.05);
  EXPECT_NEAR(rb->velocity.x, 2, 1e-3);
  // Thirty steps of normal length would carry the body another whole unit at this speed; with no
  // time passing it must stay at 2.
  for (int i = 0; i < 30; ++i) physics.Step(scene, 0);  // time scale 0
  EXPECT_NEAR(c->transform().position().x, 2, 0.05);
  rb->useGravity = true;
  rb->velocity = {0, 0, 0};
  // Half a second of gravity gives about -4.9, and x holds still because the velocity was set to
  // zero beforehand.
  Run(0.5f);
  EXPECT_NEAR(c->transform().position().x, 2, 0.05);
  EXPECT_LT(rb->velocity.y, -4);
}

// A body asleep is not looked at again until something of it changes; each
// change the game can make to it must still reach the simulation.
struct SleeperCase {
  const char* what;
  std::function<void(Collider*, Rigidbody*, GameObject* carrier)> change;
  // Short enough for a body in flight to be caught on its way, long enough for the others to land
  // and settle.
  float seconds;
  glm::vec3 after;  // where it is that long after
};
class SleeperChange : public BulletPhysicsTest, public ::testing::WithParamInterface<SleeperCase> {};

TEST_P(SleeperChange, TheGamesChangeReachesABodyAsleep) {
  const SleeperCase& k = GetParam();
  Make("floor", {0, -0.5f, 0}, {20, 1, 20});
  // Stands at the origin, so the body's local position is its place in the world until a case
  // moves the carrier.
  GameObject* carrier = scene.CreateObject("carrier");
  Collider* c = Make("body", {0, 0.25f, 0}, glm::vec3(0.5f), Collider::Shape::Box, 0, carrier);
  Rigidbody* rb = MakeDynamic(c);
  Run(3);
  // Without this a body still awake would take up the change in the ordinary way and the case
  // would prove nothing.
  ASSERT_TRUE(rb->sleeping);
  k.change(c, rb, carrier);
  Run(k.seconds);
  const glm::vec3 p = c->transform().position();
  EXPECT_NEAR(p.x, k.after.x, 0.05) << k.what;
  EXPECT_NEAR(p.y, k.after.y, 0.05) << k.what;
}

// A body moved to x = 3 ends on the floor again at 0.25. One grown to 1.5 is pushed out of the
// floor to half its height, 0.75. Thrown up at 4 for 0.2 seconds it rises 0.8 less about 0.2 for
// gravity, from 0.25 to roughly 0.84. With gravity off, a speed of 1 for one second gives 0.25 +
// 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, SleeperChange,
    ::testing::Values(
        SleeperCase{"put elsewhere", [](Collider* c, Rigidbody*, GameObject*) { c->transform().SetPosition({3, 2, 0}); },
                    1, {3, 0.25f, 0}},
        SleeperCase{"carried by its parent",
                    [](Collider*, Rigidbody*, GameObject* carrier) { carrier->transform.localPosition.x = 3; }, 1,
                    {3, 0.25f, 0}},
        SleeperCase{"grown", [](Collider* c, Rigidbody*, GameObject*) { c->size = glm::vec3(1.5f); }, 1, {0, 0.75f, 0}},
        SleeperCase{"thrown up", [](Collider*, Rigidbody* rb, GameObject*) { rb->velocity = {0, 4, 0}; }, 0.2f,
                    {0, 0.84f, 0}},
        SleeperCase{"pushed up with gravity off",
                    [](Collider*, Rigidbody* rb, GameObject*) {
                      rb->useGravity = false;
                      rb->velocity = {0, 1, 0};
                    },
                    1, {0, 1.25f, 0}}),
    ::busker::test::CaseName{});

// A nudge too small to move the body is still undone by the next step: the
// transform shows where physics holds the body, asleep or not.
TEST_F(BulletPhysicsTest, ASleepersTransformNudgedBelowNoticeGoesBackToItsPlace) {
  Make("floor", {0, -0.5f, 0}, {20, 1, 20});
  Collider* c = Make("body", {0, 0.25f, 0}, glm::vec3(0.5f));
  Rigidbody* rb = MakeDynamic(c);
  Run(3);
  ASSERT_TRUE(rb->sleeping);
  const glm::vec3 rest = c->transform().position();
  // So near to x = 0 a float can hold a change this small, so the transform really differs before
  // the step.
  c->transform().localPosition.x += 2e-6f;
  physics.Step(scene, kFrame);
  // Exact on purpose: a tolerance would also accept the nudged position, and such nudges would add
  // up unseen.
  EXPECT_EQ(c->transform().position(), rest);
}

// A trigger moved by its parent onto a body asleep on the floor still sees
// the body enter.
TEST_F(BulletPhysicsTest, ATriggerCarriedOntoASleeperCatchesIt) {
  Make("floor", {0, -0.5f, 0}, {20, 1, 20});
  Collider* c = Make("body", {3, 0.25f, 0}, glm::vec3(0.5f));
  Rigidbody* rb = MakeDynamic(c);
  GameObject* carrier = scene.CreateObject("carrier");
  carrier->transform.localPosition = {-3, 0, 0};
  // Hangs under the carrier, so it starts at (-3, 1.5, 0) in the world, six units from the body.
  Collider* zone = Make("zone", {0, 1.5f, 0}, glm::vec3(0.6f), Collider::Shape::Box, 0, carrier);
  zone->isTrigger = true;
  auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
  Run(3);
  ASSERT_TRUE(rb->sleeping);
  ASSERT_TRUE(zoneLog->entered.empty());
  // Puts the zone at (3, 0.55, 0), reaching from y = 0.25 to 0.85, while the body's top is at 0.5.
  // The zone's own local position is unchanged, so the move has to be found through its parent.
  carrier->transform.localPosition = {3, -0.95f, 0};  // over the body, clear of the floor
  Run(0.2f);
  ASSERT_EQ(zoneLog->entered.size(), 1u);
  EXPECT_EQ(zoneLog->entered[0].get(), c);
}

TEST_F(BulletPhysicsTest, BodyOfSeveralCollidersMovesAsOneAndReportsWhichWasHit) {
  Collider* root = Make("root", {0, 3, 0}, glm::vec3(0.5f));
  // Has no Rigidbody of its own and therefore becomes part of the root's body. At 2 along x it is
  // clear of the root's box, so a ray can meet one without the other.
  Collider* child = Make("child", {2, 0, 0}, glm::vec3(0.5f), Collider::Shape::Box, 0, root->gameObject());
  Rigidbody* rb = MakeDynamic(root);
  Make("floor", {0, -0.5f, 0}, {20, 1, 20});
  Run(3);
  EXPECT_NEAR(root->transform().position().y, 0.25f, 0.02);
  EXPECT_NEAR(child->transform().position().y, 0.25f, 0.02);
  EXPECT_NEAR(child->transform().position().x, 2, 0.02);
  EXPECT_TRUE(rb->sleeping);
  EXPECT_EQ(physics.objectCount(), 2u);  // the floor and one body
  // Both boxes are one object to the simulation, yet the hit must name the collider that was met,
  // which takes more than looking up the body.
  EXPECT_EQ(NamesAlong({2, 5, 0}, {0, -1, 0}), (std::vector<std::string>{"child", "floor"}));
  EXPECT_EQ(NamesAlong({0, 5, 0}, {0, -1, 0}), (std::vector<std::string>{"root", "floor"}));
}

// A collider belongs to the nearest Rigidbody up its parents, whichever way
// it came to be there: moved itself or carried by the object it hangs on.
struct Regrouping {
  const char* name;
  bool viaHolder;  // the collider hangs on a plain object, and that moves
  bool into;       // under the falling body, else out from under it
};

class RegroupingTest : public BulletPhysicsTest, public ::testing::WithParamInterface<Regrouping> {};

// The object count tells which body the part belongs to: root and floor make two, and a part
// standing alone is a third.
TEST_P(RegroupingTest, AColliderMovedUnderAnotherParentJoinsOrLeavesTheBody) {
  const Regrouping& c = GetParam();
  Collider* root = Make("root", {0, 3, 0}, glm::vec3(0.5f));
  MakeDynamic(root);
  Make("floor", {0, -0.5f, 0}, {20, 1, 20});
  // Null puts the part at the top of the scene, outside the body; otherwise it starts as a child
  // of the falling root.
  GameObject* start = c.into ? nullptr : root->gameObject();
  GameObject* holder = c.viaHolder ? scene.CreateObject("holder", start) : nullptr;
  Make("part", {2, 0, 0}, glm::vec3(0.5f), Collider::Shape::Box, 0, holder ? holder : start);
  // Lets the world take in the first grouping, so that the change of parent has to undo something
  // already built.
  Run(0.1f);
  ASSERT_EQ(physics.objectCount(), c.into ? 3u : 2u);
  GameObject* moved = holder ? holder : scene.Find("part");
  // When there is a holder, the part's own parent stays the same and just the chain above it
  // changes, so comparing the direct parent would miss it.
  moved->SetParent(c.into ? root->gameObject() : nullptr, true);
  Run(0.1f);
  EXPECT_EQ(physics.objectCount(), c.into ? 2u : 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegroupingTest,
    ::testing::Values(Regrouping{"ItselfIntoTheBody", false, true}, Regrouping{"ItsHolderIntoTheBody", true, true},
                      Regrouping{"ItselfOutOfTheBody", false, false}),
    ::busker::test::CaseName{});

TEST_F(BulletPhysicsTest, ResetEmptiesTheWorldButKeepsLayerSettings) {
  physics.IgnoreLayerCollision(0, 8);
  Make("box", {0, 0, 5}, glm::vec3(1));
  physics.Step(scene, kFrame);
  physics.Reset();
  EXPECT_EQ(physics.objectCount(), 0u);
  // The box is still alive in the scene; rays find it again once a step has put it back into the
  // world.
  EXPECT_TRUE(physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120).empty());
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, 8));
  physics.Step(scene, kFrame);  // the scene is mirrored again
  EXPECT_EQ(physics.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 120).size(), 1u);
}

}  // namespace
}  // namespace busker
