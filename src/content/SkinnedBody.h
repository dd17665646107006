#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MeshData.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// A body drawn as one mesh per material slot whose vertices follow bones:
// every vertex is tagged with the bone that moves it, and after the frame's
// poses are applied (LateUpdate) each slot's mesh is placed anew from the
// bones' moves away from the rest pose and registered again under its name,
// which the slot's renderer draws; a frame in which no bone moved (the game
// stands still under an ad) leaves the meshes as they are. Slots let a look
// change the picture of a piece of clothing (the shirt, the shoes) however
// the clothes are cut across the bones.
class SkinnedBody : public Component {
 public:
  struct Slot {
    std::string mesh;                  // the name the slot's renderer draws
    MeshData rest;                     // in this object's frame, rest pose
    std::vector<std::uint8_t> bones;   // per vertex
  };
  std::vector<Slot> slots;
  std::vector<Weak<GameObject>> bones;

  // Takes the bones' present places as the rest pose and draws it.
  void Bind();
  // Places and registers every slot's mesh for the bones' present places.
  void Skin();
  void LateUpdate() override { Skin(); }

 private:
  std::vector<glm::mat4> bindInverse_;
  std::vector<glm::mat4> lastMove_;
  std::vector<glm::mat4> move_;  // scratch for the frame being skinned
  std::vector<glm::mat3> turn_;
};

}  // namespace busker
