#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"

namespace busker {

// A text label on a user-interface rectangle, drawn by the renderer with the
// game's font. fontSize is in reference units.
class Label : public Component {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  glm::vec4 color{1, 1, 1, 1};
  float fontSize = 24;
  Align align = Align::Center;
  bool bold = false;
};

}  // namespace busker
