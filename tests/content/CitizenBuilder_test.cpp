/*
 * Builds citizens from the registered world templates and checks that the crowd reads as different
 * people at a bounded drawing cost. The template test loads and instantiates one path after
 * another and inspects the meshes each citizen draws. The look test calls CitizenLooks directly,
 * with a set that carries the taken looks from one call to the next. The boss test runs no frames:
 * it moves the bones itself and then calls LateUpdate on the followers by hand.
 */
#include "content/CitizenBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/CitizenLooks.h"
#include "content/FollowBone.h"
#include "content/WorldContent.h"
#include "platform/Context.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace busker {
namespace {

class Crowd : public ::testing::Test {
 protected:
  Crowd() : scope_(ctx) {
    ctx.log.SetQuiet(true);
    world_content::RegisterWorldTemplates(ctx.resources);
  }
  static std::vector<std::string> Paths() {
    std::vector<std::string> p;
    // Folder 0 holds 48 citizens and folders 1 to 7 hold nine each: 48 + 63 = 111, and the three
    // bosses bring the list to 114.
    for (int f = 0; f <= 7; ++f)
      for (int n = 1; n <= (f == 0 ? 48 : 9); ++n)
        p.push_back("Citizens/" + std::to_string(f) + "/Citizen_" + std::to_string(n));
    for (int n = 1; n <= 3; ++n) p.push_back("Citizen_Boss_" + std::to_string(n));
    return p;
  }
  GameObject* Make(const std::string& path) { return Resources::Instantiate(*ctx.scene, ctx.resources.Load(path)); }
  // What a template looks like: the shapes and colours of every mesh it draws.
  std::string Fingerprint(GameObject* g) {
    std::vector<MeshRenderer*> parts;
    g->GetComponentsInChildren(parts, true);
    std::string out;
    for (MeshRenderer* r : parts) {
      MeshLibrary::Entry e = ctx.meshes.Find(r->mesh);
      if (!e.data) continue;
      // The weights differ for each axis and colour channel, so swapping two of them changes the
      // sum: a vertex at (1, 0, 0) adds 1, one at (0, 1, 0) adds 3. The weight 0 leaves alpha out.
      // Positions are taken in the mesh's own space, so where a part is placed does not count.
      double sum = 0;
      for (std::size_t i = 0; i < e.data->positions.size(); ++i)
        sum += glm::dot(e.data->positions[i], glm::vec3(1, 3, 7)) + glm::dot(e.data->colors[i], glm::vec4(11, 13, 17, 0));
      out += std::to_string(e.data->positions.size()) + ":" + std::to_string(sum) + ";";
    }
    return out;
  }
  // Must stay declared ahead of scope_: members are built in this order and destroyed in reverse,
  // so the context is there for as long as the scope refers to it.
  Context ctx;
  ContextScope scope_;
};

TEST_F(Crowd, NoTwoTemplatesLookAlikeAndEachIsDrawnInFewMeshes) {
  std::set<std::string> seen;
  for (const std::string& path : Paths()) {
    SCOPED_TRACE(path);
    GameObject* g = Make(path);
    ASSERT_NE(g, nullptr);
    // insert reports false when an equal fingerprint is already in the set, which is how a double
    // shows up.
    EXPECT_TRUE(seen.insert(Fingerprint(g)).second) << "looks like another template";
    std::vector<MeshRenderer*> parts;
    g->GetComponentsInChildren(parts, true);
    // A busy street shows a citizen on every way: each must stay cheap to draw
    // (the soft shadow under him is one of these).
    EXPECT_GE(parts.size(), 11u);
    EXPECT_LE(parts.size(), path.find("Boss") != std::string::npos ? 16u : 14u);
    ctx.scene->Destroy(g);
  }
}

TEST_F(Crowd, ALookDrawnAgainComesOutTheSameAndAFolderDrawsItsOwnCrowd) {
  // Two sets on purpose: b is still empty when the look is drawn again, just as a was the first
  // time, while a already holds that look and forces a different one.
  std::set<std::string> a, b;
  const PersonLook first = CitizenLooks::Make(3, 4, a);
  EXPECT_EQ(CitizenLooks::Signature(CitizenLooks::Make(3, 4, b)), CitizenLooks::Signature(first));
  // A template whose look is taken draws another.
  EXPECT_NE(CitizenLooks::Signature(CitizenLooks::Make(3, 4, a)), CitizenLooks::Signature(first));
  // Small things do not make a look another: from across the street he is the same man.
  PersonLook twin = first;
  twin.glasses = !twin.glasses;
  twin.tie = !twin.tie;
  twin.hairStyle = first.hairStyle == PersonLook::Hair::bun ? PersonLook::Hair::crop : PersonLook::Hair::bun;
  twin.top = glm::clamp(twin.top * 1.03f, 0.0f, 1.0f);
  EXPECT_EQ(CitizenLooks::Signature(twin), CitizenLooks::Signature(first));
  // Picks a hat sure to differ: a cap becomes a beanie, anything else becomes a cap.
  twin.hat = first.hat == PersonLook::Hat::cap ? PersonLook::Hat::beanie : PersonLook::Hat::cap;
  EXPECT_NE(CitizenLooks::Signature(twin), CitizenLooks::Signature(first));
  // Builders and the wealthy do not dress alike.
  std::set<std::string> taken;
  // Each comparison adds 0 or 1, so these count people among the nine drawn from each folder. Both
  // folders share one set of taken looks.
  int hardHats = 0, finery = 0;
  for (int n = 1; n <= 9; ++n) {
    hardHats += CitizenLooks::Make(2, n, taken).hat == PersonLook::Hat::hardHat;
    PersonLook rich = CitizenLooks::Make(7, n, taken);
    finery += rich.topKind == PersonLook::Top::coat || rich.topKind == PersonLook::Top::suit;
  }
  EXPECT_GE(hardHats, 2);
  EXPECT_EQ(finery, 9);
}

TEST_F(Crowd, TheSuperCitizensBagStaysInHisLeftHandAndHisStarOverHisHead) {
  GameObject* boss = Make("Citizen_Boss_2");
  ASSERT_NE(boss, nullptr);
  // The bag and the star are reached by child index, so a new child put ahead of them under the
  // boss would break this test.
  GameObject* bag = boss->GetChild(2);
  GameObject* star = boss->GetChild(3);
  GameObject* hand = ctx.scene->Find("LeftHand");
  GameObject* head = ctx.scene->Find("Head");
  // Moved about 3.6 units from the origin, and with the hand turned below, a bag or star left at
  // its old place would miss the limits by far.
  boss->transform.localPosition = {3, 0, -2};
  hand->transform.localRotation = glm::angleAxis(glm::radians(-70.0f), glm::vec3(1, 0, 0));
  bag->SetActive(true);
  for (GameObject* g : {bag, star}) g->GetComponent<FollowBone>()->LateUpdate();
  EXPECT_LT(glm::length(bag->transform.position() - hand->transform.position()), 0.25f);
  EXPECT_GT(star->transform.position().y, head->transform.position().y + 0.3f);
  EXPECT_NEAR(star->transform.position().x, head->transform.position().x, 1e-4f);
}

}  // namespace
}  // namespace busker
