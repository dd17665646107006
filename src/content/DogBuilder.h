#pragma once

namespace busker {

class Animator;
class GameObject;
class Scene;

// Builds the performer's dog on its object: a bone tree (body, neck, head,
// tail, four legs of two parts each) with a mesh on each bone, and the
// animator and rig that pose it from the slots the performer writes. The dog
// starts hidden: it belongs to the street once it is bought.
class DogBuilder {
 public:
  static Animator* Build(Scene& s, GameObject* dog);
};

}  // namespace busker
