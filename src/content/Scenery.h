#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/GameCatalogue.h"

namespace busker {

class Context;
class GameObject;
class Scene;
class StreetBuilder;

// The street scenery of the six locations, registered as the "Level 1" to
// "Level 6" templates the game controller instantiates at start-up: sky,
// pavement and road, the row of buildings behind the performer with the
// shop doors citizens come out of, street furniture in the location's own
// palette, the post the clock hangs on (where the catalogue places the
// clock), and the sun with its haze. Meshes are
// generated on the first load of a location and kept for later loads.
class Scenery {
 public:
  static constexpr int kLocations = static_cast<int>(GameCatalogue::kLocations);

  // A few colours of a location, for pictures of it (the locations tab).
  struct Swatch {
    glm::vec4 skyTop, skyHorizon, walls[3], pavement, road, awning;
    bool night = false;
  };

  static void Register(Context& ctx);
  // Builds the scenery of location 0..5 under parent (any other value: 0).
  static GameObject* Build(Scene& scene, GameObject* parent, int location);
  // The x of each shop door along the facades, where the location's ways
  // let citizens out.
  static std::vector<float> DoorSpots(int location);
  static Swatch SwatchOf(int location);

 private:
  static void OldTown(StreetBuilder& b);
  static void Market(StreetBuilder& b);
  static void TheatreSquare(StreetBuilder& b);
  static void Downtown(StreetBuilder& b);
  static void Seaside(StreetBuilder& b);
  static void NightBoulevard(StreetBuilder& b);
};

}  // namespace busker
