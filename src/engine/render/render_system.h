#pragma once
// The rendering module's runtime: the screen, the cameras and renderers of the running scenes,
// the animation and particle steps, the visibility pass and the frame's draw list.
//
// Frame hooks: animations advance after the routines (step 7); particles move and visibility
// calls go out in the visibility step (9), which also opens the interface pass; render() builds
// the draw list (cameras by depth, each clearing its rectangle, then its renderers by sorting
// layer, order, distance and creation) and hands it to the backend. Without a backend nothing is
// drawn and everything else runs the same.

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/gui.h"
#include "engine/render/screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Animator;
class Camera;
class ComponentRegistry;
class LegacyAnimation;
class ParticleSystem;
class RenderBackend;
class Renderer;

// Registration in creation order; removal leaves a hole until the next compaction.
template <class T>
class SlotList {
 public:
  void add(T* item, std::size_t& slot) {
    slot = items_.size();
    items_.push_back(item);
  }
  void remove(T* item, std::size_t slot) {
    if (slot < items_.size() && items_[slot] == item) {
      items_[slot] = nullptr;
      dirty_ = true;
    }
  }
  // Calls fn(T*, std::size_t& slotOf) to rewrite the slots after compaction.
  template <class SlotOf>
  void compact(SlotOf slotOf) {
    if (!dirty_) return;
    dirty_ = false;
    std::size_t w = 0;
    for (T* it : items_)
      if (it) {
        slotOf(it) = w;
        items_[w++] = it;
      }
    items_.resize(w);
  }
  const std::vector<T*>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  bool dirty_ = false;
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Screen ---------------------------------------------------------------------
  const ScreenState& screen() const { return screen_; }
  void setScreenSize(int width, int height);
  void setDpi(float dpi) { screen_.dpi = dpi; }
  void setSafeArea(Rect area) { screen_.safeArea = area; }
  // The platform reports the window's state here and listens for the game's requests.
  void setFullscreenState(bool fullscreen) { screen_.fullscreen = fullscreen; }
  void requestFullscreen(bool fullscreen);
  void setFullscreenHandler(std::function<void(bool)> handler) { fullscreenHandler_ = std::move(handler); }

  // Backend (not owned; null draws nothing) ----------------------------------------------
  void setBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }
  // Text metrics from the backend, or the fonts' averages headless.
  Vec2 measureLine(std::string_view font, float pixelSize, std::string_view line) const;
  float lineSkip(std::string_view font, float pixelSize) const;

  // Registries, kept by the components themselves ------------------------------------------
  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);
  // Enabled cameras of active objects by depth, then the order they were enabled in.
  const std::vector<Camera*>& cameras();
  void addRenderer(Renderer& renderer);
  void removeRenderer(Renderer& renderer);
  // A renderer came on: the visibility pass looks at it until it is off and has been
  // reported unseen (pools keep hundreds of renderers that are off).
  void watchRenderer(Renderer& renderer);
  const std::vector<Renderer*>& renderers() const { return renderers_.items(); }
  void addAnimator(Animator& a, std::size_t& slot) { animators_.add(&a, slot); }
  void removeAnimator(Animator& a, std::size_t slot) { animators_.remove(&a, slot); }
  void addLegacy(LegacyAnimation& a, std::size_t& slot) { legacy_.add(&a, slot); }
  void removeLegacy(LegacyAnimation& a, std::size_t slot) { legacy_.remove(&a, slot); }
  void addParticles(ParticleSystem& p, std::size_t& slot) { particles_.add(&p, slot); }
  void removeParticles(ParticleSystem& p, std::size_t slot) { particles_.remove(&p, slot); }

  // Interface pass ---------------------------------------------------------------------------
  GuiContext& gui() { return gui_; }
  void setGuiPointerSource(std::function<GuiPointer()> source) { pointerSource_ = std::move(source); }

  // Frame ------------------------------------------------------------------------------------
  void afterRoutines(float dt, float unscaledDt) override;
  void visibility() override;
  void render() override;
  void endOfFrame() override;
  // The draw list render() sends to the backend.
  void buildFrame(DrawList& out);
  const DrawList& lastFrame() const { return frame_; }

 private:
  void visibilityPass();
  void unwatch(Renderer& renderer);
  void drawCamera(Camera& camera, DrawList& out);

  ScreenState screen_;
  std::function<void(bool)> fullscreenHandler_;
  RenderBackend* backend_ = nullptr;

  std::vector<Camera*> cameraList_;
  std::vector<Camera*> sortedCameras_;
  std::vector<Camera*> drawCameras_;  // render()'s own copy of the list
  SlotList<Renderer> renderers_;
  std::vector<Renderer*> watched_;  // any order: the pass reports in creation order
  SlotList<Animator> animators_;
  SlotList<LegacyAnimation> legacy_;
  SlotList<ParticleSystem> particles_;

  GuiContext gui_;
  std::function<GuiPointer()> pointerSource_;
  float frameDt_ = 0;
  float frameUnscaledDt_ = 0;
  DrawList frame_;
  struct SortItem {
    int layer;
    int order;
    float distance;
    std::uint64_t serial;
    const Renderer* renderer;
  };
  std::vector<SortItem> sortScratch_;
  // The visibility pass's working lists, kept so that a frame allocates nothing.
  struct PassScratch;
  std::unique_ptr<PassScratch> pass_;
};

// The running engine's render system, or null when none is installed.
RenderSystem* renderSystem();

// Adds the render system (once) and registers the rendering components.
RenderSystem& installRender(Engine& engine);
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace eng
