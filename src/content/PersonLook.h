#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "content/HumanRig.h"

namespace busker {

// What a person in the street looks like: proportions, colours and the
// pieces of his clothing, as the part meshes are built from it.
struct PersonLook {
  enum class Top : std::uint8_t { tee, shirt, hoodie, jacket, suit, dress, vest, coat, sweater };
  enum class Bottom : std::uint8_t { trousers, jeans, shorts, skirt };
  enum class Hair : std::uint8_t { bald, buzz, crop, side, longHair, bun, ponytail, curly, mohawk, fringe };
  enum class Hat : std::uint8_t { none, cap, beanie, fedora, topHat, sunHat, hardHat, beret, crown };

  BodyShape shape;
  float girth = 1;     // width of the trunk and limbs
  float belly = 0;     // 0 flat .. 1 round
  float headSize = 1;

  glm::vec4 skin{0.93f, 0.76f, 0.62f, 1};
  glm::vec4 hair{0.25f, 0.17f, 0.1f, 1};
  glm::vec4 top{0.3f, 0.4f, 0.6f, 1};
  glm::vec4 trim{0.9f, 0.9f, 0.9f, 1};    // collars, cuffs, shirt under a jacket, stripes
  glm::vec4 bottom{0.2f, 0.22f, 0.3f, 1};
  glm::vec4 shoes{0.15f, 0.12f, 0.1f, 1};
  glm::vec4 hatColor{0.2f, 0.2f, 0.2f, 1};
  glm::vec4 accent{0.8f, 0.2f, 0.2f, 1};  // tie, scarf, bag

  Top topKind = Top::tee;
  Bottom bottomKind = Bottom::jeans;
  Hair hairStyle = Hair::crop;
  Hat hat = Hat::none;
  bool longSleeves = false;
  bool glasses = false, sunglasses = false, beard = false, moustache = false;
  bool backpack = false, bag = false, scarf = false, tie = false;
};

}  // namespace busker
