/*
 * Checks evaluate() and the conversion between eases and their names. The curves are tested from
 * two sides: against numbers worked out by hand, and through properties sampled along the curve,
 * such as clamping, mirror symmetry, continuity, range and direction. The property tests walk the
 * list from allEases() and sort it with isIn, isInOut and overshoots, which read the text
 * easeName() gives, so a changed spelling moves an ease into another branch.
 */
#include "engine/motion/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

// Casts 0 to kEaseCount - 1, so the enumerators must be contiguous from 0 and kEaseCount must
// equal their number.
std::vector<Ease> allEases() {
  std::vector<Ease> out;
  for (int i = 0; i < kEaseCount; ++i) out.push_back(static_cast<Ease>(i));
  return out;
}

bool isInOut(Ease e) { return easeName(e).substr(0, 5) == "InOut"; }
// "InOutQuad" also starts with "In", so the InOut names have to be ruled out first. Linear is
// neither In nor InOut.
bool isIn(Ease e) { return !isInOut(e) && easeName(e).substr(0, 2) == "In"; }
bool overshoots(Ease e) {
  auto n = easeName(e);
  return n.ends_with("Back") || n.ends_with("Elastic");
}

struct MidCase {
  Ease ease;
  float half;  // value at t = 0.5, worked out by hand from the curve's formula
};

// InOut curves are point-symmetric about (0.5, 0.5), so they all give 0.5.
const MidCase kMidCases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},       {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},     {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},   {Ease::InOutQuint, 0.5f},
    {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},  {Ease::InOutSine, 0.5f},
    {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.1339746f},  {Ease::OutCirc, 0.8660254f},  {Ease::InOutCirc, 0.5f},
    // 2.70158 / 8 - 1.70158 / 4
    {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},  {Ease::InOutBack, 0.5f},
    // 2^-5 * sin(30 deg)
    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
    // second bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
    {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EndsAreExactAndMiddleMatchesHandValues) {
  // Stops before the loop when an ease is added without a hand value: ten families of three plus
  // Linear make 31 rows.
  ASSERT_EQ(std::size(kMidCases), static_cast<std::size_t>(kEaseCount)) << "every ease has a row";
  for (const MidCase& c : kMidCases) {
    SCOPED_TRACE(std::string(easeName(c.ease)));
    // The ends are compared exactly, without a tolerance. The usual 2^(10t - 10) form of InExpo
    // gives about 0.001 at t = 0, so such a curve needs its ends handled apart.
    EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.half, 2e-6f);
  }
}

// Away from the middle: each bounce arc, the InOut halves whose constants differ
// from their In and Out forms, and the first elastic swing.
TEST(Ease, OffCentreValuesMatchHandValues) {
  struct Case {
    Ease ease;
    float t, want;
  };
  // For the rows without a formula, InOutExpo at 0.25 is 2^(20 * 0.25 - 10) / 2 = 2^-5 / 2 =
  // 0.015625, and InOutQuad at 0.75 is 1 - (2 - 1.5)^2 / 2 = 0.875.
  const Case cases[] = {
      {Ease::OutBounce, 0.2f, 0.3025f},      // 7.5625 t^2
      {Ease::OutBounce, 0.8f, 0.94f},        // third arc, + 0.9375
      {Ease::OutBounce, 0.95f, 0.9845313f},  // last arc, + 0.984375
      {Ease::InOutBounce, 0.1f, 0.03f},      // (1 - OutBounce(0.8)) / 2
      {Ease::InOutBack, 0.25f, -0.0996818f}, // c = 1.70158 * 1.525
      {Ease::InOutElastic, 0.25f, 0.0119694f},
      {Ease::OutElastic, 0.1f, 1.25f},       // 1 + sin(30 deg) / 2
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InOutQuad, 0.75f, 0.875f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(evaluate(c.ease, c.t), c.want, 2e-6f) << easeName(c.ease) << " at " << c.t;
  }
}

TEST(Ease, OutOfRangeTimeIsClamped) {
  for (Ease e : allEases()) {
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_EQ(evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(evaluate(e, 1.5f), 1.0f);
    // Comparisons with NaN are false, so a plain pair of range checks would let it through; it has
    // to give the start value.
    EXPECT_EQ(evaluate(e, NAN), 0.0f);
    EXPECT_EQ(evaluate(e, INFINITY), 1.0f);
  }
}

// In(t) = 1 - Out(1 - t), and InOut(t) = 1 - InOut(1 - t): a wrong constant or
// a swapped branch breaks one of these somewhere along the curve.
TEST(Ease, InAndOutMirrorEachOtherAndInOutIsSymmetric) {
  for (Ease e : allEases()) {
    if (e == Ease::Linear) continue;
    SCOPED_TRACE(std::string(easeName(e)));
    for (int i = 1; i < 100; ++i) {
      float t = i / 100.0f;
      if (isIn(e)) {
        // Relies on the enum placing every Out directly after its In. With InQuad at t = 0.25:
        // 0.0625 on the left, and 1 - OutQuad(0.75) = 1 - 0.9375 on the right.
        Ease out = static_cast<Ease>(static_cast<int>(e) + 1);
        EXPECT_NEAR(evaluate(e, t), 1.0f - evaluate(out, 1.0f - t), 1e-5f) << "t=" << t;
      } else if (isInOut(e)) {
        EXPECT_NEAR(evaluate(e, t), 1.0f - evaluate(e, 1.0f - t), 1e-5f) << "t=" << t;
      }
    }
  }
}

// No jumps: the piecewise curves (InOut halves, bounce arcs) must meet. The
// bound leaves room for Circ, whose slope is unbounded at its square-root end.
TEST(Ease, CurvesAreContinuous) {
  for (Ease e : allEases()) {
    SCOPED_TRACE(std::string(easeName(e)));
    float prev = evaluate(e, 0.0f);
    for (int i = 1; i <= 2000; ++i) {
      float v = evaluate(e, i / 2000.0f);
      // The steepest step is Circ's: with h = 1/2000 it climbs about sqrt(2h) = 0.032 next to its
      // vertical end, which still fits under 0.05.
      ASSERT_LT(std::fabs(v - prev), 0.05f) << "t=" << i / 2000.0f;
      prev = v;
    }
  }
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRange) {
  for (Ease e : allEases()) {
    SCOPED_TRACE(std::string(easeName(e)));
    // Starting from 0 and 1 means that lo and hi move only when a sample leaves the unit range.
    float lo = 0, hi = 1;
    for (int i = 0; i <= 1000; ++i) {
      float v = evaluate(e, i / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Linear is taken out here, so the final else is reached by OutBack and OutElastic alone.
    if (!overshoots(e)) {
      EXPECT_GE(lo, 0.0f);
      EXPECT_LE(hi, 1.0f);
    } else if (isIn(e)) {
      EXPECT_LT(lo, -0.01f) << "pulls back before leaving";
      EXPECT_LE(hi, 1.0f);
    } else if (isInOut(e)) {
      EXPECT_LT(lo, -0.01f);
      EXPECT_GT(hi, 1.01f);
    } else {
      EXPECT_GE(lo, 0.0f);
      EXPECT_GT(hi, 1.01f) << "overshoots the target";
    }
  }
  // The textbook overshoot amounts.
  float outBackPeak = 0;
  // With the constant 1.70158 the peak lies near t = 0.58 and is 1.1, ten percent past the target.
  for (int i = 0; i <= 1000; ++i) outBackPeak = std::max(outBackPeak, evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(outBackPeak, 1.1f, 0.01f);
}

TEST(Ease, PolynomialAndSmoothFamiliesNeverGoBackwards) {
  for (Ease e : allEases()) {
    auto n = easeName(e);
    // Bounce stays inside the unit range but falls back between its arcs, so it is left out along
    // with the overshooting curves.
    if (overshoots(e) || n.ends_with("Bounce")) continue;
    SCOPED_TRACE(std::string(n));
    float prev = 0;
    for (int i = 1; i <= 1000; ++i) {
      float v = evaluate(e, i / 1000.0f);
      ASSERT_GE(v, prev) << "t=" << i / 1000.0f;
      prev = v;
    }
  }
}

TEST(EaseName, ParsesTheSpellingsDataFilesUse) {
  struct Case {
    const char* text;
    std::optional<Ease> want;
  };
  // Case, dashes and underscores do not matter, and one leading "ease" may be dropped. What
  // remains has to be a whole name: "quad" lacks its direction, "outQuadratic" has letters left
  // over, and "easeease" still has an "ease" after the first is gone.
  const Case cases[] = {
      {"outQuad", Ease::OutQuad},          {"easeOutQuad", Ease::OutQuad},
      {"OutQuad", Ease::OutQuad},          {"OUTQUAD", Ease::OutQuad},
      {"ease-out-quad", Ease::OutQuad},    {"in_out_back", Ease::InOutBack},
      {"linear", Ease::Linear},            {"easeLinear", Ease::Linear},
      {"easeInOutBounce", Ease::InOutBounce}, {"outElastic", Ease::OutElastic},
      {"InSine", Ease::InSine},
      {"", std::nullopt},                  {"ease", std::nullopt},
      {"quad", std::nullopt},              {"outQuadratic", std::nullopt},
      {"easeease", std::nullopt},          {"sideways", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(easeFromName(c.text), c.want);
  }
}

TEST(EaseName, EveryNameRoundTrips) {
  for (Ease e : allEases()) {
    // This also fails if two eases share a name, since the text could lead back to just one of
    // them.
    EXPECT_EQ(easeFromName(easeName(e)), e) << easeName(e);
  }
}

}  // namespace
}  // namespace eng
