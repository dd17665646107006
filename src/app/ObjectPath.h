#pragma once
#include <string>

namespace busker {

class GameObject;
class Scene;

// Finds a scene object by the names scripts use: a name, then optional
// "/"-separated steps, each a child index ("RewardPanel/0") or the name of a
// descendant ("SkillsPanel/ClosePanel"). Inactive objects are found too; among
// objects of one name the first made wins, but an active one before a hidden one.
class ObjectPath {
 public:
  static GameObject* Resolve(const Scene& scene, const std::string& path);
  static GameObject* FindDescendant(GameObject* root, const std::string& name);
};

}  // namespace busker
