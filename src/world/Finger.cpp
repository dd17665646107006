/*
 * Works out the world position of a target's top and puts a pointer there, both on creation and in
 * LateUpdate.
 */
#include "world/Finger.h"

#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace busker {

glm::vec3 Finger::TopOf(const GameObject& target) {
  float top = 0;
  if (const auto* c = target.GetComponent<Collider>()) {
    switch (c->shape) {
      // A sphere's size.x serves as its radius, while other shapes use half their height: centre 1
      // with size.x 0.5 gives 1.5, and centre 1 with size.y 2 gives 2.
      case Collider::Shape::Sphere: top = c->center.y + c->size.x; break;
      default: top = c->center.y + c->size.y * 0.5f; break;
    }
  }
  return target.transform.TransformPoint(glm::vec3(0, top, 0));
}

void Finger::LateUpdate() {
  if (GameObject* target = Citizen.get()) transform().SetPosition(TopOf(*target));
}

GameObject* Finger::CreateBossPointer(GameObject* citizen) {
  Context& ctx = Ctx();
  GameObject* pointer = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Finger"));
  if (!pointer) return nullptr;
  if (auto* f = pointer->GetComponent<Finger>()) f->Citizen = citizen;
  if (GameObject* picture = pointer->GetChild(0))
    if (auto* sprite = picture->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 3;
  // Placed at once, so the pointer need not wait for its first LateUpdate.
  if (citizen) pointer->transform.SetPosition(TopOf(*citizen));
  return pointer;
}

}  // namespace busker
