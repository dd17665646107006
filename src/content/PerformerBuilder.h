#pragma once

namespace busker {

class GameController;
class GameObject;
class PlayerController;
class Scene;

// Dresses the performer's object: his bone tree ("Armature"), the animator
// with its rig and pose animations, "TrampMesh" (his skinned body, whose
// children 0..4 are the material slots shirt, hands, scarf, trousers, shoes,
// each drawing the worn picture until a look replaces it), his head with the
// two hats and two haircuts (the plain one of each shown), the beard and the
// glasses (hidden), and the eight props in his hands, hidden. Sets the
// performer's and the game controller's references to all of them and
// registers the meshes and pictures they draw.
class PerformerBuilder {
 public:
  static void Build(Scene& s, GameObject* player, PlayerController& pc, GameController& gc);
};

}  // namespace busker
