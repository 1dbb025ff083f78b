/*
 * Drives the game frame and owns the scenes, whose components get their lifecycle hooks from here.
 * tick() advances the clock, runs starts, physics, updates, deferred calls, late steps and the
 * interface pass, then carries out queued destroys and scene loads. Activation and destruction
 * share the lifecycle flags, which keep onEnable and onDisable paired, and the running_ lists,
 * from which the frame passes pick their components. destroy() and loadScene() only queue work, so
 * hooks can call them in the middle of a pass. Game code reaches the engine through gCurrent,
 * which tick() and loadSceneNow() set and put back.
 */
#include "engine/core/engine.h"

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_file.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace eng {
namespace {
Engine* gCurrent = nullptr;
std::string& defaultAssetDirSlot() {
  static std::string dir = "assets";
  return dir;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

namespace detail {
double gameTimeNow() { return gCurrent ? gCurrent->time().time : 0.0; }
double realTimeNow() { return gCurrent ? gCurrent->time().realtime : 0.0; }
}  // namespace detail

// The seed is read from config_ because config has already been moved from by then.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  // Engines can nest: the newest becomes current, and the destructor goes back to previous_.
  previous_ = gCurrent;
  gCurrent = this;
  if (config_.assetDir.empty()) config_.assetDir = defaultAssetDir();
  prefs_ = std::make_unique<PrefStore>(config_.prefsPath.empty() ? PrefStore::defaultPath() : config_.prefsPath);
  templates_ = std::make_unique<TemplateLibrary>(*this);
  // The persistent scene must stay the first entry: persistentScene(), createObject() and
  // dontDestroyOnLoad() take it as scenes_[0], and scenes() starts its loop at 1.
  auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent->setPersistent(true);
  persistent->setLive(true);
  scenes_.push_back(std::move(persistent));
}

Engine::~Engine() {
  Engine* prev = gCurrent;
  // Hooks that run during the teardown may call Engine::current(), so it must name this engine
  // even if another one was current.
  gCurrent = this;
  // Newest scenes first, the kept-across-loads scene last.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) unloadScene(**it);
  scenes_.clear();
  activeScene_ = nullptr;
  // The scheduler and the systems outlast the scenes, because destroySubtree() cancels calls in
  // the one and reports to the others. The flush comes after the last onDestroy, so preferences
  // written there are saved.
  templates_.reset();
  scheduler_.clear();
  if (prefs_) prefs_->flush();
  systems_.clear();
  systemLookups_.clear();
  // If this engine was current on entry, the one noted at construction takes over; otherwise the
  // other engine simply stays current.
  gCurrent = prev == this ? previous_ : prev;
}

Engine& Engine::current() {
  if (!gCurrent) {
    Log::error("Engine::current: no engine is running");
    std::abort();
  }
  return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

void Engine::setDefaultAssetDir(std::string dir) { defaultAssetDirSlot() = std::move(dir); }
const std::string& Engine::defaultAssetDir() { return defaultAssetDirSlot(); }

std::string Engine::assetPath(std::string_view relative) const {
  return (std::filesystem::path(config_.assetDir) / std::string(relative)).string();
}

std::int64_t Engine::utcNowMs() const {
  if (utcClock_) return utcClock_();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ---- frame -------------------------------------------------------------------

namespace {
// Pass p holds the classes whose frame hooks have bit 1 << p.
constexpr int kPhysicsPass = 0, kUpdatePass = 1, kLatePass = 2, kGuiPass = 3;
static_assert(1 << kPhysicsPass == ComponentType::kPhysicsStep && 1 << kUpdatePass == ComponentType::kUpdate &&
              1 << kLatePass == ComponentType::kLateUpdate && 1 << kGuiPass == ComponentType::kGui);
}  // namespace

// Runs one hook over the lists of a pass. The length is read before the loop, so components that a
// hook adds to this list wait for the next pass, and access is by index because such an addition
// may move the storage. retire() leaves a null in the slot instead of closing the gap, which keeps
// the remaining indices right while the loop runs.
template <class Fn>
void Engine::forEachRunning(int pass, Fn&& hook) {
  for (auto& [order, list] : running_[pass]) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (!c || !c->lifecycle().started || !c->isOn()) continue;
      hook(*c);
    }
  }
}

void Engine::tick(float dt) {
  Engine* prev = gCurrent;
  // The previous current engine is put back at the end, so ticking one engine from within another
  // leaves the outer one current.
  gCurrent = this;
  inTick_ = true;

  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  // Only deltaTime and time are scaled: with dt 0.02 and a time scale of 0.5, game time moves by
  // 0.01 while unscaledTime moves by 0.02.
  t.deltaTime = dt * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += dt;
  t.realtime = realClock_ ? realClock_() : t.realtime + dt;

  // 1. a background load that may activate
  if (async_) {
    // The scene is built in one tick and activated in a later one at the earliest. Until
    // allowSceneActivation is set, progress rests at 0.9. A failed build also ends with isDone
    // set, so code waiting on the handle does not wait forever.
    if (!async_->staged) {
      async_->staged = buildScene(async_->name);
      async_->handle->progress = 0.9f;
      if (!async_->staged) {
        Log::error("Engine::loadSceneAsync: scene \"{}\" could not be built", async_->name);
        async_->handle->progress = 1;
        async_->handle->isDone = true;
        async_.reset();
      }
    } else if (async_->handle->allowSceneActivation) {
      // The state is moved out first, which empties async_. A hook that calls loadSceneAsync()
      // during the activation then fills a free slot, and its request survives.
      auto state = std::move(async_);
      activateScene(std::move(state->staged), false);
      processDestroys();
      state->handle->progress = 1;
      state->handle->isDone = true;
    }
  }

  // 2. input
  for (auto& s : systems_) s->beginFrame(dt);

  // 3. before-first-frame steps
  runStarts();

  // 4. physics
  if (t.fixedDeltaTime > 0 && t.timeScale > 0) {
    // Game time is saved up and spent in fixed steps. With a step of 0.02 and a deltaTime of 0.05,
    // starting from zero, two steps run and 0.01 carries over. The 1e-7 keeps rounding from
    // delaying a step that is due.
    t.physicsAccumulator += t.deltaTime;
    int steps = 0;
    while (t.physicsAccumulator + 1e-7 >= t.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
      t.physicsAccumulator -= t.fixedDeltaTime;
      ++steps;
      t.inPhysicsStep = true;
      forEachRunning(kPhysicsPass, [](Component& c) { c.onPhysicsStep(); });
      for (auto& s : systems_) s->physicsStep(t.fixedDeltaTime);
      t.inPhysicsStep = false;
    }
    // A long stall must not snowball into ever more steps.
    if (steps == kMaxPhysicsStepsPerFrame) t.physicsAccumulator = 0;
  }

  // 5. frame steps
  forEachRunning(kUpdatePass, [](Component& c) { c.onUpdate(); });

  // 6. deferred calls, then routines
  scheduler_.runDueInvokes(t.time);
  scheduler_.resumeDue(t.time, t.realtime, t.frameCount);

  // 7. tweens
  for (auto& s : systems_) s->afterRoutines(t.deltaTime, dt);

  // 8. late steps
  forEachRunning(kLatePass, [](Component& c) { c.onLateUpdate(); });

  // 9. visibility, then the immediate-mode interface
  for (auto& s : systems_) s->visibility();
  forEachRunning(kGuiPass, [](Component& c) { c.onGui(); });

  // 10. end of frame
  processDestroys();
  while (!pendingLoads_.empty()) {
    // The entry is copied and erased before it is applied, because hooks of the new scene may call
    // loadScene() and grow the vector. Such a request is picked up by this same loop.
    PendingLoad load = pendingLoads_.front();
    pendingLoads_.erase(pendingLoads_.begin());
    applyLoad(load);
    processDestroys();
  }
  for (auto& s : systems_) s->endOfFrame();
  prefs_->endOfFrame(t.realtime);
  // This is the point where slots may move, since no pass is walking the lists.
  compactLists();

  inTick_ = false;
  gCurrent = prev;
}

void Engine::render() {
  for (auto& s : systems_) s->render();
}

// ---- lifecycle -----------------------------------------------------------------

void Engine::create(Component& c) {
  // Puts the component into the list of each pass its class takes part in and notes the slot, so
  // that retire() can find it without a search. Being listed is not enough to run:
  // forEachRunning() also requires started, which runStarts() sets.
  auto& st = c.lifecycle();
  // Set before onCreate, so that a nested activation or setEnabled() from inside that hook does
  // not create the component a second time.
  st.created = true;
  const ComponentType& type = c.type();
  for (int p = 0; p < kPasses; ++p) {
    if (!(type.frameHooks & (1 << p))) continue;
    auto& list = running_[p][type.executionOrder];
    st.runIndex[p] = list.size();
    list.push_back(&c);
  }
  c.onCreate();
}

void Engine::queueStart(Component& c) {
  auto& st = c.lifecycle();
  // At most one entry per component waits in the queue, however often it is switched off and on
  // before its start.
  if (st.started || st.startQueued) return;
  st.startQueued = true;
  startQueue_.emplace_back(&c);
}

// Works in batches until the queue is empty, so components enabled by an onStart get their own
// onStart in the same call. Within a batch the lower execution order goes first and equal orders
// go by serial; a later batch can therefore start an order of -10 after an earlier batch started
// an order of 0.
void Engine::runStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch = std::move(startQueue_);
    startQueue_.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      const Component* x = a.get();
      const Component* y = b.get();
      // Refs whose component is gone sort to the end. Two of them compare as equal, which keeps
      // the ordering valid for the sort.
      if (!x || !y) return x != nullptr && y == nullptr;
      int ox = x->type().executionOrder, oy = y->type().executionOrder;
      return ox != oy ? ox < oy : x->lifecycle().serial < y->lifecycle().serial;
    });
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      auto& st = c->lifecycle();
      // Cleared before the activity test; otherwise queueStart() would refuse the component at its
      // next enable and it would never start.
      st.startQueued = false;
      // A component that went inactive waits for its next enable to queue again.
      if (st.started || !c->isActiveAndEnabled()) continue;
      st.started = true;
      c->onStart();
    }
  }
}

// Wakes an object from the top down: its components in order, with onCreate and onEnable of one
// before the next, then its children. Any hook may switch the object off or free it, so self and
// activeInHierarchy() are tested again after the hooks, and the walk stops if either fails.
void Engine::objectActivated(SceneObject& o) {
  Ref<SceneObject> self(&o);
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    auto& st = c.lifecycle();
    if (st.destroyPending) continue;
    if (!st.created) create(c);
    if (!self || !o.activeInHierarchy()) return;
    // enableCalled is checked here because onCreate may already have caused the enabling, for
    // instance by switching the object off and on.
    if (c.enabled() && !st.enableCalled) {
      st.enableCalled = true;
      c.onEnable();
      queueStart(c);
    }
    if (!self || !o.activeInHierarchy()) return;
  }
  // Hooks may add, move or remove children, so the walk uses Refs taken beforehand. The test on
  // parent() below skips a child that has moved elsewhere in the meantime.
  std::vector<Ref<SceneObject>> kids;
  for (auto& ch : o.children_) kids.emplace_back(ch.get());
  for (auto& k : kids) {
    SceneObject* ch = k.get();
    if (!self || !o.activeInHierarchy()) return;
    if (ch && ch->parent() == &o && ch->activeInHierarchy()) objectActivated(*ch);
  }
}

void Engine::objectDeactivated(SceneObject& o) {
  Ref<SceneObject> self(&o);
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    auto& st = c.lifecycle();
    if (st.enableCalled) {
      // The flag is cleared before the hook, so if onDisable leads back here the hook is not
      // called twice.
      st.enableCalled = false;
      c.onDisable();
      if (!self) return;
    }
    // Routines end when their object goes inactive, but pending invokes are kept, since deferred
    // calls go on running while it is inactive. Disabling only the component, in
    // componentEnabledChanged(), stops neither.
    scheduler_.stopAll(c);
  }
  std::vector<Ref<SceneObject>> kids;
  for (auto& ch : o.children_) kids.emplace_back(ch.get());
  // A child that was switched off itself was not active before, so its subtree has nothing to
  // disable.
  for (auto& k : kids)
    if (SceneObject* ch = k.get(); ch && ch->activeSelf()) objectDeactivated(*ch);
}

void Engine::componentAdded(Component& c) {
  create(c);
  // onCreate may have toggled the component through setEnabled(), which already ran onEnable;
  // testing enableCalled keeps it from running again.
  if (c.enabled() && c.object().activeInHierarchy() && !c.lifecycle().enableCalled) {
    c.lifecycle().enableCalled = true;
    c.onEnable();
    queueStart(c);
  }
}

void Engine::componentEnabledChanged(Component& c) {
  auto& st = c.lifecycle();
  // The choice compares the wanted state with the hooks already run, not with the old flag, so
  // repeated changes from inside a hook still give matching pairs.
  if (c.enabled() && !st.enableCalled && !st.destroyPending) {
    st.enableCalled = true;
    c.onEnable();
    queueStart(c);
  } else if (!c.enabled() && st.enableCalled) {
    st.enableCalled = false;
    c.onDisable();
  }
}

// Cuts the ties that would otherwise point to freed memory: routines, pending calls and the slots
// in the pass lists. It must run before the component is deleted.
void Engine::retire(Component& c) {
  scheduler_.stopAll(c);
  scheduler_.cancelInvokes(c);
  auto& st = c.lifecycle();
  if (st.created) {
    for (int p = 0; p < kPasses; ++p) {
      auto it = running_[p].find(c.type().executionOrder);
      // The pointer is compared because runIndex is 0 for a pass the class does not take part in.
      // Without the test, a component with no onGui would clear slot 0 of the interface pass,
      // which belongs to another.
      if (it != running_[p].end() && st.runIndex[p] < it->second.size() && it->second[st.runIndex[p]] == &c) {
        it->second[st.runIndex[p]] = nullptr;
        listsDirty_ = true;
      }
    }
  }
}

void Engine::compactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  for (int p = 0; p < kPasses; ++p)
    for (auto& [order, list] : running_[p]) {
      // Closes the gaps in place and keeps the order: A, null, B becomes A, B, and the index noted
      // in B changes from 2 to 1. retire() depends on these indices being updated.
      std::size_t w = 0;
      for (std::size_t r = 0; r < list.size(); ++r)
        if (Component* c = list[r]) {
          c->lifecycle().runIndex[p] = w;
          list[w++] = c;
        }
      list.resize(w);
    }
}

// ---- destroy -------------------------------------------------------------------

void Engine::destroy(SceneObject* object, float delaySeconds) {
  if (!object) return;
  // The due time is in game time, so a time scale of 0 holds the destroy back. A waiting object is
  // not yet marked as pending and can be destroyed sooner; processDestroys() then drops the entry
  // because its Ref is empty.
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<SceneObject>(object), time_.time + delaySeconds});
    return;
  }
  // The mark keeps an object from being queued twice and hides it from find() until it is freed.
  if (object->destroyPending()) return;
  object->markDestroyPending();
  destroyQueue_.emplace_back(object);
}

void Engine::destroy(Component* component) {
  if (!component || component->lifecycle().destroyPending) return;
  component->lifecycle().destroyPending = true;
  componentDestroyQueue_.emplace_back(component);
}

void Engine::processDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->object) {
      it = delayedDestroys_.erase(it);
    } else if (it->due <= time_.time + 1e-6) {
      destroy(it->object.get());
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Repeats because onDisable and onDestroy may request further destroys. The queues are moved out
  // before they are walked, so new requests land in fresh vectors instead of the ones being
  // iterated.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      auto& st = c->lifecycle();
      if (st.enableCalled) {
        st.enableCalled = false;
        c->onDisable();
      }
      if (st.created) c->onDestroy();
      // The component must leave the scheduler and the pass lists before erase_if below deletes
      // it.
      retire(*c);
      auto& storage = c->object().componentStorage();
      std::erase_if(storage, [c](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    // The Ref is already empty if the object went with a parent destroyed earlier in the batch.
    for (auto& ref : objs)
      if (SceneObject* o = ref.get()) destroyNow(*o);
  }
}

// Runs over the whole subtree before destroySubtree(), so the first onDestroy comes after the
// onDisable calls of parents and children alike.
void Engine::disableSubtree(SceneObject& o) {
  for (auto& cp : o.components_) {
    Component& c = *cp;
    if (c.lifecycle().enableCalled) {
      c.lifecycle().enableCalled = false;
      c.onDisable();
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) disableSubtree(*o.children_[i]);
}

void Engine::destroySubtree(SceneObject& o) {
  o.markDestroyPending();
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.lifecycle().created) c.onDestroy();
    retire(c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) destroySubtree(*o.children_[i]);
  // Systems hear of children before their parent, at a time when the object and its components are
  // still in memory.
  for (auto& s : systems_) s->objectDestroyed(o);
}

void Engine::destroyNow(SceneObject& o) {
  Ref<SceneObject> self(&o);
  disableSubtree(o);
  if (!self) return;
  destroySubtree(o);
  if (!self) return;
  // detach() hands over ownership from the parent or scene, and the reset frees the whole subtree.
  // The self tests above cover hooks that already caused the object to be freed.
  std::unique_ptr<SceneObject> owned = o.detach();
  owned.reset();
}

// ---- scenes --------------------------------------------------------------------

bool Engine::loadBuildList() {
  std::string path = assetPath("scenes/build.json");
  std::string text, problem;
  if (readRegularFile(path, kMaxDataFileBytes, text, problem) != ReadStatus::Ok) {
    Log::error("Engine::loadBuildList: cannot read {}{}", path, problem.empty() ? "" : ": " + problem);
    return false;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    // Names are gathered in a local list, so a bad entry, which throws, leaves the previous build
    // list in place. With "scenes" holding Menu and Cave, Menu gets index 0 and Cave index 1.
    std::vector<std::string> names;
    for (const auto& n : j.at("scenes")) names.push_back(n.get<std::string>());
    buildList_ = std::move(names);
    return true;
  } catch (const std::exception& e) {
    Log::error("Engine::loadBuildList: {}: {}", path, e.what());
    return false;
  }
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

int Engine::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  // For a name listed twice the first position counts. A scene outside the list is still loadable
  // by name and carries -1.
  return -1;
}

bool Engine::loadScene(std::string_view name, bool additive) {
  std::string n(name);
  std::error_code ec;  // a name too long for a path is no scene, not an exception
  if (!builders_.count(n) && !std::filesystem::exists(assetPath("scenes/" + n + ".json"), ec)) {
    Log::error("Engine::loadScene: no scene named \"{}\"", n);
    return false;
  }
  // True means that the request is queued, not that the scene can be built; tick() builds it at
  // the end of the frame, and until then the current scene keeps running.
  pendingLoads_.push_back({n, additive});
  return true;
}

bool Engine::loadScene(int buildIndex, bool additive) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::error("Engine::loadScene: no scene at build index {}", buildIndex);
    return false;
  }
  return loadScene(buildList_[static_cast<std::size_t>(buildIndex)], additive);
}

void Engine::reloadScene() {
  if (activeScene_) loadScene(activeScene_->name());
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
  auto handle = std::make_shared<AsyncLoad>();
  async_ = std::make_unique<AsyncState>();
  // The name is not checked here: an unknown scene shows up as a logged error in the next tick,
  // with the handle set to done.
  async_->name = std::string(name);
  async_->handle = handle;
  return handle;
}

bool Engine::loadSceneNow(std::string_view name, bool additive) {
  Engine* prev = gCurrent;
  gCurrent = this;
  // Building comes before anything is unloaded, so a scene that cannot be built leaves the running
  // one untouched. Unlike loadScene(), this replaces scenes before it returns, so objects of the
  // old scene may be gone for the caller.
  std::unique_ptr<Scene> s = buildScene(std::string(name));
  bool ok = s != nullptr;
  if (ok) {
    activateScene(std::move(s), additive);
    processDestroys();
  }
  gCurrent = prev;
  return ok;
}

void Engine::applyLoad(const PendingLoad& load) {
  std::unique_ptr<Scene> s = buildScene(load.name);
  if (s) activateScene(std::move(s), load.additive);
}

std::unique_ptr<Scene> Engine::buildScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(name, buildIndexOf(name));
  // A registered builder takes precedence over a scene file of the same name.
  if (auto it = builders_.find(name); it != builders_.end()) {
    it->second(*scene);
    return scene;
  }
  std::string path = assetPath("scenes/" + name + ".json");
  if (std::error_code ec; !std::filesystem::exists(path, ec)) {
    sceneLoadFailure_ = fmt::format("no scene named \"{}\" ({})", name, path);
    Log::error("Engine: {}", sceneLoadFailure_);
    return nullptr;
  }
  if (SceneFile::read(path, *scene, *this) == SceneFile::Result::Failed) {
    sceneLoadFailure_ = fmt::format("scene \"{}\" ({}) cannot be loaded; see the errors above", name, path);
    Log::error("Engine: {}", sceneLoadFailure_);
    return nullptr;
  }
  return scene;
}

void Engine::activateScene(std::unique_ptr<Scene> scene, bool additive) {
  if (!additive) {
    prefs_->flush();
    // The old scene is disabled and destroyed entirely before the new one wakes.
    for (auto& s : scenes_)
      if (!s->persistent()) unloadScene(*s);
    std::erase_if(scenes_, [](const auto& s) { return !s->persistent(); });
    // The scene it pointed to has just been freed; a null here also lets the new scene become the
    // active one below. After an additive load the earlier active scene keeps that role.
    activeScene_ = nullptr;
  }
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  if (!activeScene_) activeScene_ = s;
  time_.sceneLoadTime = time_.time;
  s->setLive(true);
  std::vector<Ref<SceneObject>> roots;
  // The flags of all roots are refreshed before the first one wakes, so an onCreate in the first
  // root can already find() objects under the others. Refs are kept because such a hook may also
  // destroy a later root.
  for (SceneObject* r : s->roots()) {
    r->refreshActiveInHierarchy();
    roots.emplace_back(r);
  }
  for (auto& r : roots)
    if (SceneObject* o = r.get(); o && o->activeInHierarchy() && !o->destroyPending()) objectActivated(*o);
}

void Engine::unloadScene(Scene& scene) {
  std::vector<Ref<SceneObject>> roots;
  for (SceneObject* r : scene.roots()) roots.emplace_back(r);
  // The roots are disabled together, then destroyed together, and freed last. An onDestroy can
  // therefore still reach objects under other roots of the scene.
  for (auto& r : roots)
    if (SceneObject* o = r.get()) disableSubtree(*o);
  for (auto& r : roots)
    if (SceneObject* o = r.get()) destroySubtree(*o);
  scene.setLive(false);
  // Freed when the scene goes; Refs to these objects read as absent from then on.
  while (scene.rootCount() > 0) scene.removeRoot(scene.root(scene.rootCount() - 1)).reset();
}

Scene* Engine::activeScene() const { return activeScene_; }

std::vector<Scene*> Engine::scenes() const {
  std::vector<Scene*> out;
  for (std::size_t i = 1; i < scenes_.size(); ++i)
    if (scenes_[i]->live()) out.push_back(scenes_[i].get());
  // The persistent scene is stored first but listed last, so a path lookup in find() prefers a
  // match in the loaded scenes.
  out.push_back(scenes_[0].get());
  return out;
}

Scene& Engine::persistentScene() { return *scenes_[0]; }

// ---- objects -------------------------------------------------------------------

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  auto o = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = o.get();
  if (parent) {
    parent->addChildQuiet(std::move(o));
  } else {
    // With no active scene, for instance before the first load, new roots go to the persistent
    // scene and so survive later loads.
    Scene* s = activeScene_ ? activeScene_ : scenes_[0].get();
    s->addRoot(std::move(o));
  }
  raw->refreshActiveInHierarchy();
  if (raw->isLive() && raw->activeInHierarchy()) objectActivated(*raw);
  return raw;
}

namespace {
// Copies structure and basic state only, and records which copy belongs to which original in ctx
// and pairs; duplicate() fills in the fields. No hooks run here, and components or children
// already marked for destruction are left out.
std::unique_ptr<SceneObject> copyTree(const SceneObject& src, CopyContext& ctx,
                                      std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto o = std::make_unique<SceneObject>(src.name());
  o->setTag(src.tag());
  o->setLayer(src.layer());
  o->setActiveSelfQuiet(src.activeSelf());
  Transform& t = o->transform();
  t.setLocalPosition(src.transform().localPosition());
  t.setLocalEulerAngles(src.transform().localEulerAngles());
  t.setLocalScale(src.transform().localScale());
  ctx.objects[&src] = o.get();
  for (std::size_t i = 0; i < src.componentCount(); ++i) {
    const Component* sc = src.component(i);
    if (sc->lifecycle().destroyPending) continue;
    std::unique_ptr<Component> dc = sc->type().create();
    dc->attach(o.get(), &sc->type());
    dc->setEnabledQuiet(sc->enabled());
    // Fresh serials are given in tree order, so among copies with equal execution order a parent's
    // components start before its children's.
    if (Engine* e = Engine::currentOrNull()) dc->lifecycle().serial = e->nextSerial();
    ctx.components[sc] = dc.get();
    pairs.emplace_back(sc, dc.get());
    o->componentStorage().push_back(std::move(dc));
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    const SceneObject* sch = src.child(i);
    if (!sch->destroyPending()) o->addChildQuiet(copyTree(*sch, ctx, pairs));
  }
  return o;
}
}  // namespace

std::unique_ptr<SceneObject> Engine::duplicate(const SceneObject& original) {
  CopyContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::unique_ptr<SceneObject> copy = copyTree(original, ctx, pairs);
  // Fields are copied once the whole tree exists, so references into it can be remapped.
  for (auto& [src, dst] : pairs)
    for (const auto& f : src->type().fields.fields()) f.copy(*src, *dst, ctx);
  copy->refreshActiveInHierarchy();
  return copy;
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
  return instantiate(original, original.transform().localPosition(), original.transform().localEulerAngles(),
                     parent);
}

SceneObject* Engine::instantiate(const SceneObject& original, Vec3 position, Vec3 euler, SceneObject* parent) {
  std::unique_ptr<SceneObject> copy = duplicate(original);
  // Suffixes add up: a copy of "Rock" is "Rock(Clone)", and a copy of that is
  // "Rock(Clone)(Clone)".
  copy->setName(original.name() + "(Clone)");
  SceneObject* raw = copy.get();
  if (parent) {
    parent->addChildQuiet(std::move(copy));
  } else {
    Scene* s = activeScene_ ? activeScene_ : scenes_[0].get();
    s->addRoot(std::move(copy));
  }
  // Placed after joining its parent or scene and before activation, so onCreate and onEnable
  // already see the final position.
  raw->transform().setPosition(position);
  raw->transform().setEulerAngles(euler);
  raw->refreshActiveInHierarchy();
  if (raw->isLive() && raw->activeInHierarchy()) objectActivated(*raw);
  return raw;
}

void Engine::dontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  // The whole tree moves, so passing a child also keeps its root and siblings. No hooks are called
  // here, and an object already in the persistent scene is left alone.
  SceneObject* root = object->root();
  Scene* s = root->scene();
  if (!s || s->persistent()) return;
  std::unique_ptr<SceneObject> owned = s->removeRoot(root);
  if (owned) scenes_[0]->addRoot(std::move(owned));
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
  std::string_view path = nameOrPath;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // "Level/Door/Knob" looks for "Door/Knob" under roots named "Level" and tries the next such root
  // if that fails. Without an inner slash, as in "Knob" or "/Knob", the name is compared with
  // active objects at any depth.
  std::size_t slash = path.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = path.substr(0, slash);
    for (Scene* s : scenes())
      for (SceneObject* r : s->roots())
        if (r->name() == rootName) {
          SceneObject* o = r->find(path.substr(slash + 1));
          if (o && o->activeInHierarchy() && !o->destroyPending()) return o;
        }
    return nullptr;
  }
  SceneObject* found = nullptr;
  forEachActiveObject([&](SceneObject* o) {
    // The callback has no way to end the walk, so the test on found keeps the first match.
    if (!found && o->name() == path) found = o;
  });
  return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  forEachActiveObject([&](SceneObject* o) {
    if (!found && o->compareTag(tag)) found = o;
  });
  return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachActiveObject([&](SceneObject* o) {
    if (o->compareTag(tag)) out.push_back(o);
  });
  return out;
}

void Engine::sendToAll(std::string_view message, const Arg& arg) {
  // Targets are collected before the first message, so objects spawned by a handler do not get it,
  // and those freed by one are skipped.
  std::vector<Ref<SceneObject>> targets;
  forEachActiveObject([&](SceneObject* o) { targets.emplace_back(o); });
  for (auto& t : targets)
    if (SceneObject* o = t.get()) o->sendMessage(message, arg);
}

// ---- application notifications -------------------------------------------------

namespace {
template <class Fn>
void forEachCreated(Engine& e, Fn&& fn) {
  std::vector<Ref<Component>> targets;
  e.forEachActiveObject([&](SceneObject* o) {
    for (std::size_t i = 0; i < o->componentCount(); ++i)
      if (o->component(i)->lifecycle().created) targets.emplace_back(o->component(i));
  });
  for (auto& t : targets)
    if (Component* c = t.get()) fn(*c);
}
}  // namespace

void Engine::appPause(bool paused) {
  if (paused) prefs_->flush();
  forEachCreated(*this, [&](Component& c) { c.onAppPause(paused); });
}

void Engine::appFocus(bool focused) {
  if (!focused) prefs_->flush();
  forEachCreated(*this, [&](Component& c) { c.onAppFocus(focused); });
}

void Engine::appQuit() {
  forEachCreated(*this, [](Component& c) { c.onAppQuit(); });
  // Flushed after the hooks, so preferences written in onAppQuit reach the disk.
  prefs_->flush();
  quitRequested_ = true;
}

}  // namespace eng
