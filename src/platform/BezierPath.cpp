/*
 * Samples a chain of cubic curves into a table of distance against path parameter, and answers
 * questions by distance from that table. A query wraps the distance into the path, finds the
 * samples on either side, interpolates the parameter between them and evaluates the curve there.
 * The parameter u holds segment and position in one number: 2.25 is a quarter of the way through
 * segment 2. A path without segments has an empty table, which the distance queries check before
 * they look anything up.
 */
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "platform/MathUtil.h"

namespace busker {

// Nine points are cut to seven, since (9 - 1) % 3 = 2 are left over. At least one sample is taken
// per segment, which keeps the division by samples_ valid.
BezierPath::BezierPath(std::vector<glm::vec3> points, int samplesPerSegment)
    : points_(std::move(points)), samples_(std::max(1, samplesPerSegment)) {
  // A trailing partial segment cannot be drawn; keep whole segments only.
  if (points_.size() >= 4)
    points_.resize(points_.size() - (points_.size() - 1) % 3);
  int n = segmentCount();
  if (n == 0) return;
  table_.reserve(static_cast<std::size_t>(n * samples_ + 1));
  table_.push_back({0.0f, 0.0f});
  glm::vec3 prev = points_[0];
  // Summed in double so that many short steps added to a long total do not lose their small
  // digits.
  double total = 0;
  for (int s = 0; s < n; ++s) {
    // Starts at 1 because the end of one segment is the start of the next, already in the table.
    for (int i = 1; i <= samples_; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(samples_);
      glm::vec3 p = Evaluate(s, t);
      total += glm::length(p - prev);
      prev = p;
      table_.push_back({static_cast<float>(total), static_cast<float>(s) + t});
    }
  }
  length_ = static_cast<float>(total);
}

// An inner tangent is half the vector between the two neighbours, and a third of it is the offset
// to each control. Anchors at x = 0, 3 and 6 give the middle one a tangent of 3 and controls at 2
// and 4.
BezierPath BezierPath::Through(const std::vector<glm::vec3>& anchors, int samplesPerSegment) {
  if (anchors.size() < 2) return BezierPath(anchors, samplesPerSegment);
  std::size_t n = anchors.size();
  auto tangent = [&](std::size_t i) {
    glm::vec3 a = anchors[i == 0 ? 0 : i - 1];
    glm::vec3 b = anchors[i + 1 == n ? n - 1 : i + 1];
    return (b - a) / (i == 0 || i + 1 == n ? 1.0f : 2.0f);
  };
  std::vector<glm::vec3> pts;
  pts.reserve(3 * (n - 1) + 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    pts.push_back(anchors[i]);
    pts.push_back(anchors[i] + tangent(i) / 3.0f);
    pts.push_back(anchors[i + 1] - tangent(i + 1) / 3.0f);
  }
  pts.push_back(anchors.back());
  return BezierPath(std::move(pts), samplesPerSegment);
}

// The segment index is not checked: it must lie in 0 to segmentCount() - 1.
glm::vec3 BezierPath::Evaluate(int s, float t) const {
  const glm::vec3* p = &points_[static_cast<std::size_t>(3 * s)];
  float u = 1 - t;
  return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

glm::vec3 BezierPath::Derivative(int s, float t) const {
  const glm::vec3* p = &points_[static_cast<std::size_t>(3 * s)];
  float u = 1 - t;
  return 3 * u * u * (p[1] - p[0]) + 6 * u * t * (p[2] - p[1]) + 3 * t * t * (p[3] - p[2]);
}

// fmod keeps the sign, so on a path of length 10 a distance of -3 stays -3 and is then raised to
// 7. A tiny negative distance can round up to the full length, which the last line turns into 0.
float BezierPath::Wrap(float d) const {
  if (length_ <= 0) return 0;
  float w = std::fmod(d, length_);
  if (w < 0) w += length_;
  return w >= length_ ? 0 : w;
}

std::size_t BezierPath::FirstPast(float d) const {
  auto it = std::upper_bound(table_.begin(), table_.end(), d,
                             [](float v, const Sample& s) { return v < s.distance; });
  return static_cast<std::size_t>(it - table_.begin());
}

float BezierPath::ParamAt(float d) const { return ParamBelow(FirstPast(d), d); }

// Walks from the hint one sample at a time. A target up to three samples away is found this way;
// anything further falls back to the binary search, and either way the hint is left at the answer.
float BezierPath::ParamAt(float d, std::size_t& hint) const {
  // The distances only grow along the table, so the first sample past d is
  // the one index whose predecessor is not past d while it is.
  const std::size_t n = table_.size();
  auto past = [&](std::size_t k) { return d < table_[k].distance; };
  // The clamp admits a hint larger than this table; n itself stands for past the last sample.
  std::size_t i = std::min(hint, n);
  for (int step = 0; step < 4; ++step) {
    if (i > 0 && past(i - 1)) {
      --i;
    } else if (i < n && !past(i)) {
      ++i;
    } else {
      hint = i;
      return ParamBelow(i, d);
    }
  }
  hint = FirstPast(d);
  return ParamBelow(hint, d);
}

// Between samples at distances 2 and 4 with u 0.5 and 0.75, a distance of 3 gives 0.625. Outside
// the table the result stays at the nearest end.
float BezierPath::ParamBelow(std::size_t above, float d) const {
  if (above == 0) return 0;
  if (above == table_.size()) return table_.back().u;
  const Sample& a = table_[above - 1];
  const Sample& b = table_[above];
  float span = b.distance - a.distance;
  float f = span > 0 ? (d - a.distance) / span : 0;
  return a.u + (b.u - a.u) * f;
}

namespace {
// The end of the path belongs to the last segment: with 3 segments, u = 3 gives segment 2 at t =
// 1, not a segment 3 that does not exist.
void Split(float u, int n, int& seg, float& t) {
  seg = std::min(static_cast<int>(u), n - 1);
  t = u - static_cast<float>(seg);
}
}  // namespace

glm::vec3 BezierPath::PointAt(float u) const {
  int seg;
  float t;
  Split(u, segmentCount(), seg, t);
  return Evaluate(seg, t);
}

glm::vec3 BezierPath::DirectionAt(float u) const {
  int n = segmentCount();
  int seg;
  float t;
  Split(u, n, seg, t);
  glm::vec3 dir = Derivative(seg, t);
  if (glm::length(dir) < 1e-6f) {
    // A control point sitting on its anchor flattens the derivative there;
    // the chord across a short stretch still says where the path goes.
    float h = 1.0f / static_cast<float>(samples_);
    int s0, s1;
    float t0, t1;
    // Clamped at both ends of the path, where the chord reaches to one side only.
    Split(std::max(0.0f, u - h), n, s0, t0);
    Split(std::min(static_cast<float>(n), u + h), n, s1, t1);
    dir = Evaluate(s1, t1) - Evaluate(s0, t0);
    if (glm::length(dir) < 1e-9f) return {0, 0, 1};
  }
  return glm::normalize(dir);
}

glm::vec3 BezierPath::GetPointAtDistance(float d) const {
  if (table_.empty()) return points_.empty() ? glm::vec3(0) : points_[0];
  return PointAt(ParamAt(Wrap(d)));
}

glm::vec3 BezierPath::GetDirectionAtDistance(float d) const {
  if (table_.empty()) return {0, 0, 1};
  return DirectionAt(ParamAt(Wrap(d)));
}

glm::quat BezierPath::GetRotationAtDistance(float d) const {
  return LookRotation(GetDirectionAtDistance(d), glm::vec3(0, 1, 0));
}

void BezierPath::GetPoseAtDistance(float d, glm::vec3& point, glm::quat& rotation) const {
  std::size_t none = table_.size();  // no walker's hint: at worst a few steps before the search
  GetPoseAtDistance(d, point, rotation, none);
}

void BezierPath::GetPoseAtDistance(float d, glm::vec3& point, glm::quat& rotation, std::size_t& hint) const {
  if (table_.empty()) {
    point = GetPointAtDistance(d);
    rotation = GetRotationAtDistance(d);
    return;
  }
  const float u = ParamAt(Wrap(d), hint);
  point = PointAt(u);
  rotation = LookRotation(DirectionAt(u), glm::vec3(0, 1, 0));
}

// Goes through the constructor to sample again, because scaling changes the distances in the
// table.
BezierPath BezierPath::Transformed(const glm::mat4& m) const {
  std::vector<glm::vec3> pts;
  pts.reserve(points_.size());
  for (const auto& p : points_) pts.push_back(glm::vec3(m * glm::vec4(p, 1)));
  return BezierPath(std::move(pts), samples_);
}

}  // namespace busker
