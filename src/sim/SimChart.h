#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "sim/Simulation.h"

namespace busker {

class Scene;

// The picture of one or more runs, built as screen objects so the game's own
// renderer draws it: level over time above, the wallet below, one colour per
// run, and a line across both at each street's opening, numbered with the
// street. Built once into an empty scene; nothing in it moves.
class SimChart {
 public:
  static constexpr glm::vec2 kSize{1200, 760};
  // The colour of the i-th run (they repeat after the fourth).
  static glm::vec4 Colour(std::size_t i);
  // Where the two plots lie on the picture, in pixels from the bottom left.
  struct Area {
    glm::vec2 min, max;
  };
  static constexpr Area kLevelArea{{90, 420}, {1160, 680}};
  static constexpr Area kCoinsArea{{90, 70}, {1160, 340}};

  static void Build(Scene& scene, const std::vector<SimRun>& runs, const std::string& title);
};

}  // namespace busker
