#include "content/CitizenBuilder.h"

#include <functional>

#include "content/CitizenClips.h"
#include "content/CitizenLooks.h"
#include "content/FollowBone.h"
#include "content/GroundShadow.h"
#include "content/HumanRig.h"
#include "content/PersonParts.h"
#include "content/PoseRig.h"
#include "content/PropMeshes.h"
#include "content/WorldContent.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "world/Citizen.h"

namespace busker {

namespace {
// The mesh of one part under its name, made on first use.
std::string PartMesh(const std::string& key, const char* part, const std::function<void(LowPolyMesh&)>& make) {
  std::string name = "Citizen/" + key + "/" + part;
  if (!Ctx().meshes.Has(name)) {
    LowPolyMesh m;
    make(m);
    Ctx().meshes.Register(name, m.mesh());
  }
  return name;
}

// Parts cast no shadow of their own: the citizen has one patch under him.
GameObject* Part(Scene& s, GameObject* bone, const std::string& mesh) {
  GameObject* g = s.CreateObject("Mesh", bone);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->castShadow = false;
  return g;
}
}  // namespace

GameObject* CitizenBuilder::Build(Scene& s, GameObject* parent, const std::string& name, const std::string& key,
                                  const PersonLook& l, bool boss) {
  GameObject* root = s.CreateObject(name, parent);
  root->tag = "citizen";
  root->layer = world_content::kLayerCitizen;
  const float height = CitizenLooks::Height(l);
  auto* col = root->AddComponent<Collider>();
  col->shape = Collider::Shape::Capsule;
  col->size = {0.36f * l.girth, height, 0};
  col->center = {0, height * 0.5f, 0};
  root->AddComponent<Citizen>();
  PoseRig::AddAnimator(root);

  // The root's children are counted on by the game; the patch under his feet
  // sits inside the first.
  GroundShadow::Add(s, s.CreateObject("Body", root), 0.36f * l.girth, 0.26f * l.girth);
  HumanRig::Bones bones;
  HumanRig::Build(s, root, l.shape, bones);
  // The hand bone's frame turned and shrunk to where the coin leaves the
  // fingers: the thrower's offset is measured in it.
  bones[kRHand]->transform.localRotation = EulerDegrees(0, 0, 180);
  bones[kRHand]->transform.localScale = glm::vec3(0.35f);

  Part(s, bones[kHips], PartMesh(key, "pelvis", [&](LowPolyMesh& m) { PersonParts::Pelvis(m, l); }));
  Part(s, bones[kChest], PartMesh(key, "torso", [&](LowPolyMesh& m) { PersonParts::Torso(m, l); }));
  Part(s, bones[kHead], PartMesh(key, "head", [&](LowPolyMesh& m) {
         PersonParts::Head(m, l);
         PersonParts::Hair(m, l, l.hairStyle);
         if (l.hat != PersonLook::Hat::none) PersonParts::Hat(m, l, l.hat);
         if (l.glasses || l.sunglasses) PersonParts::Glasses(m, l, l.sunglasses);
         if (l.beard || l.moustache) PersonParts::Beard(m, l, l.beard);
       }));
  const std::string upper = PartMesh(key, "upperArm", [&](LowPolyMesh& m) { PersonParts::UpperArm(m, l); });
  const std::string thigh = PartMesh(key, "thigh", [&](LowPolyMesh& m) { PersonParts::Thigh(m, l); });
  const std::string shin = PartMesh(key, "shin", [&](LowPolyMesh& m) { PersonParts::Shin(m, l); });
  const std::string shoe = PartMesh(key, "shoe", [&](LowPolyMesh& m) { PersonParts::Shoe(m, l); });
  for (bool right : {false, true}) {
    Part(s, bones[right ? kRArm : kLArm], upper);
    // The hand moves with the forearm: one draw for both.
    Part(s, bones[right ? kRForeArm : kLForeArm],
         PartMesh(key, right ? "foreArmR" : "foreArmL", [&](LowPolyMesh& m) {
           PersonParts::ForeArm(m, l);
           PersonParts::Hand(m, l, right, {0, -l.shape.foreArm, 0});
         }));
    Part(s, bones[right ? kRUpLeg : kLUpLeg], thigh);
    Part(s, bones[right ? kRLeg : kLLeg], shin);
    Part(s, bones[right ? kRFoot : kLFoot], shoe);
  }

  auto* rig = root->AddComponent<PoseRig>();
  for (GameObject* b : bones) rig->joints.emplace_back(b);
  rig->clip = &CitizenClips::Sample;
  rig->CaptureRest();

  if (boss) {
    GameObject* bag = s.CreateObject("MoneyBag", root);
    auto* follow = bag->AddComponent<FollowBone>();
    follow->bone = bones[kLHand];
    follow->offset = {0, -0.16f, 0.02f};
    Part(s, bag, PropMeshes::Ensure(PropMeshes::kMoneyBag));
    bag->SetActive(false);

    GameObject* badge = s.CreateObject("Badge", root);
    auto* over = badge->AddComponent<FollowBone>();
    over->bone = bones[kHead];
    // Clear of the tallest hat; his bubble only opens once the star is gone.
    over->offset = {0, PersonParts::HeadCentre(l).y + PersonParts::HeadRadii(l).y + 0.38f, 0};
    over->turnWithBone = false;
    GameObject* star = Part(s, badge, PropMeshes::Ensure(PropMeshes::kBossStar));
    star->AddComponent<Animator>()->controller = PropMeshes::SpinStates();
    star->GetComponent<Animator>()->Play("Spin");
  }
  return root;
}

}  // namespace busker
