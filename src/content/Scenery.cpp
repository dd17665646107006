#include "content/Scenery.h"

#include <string>

#include "content/StreetBuilder.h"
#include "platform/Context.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace busker {

namespace {
int Valid(int location) { return location >= 0 && location < Scenery::kLocations ? location : 0; }
}  // namespace

void Scenery::Register(Context& ctx) {
  for (int n = 1; n <= kLocations; ++n)
    ctx.resources.Register("Level " + std::to_string(n),
                           [n](Scene& s, GameObject* p) { return Build(s, p, n - 1); });
}

std::vector<float> Scenery::DoorSpots(int location) {
  // The ways of locations 0, 1 and 4 start at a door on the right, those of
  // 3 on the left, those of 2 and 5 at one on each side.
  switch (Valid(location)) {
    case 3: return {-3.2f};
    case 2:
    case 5: return {-3.6f, 3.2f};
    default: return {3.2f};
  }
}

GameObject* Scenery::Build(Scene& scene, GameObject* parent, int location) {
  location = Valid(location);
  GameObject* root = scene.CreateObject("Level " + std::to_string(location + 1), parent);
  StreetBuilder b(scene, root, "Level " + std::to_string(location + 1));
  switch (location) {
    case 0: OldTown(b); break;
    case 1: Market(b); break;
    case 2: TheatreSquare(b); break;
    case 3: Downtown(b); break;
    case 4: Seaside(b); break;
    default: NightBoulevard(b); break;
  }
  b.Finish();
  return root;
}

}  // namespace busker
