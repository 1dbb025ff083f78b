#pragma once
// GameUI: lays the level's HUD along the top of the view: the score in the
// middle, the ship's lives and hull bar on the left, the level number and the
// options button on the right. It runs again after every resize, so the HUD
// stays whole at any window size.
//
// TopBar: the band across the top of the view that the HUD row sits on,
// stretched to the view's width, with an optional score counter of its own.
// Its first layout pass reports it started; later ones (resizes) only lay out.
//
// After each layout GameUI tells the level how far down the view the bar and
// the row reach, so the ship and the bosses' health bars keep below them.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "ui/screen_controller.h"

#include <string>

namespace eng {
class BoxCollider2D;
class Camera;
class SceneObject;
class TextMesh;
}  // namespace eng

namespace starlane {

// One HUD element and the box its collider gives it, around its position.
struct HudItem {
  eng::Ref<eng::SceneObject> object;
  eng::Vec3 baseScale{1, 1, 1};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  // Reads the box once; the HUD's colliders are switched off after it, so
  // they never take a press or a contact (the options button keeps its own).
  void measure(eng::SceneObject* o, bool keepCollider);
  // The box again, grown to hold what the item draws now: its texts grow
  // with the player's HUD text size. Call at the base scale.
  void takeInDrawing();
  float width() const { return maxX - minX; }
  float height() const { return maxY - minY; }
  void scaleBy(float s);
  void placeLeft(float x, float y, float s) { placeAt(x - minX * s, y, s); }
  void placeRight(float x, float y, float s) { placeAt(x - maxX * s, y, s); }
  void placeCentre(float x, float y, float s) { placeAt(x - (minX + maxX) / 2 * s, y, s); }
  float leftEdge(float s) const;
  float rightEdge(float s) const;

 private:
  void placeAt(float x, float centreY, float s);
  float boxMinX_ = 0, boxMaxX_ = 0, boxMinY_ = 0, boxMaxY_ = 0;
};

class GameUI : public eng::Component {
  STARLANE_COMPONENT(GameUI, eng::Component)
 public:
  static inline bool SHOW_INTERSTITIAL_ON_BUTTON_CLICK = true;

  eng::Ref<eng::SceneObject> optionsButton;
  eng::Ref<eng::BoxCollider2D> optionsButtonCollider;
  eng::Ref<eng::Camera> cameraObject;
  eng::Vec3 centerTopPosition;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;

  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("optionsButton", &GameUI::optionsButton);
  }
  void onCreate() override;
  void onStart() override { Layout(); }
  void onLateUpdate() override;
  void Layout();

 private:
  void measure();
  // The score panel's label grows to the left and the panel with it, so the
  // digits keep their place and the label never runs into them.
  void fitScoreLabel();
  // Centre messages wider than the view are drawn smaller.
  void fitMessages();
  // Tells the level how far down the view the HUD reaches (ScreenBounds::hudShare).
  void publishHudShare(const eng::Camera& cam, float rowY, float rowScale);
  bool measured_ = false;
  HudItem score_, ship_, health_, level_, options_;
  float laidOutTextScale_ = 0;
  float viewWidth_ = 0;
  float scoreLabelX_ = 0, scorePanelX_ = 0, scorePanelWidth_ = 0;
  eng::Vec3 scorePanelScale_{1, 1, 1};
  struct FittedText {
    eng::Ref<eng::TextMesh> text;
    eng::Vec3 baseScale{1, 1, 1};
    std::string fittedText;
    float fittedScale = 0, fittedWidth = 0;
  };
  FittedText messages_[2];
};

class TopBar : public eng::Component {
  STARLANE_COMPONENT(TopBar, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<eng::SceneObject> topBar;
  eng::Vec3 centerTopPosition;
  eng::Ref<eng::TextMesh> scoreTextMesh;
  eng::Vec3 scoreTextMeshOriginalScale{1, 1, 1};
  eng::Ref<eng::SceneObject> keypad;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void Layout();
  void SetScore(int score);
  void ZoomOutScore();

 private:
  bool reported_ = false;
  bool barMeasured_ = false;
  eng::Vec3 barScale_{1, 1, 1};
  float barWidth_ = 0;
};

}  // namespace starlane
