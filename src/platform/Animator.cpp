/*
 * Advances the state of each layer by game time and poses the object through that state's apply
 * function. Play and Update both end in Apply, so a started state shows at once. StateOf remembers
 * its lookup per layer, and whoever changes a layer's state name must reset seenIn, or the old
 * state would go on playing.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

float Animator::GetFloat(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second;
}

const AnimatorState* Animator::StateOf(Layer& l) const {
  if (l.seenIn != controller) {
    l.seenIn = controller;
    l.seen = nullptr;
    if (controller)
      if (auto it = controller->find(l.state); it != controller->end()) l.seen = &it->second;
  }
  return l.seen;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  Layer& l = layers_[layer];
  l.state = state;
  l.seenIn.reset();
  const AnimatorState* s = StateOf(l);
  // The start is a fraction of the state: 0.5 of a 0.3 second state begins at 0.15.
  l.time = normalizedTime * (s ? s->length : 0);
  // Counts calls to Play, even for a name the controller lacks, but not states entered through
  // next.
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
  const AnimatorState* s = StateOf(l);
  if (!s || !s->apply) return;
  s->apply(*gameObject(), l.time, s->length);
}

void Animator::Update() {
  if (!controller) return;
  float dt = Ctx().time.deltaTime;
  for (auto& [index, l] : layers_) {
    const AnimatorState* found = StateOf(l);
    if (!found) continue;
    const AnimatorState& s = *found;
    l.time += dt;
    if (s.length > 0 && l.time >= s.length) {
      if (s.loop) {
        // Keeps the overshoot so loops stay even: 0.35 in a 0.3 second state becomes 0.05.
        l.time = std::fmod(l.time, s.length);
      } else if (!s.next.empty()) {
        l.time = 0;
        l.state = s.next;
        l.seenIn.reset();
      } else {
        // With no next state the last pose is held and applied again each frame.
        l.time = s.length;
      }
    }
    Apply(l);
  }
}

}  // namespace busker
