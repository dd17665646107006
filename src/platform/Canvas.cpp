/*
 * Turns nested layout rectangles into one screen-pixel rectangle: the screen is divided down to
 * reference units, each level is resolved inside the one above, and the result is multiplied back
 * up by the same factor.
 */
#include "platform/Canvas.h"

#include <cmath>
#include <vector>

#include "platform/GameObject.h"

namespace busker {

float Canvas::ScaleFactor(glm::vec2 screen) const {
  // Blending logarithms lets doubling and halving cancel: 1080x480 against 540x960 gives 1 and -1,
  // so matchHeight 0.5 yields a factor of 1.
  float lw = std::log2(screen.x / referenceSize.x);
  float lh = std::log2(screen.y / referenceSize.y);
  return std::pow(2.0f, lw + (lh - lw) * matchHeight);
}

UiRect Canvas::ScreenRect(const GameObject* go, glm::vec2 screen) const {
  float k = ScaleFactor(screen);
  std::vector<const GameObject*> chain;
  for (const GameObject* g = go; g && g != gameObject(); g = g->parent()) chain.push_back(g);
  UiRect r{{0, 0}, screen / k};
  // Outermost first, since each rectangle resolves against the one before; objects without one are
  // passed over.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* g = *it;
    if (!g->rect()) continue;
    UiRect child = g->rect()->Resolve(r);
    // A scaled rectangle shrinks or grows about its pivot.
    glm::vec2 s(g->transform.localScale.x, g->transform.localScale.y);
    glm::vec2 piv = child.min + child.size() * g->rect()->pivot;
    child.min = piv + (child.min - piv) * s;
    child.max = piv + (child.max - piv) * s;
    r = child;
  }
  r.min *= k;
  r.max *= k;
  return r;
}

}  // namespace busker
