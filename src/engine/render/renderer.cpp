/*
 * Keeps a renderer registered with the render system and works out whether cameras can see it. The
 * final lifecycle hooks do the registering and pass on to the onRenderer hooks, so a derived class
 * is already registered in its create hook and still registered in its destroy hook. The
 * visibility state in vis_ is shared with the render system's pass. Without a render system,
 * registration is skipped.
 */
#include "engine/render/renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"

namespace eng {

Renderer::Renderer() = default;

void Renderer::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("sortingLayerName", &Renderer::sortingLayerName)
      .add("sortingOrder", &Renderer::sortingOrder)
      .add("material", &Renderer::material_);
}

bool Renderer::canBeSeen() const {
  return isActiveAndEnabled() && object().isLive() && hasContent();
}

bool Renderer::isVisibleFrom(const Camera& camera) const {
  return canBeSeen() && camera.isActiveAndEnabled() && camera.sees(bounds(), object().layer());
}

bool Renderer::isVisible() const {
  // Set before the early returns, so asking while the renderer is off counts too.
  vis_.asked = true;
  if (!canBeSeen()) return false;
  if (!vis_.fresh) return vis_.visible;
  RenderSystem* rs = renderSystem();
  if (!rs) return false;
  const Bounds b = bounds();
  for (Camera* c : rs->cameras())
    if (c->view().sees(b, object().layer())) return true;
  return false;
}

int Renderer::sortingLayerOrder() const {
  // The flag is needed because cachedLayerName_ starts empty: an empty sortingLayerName would
  // otherwise match it and return 0 without a lookup.
  if (!layerCached_ || cachedLayerName_ != sortingLayerName) {
    cachedLayerName_ = sortingLayerName;
    cachedLayerOrder_ = SortingLayers::order(sortingLayerName);
    layerCached_ = true;
  }
  return cachedLayerOrder_;
}

void Renderer::onCreate() {
  if (RenderSystem* rs = renderSystem()) rs->addRenderer(*this);
  onRendererCreate();
}

void Renderer::onEnable() {
  vis_.fresh = true;
  if (RenderSystem* rs = renderSystem()) rs->watchRenderer(*this);
  onRendererEnable();
}

void Renderer::onDisable() {
  // An object going inactive is told nothing and starts unseen when it comes back.
  if (!object().activeInHierarchy()) vis_.reported = false;
  onRendererDisable();
}

void Renderer::onDestroy() {
  onRendererDestroy();
  if (RenderSystem* rs = renderSystem()) rs->removeRenderer(*this);
}

}  // namespace eng
