#include <string>

#include "content/Content.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "world/Coin.h"
#include "world/CoinPart.h"
#include "world/WayController.h"

// The templates of the street that the game controller loads by path. Their
// looks are placeholders of plain primitives; the ways carry no paths yet.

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

// The ground colours of the six streets.
constexpr glm::vec4 kStreetColours[6] = {{0.55f, 0.55f, 0.58f, 1}, {0.6f, 0.52f, 0.45f, 1},
                                         {0.45f, 0.5f, 0.55f, 1},  {0.5f, 0.58f, 0.48f, 1},
                                         {0.62f, 0.6f, 0.5f, 1},   {0.48f, 0.46f, 0.55f, 1}};

GameObject* BuildLevel(Scene& s, GameObject* parent, int number) {
  GameObject* root = s.CreateObject("Level " + std::to_string(number), parent);
  GameObject* ground = s.CreateObject("Ground", root);
  ground->transform.localPosition = {0, -0.05f, 4};
  ground->transform.localScale = {30, 0.1f, 20};
  ground->AddComponent<MeshRenderer>()->color = kStreetColours[(number - 1) % 6];
  ground->AddComponent<Collider>();
  GameObject* wall = s.CreateObject("Wall", root);
  wall->transform.localPosition = {0, 3, 3};
  wall->transform.localScale = {30, 6, 0.2f};
  wall->AddComponent<MeshRenderer>()->color = kStreetColours[(number - 1) % 6] * 0.8f;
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
  for (int n = 1; n <= 6; ++n)
    ctx.resources.Register("Level " + std::to_string(n),
                           [n](Scene& s, GameObject* p) { return BuildLevel(s, p, n); });
  ctx.resources.Register("Coin", BuildCoin);
  ctx.resources.Register("CoinPart", BuildCoinPart);
}

}  // namespace busker
