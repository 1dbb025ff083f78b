/*
 * Runs timed changes of object transforms and of plain values. A factory call fills a shared
 * TweenState and hands it to the engine's TweenSystem, returning a handle whose setters edit that
 * same state. Each pass counts down the delay, reads the start value, applies the eased value and
 * fires the callbacks. Stopping only sets a flag; flagged entries are erased when no pass is
 * walking the list, because callbacks may add or stop tweens in the middle of one.
 */
#include "engine/motion/tween.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace eng {

namespace detail {

// Owned jointly by the system's list and the handles, so a handle can still read the last values
// after the system has dropped the tween. Once `ended` is set, nothing sets it back.
struct TweenState {
  enum class Kind { Move, Scale, Punch, Rotate, Float, Int, Color };
  struct Message {
    Ref<SceneObject> target;
    std::string method;
  };
  using Values = std::array<float, 4>;

  Kind kind = Kind::Float;
  Ref<SceneObject> object;
  // Four slots hold a vector, a colour or a single number in slot 0. For a punch, `from` is the
  // resting scale and `to` the amount added on top of it.
  Values from{}, to{}, current{};
  unsigned axes = 0b111;    // which of x, y, z a transform tween writes
  bool relative = false;    // moveBy, rotateBy: `to` holds the offset until the start
  bool fromPreset = false;  // scaleFrom: both ends were fixed when it was made
  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;  // into the current leg
  // Last curve output, which Back and Elastic can take outside 0..1; a punch stores its plain
  // progress here.
  float eased = 0;
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  bool realTime = false;
  bool localSpace = false;
  bool started = false;
  bool reverse = false;  // on the way back of a ping-pong
  bool ended = false;

  Message updateMessage, completeMessage;
  std::function<void()> updateFn, completeFn;
  std::function<void(float)> floatFn;
  std::function<void(int)> intFn;
  std::function<void(Color)> colorFn;

  bool isTransform() const {
    return kind == Kind::Move || kind == Kind::Scale || kind == Kind::Punch || kind == Kind::Rotate;
  }
  // Kinds that write the same transform property fight; punches write the scale.
  int channel() const {
    switch (kind) {
      case Kind::Move:
        return 0;
      case Kind::Scale:
      case Kind::Punch:
        return 1;
      case Kind::Rotate:
        return 2;
      default:
        // Value tweens write no transform property, so they never share a channel with a transform
        // tween.
        return -1;
    }
  }
  // A callback may capture a handle to its own tween, and the state would then keep itself alive;
  // emptying the slots breaks that circle.
  void clearCallbacks() {
    updateFn = nullptr;
    completeFn = nullptr;
    floatFn = nullptr;
    intFn = nullptr;
    colorFn = nullptr;
  }
};

}  // namespace detail

using detail::TweenState;
using Kind = TweenState::Kind;

namespace {

TweenState::Values toValues(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 toVec3(const TweenState::Values& v) { return {v[0], v[1], v[2]}; }
TweenState::Values toValues(Color c) { return {c.r, c.g, c.b, c.a}; }
Color toColor(const TweenState::Values& v) { return {v[0], v[1], v[2], v[3]}; }

// Frame times summed in single precision miss a round duration by a hair;
// this keeps "30 frames of 1/60 s" a full half second.
constexpr float kEndSlack = 1e-5f;

float nonNegative(float seconds) { return seconds > 0 ? seconds : 0.0f; }  // NaN too

// Three wobbles, each about a tenth of the one before, exactly zero at both ends.
float punchCurve(float u) {
  // In float the sine of 6 pi is not exactly zero; returning early puts the scale back precisely
  // where it began.
  if (u <= 0.0f || u >= 1.0f) return 0.0f;
  return std::exp2(-10.0f * u) * std::sin(u * 6.0f * kPi);
}

Vec3 readPosition(const Transform& tr, bool local) { return local ? tr.localPosition() : tr.position(); }
void writePosition(Transform& tr, bool local, Vec3 p) {
  if (local)
    tr.setLocalPosition(p);
  else
    tr.setPosition(p);
}
Vec3 readEuler(const Transform& tr, bool local) { return local ? tr.localEulerAngles() : tr.eulerAngles(); }
void writeEuler(Transform& tr, bool local, Vec3 e) {
  if (local)
    tr.setLocalEulerAngles(e);
  else
    tr.setEulerAngles(e);
}

// Writes the masked axes of the interpolated vector into `current`.
Vec3 blendAxes(Vec3 current, const TweenState& t, float e) {
  // Axes outside the mask keep the value they have now, so an x tween and a y tween can run on one
  // object. With mask 0b001, from.x 0, to.x 4 and e 0.5, a current (1, 7, 2) becomes (2, 7, 2).
  float c[3] = {current.x, current.y, current.z};
  for (int a = 0; a < 3; ++a)
    if (t.axes & (1u << a)) c[a] = lerp(t.from[a], t.to[a], e);
  return {c[0], c[1], c[2]};
}

// Sets the tween's value for progress s (0..1) through the current leg.
void apply(TweenState& t, SceneObject& o, float s) {
  // The way back mirrors progress before easing, so it retraces the same curve: s = 0.25 is
  // evaluated at 0.75.
  float u = t.reverse ? 1.0f - s : s;
  t.eased = t.kind == Kind::Punch ? u : evaluate(t.ease, u);
  const float e = t.eased;
  Transform& tr = o.transform();
  switch (t.kind) {
    case Kind::Move:
      writePosition(tr, t.localSpace, blendAxes(readPosition(tr, t.localSpace), t, e));
      break;
    case Kind::Scale:
      tr.setLocalScale(blendAxes(tr.localScale(), t, e));
      break;
    case Kind::Punch:
      // Computed from the stored start scale, not the current one, so offsets do not pile up from
      // frame to frame.
      tr.setLocalScale(toVec3(t.from) + toVec3(t.to) * punchCurve(u));
      break;
    case Kind::Rotate:
      writeEuler(tr, t.localSpace, blendAxes(readEuler(tr, t.localSpace), t, e));
      break;
    case Kind::Float:
    case Kind::Int:
    case Kind::Color:
      // Value kinds touch no transform; the result waits in `current` for fireUpdate() and the
      // handle's getters.
      for (std::size_t i = 0; i < t.current.size(); ++i) t.current[i] = lerp(t.from[i], t.to[i], e);
      break;
  }
}

// Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundedInt(float v) { return static_cast<int>(std::lround(v)); }

// Order is the plain callback, the typed callback, then the message; a stop in either callback
// holds back whatever comes after it.
void fireUpdate(TweenState& t) {
  // Copies, so a callback may replace its own slot while it runs.
  if (auto fn = t.updateFn) fn();
  if (t.ended) return;  // stopped by the callback
  switch (t.kind) {
    case Kind::Float:
      if (auto fn = t.floatFn) fn(t.current[0]);
      break;
    case Kind::Int:
      if (auto fn = t.intFn) fn(roundedInt(t.current[0]));
      break;
    case Kind::Color:
      if (auto fn = t.colorFn) fn(toColor(t.current));
      break;
    default:
      break;
  }
  if (t.ended || t.updateMessage.method.empty()) return;
  SceneObject* target = t.updateMessage.target.get();
  if (!target) return;
  // Only float and int tweens put a value in the message; for the other kinds the argument stays
  // as constructed.
  Arg arg;
  if (t.kind == Kind::Float) arg = t.current[0];
  if (t.kind == Kind::Int) arg = roundedInt(t.current[0]);
  // The receiver may call onUpdate() on this tween and replace the stored name while the message
  // is being sent, so a copy is passed.
  std::string method = t.updateMessage.method;
  target->sendMessage(method, arg);
}

// Runs at the end of each leg of a loop as well as at the final end. On the final call `ended` is
// already set, so the flag cannot decide here whether the message goes out.
void fireComplete(TweenState& t) {
  if (auto fn = t.completeFn) fn();
  if (t.completeMessage.method.empty()) return;
  if (SceneObject* target = t.completeMessage.target.get()) {
    std::string method = t.completeMessage.method;
    target->sendMessage(method);
  }
}

TweenSystem* installedSystem() {
  Engine* e = Engine::currentOrNull();
  TweenSystem* s = e ? e->system<TweenSystem>() : nullptr;
  if (!s) Log::error("Tween: no tween system in the running engine (installMotion was not called)");
  return s;
}

// Returns null when there is no object, after a warning that names the calling function through
// `what`. A negative or NaN duration becomes 0.
std::shared_ptr<TweenState> makeState(SceneObject* object, Kind kind, float seconds, const char* what) {
  if (!object) {
    Log::warning("Tween::{}: no object to tween", what);
    return nullptr;
  }
  auto t = std::make_shared<TweenState>();
  t->kind = kind;
  t->object.reset(object);
  t->duration = nonNegative(seconds);
  return t;
}

// A null state or a missing system gives an empty handle, on which the setters do nothing, so
// callers can chain them without checking.
TweenHandle submit(std::shared_ptr<TweenState> t) {
  if (!t) return {};
  TweenSystem* s = installedSystem();
  if (!s) return {};
  return s->add(std::move(t));
}

// Leaves `from` unset: begin() reads it from the object when the delay is over.
TweenHandle transformTween(SceneObject* o, Kind kind, Vec3 to, unsigned axes, bool relative, float seconds,
                           const char* what) {
  auto t = makeState(o, kind, seconds, what);
  if (!t) return {};
  t->to = toValues(to);
  t->axes = axes;
  t->relative = relative;
  return submit(std::move(t));
}

TweenHandle valueTween(SceneObject* owner, Kind kind, TweenState::Values from, TweenState::Values to,
                       float seconds) {
  auto t = makeState(owner, kind, seconds, "value");
  if (!t) return {};
  t->from = from;
  t->to = to;
  // Lets a handle read the start value before the first step has run.
  t->current = from;
  return submit(std::move(t));
}

}  // namespace

// ---- TweenHandle -----------------------------------------------------------------

TweenState* TweenHandle::live() const { return state_ && !state_->ended ? state_.get() : nullptr; }

// Like the other setters it goes through live(), so an empty or ended handle is left unchanged.
// Changing the curve in mid-run takes effect at the next step, where the value may jump.
TweenHandle& TweenHandle::ease(Ease ease) {
  if (auto* t = live()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
  if (auto* t = live(); t && !t->started) t->delayLeft = nonNegative(seconds);
  return *this;
}

// Setting None on a running loop lets the current leg finish and ends there; on the way back of a
// ping-pong that is the start value.
TweenHandle& TweenHandle::loop(LoopType type) {
  if (auto* t = live()) t->loop = type;
  return *this;
}

TweenHandle& TweenHandle::ignoreTimeScale(bool ignore) {
  if (auto* t = live()) t->realTime = ignore;
  return *this;
}

TweenHandle& TweenHandle::local(bool local) {
  // The start was read in the other space; switching now would jump.
  if (auto* t = live(); t && !t->started) t->localSpace = local;
  return *this;
}

// A null target stands for the tween's own object, which is what the overload without a target
// relies on.
TweenHandle& TweenHandle::onUpdate(SceneObject* target, std::string_view method) {
  if (auto* t = live())
    t->updateMessage = {target ? Ref<SceneObject>(target) : t->object, std::string(method)};
  return *this;
}

TweenHandle& TweenHandle::onUpdate(std::string_view method) { return onUpdate(nullptr, method); }

TweenHandle& TweenHandle::onComplete(SceneObject* target, std::string_view method) {
  if (auto* t = live())
    t->completeMessage = {target ? Ref<SceneObject>(target) : t->object, std::string(method)};
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::string_view method) { return onComplete(nullptr, method); }

TweenHandle& TweenHandle::onUpdate(std::function<void()> fn) {
  if (auto* t = live()) t->updateFn = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (auto* t = live()) t->completeFn = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::onFloat(std::function<void(float)> fn) {
  if (auto* t = live()) {
    if (t->kind == Kind::Float)
      t->floatFn = std::move(fn);
    else
      Log::warning("Tween: onFloat on a tween that is not a float value tween; ignored");
  }
  return *this;
}

TweenHandle& TweenHandle::onInt(std::function<void(int)> fn) {
  if (auto* t = live()) {
    if (t->kind == Kind::Int)
      t->intFn = std::move(fn);
    else
      Log::warning("Tween: onInt on a tween that is not an int value tween; ignored");
  }
  return *this;
}

TweenHandle& TweenHandle::onColor(std::function<void(Color)> fn) {
  if (auto* t = live()) {
    if (t->kind == Kind::Color)
      t->colorFn = std::move(fn);
    else
      Log::warning("Tween: onColor on a tween that is not a colour value tween; ignored");
  }
  return *this;
}

// A tween still waiting out its delay counts as running.
bool TweenHandle::running() const { return live() && state_->object; }

void TweenHandle::stop() {
  // The system drops it at its next pass.
  if (auto* t = live()) t->ended = true;
}

// The getters also read an ended state, so the final value remains available.
float TweenHandle::progress() const { return state_ ? state_->eased : 0.0f; }
float TweenHandle::floatValue() const { return state_ ? state_->current[0] : 0.0f; }
int TweenHandle::intValue() const { return state_ ? roundedInt(state_->current[0]) : 0; }
Color TweenHandle::colorValue() const { return state_ ? toColor(state_->current) : Color{}; }

// ---- TweenSystem -----------------------------------------------------------------

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::add(std::shared_ptr<TweenState> state) {
  tweens_.push_back(state);
  return TweenHandle(std::move(state));
}

void TweenSystem::afterRoutines(float dt, float unscaledDt) {
  // While this is set, objectDestroyed() and stopAll() only flag tweens; erasing entries would
  // shift the indexes the loop below is using.
  inPass_ = true;
  // Tweens made by callbacks during the pass wait for the next one.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A callback may add a tween and make the vector reallocate, so the loop goes by index and
    // holds its own pointer to the state.
    std::shared_ptr<TweenState> t = tweens_[i];
    if (!t->ended) advance(*t, dt, unscaledDt);
  }
  inPass_ = false;
  compact();
}

// Moves one tween forward by one frame, through as many legs as the step covers. The object is
// looked up afresh because callbacks can destroy it.
void TweenSystem::advance(TweenState& t, float dt, float unscaledDt) {
  SceneObject* o = t.object.get();
  // A tween whose object is gone ends without its completion callbacks.
  if (!o || o->destroyPending()) {
    t.ended = true;
    return;
  }
  // An inactive object pauses its tween, delay included, and the missed time is not made up.
  if (!o->activeInHierarchy()) return;
  float step = t.realTime ? unscaledDt : dt;
  if (!(step > 0)) return;

  if (!t.started) {
    t.delayLeft -= step;
    if (t.delayLeft > 0) return;
    // Time beyond the delay goes into the first leg: a delay of 0.05 s and a step of 0.08 s leave
    // 0.03 s. Without a delay the whole step carries over.
    step = -t.delayLeft;
    t.delayLeft = 0;
    begin(t, *o);
  }

  t.elapsed += step;
  // One step can finish several legs. A loop of 0.1 s given 0.25 s completes twice and goes on
  // with 0.05 s, while the update callbacks fire once, after the loop.
  while (t.elapsed + kEndSlack >= t.duration) {
    // A duration of zero counts as no loop, since subtracting it would never bring `elapsed` down.
    if (t.loop == LoopType::None || t.duration <= 0) {
      apply(t, *o, 1.0f);
      fireUpdate(t);
      if (t.ended) return;  // stopped from its own update: no completion
      // Set before the callbacks, so that they find the tween over: running() is false and a new
      // tween can be made in its place.
      t.ended = true;
      fireComplete(t);
      return;
    }
    // The slack can close a leg slightly early, which would leave a small negative time.
    t.elapsed = std::max(0.0f, t.elapsed - t.duration);
    // The leg's exact end value is in place before the completion callbacks look at it. The
    // direction flips only afterwards, for the next leg.
    apply(t, *o, 1.0f);
    if (t.loop == LoopType::PingPong) t.reverse = !t.reverse;
    fireComplete(t);
    o = t.object.get();
    if (t.ended || !o || o->destroyPending()) return;
  }
  // Only positive durations get here; a zero one has returned inside the loop.
  apply(t, *o, t.elapsed / t.duration);
  fireUpdate(t);
}

// Fixes both ends at the first step after the delay, so a delayed tween sets out from wherever the
// object is by then.
void TweenSystem::begin(TweenState& t, SceneObject& o) {
  Transform& tr = o.transform();
  switch (t.kind) {
    case Kind::Move: {
      Vec3 p = readPosition(tr, t.localSpace);
      t.from = toValues(p);
      // The offset becomes an absolute target: a start of (1, 2, 0) and an offset of (3, 0, 0)
      // give (4, 2, 0).
      if (t.relative) t.to = toValues(p + toVec3(t.to));
      break;
    }
    case Kind::Scale:
      // scaleFrom has stored both ends already; reading the scale here would replace its chosen
      // start.
      if (!t.fromPreset) t.from = toValues(tr.localScale());
      break;
    case Kind::Punch:
      t.from = toValues(tr.localScale());
      break;
    case Kind::Rotate: {
      Vec3 e = readEuler(tr, t.localSpace);
      t.from = toValues(e);
      // An absolute target is re-expressed as the start plus the wrapped difference, so 350 to 10
      // runs up to 370 instead of back through 180. A relative one keeps its full offset, so 720
      // makes two turns.
      for (int a = 0; a < 3; ++a)
        t.to[a] = t.relative ? t.from[a] + t.to[a] : t.from[a] + wrap180(t.to[a] - t.from[a]);
      break;
    }
    default:
      break;
  }
  if (t.duration <= 0 && t.loop != LoopType::None)
    Log::warning("Tween: a looping tween of \"{}\" has no duration; it runs once", o.name());
  t.started = true;
  // Done at the start and not at creation, so a delayed tween leaves the running one alone until
  // its own turn comes.
  if (t.isTransform()) endConflicts(t);
}

// The tween that starts last wins: earlier ones on the same object and channel end without
// completion if their axes overlap. moveToX and moveToY coexist (0b001 & 0b010 is 0), while moveTo
// ends both.
void TweenSystem::endConflicts(const TweenState& t) {
  for (const auto& other : tweens_) {
    // Tweens still in their delay are passed over; they run this same check when they begin.
    if (other.get() == &t || other->ended || !other->started) continue;
    if (other->channel() != t.channel() || !(other->axes & t.axes)) continue;
    if (other->object.get() != t.object.get()) continue;
    // Only flagged, because this runs while afterRoutines() is walking the list.
    other->ended = true;
  }
}

void TweenSystem::objectDestroyed(SceneObject& object) {
  for (const auto& t : tweens_)
    if (t->object.get() == &object) t->ended = true;
  if (!inPass_) compact();
}

void TweenSystem::stopAll(const SceneObject& object) {
  for (const auto& t : tweens_)
    if (t->object.get() == &object) t->ended = true;
  if (!inPass_) compact();
}

// Includes tweens that are still waiting out their delay.
bool TweenSystem::isTweening(const SceneObject& object) const {
  for (const auto& t : tweens_)
    if (!t->ended && t->object.get() == &object) return true;
  return false;
}

std::size_t TweenSystem::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->ended && t->object; }));
}

void TweenSystem::compact() {
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) {
    if (!t->ended && t->object) return false;
    // Reached also when the object vanished while the flag was unset, so that remaining handles
    // see the tween as over.
    t->ended = true;
    t->clearCallbacks();  // drop what the callbacks hold on to
    return true;
  });
}

// ---- Tween -----------------------------------------------------------------------

TweenHandle Tween::moveTo(SceneObject* o, Vec3 position, float seconds) {
  return transformTween(o, Kind::Move, position, 0b111, false, seconds, "moveTo");
}
TweenHandle Tween::moveToX(SceneObject* o, float x, float seconds) {
  // The zeros for y and z are placeholders; the mask keeps them from being written.
  return transformTween(o, Kind::Move, {x, 0, 0}, 0b001, false, seconds, "moveToX");
}
TweenHandle Tween::moveToY(SceneObject* o, float y, float seconds) {
  return transformTween(o, Kind::Move, {0, y, 0}, 0b010, false, seconds, "moveToY");
}
TweenHandle Tween::moveBy(SceneObject* o, Vec3 offset, float seconds) {
  return transformTween(o, Kind::Move, offset, 0b111, true, seconds, "moveBy");
}
TweenHandle Tween::scaleTo(SceneObject* o, Vec3 scale, float seconds) {
  return transformTween(o, Kind::Scale, scale, 0b111, false, seconds, "scaleTo");
}
TweenHandle Tween::scaleToXY(SceneObject* o, Vec2 scale, float seconds) {
  // Mask 0b011 leaves the z scale as it is.
  return transformTween(o, Kind::Scale, scale, 0b011, false, seconds, "scaleToXY");
}
TweenHandle Tween::scaleFrom(SceneObject* o, Vec3 scale, float seconds) {
  auto t = makeState(o, Kind::Scale, seconds, "scaleFrom");
  if (!t) return {};
  // The present scale has to be saved as the target before the object is set to the start scale.
  // That happens at once, so the object already shows the start scale during a delay.
  t->to = toValues(o->transform().localScale());
  t->from = toValues(scale);
  t->fromPreset = true;
  o->transform().setLocalScale(scale);
  return submit(std::move(t));
}
TweenHandle Tween::punchScale(SceneObject* o, Vec3 amount, float seconds) {
  return transformTween(o, Kind::Punch, amount, 0b111, false, seconds, "punchScale");
}
TweenHandle Tween::rotateTo(SceneObject* o, Vec3 euler, float seconds) {
  return transformTween(o, Kind::Rotate, euler, 0b111, false, seconds, "rotateTo");
}
TweenHandle Tween::rotateBy(SceneObject* o, Vec3 euler, float seconds) {
  return transformTween(o, Kind::Rotate, euler, 0b111, true, seconds, "rotateBy");
}

TweenHandle Tween::value(SceneObject* owner, float from, float to, float seconds) {
  return valueTween(owner, Kind::Float, {from, 0, 0, 0}, {to, 0, 0, 0}, seconds);
}
TweenHandle Tween::value(SceneObject* owner, int from, int to, float seconds) {
  // The ends travel as floats and are rounded again whenever the value is handed out.
  return valueTween(owner, Kind::Int, {static_cast<float>(from), 0, 0, 0}, {static_cast<float>(to), 0, 0, 0},
                    seconds);
}
TweenHandle Tween::value(SceneObject* owner, Color from, Color to, float seconds) {
  return valueTween(owner, Kind::Color, toValues(from), toValues(to), seconds);
}

void Tween::stopAll(SceneObject* object) {
  if (!object) return;
  // Without an engine or a tween system there is nothing to stop, so this returns quietly, whereas
  // creating a tween logs an error.
  if (Engine* e = Engine::currentOrNull())
    if (auto* s = e->system<TweenSystem>()) s->stopAll(*object);
}

bool Tween::isTweening(const SceneObject* object) {
  if (!object) return false;
  Engine* e = Engine::currentOrNull();
  auto* s = e ? e->system<TweenSystem>() : nullptr;
  return s && s->isTweening(*object);
}

}  // namespace eng
