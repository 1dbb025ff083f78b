#pragma once
// Deferred calls by method name and timed routines, owned by the engine and
// run in the frame's routine pass (deferred calls first, then routines).

#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;

class Scheduler {
 public:
  ~Scheduler();

  // Deferred calls ------------------------------------------------------------
  // Due `delay` seconds of game time after `now`. A positive delay needs the
  // clock to move past `now`, however small it is: a paused game runs none.
  void invoke(Component& target, std::string_view method, double now, double delay);
  void cancelInvoke(const Component& target, std::string_view method);
  void cancelInvokes(const Component& target);
  bool isInvoking(const Component& target, std::string_view method) const;
  // Runs every call due at `now` that was pending when the pass began.
  void runDueInvokes(double now);

  // Routines --------------------------------------------------------------------
  RoutineId start(Component& owner, Routine routine, std::uint64_t frame);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  bool running(RoutineId id) const;
  // Resumes every routine whose wait is over, in (wake time, start order).
  // A routine never resumes in the frame in which it began waiting.
  void resumeDue(double gameTime, double realTime, std::uint64_t frame);
  std::size_t routineCount() const;
  std::size_t invokeCount() const { return invokes_.size(); }

  void clear();

 private:
  struct Invoke {
    Ref<Component> target;
    const Component* key;
    std::string method;
    double due;
    double from;    // game time when the call was made
    bool positive;  // a delay above 0, however small: needs the clock to move
    std::uint64_t serial;
  };
  struct Record {
    RoutineId id;
    const Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle handle;
    std::uint64_t waitFrame;  // frame in which the current wait began
    bool cancelled = false;
    bool running = false;
  };
  void resume(Record& r, std::uint64_t frame);
  void finish(Record& r);
  void compact();

  std::vector<Invoke> invokes_;
  std::uint64_t invokeSerial_ = 0;
  std::vector<std::unique_ptr<Record>> routines_;
  RoutineId nextId_ = 1;
  int passDepth_ = 0;
};

}  // namespace eng
