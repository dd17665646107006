#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstddef>
#include <vector>

namespace busker {

// A chain of cubic Bezier segments walked by distance. Points are laid out
// anchor, control, control, anchor, control, control, anchor ... (3n + 1 points
// for n segments), all in one space chosen by the owner. Building samples every
// segment into an arc-length table once; the queries then cost a binary search
// and one curve evaluation, so walkers may ask every frame. Distances wrap
// modulo the length (the path loops at its end, a negative distance counts back
// from the end).
class BezierPath {
 public:
  static constexpr int kDefaultSamples = 48;  // per segment

  BezierPath() = default;
  explicit BezierPath(std::vector<glm::vec3> points, int samplesPerSegment = kDefaultSamples);
  // A smooth path through the anchors: each inner anchor gets controls along
  // the line joining its neighbours (a third of the way to each), the ends
  // point at their neighbour.
  static BezierPath Through(const std::vector<glm::vec3>& anchors,
                            int samplesPerSegment = kDefaultSamples);

  float length() const { return length_; }
  int segmentCount() const { return static_cast<int>(points_.size() / 3); }
  const std::vector<glm::vec3>& points() const { return points_; }

  glm::vec3 GetPointAtDistance(float d) const;
  // Unit forward along the path at d (the way the distance grows).
  glm::vec3 GetDirectionAtDistance(float d) const;
  // Looks along the direction with +y up.
  glm::quat GetRotationAtDistance(float d) const;
  // Both at once, the path looked up once: the same numbers as the two calls.
  void GetPoseAtDistance(float d, glm::vec3& point, glm::quat& rotation) const;
  // The same for a walker asking every frame: `hint` keeps where in the table
  // its last question landed (start it at 0), so a small step from there is
  // found next to it instead of by a search. The numbers are the same.
  void GetPoseAtDistance(float d, glm::vec3& point, glm::quat& rotation, std::size_t& hint) const;

  // Point and derivative of one segment at t in 0..1.
  glm::vec3 Evaluate(int segment, float t) const;
  glm::vec3 Derivative(int segment, float t) const;

  // The same path with every point mapped by an affine matrix (a Bezier curve
  // maps onto the curve of its mapped points).
  BezierPath Transformed(const glm::mat4& m) const;

 private:
  struct Sample {
    float distance;  // arc length from the start of the path
    float u;         // segment index + t
  };
  float Wrap(float d) const;
  float ParamAt(float d) const;  // segment index + t for a wrapped distance
  float ParamAt(float d, std::size_t& hint) const;
  std::size_t FirstPast(float d) const;  // the first sample further along than d
  // Between the samples before `above` and at it: the first sample past d.
  float ParamBelow(std::size_t above, float d) const;
  glm::vec3 PointAt(float u) const;
  glm::vec3 DirectionAt(float u) const;

  std::vector<glm::vec3> points_;
  std::vector<Sample> table_;
  int samples_ = kDefaultSamples;
  float length_ = 0;
};

}  // namespace busker
