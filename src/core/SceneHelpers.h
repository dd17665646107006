#pragma once
#include <glm/glm.hpp>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

// Small null-safe steps on scene references. The scene sets every reference,
// but a test scene or a trimmed layout may leave one out, and the game skips
// a step whose object is missing rather than fail.

namespace busker::scene {

inline void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
inline void Show(const Weak<GameObject>& w, bool on) { Show(w.get(), on); }
inline bool Showing(const Weak<GameObject>& w) {
  GameObject* g = w.get();
  return g && g->activeSelf();
}
inline GameObject* Child(GameObject* g, int i) { return g ? g->GetChild(i) : nullptr; }
inline void PlayState(GameObject* g, const char* state) {
  if (g)
    if (auto* a = g->GetComponent<Animator>()) a->Play(state);
}
inline void Anchor(GameObject* g, glm::vec2 anchor, glm::vec2 pos) {
  if (!g) return;
  RectTransform& r = g->MakeRect();
  r.anchorMin = anchor;
  r.anchorMax = anchor;
  r.anchoredPosition = pos;
}
inline void Place(GameObject* g, glm::vec2 pos, glm::vec2 size) {
  if (!g) return;
  RectTransform& r = g->MakeRect();
  r.anchoredPosition = pos;
  r.sizeDelta = size;
}

}  // namespace busker::scene
