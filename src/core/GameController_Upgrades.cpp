#include "core/Economy.h"
#include "core/GameCatalogue.h"
#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

// What the player owns, shown in the street: the performer's repertoire, the
// props beside him and his look. These only switch things on; an item not
// owned keeps its state from the scene.

namespace busker {

using scene::Show;

namespace {

bool Owned(const std::vector<std::int32_t>& items, std::size_t k) { return k < items.size() && items[k] > 0; }

}  // namespace

void GameController::UpdateSkills(PlayerPose newPose) {
  actionList.clear();
  if (IsPerforming(newPose)) {
    // The newest skill heads the list and starts at once.
    actionList.push_back(newPose);
    if (PlayerController* p = pc.get()) {
      p->newPose = true;
      p->eject = true;
      if (Indicator* ind = p->indicator.get()) ind->indicatorFloat = 1.5f;
    }
  }
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(sv.skills.size()) && k < 11; ++k) {
    const PlayerPose pose = Economy::PoseOfSkill(k);
    if (sv.skills[k] > 0 && pose != newPose) actionList.push_back(pose);
  }
  UpdateSkillCards();
}

void GameController::UpdateEquipments() {
  const auto& e = sv.equipments;
  if (Owned(e, 0)) Show(Dog, true);
  if (Owned(e, 1)) Show(Sign, true);
  if (Owned(e, 2))
    if (MeshRenderer* cup = CupMesh.get()) cup->texture = CupMaterial;
  if (Owned(e, 3)) {
    Show(Carton1, false);
    Show(Carton2, true);
  }
  if (Owned(e, 4)) Show(Laptop, true);
  if (Owned(e, 5)) Show(Books, true);
  if (Owned(e, 6)) Show(Suitcase, true);
  if (Owned(e, 7)) {
    Show(Clock, true);
    if (sv.location >= 0 && sv.location < 6) {
      // The clock goes on the street's clock post, which stands elsewhere
      // in every street.
      const CatalogueLocation& place = GameCatalogue::Location(sv.location);
      if (GameObject* c = Clock.get()) {
        c->transform.localPosition = place.clock;
        c->transform.localRotation = EulerDegrees(0, place.clockYaw, 0);
      }
      if (ParticleSystem* fx = Effect_Clock.get()) fx->transform().localPosition = place.clock;
    }
  }
  if (Owned(e, 8)) Show(Trash, true);
  if (Owned(e, 9)) Show(Flowers, true);
}

void GameController::UpdateImprovements() {
  // Material slot i of the performer's mesh is its child i.
  auto dress = [this](int slot, std::size_t texture) {
    if (GameObject* g = scene::Child(TrampMesh.get(), slot))
      if (auto* r = g->GetComponent<MeshRenderer>())
        if (texture < SkinTextures.size()) r->texture = SkinTextures[texture];
  };
  auto swap = [](const std::vector<Weak<GameObject>>& pair) {
    if (pair.size() < 2) return;
    Show(pair[0], false);
    Show(pair[1], true);
  };
  const auto& m = sv.improvements;
  if (Owned(m, 0)) swap(Hats);
  if (Owned(m, 1)) dress(0, 0);
  if (Owned(m, 2)) dress(3, 0);
  if (Owned(m, 3)) dress(4, 0);
  if (Owned(m, 4)) dress(0, 1);
  if (Owned(m, 5)) Show(Beard, true);
  if (Owned(m, 6)) dress(2, 1);
  if (Owned(m, 7)) Show(Glasses, true);
  if (Owned(m, 8)) swap(HairCuts);
  if (Owned(m, 9)) dress(1, 1);
}

}  // namespace busker
