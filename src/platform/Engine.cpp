#include "platform/Engine.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Physics.h"

namespace busker {

void Engine::Frame(float realStep) {
  ContextScope scope(ctx_);
  ctx_.time.Advance(realStep);
  DispatchPointer();
  ctx_.services.Tick(ctx_.time);
  Scene& s = *ctx_.scene;
  s.RunStarts();
  if (ctx_.services.physics) ctx_.services.physics->Step(s, ctx_.time.deltaTime);
  s.RunUpdates();
  s.RunRoutines();
  s.RunLateUpdates();
  ctx_.input.EndFrame();
  s.EndOfFrame();
}

void Engine::Pause(bool paused) {
  ContextScope scope(ctx_);
  ctx_.scene->BroadcastPause(paused);
}

void Engine::Quit() {
  ContextScope scope(ctx_);
  ctx_.scene->BroadcastQuit();
}

namespace {
// Depth-first in drawing order: later entries are drawn over earlier ones.
void CollectGraphics(GameObject* g, std::vector<GameObject*>& out) {
  if (!g->activeSelf()) return;
  auto* img = g->GetComponent<Image>();
  if ((img && img->enabled() && img->raycastTarget) || g->GetComponent<Button>()) out.push_back(g);
  for (auto* ch : g->children()) CollectGraphics(ch, out);
}
}  // namespace

Button* Engine::ButtonAt(glm::vec2 p) const {
  auto canvases = ctx_.scene->FindComponents<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  GameObject* top = nullptr;
  for (Canvas* c : canvases) {
    std::vector<GameObject*> graphics;
    for (auto* ch : c->gameObject()->children()) CollectGraphics(ch, graphics);
    for (GameObject* g : graphics)
      if (c->ScreenRect(g, ctx_.screen.size).Contains(p)) top = g;
  }
  for (GameObject* g = top; g; g = g->parent())
    if (auto* b = g->GetComponent<Button>()) return b;
  return nullptr;
}

void Engine::DispatchPointer() {
  Input& in = ctx_.input;
  if (in.rawDown()) {
    Button* b = ButtonAt(in.pointerPosition());
    if (b && b->CanPress()) {
      pressed_ = b;
      b->pressedLook = true;
      in.Consume();
    }
  }
  if (in.rawUp()) {
    if (Button* b = pressed_.get()) {
      b->pressedLook = false;
      if (ButtonAt(in.pointerPosition()) == b) b->Press();
    }
    pressed_.reset();
  }
}

}  // namespace busker
