#pragma once
#include <string>

namespace busker {

class GameObject;
class Scene;

// A soft dark patch on the pavement under someone who walks the street: one
// see-through quad-fan instead of a shadow cast by each of a body's dozen
// parts, which a crowd would pay for in every frame. It moves and turns with
// the object it is put under, which must stand on the ground.
class GroundShadow {
 public:
  // Under `parent`, reaching `halfWidth` to the sides and `halfDepth` to the
  // front and back.
  static GameObject* Add(Scene& s, GameObject* parent, float halfWidth, float halfDepth);
  // How dark the middle of the patch is.
  static constexpr float kDarkness = 0.5f;

 private:
  static std::string EnsureMesh();
};

}  // namespace busker
