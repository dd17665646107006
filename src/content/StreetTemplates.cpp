#include <string>

#include "content/Content.h"
#include "content/Scenery.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "world/Coin.h"
#include "world/CoinPart.h"
#include "world/WayController.h"

// The templates of the street that the game controller loads by path. The
// scenery of each location ("Level N") is the Scenery's; the ways carry no
// paths yet and the coins are plain primitives.

namespace busker {

namespace {

constexpr int kWaysPerTemplate = 7;  // the tutorial needs six, the third carries its citizens

GameObject* BuildWays(Scene& s, GameObject* parent, int number) {
  GameObject* root = s.CreateObject("Ways " + std::to_string(number), parent);
  for (int i = 0; i < kWaysPerTemplate; ++i) {
    GameObject* w = s.CreateObject("Way " + std::to_string(i), root);
    auto* way = w->AddComponent<WayController>();
    way->lineNum = i % 4;
  }
  return root;
}

GameObject* BuildCoin(Scene& s, GameObject* parent) {
  GameObject* root = s.CreateObject("Coin", parent);
  root->layer = 8;
  auto* mesh = root->AddComponent<MeshRenderer>();
  mesh->mesh = "cylinder";
  mesh->color = {1, 0.82f, 0.2f, 1};
  root->transform.localScale = {0.08f, 0.012f, 0.08f};
  auto* body = root->AddComponent<Rigidbody>();
  body->isKinematic = true;
  auto* col = root->AddComponent<Collider>();
  col->shape = Collider::Shape::Sphere;
  col->size = glm::vec3(0.5f);
  root->AddComponent<Coin>();
  return root;
}

GameObject* BuildCoinPart(Scene& s, GameObject* parent) {
  GameObject* root = s.CreateObject("CoinPart", parent);
  auto* mesh = root->AddComponent<MeshRenderer>();
  mesh->mesh = "cylinder";
  mesh->color = {1, 0.82f, 0.2f, 1};
  mesh->castShadow = false;
  root->transform.localScale = {0.08f, 0.012f, 0.08f};
  root->AddComponent<CoinPart>();
  return root;
}

}  // namespace

void RegisterStreetTemplates(Context& ctx) {
  for (int n = 1; n <= 3; ++n)
    ctx.resources.Register("Ways " + std::to_string(n),
                           [n](Scene& s, GameObject* p) { return BuildWays(s, p, n); });
  Scenery::Register(ctx);
  ctx.resources.Register("Coin", BuildCoin);
  ctx.resources.Register("CoinPart", BuildCoinPart);
}

}  // namespace busker
