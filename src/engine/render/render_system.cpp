/*
 * Runs the rendering side of a frame: steps the animations, simulates particles, tells objects
 * when they come into or go out of view, and builds the draw list for the backend. afterRoutines()
 * stores the frame times that visibility() later gives the particles, so it has to run first. The
 * visibility pass and the cameras' drawing share one list of watched renderers, which spares both
 * a walk over those that are off. endOfFrame() closes the holes that removals leave in the
 * registries.
 */
#include "engine/render/render_system.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

#include <algorithm>

namespace eng {

// Null when there is no current engine or it has no render system, so callers test the result.
RenderSystem* renderSystem() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<RenderSystem>() : nullptr;
}

// Working lists of the visibility pass, kept between frames so their storage is reused. Changes
// and targets are held as Refs because a handler may destroy what they point to.
struct RenderSystem::PassScratch {
  struct Change {
    Ref<Renderer> renderer;
    bool visible;
  };
  std::vector<Camera::View> views;
  std::vector<Change> changes;
  std::vector<Ref<Component>> targets;
};

RenderSystem::RenderSystem() : pass_(std::make_unique<PassScratch>()) {}
// Defined here because the unique_ptr needs the full PassScratch to delete it.
RenderSystem::~RenderSystem() = default;

// The serial moves only when the size really changes, so comparing it is enough to notice a
// resize.
void RenderSystem::setScreenSize(int width, int height) {
  if (width == screen_.width && height == screen_.height) return;
  screen_.width = width;
  screen_.height = height;
  ++screen_.sizeSerial;
}

// With a handler set, the fullscreen flag is left untouched here.
void RenderSystem::requestFullscreen(bool fullscreen) {
  if (fullscreenHandler_)
    fullscreenHandler_(fullscreen);
  else
    screen_.fullscreen = fullscreen;
}

Vec2 RenderSystem::measureLine(std::string_view font, float pixelSize, std::string_view line) const {
  return backend_ ? backend_->measureLine(font, pixelSize, line) : approximateLineSize(font, pixelSize, line);
}

float RenderSystem::lineSkip(std::string_view font, float pixelSize) const {
  return backend_ ? backend_->lineSkip(font, pixelSize) : approximateLineSkip(pixelSize);
}

// ---- registries ------------------------------------------------------------------

void RenderSystem::addCamera(Camera& camera) {
  if (std::find(cameraList_.begin(), cameraList_.end(), &camera) == cameraList_.end()) cameraList_.push_back(&camera);
}

void RenderSystem::removeCamera(Camera& camera) { std::erase(cameraList_, &camera); }

// Rebuilt on each call into one member, so the returned reference shows the latest call's result.
// Cameras of equal depth keep the order they were added in.
const std::vector<Camera*>& RenderSystem::cameras() {
  sortedCameras_.clear();
  for (Camera* c : cameraList_)
    if (c->isActiveAndEnabled()) sortedCameras_.push_back(c);
  std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return sortedCameras_;
}

void RenderSystem::addRenderer(Renderer& renderer) {
  renderers_.add(&renderer, renderer.visibilityState().slot);
}

void RenderSystem::removeRenderer(Renderer& renderer) {
  renderers_.remove(&renderer, renderer.visibilityState().slot);
  unwatch(renderer);
}

void RenderSystem::watchRenderer(Renderer& renderer) {
  Renderer::VisibilityState& st = renderer.visibilityState();
  if (st.watched) return;
  st.watched = true;
  st.watchSlot = watched_.size();
  watched_.push_back(&renderer);
}

// Removes in constant time by moving the last entry into the gap: taking A out of [A, B, C] leaves
// [C, B], and C's watchSlot becomes 0. The list order therefore means nothing.
void RenderSystem::unwatch(Renderer& renderer) {
  Renderer::VisibilityState& st = renderer.visibilityState();
  if (!st.watched) return;
  st.watched = false;
  Renderer* last = watched_.back();
  watched_[st.watchSlot] = last;
  last->visibilityState().watchSlot = st.watchSlot;
  watched_.pop_back();
}

// ---- frame -------------------------------------------------------------------------

namespace {
// Steps a registry that the step itself may grow (new objects) or punch holes in (destroys).
template <class T, class Fn>
void forEachLive(const SlotList<T>& list, Fn&& fn) {
  // The count is taken once, so objects added during the step wait for the next one. The item is
  // fetched afresh each time, because growth may move the storage.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i)
    if (T* item = list.items()[i]) fn(*item);
}
}  // namespace

void RenderSystem::afterRoutines(float dt, float unscaledDt) {
  frameDt_ = dt;
  frameUnscaledDt_ = unscaledDt;
  forEachLive(animators_, [&](Animator& a) {
    if (a.isOn()) a.advance(a.unscaledTime ? unscaledDt : dt);
  });
  forEachLive(legacy_, [&](LegacyAnimation& a) {
    if (a.isOn()) a.advance(dt);
  });
}

void RenderSystem::visibility() {
  // Particles move before the pass, so visibility is judged on this frame's bounds.
  forEachLive(particles_, [&](ParticleSystem& p) {
    if (p.object().activeInHierarchy() && !p.object().destroyPending())
      p.simulate(p.unscaledTime ? frameUnscaledDt_ : frameDt_);
  });
  visibilityPass();
  gui_.beginFrame(pointerSource_ ? pointerSource_() : GuiPointer{}, screen_.width, screen_.height);
}

// Works in two phases: first it settles each watched renderer's visibility and collects the
// changes, then it calls the handlers. `reported` holds what was last settled for the object to
// hear, so an entry is made only when the new result differs from it.
void RenderSystem::visibilityPass() {
  std::vector<Camera::View>& views = pass_->views;
  views.clear();
  for (const Camera* c : cameras()) views.push_back(c->view());
  std::vector<PassScratch::Change>& changes = pass_->changes;
  changes.clear();
  // Only renderers that are on, or were seen and owe their "invisible": the rest
  // would come out unseen and unreported anyway.
  for (std::size_t i = 0; i < watched_.size();) {
    Renderer* r = watched_[i];
    Renderer::VisibilityState& st = r->visibilityState();
    const bool on = r->isOn();
    // Nobody would hear of it or read it: no bounds. It stays fresh, so that a first
    // isVisible() works it out on the spot.
    if (on && !st.reported && !st.asked && !r->object().hearsVisibility()) {
      ++i;
      continue;
    }
    bool visible = false;
    if (on && r->hasContent()) {
      const Bounds b = r->bounds();
      const int layer = r->object().layer();
      for (const Camera::View& v : views)
        if (v.sees(b, layer)) {
          visible = true;
          break;
        }
      // Asked last, of the seen only: it walks up to the scene.
      visible = visible && r->object().isLive();
    }
    st.visible = visible;
    st.fresh = false;
    if (visible && !st.reported) {
      st.reported = true;
      changes.push_back({r, true});
    } else if (!visible && st.reported) {
      st.reported = false;
      // An object that went inactive (or is on its way out) hears nothing.
      if (r->object().activeInHierarchy() && !r->object().destroyPending()) changes.push_back({r, false});
    }
    // unwatch() moves the last entry into place i, so i stays as it is and that entry comes next.
    if (!on && !st.reported) {
      unwatch(*r);  // its onEnable brings it back
      continue;
    }
    ++i;
  }
  // The order objects hear in is the order the renderers were made in.
  std::sort(changes.begin(), changes.end(), [](const PassScratch::Change& a, const PassScratch::Change& b) {
    return a.renderer->visibilityState().slot < b.renderer->visibilityState().slot;
  });
  // Handlers run after the pass: they may move, hide or destroy anything.
  std::vector<Ref<Component>>& targets = pass_->targets;
  for (PassScratch::Change& ch : changes) {
    // An earlier handler may have destroyed this renderer or switched its object off, so both are
    // checked again.
    Renderer* r = ch.renderer.get();
    if (!r) continue;
    SceneObject& o = r->object();
    if (!o.activeInHierarchy() || o.destroyPending()) continue;
    targets.clear();
    // The components are copied first, since a handler may add or remove some while the calls go
    // round.
    for (std::size_t i = 0; i < o.componentCount(); ++i) targets.emplace_back(o.component(i));
    for (auto& t : targets) {
      Component* c = t.get();
      if (!c || c->lifecycle().destroyPending || !o.activeInHierarchy()) continue;
      if (ch.visible)
        c->onBecameVisible();
      else
        c->onBecameInvisible();
    }
  }
  changes.clear();
  targets.clear();
}

// Draws one camera's view: clips to its rectangle, sets up the world-to-pixel mapping, then culls,
// sorts and draws the renderers.
void RenderSystem::drawCamera(Camera& cam, DrawList& out) {
  const Rect px = cam.pixelRect();
  if (px.w <= 0 || px.h <= 0) return;
  const float H = static_cast<float>(screen_.height);
  // The camera's rectangle counts y from the bottom, the draw list from the top: on a 600-pixel
  // screen, y 0 with height 150 becomes a top edge of 450.
  const Rect tl{px.x, H - (px.y + px.h), px.w, px.h};
  out.clip(tl);
  if (cam.clearFlags == CameraClear::SolidColor) out.clear(tl, cam.backgroundColor);

  const Transform& t = cam.transform();
  const Vec3 pos = t.position(), right = t.right(), up = t.up();
  // The cross product of right and up, used below to measure depth.
  const Vec3 forward{right.y * up.z - right.z * up.y, right.z * up.x - right.x * up.z, right.x * up.y - right.y * up.x};
  const float halfH = cam.orthographicSize, halfW = cam.orthographicSize * cam.aspect();
  if (halfH <= 0 || halfW <= 0) return;
  DrawContext ctx;
  ctx.list = &out;
  ctx.camera = &cam;
  // Pixels per world unit: 800 pixels across a half width of 4 units give 100.
  const float sx = 0.5f * tl.w / halfW, sy = 0.5f * tl.h / halfH;
  ctx.m00 = sx * right.x;
  ctx.m01 = sx * right.y;
  // The offsets put the camera's own position at the centre of its rectangle. The y row is negated
  // because screen y grows downwards.
  ctx.tx = tl.x + 0.5f * tl.w - sx * (right.x * pos.x + right.y * pos.y);
  ctx.m10 = -sy * up.x;
  ctx.m11 = -sy * up.y;
  ctx.ty = tl.y + 0.5f * tl.h + sy * (up.x * pos.x + up.y * pos.y);
  ctx.pixelsPerUnit = sy;
  ctx.viewRotation = -t.eulerAngles().z;

  sortScratch_.clear();
  const Camera::View view = cam.view();
  // Every renderer that can be seen is on, so it is on the visibility pass's list (pools keep
  // hundreds that are off). The sort below is total, so the list's order does not matter.
  for (const Renderer* r : watched_) {
    if (!r->canBeSeen()) continue;
    const Bounds b = r->bounds();
    if (!view.sees(b, r->object().layer())) continue;
    // Depth is measured along forward, not as straight-line distance, so objects side by side on a
    // plane facing the camera tie and fall back to creation order.
    sortScratch_.push_back({r->sortingLayerOrder(), r->sortingOrder, Vec3::dot(b.center - pos, forward),
                            r->lifecycle().serial, r});
  }
  // Back to front: sorting layer, order in layer, then the farther first, then creation.
  std::sort(sortScratch_.begin(), sortScratch_.end(), [](const SortItem& a, const SortItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.serial < b.serial;
  });
  for (const SortItem& item : sortScratch_) item.renderer->draw(ctx);
}

void RenderSystem::buildFrame(DrawList& out) {
  out.reset(screen_.width, screen_.height);
  const Rect whole{0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
  out.clip({});
  // Black goes down first, so that parts of the screen no camera clears don't keep old pixels.
  out.clear(whole, Color::black());
  drawCameras_ = cameras();  // a copy: nothing drawn may change the list, but cameras() rebuilds it
  for (Camera* c : drawCameras_) drawCamera(*c, out);
  // The interface pass draws over every camera, unclipped.
  out.clip({});
  const DrawList& g = gui_.drawList();
  const auto vertexBase = static_cast<std::uint32_t>(out.vertices.size());
  const auto textBase = static_cast<std::uint32_t>(out.texts.size());
  out.vertices.insert(out.vertices.end(), g.vertices.begin(), g.vertices.end());
  out.texts.insert(out.texts.end(), g.texts.begin(), g.texts.end());
  // The interface's commands index its own arrays, so they are shifted past what the cameras
  // added: with 400 vertices already there, first 8 becomes 408. Each command is a copy, which
  // leaves the interface's list unchanged.
  for (DrawCommand c : g.commands) {
    if (c.kind == DrawCommand::Kind::Quads) c.first += vertexBase;
    if (c.kind == DrawCommand::Kind::Text) c.first += textBase;
    out.commands.push_back(c);
  }
}

// Without a backend no frame is built at all; visibility is still worked out, as that happens
// elsewhere.
void RenderSystem::render() {
  if (!backend_) return;
  buildFrame(frame_);
  backend_->draw(frame_);
}

// Compacting moves entries, so each lambda shows where an item keeps its slot for the new place to
// be written. watched_ needs none of this, as unwatch() leaves no holes.
void RenderSystem::endOfFrame() {
  renderers_.compact([](Renderer* r) -> std::size_t& { return r->visibilityState().slot; });
  animators_.compact([](Animator* a) -> std::size_t& { return a->renderSlot(); });
  legacy_.compact([](LegacyAnimation* a) -> std::size_t& { return a->renderSlot(); });
  particles_.compact([](ParticleSystem* p) -> std::size_t& { return p->renderSlot(); });
}

// ---- installation ------------------------------------------------------------------------

void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<Camera>();
  registry.add<SpriteRenderer>();
  registry.add<TextMesh>();
  registry.add<ParticleSystem>();
  registry.add<Animator>();
  registry.add<LegacyAnimation>();
}

// A repeated call returns the system already installed instead of adding a second.
RenderSystem& installRender(Engine& engine) {
  RenderSystem* rs = engine.system<RenderSystem>();
  if (!rs) rs = engine.addSystem(std::make_unique<RenderSystem>());
  registerRenderComponents(engine.registry());
  return *rs;
}

}  // namespace eng
