#pragma once
// EndStarScript: the pop of a star or a text in the won dialog: shown at
// scale zero, grown to scalingFactor times its size in 0.2 s and back in 0.3 s,
// with its own sound. The pop runs on real time, as the dialog does.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Collider2D;
class ParticleSystem;
}  // namespace eng

namespace starlane {

class EndStarScript : public eng::Component {
  STARLANE_COMPONENT(EndStarScript, eng::Component)
 public:
  eng::Vec3 originalScale{1, 1, 1};
  float scalingFactor = 4.5f;

  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("scalingFactor", &EndStarScript::scalingFactor);
  }
  void onCreate() override;
  void Hide() { setRenderersEnabled(false); }
  void Show() { setRenderersEnabled(true); }
  void StartGlowing();
  bool IsShown() const;

 private:
  void setRenderersEnabled(bool on);
};

// StarScript: a collectable star, taken once by the ship.
class StarScript : public eng::Component {
  STARLANE_COMPONENT(StarScript, eng::Component)
 public:
  eng::Ref<eng::ParticleSystem> hitParticleSystem;

  void onStart() override;
  void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace starlane
