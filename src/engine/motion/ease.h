#pragma once
// Easing curves for tweens: map normalised time 0..1 to progress. The usual
// families, each as In (slow start), Out (slow end) and InOut (both).

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Number of Ease values; they are contiguous from Linear.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress at time t. t is clamped to 0..1 (NaN counts as 0), and the ends are
// exact: evaluate(e, 0) == 0 and evaluate(e, 1) == 1. Back and Elastic overshoot
// in between, the others stay within 0..1.
float evaluate(Ease ease, float t);

// Display name, as in the enum: "OutQuad", "Linear".
std::string_view easeName(Ease ease);

// Parses a name from a data file: "outQuad", "easeOutQuad", "OutQuad", "out-quad",
// "linear"; case, '-', '_' and spaces do not matter. Unknown names give nullopt
// so the caller can log them with the file and fall back.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace eng
