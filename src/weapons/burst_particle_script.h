#pragma once
// BurstParticleScript: a particle effect that bursts on request for a while,
// or runs from the level's load until `timeToHide`.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}

namespace starlane {

class BurstParticleScript : public eng::Component {
  STARLANE_COMPONENT(BurstParticleScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr const char* kSortingLayer = "ParticleLayer";

  int timeToHide = 0;  // seconds since the level was loaded; 0 = none

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;

  // Plays for this long, replacing a pending end.
  void Start(float durationInSeconds);
  void Hide();

 private:
  eng::ParticleSystem* particles() const;
};

}  // namespace starlane
