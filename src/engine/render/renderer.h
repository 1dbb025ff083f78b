#pragma once
// Base of everything that draws: sorting, the material, and visibility to cameras.
//
// Visibility is worked out by the render system after the late steps of every frame, with the
// same rules whether or not anything is drawn: a renderer is visible while it is enabled, its
// object is active, it has something to draw, and some enabled camera's culling mask holds the
// object's layer and its view and clip range overlap the bounds. Then:
//   - onBecameVisible goes to every component of the object when the renderer turns visible to
//     some camera after being visible to none (a renderer never seen sends nothing);
//   - onBecameInvisible when it turns visible to none after being visible to some; disabling a
//     visible renderer counts, but an object that went inactive receives nothing (it starts
//     unseen again when it comes back).
// isVisible() reads the last pass; a renderer enabled since then works it out on the spot, so
// a newly made object knows before its first frame step. The pass leaves out renderers whose
// object has no component that hears the two hooks and that nobody has asked isVisible() of
// (most of a level's tiles and props): asked, one works it out on the spot and joins the pass.

#include "engine/core/component.h"
#include "engine/render/material.h"

#include <string>

namespace eng {

class Camera;
class DrawList;
class RenderSystem;

// What a renderer needs to put itself into one camera's part of the frame.
struct DrawContext {
  DrawList* list = nullptr;
  const Camera* camera = nullptr;
  // World x, y to screen pixels (top-left origin): p' = (m00 x + m01 y + tx, m10 x + m11 y + ty).
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
  float pixelsPerUnit = 100;  // screen pixels per world unit
  float viewRotation = 0;     // degrees the view is turned on screen

  Vec2 toPixels(Vec3 world) const { return {m00 * world.x + m01 * world.y + tx, m10 * world.x + m11 * world.y + ty}; }
};

class Renderer : public Component {
  STARLANE_COMPONENT(Renderer, Component)
 public:
  Renderer();  // out of line: many member initialisers
  static void declareFields(FieldList& f);

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  Material& material() { return material_; }
  const Material& material() const { return material_; }

  // World-space box around what it draws.
  virtual Bounds bounds() const = 0;
  // Whether there is anything to draw (a sprite, some text, live particles).
  virtual bool hasContent() const = 0;
  virtual void draw(DrawContext& ctx) const = 0;

  // Visible to any camera (see above).
  bool isVisible() const;
  bool isVisibleFrom(const Camera& camera) const;
  // The conditions without the cameras: enabled, active, something to draw.
  bool canBeSeen() const;

  void onCreate() final;
  void onEnable() final;
  void onDisable() final;
  void onDestroy() final;

  // Render system bookkeeping.
  struct VisibilityState {
    bool visible = false;   // as of the last pass
    bool reported = false;  // the object was last told "visible"
    bool fresh = true;      // enabled since the last pass
    bool watched = false;   // in the render system's list of renderers the pass looks at
    mutable bool asked = false;  // isVisible() was called: the pass keeps it up to date
    std::size_t slot = 0;
    std::size_t watchSlot = 0;
  };
  VisibilityState& visibilityState() { return vis_; }
  int sortingLayerOrder() const;

 protected:
  // Hooks for derived renderers (the lifecycle hooks above are taken).
  virtual void onRendererCreate() {}
  virtual void onRendererEnable() {}
  virtual void onRendererDisable() {}
  virtual void onRendererDestroy() {}

  Material material_;

 private:
  VisibilityState vis_;
  mutable std::string cachedLayerName_;
  mutable int cachedLayerOrder_ = 0;
  mutable bool layerCached_ = false;
};

}  // namespace eng
