#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"

namespace busker {

// A burst of simple particles (purchase sparkles, level-up fireworks). The
// simulation is here so that headless runs behave as the window does; the
// renderer only draws the live particles.
class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    glm::vec4 color{1};
    float age = 0;
    float life = 1;
    float size = 0.05f;
  };

  int burstCount = 40;
  float duration = 1.5f;
  float speed = 2.0f;
  float gravity = -2.0f;
  float particleSize = 0.05f;
  std::vector<glm::vec4> palette{{1, 0.8f, 0.2f, 1}};

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  int playCount() const { return plays_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Update() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0;
  int plays_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace busker
