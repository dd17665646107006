/*
 * Brings the scene in line with the item levels held in `sv`. ShowOwned walks the catalogue rows
 * of a tab beside that tab's level array and hands each owned row to ShowProp, which switches on
 * whatever the row's prop stands for. Skills take another path: UpdateSkills rebuilds `actionList`
 * from the owned rows. PropFieldsOf ties a prop kind to its object, sparkle and name, and both
 * ShowProp and GrantSparkleOf read it.
 */
#include "core/GameCatalogue.h"
#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

// What the player owns, shown in the street: the performer's repertoire, the
// props beside him and his look, each as its catalogue row says. These only
// switch things on; an item not owned keeps its state from the scene.

namespace busker {

using scene::Show;

namespace {

// Entry k of the level array belongs to catalogue row k. Rows past the end of a short or empty
// array count as not owned.
bool Owned(const std::vector<std::int32_t>& items, std::size_t k) { return k < items.size() && items[k] > 0; }

// The plain one of a pair goes, the bought one comes.
void Swap(const std::vector<Weak<GameObject>>& pair) {
  // With fewer than two entries nothing changes, so the plain one never goes without a
  // replacement.
  if (pair.size() < 2) return;
  Show(pair[0], false);
  Show(pair[1], true);
}

}  // namespace

void GameController::UpdateSkills(PlayerPose newPose) {
  actionList.clear();
  if (IsPerforming(newPose)) {
    // The newest skill heads the list and starts at once.
    actionList.push_back(newPose);
    // Only a performing `newPose` touches these flags; any other value just rebuilds the list.
    if (PlayerController* p = pc.get()) {
      p->newPose = true;
      p->eject = true;
      if (Indicator* ind = p->indicator.get()) ind->indicatorFloat = 1.5f;
    }
  }
  const auto& skills = GameCatalogue::Items(ShopTab::Skills);
  // `newPose` is skipped because it already heads the list. With rows 0 and 2 owned and row 2 new,
  // the list becomes the pose of 2, then that of 0.
  for (std::size_t k = 0; k < skills.size(); ++k)
    if (Owned(sv.skills, k) && skills[k].pose != newPose) actionList.push_back(skills[k].pose);
  UpdateSkillCards();
}

void GameController::UpdateEquipments() { ShowOwned(ShopTab::Equipments); }

void GameController::UpdateImprovements() { ShowOwned(ShopTab::Improvements); }

void GameController::ShowOwned(ShopTab tab) {
  const auto& items = GameCatalogue::Items(tab);
  const auto& owned = LevelsOf(tab);
  for (std::size_t k = 0; k < items.size(); ++k)
    if (Owned(owned, k)) ShowProp(items[k]);
}

void GameController::ShowProp(const CatalogueItem& item) {
  switch (item.prop) {
    case UpgradeProp::None: break;
    case UpgradeProp::Dog:
    case UpgradeProp::Sign:
    case UpgradeProp::Laptop:
    case UpgradeProp::Books:
    case UpgradeProp::Suitcase:
    case UpgradeProp::Trash:
    case UpgradeProp::Flowers:
    case UpgradeProp::Beard:
    // The object pointer is used unchecked, so each kind in this group needs one in PropFieldsOf.
    // CupTexture and CartonSwap have none there and are handled on their own.
    case UpgradeProp::Glasses: Show(*PropFieldsOf(item.prop).object, true); break;
    case UpgradeProp::CupTexture:
      if (MeshRenderer* cup = CupMesh.get()) cup->texture = CupMaterial;
      break;
    case UpgradeProp::CartonSwap:
      Show(Carton1, false);
      Show(Carton2, true);
      break;
    case UpgradeProp::Clock:
      Show(Clock, true);
      PlaceClock();
      break;
    case UpgradeProp::HatSwap: Swap(Hats); break;
    case UpgradeProp::HairSwap: Swap(HairCuts); break;
    // A `look` outside SkinTextures leaves the slot's present texture.
    case UpgradeProp::Dress:
      // Material slot i of the performer's mesh is its child i.
      if (GameObject* g = scene::Child(TrampMesh.get(), item.slot))
        if (auto* r = g->GetComponent<MeshRenderer>())
          if (item.look >= 0 && static_cast<std::size_t>(item.look) < SkinTextures.size())
            r->texture = SkinTextures[item.look];
      break;
  }
}

// Depends on `sv.location`, so the clock has to be placed again when the street changes. An
// unknown location leaves it where it is.
void GameController::PlaceClock() {
  if (sv.location < 0 || sv.location >= static_cast<std::int32_t>(GameCatalogue::kLocations)) return;
  // The clock goes on the street's clock post, which stands elsewhere in
  // every street.
  const CatalogueLocation& place = GameCatalogue::Location(sv.location);
  if (GameObject* c = Clock.get()) {
    c->transform.localPosition = place.clock;
    c->transform.localRotation = EulerDegrees(0, place.clockYaw, 0);
  }
  if (ParticleSystem* fx = Effect_Clock.get()) fx->transform().localPosition = place.clock;
}

// Hands out the addresses of the fields, not copies, so a caller reaches whatever they refer to at
// the time of use.
GameController::PropFields GameController::PropFieldsOf(UpgradeProp kind) {
  switch (kind) {
    case UpgradeProp::Dog: return {&Dog, &Effect_Dog, "Dog"};
    case UpgradeProp::Sign: return {&Sign, &Effect_Sign, "Sign"};
    case UpgradeProp::CupTexture: return {nullptr, &Effect_Cup, "Cup"};
    case UpgradeProp::CartonSwap: return {nullptr, &Effect_Carton, "Carton"};
    case UpgradeProp::Laptop: return {&Laptop, &Effect_Laptop, "Laptop"};
    case UpgradeProp::Books: return {&Books, &Effect_Books, "Books"};
    case UpgradeProp::Suitcase: return {&Suitcase, &Effect_Suitcase, "Suitcase"};
    case UpgradeProp::Clock: return {&Clock, &Effect_Clock, "Clock"};
    case UpgradeProp::Trash: return {&Trash, &Effect_Trash, "Trash"};
    case UpgradeProp::Flowers: return {&Flowers, &Effect_Flowers, "Flowers"};
    case UpgradeProp::Beard: return {&Beard, nullptr, "Beard"};
    case UpgradeProp::Glasses: return {&Glasses, nullptr, "Glasses"};
    case UpgradeProp::None:
    case UpgradeProp::HatSwap:
    case UpgradeProp::HairSwap:
    case UpgradeProp::Dress: break;
  }
  return {};
}

// Null for an unknown item, for a row without a sparkle and for a prop that has none, such as
// Beard; callers must check.
Weak<ParticleSystem>* GameController::GrantSparkleOf(ShopTab tab, std::int32_t itemNum) {
  const CatalogueItem* item = GameCatalogue::Item(tab, itemNum);
  if (!item) return nullptr;
  switch (item->sparkle) {
    case GrantSparkle::None: break;
    case GrantSparkle::Prop: return PropFieldsOf(item->prop).sparkle;
    case GrantSparkle::Performer: return &Effect_Tramp;
  }
  return nullptr;
}

}  // namespace busker
