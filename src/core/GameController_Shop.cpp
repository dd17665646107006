#include <algorithm>
#include <string>

#include "ads/AdController.h"
#include "core/Economy.h"
#include "core/GameCatalogue.h"
#include "core/GameController.h"
#include "events/PlayerStatistics.h"
#include "core/SceneHelpers.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MathUtil.h"
#include "platform/ParticleSystem.h"
#include "world/SoundController.h"

// The shop: the item buttons of the four buying tabs and their badges, the
// purchases and the grants, and the location buttons. Item states are worked
// out from the record on every refresh and never stored.

namespace busker {

using scene::Child;
using scene::Show;

namespace {

constexpr std::int32_t kPersonalMax = GameCatalogue::MaxLevel(ShopTab::Personal);

void Haptic(const Save& sv) {
  if (!sv.vibro) return;
  if (Haptics* h = Ctx().services.haptics.get()) h->LightImpulse();
}
void Play(const Weak<SoundController>& sc, SoundType t) {
  if (SoundController* s = sc.get()) s->PlayClip(t);
}
void PlayEffect(const Weak<ParticleSystem>* fx) {
  if (ParticleSystem* p = fx ? fx->get() : nullptr) p->Play();
}
bool InRange(std::int32_t k, std::size_t n) { return k >= 0 && static_cast<std::size_t>(k) < n; }

GameObject* CardOf(Button* b) { return b ? b->gameObject()->parent() : nullptr; }

// A reference, so repainting a button copies the name into the picture's
// own string rather than through a temporary.
const std::string& Sprite(const std::vector<std::string>& sprites, std::size_t i) {
  static const std::string none;
  return i < sprites.size() ? sprites[i] : none;
}

// The one place that paints an item button. `done` wins over the rest;
// `locked` shows no price.
enum class ItemState { Locked, TooExpensive, Buyable, Done };

void PaintItem(Button* b, ItemState state, std::int32_t price,
               const std::vector<std::string>& sprites) {
  GameObject* g = b->gameObject();
  Image* img = g->GetComponent<Image>();
  Label* priceLabel = nullptr;
  if (GameObject* l = g->GetChild(1)) priceLabel = l->GetComponent<Label>();
  auto setPrice = [&](const std::string& t) {
    if (priceLabel) priceLabel->text = t;
  };
  switch (state) {
    case ItemState::TooExpensive:
    case ItemState::Buyable: {
      const bool buyable = state == ItemState::Buyable;
      b->interactable = buyable;
      if (img) {
        img->sprite = Sprite(sprites, buyable ? 0 : 1);
        img->SetEnabled(true);
      }
      Show(g->GetChild(0), true);
      Show(g->GetChild(2), false);
      setPrice(GameController::ReturnNum(price));
      break;
    }
    case ItemState::Done:
      // The interactable state stays as it was: the switched-off picture is
      // what keeps the button from being hit.
      if (img) img->SetEnabled(false);
      Show(g->GetChild(0), false);
      Show(g->GetChild(2), true);
      setPrice("");
      break;
    case ItemState::Locked:
      if (img) {
        img->SetEnabled(true);
        img->sprite = Sprite(sprites, 2);
      }
      b->interactable = false;
      Show(g->GetChild(0), false);
      setPrice("");
      Show(g->GetChild(2), false);
      break;
  }
  // The normal layout; the free-for-an-ad look moves icon and price.
  Show(g->GetChild(3), false);
  scene::Place(g->GetChild(0), {-30.8f, 2.1f}, {17.27f, 18.7f});
  scene::Place(g->GetChild(1), {6.61f, 0.6f}, {52.18f, 27.06f});
  if (img) img->color = {1, 1, 1, 1};
}

// The tab's free item: the cheapest one the player cannot afford yet; on equal
// prices the first in the tab.
struct FreeChoice {
  std::int32_t item = -1;
  std::int32_t price = 0;
  void Offer(std::int32_t k, std::int32_t p) {
    if (item < 0 || p < price) {
      item = k;
      price = p;
    }
  }
};

// What each buying tab works on: its buttons, the record's levels, its
// prices, its free item and the ad that pays for it, the grant, and the
// guided step a purchase there completes (-1: none).
struct TabWiring {
  std::vector<Weak<Button>> GameController::*buttons;
  std::vector<std::int32_t> Save::*levels;
  std::int32_t (GameController::*price)(std::int32_t) const;
  std::int32_t GameController::*freeNum;       // the free item of the last refresh
  std::int32_t GameController::*grantedForAd;  // the free item an ad is showing for
  void (AdController::*showAd)();
  void (GameController::*grant)(std::int32_t);
  std::int32_t guidedStep, nextStep;
};

constexpr TabWiring kTabWiring[] = {
    {&GameController::Skills, &Save::skills, &GameController::GetSkillCost,
     &GameController::skillFreeNum, &GameController::skillFreeNumVAL,
     &AdController::ShowRewardedAdSkill, &GameController::GetSkill, TutorialStep::BuyFirstSkill,
     TutorialStep::EarnFifty},
    {&GameController::Equipments, &Save::equipments, &GameController::GetEquipmentsCost,
     &GameController::equipmentFreeNum, &GameController::equipmentFreeNumVAL,
     &AdController::ShowRewardedAdEquipment, &GameController::GetEquipment, -1, -1},
    {&GameController::Improvements, &Save::improvements, &GameController::GetImprovementsCost,
     &GameController::improvementFreeNum, &GameController::improvementFreeNumVAL,
     &AdController::ShowRewardedAdImprovement, &GameController::GetImprovement, -1, -1},
    {&GameController::Personal, &Save::personal, &GameController::GetPersonalCost,
     &GameController::personalFreeNum, &GameController::personalFreeNumVAL,
     &AdController::ShowRewardedAdPersonal, &GameController::GetPersonal,
     TutorialStep::BuyFirstStaff, TutorialStep::Energy},
};

// The map has no items; anything past the staff reads as the staff tab.
const TabWiring& WiringOf(ShopTab tab) {
  const auto k = static_cast<std::size_t>(tab);
  return kTabWiring[std::min(k, std::size(kTabWiring) - 1)];
}

constexpr ShopTab kBuyingTabs[] = {ShopTab::Skills, ShopTab::Equipments, ShopTab::Improvements,
                                   ShopTab::Personal};

constexpr auto kFirstStaff = static_cast<std::int32_t>(NeedKind::FirstStaff);
constexpr auto kSecondStaff = static_cast<std::int32_t>(NeedKind::SecondStaff);
constexpr auto kLevel = static_cast<std::int32_t>(NeedKind::Level);

ItemState PriceState(std::int32_t coins, std::int32_t price) {
  return coins < price ? ItemState::TooExpensive : ItemState::Buyable;
}

}  // namespace

// Whether every requirement of an item holds; looks have no second staff one.
bool GameController::Unlocked(ShopTab tab, std::int32_t item) const { return Economy::Unlocked(sv, tab, item); }

const std::vector<Weak<Button>>& GameController::ButtonsOf(ShopTab tab) const {
  return this->*WiringOf(tab).buttons;
}

const std::vector<std::int32_t>& GameController::LevelsOf(ShopTab tab) const {
  return sv.*WiringOf(tab).levels;
}

std::int32_t GameController::PriceOf(ShopTab tab, std::int32_t item) const {
  return (this->*WiringOf(tab).price)(item);
}

std::int32_t& GameController::FreeNumOf(ShopTab tab) { return this->*WiringOf(tab).freeNum; }

void GameController::UpdateButtons() { PaintShop(true); }

void GameController::UpdateButtonsForCoins() { PaintShop(false); }

// A button keeps what it was painted with until it is painted again, and only
// this and the free item's ad look write it, so one whose state, price and
// free mark stand needs no paint: the wallet moves for every coin that lands.
void GameController::PaintShop(bool whole) {
  for (ShopTab tab : kBuyingTabs) {
    const auto& buttons = ButtonsOf(tab);
    const auto& levels = LevelsOf(tab);
    const std::int32_t top = GameCatalogue::MaxLevel(tab);
    auto& painted = painted_[static_cast<std::size_t>(tab)];
    if (painted.size() < buttons.size()) painted.resize(buttons.size());
    bool anyBuyable = false;
    FreeChoice free;
    for (std::size_t k = 0; k < buttons.size() && k < levels.size(); ++k) {
      Button* b = buttons[k].get();
      if (!b) continue;
      const auto item = static_cast<std::int32_t>(k);
      ItemState state = ItemState::Locked;
      std::int32_t price = 0;
      if (Unlocked(tab, item)) {
        if (levels[k] < top) {
          price = PriceOf(tab, item);
          state = PriceState(sv.coins, price);
        } else {
          state = ItemState::Done;
        }
      }
      anyBuyable |= state == ItemState::Buyable;
      PaintedItem& was = painted[k];
      const auto code = static_cast<std::uint8_t>(state);
      if (whole || was.free || !(was.button == b) || was.state != code || was.price != price) {
        PaintItem(b, state, price, ButtonSprites);
        was = {Weak<Button>(b), code, price, false};
      }
      if (state == ItemState::TooExpensive) free.Offer(item, price);
    }
    FreeNumOf(tab) = free.item;
    if (free.item >= 0) {
      MarkFreeItem(buttons[free.item].get());
      painted[free.item].free = true;
    }
    // Before the first skill is bought the staff badge would point past the
    // tutorial, so it is left as it is.
    if (tab == ShopTab::Personal && sv.tutorial <= TutorialStep::BuyFirstSkill) continue;
    const auto badge = static_cast<std::size_t>(tab);
    if (badge < Notifications.size()) Show(Notifications[badge], anyBuyable);
  }
  CheckFreeButtonForAds(RewardedAdReady());
}

void GameController::UpdateSkillCards() {
  for (std::size_t k = 0; k < Skills.size() && k < sv.skills.size(); ++k) {
    GameObject* card = CardOf(Skills[k].get());
    if (!card) continue;
    const std::int32_t level = sv.skills[k];
    if (GameObject* l = card->GetChild(4))
      if (auto* label = l->GetComponent<Label>()) label->text = std::to_string(level) + "/10";
    if (GameObject* fill = Child(card->GetChild(2), 0))
      fill->MakeRect().anchoredPosition = {Lerp(-151.0f, 0.0f, static_cast<float>(level) / 10.0f), 0.0f};
  }
}

void GameController::UpdatePersonal() {
  for (std::size_t k = 0; k < Personal.size() && k < sv.personal.size(); ++k) {
    GameObject* card = CardOf(Personal[k].get());
    if (!card) continue;
    const std::int32_t level = sv.personal[k];
    if (GameObject* l = card->GetChild(4))
      if (auto* label = l->GetComponent<Label>()) label->text = std::to_string(level) + "/25";
    // What the next level will pay per coin; the last level shows its own.
    if (GameObject* l = Child(card->GetChild(5), 0))
      if (auto* label = l->GetComponent<Label>())
        label->text = "+" + std::to_string(std::min(level + 1, kPersonalMax));
    if (GameObject* fill = Child(card->GetChild(2), 0))
      fill->MakeRect().anchoredPosition = {Lerp(-151.0f, 0.0f, static_cast<float>(level) / 25.0f), 0.0f};
  }
  UpdateButtonAvialable();
}

void GameController::UpdateButtonAvialable() {
  auto mark = [this](const std::vector<Weak<Button>>& buttons, ShopTab shopTab) {
    const auto tab = static_cast<std::int32_t>(shopTab);
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      GameObject* card = CardOf(buttons[k].get());
      if (!card) continue;
      const auto item = static_cast<std::int32_t>(k);
      if (card->childCount() > 6) {
        GameObject* markers = card->GetChild(6);
        Show(markers->GetChild(0), !GetContdition(tab, item, kFirstStaff));
        if (markers->childCount() > 1)
          Show(markers->GetChild(1),
               shopTab == ShopTab::Improvements ? false : !GetContdition(tab, item, kSecondStaff));
      }
      if (card->childCount() > 7) Show(Child(card->GetChild(7), 0), !GetContdition(tab, item, kLevel));
    }
  };
  mark(Skills, ShopTab::Skills);
  mark(Equipments, ShopTab::Equipments);
  mark(Improvements, ShopTab::Improvements);
}

// The buy operations rely on the refresh for most refusals (a locked or too
// expensive item is not interactable), but a done item is only kept from
// being hit by its switched-off picture, and a press on the button itself
// still reaches it; so they refuse a done item themselves, which keeps the
// record inside its limits.
void GameController::BuySkill(std::int32_t itemNum) { Buy(ShopTab::Skills, itemNum); }
void GameController::BuyEquipment(std::int32_t itemNum) { Buy(ShopTab::Equipments, itemNum); }
void GameController::BuyImprovements(std::int32_t itemNum) { Buy(ShopTab::Improvements, itemNum); }
void GameController::BuyPersonal(std::int32_t itemNum) { Buy(ShopTab::Personal, itemNum); }

// One purchase: the tab's free item goes to its rewarded ad (the ad's reward
// grants it, see AdController), any other is paid in coins and granted at once.
// The first skill and the first staff member also move the guided steps on.
void GameController::Buy(ShopTab tab, std::int32_t itemNum) {
  const auto& levels = LevelsOf(tab);
  if (!InRange(itemNum, levels.size()) || levels[itemNum] >= GameCatalogue::MaxLevel(tab)) return;
  const TabWiring& w = WiringOf(tab);
  if (itemNum == this->*w.freeNum) {
    this->*w.grantedForAd = itemNum;
    Haptic(sv);
    if (AdController* ads = adController.get()) (ads->*w.showAd)();
    return;
  }
  const std::int32_t price = PriceOf(tab, itemNum);
  if (sv.coins < price) return;
  Haptic(sv);
  if (w.guidedStep >= 0 && sv.tutorial == w.guidedStep) {
    sv.tutorial = w.nextStep;
    Show(Finger2, false);
  }
  sv.coins -= price;
  if (PlayerStatistics* st = statistics.get()) st->Spent(price);
  if (Label* l = CoinText.get()) l->text = ReturnNum(sv.coins);
  (this->*w.grant)(itemNum);
}

void GameController::GetSkill(std::int32_t itemNum) {
  if (!InRange(itemNum, sv.skills.size())) return;
  sv.skills[itemNum] += 1;
  SavePrefs();
  UpdateButtons();
  ClosePanel();
  PlayEffect(GrantSparkleOf(ShopTab::Skills, itemNum));
  Play(sc, SoundType::upgrade2);
  UpdateSkills(Economy::PoseOfSkill(itemNum));
}

void GameController::GetEquipment(std::int32_t itemNum) {
  if (!InRange(itemNum, sv.equipments.size())) return;
  sv.equipments[itemNum] += 1;
  // An entry past the catalogue's items (a record from a later version)
  // has nothing in the street to show.
  if (GameCatalogue::Item(ShopTab::Equipments, itemNum)) {
    ClosePanel();
    PlayEffect(GrantSparkleOf(ShopTab::Equipments, itemNum));
  }
  UpdateEquipments();
  SavePrefs();
  UpdateButtons();
  Play(sc, SoundType::upgrade2);
}

void GameController::GetImprovement(std::int32_t itemNum) {
  if (!InRange(itemNum, sv.improvements.size())) return;
  sv.improvements[itemNum] += 1;
  ClosePanel();
  PlayEffect(GrantSparkleOf(ShopTab::Improvements, itemNum));
  UpdateImprovements();
  SavePrefs();
  UpdateButtons();
  Play(sc, SoundType::upgrade2);
}

void GameController::GetPersonal(std::int32_t itemNum) {
  if (!InRange(itemNum, sv.personal.size())) return;
  sv.personal[itemNum] += 1;
  PlayEffect(GrantSparkleOf(ShopTab::Personal, itemNum));
  SavePrefs();
  UpdateButtons();
  UpdatePersonal();  // the tab stays open for the next level
  Play(sc, SoundType::upgrade2);
}

void GameController::UpdateLocations() {
  const std::int32_t m = GetMaxLocation();
  for (std::size_t i = 0; i < Locations.size(); ++i) {
    Button* b = Locations[i].get();
    if (!b) continue;
    const auto k = static_cast<std::int32_t>(i);
    GameObject* g = b->gameObject();
    if (auto* img = g->GetComponent<Image>())
      img->sprite = Sprite(LocationButtonSprites, k == sv.location ? 1 : 0);
    Show(g->GetChild(3), k <= m);
    Show(g->GetChild(4), k > m);
    b->interactable = k <= m && k != sv.location;
  }
}

void GameController::ChooseLocation(std::int32_t num) {
  if (num < 0 || num > GetMaxLocation() || num == sv.location) return;
  sv.location = num;
  PayOutBeforeReload();
  SavePrefs();
  Ctx().scene->LoadScene(0);
}

}  // namespace busker
