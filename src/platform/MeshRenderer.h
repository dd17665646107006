#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"

namespace busker {

// Draws a lit mesh at its object's transform. `mesh` names a mesh the renderer
// knows (a built-in primitive such as "cube", "sphere", "cylinder", "quad", or
// one the content registered); `texture` optionally names a picture. An
// unlit mesh shows its colour as it is, whatever the light (the sky, a lit
// window at night); it casts no shadow. `isStatic` marks the street's fixed
// scenery (ground, buildings, sky): a renderer may keep a picture of it while
// it and the camera stand still, and checks each frame that they still do.
class MeshRenderer : public Component {
 public:
  std::string mesh = "cube";
  glm::vec4 color{1, 1, 1, 1};
  std::string texture;
  bool castShadow = true;
  bool unlit = false;
  bool isStatic = false;
};

}  // namespace busker
