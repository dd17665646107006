#include "world/Finger.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace busker {

void Finger::LateUpdate() {
  if (GameObject* target = Citizen.get()) transform().SetPosition(target->transform.position());
}

GameObject* Finger::CreateBossPointer(GameObject* citizen) {
  Context& ctx = Ctx();
  GameObject* pointer = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Finger"));
  if (!pointer) return nullptr;
  if (auto* f = pointer->GetComponent<Finger>()) f->Citizen = citizen;
  if (GameObject* picture = pointer->GetChild(0))
    if (auto* sprite = picture->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 3;
  if (citizen) pointer->transform.SetPosition(citizen->transform.position());
  return pointer;
}

}  // namespace busker
