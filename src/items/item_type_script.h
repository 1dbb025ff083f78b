#pragma once
// ItemTypeScript: one kind of plain pickup (extra health, shield, bomb...), a
// template that the pickup which rolled it copies as its child.
//
// It shows its sprite while the pickup floats; when collected it hides the
// sprite, bursts its child emitter and plays its sound. What the type does to
// the ship is the message it names, which the pickup sends.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>

namespace eng {
class ParticleSystem;
}

namespace starlane {

class ItemTypeScript : public eng::Component {
  STARLANE_COMPONENT(ItemTypeScript, eng::Component)
 public:
  eng::Ref<eng::ParticleSystem> particleSystem;  // its child emitter, found when created
  std::string description;                       // flashed when collected
  std::string messageToSendPlayer;               // sent to the ship when collected

  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("description", &ItemTypeScript::description)
        .add("messageToSendPlayer", &ItemTypeScript::messageToSendPlayer);
  }

  void onCreate() override;

  // Floating: sprite shown, emitter off and inactive.
  void Respawn();
  // Collected: sprite hidden, emitter restarted from the beginning, sound played.
  void Earned();
};

}  // namespace starlane
