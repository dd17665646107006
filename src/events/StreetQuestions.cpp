/*
 * Runs a countdown that opens a multiple-choice question, and turns the chosen answer into coins,
 * plain or tripled. QuestionCoroutine takes the next number from a shuffled order in sv, fills the
 * panel and saves; QuestionButton then either closes the question or swaps it for the reward
 * dialog. Both reward paths end in Pay, which needs questionOpened still set and the reward dialog
 * active.
 */
#include "events/StreetQuestions.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/Label.h"

namespace busker {

using scene::Child;
using scene::Show;

namespace {
void SetLabel(GameObject* g, const std::string& text) {
  if (g)
    if (auto* l = g->GetComponent<Label>()) l->text = text;
}
GameObject* DialogOf(const Weak<GameObject>& panel) {
  GameObject* p = panel.get();
  return p ? p->parent() : nullptr;
}
// At level 4 with per 100 the result is 100 * 4 + 100 = 500. A 64-bit per keeps the product wide
// until it has been capped.
std::int32_t Reward(std::int32_t level, std::int64_t per) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(per * level + per, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void StreetQuestions::BeginQuestions() {
  if (!routine_.running()) routine_ = StartRoutine(QuestionCoroutine());
}

TimedRoutine StreetQuestions::QuestionCoroutine() {
  auto dialogUp = [this] {
    GameController* g = gc.get();
    return g && g->DialogUp();
  };
  // Starting from position 0 makes the first question of the routine draw a new shuffle.
  if (GameController* g = gc.get()) g->sv.questionNum = 0;
  for (;;) {
    co_await WaitWhile{dialogUp};
    for (;;) {
      GameController* g = gc.get();
      if (!g) co_return;
      if (g->sv.questionTime <= 0) break;
      co_await WaitSeconds{1};
      if ((g = gc.get())) g->sv.questionTime -= 1;
    }
    // Chosen before the question opens, so the save below comes after the new countdown is set.
    // The loop then waits for the dialogs to close before it counts this down.
    if (GameController* g = gc.get(); g && g->sv.questionTime == 0)
      g->sv.questionTime = g->sv.questionBool ? kLaterInterval : kInterval;
    // A dialog may have opened during the countdown.
    co_await WaitWhile{dialogUp};

    GameController* g = gc.get();
    if (!g) co_return;
    // A stored position out of range (an edited record) starts a fresh order.
    if (g->sv.questionNum < 0 || g->sv.questionNum >= Question::kCount ||
        g->sv.questionNums.size() != static_cast<std::size_t>(Question::kCount))
      g->sv.questionNum = 0;
    // Position 0 stands for a new round, so this also reshuffles after the sixteenth question.
    if (g->sv.questionNum == 0) SetNewQuestionNums();
    SetNewQuestion(g->sv.questionNums[static_cast<std::size_t>(g->sv.questionNum)]);
    Show(g->QuestionPanel, true);
    Show(DialogOf(g->QuestionPanel), true);
    questionOpened = true;
    scene::PlayState(g->QuestionPanel.get(), "PanelOpen");

    g->sv.questionNum += 1;
    // The interval before the fifth question was already chosen above, so when questionBool starts
    // out false, the first 180-second wait is the one after the fifth.
    if (g->sv.questionNum == 4) g->sv.questionBool = true;
    if (g->sv.questionNum == Question::kCount) g->sv.questionNum = 0;
    g->SavePrefs();
  }
}

void StreetQuestions::SetNewQuestionNums() {
  GameController* g = gc.get();
  if (!g) return;
  std::vector<std::int32_t> order;
  for (int i = 0; i < Question::kCount; ++i) order.push_back(i);
  GameController::Shuffle(order);
  g->sv.questionNums = order;
}

void StreetQuestions::SetNewQuestion(int num) {
  GameController* g = gc.get();
  if (!g) return;
  question = Question::Situation(num);
  SetLabel(Child(g->QuestionPanel.get(), 0), question.question);
  SetLabel(Child(g->QuestionButton1.get(), 0), question.answer1);
  SetLabel(Child(g->QuestionButton2.get(), 0), question.answer2);
  SetLabel(Child(g->QuestionButton3.get(), 0), question.answer3);
  // The best answer sits in a random one of the three rows.
  std::vector<float> rows(kRows.begin(), kRows.end());
  GameController::ShuffleFloat(rows);
  // Each answer keeps its button and only the height changes: shuffled rows of -286, -126, -206
  // put the best answer at the bottom.
  const Weak<GameObject>* buttons[] = {&g->QuestionButton1, &g->QuestionButton2, &g->QuestionButton3};
  for (int i = 0; i < 3; ++i)
    if (GameObject* b = buttons[i]->get()) b->MakeRect().anchoredPosition = {0, rows[static_cast<std::size_t>(i)]};
}

void StreetQuestions::QuestionButton(int num) {
  GameController* g = gc.get();
  if (!g) return;
  // questionOpened stays true on this branch because Pay requires it; the bad answer clears it
  // below. At level 2 the best answer is worth 300 and the middling one 150.
  if (num == 0 || num == 1) {
    questionCost = Reward(g->sv.level, num == 0 ? 100 : 50);
    GameObject* panel = g->QuestionRewardPanel.get();
    SetLabel(Child(panel, 0), GameController::ReturnNum(questionCost));
    Show(panel, true);
    Show(DialogOf(g->QuestionRewardPanel), true);
    SetLabel(Child(panel, 7), num == 0 ? "Perfect answer!" : "Good answer!");
    scene::PlayState(panel, "PanelOpen");
    Show(DialogOf(g->QuestionPanel), false);
    return;
  }
  questionOpened = false;
  Show(DialogOf(g->QuestionPanel), false);
}

void StreetQuestions::CloseQuestion() {
  GameController* g = gc.get();
  if (g) Show(DialogOf(g->QuestionPanel), false);
  // With the flag down, a later Pay does nothing.
  questionOpened = false;
}

void StreetQuestions::CloseQuestionReward() { Pay(1); }

void StreetQuestions::QuestionRewardBtton() {
  if (GameController* g = gc.get()) g->AskRewardedAd(GameController::EventAd::Question);
}

// Three times the shown amount: a questionCost of 500 pays 1500.
void StreetQuestions::GetRewardQuestion() { Pay(3); }

// Pays once per question: the dialog's two buttons and a late ad reward
// cannot pay the same answer twice.
void StreetQuestions::Pay(std::int64_t times) {
  GameController* g = gc.get();
  if (!g || !questionOpened) return;
  GameObject* dialog = DialogOf(g->QuestionRewardPanel);
  // questionOpened is already true while the question itself is up, so the active reward dialog is
  // what shows that an answer has set questionCost.
  if (!dialog || !dialog->activeSelf()) return;
  questionOpened = false;
  g->sv.coins = static_cast<std::int32_t>(
      std::min<std::int64_t>(g->sv.coins + times * questionCost, std::numeric_limits<std::int32_t>::max()));
  if (Label* l = g->CoinText.get()) l->text = GameController::ReturnNum(g->sv.coins);
  g->SavePrefs();
  g->UpdateButtons();
  Show(dialog, false);
}

}  // namespace busker
