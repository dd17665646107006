#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/MeshBuilder.h"

namespace busker {

class GameObject;
class Scene;

// Lays out one location's street inside its "Level N" object: sky, pavement
// and road, the row of buildings behind the performer with their shop fronts,
// the doors citizens come out of, the street furniture and the sun. Geometry
// of a kind goes into one mesh (buildings, ground, furniture, what glows, the
// sky), registered once per location under `meshPrefix`, so a whole street is
// a handful of draws. Finish makes the renderers; call it last, once.
class StreetBuilder {
 public:
  // The street's fixed lines: buildings stand behind z = kFacadeZ facing the
  // camera (-z); the pavement (top at y = 0) runs to the curb; the road lies
  // below it in front.
  static constexpr float kFacadeZ = 1.5f;
  static constexpr float kCurbZ = -7.6f;
  static constexpr float kRoadY = -0.15f;
  // A door opening: two leaves of kLeafWidth that slide 1.43 apart.
  static constexpr float kLeafWidth = 0.72f;
  static constexpr float kDoorHeight = 2.3f;
  static constexpr float kLeafZ = 0.12f;  // behind the facade, inside the opening

  enum class Windows { Plain, Shuttered, Arched, Ribbon, Curtain };
  enum class Roof { Cornice, Gable, Mansard, Parapet };
  enum class Front { Shop, Homes, Lobby };

  struct Facade {
    float x0 = 0, x1 = 6;
    int floors = 3;  // above the ground floor
    float groundHeight = 3.6f, floorHeight = 3.0f;
    float setback = 0;  // how far behind the facade line the upper floors stand
    glm::vec4 wall{0.8f, 0.7f, 0.6f, 1}, trim{0.95f, 0.93f, 0.88f, 1}, glass{0.32f, 0.42f, 0.5f, 1};
    glm::vec4 ground{0};  // ground-floor wall; the wall colour when left at zero
    Windows windows = Windows::Plain;
    int columns = 0;  // window columns; 0 picks by width
    Roof roof = Roof::Cornice;
    glm::vec4 roofColor{0.45f, 0.3f, 0.25f, 1};
    Front front = Front::Shop;
    bool awning = true;
    glm::vec4 awningA{0.85f, 0.2f, 0.2f, 1}, awningB{0.97f, 0.95f, 0.9f, 1};
    glm::vec4 sign{0.2f, 0.25f, 0.3f, 1}, letters{0.98f, 0.9f, 0.6f, 1};
    glm::vec4 shutter{0.25f, 0.45f, 0.3f, 1};
    bool balconies = false, flowerBoxes = false;
    glm::vec4 flowers{0.9f, 0.3f, 0.4f, 1};
    std::vector<float> doors;  // x of the door openings (where citizens come out)
    float litShare = 0;        // share of windows that glow (night)
    glm::vec4 lit{1, 0.82f, 0.45f, 1};
    bool glowingSign = false;  // the shop sign shines (night)
    std::uint32_t seed = 1;
  };
  struct DoorLook {
    glm::vec4 frame{0.75f, 0.77f, 0.8f, 1}, glass{0.35f, 0.55f, 0.6f, 1}, inside{0.55f, 0.42f, 0.3f, 1};
  };
  struct SkyLook {
    glm::vec4 top{0.35f, 0.55f, 0.85f, 1}, middle{0.55f, 0.72f, 0.92f, 1}, horizon{0.85f, 0.9f, 0.95f, 1};
    glm::vec4 skyline{0.62f, 0.7f, 0.8f, 1};  // the far city's hazy outline
    int stars = 0;
  };
  struct GroundLook {
    glm::vec4 pavement{0.72f, 0.7f, 0.66f, 1}, joint{0.6f, 0.58f, 0.55f, 1}, curb{0.8f, 0.79f, 0.76f, 1};
    glm::vec4 road{0.25f, 0.26f, 0.28f, 1}, line{0.92f, 0.9f, 0.8f, 1};
    float tile = 1.0f;  // slab size
    bool hasRoad = true;  // false: a beach (in the road colour) and the sea beyond the kerb
    glm::vec4 sea{0.2f, 0.55f, 0.7f, 1};
  };
  struct SunLook {
    float elevation = 50, azimuth = -25;  // degrees; azimuth 0 shines straight at the facades
    glm::vec3 color{1, 0.97f, 0.9f};
    float intensity = 0.62f;
    glm::vec3 ambient{0.48f, 0.5f, 0.56f};
    glm::vec3 fog{0.85f, 0.9f, 0.95f};
    float fogStart = 25, fogEnd = 110;
    float shadow = 0.28f;
  };

  StreetBuilder(Scene& scene, GameObject* root, std::string meshPrefix);

  MeshBuilder& buildings() { return buildings_; }  // lit, casts no shadow
  MeshBuilder& furniture() { return furniture_; }  // lit, casts shadows
  MeshBuilder& glow() { return glow_; }            // unlit
  MeshBuilder& ground() { return ground_; }        // lit, casts no shadow
  MeshBuilder& pools() { return pools_; }          // unlit, see-through: light on the ground

  void Sky(const SkyLook& look);
  void Ground(const GroundLook& look);
  void Building(const Facade& f);
  // The doors object: leaves as children 0 and 1 and a trigger box in front.
  GameObject* Doors(float x, const DoorLook& look);
  void Sun(const SunLook& look);
  void Finish();

  // A fixed pseudo-random number in 0..1 for a seed.
  static float Noise(std::uint32_t seed);

 private:
  void Window(const Facade& f, glm::vec3 centre, glm::vec2 size, bool lit, std::uint32_t seed);
  void ShopFront(const Facade& f, float z);
  void Roofline(const Facade& f, float top, float z);
  void Part(const std::string& name, MeshBuilder& b, bool shadows, bool unlit, float alpha = 1);

  Scene& scene_;
  GameObject* root_;
  std::string prefix_;
  MeshBuilder buildings_, furniture_, glow_, ground_, sky_, pools_;
  int doors_ = 0;
};

}  // namespace busker
