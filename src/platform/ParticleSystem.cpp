/*
 * Simulates one burst: Play replaces any particles left with a fresh set at the object's position,
 * Update moves and ages them, and playing ends once the duration is over and the last particle is
 * gone.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0;
  ++plays_;
  particles_.clear();
  auto& rnd = Ctx().random;
  glm::vec3 origin = transform().position();
  // Reduced motion keeps a quarter of each burst: the event still shows.
  const int count = Ctx().comfort.reduceMotion ? std::max(1, burstCount / 4) : burstCount;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    float a = rnd.Float(0, 6.2831853f), z = rnd.Float(-1, 1);
    // r completes a unit vector, and folding z up and adding 0.5 gives an upward part: z = -0.6
    // makes r = 0.8 and a height part of 1.1, before speed is applied.
    float r = std::sqrt(1 - z * z);
    p.velocity = glm::vec3(r * std::cos(a), std::abs(z) + 0.5f, r * std::sin(a)) * speed *
                 rnd.Float(0.5f, 1.0f);
    p.color = palette[rnd.Int(0, static_cast<int>(palette.size()) - 1)];
    p.life = duration * rnd.Float(0.6f, 1.0f);
    p.size = particleSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::Stop() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Update() {
  if (!playing_) return;
  float dt = Ctx().time.deltaTime;
  elapsed_ += dt;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (elapsed_ >= duration && particles_.empty()) playing_ = false;
}

}  // namespace busker
