/*
 * Boils the visible state of the scene down to one 64-bit hash, so that two frames can be compared
 * by a single number. Of feeds in the screen-wide values first, then walks the active objects and
 * adds each one's place and the fields of its components that affect drawing. The order of feeding
 * matters, and object addresses are part of it, so numbers compare only within one process.
 */
#include "app/FrameFingerprint.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"

namespace busker {

namespace {

// FNV-1a over the bytes of what is fed in.
class Hash {
 public:
  void Bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
  }
  // Hashes the raw memory of the value, padding included, so feed it only types without padding.
  // The assertion keeps out types such as vectors, whose own bytes hold a pointer and not the
  // contents.
  template <class T>
  Hash& operator<<(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
    return *this;
  }
  // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
  // hashes differently from "a" then "bc".
  Hash& operator<<(const std::string& s) {
    *this << s.size();
    Bytes(s.data(), s.size());
    return *this;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// A picture redrawn under the same name shows only in its revision. An empty name and a picture
// the library does not have both count as 0.
std::uint64_t PictureRevision(const Context& ctx, const std::string& name) {
  const SpriteLibrary::Picture* p = name.empty() ? nullptr : ctx.sprites.Peek(name);
  return p ? p->revision : 0;
}

}  // namespace

std::uint64_t FrameFingerprint::Of(Context& ctx) {
  Hash h;
  // Of the shake only whether it is running goes in, so it changes the number when it starts and
  // again when it ends.
  h << ctx.screen.size << ctx.comfort.textSize << ctx.comfort.reduceMotion
    << (ctx.time.unscaledTime < ctx.screen.shakeUntil);
  if (!ctx.scene) return h.value();
  for (GameObject* g : ctx.scene->AllObjects()) {
    // Hiding an object still changes the number, since everything it fed in drops out.
    if (!g->activeInHierarchy()) continue;
    h << g << g->transform.WorldMatrix();
    if (g->rect()) {
      const RectTransform& r = *g->rect();
      h << r.anchorMin << r.anchorMax << r.anchoredPosition << r.sizeDelta << r.pivot;
    }
    for (const auto& c : g->components()) {
      // Goes in for every component, also for kinds without a branch below. The first matching
      // branch takes the component; a new kind that is drawn needs its own branch, or changes to
      // its look go unnoticed.
      h << c->enabled();
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        h << img->sprite << img->color << img->fillAmount << img->filled << img->fillRadial
          << PictureRevision(ctx, img->sprite);
      } else if (auto* l = dynamic_cast<const Label*>(c.get())) {
        h << l->text << l->color << l->fontSize << l->align << l->bold;
      } else if (auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
        h << m->mesh << m->color << m->texture << m->unlit << ctx.meshes.Find(m->mesh).revision
          << PictureRevision(ctx, m->texture);
      } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
        h << sr->sprite << sr->color << sr->size << sr->sortingOrder << PictureRevision(ctx, sr->sprite);
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
        for (const ParticleSystem::Particle& p : ps->particles()) h << p.position << p.color << p.size << p.age;
      } else if (auto* b = dynamic_cast<const Button*>(c.get())) {
        h << b->interactable << b->pressedLook;
      } else if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get())) {
        h << cg->interactable;
      } else if (auto* cam = dynamic_cast<const Camera*>(c.get())) {
        h << cam->fieldOfView << cam->nearClip << cam->farClip << cam->clearColor;
      } else if (auto* light = dynamic_cast<const Light*>(c.get())) {
        h << light->color << light->intensity << light->ambient << light->fogColor << light->fogStart
          << light->fogEnd << light->shadowStrength << light->shadowHeight;
      }
    }
  }
  return h.value();
}

}  // namespace busker
