#pragma once
#include <glm/glm.hpp>

namespace busker {

class Context;
class GameController;
class GameObject;
class Resources;
class Scene;

// The street's actors as content: templates loaded by resource path (the ways
// of each street, every citizen and super citizen, the bubble, the pointing
// finger, the thrown and the collected coin) and the fixed actors of the game
// scene (camera rig, performer with his props, dog, cup, energy bar and
// button). The people and the dog are jointed bodies posed from their pose
// slots (CitizenBuilder, PerformerBuilder, DogBuilder); the small things draw
// the meshes of PropMeshes.
namespace world_content {

// Physics layers. The game controller ignores 0-8 and 0-9 at start-up, so
// citizens and coins pass through the scenery; the cup and the floor that
// coins land on live on their own layer; triggers that must not catch taps
// sit on the ignore-raycast layer.
constexpr int kLayerDefault = 0;
constexpr int kLayerIgnoreRaycast = 2;
constexpr int kLayerCitizen = 8;
constexpr int kLayerCoin = 9;
constexpr int kLayerCup = 10;

// Where the performer stands and faces (towards the camera, -z), and the cup.
constexpr glm::vec3 kPlayerPos{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kCupPos{-0.59f, 0.0f, -0.36f};

// The camera rig looks down at the corner from the front; the camera moves
// along the rig's depth axis (local z 0..25), from the whole street at 0 to
// the performer close up at 25. A game starts where the performer and his
// corner fill the middle of a portrait screen and the pavement around him,
// where the ways run, is in view.
constexpr glm::vec3 kCameraTarget{0.0f, 1.1f, -0.8f};
constexpr float kCameraTilt = 18.0f;   // degrees down
constexpr float kRigDistance = 27.0f;  // from the target at depth 0
constexpr float kCameraDepth = 17.5f;  // where a game starts
constexpr float kCameraFieldOfView = 55.0f;

void RegisterWorldTemplates(Resources& r);

// The performer, the dog, the cup, the world energy bar, and the energy
// button under `canvas`; wires the game controller's references to them.
void BuildStreetActors(Scene& s, GameController& gc, GameObject* canvas);

// Bubble picture names of every kind, into the game controller's sets.
void FillEmojiSprites(GameController& gc);

}  // namespace world_content
}  // namespace busker
