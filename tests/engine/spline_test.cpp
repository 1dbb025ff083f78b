/*
 * Measures a curve drawn through a list of points: its length, and the point and unit tangent at a
 * distance along it, for open and closed paths. The expected values come from plain geometry, such
 * as straight distances, a circle or the polyline between the points, and not from the curve code
 * itself. distanceAtPoint turns a point's index into a distance and pointAtDistance turns that
 * back into a position, so several tests chain the two. A tolerance of 0.0f marks answers that
 * must be exact, mostly clamped ends and degenerate input.
 */
#include "engine/motion/spline.h"
#include "support/expect_near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eng {
namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Starts at (radius, 0) and runs counter-clockwise. The last point stops one step short of the
// first, 22.5 degrees for n = 16, and the closing piece is left to the Spline.
std::vector<Vec3> circlePoints(int n, float radius) {
  std::vector<Vec3> out;
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(n);
    out.push_back({radius * std::cos(a), radius * std::sin(a), 0});
  }
  return out;
}

float polylineLength(const std::vector<Vec3>& pts, bool closed) {
  float sum = 0;
  // Written as i + 1 < size because size - 1 would wrap round for an empty list. No points or one
  // point give 0.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) sum += Vec3::distance(pts[i], pts[i + 1]);
  if (closed && pts.size() > 1) sum += Vec3::distance(pts.back(), pts.front());
  return sum;
}

// An uneven, curvy open path: short and long pieces, a sharp turn, some depth.
const std::vector<Vec3> kWiggle = {
    {0, 0, 0}, {0.2f, 0.1f, 0}, {3, 2, 1}, {3.1f, -2, 0}, {8, -1, 0}, {8.5f, 4, -1},
};

TEST(Spline, StraightLinesHaveTheirExactLength) {
  // Evenly and unevenly spaced points on a line: the curve must not bulge or
  // double back, so its length is the distance between the ends.
  EXPECT_FLOAT_EQ(Spline({{0, 0, 0}, {10, 0, 0}}).length(), 10.0f);
  // The ends differ by (0, 3, 4), so the length is 5.
  EXPECT_FLOAT_EQ(Spline({{1, 1, 1}, {1, 4, 5}}).length(), 5.0f);
  // The pieces are 1 and 9 long, and both distances asked for lie in the long one. Mixing up piece
  // lengths would shift the point away from x = 2.5.
  Spline uneven({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(uneven.length(), 10.0f, 1e-4f);
  expectNear(uneven.pointAtDistance(2.5f), {2.5f, 0, 0}, 1e-4f);
  expectNear(uneven.tangentAtDistance(7.0f), {1, 0, 0}, 1e-5f);
}

TEST(Spline, CircleThroughSixteenPointsIsNearlyTheCircle) {
  Spline circle(circlePoints(16, 5.0f), true);
  EXPECT_NEAR(circle.length(), 2.0f * kPi * 5.0f, 0.05f);
  for (int i = 0; i < 50; ++i) {
    float d = circle.length() * static_cast<float>(i) / 50.0f;
    Vec3 p = circle.pointAtDistance(d);
    EXPECT_NEAR(p.length(), 5.0f, 0.02f) << "d=" << d;
    // Counter-clockwise points: the direction of travel is the radius turned +90 degrees.
    Vec3 t = circle.tangentAtDistance(d);
    EXPECT_NEAR(t.length(), 1.0f, 1e-4f);
    // At p = (5, 0) this expects the direction (0, 1). Travelling the wrong way round would give
    // (0, -1).
    expectNear(t, Vec3{-p.y, p.x, 0}.normalized(), 0.02f);
  }
}

TEST(Spline, ClosedSquareIsARoundedLoopThroughItsCorners) {
  const std::vector<Vec3> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  Spline square(corners, true);
  // Longer than the square's edges, shorter than the circle through the corners.
  EXPECT_GT(square.length(), 8.0f);
  // The circle has radius sqrt(2) and a circumference of about 8.89; the edges add up to 8.
  EXPECT_LT(square.length(), 2.0f * kPi * std::sqrt(2.0f));
  EXPECT_NEAR(square.length(), 8.41f, 0.05f);
  // Fourfold symmetric: a quarter of the length moves on by one corner.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR(square.distanceAtPoint(i), square.length() * static_cast<float>(i) / 4.0f, 1e-3f);
  }
  // Open, the same corners make three pieces and no way back.
  Spline open(corners, false);
  // Three of four equal pieces would be 0.75 of the loop; 0.8 leaves room for open ends that bend
  // differently.
  EXPECT_LT(open.length(), square.length() * 0.8f);
  expectNear(open.pointAtDistance(open.length()), corners.back(), 0.0f);
}

TEST(Spline, PassesThroughEveryControlPoint) {
  for (bool closed : {false, true}) {
    Spline s(kWiggle, closed);
    SCOPED_TRACE(closed ? "closed" : "open");
    // Below zero, so that the first point's distance of 0 passes the strict comparison.
    float prev = -1;
    for (std::size_t i = 0; i < kWiggle.size(); ++i) {
      float d = s.distanceAtPoint(i);
      EXPECT_GT(d, prev) << "points come in order along the path";
      prev = d;
      expectNear(s.pointAtDistance(d), kWiggle[i], 1e-5f);
    }
    // A curve through the points is never shorter than the straight pieces between them.
    EXPECT_GE(s.length(), polylineLength(kWiggle, closed));
    // The upper bound catches overshoot: a curve that loops or swings wide at the sharp turn would
    // be much longer than its polyline.
    EXPECT_LT(s.length(), polylineLength(kWiggle, closed) * 1.5f);
  }
}

// The point of the distance table: equal steps of distance are equal steps on
// the curve, even across pieces of very different lengths.
TEST(Spline, EqualDistanceStepsCoverEqualGround) {
  for (bool closed : {false, true}) {
    Spline s(kWiggle, closed);
    SCOPED_TRACE(closed ? "closed" : "open");
    const int steps = 400;
    const float step = s.length() / steps;
    Vec3 prev = s.pointAtDistance(0);
    for (int i = 1; i <= steps; ++i) {
      Vec3 p = s.pointAtDistance(step * static_cast<float>(i));
      // This is the straight distance between neighbouring samples, which is slightly less than
      // the distance along a bend, hence 1.5 percent of slack.
      EXPECT_NEAR(Vec3::distance(prev, p), step, step * 0.015f) << "i=" << i;
      prev = p;
    }
  }
}

TEST(Spline, OpenPathsClampAndClosedPathsWrap) {
  Spline open(kWiggle, false);
  const float len = open.length();
  struct Case {
    float d;
    Vec3 want;
  };
  // On an open path anything below zero gives the first point and anything past the end the last
  // one. NaN is treated as the start.
  const Case openCases[] = {
      {-1.0f, kWiggle.front()},  {-1e9f, kWiggle.front()}, {-INFINITY, kWiggle.front()},
      {NAN, kWiggle.front()},
      {len, kWiggle.back()},    {len + 3, kWiggle.back()}, {INFINITY, kWiggle.back()},
  };
  for (const Case& c : openCases) {
    SCOPED_TRACE("d=" + std::to_string(c.d));
    expectNear(open.pointAtDistance(c.d), c.want, 0.0f);
  }
  expectNear(open.tangentAtDistance(len + 3), open.tangentAtDistance(len), 0.0f);
  // pointAt takes a fraction of the whole length, so 0.5 means half the distance, not the middle
  // control point.
  expectNear(open.pointAt(0.5f), open.pointAtDistance(len * 0.5f), 0.0f);
  expectNear(open.pointAt(2.0f), kWiggle.back(), 0.0f);

  Spline loop(kWiggle, true);
  const float L = loop.length();
  for (float d : {0.3f, 5.0f, 11.7f}) {
    SCOPED_TRACE("d=" + std::to_string(d));
    Vec3 p = loop.pointAtDistance(d);
    expectNear(loop.pointAtDistance(d + L), p, 1e-3f);
    // Seven laps make d large and its rounding coarser, which is why wrapped points get 1e-3 and
    // not an exact match.
    expectNear(loop.pointAtDistance(d + 7 * L), p, 1e-3f);
    expectNear(loop.pointAtDistance(d - L), p, 1e-3f);
    expectNear(loop.tangentAtDistance(d + 2 * L), loop.tangentAtDistance(d), 1e-3f);
  }
  // A negative distance on a loop counts back from the end and does not stop at the start.
  expectNear(loop.pointAtDistance(-0.5f), loop.pointAtDistance(L - 0.5f), 1e-3f);
  expectNear(loop.pointAtDistance(L), kWiggle.front(), 1e-5f);
  expectNear(loop.pointAt(1.25f), loop.pointAt(0.25f), 1e-3f);
  // An infinite distance has no remainder after whole laps, so a loop falls back to its first
  // point, as it does for NaN.
  expectNear(loop.pointAtDistance(INFINITY), kWiggle.front(), 0.0f);
  expectNear(loop.pointAtDistance(NAN), kWiggle.front(), 0.0f);
}

TEST(Spline, OpenEndsHeadStraightForTheNeighbourPoint) {
  Spline s(kWiggle, false);
  expectNear(s.tangentAtDistance(0), (kWiggle[1] - kWiggle[0]).normalized(), 0.05f);
  const std::size_t n = kWiggle.size();
  expectNear(s.tangentAtDistance(s.length()), (kWiggle[n - 1] - kWiggle[n - 2]).normalized(), 0.05f);
}

TEST(Spline, DegenerateInputsGiveFiniteSensibleAnswers) {
  const Vec3 a{1, 2, 3}, b{4, 6, 3};
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    bool closed;
    float length;
    Vec3 start;
  };
  // From a to b is (3, 4, 0), so 5 one way and 10 there and back. In {a, b, a} the last point
  // already lies on the first, so closing adds no further length.
  const Case cases[] = {
      {"empty", {}, false, 0, {}},
      {"empty closed", {}, true, 0, {}},
      {"one point", {a}, false, 0, a},
      {"one point closed", {a}, true, 0, a},
      {"same point three times", {a, a, a}, false, 0, a},
      {"same point three times closed", {a, a, a}, true, 0, a},
      {"two points doubled", {a, a, b, b}, false, 5, a},
      {"closed two points goes there and back", {a, b}, true, 10, a},
      {"closed with first point repeated", {a, b, a}, true, 10, a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spline s(c.points, c.closed);
    EXPECT_NEAR(s.length(), c.length, 1e-4f);
    expectNear(s.pointAtDistance(0), c.start, 0.0f);
    // These lie before the start, inside both the 5 and the 10 long curves, at their ends and far
    // beyond them.
    for (float d : {-1.0f, 0.0f, 0.7f, 2.5f, 5.0f, 9.9f, 10.0f, 40.0f}) {
      Vec3 p = s.pointAtDistance(d);
      Vec3 t = s.tangentAtDistance(d);
      ASSERT_TRUE(finite(p) && finite(t)) << "d=" << d;
      const float tl = t.length();
      // A curve without length has no direction and must give a zero tangent; all others give a
      // unit one.
      EXPECT_TRUE(c.length == 0 ? tl == 0 : std::fabs(tl - 1) < 1e-4f) << "d=" << d << " |t|=" << tl;
    }
    // Runs one index past the last point on purpose: that too must give a finite distance, even
    // for an empty list.
    for (std::size_t i = 0; i <= c.points.size(); ++i) EXPECT_TRUE(std::isfinite(s.distanceAtPoint(i)));
  }
}

TEST(Spline, RepeatedPointsDoNotChangeTheCurve) {
  // Point k of kWiggle lands at indexes 2k and 2k + 1, so 4 and 5 below are both copies of point
  // 2.
  std::vector<Vec3> doubled;
  for (const Vec3& p : kWiggle) {
    doubled.push_back(p);
    doubled.push_back(p);
  }
  Spline plain(kWiggle), withRepeats(doubled);
  EXPECT_FLOAT_EQ(withRepeats.length(), plain.length());
  for (float d : {0.5f, 4.0f, 9.0f}) {
    expectNear(withRepeats.pointAtDistance(d), plain.pointAtDistance(d), 1e-6f);
  }
  // Both copies of a repeated point sit at the same distance.
  EXPECT_EQ(withRepeats.distanceAtPoint(4), withRepeats.distanceAtPoint(5));
  EXPECT_FLOAT_EQ(withRepeats.distanceAtPoint(4), plain.distanceAtPoint(2));

  std::vector<Vec3> closedWithRepeat = kWiggle;
  closedWithRepeat.push_back(kWiggle.front());
  Spline loop(kWiggle, true), loopRepeat(closedWithRepeat, true);
  EXPECT_FLOAT_EQ(loopRepeat.length(), loop.length());
  // The repeated first point is in the same place as index 0 but stands at the end of the lap, so
  // its distance is the full length and not 0.
  EXPECT_FLOAT_EQ(loopRepeat.distanceAtPoint(kWiggle.size()), loop.length());
  EXPECT_EQ(loopRepeat.distanceAtPoint(0), 0.0f);
}

TEST(Spline, ChangingPointsOrClosingRebuildsTheTable) {
  Spline s;
  EXPECT_EQ(s.length(), 0.0f);
  s.setPoints({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  const float open = s.length();
  // The legs are 3 and 4 long; rounding the corner makes the curve longer than 7.
  EXPECT_GT(open, 7.0f);
  s.setClosed(true);
  EXPECT_TRUE(s.closed());
  // The straight way back is 5. Asking for only 4 more leaves room for the rest of the curve to
  // change shape when it closes.
  EXPECT_GT(s.length(), open + 4.0f) << "the loop adds the way back";
  s.setClosed(false);
  EXPECT_FLOAT_EQ(s.length(), open);
  s.setPoints({{0, 0, 0}, {2, 0, 0}});
  EXPECT_FLOAT_EQ(s.length(), 2.0f);
  // Distance 5 was inside the earlier three-point curve. Now it has to clamp to the new end at 2,
  // so nothing of the old table may remain.
  expectNear(s.pointAtDistance(5), {2, 0, 0}, 0.0f);
  s.setPoints({});
  EXPECT_EQ(s.length(), 0.0f);
  expectNear(s.pointAtDistance(1), {}, 0.0f);
}

}  // namespace
}  // namespace eng
