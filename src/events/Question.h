#pragma once
#include <string>

namespace busker {

// One street situation with its three reactions: the best one earns the
// "Perfect answer!" reward, the middling one the "Good answer!" reward, the
// bad one nothing.
struct Question {
  std::string question;
  std::string answer1;
  std::string answer2;
  std::string answer3;

  static constexpr int kCount = 16;
  // Situation num of the sixteen; an empty record for any other number.
  static Question Situation(int num);
};

}  // namespace busker
