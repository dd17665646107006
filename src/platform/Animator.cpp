#include "platform/Animator.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

float Animator::GetFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  Layer& l = layers_[layer];
  l.state = state;
  float len = 0;
  if (controller)
    if (auto it = controller->find(state); it != controller->end()) len = it->second.length;
  l.time = normalizedTime * len;
  ++plays_[state];
  Apply(l);
}

const std::string& Animator::currentState(int layer) const {
  static const std::string none;
  auto it = layers_.find(layer);
  return it == layers_.end() ? none : it->second.state;
}

float Animator::stateTime(int layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() ? 0.0f : it->second.time;
}

int Animator::playCount(const std::string& state) const {
  auto it = plays_.find(state);
  return it == plays_.end() ? 0 : it->second;
}

void Animator::Apply(Layer& l) {
  if (!controller) return;
  auto it = controller->find(l.state);
  if (it == controller->end() || !it->second.apply) return;
  it->second.apply(*gameObject(), l.time, it->second.length);
}

void Animator::Update() {
  if (!controller) return;
  float dt = Ctx().time.deltaTime;
  for (auto& [index, l] : layers_) {
    auto it = controller->find(l.state);
    if (it == controller->end()) continue;
    const AnimatorState& s = it->second;
    l.time += dt;
    if (s.length > 0 && l.time >= s.length) {
      if (s.loop) {
        l.time = std::fmod(l.time, s.length);
      } else if (!s.next.empty()) {
        l.time = 0;
        l.state = s.next;
      } else {
        l.time = s.length;
      }
    }
    Apply(l);
  }
}

}  // namespace busker
