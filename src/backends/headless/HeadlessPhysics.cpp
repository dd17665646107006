/*
 * Answers ray casts against the current scene's colliders and stores which layer pairs ignore each
 * other. RaycastAll takes the ray into each collider's local space, lets the Hit function for its
 * shape find where the ray enters, and carries that point back to the world to measure the
 * distance. The layer-pair table has no effect on the ray casts, which go by their own mask.
 */
#include "backends/headless/HeadlessPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

namespace {

// Nearest entry parameter of a ray (origin o, direction d, any length) into
// an axis-aligned box, or nothing. A ray starting inside hits at 0.
std::optional<float> HitBox(glm::vec3 o, glm::vec3 d, glm::vec3 lo, glm::vec3 hi) {
  // Starting tmin at 0 discards what lies behind the origin. From x = -5 along +x, a box from -1
  // to 1 gives 4 and 6, so the entry is 4; from x = 5 it gives -6 and -4, and tmax falls below
  // tmin.
  float tmin = 0, tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces the division is useless: the ray can hit only if it already
    // runs between them.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    tmin = std::max(tmin, a);
    tmax = std::min(tmax, b);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

// Solves a*t*t + 2*b*t + cc = 0, where b is half the usual coefficient, so the factors 4 and 2
// drop out. With the origin 5 before the centre, a unit direction and radius 1: b = -5, cc = 24,
// disc = 1, t = 4.
std::optional<float> HitSphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r) {
  glm::vec3 oc = o - c;
  float a = glm::dot(d, d);
  float b = glm::dot(oc, d);
  float cc = glm::dot(oc, oc) - r * r;
  if (cc <= 0) return 0.0f;  // inside
  float disc = b * b - a * cc;
  if (disc < 0 || a <= 0) return std::nullopt;
  float t = (-b - std::sqrt(disc)) / a;
  // The origin is outside here, so a negative nearer root means the whole sphere is behind it.
  if (t < 0) return std::nullopt;
  return t;
}

// A capsule along y: the segment from pa to pb swept by radius r.
std::optional<float> HitCapsule(glm::vec3 o, glm::vec3 d, glm::vec3 pa, glm::vec3 pb, float r) {
  std::optional<float> best;
  auto keep = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  keep(HitSphere(o, d, pa, r));
  keep(HitSphere(o, d, pb, r));
  // The cylinder part, in coordinates where the axis is y.
  float y0 = pa.y, y1 = pb.y;
  glm::vec2 oc(o.x - pa.x, o.z - pa.z), dd(d.x, d.z);
  float a = glm::dot(dd, dd), b = glm::dot(oc, dd), c = glm::dot(oc, oc) - r * r;
  if (c <= 0 && o.y >= y0 && o.y <= y1) return 0.0f;
  if (a > 1e-12f) {
    float disc = b * b - a * c;
    if (disc >= 0) {
      float t = (-b - std::sqrt(disc)) / a;
      // The side counts only between the two segment ends; beyond them the end spheres decide.
      float y = o.y + d.y * t;
      if (t >= 0 && y >= y0 && y <= y1) keep(t);
    }
  }
  return best;
}

}  // namespace

std::vector<RaycastHit> HeadlessPhysics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> out;
  Context* ctx = Context::Current();
  if (!ctx || !ctx->scene) return out;
  // A zero direction cannot be normalised, so it becomes +z.
  glm::vec3 dir = glm::length(ray.direction) > 0 ? glm::normalize(ray.direction) : glm::vec3(0, 0, 1);
  for (Collider* col : ctx->scene->FindComponents<Collider>()) {
    GameObject* go = col->gameObject();
    if (!((1u << (go->layer & 31)) & static_cast<unsigned>(layerMask))) continue;
    // Work in the collider's local space, where its shape is axis-aligned.
    glm::mat4 world = go->transform.WorldMatrix();
    glm::mat4 inv = glm::inverse(world);
    glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1));
    // With w = 0 the translation leaves the direction alone. It is not normalised again, as the
    // Hit functions accept any length.
    glm::vec3 d = glm::vec3(inv * glm::vec4(dir, 0));
    std::optional<float> t;
    switch (col->shape) {
      case Collider::Shape::Box:
        t = HitBox(o, d, col->center - col->size * 0.5f, col->center + col->size * 0.5f);
        break;
      case Collider::Shape::Sphere:
        t = HitSphere(o, d, col->center, col->size.x);
        break;
      case Collider::Shape::Capsule: {
        // size.x is the radius and size.y the full height, caps included. Radius 0.5 and height 2
        // put the cap centres 0.5 above and below the centre; a height under twice the radius
        // leaves a sphere.
        float r = col->size.x, half = std::max(0.0f, col->size.y * 0.5f - r);
        t = HitCapsule(o, d, col->center - glm::vec3(0, half, 0), col->center + glm::vec3(0, half, 0), r);
        break;
      }
    }
    if (!t) continue;
    glm::vec3 localPoint = o + d * *t;
    glm::vec3 point = glm::vec3(world * glm::vec4(localPoint, 1));
    float distance = glm::distance(ray.origin, point);
    if (distance > maxDistance) continue;
    RaycastHit h;
    h.collider = col;
    h.gameObject = go;
    h.point = point;
    h.distance = distance;
    out.push_back(h);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

// Both orders are written, so a lookup need not care which layer comes first. Layers outside 0 to
// 31 are ignored.
void HeadlessPhysics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  ignored_[a][b] = ignore;
  ignored_[b][a] = ignore;
}

bool HeadlessPhysics::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ignored_[a][b];
}

void HeadlessPhysics::Step(Scene&, float) {}

void HeadlessPhysics::Reset() { ignored_ = {}; }

}  // namespace busker
