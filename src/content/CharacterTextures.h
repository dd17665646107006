#pragma once
#include <glm/glm.hpp>

namespace busker {

class SpriteLibrary;

// The pictures drawn on the performer's clothes and on the cup, painted in
// code. The performer's pictures share one layout: a region per material slot
// of his body (0 shirt or jacket, 1 hands or gloves, 2 scarf, 3 trousers,
// 4 shoes), so a look is one picture laid over a slot and each slot shows
// its own region: "tramp_look_plain" his worn clothes, "tramp_look_a" the
// shirt, jeans and shoes, "tramp_look_b" the jacket, gloves and scarf.
// "cup_tin" and "cup_gold" are the plain and the golden cup.
class CharacterTextures {
 public:
  // Registers the pictures a library does not hold yet, painted when first shown.
  static void Register(SpriteLibrary& sprites);
  // The texture coordinates (u0, v0, u1, v1; v = 0 at the bottom) of a slot's region.
  static glm::vec4 SlotRegion(int slot);

  static constexpr int kSlots = 5;
};

}  // namespace busker
