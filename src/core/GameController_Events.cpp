/*
 * Connects the controller to the event components on its own object and passes calls both ways.
 * `WireEvents` looks the components up and hands each one that needs it a pointer back; the
 * forwarding methods then do nothing for a component that was not found. An event's ad is
 * requested through `AskRewardedAd`, and its reward returns through the hooks set on the ad
 * controller.
 */
#include "core/GameController.h"

#include "ads/AdController.h"
#include "core/SceneHelpers.h"
#include "events/AutoTap.h"
#include "events/Booster.h"
#include "events/DailyReminders.h"
#include "events/PlayerStatistics.h"
#include "events/SpecialOffer.h"
#include "events/StreetQuestions.h"
#include "events/SuperCitizenEvent.h"

// The hub's side of the timed events: each event is a component of its own
// on this object, holding its state and routines; the rest of the game calls
// them here by their usual names.

namespace busker {

// Has to run before the forwarding methods can reach anything, and with `adController` already
// set, because the reward hooks are skipped when it is empty.
void GameController::WireEvents() {
  GameObject* self = gameObject();
  booster = self->GetComponent<Booster>();
  autoTap = self->GetComponent<AutoTap>();
  questions = self->GetComponent<StreetQuestions>();
  specialOffer = self->GetComponent<SpecialOffer>();
  superEvent = self->GetComponent<SuperCitizenEvent>();
  reminders = self->GetComponent<DailyReminders>();
  statistics = self->GetComponent<PlayerStatistics>();
  if (Booster* b = booster.get()) b->gc = this;
  if (AutoTap* a = autoTap.get()) a->gc = this;
  if (StreetQuestions* q = questions.get()) q->gc = this;
  if (SpecialOffer* o = specialOffer.get()) o->gc = this;
  if (SuperCitizenEvent* s = superEvent.get()) s->gc = this;
  // What the events' ads pay, reached through this controller like every reward.
  if (AdController* ads = adController.get()) {
    // These lambdas capture nothing and receive the controller as an argument, so the hooks keep
    // no pointer to this object.
    ads->eventRewards.StartBooster = [](GameController& g) { g.StartBooster(); };
    ads->eventRewards.GetRewardAutoTap = [](GameController& g) { g.GetRewardAutoTap(); };
    ads->eventRewards.GetRewardQuestion = [](GameController& g) { g.GetRewardQuestion(); };
    ads->eventRewards.GetRewardAdOffer = [](GameController& g) { g.GetRewardAdOffer(); };
    ads->eventRewards.SuperGetReward = [](GameController& g) { g.SuperGetReward(); };
  }
}

// `ClosePanel` and `CloseRewardDialog` call this right after showing the booster panel again.
void GameController::UpdateBooster() {
  if (Booster* b = booster.get()) b->UpdateBooster();
}

void GameController::StartBooster() {
  if (Booster* b = booster.get()) b->StartBooster();
}

void GameController::GetRewardAutoTap() {
  if (AutoTap* a = autoTap.get()) a->GetRewardAutoTap();
}

void GameController::StartQuestionAndSpecialCoroutines() {
  if (StreetQuestions* q = questions.get()) q->BeginQuestions();
  if (SpecialOffer* o = specialOffer.get()) o->BeginOffers();
}

void GameController::GetRewardQuestion() {
  if (StreetQuestions* q = questions.get()) q->GetRewardQuestion();
}

void GameController::GetRewardAdOffer() {
  if (SpecialOffer* o = specialOffer.get()) o->GetRewardAdOffer();
}

void GameController::SuperCitizen() {
  if (SuperCitizenEvent* s = superEvent.get()) s->SuperCitizen();
}

void GameController::SuperGetReward() {
  if (SuperCitizenEvent* s = superEvent.get()) s->SuperGetReward();
}

void GameController::SetupNorification() {
  if (DailyReminders* r = reminders.get()) r->SetupNorification();
}

// The two reward flags are set when the reward dialog opens and cleared once it pays; the super
// panel has no flag here, so its visibility in the scene is checked instead.
bool GameController::DialogUp() const {
  const StreetQuestions* q = questions.get();
  const SpecialOffer* o = specialOffer.get();
  return (q && q->questionOpened) || (o && o->adOfferOpened) || levelRewardOpened || welcomeBackOpened ||
         scene::Showing(SuperPanel);
}

// Only asks for the video and grants nothing itself. Without an ad controller the request is
// dropped.
void GameController::AskRewardedAd(EventAd which) {
  AdController* ads = adController.get();
  if (!ads) return;
  switch (which) {
    case EventAd::Booster: ads->ShowRewardedAdBooster(); break;
    case EventAd::AutoTap: ads->ShowRewardedAdAutoTap(); break;
    case EventAd::Question: ads->ShowRewardedQuestion(); break;
    case EventAd::AdOffer: ads->ShowRewardedAdOffer(); break;
    case EventAd::Super: ads->ShowRewardedAdSuper(); break;
  }
}

}  // namespace busker
