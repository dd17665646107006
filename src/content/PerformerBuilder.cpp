/*
 * Assembles the performer in one pass: bones and animation first, then the skinned body, the rigid
 * pieces on the head, and the props. The order matters, since the body pieces are placed by the
 * bones' matrices as they stand at that moment, and head pieces and props need the bones to hang
 * on. Meshes are tied to renderers by registered name, while the two controllers receive
 * references to the objects they later switch. Alternatives such as the second hat are built at
 * once and merely hidden, so changing a look needs no building.
 */
#include "content/PerformerBuilder.h"

#include <functional>
#include <string>

#include "content/CharacterTextures.h"
#include "content/FollowBone.h"
#include "content/HumanRig.h"
#include "content/PerformerClips.h"
#include "content/PersonParts.h"
#include "content/PoseRig.h"
#include "content/PropMeshes.h"
#include "content/SkinnedBody.h"
#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "world/PlayerController.h"

namespace busker {

namespace {
glm::vec4 C(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// A rotation that turns +y to `y` with +z as near `zHint` as it can.
glm::quat FromAxes(glm::vec3 y, glm::vec3 zHint) {
  // The two directions must not be parallel, or the cross product is zero and cannot be
  // normalised. They need not be at right angles: z is rebuilt from x and y, so y is kept exactly
  // and only zHint gives way. With y = (0, 1, 0) and zHint = (0, 0, 1) the result is no turn at
  // all.
  y = glm::normalize(y);
  glm::vec3 x = glm::normalize(glm::cross(y, zHint));
  glm::vec3 z = glm::cross(x, y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// The performer under his worn clothes. His clothes are white in the mesh:
// the slot's picture gives them their colour and cloth.
PersonLook TrampLook() {
  PersonLook l;
  l.topKind = PersonLook::Top::sweater;
  l.bottomKind = PersonLook::Bottom::trousers;
  l.longSleeves = true;
  l.top = l.bottom = l.shoes = l.accent = glm::vec4(1);
  l.trim = glm::vec4(0.82f, 0.82f, 0.82f, 1);
  l.skin = glm::vec4(1);
  l.girth = 1.08f;
  l.belly = 0.15f;
  l.headSize = 1.08f;
  l.hair = C(92, 62, 40);
  l.shape.shoulderWidth = 0.2f;
  return l;
}

// Position and rotation are relative to the parent; `mesh` is the registered name, not the
// geometry.
GameObject* MeshObject(Scene& s, GameObject* parent, const std::string& name, const std::string& mesh,
                       glm::vec3 pos = {}, glm::quat rot = glm::quat(1, 0, 0, 0)) {
  GameObject* g = s.CreateObject(name, parent);
  g->transform.localPosition = pos;
  g->transform.localRotation = rot;
  g->AddComponent<MeshRenderer>()->mesh = mesh;
  return g;
}

// Hands the name back so that the call can stand as the mesh argument of MeshObject.
std::string Register(const std::string& name, const LowPolyMesh& m) {
  Ctx().meshes.Register(name, m.mesh());
  return name;
}
}  // namespace

void PerformerBuilder::Build(Scene& s, GameObject* player, PlayerController& pc, GameController& gc) {
  CharacterTextures::Register(Ctx().sprites);
  const PersonLook look = TrampLook();
  // The face is drawn in shades of white, tinted by its renderer's skin
  // colour, so a tan (or the light) works on the whole of it.
  const glm::vec4 skinTone = C(236, 188, 150);
  PersonLook face = look;
  face.skin = glm::vec4(1);

  Animator* body = PoseRig::AddAnimator(player);
  pc.animator = body;
  HumanRig::Bones bones;
  HumanRig::Build(s, player, look.shape, bones);
  auto* rig = player->AddComponent<PoseRig>();
  // The joints keep the order of `bones`, as do the skinned body's bones below, so one bone number
  // means the same bone in both. The list is filled before CaptureRest is called.
  for (GameObject* b : bones) rig->joints.emplace_back(b);
  rig->clip = &PerformerClips::Sample;
  rig->CaptureRest();

  // ---- the skinned body: a mesh per material slot, each piece on its bone ----
  GameObject* tramp = s.CreateObject("TrampMesh", player);
  auto* skin = tramp->AddComponent<SkinnedBody>();
  for (GameObject* b : bones) skin->bones.emplace_back(b);
  // Taking out the player's own placement gives bone frames relative to him, so it does not matter
  // where he stands while being built. If he is at (5, 0, 0), unturned, a bone at (5, 1.2, 0) gets
  // its frame at (0, 1.2, 0).
  const glm::mat4 toPlayer = glm::inverse(player->transform.WorldMatrix());
  LowPolyMesh slot[CharacterTextures::kSlots];
  // Readies a slot's mesh for one piece: frame, bone tag and picture region persist in the mesh,
  // so every piece must go through here or it would land on the previous piece's bone. The bones
  // must still be in the pose HumanRig::Build left, as their matrices are baked into the vertices.
  auto on = [&](int slotIndex, int bone) -> LowPolyMesh& {
    LowPolyMesh& m = slot[slotIndex];
    m.SetFrame(toPlayer * bones[bone]->transform.WorldMatrix());
    m.SetBone(bone);
    m.SetUvRegion(CharacterTextures::SlotRegion(slotIndex));
    return m;
  };
  PersonParts::Torso(on(0, kChest), look);
  PersonParts::Scarf(on(2, kChest), look);
  PersonParts::Pelvis(on(3, kHips), look);
  // Left and right share a slot and differ by bone; only the hand is also told which side it is.
  for (bool right : {false, true}) {
    PersonParts::UpperArm(on(0, right ? kRArm : kLArm), look);
    PersonParts::ForeArm(on(0, right ? kRForeArm : kLForeArm), look);
    PersonParts::Hand(on(1, right ? kRHand : kLHand), look, right, {0, 0, 0});
    PersonParts::Thigh(on(3, right ? kRUpLeg : kLUpLeg), look);
    PersonParts::Shin(on(3, right ? kRLeg : kLLeg), look);
    PersonParts::Shoe(on(4, right ? kRFoot : kLFoot), look);
  }
  for (int i = 0; i < CharacterTextures::kSlots; ++i) {
    SkinnedBody::Slot sl;
    // This name goes to both the skinned body's slot and the renderer, which is their only link
    // here, so the two must agree. Rest mesh and bone tags are a pair: one tag per vertex, in the
    // same order.
    sl.mesh = "Tramp/Material " + std::to_string(i);
    sl.rest = slot[i].mesh();
    sl.bones = slot[i].bones();
    skin->slots.push_back(std::move(sl));
    // The name is read back from the stored slot because `sl` has just been moved from. The
    // children are created in slot order, so a child's index is its slot number.
    GameObject* g = MeshObject(s, tramp, "Material " + std::to_string(i), skin->slots.back().mesh);
    g->GetComponent<MeshRenderer>()->texture = "tramp_look_plain";
  }
  // Called only when the bones and all the slots are in place.
  skin->Bind();
  gc.TrampMesh = tramp;
  gc.SkinTextures = {"tramp_look_a", "tramp_look_b"};

  // ---- the head and what the looks put on it ----
  GameObject* head = bones[kHead];
  // Head pieces are built in a fresh mesh with the identity frame, so their coordinates are the
  // head bone's own. As children of that bone they move rigidly with it and need no skinning.
  LowPolyMesh m;
  PersonParts::Head(m, face);
  MeshObject(s, head, "Face", Register("Tramp/Face", m))->GetComponent<MeshRenderer>()->color = skinTone;
  // Each piece registers under its own name, so two pieces must not share one: the later would
  // claim the same mesh entry. `make` runs before this returns, so the callers may capture locals
  // by reference.
  auto piece = [&](const char* name, const std::function<void(LowPolyMesh&)>& make, bool shown) {
    LowPolyMesh p;
    make(p);
    GameObject* g = MeshObject(s, head, name, Register(std::string("Tramp/") + name, p));
    g->SetActive(shown);
    return g;
  };
  PersonLook shaggy = face;
  shaggy.hair = C(96, 66, 42);
  PersonLook neat = face;
  neat.hair = C(54, 36, 26);
  // The first entry is the one shown at the start, here and in Hats.
  gc.HairCuts = {piece("Hair", [&](LowPolyMesh& p) { PersonParts::Hair(p, shaggy, PersonLook::Hair::crop); }, true),
                 piece("NewHair", [&](LowPolyMesh& p) { PersonParts::Hair(p, neat, PersonLook::Hair::side); }, false)};
  PersonLook beanie = face;
  beanie.hatColor = C(86, 96, 84);
  beanie.trim = C(160, 60, 50);
  PersonLook topHat = face;
  topHat.hatColor = C(30, 28, 32);
  topHat.accent = C(170, 30, 40);
  gc.Hats = {piece("Hat", [&](LowPolyMesh& p) { PersonParts::Hat(p, beanie, PersonLook::Hat::beanie); }, true),
             piece("TopHat", [&](LowPolyMesh& p) { PersonParts::Hat(p, topHat, PersonLook::Hat::topHat); }, false)};
  // The beard takes its colour from the first haircut's look.
  gc.Beard = piece("Beard", [&](LowPolyMesh& p) { PersonParts::Beard(p, shaggy, true); }, false);
  gc.Glasses = piece("Glasses", [&](LowPolyMesh& p) { PersonParts::Glasses(p, face, false); }, false);

  // ---- the props, each kept to the hand or the chest that holds it ----
  GameObject* rhand = bones[kRHand];
  GameObject* chest = bones[kChest];
  // A quarter turn about x carries a prop's +y onto the bone's +z.
  const glm::quat alongThumb = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  // Every prop is a child of the performer (the scene finds them there) and
  // keeps to the bone that holds it.
  auto prop = [&](Weak<GameObject> PlayerController::*field, const char* name, GameObject* bone, glm::vec3 pos,
                  glm::quat rot, PropMeshes::Id mesh) {
    GameObject* g = s.CreateObject(name, player);
    if (bone && bone != player) {
      auto* f = g->AddComponent<FollowBone>();
      f->bone = bone;
      f->offset = pos;
      f->turn = rot;
      // Run once by hand after bone, offset and turn are set, rather than waiting for the first
      // frame.
      f->LateUpdate();
    } else {
      g->transform.localPosition = pos;
      g->transform.localRotation = rot;
    }
    if (mesh != PropMeshes::kCount) MeshObject(s, g, "Mesh", PropMeshes::Ensure(mesh));
    pc.*field = g;
    return g;
  };
  prop(&PlayerController::ItemCup, "ItemCup", rhand, {-0.04f, -0.05f, 0}, alongThumb, PropMeshes::kDrinkCup);
  // The microphone points at his mouth and the bow lies across the strings
  // wherever the hand takes them.
  prop(&PlayerController::ItemMicrophone, "ItemMicrophone", rhand, {-0.03f, -0.05f, 0.01f},
       FromAxes({0, 0.75f, -0.66f}, {0, 0.66f, 0.75f}), PropMeshes::kMicrophone)
      ->GetComponent<FollowBone>()
      ->turnWithBone = false;
  {
    // `u` is the direction the guitar's +y takes, and its origin sits 0.4 along it from bodyAt.
    // Here u is about (-0.862, 0.507, 0), which puts the origin near (-0.295, 0.103, 0.19) in the
    // chest's space. The violin below is placed the same way with 0.21.
    const glm::vec3 u = glm::normalize(glm::vec3(-0.85f, 0.5f, 0.0f));
    const glm::vec3 bodyAt(0.05f, -0.1f, 0.19f);
    prop(&PlayerController::ItemGuitar, "ItemGuitar", chest, bodyAt + 0.4f * u, FromAxes(u, {0.15f, 0.1f, 1}),
         PropMeshes::kGuitar);
  }
  {
    const glm::vec3 u = glm::normalize(glm::vec3(-0.45f, 0.06f, 0.9f));
    const glm::vec3 bodyAt(-0.09f, 0.22f, 0.12f);
    prop(&PlayerController::ItemViolin, "ItemViolin", chest, bodyAt + 0.21f * u, FromAxes(u, {0.35f, 1, 0}),
         PropMeshes::kViolin);
  }
  prop(&PlayerController::ItemViolinBow, "ItemViolinBow", rhand, {-0.02f, -0.06f, 0.01f},
       FromAxes({-0.88f, 0.12f, -0.46f}, {0, 1, 0}), PropMeshes::kViolinBow)
      ->GetComponent<FollowBone>()
      ->turnWithBone = false;
  {
    const glm::quat bar = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    GameObject* sport = prop(&PlayerController::ItemSport, "ItemSport", rhand, {-0.01f, -0.05f, 0.005f}, bar,
                             PropMeshes::kDumbbell);
    // The second bell is a child of the first one's object, so hiding ItemSport hides both, yet it
    // follows the other hand. Its x offset is mirrored.
    GameObject* left = MeshObject(s, sport, "LeftBell", PropMeshes::Ensure(PropMeshes::kDumbbell));
    auto* f = left->AddComponent<FollowBone>();
    f->bone = bones[kLHand];
    f->offset = {0.01f, -0.05f, 0.005f};
    f->turn = bar;
  }
  {
    // No "Mesh" child here: the juggling clip moves every child by its index, so the three balls
    // must be the only ones.
    GameObject* juggle = prop(&PlayerController::ItemJuggle, "ItemJuggle", player, {}, glm::quat(1, 0, 0, 0),
                              PropMeshes::kCount);
    const glm::vec4 colours[] = {C(230, 60, 60), C(250, 210, 40), C(60, 130, 230)};
    for (const glm::vec4& c : colours)
      MeshObject(s, juggle, "Ball", PropMeshes::Ensure(PropMeshes::kJuggleBall))->GetComponent<MeshRenderer>()->color = c;
    auto* a = juggle->AddComponent<Animator>();
    a->controller = PerformerClips::JuggleStates();
    a->Play("Juggle");
    pc.JuggleAnimator = a;
  }
  {
    GameObject* ball = prop(&PlayerController::ItemBall, "ItemBall", player, {}, glm::quat(1, 0, 0, 0),
                            PropMeshes::kSoccerBall);
    auto* a = ball->AddComponent<Animator>();
    a->controller = PerformerClips::BallStates();
    a->Play("Bounce");
    pc.BallAnimator = a;
  }
  // A new prop must be added to this list too, or it would be visible from the start.
  for (auto* w : {&pc.ItemBall, &pc.ItemCup, &pc.ItemGuitar, &pc.ItemJuggle, &pc.ItemMicrophone, &pc.ItemSport,
                  &pc.ItemViolin, &pc.ItemViolinBow})
    if (GameObject* g = w->get()) g->SetActive(false);
}

}  // namespace busker
