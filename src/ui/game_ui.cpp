/*
 * Lays out the in-game HUD in the GUI camera's view and fits its texts to the room there is.
 * GameUI records each item's base scale and extents once, then scales and places the row again
 * whenever the window size or the HUD text scale changes. Each layout also writes the share of the
 * view the HUD covers to ScreenBounds::hudShare. TopBar stretches its bar across the view, puts
 * the score, options button and keypad at its edges, pulses the score text when the score is set,
 * and reports itself started after its first layout.
 */
#include "ui/game_ui.h"

#include "core/game_event_manager.h"
#include "core/screen_bounds.h"
#include "engine/core/accessibility.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "ui/util.h"

#include <fmt/format.h>

#include <algorithm>

namespace starlane {

// SetScore schedules ZoomOutScore by its name as a string, so a rename has to change this entry
// and those strings together.
STARLANE_MESSAGES(TopBar, STARLANE_MSG(ZoomOutScore))

namespace {

eng::Camera* guiCamera() {
  eng::SceneObject* o = eng::World::find("GUICamera");
  return o ? o->getComponent<eng::Camera>() : nullptr;
}

// The collider's world size, read once for the layout, then switched off so
// the HUD never takes a press or a contact.
eng::Vec2 sizeOf(eng::SceneObject* o, bool disable = true) {
  // A missing object or box counts as zero size, so callers can subtract the result without a
  // check of their own.
  if (!o) return {};
  auto* box = o->getComponent<eng::BoxCollider2D>();
  if (!box) return {};
  const eng::Vec3 s = o->transform().lossyScale();
  if (disable) box->setEnabled(false);
  // The absolute scale keeps a mirrored object's size positive: a box 2 wide at scale -1.5
  // measures 3.
  return {box->size().x * std::fabs(s.x), box->size().y * std::fabs(s.y)};
}

void placeAt(eng::SceneObject* o, float x, float y) {
  if (!o) return;
  o->transform().setPosition({x, y, o->transform().position().z});
}

// Stores the current size as well as comparing it. The Layout methods call it for that store,
// which keeps the per-frame size checks from asking for another layout until the window changes
// again.
bool sizeChanged(int& w, int& h) {
  if (eng::Screen::width() == w && eng::Screen::height() == h) return false;
  w = eng::Screen::width();
  h = eng::Screen::height();
  return true;
}

}  // namespace

void GameUI::onCreate() {
  cameraObject = guiCamera();
  if (cameraObject) Util::FitAspectRatio(14, 10, cameraObject.get());
  if (!optionsButton) optionsButton = eng::World::find("OptionsButton");
  if (optionsButton) optionsButtonCollider = optionsButton->getComponent<eng::BoxCollider2D>();
}

// The layout runs first because it sets the view width that fitMessages works with. Messages are
// checked each frame, since their text can change while the window does not.
void GameUI::onLateUpdate() {
  if (eng::Screen::width() != lastScreenWidth || eng::Screen::height() != lastScreenHeight ||
      eng::Accessibility::hudTextScale() != laidOutTextScale_)
    Layout();
  fitMessages();
}

// Keeps the box's edges as offsets from the object's position, so they stay valid wherever the
// item is moved: an object at x 5 with a box from 4 to 7 gives minX -1 and maxX 2. The bounds are
// read before the collider is switched off. The scale found here becomes the base for all later
// scaling, so this has to run before the first scaleBy.
void HudItem::measure(eng::SceneObject* o, bool keepCollider) {
  object = o;
  if (!o) return;
  baseScale = o->transform().localScale();
  auto* box = o->getComponent<eng::BoxCollider2D>();
  if (!box) return;
  const eng::Bounds b = box->bounds();
  const eng::Vec3 p = o->transform().position();
  minX = boxMinX_ = b.min().x - p.x;
  maxX = boxMaxX_ = b.max().x - p.x;
  minY = boxMinY_ = b.min().y - p.y;
  maxY = boxMaxY_ = b.max().y - p.y;
  if (!keepCollider) box->setEnabled(false);
}

void HudItem::takeInDrawing() {
  // Starts again from the box, so an item widened by large text can become narrow again at the
  // next layout.
  minX = boxMinX_, maxX = boxMaxX_, minY = boxMinY_, maxY = boxMaxY_;
  eng::SceneObject* o = object.get();
  if (!o) return;
  const eng::Vec3 p = o->transform().position();
  for (eng::Renderer* r : o->getComponentsInChildren<eng::Renderer>()) {
    // Hidden or empty renderers would otherwise reserve room in the row for something nobody sees.
    if (!r->enabled() || !r->hasContent()) continue;
    const eng::Bounds b = r->bounds();
    minX = std::min(minX, b.min().x - p.x);
    maxX = std::max(maxX, b.max().x - p.x);
    minY = std::min(minY, b.min().y - p.y);
    maxY = std::max(maxY, b.max().y - p.y);
  }
}

void HudItem::scaleBy(float s) {
  if (eng::SceneObject* o = object.get()) o->transform().setLocalScale({baseScale.x * s, baseScale.y * s, baseScale.z});
}

// Centres the extents rather than the object's origin on centreY. With minY -1, maxY 3 and s 0.5,
// the origin goes 0.5 below centreY. The depth is kept.
void HudItem::placeAt(float x, float centreY, float s) {
  eng::SceneObject* o = object.get();
  if (!o) return;
  o->transform().setPosition({x, centreY - (minY + maxY) / 2 * s, o->transform().position().z});
}

// Reads the object's current position, so the item must already be placed at scale s before a
// neighbour is lined up against it.
float HudItem::leftEdge(float s) const {
  return object ? object->transform().position().x + minX * s : 0;
}
float HudItem::rightEdge(float s) const {
  return object ? object->transform().position().x + maxX * s : 0;
}

void GameUI::measure() {
  measured_ = true;
  score_.measure(eng::World::find("ScoreStat"), false);
  ship_.measure(eng::World::find("ShipStat"), false);
  health_.measure(eng::World::find("PlayerHealthBar"), false);
  level_.measure(eng::World::find("LevelNumber"), false);
  // The options button keeps its collider, unlike the rest of the row, so it can still be pressed.
  options_.measure(optionsButton.get(), true);
  const std::pair<FittedText*, const char*> messages[] = {{&messages_[0], "UI_Text"}, {&messages_[1], "UI_Lifes"}};
  for (auto [fitted, name] : messages)
    if (eng::SceneObject* o = eng::World::find(name)) {
      fitted->text = o->getComponent<eng::TextMesh>();
      fitted->baseScale = o->transform().localScale();
    }
}

// Widens the score panel to the left to make room for an enlarged label. A label 2.4 wide at text
// scale 1.2 has grown by 0.4: label and panel move 0.2 left and a panel 4 wide is stretched by
// 1.1, so a panel drawn about its centre keeps its right edge. At text scale 1 the growth is 0 and
// the recorded positions and scale come back.
void GameUI::fitScoreLabel() {
  eng::SceneObject* stat = score_.object.get();
  eng::SceneObject* labelObject = stat ? stat->findChild("Label") : nullptr;
  eng::SceneObject* panel = stat ? stat->findChild("Panel") : nullptr;
  auto* label = labelObject ? labelObject->getComponent<eng::TextMesh>() : nullptr;
  auto* panelSprite = panel ? panel->getComponent<eng::Renderer>() : nullptr;
  if (!label || !panelSprite || !label->hudText) return;
  // Recorded once, before the first stretch. Reading these again later would take the stretched
  // panel as the base, and the growth would add up with each layout. Dividing by the parent's
  // scale turns the world width into the parent's units.
  if (scorePanelWidth_ <= 0) {
    scoreLabelX_ = labelObject->transform().localPosition().x;
    scorePanelX_ = panel->transform().localPosition().x;
    scorePanelScale_ = panel->transform().localScale();
    scorePanelWidth_ = panelSprite->bounds().size().x / std::max(1e-6f, std::fabs(stat->transform().lossyScale().x));
  }
  // In the panel's own units: how much wider the label is than at the base size.
  const float width = label->blockSizeEm().x * label->emHeight();
  const float grown = width - width / eng::Accessibility::hudTextScale();
  auto moveX = [](eng::SceneObject* o, float x) {
    const eng::Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({x, p.y, p.z});
  };
  moveX(labelObject, scoreLabelX_ - grown / 2);
  moveX(panel, scorePanelX_ - grown / 2);
  const float stretch = scorePanelWidth_ > 0 ? (scorePanelWidth_ + grown) / scorePanelWidth_ : 1;
  panel->transform().setLocalScale({scorePanelScale_.x * stretch, scorePanelScale_.y, scorePanelScale_.z});
}

// Shrinks a message wider than 94% of the view and leaves a narrower one at its base scale. In a
// view 20 wide the room is 18.8, so a message 23.5 wide is scaled by 0.8. The view width is set
// after measure() has recorded the base scales, so returning early without it also keeps
// unrecorded scales from being used.
void GameUI::fitMessages() {
  if (viewWidth_ <= 0) return;
  const float room = viewWidth_ * 0.94f;
  for (FittedText& m : messages_) {
    eng::TextMesh* t = m.text.get();
    if (!t || t->text.empty()) continue;
    const float scale = eng::Accessibility::hudTextScale();
    // The fit depends on these three values alone, so an unchanged message is skipped.
    if (t->text == m.fittedText && scale == m.fittedScale && room == m.fittedWidth) continue;
    m.fittedText = t->text;
    m.fittedScale = scale;
    m.fittedWidth = room;
    // Works from the base scale, not the current one, so a short text after a long one returns to
    // full size.
    const float width = t->blockSizeEm().x * t->emHeight() * std::fabs(m.baseScale.x);
    const float s = width > room ? room / width : 1;
    t->transform().setLocalScale({m.baseScale.x * s, m.baseScale.y * s, m.baseScale.z});
  }
}

// The order matters: items go back to base scale, the label is fitted, the drawn extents are read,
// and then the common scale is worked out and applied. Extents read at a shrunken scale would be
// shrunk a second time when multiplied by s.
void GameUI::Layout() {
  sizeChanged(lastScreenWidth, lastScreenHeight);
  eng::Camera* cam = cameraObject.get();
  if (!cam) return;
  Util::FitAspectRatio(14, 10, cam);
  if (!measured_) measure();
  laidOutTextScale_ = eng::Accessibility::hudTextScale();
  // The view's own edges: with bars they lie inside the window.
  centerTopPosition = cam->viewportToWorldPoint({0.5f, 1, 0});
  const float left = cam->viewportToWorldPoint({0, 1, 0}).x;
  const float right = cam->viewportToWorldPoint({1, 1, 0}).x;
  const float m = Util::isTV() ? 1.5f : 0.05f;
  viewWidth_ = right - left;
  // Measured at the base scale, with the texts at the player's size.
  for (HudItem* item : {&score_, &ship_, &health_, &level_, &options_}) item->scaleBy(1);
  fitScoreLabel();
  for (HudItem* item : {&score_, &ship_, &health_, &level_}) item->takeInDrawing();

  if (!optionsButton) eng::Log::error("optionsButton is null");
  // One row: ship and hull on the left, score in the middle, level and options
  // on the right. A view too narrow for it shrinks the whole row.
  // The margins keep their size: three on each side (edge, between the two items, to the score).
  const float sides = std::max(ship_.width() + health_.width(), level_.width() + options_.width());
  // The wider side is counted twice because the score stays in the middle of the view. With sides
  // of 5 and 3, a score 4 wide and margins of 0.05, the row needs 14, so a view 10.8 wide gives s
  // = (10.8 - 0.3) / 14 = 0.75. The clamp at 1 means a wide view never enlarges the row.
  const float needed = 2 * sides + score_.width();
  const float s = needed > 0 ? std::clamp((right - left - 6 * m) / needed, 0.0f, 1.0f) : 1;
  for (HudItem* item : {&score_, &ship_, &health_, &level_, &options_}) item->scaleBy(s);

  centerTopPosition.y -= m + s * std::max(score_.height(), options_.height()) / 2;
  const float y = centerTopPosition.y;
  score_.placeCentre(centerTopPosition.x, y, s);
  // Options is placed before level, and ship before health, because the second of each pair is set
  // against the first one's new edge.
  options_.placeRight(right - m, y, s);
  level_.placeRight(options_.leftEdge(s) - m, y, s);
  ship_.placeLeft(left + m, y, s);
  health_.placeLeft(ship_.rightEdge(s) + m, y, s);
  publishHudShare(*cam, y, s);

  if (eng::SceneObject* help = eng::World::find("HelpPopup")) {
    const eng::Vec3 p = help->transform().position();
    help->transform().setPosition({0, p.y, p.z});
    if (auto* c = help->getComponent<eng::Collider2D>()) c->setEnabled(false);
  }
}

// Takes the lowest point of the bar and the row and turns it into a fraction of the view's height.
// Viewport y is 1 at the top, so a lowest point at 0.88 publishes 0.12. With neither bar nor items
// the lowest point stays at the top and the share is 0.
void GameUI::publishHudShare(const eng::Camera& cam, float rowY, float rowScale) {
  const float top = cam.viewportToWorldPoint({0.5f, 1, 0}).y;
  float bottom = top;
  // The bar hangs from the view's top whenever its own layout runs; its height is all it takes.
  if (eng::SceneObject* bar = eng::World::find("TopBar")) bottom = top - sizeOf(bar, false).y;
  for (const HudItem* item : {&score_, &ship_, &health_, &level_, &options_})
    if (item->object) bottom = std::min(bottom, rowY - rowScale * item->height() / 2);
  ScreenBounds::hudShare = std::clamp(1 - cam.worldToViewportPoint({0, bottom, 0}).y, 0.0f, 1.0f);
}

// ---- top bar --------------------------------------------------------------------------

void TopBar::onCreate() {
  keypad = eng::World::find("KeypadButtons");
  topBar = eng::World::find("TopBar");
}

// Layout comes first because it finds the score text; SetScore does nothing until that is known.
void TopBar::onStart() {
  Layout();
  SetScore(0);
}

void TopBar::onUpdate() {
  if (eng::Screen::width() != lastScreenWidth || eng::Screen::height() != lastScreenHeight) Layout();
}

void TopBar::Layout() {
  sizeChanged(lastScreenWidth, lastScreenHeight);
  eng::Camera* cam = guiCamera();
  if (cam) Util::FitAspectRatio(14, 10, cam);
  if (cam && topBar) {
    centerTopPosition = cam->viewportToWorldPoint({0.5f, 1, 0});
    const float left = cam->viewportToWorldPoint({0, 1, 0}).x;
    const float right = cam->viewportToWorldPoint({1, 1, 0}).x;
    const float bottom = cam->viewportToWorldPoint({1, 0, 0}).y;
    // The bar spans the view at any aspect; its collider only gives its size
    // and must not take the presses meant for the buttons on it.
    if (!barMeasured_) {
      // The bar's scale and width are taken once, before it is stretched, so each resize starts
      // from the same base. A bar 14 wide in a view 21 wide gets 1.5 times its base x scale, while
      // its height stays the same.
      barMeasured_ = true;
      barScale_ = topBar->transform().localScale();
      barWidth_ = sizeOf(topBar.get()).x;
    }
    if (barWidth_ > 0) {
      const float stretch = (right - left) / barWidth_;
      topBar->transform().setLocalScale({barScale_.x * stretch, barScale_.y, barScale_.z});
    }
    const eng::Vec2 bar = sizeOf(topBar.get());
    // The bar's centre goes half its height below the view's top, which puts its upper edge on the
    // view's edge.
    placeAt(topBar.get(), centerTopPosition.x, centerTopPosition.y - bar.y / 2);
    const float barX = topBar->transform().position().x;
    if (eng::SceneObject* score = topBar->findChild("ScoreStat")) {
      const eng::Vec3 p = score->transform().localPosition();
      score->transform().setLocalPosition({right - barX - sizeOf(score, false).x / 2, p.y, 1});
    }
    const float g = Util::isTV() ? 1.5f : 0;
    if (eng::SceneObject* options = topBar->findChild("OptionsButton")) {
      const eng::Vec3 p = options->transform().localPosition();
      options->transform().setLocalPosition({g + (left - barX) + sizeOf(options, false).x / 2, p.y, 1});
    }
    if (eng::SceneObject* text = topBar->find("ScoreStat/ScoreStatText")) {
      scoreTextMesh = text->getComponent<eng::TextMesh>();
      scoreTextMeshOriginalScale = text->transform().localScale();
    }
    if (keypad) {
      const eng::Vec3 p = keypad->transform().position();
      keypad->transform().setPosition({right, bottom, p.z});
    }
  }
  // Only the first pass reports: a resize must not start the level again.
  if (!reported_) {
    // This stands outside the camera and bar check, so the event goes out even if neither was
    // found.
    reported_ = true;
    GameEventManager::TriggerMonoStartedEvent(&object());
  }
}

void TopBar::SetScore(int score) {
  if (!scoreTextMesh) return;
  scoreTextMesh->text = fmt::format("{:03}", score);
  eng::SceneObject* o = &scoreTextMesh->object();
  eng::Tween::stopAll(o);
  const eng::Vec3 s = scoreTextMeshOriginalScale;
  eng::Tween::scaleToXY(o, {s.x * 1.05f, s.y * 1.05f}, 0.25f).loop(eng::LoopType::PingPong);
  scoreTextMesh->color = {0, 1, 0, 1};
  // Drops the timer of an earlier score change, which would otherwise end this pulse before its
  // 0.75 seconds are over.
  cancelInvoke("ZoomOutScore");
  invoke("ZoomOutScore", 0.75f);
}

void TopBar::ZoomOutScore() {
  if (!scoreTextMesh) return;
  eng::SceneObject* o = &scoreTextMesh->object();
  // The looping pulse has to stop before the text is eased back, or both tweens would drive the
  // same scale.
  eng::Tween::stopAll(o);
  scoreTextMesh->color = eng::Color::white();
  eng::Tween::scaleTo(o, scoreTextMeshOriginalScale, 0.05f);
}

}  // namespace starlane
