#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MeshData.h"
#include "platform/MeshLibrary.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// A body drawn as one mesh per material slot whose vertices follow bones:
// every vertex is tagged with the bone that moves it, and after the frame's
// poses are applied (LateUpdate) the positions and normals of each slot's
// mesh, registered under its name at Bind and drawn by the slot's renderer,
// are rewritten in place from the bones' moves away from the rest pose, at
// the latest when one of them is next read (a frame nobody draws, as in a
// headless run, costs nothing); a frame in which no bone moved (the game
// stands still under an ad) leaves the meshes as they are. Slots let a look
// change the picture of a piece of clothing (the shirt, the shoes) however
// the clothes are cut across the bones.
class SkinnedBody : public Component, public MeshSource {
 public:
  struct Slot {
    std::string mesh;                  // the name the slot's renderer draws
    MeshData rest;                     // in this object's frame, rest pose
    std::vector<std::uint8_t> bones;   // per vertex
  };
  std::vector<Slot> slots;
  std::vector<Weak<GameObject>> bones;

  // Takes the bones' present places as the rest pose, registers every slot's
  // mesh and draws it. Call it again after changing slots or bones.
  void Bind();
  // Places every slot's mesh for the bones' present places.
  void Skin();
  // The poses are applied by now: the meshes are stale until next read.
  void LateUpdate() override;
  void RefreshMeshes(MeshLibrary& library) override;

 private:
  std::vector<glm::mat4> bindInverse_;
  std::vector<glm::mat4> lastMove_;
  std::vector<glm::mat4> move_;  // scratch for the frame being skinned
  struct Run {
    std::size_t begin, end, bone;  // vertices [begin, end) on one bone
  };
  std::vector<std::vector<Run>> runs_;  // per slot, made at Bind
  std::vector<bool> moved_;             // per bone, this frame
  bool stale_ = false;                  // marked in the library, not yet rewritten
  void SkinInto(MeshLibrary& meshes);
};

}  // namespace busker
