#include "engine/motion/spline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Points closer than this are the same point: a designer who doubles a point to
// make a corner would otherwise get a zero-length piece and a 0/0 tangent.
constexpr float kSamePointSqr = 1e-12f;

// Centripetal knot spacing: the square root of the distance between points.
float knotInterval(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  return std::sqrt(std::sqrt(Vec3::dot(d, d)));
}

}  // namespace

Vec3 Spline::Segment::point(float u) const {
  // The ends are returned as given, so the path passes its points exactly.
  if (u <= 0.0f) return from;
  if (u >= 1.0f) return to;
  return ((a * u + b) * u + c) * u + from;
}

Vec3 Spline::Segment::derivative(float u) const { return (a * (3.0f * u) + b * 2.0f) * u + c; }

Spline::Spline(std::vector<Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
  rebuild();
}

void Spline::setPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  rebuild();
}

void Spline::setClosed(bool closed) {
  if (closed == closed_) return;
  closed_ = closed;
  rebuild();
}

void Spline::rebuild() {
  distinct_.clear();
  distinctOf_.clear();
  segments_.clear();
  cumulative_.clear();
  slopes_.clear();

  for (const Vec3& p : points_) {
    Vec3 gap = distinct_.empty() ? Vec3{} : p - distinct_.back();
    if (distinct_.empty() || Vec3::dot(gap, gap) > kSamePointSqr) distinct_.push_back(p);
    distinctOf_.push_back(distinct_.size() - 1);
  }
  // A closed path drawn with its first point repeated at the end closes anyway.
  if (closed_ && distinct_.size() > 1) {
    Vec3 gap = distinct_.back() - distinct_.front();
    // The repeats keep their index, now one past the last point: the end of the loop.
    if (Vec3::dot(gap, gap) <= kSamePointSqr) distinct_.pop_back();
  }

  const std::size_t n = distinct_.size();
  if (n < 2) return;

  const std::size_t count = closed_ ? n : n - 1;
  segments_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    Vec3 p1 = distinct_[i];
    Vec3 p2 = distinct_[(i + 1) % n];
    Vec3 p0, p3;
    if (closed_) {
      p0 = distinct_[(i + n - 1) % n];
      p3 = distinct_[(i + 2) % n];
    } else {
      // Open ends continue straight on, so the path leaves its first point
      // heading for the second one.
      p0 = i == 0 ? p1 * 2.0f - p2 : distinct_[i - 1];
      p3 = i + 2 >= n ? p2 * 2.0f - p1 : distinct_[i + 2];
    }

    float dt1 = knotInterval(p1, p2);
    float dt0 = knotInterval(p0, p1);
    float dt2 = knotInterval(p2, p3);
    if (dt1 < 1e-4f) dt1 = 1.0f;
    if (dt0 < 1e-4f) dt0 = dt1;
    if (dt2 < 1e-4f) dt2 = dt1;

    // Catmull-Rom tangents for non-uniform knots, scaled to a 0..1 parameter,
    // then the cubic Hermite piece in power form.
    Vec3 m1 = ((p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1) * dt1;
    Vec3 m2 = ((p2 - p1) / dt1 - (p3 - p1) / (dt1 + dt2) + (p3 - p2) / dt2) * dt1;
    Segment s;
    s.from = p1;
    s.to = p2;
    s.c = m1;
    s.b = p1 * -3.0f + p2 * 3.0f - m1 * 2.0f - m2;
    s.a = p1 * 2.0f - p2 * 2.0f + m1 + m2;
    segments_.push_back(s);
  }

  cumulative_.reserve(count * kSamplesPerSegment + 1);
  slopes_.reserve(count * kSamplesPerSegment);
  cumulative_.push_back(0.0f);
  double total = 0.0;  // summed in double so long paths do not drift
  constexpr float du = 1.0f / kSamplesPerSegment;
  for (const Segment& s : segments_) {
    float v0 = s.derivative(0.0f).length();
    for (int j = 0; j < kSamplesPerSegment; ++j) {
      const float u0 = static_cast<float>(j) * du;
      const float vm = s.derivative(u0 + 0.5f * du).length();
      const float v1 = s.derivative(u0 + du).length();
      // Simpson's rule on the speed: exact for straight pieces, and far closer
      // than chords on curved ones.
      const float ds = du / 6.0f * (v0 + 4.0f * vm + v1);
      total += ds;
      cumulative_.push_back(static_cast<float>(total));

      // d(parameter)/d(distance) at the ends over its average; capped at 3 so the
      // cubic stays monotonic (and finite where the curve stops to turn back).
      const float average = ds / du;
      Slopes sl;
      sl.start = v0 > average / 3.0f ? average / v0 : 3.0f;
      sl.end = v1 > average / 3.0f ? average / v1 : 3.0f;
      slopes_.push_back(sl);
      v0 = v1;
    }
  }
}

float Spline::normaliseDistance(float d) const {
  const float len = length();
  if (std::isnan(d) || len <= 0.0f) return 0.0f;
  if (!closed_) return std::clamp(d, 0.0f, len);
  if (std::isinf(d)) return 0.0f;
  d = std::fmod(d, len);
  if (d < 0.0f) d += len;
  return std::clamp(d, 0.0f, len);
}

const Spline::Segment& Spline::locate(float d, float& u) const {
  // cumulative_ has kSamplesPerSegment entries per segment plus the leading 0.
  const std::size_t samples = cumulative_.size() - 1;
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  std::size_t k = it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
  k = std::min(k, samples - 1);
  const float span = cumulative_[k + 1] - cumulative_[k];
  const float x = span > 0.0f ? clamp01((d - cumulative_[k]) / span) : 0.0f;
  // Cubic Hermite from 0 to 1 with the stored end slopes: the parameter follows
  // the speed changes inside the interval instead of assuming a constant speed.
  const Slopes& m = slopes_[k];
  const float x2 = x * x, x3 = x2 * x;
  const float y = (3.0f * x2 - 2.0f * x3) + m.start * (x3 - 2.0f * x2 + x) + m.end * (x3 - x2);
  const std::size_t seg = k / kSamplesPerSegment;
  u = (static_cast<float>(k % kSamplesPerSegment) + clamp01(y)) / kSamplesPerSegment;
  return segments_[seg];
}

Vec3 Spline::pointAtDistance(float d) const {
  if (segments_.empty()) return distinct_.empty() ? Vec3{} : distinct_.front();
  float u = 0;
  const Segment& s = locate(normaliseDistance(d), u);
  return s.point(u);
}

Vec3 Spline::tangentAtDistance(float d) const {
  if (segments_.empty()) return {};
  float u = 0;
  const Segment& s = locate(normaliseDistance(d), u);
  Vec3 t = s.derivative(u);
  // Where the curve stops to turn back (a closed two-point path) the derivative
  // vanishes; the direction of the piece is the honest answer there.
  if (t.length() < 1e-6f * Vec3::distance(s.from, s.to)) t = s.to - s.from;
  return t.normalized();
}

float Spline::distanceAtPoint(std::size_t index) const {
  if (distinctOf_.empty() || cumulative_.empty()) return 0.0f;
  std::size_t k = distinctOf_[std::min(index, distinctOf_.size() - 1)];
  std::size_t sample = k * kSamplesPerSegment;
  return sample < cumulative_.size() ? cumulative_[sample] : length();
}

}  // namespace eng
