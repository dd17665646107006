#include "core/GameCatalogue.h"

namespace busker {

namespace {
using P = PlayerPose;

const std::vector<CatalogueItem> kSkills = {
    {"Dance", {}, 5, P::dance},
    {"Guitar", {0, 2}, 5, P::guitar},
    {"Sport", {1, 3}, 6, P::sport},
    {"Juggle", {4, 5}, 10, P::juggle},
    {"Sing", {2, 3, 3, 3}, 12, P::sing},
    {"Soccer", {1, 6, 5, 6, 9}, 24, P::soccer},
    {"Meditation", {1, 10, 0, 10, 14}, 40, P::meditation},
    {"Violin", {3, 10, 5, 10, 19}, 40, P::violin},
    {"Parkour", {1, 15, 0, 15, 24}, 60, P::parkour},
    {"Gymnastics", {1, 20, 5, 20, 29}, 80, P::gymnastics},
    {"Mime", {4, 20, 3, 20, 39}, 80, P::mime},
};
const std::vector<CatalogueItem> kEquipments = {
    {"Dog", {2, 2}, 2},
    {"Sign", {5, 2}, 2},
    {"Golden cup", {1, 2, 5, 2}, 4},
    {"New carton", {4, 5}, 5},
    {"Laptop", {0, 5, -1, 0, 9}, 5},
    {"Books", {0, 7, 4, 6, 14}, 13},
    {"Suitcase", {1, 10, 3, 5, 19}, 15},
    {"Clock", {0, 10, 5, 10, 24}, 20},
    {"Trash can", {1, 10, 3, 10, 29}, 20},
    {"Flowers", {5, 25, 0, 25, 39}, 50},
};
const std::vector<CatalogueItem> kImprovements = {
    {"Hat", {}, 5},
    {"Shirt", {}, 5},
    {"Trousers", {}, 5},
    {"Shoes", {}, 5},
    {"Jacket", {5, 10, -1, 0, 9}, 10},
    {"Beard", {3, 15, -1, 0, 14}, 15},
    {"Scarf", {4, 15, -1, 0, 19}, 15},
    {"Glasses", {5, 15, -1, 0, 24}, 15},
    {"Haircut", {2, 15, -1, 0, 29}, 15},
    {"Gloves", {0, 15, -1, 0, 39}, 15},
};
const std::vector<CatalogueItem> kPersonal = {
    {"Manager"}, {"Stylist"}, {"Promoter"}, {"Sound man"}, {"Coach"}, {"Photographer"},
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
