/*
 * Draws debug controls and answers from the pointer state within the same call, so callers keep
 * their own values. beginFrame() comes before a frame's controls: it empties the draw list and
 * restarts the numbering. interact() numbers controls in call order and tracks the pressed one
 * across frames by that number. The static Gui functions forward to the render system's context
 * and draw nothing without one.
 */
#include "engine/render/gui.h"

#include "engine/render/render_system.h"

namespace eng {

void GuiContext::beginFrame(GuiPointer pointer, int screenWidth, int screenHeight) {
  list_.reset(screenWidth, screenHeight);
  // Saved before pointer_ is overwritten: comparing the two frames is what shows a press or a
  // release.
  wasHeld_ = pointer_.held;
  pointer_ = pointer;
  // A control is recognised by its place in the call order, so adding or dropping an earlier
  // control while the pointer is held moves the press to another one.
  nextId_ = 0;
  nextName_.clear();
  // In the release frame wasHeld_ is still true, so the active control survives long enough to
  // report its click. One not called in that frame is forgotten here a frame later.
  if (!pointer_.held && !wasHeld_) activeId_ = -1;
}

GuiContext::Interaction GuiContext::interact(const Rect& r) {
  // The number is taken whether or not the pointer is near, so numbering does not depend on the
  // pointer.
  const int id = nextId_++;
  // The name belongs to this control alone; clearing it keeps the next one from inheriting it.
  std::string name = std::move(nextName_);
  nextName_.clear();
  Interaction i;
  i.hover = r.contains(pointer_.position);
  const bool pressedNow = pointer_.held && !wasHeld_;
  const bool releasedNow = !pointer_.held && wasHeld_;
  // Where controls overlap, the last one called takes over the press. An unnamed control sets the
  // pressed name to empty.
  if (pressedNow && i.hover) {
    activeId_ = id;
    pressedName_ = name;
  }
  // Stays true while the pointer is held, even after it slides off the control.
  i.pressed = activeId_ == id && pointer_.held;
  if (releasedNow && activeId_ == id) {
    // Press over the control and release elsewhere gives no click, though the control still stops
    // being active.
    i.clicked = i.hover;
    activeId_ = -1;
  }
  return i;
}

void GuiContext::panel(const Rect& r, Color fill) {
  list_.rect(r, fill);
  // A one-pixel border, as four thin rectangles.
  list_.rect({r.x, r.y, r.w, 1}, borderColor);
  // The borders lie inside the rectangle: with y = 10 and h = 20 the bottom line is at 29. They
  // come after the fill so that they stay visible over it.
  list_.rect({r.x, r.y + r.h - 1, r.w, 1}, borderColor);
  list_.rect({r.x, r.y, 1, r.h}, borderColor);
  list_.rect({r.x + r.w - 1, r.y, 1, r.h}, borderColor);
}

void GuiContext::centredText(const Rect& r, std::string_view text, TextAlignment align) {
  if (text.empty()) return;
  TextDraw t;
  t.text = std::string(text);
  t.font = "DejaVuSans";
  t.pixelSize = static_cast<float>(fontSize);
  t.color = textColor;
  t.alignment = align;
  if (align == TextAlignment::Left) {
    t.anchor = TextAnchor::MiddleLeft;
    t.position = {r.x + 4, r.y + r.h * 0.5f};
  } else {
    t.anchor = TextAnchor::MiddleCenter;
    t.position = r.center();
  }
  list_.text(std::move(t));
}

void GuiContext::box(const Rect& r, std::string_view text) {
  // At font size 14 the title is centred in a strip 22.4 pixels high.
  panel(r, panelColor);
  // A box's title sits at its top, as debug panels expect.
  if (!text.empty()) centredText({r.x, r.y, r.w, static_cast<float>(fontSize) * 1.6f}, text);
}

void GuiContext::label(const Rect& r, std::string_view text) { centredText(r, text, TextAlignment::Left); }

bool GuiContext::button(const Rect& r, std::string_view text) {
  // Comes before the drawing because the fill colour depends on it; held wins over hover.
  Interaction i = interact(r);
  panel(r, i.pressed ? accentColor : i.hover ? hotColor : panelColor);
  centredText(r, text);
  return i.clicked;
}

bool GuiContext::button(const Rect& r, const SpriteRef& image) {
  Interaction i = interact(r);
  panel(r, i.pressed ? accentColor : i.hover ? hotColor : panelColor);
  // The two-pixel inset leaves the one-pixel border uncovered.
  this->image({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, image);
  return i.clicked;
}

void GuiContext::image(const Rect& r, const SpriteRef& image, Color tint) {
  if (!image) return;
  const Sprite& s = *image;
  // The smaller ratio makes both sides fit: a 32 x 16 sprite in a 100 x 100 area gets k = 3.125,
  // so it is drawn 100 x 50, moved down 25.
  float k = std::min(r.w / s.rect().w, r.h / s.rect().h);
  float w = s.rect().w * k, h = s.rect().h * k;
  float x = r.x + (r.w - w) * 0.5f, y = r.y + (r.h - h) * 0.5f;
  const SpriteSource& src = s.source();
  // Texture coordinates are fractions of the whole source image, so the sprite's rectangle is
  // divided by the source size.
  float u0 = s.rect().x / src.width, v0 = s.rect().y / src.height;
  float u1 = (s.rect().x + s.rect().w) / src.width, v1 = (s.rect().y + s.rect().h) / src.height;
  const Vertex v[4] = {{{x, y}, {u0, v0}, tint},
                       {{x + w, y}, {u1, v0}, tint},
                       {{x + w, y + h}, {u1, v1}, tint},
                       {{x, y + h}, {u0, v1}, tint}};
  // The drawn scale picks the density: 3.125 gives level 4, four pixels per native pixel.
  list_.quad({&src, densityLevelFor(k)}, BlendMode::Alpha, v);
}

bool GuiContext::toggle(const Rect& r, bool value, std::string_view text) {
  // The whole rectangle takes the click, text included, not just the check square.
  Interaction i = interact(r);
  float side = std::min(r.h, 16.0f);
  Rect check{r.x + 2, r.y + (r.h - side) * 0.5f, side, side};
  panel(check, i.hover ? hotColor : panelColor);
  if (value) list_.rect({check.x + 4, check.y + 4, check.w - 8, check.h - 8}, accentColor);
  centredText({check.x + side + 2, r.y, r.w - side - 4, r.h}, text, TextAlignment::Left);
  // The new value is returned, not stored, so the caller has to assign it.
  return i.clicked ? !value : value;
}

namespace {
GuiContext* context() {
  RenderSystem* rs = renderSystem();
  return rs ? &rs->gui() : nullptr;
}
}  // namespace

void Gui::box(const Rect& r, std::string_view text) {
  if (GuiContext* g = context()) g->box(r, text);
}
void Gui::label(const Rect& r, std::string_view text) {
  if (GuiContext* g = context()) g->label(r, text);
}
bool Gui::button(const Rect& r, std::string_view text) {
  GuiContext* g = context();
  return g && g->button(r, text);
}
bool Gui::button(const Rect& r, const SpriteRef& image) {
  GuiContext* g = context();
  return g && g->button(r, image);
}
bool Gui::toggle(const Rect& r, bool value, std::string_view text) {
  GuiContext* g = context();
  // Without a context the value comes back unchanged, so a caller assigning the result loses
  // nothing.
  return g ? g->toggle(r, value, text) : value;
}
void Gui::fill(const Rect& r, Color color) {
  if (GuiContext* g = context()) g->fill(r, color);
}
void Gui::text(TextDraw draw) {
  if (GuiContext* g = context()) g->text(std::move(draw));
}
void Gui::image(const Rect& r, const SpriteRef& image, Color tint) {
  if (GuiContext* g = context()) g->image(r, image, tint);
}
void Gui::setNextControlName(std::string_view name) {
  if (GuiContext* g = context()) g->setNextControlName(name);
}

}  // namespace eng
