#include "core/GameCatalogue.h"

namespace busker {

namespace {
using P = PlayerPose;
using U = UpgradeProp;

// One maker per kind of row, so that a row says only what is its own: a
// skill teaches a pose and sparkles on the performer, a prop sparkles beside
// itself, a look sparkles on the performer, staff shows nothing.
constexpr CatalogueItem Skill(const char* name, ItemNeeds needs, std::int32_t income, PlayerPose pose) {
  return {name, needs, income, pose, U::None, 0, 0, GrantSparkle::Performer};
}
constexpr CatalogueItem Prop(const char* name, ItemNeeds needs, std::int32_t income, UpgradeProp prop) {
  return {name, needs, income, P::stay, prop, 0, 0, GrantSparkle::Prop};
}
constexpr CatalogueItem Look(const char* name, ItemNeeds needs, std::int32_t income, UpgradeProp prop) {
  return {name, needs, income, P::stay, prop, 0, 0, GrantSparkle::Performer};
}
// A look that puts one of the performer's two looks on a material slot.
constexpr CatalogueItem Dress(const char* name, ItemNeeds needs, std::int32_t income, std::int32_t slot,
                              std::int32_t look) {
  return {name, needs, income, P::stay, U::Dress, slot, look, GrantSparkle::Performer};
}
constexpr CatalogueItem Staff(const char* name) { return {name, {}}; }

const std::vector<CatalogueItem> kSkills = {
    Skill("Dance", {}, 5, P::dance),
    Skill("Guitar", {0, 2}, 5, P::guitar),
    Skill("Sport", {1, 3}, 6, P::sport),
    Skill("Juggle", {4, 5}, 10, P::juggle),
    Skill("Sing", {2, 3, 3, 3}, 12, P::sing),
    Skill("Soccer", {1, 6, 5, 6, 9}, 24, P::soccer),
    Skill("Meditation", {1, 10, 0, 10, 14}, 40, P::meditation),
    Skill("Violin", {3, 10, 5, 10, 19}, 40, P::violin),
    Skill("Parkour", {1, 15, 0, 15, 24}, 60, P::parkour),
    Skill("Gymnastics", {1, 20, 5, 20, 29}, 80, P::gymnastics),
    Skill("Mime", {4, 20, 3, 20, 39}, 80, P::mime),
};
const std::vector<CatalogueItem> kEquipments = {
    Prop("Dog", {2, 2}, 2, U::Dog),
    Prop("Sign", {5, 2}, 2, U::Sign),
    Prop("Golden cup", {1, 2, 5, 2}, 4, U::CupTexture),
    Prop("New carton", {4, 5}, 5, U::CartonSwap),
    Prop("Laptop", {0, 5, -1, 0, 9}, 5, U::Laptop),
    Prop("Books", {0, 7, 4, 6, 14}, 13, U::Books),
    Prop("Suitcase", {1, 10, 3, 5, 19}, 15, U::Suitcase),
    Prop("Clock", {0, 10, 5, 10, 24}, 20, U::Clock),
    Prop("Trash can", {1, 10, 3, 10, 29}, 20, U::Trash),
    Prop("Flowers", {5, 25, 0, 25, 39}, 50, U::Flowers),
};
// The shirt and the jacket both dress slot 0; owned together, the jacket
// shows, since the looks apply in item order.
const std::vector<CatalogueItem> kImprovements = {
    Look("Hat", {}, 5, U::HatSwap),
    Dress("Shirt", {}, 5, 0, 0),
    Dress("Trousers", {}, 5, 3, 0),
    Dress("Shoes", {}, 5, 4, 0),
    Dress("Jacket", {5, 10, -1, 0, 9}, 10, 0, 1),
    Look("Beard", {3, 15, -1, 0, 14}, 15, U::Beard),
    Dress("Scarf", {4, 15, -1, 0, 19}, 15, 2, 1),
    Look("Glasses", {5, 15, -1, 0, 24}, 15, U::Glasses),
    Look("Haircut", {2, 15, -1, 0, 29}, 15, U::HairSwap),
    Dress("Gloves", {0, 15, -1, 0, 39}, 15, 1, 1),
};
const std::vector<CatalogueItem> kPersonal = {
    Staff("Manager"), Staff("Stylist"), Staff("Promoter"), Staff("Sound man"), Staff("Coach"), Staff("Photographer"),
};
const std::vector<CatalogueItem> kNone;

// The clock's post stands at the side of the pavement, off the ways and out
// of the performer's picture: on the side away from the shop doors the ways
// start at (downtown's ways come from the left, so its post is on the right).
constexpr std::array<CatalogueLocation, GameCatalogue::kLocations> kLocationTable = {{
    {0, 1, {-3.4f, 3.08f, -2.6f}, -90.0f},
    {4, 1, {-3.4f, 3.08f, -2.6f}, -90.0f},
    {9, 3, {-3.4f, 3.08f, -2.6f}, -90.0f},
    {19, 2, {3.4f, 3.08f, -2.6f}, 90.0f},
    {29, 1, {-3.4f, 3.08f, -2.6f}, -90.0f},
    {39, 3, {-3.4f, 3.08f, -2.6f}, -90.0f},
}};
}  // namespace

const std::vector<CatalogueItem>& GameCatalogue::Items(ShopTab tab) {
  switch (tab) {
    case ShopTab::Skills: return kSkills;
    case ShopTab::Equipments: return kEquipments;
    case ShopTab::Improvements: return kImprovements;
    case ShopTab::Personal: return kPersonal;
    default: return kNone;
  }
}

const CatalogueItem* GameCatalogue::Item(ShopTab tab, std::int32_t k) {
  const auto& items = Items(tab);
  return k >= 0 && static_cast<std::size_t>(k) < items.size() ? &items[k] : nullptr;
}

const std::array<CatalogueLocation, GameCatalogue::kLocations>& GameCatalogue::Locations() {
  return kLocationTable;
}

const CatalogueLocation& GameCatalogue::Location(std::int32_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < kLocations ? kLocationTable[k] : kLocationTable[0];
}

}  // namespace busker
