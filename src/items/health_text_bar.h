#pragma once
// HealthTextBar: a health bar whose text shows the bare number instead of a
// percentage, or any text it is given.

#include "items/health_bar.h"

#include <string>

namespace starlane {

class HealthTextBar : public HealthBar {
  STARLANE_COMPONENT(HealthTextBar, HealthBar)
 public:
  void onStart() override;
  void SetValue(int newValue) override;
  void SetValue(const std::string& text);
};

}  // namespace starlane
