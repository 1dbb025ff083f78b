#pragma once
// The media demo scene (MediaDemo): a ship the arrow keys move across the view.

#include "engine/core/component.h"
#include "engine/render/sprite.h"

#include <array>

namespace eng {
class ComponentRegistry;
}

namespace starlane {

class MediaDemoShip : public eng::Component {
  STARLANE_COMPONENT(MediaDemoShip, eng::Component)
 public:
  float speed = 1.5f;  // world units per second

  static void declareFields(eng::FieldList& f);
  void onUpdate() override;

 private:
  std::array<eng::SpriteRef, 3> poses_;  // level, climbing, diving
};

void registerMediaDemoComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
