#pragma once
#include <memory>

#include "backends/bullet/BulletPhysics.h"
#include "core/Save.h"
#include "support/GameFixture.h"
#include "world/Citizen.h"
#include "world/Coin.h"
#include "world/Emoji.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"
#include "world/WayController.h"

namespace busker::test {

// The real game scene with Bullet physics, launched from a stored record.
class WorldFixture : public GameFixture {
 protected:
  WorldFixture() {
    auto b = std::make_unique<BulletPhysics>();
    bullet = b.get();
    ctx.services.physics = std::move(b);
    physics = nullptr;
  }
  // A record past the tutorial, owning the first skill (dance).
  static Save Street(int tutorial = 8) {
    Save s = NewSave();
    s.tutorial = tutorial;
    s.indTutorial = true;
    s.skills[0] = 1;
    return s;
  }
  PlayerController& pc() { return *gc().pc; }
  Indicator& indicator() { return *pc().indicator; }
  // Stops every way's spawning, so a test can place citizens by hand.
  void QuietStreet() {
    for (auto& w : gc().ways)
      if (WayController* way = w.get()) way->StopAllRoutines();
    for (Citizen* c : ctx.scene->FindComponents<Citizen>()) ctx.scene->Destroy(c->gameObject());
    Frames(1);
  }
  // A citizen sent along way `i` by the way itself.
  Citizen* Send(std::size_t i, bool toRight = true) {
    WayController* way = gc().ways.at(i).get();
    Transform* t = way->CreateHuman();
    Citizen* c = t->gameObject()->GetComponent<Citizen>();
    c->toRight = toRight;
    return c;
  }

  // A press and release on the screen point where a world point is seen.
  void TapWorld(glm::vec3 world) {
    glm::vec3 p = gc().cam->WorldToScreenPoint(world);
    ctx.input.PointerDown(glm::vec2(p));
    ctx.input.PointerUp(glm::vec2(p));
    Frames(1);
  }
  void TapCitizen(Citizen* c) { TapWorld(c->transform().TransformPoint({0, 0.9f, 0})); }
  int CoinsThrown() { return static_cast<int>(ctx.scene->FindComponents<Coin>().size()); }

  BulletPhysics* bullet = nullptr;
};

}  // namespace busker::test
