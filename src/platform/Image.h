#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"

namespace busker {

// A picture on a user-interface rectangle. The sprite is a name the renderer
// resolves; fillAmount cuts a filled image (bars) from the left, or radially
// when fillRadial is set. Disable the component to switch the picture off.
class Image : public Component {
 public:
  std::string sprite;
  glm::vec4 color{1, 1, 1, 1};
  float fillAmount = 1;
  bool filled = false;
  bool fillRadial = false;
  bool raycastTarget = true;
};

}  // namespace busker
