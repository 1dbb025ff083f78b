#pragma once
// A small immediate-mode interface for debug overlays, called from onGui(). Rectangles are pixels
// from the top-left corner of the screen. A button reports a click in the frame the pointer is
// released over it after being pressed over it.

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

#include <string>
#include <string_view>
#include <utility>

namespace eng {

// Where the pointer is, in pixels from the top-left corner, and whether it is held.
struct GuiPointer {
  Vec2 position{-1, -1};
  bool held = false;
};

class GuiContext {
 public:
  void beginFrame(GuiPointer pointer, int screenWidth, int screenHeight);
  const DrawList& drawList() const { return list_; }

  void box(const Rect& r, std::string_view text);
  void label(const Rect& r, std::string_view text);
  bool button(const Rect& r, std::string_view text);
  bool button(const Rect& r, const SpriteRef& image);
  bool toggle(const Rect& r, bool value, std::string_view text);
  // Plain drawing, for screens laid out in code.
  void fill(const Rect& r, Color color) { list_.rect(r, color); }
  void text(TextDraw draw) { list_.text(std::move(draw)); }
  // The sprite fitted inside r, keeping its shape, centred.
  void image(const Rect& r, const SpriteRef& image, Color tint = Color::white());
  void setNextControlName(std::string_view name) { nextName_ = name; }
  // Name of the control the pointer last pressed ("" when unnamed or none).
  const std::string& pressedControlName() const { return pressedName_; }

  int fontSize = 14;
  Color textColor{0.933f, 0.965f, 1, 1};
  Color panelColor{0.051f, 0.078f, 0.188f, 0.85f};
  Color borderColor{0.624f, 0.769f, 1, 1};
  Color hotColor{0.102f, 0.145f, 0.314f, 0.95f};
  Color accentColor{0.373f, 0.843f, 1, 1};

 private:
  // The interaction state of the next control: hovered, held on it, clicked this frame.
  struct Interaction {
    bool hover = false;
    bool pressed = false;
    bool clicked = false;
  };
  Interaction interact(const Rect& r);
  void panel(const Rect& r, Color fill);
  void centredText(const Rect& r, std::string_view text, TextAlignment align = TextAlignment::Center);

  DrawList list_;
  GuiPointer pointer_;
  bool wasHeld_ = false;
  int nextId_ = 0;
  int activeId_ = -1;  // the control pressed and not yet released
  std::string nextName_;
  std::string pressedName_;
};

// The running engine's interface pass.
class Gui {
 public:
  static void box(const Rect& r, std::string_view text = {});
  static void label(const Rect& r, std::string_view text);
  static bool button(const Rect& r, std::string_view text);
  static bool button(const Rect& r, const SpriteRef& image);
  static bool toggle(const Rect& r, bool value, std::string_view text);
  static void fill(const Rect& r, Color color);
  static void text(TextDraw draw);
  static void image(const Rect& r, const SpriteRef& image, Color tint = Color::white());
  static void setNextControlName(std::string_view name);
};

}  // namespace eng
