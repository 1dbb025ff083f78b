/*
 * Computes easing curves and converts between Ease values and their names. evaluate() settles both
 * ends of the range itself, then picks one formula per curve; the polynomial and bounce families
 * share small helpers. The name table is indexed by the enum's integer value and serves both
 * directions of the name lookup, so its order has to follow the enum. No state is kept between
 * calls.
 */
#include "engine/motion/ease.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace eng {

namespace {

// The classic constants: Back overshoots by about 10 %, InOutBack by a bit more
// on each half; the Elastic periods give three visible wobbles.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// An angular factor on 10t: one full wave per 3 units, so every 0.3 of t. The InOut factor works
// on 20t and gives a wave every 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Four parabolas of equal curvature. Each branch shifts t so that zero falls on the lowest point
// of its arc, then adds that arc's floor. For t = 0.5 the second branch applies: t becomes about
// -0.0455 and the result is 0.0156 + 0.75 = 0.7656.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// 1 - (2 - 2t)^k / 2: the second half of the polynomial InOut curves.
float inOutPolyTail(float t, int k) {
  float u = -2.0f * t + 2.0f;
  float p = u;
  for (int i = 1; i < k; ++i) p *= u;
  return 1.0f - p * 0.5f;
}

float polyIn(float t, int k) {
  float p = t;
  for (int i = 1; i < k; ++i) p *= t;
  return p;
}

// The In curve turned about the centre: time and progress are both mirrored.
float polyOut(float t, int k) { return 1.0f - polyIn(1.0f - t, k); }

float polyInOut(float t, int k) {
  // polyIn(2, k - 1) is 2^(k-1), the factor that brings the first half to 0.5 at the middle. For k
  // = 3 that is 4 * 0.125 = 0.5, where the tail takes over at the same value.
  if (t < 0.5f) return polyIn(2.0f, k - 1) * polyIn(t, k);
  return inOutPolyTail(t, k);
}

// Entry i names the Ease whose integer value is i; inserting an enum value means inserting its
// name at the same place.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

std::string normalised(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '-' || c == '_' || c == ' ') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace

float evaluate(Ease ease, float t) {
  // The ends are returned directly so every curve lands exactly, whatever its
  // formula gives in float; !(t > 0) also catches NaN.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;

  switch (ease) {
    case Ease::Linear: return t;

    case Ease::InQuad: return polyIn(t, 2);
    case Ease::OutQuad: return polyOut(t, 2);
    case Ease::InOutQuad: return polyInOut(t, 2);
    case Ease::InCubic: return polyIn(t, 3);
    case Ease::OutCubic: return polyOut(t, 3);
    case Ease::InOutCubic: return polyInOut(t, 3);
    case Ease::InQuart: return polyIn(t, 4);
    case Ease::OutQuart: return polyOut(t, 4);
    case Ease::InOutQuart: return polyInOut(t, 4);
    case Ease::InQuint: return polyIn(t, 5);
    case Ease::OutQuint: return polyOut(t, 5);
    case Ease::InOutQuint: return polyInOut(t, 5);

    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return (1.0f - std::cos(t * kPi)) * 0.5f;

    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      // Both halves give 0.5 at t = 0.5, since exp2(0) is 1 in each.
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;

    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: {
      float u = t < 0.5f ? 2.0f * t : -2.0f * t + 2.0f;
      float c = std::sqrt(std::max(0.0f, 1.0f - u * u));
      return t < 0.5f ? (1.0f - c) * 0.5f : (c + 1.0f) * 0.5f;
    }

    // The square term outweighs the cube early on, so progress dips below zero first: about -0.088
    // at t = 0.5.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOut;
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) * 0.5f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
    }

    case Ease::InElastic:
      // The 10.75 offset puts the sine at -1 when t reaches 1, so the negated product arrives at
      // 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
      if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * s * 0.5f;
      return std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }

    case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) * 0.5f;
  }
  return t;  // an out-of-range enum value behaves as Linear
}

std::string_view easeName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("Linear");
}

std::optional<Ease> easeFromName(std::string_view name) {
  std::string key = normalised(name);
  // Tween libraries spell them "easeOutQuad"; the prefix carries nothing.
  if (key.size() > 4 && key.compare(0, 4, "ease") == 0) key.erase(0, 4);
  // Table names go through the same normalising as the key: "ease-Out_Quad" becomes "outquad" and
  // matches OutQuad.
  for (int i = 0; i < kEaseCount; ++i) {
    if (normalised(kNames[static_cast<std::size_t>(i)]) == key) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace eng
