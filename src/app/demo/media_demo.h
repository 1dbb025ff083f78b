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

// Turns its sprite to `touchColor` and plays its audio source while something touches its trigger.
class MediaDemoTouchTint : public eng::Component {
  STARLANE_COMPONENT(MediaDemoTouchTint, eng::Component)
 public:
  eng::Color touchColor{1.0f, 0.35f, 0.35f, 1.0f};

  static void declareFields(eng::FieldList& f);
  void onTriggerEnter(eng::Collider2D& other) override;
  void onTriggerExit(eng::Collider2D& other) override;
  int touching() const { return touching_; }

 private:
  eng::Color restColor_;
  int touching_ = 0;
};

void registerMediaDemoComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
