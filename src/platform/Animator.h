#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace busker {

// What an animator's states do is content: a controller maps state names to a
// length and an apply function that poses the object at a time into the state.
struct AnimatorState {
  float length = 0.3f;
  bool loop = false;
  std::function<void(GameObject&, float t, float length)> apply;
  std::string next;  // state entered when a non-looping one ends (may be empty)
};
using AnimatorController = std::map<std::string, AnimatorState>;

// Float parameters and a current state per layer. Play starts a state from its
// beginning; the state advances in game time (it stands still at time scale 0).
class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;

  void SetFloat(const std::string& name, float v) {
    params_[name] = v;
    ++parametersRevision_;
  }
  float GetFloat(std::string_view name) const;
  // Changes whenever a parameter is set: values read at one revision still
  // hold while it stands.
  std::uint64_t parametersRevision() const { return parametersRevision_; }
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  const std::string& currentState(int layer = 0) const;
  float stateTime(int layer = 0) const;
  int playCount(const std::string& state) const;
  const std::map<std::string, float, std::less<>>& parameters() const { return params_; }

  void Update() override;

 private:
  struct Layer {
    std::string state;
    float time = 0;
    // The state found for `state` in `seenIn` (kept alive here, so no other
    // controller can take its place): a posed body asks every frame.
    std::shared_ptr<const AnimatorController> seenIn;
    const AnimatorState* seen = nullptr;
  };
  const AnimatorState* StateOf(Layer& l) const;
  void Apply(Layer& l);
  std::map<std::string, float, std::less<>> params_;
  std::uint64_t parametersRevision_ = 0;
  std::map<int, Layer> layers_;
  std::map<std::string, int> plays_;
};

}  // namespace busker
