#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MathUtil.h"
#include "platform/Scene.h"
#include "platform/Weak.h"

// Building blocks of the shop's screen objects. Buttons call the game
// controller through a weak handle, so a press after the scene is gone does
// nothing.

namespace busker::ui {

inline GameObject* Rect(Scene& s, const std::string& name, GameObject* parent, glm::vec2 anchor,
                        glm::vec2 pos, glm::vec2 size) {
  GameObject* g = s.CreateObject(name, parent);
  RectTransform& r = g->MakeRect();
  r.anchorMin = anchor;
  r.anchorMax = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return g;
}

inline Image* Picture(GameObject* g, const std::string& sprite, glm::vec4 color = {1, 1, 1, 1}) {
  auto* img = g->AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  return img;
}

inline Label* Text(Scene& s, const std::string& name, GameObject* parent, glm::vec2 anchor,
                   glm::vec2 pos, glm::vec2 size, float fontSize, const std::string& text = "") {
  GameObject* g = Rect(s, name, parent, anchor, pos, size);
  auto* l = g->AddComponent<Label>();
  l->fontSize = fontSize;
  l->text = text;
  return l;
}

// The least width and height of anything a finger must hit: 48 dp, and the
// 540×960 reference is a phone of Android's hdpi class, 1.5 pixels per dp.
constexpr float kTouch = 72;

// A small icon with a finger-sized hit area: the button is a bare kTouch
// square centred at pos, its picture a child of iconSize at iconOffset from
// that centre (a corner icon keeps its place while its hit area stays inside
// its panel). The renderer gives the child the button's pressed and grey looks.
inline GameObject* IconButton(Scene& s, const std::string& name, GameObject* parent, glm::vec2 anchor,
                              glm::vec2 pos, glm::vec2 iconSize, const std::string& sprite,
                              glm::vec2 iconOffset = {0, 0}) {
  GameObject* g = Rect(s, name, parent, anchor, pos, {kTouch, kTouch});
  GameObject* icon = Rect(s, "Icon", g, {0.5f, 0.5f}, iconOffset, iconSize);
  Picture(icon, sprite);
  return g;
}

template <class Target>
Button* Press(GameObject* g, Target* target, std::function<void(Target&)> f) {
  auto* b = g->AddComponent<Button>();
  b->AddListener([w = Weak<Target>(target), f = std::move(f)] {
    if (Target* t = w.get()) f(*t);
  });
  return b;
}

// Opening grows the panel from 80 %, closing shrinks it the same way.
inline std::shared_ptr<const AnimatorController> PanelAnimations() {
  auto c = std::make_shared<AnimatorController>();
  (*c)["PanelOpen"] = AnimatorState{0.3f, false, [](GameObject& g, float t, float len) {
                                      float k = len > 0 ? Clamp01(t / len) : 1;
                                      g.transform.localScale = glm::vec3(0.8f + 0.2f * k);
                                    }};
  (*c)["PanelClose"] = AnimatorState{0.3f, false, [](GameObject& g, float t, float len) {
                                       float k = len > 0 ? Clamp01(t / len) : 1;
                                       g.transform.localScale = glm::vec3(1 - 0.2f * k);
                                     }};
  return c;
}

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};

}  // namespace busker::ui
