#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace busker {

// Builds one faceted low-poly mesh for a body part or a prop out of rounded
// boxes, tapered tubes, balls and cones, so that every piece that moves as
// one is a single draw. Shapes land in the current frame (SetFrame), take the
// current colour as vertex colour, texture coordinates inside the current
// picture region, and the current bone tag, which a skinned body reads to
// know what moves each vertex. The mesh counts as closed (its backs may be
// skipped when drawn) while every shape in it is a solid: flat faces,
// uncapped cones and parts of balls open it, unless the maker vouches for it
// with MarkClosed. Each triangle of a solid shape is marked as such either
// way, so the solids of an open mesh still have their backs skipped. Nothing
// here knows about the scene.
class LowPolyMesh {
 public:
  void SetFrame(const glm::mat4& m) { frame_ = m; }
  const glm::mat4& frame() const { return frame_; }
  void SetColor(glm::vec4 c) { color_ = c; }
  // The part of the picture (u0, v0, u1, v1; v = 0 at the bottom) that the
  // next shapes map onto.
  void SetUvRegion(glm::vec4 r) { uv_ = r; }
  void SetBone(int bone) { bone_ = static_cast<std::uint8_t>(bone); }

  // A box with its edges chamfered by `round`; under kSharpBevel it is a
  // plain box.
  void RoundBox(glm::vec3 centre, glm::vec3 size, float round);
  static constexpr float kSharpBevel = 0.0065f;
  // A tube from a to b, its radius going from ra to rb; each end domed or
  // capped flat, closed either way.
  void Tube(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides = 7, bool domeA = true,
            bool domeB = true);
  // A ball of the given radii.
  void Ball(glm::vec3 centre, glm::vec3 radii, int sides = 8, int rings = 5);
  // Only the facets of a ball whose middle direction (from the centre, on
  // the unit ball) `keep` accepts: a cap of hair, a beard, a hood.
  void BallPart(glm::vec3 centre, glm::vec3 radii, int sides, int rings,
                const std::function<bool(glm::vec3)>& keep);
  // An upright cone or frustum (y up from base), capped at both ends.
  void Cone(glm::vec3 base, float r0, float r1, float height, int sides = 10, bool capBottom = true,
            bool capTop = true);
  // An open upright shell between two radii profiles: a cup or a hat crown.
  void Bowl(glm::vec3 base, float r0, float r1, float height, float wall, int sides);
  // Flat faces, seen from the side `outward` points to (by default the side
  // from which the corners run counter-clockwise).
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward = glm::vec3(0));
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward = glm::vec3(0));

  // For flat details laid on a solid, whose backs the solid hides.
  void MarkClosed() { mesh_.closed = true; }

  bool empty() const { return mesh_.positions.empty(); }
  std::size_t triangleCount() const { return mesh_.positions.size() / 3; }
  const MeshData& mesh() const { return mesh_; }
  // The bone tag of every vertex, in vertex order.
  const std::vector<std::uint8_t>& bones() const { return bones_; }

 private:
  // One triangle in frame space, wound so that its face looks away from
  // `inside`; uv per corner.
  void Emit(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
            glm::vec3 inside);
  glm::vec2 Uv(glm::vec2 unit) const;

  glm::mat4 frame_{1.0f};
  glm::vec4 color_{1, 1, 1, 1};
  glm::vec4 uv_{0, 0, 1, 1};
  std::uint8_t bone_ = 0;
  bool shapeOpen_ = false;  // the shape being made shows its inside
  // Every shape starts as a solid; one that leaves its inside open says so.
  void BeginShape() { shapeOpen_ = false; }
  void Open() {
    mesh_.closed = false;
    shapeOpen_ = true;
  }

  MeshData mesh_ = Solid();
  std::vector<std::uint8_t> bones_;
  static MeshData Solid() {
    MeshData m;
    m.closed = true;
    return m;
  }
};

}  // namespace busker
