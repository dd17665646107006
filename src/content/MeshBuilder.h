#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/MeshData.h"

namespace busker {

// Builds one faceted low-poly mesh from coloured boxes, wedges, cylinders and
// lumps, so that a whole row of facades or every bench of a street is a single
// draw. Shapes are placed in the frame of the current placement, which Push
// and Pop nest like a scene's transforms. Colours live in the vertices; the
// renderer's tint multiplies them. Nothing here knows about the scene.
class MeshBuilder {
 public:
  MeshBuilder();

  // Moves, turns and scales everything added until the matching Pop.
  void Push(glm::vec3 offset, glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1));
  void Pop();

  // A box centred at `centre`; `skip` leaves out faces nobody sees (Face bits).
  enum Face : std::uint8_t { kLeft = 1, kRight = 2, kBottom = 4, kTop = 8, kFront = 16, kBack = 32 };
  void Box(glm::vec3 centre, glm::vec3 size, glm::vec4 color, std::uint8_t skip = 0);
  // A box whose top face has its own colour (tables, sills, pavement slabs).
  void Box(glm::vec3 centre, glm::vec3 size, glm::vec4 sides, glm::vec4 top);
  // A wedge: a triangle in the y-z plane (apex over the middle) run along x.
  void Wedge(glm::vec3 centre, glm::vec3 size, glm::vec4 color);
  // An upright cylinder, or a cone or frustum with a different top radius.
  void Cylinder(glm::vec3 base, float radius, float height, int sides, glm::vec4 color,
                float topRadius = -1);
  // A rough ball of the given radii, its corners nudged by `seed` so that no
  // two crowns of trees look alike.
  void Lump(glm::vec3 centre, glm::vec3 radii, glm::vec4 color, std::uint32_t seed, float roughness = 0.18f,
            int detail = 1);
  // A flat four-cornered face with a colour per corner (sky, road markings).
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 ca, glm::vec4 cb,
            glm::vec4 cc, glm::vec4 cd);
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    Quad(a, b, c, d, color, color, color, color);
  }
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);

  std::size_t triangleCount() const { return mesh_.positions.size() / 3; }
  bool empty() const { return mesh_.positions.empty(); }
  // The mesh so far, with a face normal on every vertex.
  const MeshData& mesh() const { return mesh_; }

 private:
  glm::vec3 Apply(glm::vec3 p) const;
  // Adds a triangle wound so that its face normal points along `outward`.
  void Emit(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 ca, glm::vec4 cb, glm::vec4 cc,
            glm::vec3 outward);

  std::vector<glm::mat4> stack_;
  MeshData mesh_;
};

}  // namespace busker
