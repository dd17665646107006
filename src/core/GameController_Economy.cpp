/*
 * Answers the game's price, limit and condition queries by passing the saved record `sv`, or just
 * the part a formula needs, to the stateless-looking calls in `Economy`. Nothing is cached here,
 * so a price read before a purchase or level change has to be asked for again afterwards.
 */
#include "core/Economy.h"
#include "core/GameController.h"
#include "platform/Context.h"
#include "world/PlayerController.h"

// The economy as the game controller offers it: the record's values fed to
// the balance formulas.

namespace busker {

std::int32_t GameController::GetSkillCost(std::int32_t num) const { return Economy::SkillCost(sv, num); }
std::int32_t GameController::GetEquipmentsCost(std::int32_t num) const { return Economy::EquipmentsCost(num); }
std::int32_t GameController::GetImprovementsCost(std::int32_t num) const {
  return Economy::ImprovementsCost(num);
}
std::int32_t GameController::GetPersonalCost(std::int32_t num) const { return Economy::PersonalCost(sv, num); }

std::int32_t GameController::GetCoinCost(std::int32_t citizenNum) const {
  // Without a player controller the pose stays `stay`, so a coin price can still be worked out.
  PlayerPose pose = PlayerPose::stay;
  if (PlayerController* p = pc.get()) pose = p->currentPose;
  return Economy::CoinCost(sv, pose, citizenNum);
}

std::int32_t GameController::GetLevelProgressMax() const { return Economy::LevelProgressMax(sv.level); }
std::int32_t GameController::GetMaxLocation() const { return Economy::MaxLocation(sv.level); }

// The shop passes a `ShopTab` number as `type` and a `NeedKind` number as `conditionNum`; a false
// result makes it show that requirement's marker on the card.
bool GameController::GetContdition(std::int32_t type, std::int32_t itemNum,
                                   std::int32_t conditionNum) const {
  return Economy::Contdition(sv, type, itemNum, conditionNum);
}

std::string GameController::ReturnNum(std::int32_t n) { return Economy::ReturnNum(n); }
std::string GameController::GetTimeString(std::int32_t sec) { return Economy::GetTimeString(sec); }

std::vector<std::int32_t>& GameController::Shuffle(std::vector<std::int32_t>& list) {
  return Economy::Shuffle(list, Ctx().random);
}
std::vector<float>& GameController::ShuffleFloat(std::vector<float>& list) {
  return Economy::Shuffle(list, Ctx().random);
}

}  // namespace busker
