#pragma once
// VirtualButton: an on-screen button. A press that begins inside its zone holds it until that
// finger lifts, wherever it slides meanwhile. While held, the SpriteRenderer on its object
// shows `pressedSprite` (when set).

#include "engine/controls/touch_zone.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

#include <string>
#include <vector>

namespace eng {

class Camera;

class VirtualButton : public Component {
  STARLANE_COMPONENT(VirtualButton, Component)
 public:
  static constexpr int kExecutionOrder = -200;  // read before the game's frame steps

  static void declareFields(FieldList& f);

  bool isPressed() const { return latch_.pressed(); }    // went down this frame
  bool isHeld() const { return latch_.held(); }
  bool isReleased() const { return latch_.released(); }  // came up this frame

  // The name the manager finds it by: `buttonName`, else its object's name.
  const std::string& controlName() const;

  static const std::vector<VirtualButton*>& enabledButtons() { return enabled_; }

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onLateUpdate() override;

  // Scene-set.
  std::string buttonName;
  Rect zone;
  bool viewportZone = false;
  SpriteRef pressedSprite;
  Ref<Camera> camera;
  float canvasDistance = 10;
  bool placeOnCanvas = true;

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
  static inline std::vector<VirtualButton*> enabled_;

  void showSprite(bool pressed);

  TouchLatch latch_;
  SpriteRef upSprite_;
  bool upSpriteTaken_ = false;
  bool showingPressed_ = false;
};

}  // namespace eng
