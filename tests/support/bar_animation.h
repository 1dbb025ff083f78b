#pragma once
// A health bar's "BarProgress" clip: scales its object in x from full (time 0)
// to empty (time 1), as the level HUD's bars do.

#include "engine/render/animation_clip.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng::test {

inline std::shared_ptr<const AnimationSet> barProgressAnimation(const std::string& name) {
  std::vector<std::string> errors;
  const nlohmann::json j = {
      {"clips",
       {{"BarProgress",
         {{"length", 1.0}, {"curves", {{{"property", "localScale.x"}, {"keys", {{0, 1}, {1, 0}}}}}}}}}},
      {"states", {{{"name", "BarProgress"}, {"clip", "BarProgress"}}}}};
  return AnimationSet::parse(j, name, errors);
}

}  // namespace eng::test
