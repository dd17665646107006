// The street as the player sees it at the start of a game: every way of every
// location keeps a body's width clear of the performer's corner and runs
// where the camera sees it, with the stretch where citizens stop to watch
// always in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/PropMeshes.h"
#include "content/Scenery.h"
#include "content/WorldContent.h"
#include "platform/BezierPathComponent.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/MeshLibrary.h"
#include "platform/Resources.h"
#include "support/ShopFixture.h"
#include "world/WayController.h"

namespace busker::test {
namespace {

constexpr float kBody = 0.3f;  // a citizen's half width

struct Obstacle {
  std::string name;
  glm::vec2 at;
  float radius;
};

class StreetLayout : public ShopFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Save s = Record();
    s.location = GetParam();
    s.level = 20;
    for (auto& e : s.equipments) e = 1;  // every prop out on the pavement
    ctx.screen.size = {540, 960};
    LaunchWith(s);
  }
  std::vector<Obstacle> Corner() {
    auto flat = [](GameObject* g) { return glm::vec2(g->transform.position().x, g->transform.position().z); };
    std::vector<Obstacle> o = {{"performer", flat(gc().Player.get()), 0.75f},
                               {"cup", flat(gc().CupTransform.get()), 0.4f},
                               {"dog", flat(gc().Dog.get()), 0.5f}};
    for (GameObject* p : {gc().Sign.get(), gc().Laptop.get(), gc().Books.get(), gc().Suitcase.get(),
                          gc().Trash.get(), gc().Flowers.get()}) {
      const glm::vec3 size = p->transform.localScale;
      o.push_back({p->name, flat(p), std::max(size.x, size.z) / 2});
    }
    const glm::vec3 clock = GameCatalogue::Location(GetParam()).clock;
    o.push_back({"clock post", {clock.x, clock.z}, 0.2f});
    return o;
  }
  bool Seen(glm::vec3 feet) { return gc().cam->Sees(feet + glm::vec3(0, 0.9f, 0)); }
};

TEST_P(StreetLayout, WaysPassClearOfTheCornerAndInSight) {
  const std::vector<Obstacle> corner = Corner();
  ASSERT_GE(gc().ways.size(), 6u);
  for (std::size_t i = 0; i < gc().ways.size(); ++i) {
    SCOPED_TRACE("way " + std::to_string(i));
    BezierPathComponent* path = gc().ways[i]->wayPath.get();
    ASSERT_NE(path, nullptr);
    const float len = path->length();
    int seen = 0, samples = 0;
    for (float d = 0; d <= len; d += 0.1f, ++samples) {
      const glm::vec3 p = path->GetPointAtDistance(d);
      seen += Seen(p);
      for (const Obstacle& o : corner)
        ASSERT_GE(glm::distance(glm::vec2(p.x, p.z), o.at), o.radius + kBody) << "walks into the " << o.name << " at " << d;
    }
    EXPECT_GE(static_cast<float>(seen) / static_cast<float>(samples), 0.6f) << "mostly out of the picture";
    // From either end, wherever he may stop to watch: in sight, and more than
    // an arm's reach from the cup he throws into.
    const glm::vec3 cup = gc().CupTransform->transform.position();
    for (float d = 5; d <= 8; d += 0.25f)
      for (float along : {d, len - d}) {
        const glm::vec3 p = path->GetPointAtDistance(along);
        EXPECT_TRUE(Seen(p)) << "watches out of sight at " << along;
        EXPECT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(cup.x, cup.z)), 1.2f) << "reaches into the cup at " << along;
      }
  }
}

TEST_P(StreetLayout, ThePerformerIsTheLargeMiddleOfThePicture) {
  Camera* cam = gc().cam.get();
  const glm::vec3 feet = cam->WorldToScreenPoint(world_content::kPlayerPos);
  const glm::vec3 head = cam->WorldToScreenPoint(world_content::kPlayerPos + glm::vec3(0, 1.75f, 0));
  EXPECT_NEAR(feet.x, 270, 5);
  EXPECT_GT((head.y - feet.y) / 960, 0.14f) << "a fair share of the screen's height";
  EXPECT_GT(feet.y, 960 * 0.3f);
  EXPECT_LT(head.y, 960 * 0.7f);
  EXPECT_TRUE(cam->Sees(gc().CupTransform->transform.position()));
  EXPECT_TRUE(cam->Sees(gc().Dog->transform.position()));
  // The badge with the waiting coins keeps off him.
  const UiRect badge = ctx.scene->Find("Canvas")->GetComponent<Canvas>()->ScreenRect(gc().CollectCoins.get(), ctx.screen.size);
  const glm::vec3 side = cam->WorldToScreenPoint(world_content::kPlayerPos + glm::vec3(0.4f, 0, 0));
  const float halfWidth = side.x - feet.x;
  const bool apart = badge.max.y < feet.y || badge.min.y > head.y || badge.max.x < feet.x - halfWidth ||
                     badge.min.x > feet.x + halfWidth;
  EXPECT_TRUE(apart) << "the cup's badge covers the performer";
}

TEST_P(StreetLayout, ACollectedCoinIsBigEnoughToFollowToTheCounter) {
  GameObject* coin = Resources::Instantiate(*ctx.scene, gc().CoinPartPrefab);
  ASSERT_NE(coin, nullptr);
  GameObject* disc = coin->GetChild(0);
  const float radius = PropMeshes::kCoinRadius * disc->transform.localScale.x;
  const glm::vec3 at = gc().CupTransform->transform.position() + glm::vec3(0, 0.5f, 0);
  Camera* cam = gc().cam.get();
  const float px = cam->WorldToScreenPoint(at + glm::vec3(radius, 0, 0)).x - cam->WorldToScreenPoint(at - glm::vec3(radius, 0, 0)).x;
  EXPECT_GE(px, 20.0f) << "pixels across, where it leaves the cup";
  // It faces the camera: its flat side (the mesh's up) points along the view.
  const glm::vec3 face = disc->transform.rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(std::abs(glm::dot(face, glm::vec3(0, 0, 1))), 0.9f);
}

// Street furniture (lamps, trees, benches, the clock's post, a railing) may
// frame the picture but never stands on the pavement in view in front of the
// shop fronts, where it would cover the performer and the people around him.
TEST_P(StreetLayout, NoFurnitureStandsOnThePavementInView) {
  const std::string mesh = "Level " + std::to_string(GetParam() + 1) + "/Furniture";
  const MeshLibrary::Entry e = ctx.meshes.Find(mesh);
  ASSERT_TRUE(e.data) << mesh;
  int inView = 0;
  glm::vec3 example{0};
  for (const glm::vec3& p : e.data->positions) {
    // Awnings and door steps belong to the shop fronts, behind z = 0.
    if (p.z > -0.1f || p.y < 0.05f) continue;
    if (gc().cam->Sees(p)) ++inView, example = p;
  }
  EXPECT_EQ(inView, 0) << "e.g. at " << example.x << ", " << example.y << ", " << example.z;
}

INSTANTIATE_TEST_SUITE_P(EveryLocation, StreetLayout, ::testing::Range(0, 6),
                         [](const auto& info) { return "Location" + std::to_string(info.param); });

}  // namespace
}  // namespace busker::test
