// The busiest street the game can show, kept up between timed frames: every
// way with a citizen walking (beside the one who stopped to watch the
// performer, if any), 31 coins lying in the cup,
// 31 collected coins in flight, every bubble open and the performer playing.
// Shared by the benchmarks that time a frame of it.
#pragma once

#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "world/Citizen.h"
#include "world/Coin.h"
#include "world/CoinPart.h"
#include "world/Emoji.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"
#include "world/WayController.h"

namespace busker::bench {

inline void TopUpBusiestStreet(Context& ctx, GameController& gc) {
  Scene& s = *ctx.scene;
  for (const auto& w : gc.ways) {
    WayController* way = w.get();
    if (!way) continue;
    // A way whose citizen stands watching gets a second one walking past him.
    int alive = 0;
    bool walking = false;
    for (auto& c : way->citizens) {
      alive += static_cast<bool>(c);
      walking |= c && c->go;
    }
    if (alive == 0 || (!walking && alive < 2)) way->CreateHuman();
  }
  auto coins = s.FindComponents<Coin>();
  int lying = static_cast<int>(coins.size());
  for (std::size_t i = 31; i < coins.size(); ++i) {  // never more than the cup holds
    s.Destroy(coins[i]->gameObject());
    --lying;
  }
  glm::vec3 cup = gc.CoinEndPos->transform.position();
  for (int i = lying; i < 31; ++i) {
    GameObject* g = Resources::Instantiate(s, ctx.resources.Load("Coin"));
    // Four by four a layer, clear of each other and of the walls.
    const float x = 0.105f * static_cast<float>(i % 4) - 0.1575f;
    const float z = 0.105f * static_cast<float>((i / 4) % 4) - 0.1575f;
    g->transform.SetPosition(cup + glm::vec3(x, 0.06f + 0.11f * static_cast<float>(i / 16), z));
    g->GetComponent<Rigidbody>()->isKinematic = false;
    gc.Coins.emplace_back(g);
  }
  std::size_t flying = s.FindComponents<CoinPart>().size();
  for (std::size_t i = flying; i < 31; ++i) {
    GameObject* g = Resources::Instantiate(s, gc.CoinPartPrefab);
    auto* p = g->GetComponent<CoinPart>();
    p->dist = {ctx.random.Float(-1, 1), 0.5f, 0.3f};
    p->gc = &gc;
    p->endPos = gc.MoneyTransform;
    p->Animate();
    p->cost = 1;
  }
  for (Emoji* e : s.FindComponents<Emoji>())
    if (e->closed || !e->anim) e->Open(e->isTramp ? EmojiType::trampAction : EmojiType::citizenDance);
  gc.pc->indicator->indicatorFloat = 1.5f;
}

}  // namespace busker::bench
