#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace busker {

// The sun of a scene: a directional light that shines along its object's
// forward (+z) axis, with the ambient light that fills what it does not
// reach, and the haze that fades far things into the sky. The renderer reads
// the first active one every frame, so a street that loads its own light
// changes the look at once; a scene without one keeps the renderer's default.
class Light : public Component {
 public:
  glm::vec3 color{1, 1, 1};
  float intensity = 0.6f;
  glm::vec3 ambient{0.5f};
  // Linear haze from fogStart to fogEnd units from the eye; off when
  // fogEnd is not beyond fogStart.
  glm::vec3 fogColor{0.7f, 0.8f, 0.9f};
  float fogStart = 0;
  float fogEnd = 0;
  // Ground shadows of the meshes that cast them, cast onto the plane
  // y = shadowHeight; shadowStrength 0 draws none.
  float shadowStrength = 0;
  float shadowHeight = 0;
};

}  // namespace busker
