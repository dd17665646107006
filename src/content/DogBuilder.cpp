/*
 * Assembles the dog in two passes: the bones are placed at their rest offsets and recorded in an
 * array indexed by joint number, then meshes are hung on them as separate child objects. Geometry
 * is made once per name and shared through the mesh registry. The rig receives the same array in
 * the same order, so a pose from DogClips::Sample lands on the bones it was written for. The rest
 * pose is captured once the bones stand in place, and the dog is hidden last.
 */
#include "content/DogBuilder.h"

#include <array>
#include <functional>
#include <string>

#include "content/DogClips.h"
#include "content/GroundShadow.h"
#include "content/LowPolyMesh.h"
#include "content/PoseRig.h"
#include "platform/Context.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace busker {

namespace {
// Channels come in as 0 to 255 and go out as 0 to 1 with full alpha: C(196, 136, 72) is about
// (0.77, 0.53, 0.28).
glm::vec4 C(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
const glm::vec4 kCoat = C(196, 136, 72), kLight = C(244, 232, 214), kDark = C(110, 70, 40);

// The shape function runs only while the name is unregistered, so a later dog reuses the mesh. Two
// different shapes must not share a name: the second would silently get the first one's geometry.
std::string Mesh(const char* name, const std::function<void(LowPolyMesh&)>& make) {
  std::string full = std::string("Dog/") + name;
  if (!Ctx().meshes.Has(full)) {
    LowPolyMesh m;
    make(m);
    Ctx().meshes.Register(full, m.mesh());
  }
  return full;
}
}  // namespace

Animator* DogBuilder::Build(Scene& s, GameObject* dog) {
  std::array<GameObject*, kDogJoints> j{};
  auto joint = [&](int which, const char* name, GameObject* parent, glm::vec3 pos) {
    GameObject* g = s.CreateObject(name, parent);
    g->transform.localPosition = pos;
    j[which] = g;
    return g;
  };
  // One soft patch under the dog instead of a shadow from each of his parts.
  auto part = [&](GameObject* bone, const std::string& mesh) {
    // The mesh object gets no offset of its own, so the shapes below are written in their bone's
    // frame, with the joint at the origin.
    auto* r = s.CreateObject("Mesh", bone)->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->castShadow = false;
  };
  GameObject* arm = s.CreateObject("Armature", dog);
  GroundShadow::Add(s, arm, 0.14f, 0.32f);
  GameObject* body = joint(kDogBody, "Body", arm, {0, 0.3f, 0});
  GameObject* neck = joint(kDogNeck, "Neck", body, {0, 0.07f, 0.2f});
  joint(kDogHead, "Head", neck, {0, 0.12f, 0.05f});
  joint(kDogTail, "Tail", body, {0, 0.06f, -0.23f});
  const char* legNames[4] = {"FrontLeft", "FrontRight", "BackLeft", "BackRight"};
  for (int i = 0; i < 4; ++i) {
    // Even i is the left side and i below 2 the front: i = 2 gives x = -0.065, z = -0.17, the back
    // left leg.
    float x = i % 2 == 0 ? -0.065f : 0.065f, z = i < 2 ? 0.16f : -0.17f;
    // A leg and its paw hold neighbouring joint numbers, hence the step of two: i = 3 gives
    // kDogFrontLeft + 6, which is kDogBackRight.
    GameObject* leg = joint(kDogFrontLeft + 2 * i, legNames[i], body, {x, -0.06f, z});
    joint(kDogFrontLeftPaw + 2 * i, (std::string(legNames[i]) + "Paw").c_str(), leg, {0, -0.12f, 0});
  }

  part(body, Mesh("Body", [](LowPolyMesh& m) {
         m.SetColor(kCoat);
         m.RoundBox({0, 0.02f, -0.02f}, {0.19f, 0.19f, 0.46f}, 0.08f);
         m.SetColor(kLight);
         m.Ball({0, -0.02f, 0.17f}, {0.085f, 0.1f, 0.08f}, 8, 5);
         m.SetColor(C(200, 40, 40));
         m.Tube({-0.07f, 0.1f, 0.2f}, {0.07f, 0.1f, 0.2f}, 0.02f, 0.02f, 6);
       }));
  part(neck, Mesh("Neck", [](LowPolyMesh& m) {
         m.SetColor(kCoat);
         m.Tube({0, -0.02f, -0.01f}, {0, 0.11f, 0.04f}, 0.062f, 0.055f, 7);
       }));
  part(j[kDogHead], Mesh("Head", [](LowPolyMesh& m) {
         m.SetColor(kCoat);
         m.Ball({0, 0.02f, 0.015f}, {0.082f, 0.08f, 0.09f}, 8, 6);
         m.SetColor(kLight);
         m.RoundBox({0, -0.012f, 0.1f}, {0.07f, 0.058f, 0.1f}, 0.025f);
         m.SetColor(C(24, 20, 20));
         m.Ball({0, 0.012f, 0.152f}, {0.02f, 0.016f, 0.014f}, 6, 4);
         for (float s : {-1.0f, 1.0f}) m.Ball({s * 0.036f, 0.042f, 0.08f}, glm::vec3(0.012f), 6, 4);
         m.SetColor(kDark);
         for (float s : {-1.0f, 1.0f}) m.RoundBox({s * 0.078f, -0.005f, -0.005f}, {0.03f, 0.11f, 0.065f}, 0.012f);
       }));
  part(j[kDogTail], Mesh("Tail", [](LowPolyMesh& m) {
         m.SetColor(kCoat);
         m.Tube({0, 0, 0}, {0, 0.1f, -0.12f}, 0.026f, 0.016f, 6);
         m.SetColor(kLight);
         m.Ball({0, 0.105f, -0.128f}, glm::vec3(0.018f), 5, 3);
       }));
  // The tube ends at -0.12, where the paw bone hangs, so the two parts meet at the knee.
  const std::string upper = Mesh("Leg", [](LowPolyMesh& m) {
    m.SetColor(kCoat);
    m.Tube({0, 0.02f, 0}, {0, -0.12f, 0}, 0.038f, 0.03f, 6);
  });
  const std::string lower = Mesh("Paw", [](LowPolyMesh& m) {
    m.SetColor(kCoat);
    m.Tube({0, 0, 0}, {0, -0.09f, 0}, 0.029f, 0.026f, 6);
    m.SetColor(kLight);
    m.Ball({0, -0.1f, 0.014f}, {0.033f, 0.022f, 0.042f}, 6, 4);
  });
  for (int i = 0; i < 4; ++i) {
    part(j[kDogFrontLeft + 2 * i], upper);
    part(j[kDogFrontLeftPaw + 2 * i], lower);
  }

  Animator* a = PoseRig::AddAnimator(dog);
  auto* rig = dog->AddComponent<PoseRig>();
  // Array order is the DogJoint order; changing one without the other would bend the wrong bones.
  for (GameObject* g : j) rig->joints.emplace_back(g);
  rig->clip = &DogClips::Sample;
  rig->CaptureRest();
  dog->SetActive(false);
  return a;
}

}  // namespace busker
