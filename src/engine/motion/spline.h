#pragma once
// A smooth path through control points (centripetal Catmull-Rom: no cusps or
// loops between points, even when they are unevenly spaced), open or closed,
// addressed by distance along the curve so movers keep a constant speed.

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Spline {
 public:
  Spline() = default;
  explicit Spline(std::vector<Vec3> points, bool closed = false);

  // Both rebuild the distance table; neither is meant to be called per frame.
  void setPoints(std::vector<Vec3> points);
  void setClosed(bool closed);

  const std::vector<Vec3>& points() const { return points_; }
  bool closed() const { return closed_; }

  // Length of the curve; a closed path includes the stretch back to the first point.
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  // Point at distance d from the first point. Open paths clamp d to [0, length];
  // closed paths wrap it, negative distances counting back from the end. With no
  // points the result is the origin; with one distinct point it is that point.
  Vec3 pointAtDistance(float d) const;

  // Unit direction of travel at distance d (clamped or wrapped as above); zero
  // when the path has fewer than two distinct points.
  Vec3 tangentAtDistance(float d) const;

  // Same as pointAtDistance(t01 * length()): 0 is the start, 1 the end (or the
  // start again on a closed path).
  Vec3 pointAt(float t01) const { return pointAtDistance(t01 * length()); }

  // Distance along the path at which it passes control point `index`; indexes
  // past the end count as the last point. A closing point that repeats the first
  // one of a closed path sits at length().
  float distanceAtPoint(std::size_t index) const;

 private:
  // One piece between two distinct points, as p(u) = ((a u + b) u + c) u + from, u in 0..1.
  struct Segment {
    Vec3 a, b, c;
    Vec3 from, to;
    Vec3 point(float u) const;
    Vec3 derivative(float u) const;
  };

  // Table resolution: with the cubic inverse between samples the speed ripple
  // stays well under 1 %, and a 20-point path needs about 8 KB.
  static constexpr int kSamplesPerSegment = 32;

  void rebuild();
  float normaliseDistance(float d) const;
  // Finds the segment and its local parameter at a distance already in [0, length].
  const Segment& locate(float d, float& u) const;

  std::vector<Vec3> points_;            // as given
  std::vector<Vec3> distinct_;          // without repeated neighbours (or closing repeat)
  std::vector<std::size_t> distinctOf_; // index into distinct_ for each given point
  std::vector<Segment> segments_;
  std::vector<float> cumulative_;       // distance at each table sample, from 0 to length
  // Per table interval: the slopes of the parameter against distance at its two
  // ends, relative to the interval's average, for a cubic inverse between samples.
  struct Slopes {
    float start = 1, end = 1;
  };
  std::vector<Slopes> slopes_;
  bool closed_ = false;
};

}  // namespace eng
