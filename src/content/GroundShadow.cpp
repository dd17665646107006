#include "content/GroundShadow.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace busker {

std::string GroundShadow::EnsureMesh() {
  const std::string kName = "Shadow/Blob";
  if (Ctx().meshes.Has(kName)) return kName;
  // A unit disc facing up: black throughout, solid in the middle and gone at
  // the rim, so the patch has no edge to see.
  MeshData m;
  const int sides = 12;
  m.positions.push_back({0, 0, 0});
  m.colors.push_back({0, 0, 0, 1});
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / sides;
    m.positions.push_back({std::sin(a), 0, std::cos(a)});
    m.colors.push_back({0, 0, 0, 0});
  }
  for (std::size_t i = 0; i < m.positions.size(); ++i) m.normals.push_back({0, 1, 0});
  for (int i = 0; i < sides; ++i) {
    m.indices.push_back(0);
    m.indices.push_back(1 + (i + 1) % sides);
    m.indices.push_back(1 + i);
  }
  Ctx().meshes.Register(kName, std::move(m));
  return kName;
}

GameObject* GroundShadow::Add(Scene& s, GameObject* parent, float halfWidth, float halfDepth) {
  GameObject* g = s.CreateObject("Shadow", parent);
  // Just above the pavement, so the ground never shows through it.
  g->transform.localPosition = {0, 0.02f, 0};
  g->transform.localScale = {halfWidth, 1, halfDepth};
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = EnsureMesh();
  r->color = {1, 1, 1, kDarkness};
  r->unlit = true;
  r->castShadow = false;
  return g;
}

}  // namespace busker
