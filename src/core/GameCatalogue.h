#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "world/PlayerPose.h"

namespace busker {

// The shop's tabs, in the order of the bottom bar (and of `OpenPanel`).
enum class ShopTab : std::int32_t { Skills = 0, Equipments = 1, Improvements = 2, Personal = 3, Locations = 4 };

// The kinds of requirement an item can have, as `GetContdition` numbers them.
enum class NeedKind : std::int32_t { FirstStaff = 0, SecondStaff = 1, Level = 2 };

// The steps of the guided first minutes, as the record counts them. From
// the energy step on every level-up counts one more; the hand points at the
// level-up button for the first two (Energy and SecondLevelUp).
namespace TutorialStep {
constexpr std::int32_t TapFirstCitizen = 0, CollectFirstCoin = 1, TapSecondCitizen = 2,
                       CollectSecondCoin = 3, BuyFirstSkill = 4, EarnFifty = 5, OpenStaff = 6,
                       BuyFirstStaff = 7, Energy = 8, SecondLevelUp = 9;
}

// What unlocks an item: up to two staff members at a least level, and a
// least record level (counted from 0); -1 where there is none.
struct ItemNeeds {
  std::int32_t staff0 = -1, min0 = 0, staff1 = -1, min1 = 0, level = -1;
};

// What an owned prop or look changes in the street. Most put one object of
// their own beside the performer; the rest change something already there:
// the cup's material, the carton (the plain one goes, the better one comes),
// the clock on the street's post, the hat and the haircut (the plain one
// goes, the bought one comes), or one material slot of his body.
enum class UpgradeProp : std::int32_t {
  None,
  Dog, Sign, CupTexture, CartonSwap, Laptop, Books, Suitcase, Clock, Trash, Flowers,
  HatSwap, HairSwap, Beard, Glasses, Dress,
};

// The sparkle a grant plays: none (staff), the one beside the prop the item
// shows, or the one on the performer (skills and looks).
enum class GrantSparkle : std::int32_t { None, Prop, Performer };

struct CatalogueItem {
  const char* name;
  ItemNeeds needs;
  // Skills: coins per level of the skill while it is performed. Props and
  // looks: the bonus per coin when it is the lowest-numbered item owned in
  // its tab. Staff: unused, each level adds one.
  std::int32_t income = 0;
  PlayerPose pose = PlayerPose::stay;  // skills: the performance it teaches
  UpgradeProp prop = UpgradeProp::None;  // props and looks: what owning it shows
  // Dress: the material slot of the performer's body it dresses and which of
  // his two looks goes on it.
  std::int32_t slot = 0, look = 0;
  GrantSparkle sparkle = GrantSparkle::None;
};

struct CatalogueLocation {
  std::int32_t unlockLevel;  // the record level (from 0) that opens it
  std::int32_t ways;         // which "Ways N" template its street walks
  // Where the clock hangs and which way it looks (degrees about y): the
  // street puts up its post there and the owned clock goes on the post.
  glm::vec3 clock;
  float clockYaw;
};

// The game's data, standing once: every shop item with its name,
// requirements, income, the pose or prop it brings and the sparkle of its
// grant; every location with its unlock, ways and clock mount; and the
// bottom bar's size. Core works its prices, conditions and the owned
// upgrades in the street out of it, and content builds the cards, the map,
// the street and its props from it.
class GameCatalogue {
 public:
  static constexpr std::size_t kLocations = 6;
  static constexpr glm::vec2 kBottomBarSize{614.1f, 73.59f};

  // The items of one buying tab, in card order; empty for the map.
  static const std::vector<CatalogueItem>& Items(ShopTab tab);
  // One item, or nullptr outside the tab.
  static const CatalogueItem* Item(ShopTab tab, std::int32_t k);
  // The highest level an item of the tab can reach: 10 for skills, 1 for
  // props and looks (owned or not), 25 for staff, 0 for the map.
  static constexpr std::int32_t MaxLevel(ShopTab tab) {
    switch (tab) {
      case ShopTab::Skills: return 10;
      case ShopTab::Equipments:
      case ShopTab::Improvements: return 1;
      case ShopTab::Personal: return 25;
      default: return 0;
    }
  }
  static const std::array<CatalogueLocation, kLocations>& Locations();
  // A location, the first one for a number outside the map.
  static const CatalogueLocation& Location(std::int32_t k);
};

}  // namespace busker
