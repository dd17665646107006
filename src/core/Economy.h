#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameCatalogue.h"
#include "core/Save.h"
#include "world/PlayerPose.h"

namespace busker {

class Random;

// The game's balance: prices, income per coin, level bar sizes, location
// unlocks, shop requirements and the two number formats. Pure functions of
// the record; the game controller and the balance command both call these,
// so the printed tables are the game's own. Where the balance is stated in
// single precision it is computed in single precision (float), and the power
// is taken the engine's way: in double, rounded once to float.
class Economy {
 public:
  static constexpr std::int32_t kIntMax = 2147483647;

  static std::int32_t BasePrice(std::int32_t n);
  static std::int32_t RoundUpTo5(std::int32_t a);

  static std::int32_t SkillCost(const Save& sv, std::int32_t num);
  static std::int32_t EquipmentsCost(std::int32_t num);
  static std::int32_t ImprovementsCost(std::int32_t num);
  static std::int32_t PersonalCost(const Save& sv, std::int32_t num);
  static std::int32_t PersonalCostAtLevel(std::int32_t level);
  static std::int32_t CoinCost(const Save& sv, PlayerPose pose, std::int32_t citizenNum);
  static std::int32_t LevelProgressMax(std::int32_t level);
  static std::int32_t MaxLocation(std::int32_t level);
  static bool Contdition(const Save& sv, std::int32_t type, std::int32_t itemNum,
                         std::int32_t conditionNum);
  // Every requirement of an item at once, the item looked up once; looks
  // have no second staff one. The shop asks for each item per coin landed.
  static bool Unlocked(const Save& sv, ShopTab tab, std::int32_t itemNum);

  // The skill index whose performance a pose is, or -1 for rest poses.
  static std::int32_t SkillOfPose(PlayerPose pose);
  static PlayerPose PoseOfSkill(std::int32_t skill);
  static std::int32_t IncomeFactor(std::int32_t skill);

  static std::string ReturnNum(std::int32_t n);
  static std::string GetTimeString(std::int32_t sec);

  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list, Random& random);

  // a + b for the coin and progress books: never wraps past kIntMax.
  static std::int32_t SatAdd(std::int32_t a, std::int32_t b);
};

}  // namespace busker

#include "platform/Random.h"

namespace busker {

// Every step draws from the whole list, as the events expect their orders.
template <class T>
std::vector<T>& Economy::Shuffle(std::vector<T>& list, Random& random) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    int j = random.Int(0, n - 1);
    T tmp = list[i];
    list[i] = list[j];
    list[j] = tmp;
  }
  return list;
}

}  // namespace busker
