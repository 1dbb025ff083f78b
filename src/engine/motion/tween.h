#pragma once
// Tweens: a property of a scene object (position, scale, rotation) or a plain
// value (int, float, colour) eased from a start to an end over a duration.
//
//   Tween::moveTo(board, {0, 0, z}, 0.5f).ease(Ease::InOutBack).ignoreTimeScale();
//   Tween::value(counter, 0, 250, 2.0f).onUpdate("OnCount").onComplete("OnCounted");
//
// Rules the game relies on:
//   - Tweens advance once a frame, after the routines. A tween made inside the
//     tween pass (from a callback) first advances in the next frame.
//   - Game time by default, so they hold while the time scale is 0;
//     ignoreTimeScale() runs them on real frame time.
//   - Start values are read when the delay is over, so a tween started from a
//     completion callback carries on from where the last one ended. scaleFrom
//     is the exception: the object takes the "from" scale at once.
//   - A tween holds (its delay too) while its object is inactive, and ends
//     quietly, without callbacks, once its object is destroyed or about to be.
//   - When a move, scale (punches included) or rotate tween starts, any running
//     one of the same kind on the same object that writes one of its axes
//     ends: the newest is in charge.
//   - A looping tween runs until stopped; its completion callback runs at the
//     end of every cycle (Loop) or leg (PingPong).
//   - Callbacks by name go to an object with sendMessage (no receiver
//     required). Update messages of int and float tweens carry the value;
//     colour tweens send none (Arg has no colour): use onColor, or read
//     colorValue() from the handle in the handler.
//   - C++ callbacks of a step run before its message.

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/motion/ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

enum class LoopType { None, Loop, PingPong };

namespace detail {
struct TweenState;
}

// Names one tween, to configure it right after it is made and to ask about it
// later. Copies name the same tween; a handle may outlive its tween (and the
// engine) safely: it then reads as not running and its setters do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Options, meant to be set right after the tween is made.
  TweenHandle& ease(Ease ease);
  TweenHandle& delay(float seconds);
  TweenHandle& loop(LoopType type);
  TweenHandle& ignoreTimeScale(bool ignore = true);
  // Moves and rotations in the parent's space instead of the world's.
  TweenHandle& local(bool local = true);

  // Messages by name, to `target` or to the tweened object. Each kind of
  // callback has one slot: setting it again replaces it.
  TweenHandle& onUpdate(SceneObject* target, std::string_view method);
  TweenHandle& onUpdate(std::string_view method);
  TweenHandle& onComplete(SceneObject* target, std::string_view method);
  TweenHandle& onComplete(std::string_view method);
  // C++ callbacks. The typed ones fit only their kind of value tween.
  TweenHandle& onUpdate(std::function<void()> fn);
  TweenHandle& onComplete(std::function<void()> fn);
  TweenHandle& onFloat(std::function<void(float)> fn);
  TweenHandle& onInt(std::function<void(int)> fn);
  TweenHandle& onColor(std::function<void(Color)> fn);

  // Neither finished nor stopped (waiting out its delay counts as running).
  bool running() const;
  explicit operator bool() const { return running(); }
  // Ends it where it is, without its completion callback.
  void stop();

  // Eased progress of the current leg, 0..1 (past 1 or below 0 for Back and
  // Elastic eases); 0 before the tween has started.
  float progress() const;
  // The current value of a value tween (the last one reached once it ended).
  float floatValue() const;
  int intValue() const;
  Color colorValue() const;

 private:
  friend class TweenSystem;
  explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
  detail::TweenState* live() const;
  std::shared_ptr<detail::TweenState> state_;
};

// Runs every tween of the engine. Installed by installMotion.
class TweenSystem : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  void afterRoutines(float dt, float unscaledDt) override;
  void objectDestroyed(SceneObject& object) override;

  TweenHandle add(std::shared_ptr<detail::TweenState> state);
  void stopAll(const SceneObject& object);
  bool isTweening(const SceneObject& object) const;
  // Running tweens of every object.
  std::size_t count() const;

 private:
  void advance(detail::TweenState& t, float dt, float unscaledDt);
  void begin(detail::TweenState& t, SceneObject& o);
  void endConflicts(const detail::TweenState& t);
  void compact();

  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  bool inPass_ = false;
};

// Making tweens. Each returns a handle to chain options on; a null object
// gives an empty handle (logged).
class Tween {
 public:
  static TweenHandle moveTo(SceneObject* object, Vec3 position, float seconds);
  static TweenHandle moveToX(SceneObject* object, float x, float seconds);
  static TweenHandle moveToY(SceneObject* object, float y, float seconds);
  static TweenHandle moveBy(SceneObject* object, Vec3 offset, float seconds);

  static TweenHandle scaleTo(SceneObject* object, Vec3 scale, float seconds);
  // x and y only; z keeps whatever it has.
  static TweenHandle scaleToXY(SceneObject* object, Vec2 scale, float seconds);
  // Takes `scale` at once and grows (or shrinks) back to the scale it had.
  static TweenHandle scaleFrom(SceneObject* object, Vec3 scale, float seconds);
  // A decaying wobble of `amount` around the scale it has, ending there.
  static TweenHandle punchScale(SceneObject* object, Vec3 amount, float seconds);

  // Euler angles in degrees, each the short way round.
  static TweenHandle rotateTo(SceneObject* object, Vec3 euler, float seconds);
  // The whole turn, however large (360 is a full spin).
  static TweenHandle rotateBy(SceneObject* object, Vec3 euler, float seconds);

  // Values owned by `owner`: they hold while it is inactive and end with it.
  static TweenHandle value(SceneObject* owner, float from, float to, float seconds);
  static TweenHandle value(SceneObject* owner, int from, int to, float seconds);
  static TweenHandle value(SceneObject* owner, Color from, Color to, float seconds);

  static void stopAll(SceneObject* object);
  static bool isTweening(const SceneObject* object);
};

}  // namespace eng
