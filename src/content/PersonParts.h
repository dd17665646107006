#pragma once
#include <glm/glm.hpp>

#include "content/LowPolyMesh.h"
#include "content/PersonLook.h"

namespace busker {

// The meshes of a person's body parts, each in the frame of the bone it hangs
// on (the joint at the origin, limbs running down -y, the face towards +z).
// A citizen gets one mesh per moving part; the performer's skinned body puts
// the same parts into his material slots, so the pieces can be asked for one
// by one: a forearm without its hand, a torso without its scarf.
class PersonParts {
 public:
  static void Pelvis(LowPolyMesh& m, const PersonLook& l);
  static void Torso(LowPolyMesh& m, const PersonLook& l);
  static void Scarf(LowPolyMesh& m, const PersonLook& l);
  // Head, neck and face; hair, hat, glasses and beard are their own pieces.
  static void Head(LowPolyMesh& m, const PersonLook& l);
  static void Hair(LowPolyMesh& m, const PersonLook& l, PersonLook::Hair style);
  static void Hat(LowPolyMesh& m, const PersonLook& l, PersonLook::Hat kind);
  static void Glasses(LowPolyMesh& m, const PersonLook& l, bool dark);
  static void Beard(LowPolyMesh& m, const PersonLook& l, bool full);
  static void UpperArm(LowPolyMesh& m, const PersonLook& l);
  static void ForeArm(LowPolyMesh& m, const PersonLook& l);
  // A hand with its wrist at `wrist` of the frame.
  static void Hand(LowPolyMesh& m, const PersonLook& l, bool right, glm::vec3 wrist);
  static void Thigh(LowPolyMesh& m, const PersonLook& l);
  static void Shin(LowPolyMesh& m, const PersonLook& l);
  static void Shoe(LowPolyMesh& m, const PersonLook& l);

  // Where the head's ball sits on the head bone, and its radii.
  static glm::vec3 HeadCentre(const PersonLook& l);
  static glm::vec3 HeadRadii(const PersonLook& l);
};

}  // namespace busker
