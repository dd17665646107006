#include "ads/AdController.h"
#include "ads/Ads.h"
#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "platform/Image.h"

// Free upgrades for a rewarded video, and the look of every ad-paid control:
// white and live while a rewarded video is ready, grey and dead otherwise.
// The watcher follows readiness one frame after it changes and refreshes the
// controls every 5 s of game time in any case.

namespace busker {

using scene::Child;

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGrey{0.5686275f, 0.5686275f, 0.5686275f, 0.36862746f};
const glm::vec4 kBoosterFaded{1, 1, 1, 0.34117648f};

void Tint(GameObject* g, const glm::vec4& c) {
  if (g)
    if (auto* img = g->GetComponent<Image>()) img->color = c;
}
void Live(GameObject* g, bool on) {
  if (g)
    if (auto* b = g->GetComponent<Button>()) b->interactable = on;
}
// An ad button of a dialog: live and white, or dead and grey.
void AdButton(GameObject* g, bool q) {
  Live(g, q);
  Tint(g, q ? kWhite : kGrey);
}

}  // namespace

bool GameController::RewardedAdReady() const {
  AdController* ads = adController.get();
  return ads && ads->inited && Ads::Loaded(AdType::RewardedVideo);
}

void GameController::MarkFreeItem(Button* b) {
  if (!b) return;
  GameObject* g = b->gameObject();
  scene::Show(g->GetChild(3), true);
  b->interactable = true;
  if (auto* img = g->GetComponent<Image>(); img && !ButtonSprites.empty()) img->sprite = ButtonSprites[0];
  scene::Place(g->GetChild(0), {-19.07f, 22.44f}, {11.831f, 12.802f});
  scene::Place(g->GetChild(1), {5.1505f, 21.656f}, {36.61f, 14.37f});
}

void GameController::CheckFreeButtonForAds(bool q) {
  const std::pair<const std::vector<Weak<Button>>*, std::int32_t> tabs[] = {
      {&Skills, skillFreeNum}, {&Equipments, equipmentFreeNum}, {&Improvements, improvementFreeNum},
      {&Personal, personalFreeNum}};
  for (auto [buttons, item] : tabs) {
    if (item < 0 || static_cast<std::size_t>(item) >= buttons->size()) continue;
    if (Button* b = (*buttons)[item].get()) {
      Tint(b->gameObject(), q ? kWhite : kGrey);
      b->interactable = q;
    }
  }
}

void GameController::CheckAllForAds(bool q) {
  CheckFreeButtonForAds(q);
  Tint(BoosterPanel.get(), q ? kWhite : kBoosterFaded);
  AdButton(Child(QuestionRewardPanel.get(), 6), q);
  AdButton(Child(RewardPanel.get(), 6), q);
  if (GameObject* superButton = Child(Child(SuperPanel.get(), 0), 6)) {
    Tint(superButton, q ? kWhite : kGrey);
    Live(superButton, q);
  }
  if (GameObject* autoTap = AutoTapButtonPanel.get()) {
    Live(autoTap, q);
    Tint(autoTap, {1, 0.7137255f, 0.7137255f, q ? 1.0f : 0.3254902f});
    Tint(autoTap->GetChild(0), q ? kWhite : glm::vec4(1, 1, 1, 0.5f));
  }
}

TimedRoutine GameController::CheckAdCoroutine() {
  for (;;) {
    CheckAllForAds(checkAdBool);
    float t = 0;
    for (;;) {
      t += Ctx().time.deltaTime;
      const bool ready = RewardedAdReady();
      if (ready != checkAdBool) {
        checkAdBool = ready;
        co_await WaitFrame{};
        break;
      }
      co_await WaitFrame{};
      if (t >= 5) {
        co_await WaitFrame{};
        break;
      }
    }
  }
}

}  // namespace busker
