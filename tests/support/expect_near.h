#pragma once
// Vectors compared axis by axis, naming what was compared when one is off.

#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {

inline void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

}  // namespace eng
