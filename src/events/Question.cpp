/*
 * Holds the street situations as a fixed table of string literals and copies one row into a
 * Question by number. Each row has the prompt first, then the best, the middling and the worst
 * reaction; StreetQuestions puts these columns on its three buttons in that order, so swapping
 * columns would change which reaction is rewarded.
 */
#include "events/Question.h"

namespace busker {

Question Question::Situation(int num) {
  // kCount must match the rows: one too many fails to compile, while one too few leaves null
  // pointers, from which a std::string must not be built. Shuffled orders hold row indices, so
  // moving rows changes what a stored number brings up.
  static constexpr const char* kTable[kCount][4] = {
      {"Passerby swears and wants to call the police, your actions?", "Make friends with a passerby",
       "Call the police yourself", "Let him call"},
      {"Little girl crying in the street, your actions?", "Give candy", "Sing a song", "Scare her"},
      {"Passerby driver threw trash out of the car into the street, your actions?",
       "Ask the driver to clean the trash", "Remove the garbage yourself", "Laugh"},
      {"You saw someone throw a burger, your actions?", "Give burger to a passerby", "Eat burger yourself",
       "Ignore"},
      {"Two passers-by are fighting, your actions?", "Call the police", "Join a fight with them",
       "Do nothing"},
      {"Stray dog is walking nearby, your actions?", "Feed the dog", "Pet the dog", "Drive the dog away"},
      {"Boys plays basketball nearby, your actions?", "Play with the boys", "Get popcorn and watch",
       "Take the ball to yourself"},
      {"Another bum wants to meet, your actions?", "Have a drink with him", "Chat with him",
       "Fight with him"},
      {"A passer-by on the street is listening to music too loud, your actions?", "Give him headphones",
       "Tell him to be quiet", "Hit him"},
      {"A kitten is meowing nearby...", "Feed him and play with him", "Meow with him", "Ignore"},
      {"The police officer looks at you badly", "Have a drink with him", "Ask how are you",
       "Threaten him"},
      {"Rain is coming, your thoughts?", "Rain is fun, let's dance", "Good, after rain comes fair weather!",
       "Ugh, I hate rain"},
      {"Beautiful girl looking at you", "Ask her for a phone number", "Smile at her", "Turn away"},
      {"Smells like fire, your actions?", "Call firefighters", "Notify passers-by", "Start panic"},
      {"Drunk man comes up to you", "Chat and Drink with him", "Smile at him", "Drive him away"},
      {"Another bum asks for food", "Have lunch with him", "Give him a burger", "Drive him away"},
  };
  Question q;
  // Checked before the table is read: -1 and 16 both return four empty strings.
  if (num < 0 || num >= kCount) return q;
  q.question = kTable[num][0];
  q.answer1 = kTable[num][1];
  q.answer2 = kTable[num][2];
  q.answer3 = kTable[num][3];
  return q;
}

}  // namespace busker
