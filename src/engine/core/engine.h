#pragma once
// Engine: the running game's world, clock and frame loop.
//
// Frame order (one tick):
//   1. A finished background load is applied (as in step 10).
//   2. Systems latch this frame's input.
//   3. Before-first-frame steps (onStart) of components that became enabled
//      and active since the last pass, in (execution order, creation order);
//      components started from inside this pass start in the same pass.
//   4. Physics: the scaled frame time is accumulated and consumed in fixed
//      steps of 0.02 s (at most 8 a frame); each step runs onPhysicsStep,
//      then the physics world, which delivers contacts. A time scale of 0
//      runs no steps.
//   5. Frame steps (onUpdate).
//   6. Due deferred calls (invoke), then due routines, in game time.
//   7. Systems' after-routines work (tweens).
//   8. Late steps (onLateUpdate).
//   9. Systems' visibility pass (became visible / invisible), then onGui.
//  10. End of frame: deferred destroys; then a requested scene load (the old
//      scene is disabled and destroyed entirely, then every object of the new
//      one is created and enabled in scene order; their onStart runs in the
//      next tick's step 3); then destroys requested during that creation;
//      then the preference store writes when due.
//
// Lifecycle rules:
//   - onCreate runs the first time an object is active in a live scene (also
//     for disabled components); onEnable right after it for enabled
//     components, and again whenever the component becomes enabled and
//     active. Activation and copying run these before they return.
//   - onStart runs once, in step 3, only while enabled and active.
//   - Only started, enabled components of active objects get frame, physics
//     and late steps; an object waiting to be destroyed gets none.
//   - Disabled components still receive messages, contacts, deferred calls
//     and routines. Inactive objects receive no messages.
//   - Deactivating an object (or destroying it) ends the routines of its
//     subtree; deferred calls survive deactivation and end with the component.
//   - Destroy waits for the end of the frame: onDisable (when enabled), then
//     onDestroy (when onCreate ran), then the memory is freed and every Ref to
//     the object reads as absent.

#include "engine/core/class_state.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class PrefStore;
class TemplateLibrary;

// Modules (physics, rendering, input, tweens, audio) hook into the frame here.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void beginFrame(float /*unscaledDt*/) {}
  virtual void physicsStep(float /*step*/) {}
  virtual void afterRoutines(float /*dt*/, float /*unscaledDt*/) {}
  virtual void visibility() {}
  virtual void endOfFrame() {}
  virtual void render() {}
  // An object of a live scene is about to be freed.
  virtual void objectDestroyed(SceneObject& /*object*/) {}
};

struct TimeState {
  double time = 0;             // game time since start
  double unscaledTime = 0;
  double realtime = 0;         // real seconds since start-up
  float deltaTime = 0;         // this frame's game time
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double sceneLoadTime = 0;
  std::uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inPhysicsStep = false;
  double physicsAccumulator = 0;
};

// A background scene load.
struct AsyncLoad {
  float progress = 0;  // 0..1; stops at 0.9 until activation is allowed
  bool isDone = false;
  bool allowSceneActivation = true;
};

struct EngineConfig {
  std::string assetDir;  // empty: Engine::defaultAssetDir()
  std::string prefsPath; // empty: the player's data folder
  std::uint32_t seed = 1;
  bool headless = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine. One exists at a time.
  static Engine& current();
  static Engine* currentOrNull();

  // The asset folder of engines configured without one, and of loaders that run with no engine.
  // The application sets it from where the binary is; test programs to the checkout's assets.
  // "assets" (relative to the working directory) until set.
  static void setDefaultAssetDir(std::string dir);
  static const std::string& defaultAssetDir();

  const EngineConfig& config() const { return config_; }
  std::string assetPath(std::string_view relative) const;

  // One frame of `dt` seconds of real time.
  void tick(float dt);
  // Draws the frame through the systems (no-op headless without a renderer).
  void render();

  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  PrefStore& prefs() { return *prefs_; }
  Scheduler& scheduler() { return scheduler_; }
  ComponentRegistry& registry() { return registry_; }
  TemplateLibrary& templates() { return *templates_; }

  // Real time and UTC come from the platform; tests inject their own.
  void setRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }
  void setUtcClock(std::function<std::int64_t()> clockMs) { utcClock_ = std::move(clockMs); }
  std::int64_t utcNowMs() const;

  // Systems ------------------------------------------------------------------
  template <class T>
  T* addSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    systemLookups_.clear();
    return raw;
  }
  // Components ask for their system many times a frame, so each type's answer
  // is remembered (found by address, not by a cast through every system).
  template <class T>
  T* system() const {
    const void* key = &systemKey<T>;
    for (const auto& [k, found] : systemLookups_)
      if (k == key) return static_cast<T*>(found);
    T* found = nullptr;
    for (const auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    systemLookups_.emplace_back(key, found);
    return found;
  }

  // Scenes -------------------------------------------------------------------
  using SceneBuilder = std::function<void(Scene&)>;
  void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  // Reads assets/scenes/build.json (a list of scene names).
  bool loadBuildList();
  // A scene made by code instead of a file (tests, tools).
  void registerScene(const std::string& name, SceneBuilder builder);
  // Loads replace the running scenes at the end of the frame.
  bool loadScene(std::string_view name, bool additive = false);
  bool loadScene(int buildIndex, bool additive = false);
  void reloadScene();
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  // Loads at once, outside a frame (start-up and tests).
  bool loadSceneNow(std::string_view name, bool additive = false);
  // A scene whose file cannot be used at all is not loaded: the running scenes stay. The last such
  // failure since takeSceneLoadFailure() (empty when none), for the frame loop to report.
  std::string takeSceneLoadFailure() { return std::exchange(sceneLoadFailure_, {}); }
  Scene* activeScene() const;
  std::vector<Scene*> scenes() const;
  Scene& persistentScene();
  int buildIndexOf(std::string_view name) const;

  // Objects ------------------------------------------------------------------
  // A new empty, active object at the root of the active scene.
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  // Copies a template or a live object. The copy's root is named with
  // "(Clone)" appended, is placed at `position` (world) and runs its creation
  // and enable steps before this returns.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* instantiate(const SceneObject& original, Vec3 position, Vec3 euler, SceneObject* parent = nullptr);
  // A copy that is not part of any scene yet (fields copied, name kept).
  static std::unique_ptr<SceneObject> duplicate(const SceneObject& original);
  void destroy(SceneObject* object, float delaySeconds = 0);
  void destroy(Component* component);
  void dontDestroyOnLoad(SceneObject* object);

  // Lookups among active objects of the running scenes.
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    T* found = nullptr;
    forEachActiveObject([&](SceneObject* o) {
      if (!found) found = o->getComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachActiveObject([&](SceneObject* o) {
      for (T* t : o->getComponents<T>()) out.push_back(t);
    });
    return out;
  }
  // To every active object of the running scenes.
  void sendToAll(std::string_view message, const Arg& arg = {});
  template <class Fn>
  void forEachActiveObject(Fn&& fn) const {
    for (Scene* s : scenes())
      s->forEachObject([&](SceneObject* o) {
        if (o->activeInHierarchy() && !o->destroyPending()) fn(o);
      });
  }

  // Application notifications --------------------------------------------------
  void appPause(bool paused);
  void appFocus(bool focused);
  void appQuit();
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Called by SceneObject and Component --------------------------------------
  void objectActivated(SceneObject& object);
  void objectDeactivated(SceneObject& object);
  void componentAdded(Component& component);
  void componentEnabledChanged(Component& component);
  std::uint64_t nextSerial() { return ++serial_; }
  // The last serial handed out: it moves whenever a component is made.
  std::uint64_t lastSerial() const { return serial_; }

 private:
  struct PendingLoad {
    std::string name;
    bool additive = false;
  };
  struct AsyncState {
    std::string name;
    std::shared_ptr<AsyncLoad> handle;
    std::unique_ptr<Scene> staged;
  };
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double due;
  };

  void create(Component& c);
  void queueStart(Component& c);
  void runStarts();
  template <class Fn>
  void forEachRunning(int pass, Fn&& hook);
  void compactLists();
  void processDestroys();
  void destroyNow(SceneObject& object);
  void disableSubtree(SceneObject& object);
  void destroySubtree(SceneObject& object);
  void retire(Component& c);
  std::unique_ptr<Scene> buildScene(const std::string& name);
  void activateScene(std::unique_ptr<Scene> scene, bool additive);
  void unloadScene(Scene& scene);
  void applyLoad(const PendingLoad& load);

  EngineConfig config_;
  TimeState time_;
  RandomGenerator random_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<TemplateLibrary> templates_;
  Scheduler scheduler_;
  ComponentRegistry registry_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  template <class T>
  static constexpr char systemKey = 0;  // one address per system type
  mutable std::vector<std::pair<const void*, void*>> systemLookups_;
  std::function<double()> realClock_;
  std::function<std::int64_t()> utcClock_;

  std::vector<std::string> buildList_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the persistent scene
  Scene* activeScene_ = nullptr;
  std::vector<PendingLoad> pendingLoads_;
  std::unique_ptr<AsyncState> async_;

  // Created components, one list per frame pass (physics, frame, late, interface) holding only
  // the classes that take that pass, each by execution order then creation.
  static constexpr int kPasses = 4;
  std::map<int, std::vector<Component*>> running_[kPasses];
  bool listsDirty_ = false;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::uint64_t serial_ = 0;
  bool quitRequested_ = false;
  std::string sceneLoadFailure_;
  bool inTick_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace eng
