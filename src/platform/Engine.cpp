#include "platform/Engine.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Physics.h"
#include "platform/PrefsStore.h"
#include "platform/RectMask2D.h"
#include "platform/VideoPlayer.h"

namespace busker {

void Engine::Frame(float realStep) {
  ContextScope scope(ctx_);
  ctx_.time.Advance(realStep);
  DispatchPointer();
  ctx_.mainThread->Drain();
  ctx_.services.Tick(ctx_.time);
  ShowVideoFrame();
  Scene& s = *ctx_.scene;
  s.RunStarts();
  if (ctx_.services.physics) ctx_.services.physics->Step(s, ctx_.time.deltaTime);
  s.RunUpdates();
  s.RunRoutines();
  s.RunLateUpdates();
  ctx_.input.EndFrame();
  s.EndOfFrame();
  StoreWrites();
}

void Engine::Pause(bool paused) {
  ContextScope scope(ctx_);
  ctx_.scene->BroadcastPause(paused);
  StoreWrites();  // the app may be killed in the background
  // ... or the device switched off while it waits there.
  if (PrefsStore* p = ctx_.services.prefs.get(); p && paused) p->MakeDurable();
}

void Engine::Quit() {
  ContextScope scope(ctx_);
  ctx_.scene->BroadcastQuit();
  StoreWrites();
}

void Engine::StoreWrites() {
  if (PrefsStore* p = ctx_.services.prefs.get()) p->EndOfFrame();
}

namespace {
struct Graphic {
  GameObject* object;
  UiRect clip;  // where a press on it can land (its RectMask2D frames)
};

// Depth-first in drawing order: later entries are drawn over earlier ones.
void CollectGraphics(const Canvas& c, glm::vec2 screen, GameObject* g, UiRect clip,
                     std::vector<Graphic>& out) {
  if (!g->activeSelf()) return;
  auto* img = g->GetComponent<Image>();
  if ((img && img->enabled() && img->raycastTarget) || g->GetComponent<Button>()) out.push_back({g, clip});
  if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    UiRect r = c.ScreenRect(g, screen);
    clip.min = glm::max(clip.min, r.min);
    clip.max = glm::min(clip.max, r.max);
  }
  for (auto* ch : g->children()) CollectGraphics(c, screen, ch, clip, out);
}
}  // namespace

Button* Engine::ButtonAt(glm::vec2 p) const {
  auto canvases = ctx_.scene->FindComponents<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  GameObject* top = nullptr;
  const glm::vec2 screen = ctx_.screen.size;
  const UiRect everywhere{glm::vec2(-1e30f), glm::vec2(1e30f)};
  for (Canvas* c : canvases) {
    std::vector<Graphic> graphics;
    for (auto* ch : c->gameObject()->children()) CollectGraphics(*c, screen, ch, everywhere, graphics);
    for (const Graphic& g : graphics)
      if (g.clip.Contains(p) && c->ScreenRect(g.object, screen).Contains(p)) top = g.object;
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
      // A pointer that travelled further than a touch's slop (8 dp, 12 px on
      // the 960 px tall reference) dragged, say a list, and pressed nothing.
      const float slop = 12.0f * ctx_.screen.size.y / 960.0f;
      const bool dragged = glm::length(in.pointerPosition() - in.downPosition()) > slop;
      if (!dragged && ButtonAt(in.pointerPosition()) == b) b->Press();
    }
    pressed_.reset();
  }
}

void Engine::ShowVideoFrame() {
  VideoPlayer* video = ctx_.services.video.get();
  if (!video || video->targetTexture.empty()) return;
  const std::vector<std::uint8_t>& frame = video->frame();
  if (frame.empty()) {
    // A released picture goes dark at once instead of freezing on its last frame.
    if (!videoBlank_) {
      const std::uint8_t black[4] = {0, 0, 0, 255};
      ctx_.sprites.Update(video->targetTexture, 1, 1, black);
      videoBlank_ = true;
    }
    return;
  }
  if (!videoBlank_ && videoFrameSeen_ == video->frameCount()) return;
  if (ctx_.sprites.Update(video->targetTexture, video->width(), video->height(), frame.data())) {
    videoFrameSeen_ = video->frameCount();
    videoBlank_ = false;
  }
}

}  // namespace busker
