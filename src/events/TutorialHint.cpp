/*
 * Turns the tutorial step and the open panels into one line of text, a place and a shown or hidden
 * box, every frame. Update gathers the state from the controller and LineFor picks the words. An
 * empty line is the only thing that hides the box, so whatever should silence the hint has to
 * empty the line.
 */
#include "events/TutorialHint.h"

#include "core/GameController.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/RectTransform.h"

namespace busker {

std::string TutorialHint::LineFor(int tutorial, bool skillsOpen) {
  switch (tutorial) {
    case TutorialStep::TapFirstCitizen: return "Tap the passer-by to stop him";
    case TutorialStep::CollectFirstCoin: return "Tap the cup to collect his coin";
    case TutorialStep::TapSecondCitizen: return "Nice! Now stop the next one";
    case TutorialStep::CollectSecondCoin: return "Tap the cup again";
    case TutorialStep::BuyFirstSkill: return skillsOpen ? "Buy his first skill" : "Open the skills below";
    case TutorialStep::EarnFifty: return "Collect more coins from the cup";
    case TutorialStep::OpenStaff: return "Now open the staff tab";
    case TutorialStep::BuyFirstStaff: return "Hire your first helper";
    default: return "";
  }
}

void TutorialHint::Update() {
  GameController* g = gc.get();
  GameObject* b = box.get();
  // Without a controller or a box nothing changes, and the box keeps the visibility it last had.
  if (!g || !b) return;
  GameObject* reward = g->RewardPanel ? g->RewardPanel->parent() : nullptr;
  const bool skillsOpen = g->SkillsPanel && g->SkillsPanel->activeSelf();
  std::string line = LineFor(g->sv.tutorial, skillsOpen);
  // Emptied after LineFor, so an open reward dialog wins over every step.
  if (reward && reward->activeSelf()) line.clear();
  // Over an open tab it moves down to the foot of the panel, off the first
  // items the hand points at.
  bool panelOpen = false;
  for (const Weak<GameObject>& p : {g->SkillsPanel, g->EquipmentsPanel, g->ImprovementsPanel, g->PersonalPanel})
    panelOpen = panelOpen || (p && p->activeSelf());
  RectTransform& r = gameObject()->MakeRect();
  // Both anchors share one point, which makes the position a plain offset from the panel's top or
  // bottom centre.
  r.anchorMin = r.anchorMax = panelOpen ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.5f, 1.0f);
  r.anchoredPosition = panelOpen ? kOverPanel : kUnderTopBar;
  if (Label* l = text.get(); l && l->text != line) l->text = line;
  if (b->activeSelf() != !line.empty()) b->SetActive(!line.empty());
}

}  // namespace busker
