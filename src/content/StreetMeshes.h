#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace busker {

class MeshBuilder;

// The street furniture of every location as low-poly shapes added to a
// MeshBuilder at a place on the pavement (x, z; y is the ground): lamps,
// benches, trees, planters, bins and the rest. `glow`, when given, takes the
// parts that shine at night (lamp glass), which the street draws unlit.
// Colours come from the caller, so each location dresses them in its own.
class StreetMeshes {
 public:
  enum class LampStyle { Lantern, Globe, Modern };
  static void Lamp(MeshBuilder& b, MeshBuilder* glow, glm::vec3 at, LampStyle style, glm::vec4 pole,
                   glm::vec4 glass);
  static void Bench(MeshBuilder& b, glm::vec3 at, float yawDegrees, glm::vec4 wood, glm::vec4 iron);
  static void Tree(MeshBuilder& b, glm::vec3 at, float size, glm::vec4 trunk, glm::vec4 leaves,
                   std::uint32_t seed);
  static void Cypress(MeshBuilder& b, glm::vec3 at, float size, glm::vec4 trunk, glm::vec4 leaves);
  static void Palm(MeshBuilder& b, glm::vec3 at, float size, glm::vec4 trunk, glm::vec4 leaves,
                   std::uint32_t seed);
  static void Planter(MeshBuilder& b, glm::vec3 at, glm::vec2 size, glm::vec4 box, glm::vec4 plant,
                      std::uint32_t seed);
  static void FlowerPot(MeshBuilder& b, glm::vec3 at, glm::vec4 pot, glm::vec4 leaves, glm::vec4 bloom,
                        std::uint32_t seed);
  static void Bin(MeshBuilder& b, glm::vec3 at, glm::vec4 color);
  static void Bollard(MeshBuilder& b, glm::vec3 at, glm::vec4 color);
  static void Hydrant(MeshBuilder& b, glm::vec3 at, glm::vec4 color);
  // An advertising column with coloured posters round it.
  static void AdColumn(MeshBuilder& b, glm::vec3 at, glm::vec4 body, const std::vector<glm::vec4>& posters);
  // A post carrying a wall plate that faces along yaw (the street clock hangs on it).
  static void ClockPost(MeshBuilder& b, glm::vec3 plate, float yawDegrees, glm::vec4 post, glm::vec4 plateColor);
  // A market stall: a table of crates under a striped roof.
  static void Stall(MeshBuilder& b, glm::vec3 at, float width, glm::vec4 wood, glm::vec4 roofA, glm::vec4 roofB,
                    const std::vector<glm::vec4>& goods);
  // A string of little flags hung between two points, sagging in the middle.
  static void Bunting(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float sag, const std::vector<glm::vec4>& flags);
  static void Railing(MeshBuilder& b, glm::vec3 from, glm::vec3 to, glm::vec4 color);
  static void Fountain(MeshBuilder& b, MeshBuilder* glow, glm::vec3 at, glm::vec4 stone, glm::vec4 water);
  static void Bicycle(MeshBuilder& b, glm::vec3 at, float yawDegrees, glm::vec4 frame);
  static void ParkedCar(MeshBuilder& b, MeshBuilder* glow, glm::vec3 at, float yawDegrees, glm::vec4 body,
                        glm::vec4 glass);
};

}  // namespace busker
