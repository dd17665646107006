#pragma once
#include <array>
#include <cstdint>

#include "events/Question.h"
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// Street questions: every two or three minutes of play a situation pops up
// with three reactions. The countdown, the shuffled order and the count live
// in the record; the countdown runs in game time and holds while any dialog
// is up, and the next interval is counted from the moment a question is
// closed. The routine runs once per run, for the rest of it.
class StreetQuestions : public Component {
 public:
  // The answers' rows, from the panel's top, shuffled for each question. They
  // stand 80 apart, so the answers can be a finger tall without touching.
  static constexpr std::array<float, 3> kRows{-126.0f, -206.0f, -286.0f};

  Weak<GameController> gc;

  Question question;
  std::int32_t questionCost = 0;
  bool questionOpened = false;

  static constexpr std::int32_t kInterval = 120;
  static constexpr std::int32_t kLaterInterval = 180;

  // Starts the routine unless it runs.
  void BeginQuestions();
  bool questionCoroutineStarted() const { return routine_.running(); }

  void SetNewQuestionNums();
  void SetNewQuestion(int num);
  void QuestionButton(int num);
  void CloseQuestion();
  void CloseQuestionReward();
  void QuestionRewardBtton();
  void GetRewardQuestion();

 private:
  TimedRoutine QuestionCoroutine();
  void Pay(std::int64_t times);
  RoutineHandle routine_;
};

}  // namespace busker
