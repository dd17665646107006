/*
 * Makes every citizen and street template by its resource path in a bare context, with no game
 * running, and checks the shape that other code relies on: components, child order, animator
 * parameters and path lengths. The fixture registers the templates once per test, and each test
 * then loops over paths, naming the failing one in its trace.
 */
#include "content/WorldContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/BezierPathComponent.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/Resources.h"
#include "world/Citizen.h"
#include "world/WayController.h"

namespace busker {
namespace {

class Templates : public ::testing::Test {
 protected:
  Templates() : scope_(ctx) {
    ctx.log.SetQuiet(true);
    world_content::RegisterWorldTemplates(ctx.resources);
  }
  // Goes through the same load and instantiate steps for every path; callers check the result for
  // null before using it.
  GameObject* Make(const std::string& path) {
    return Resources::Instantiate(*ctx.scene, ctx.resources.Load(path));
  }
  Context ctx;
  // Declared after the context because members are built in order and destroyed in reverse: the
  // scope gets a finished context and ends before it does.
  ContextScope scope_;
};

// Gives 48 + 7 × 9 + 3 = 114 paths, the bosses last.
std::vector<std::string> CitizenPaths() {
  std::vector<std::string> p;
  for (int n = 1; n <= 48; ++n) p.push_back("Citizens/0/Citizen_" + std::to_string(n));
  for (int f = 1; f <= 7; ++f)
    for (int n = 1; n <= 9; ++n)
      p.push_back("Citizens/" + std::to_string(f) + "/Citizen_" + std::to_string(n));
  for (int n = 1; n <= 3; ++n) p.push_back("Citizen_Boss_" + std::to_string(n));
  return p;
}

TEST_F(Templates, EveryCitizenHasTheLayoutTheWaysExpect) {
  for (const std::string& path : CitizenPaths()) {
    SCOPED_TRACE(path);
    GameObject* g = Make(path);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->tag, "citizen");
    EXPECT_EQ(g->layer, world_content::kLayerCitizen);
    auto* col = g->GetComponent<Collider>();
    ASSERT_NE(col, nullptr);
    EXPECT_FALSE(col->isTrigger);
    EXPECT_NE(g->GetComponent<Citizen>(), nullptr);
    auto* a = g->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    for (const char* p : {"pose1", "pose2", "state"}) EXPECT_EQ(a->parameters().count(p), 1u) << p;
    GameObject* hand = Citizen::Hand(g);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->name, "RightHand");
    const bool boss = path.rfind("Citizen_Boss_", 0) == 0;
    // Children are reached by index, so the count is fixed first: a boss has two more, at 2 and 3,
    // and reading those needs this check to have passed.
    ASSERT_EQ(g->childCount(), boss ? 4 : 2);
    if (boss) {
      EXPECT_FALSE(g->GetChild(2)->activeSelf());  // shown by the citizen himself
      EXPECT_TRUE(g->GetChild(3)->activeSelf());
    }
    ctx.scene->Destroy(g);
  }
}

TEST_F(Templates, EveryStreetHasSixOrMoreWaysPastThePerformer) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    GameObject* root = Make("Ways " + std::to_string(n));
    ASSERT_NE(root, nullptr);
    ASSERT_GE(root->childCount(), 6);
    // A set folds ways that share a row, so the comparison at the end asks that each of the rows 0
    // to 3 is used at least once and no other is.
    std::set<int> rows;
    for (GameObject* w : root->children()) {
      auto* way = w->GetComponent<WayController>();
      ASSERT_NE(way, nullptr);
      rows.insert(way->lineNum);
      BezierPathComponent* path = way->wayPath.get();
      ASSERT_NE(path, nullptr);
      const float len = path->length();
      // Also keeps the distances measured from the far end positive: at a length of 8.2 they run
      // from 3.2 down to 0.2.
      ASSERT_GT(len, 8.2f);  // the longest watching stretch ends 8 units in
      // From either end, the watching stretch (5..8 units in) lies near the
      // performer, within sight of him (where the camera sees it: StreetLayout).
      for (float d = 5; d <= 8; d += 0.5f)
        for (float along : {d, len - d}) {
          glm::vec3 p = path->GetPointAtDistance(along);
          EXPECT_LT(glm::length(p - world_content::kPlayerPos), 6.0f) << w->name << " at " << along;
        }
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3}));
  }
}

}  // namespace
}  // namespace busker
