#pragma once
#include <string>

#include "content/PersonLook.h"

namespace busker {

class GameObject;
class Scene;

// Builds a passer-by from his look. The tree keeps the layout the street's
// code reaches into by index: root children 0 "Body" and 1 "Armature" (the
// hand by indices 1, 2, 0, 0, 2, 0, 0, 0), and on a super citizen 2 the money
// bag (hidden until he shows it) and 3 his badge. The root carries the tag,
// collider, Citizen, animator and rig. Each moving part is one mesh on its
// bone (thirteen draws a person), registered under `meshKey` the first time
// the template is built.
class CitizenBuilder {
 public:
  static GameObject* Build(Scene& s, GameObject* parent, const std::string& name, const std::string& meshKey,
                           const PersonLook& look, bool boss);
};

}  // namespace busker
