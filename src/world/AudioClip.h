#pragma once
#include <string>

namespace busker {

// A sound asset as the game refers to it: the clip name the sound device
// knows and its length in seconds (effect objects live that long).
struct AudioClip {
  std::string name;
  float length = 1;
};

}  // namespace busker
