#include <string>

#include "content/ShopContent.h"
#include "core/GameCatalogue.h"
#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"

// What owned upgrades switch on in the street: the props around the
// performer's corner with their sparkle effects, and the pieces of his look.
// Everything starts in its not-owned state (props hidden, the plain carton,
// hat and haircut shown). A reference another part of the scene has set
// already is left as it is.

namespace busker {

namespace {

GameObject* Prop(Scene& s, const std::string& name, GameObject* parent, const std::string& mesh, glm::vec3 pos,
                 glm::vec3 scale, glm::vec4 color, bool shown = false) {
  GameObject* g = s.CreateObject(name, parent);
  g->transform.localPosition = pos;
  g->transform.localScale = scale;
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  g->SetActive(shown);
  return g;
}

ParticleSystem* Sparkle(Scene& s, const std::string& name, GameObject* parent, glm::vec3 pos) {
  GameObject* g = s.CreateObject(name, parent);
  g->transform.localPosition = pos;
  auto* p = g->AddComponent<ParticleSystem>();
  p->burstCount = 30;
  p->duration = 1.0f;
  p->speed = 1.5f;
  p->palette = {{1, 0.9f, 0.3f, 1}, {1, 1, 1, 1}};
  return p;
}

}  // namespace

void BuildUpgradeProps(Scene& s, GameController& gc) {
  GameObject* props = s.CreateObject("Props");

  // How each prop that stands on its own looks; the catalogue says which
  // item brings which, and the controller which field holds it. Close
  // around the performer: the ways pass a body's width outside them.
  struct Look {
    UpgradeProp kind;
    const char* mesh;
    glm::vec3 pos, scale;
    glm::vec4 color;
  };
  static constexpr Look looks[] = {
      {UpgradeProp::Dog, "capsule", {-1.15f, 0.2f, -0.05f}, {0.25f, 0.2f, 0.45f}, {0.6f, 0.45f, 0.3f, 1}},
      {UpgradeProp::Sign, "cube", {1.0f, 0.45f, -0.15f}, {0.5f, 0.35f, 0.03f}, {0.9f, 0.85f, 0.7f, 1}},
      {UpgradeProp::Laptop, "cube", {0.75f, 0.12f, -0.45f}, {0.3f, 0.02f, 0.2f}, {0.2f, 0.2f, 0.22f, 1}},
      {UpgradeProp::Books, "cube", {1.3f, 0.1f, -0.35f}, {0.25f, 0.2f, 0.18f}, {0.6f, 0.2f, 0.2f, 1}},
      {UpgradeProp::Suitcase, "cube", {-1.3f, 0.22f, 0.35f}, {0.5f, 0.4f, 0.15f}, {0.45f, 0.3f, 0.2f, 1}},
      {UpgradeProp::Trash, "cylinder", {1.6f, 0.4f, 0.3f}, {0.4f, 0.8f, 0.4f}, {0.35f, 0.4f, 0.35f, 1}},
      {UpgradeProp::Flowers, "sphere", {-1.35f, 0.25f, -0.3f}, {0.35f, 0.35f, 0.35f}, {0.9f, 0.4f, 0.6f, 1}},
  };
  for (const CatalogueItem& item : GameCatalogue::Items(ShopTab::Equipments)) {
    const Look* look = nullptr;
    for (const Look& l : looks)
      if (l.kind == item.prop) look = &l;
    if (!look) continue;  // the cup, the carton and the clock are built below
    const GameController::PropFields f = gc.PropFieldsOf(item.prop);
    if (!*f.object) *f.object = Prop(s, f.name, props, look->mesh, look->pos, look->scale, look->color);
    GameObject* g = f.object->get();
    if (!*f.sparkle)
      *f.sparkle = Sparkle(s, std::string("Effect_") + f.name, props, g ? g->transform.localPosition : look->pos);
  }
  if (GameObject* dog = gc.Dog.get(); dog && !gc.DogAnimator) gc.DogAnimator = dog->AddComponent<Animator>();

  // The cup gets a new material; the carton is swapped for a better one.
  if (GameObject* cup = gc.CupTransform.get()) {
    if (!gc.CupMesh) gc.CupMesh = cup->GetComponent<MeshRenderer>();
    if (!gc.Effect_Cup) gc.Effect_Cup = Sparkle(s, "Effect_Cup", props, cup->transform.localPosition);
  }
  gc.CupMaterial = "cup_gold";
  if (!gc.Carton1) gc.Carton1 = Prop(s, "Carton1", props, "cube", {0.0f, 0.01f, -0.55f}, {0.9f, 0.02f, 0.5f},
                              {0.7f, 0.55f, 0.35f, 1}, true);
  if (!gc.Carton2) gc.Carton2 = Prop(s, "Carton2", props, "cube", {0.0f, 0.01f, -0.55f}, {0.9f, 0.02f, 0.5f},
                              {0.75f, 0.2f, 0.2f, 1});
  if (!gc.Effect_Carton) gc.Effect_Carton = Sparkle(s, "Effect_Carton", props, {0.0f, 0.1f, -0.55f});
  // The clock is put on the street's clock post when it is shown; its face
  // is a flat disc turned up to look the way the clock does (local +z).
  if (!gc.Clock) {
    GameObject* clock = s.CreateObject("Clock", nullptr);
    Prop(s, "Face", clock, "cylinder", {0, 0, 0}, {0.3f, 0.05f, 0.3f}, {0.95f, 0.95f, 0.9f, 1}, true)
        ->transform.localRotation = EulerDegrees(90, 0, 0);
    clock->SetActive(false);
    gc.Clock = clock;
  }
  if (!gc.Effect_Clock) gc.Effect_Clock = Sparkle(s, "Effect_Clock", nullptr, {0, 0, 0});

  // The performer's look: the material slots of his body, hat, hair, beard
  // and glasses.
  GameObject* player = gc.Player.get();
  if (!gc.Effect_Tramp) gc.Effect_Tramp = Sparkle(s, "Effect_Tramp", player, {0, 1.0f, 0});
  if (!gc.TrampMesh) {
    GameObject* mesh = s.CreateObject("TrampMesh", player);
    const glm::vec3 slots[] = {{0, 1.65f, 0}, {0.3f, 1.0f, 0}, {0, 1.1f, 0}, {0, 0.45f, 0}, {0, 0.05f, 0}};
    const glm::vec3 sizes[] = {{0.3f, 0.3f, 0.3f}, {0.1f, 0.5f, 0.1f}, {0.45f, 0.6f, 0.3f},
                               {0.35f, 0.7f, 0.25f}, {0.35f, 0.1f, 0.35f}};
    for (int i = 0; i < 5; ++i)
      Prop(s, "Material " + std::to_string(i), mesh, i == 0 ? "sphere" : "cube", slots[i], sizes[i],
           {0.8f, 0.7f, 0.6f, 1}, true);
    gc.TrampMesh = mesh;
  }
  // Five material slots are dressed; a simpler body gets the missing ones.
  if (GameObject* mesh = gc.TrampMesh.get())
    for (int i = mesh->childCount(); i < 5; ++i)
      Prop(s, "Material " + std::to_string(i), mesh, "cube", {0, 0.05f + 0.1f * static_cast<float>(i - 3), 0.1f},
           {0.3f, 0.08f, 0.3f}, {0.3f, 0.25f, 0.2f, 1}, true);
  gc.SkinTextures = {"tramp_look_a", "tramp_look_b"};
  if (gc.Hats.empty())
    gc.Hats = {Prop(s, "Hat", player, "cylinder", {0, 1.85f, 0}, {0.32f, 0.08f, 0.32f}, {0.3f, 0.3f, 0.3f, 1}, true),
               Prop(s, "TopHat", player, "cylinder", {0, 1.95f, 0}, {0.3f, 0.3f, 0.3f}, {0.1f, 0.1f, 0.1f, 1})};
  if (gc.HairCuts.empty())
    gc.HairCuts = {Prop(s, "Hair", player, "sphere", {0, 1.75f, 0.05f}, {0.32f, 0.2f, 0.32f}, {0.3f, 0.2f, 0.1f, 1}, true),
                   Prop(s, "NewHair", player, "sphere", {0, 1.78f, 0.05f}, {0.33f, 0.15f, 0.33f}, {0.1f, 0.05f, 0.02f, 1})};
  if (!gc.Beard) gc.Beard = Prop(s, "Beard", player, "sphere", {0, 1.55f, -0.12f}, {0.2f, 0.12f, 0.1f}, {0.3f, 0.2f, 0.1f, 1});
  if (!gc.Glasses) gc.Glasses = Prop(s, "Glasses", player, "cube", {0, 1.68f, -0.15f}, {0.25f, 0.05f, 0.02f}, {0.05f, 0.05f, 0.05f, 1});
}

}  // namespace busker
