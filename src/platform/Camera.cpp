#include "platform/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

glm::mat4 Camera::View() const {
  glm::vec3 p = transform().position();
  glm::quat r = transform().rotation();
  // Our forward is +z with +x to the right; OpenGL looks down -z with +x to the
  // right, so mirror z (a half turn would put +x on the left of the screen).
  glm::mat4 world = glm::translate(glm::mat4(1), p) * glm::mat4_cast(r);
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::Projection(glm::vec2 screen) const {
  float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 sp) const {
  glm::vec2 screen = Ctx().screen.size;
  glm::vec4 viewport(0, 0, screen.x, screen.y);
  glm::mat4 v = View(), p = Projection(screen);
  glm::vec3 a = glm::unProject(glm::vec3(sp, 0.0f), v, p, viewport);
  glm::vec3 b = glm::unProject(glm::vec3(sp, 1.0f), v, p, viewport);
  Ray r;
  r.origin = transform().position();
  r.direction = glm::normalize(b - a);
  return r;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec2 screen = Ctx().screen.size;
  glm::vec4 clip = Projection(screen) * View() * glm::vec4(world, 1);
  if (std::abs(clip.w) < 1e-6f) return glm::vec3(0, 0, 0);
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return glm::vec3((ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, clip.w);
}

bool Camera::Sees(glm::vec3 world) const {
  glm::vec2 screen = Ctx().screen.size;
  glm::vec3 p = WorldToScreenPoint(world);
  return p.z > nearClip && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

}  // namespace busker
