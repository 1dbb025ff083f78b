#include "engine/core/scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <algorithm>
#include <exception>

namespace eng {
namespace {
// Game time is a sum of frame times; a wait of 0.1 s must not miss its frame
// because six sixtieths add up to 0.09999.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error("Routine: unhandled exception: {}", e.what());
  } catch (...) {
    Log::error("Routine: unhandled exception");
  }
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& r : routines_)
    if (r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  routines_.clear();
  invokes_.clear();
}

// ---- deferred calls ----------------------------------------------------------

void Scheduler::invoke(Component& target, std::string_view method, double now, double delay) {
  invokes_.push_back(
      Invoke{Ref<Component>(&target), &target, std::string(method), now + delay, now, delay > 0, invokeSerial_++});
}

void Scheduler::cancelInvoke(const Component& target, std::string_view method) {
  std::erase_if(invokes_, [&](const Invoke& i) { return i.key == &target && i.method == method; });
}

void Scheduler::cancelInvokes(const Component& target) {
  std::erase_if(invokes_, [&](const Invoke& i) { return i.key == &target; });
}

bool Scheduler::isInvoking(const Component& target, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return i.key == &target && i.method == method; });
}

void Scheduler::runDueInvokes(double now) {
  // Calls scheduled during this pass (even with a delay of 0) wait for the next pass.
  const std::uint64_t limit = invokeSerial_;
  std::vector<Invoke> due;
  for (const Invoke& i : invokes_)
    if (i.serial < limit && i.due <= now + kTimeEpsilon && (!i.positive || now > i.from)) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [](const Invoke& a, const Invoke& b) {
    return a.due != b.due ? a.due < b.due : a.serial < b.serial;
  });
  for (const Invoke& d : due) {
    // A call made earlier in this pass may have cancelled this one.
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](const Invoke& i) { return i.serial == d.serial; });
    if (it == invokes_.end()) continue;
    invokes_.erase(it);
    Component* c = d.target.get();
    if (!c) continue;
    if (!c->dispatch(d.method, {}))
      Log::warning("Invoke: {} has no method \"{}\"", c->typeName(), d.method);
  }
}

// ---- routines ---------------------------------------------------------------

RoutineId Scheduler::start(Component& owner, Routine routine, std::uint64_t frame) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  auto rec = std::make_unique<Record>(Record{nextId_++, &owner, Ref<Component>(&owner), h, frame});
  Record& r = *rec;
  routines_.push_back(std::move(rec));
  ++passDepth_;  // keep `r` in place while it runs
  resume(r, frame);
  --passDepth_;
  RoutineId id = r.id;
  if (passDepth_ == 0) compact();
  return id;
}

void Scheduler::resume(Record& r, std::uint64_t frame) {
  r.running = true;
  r.handle.promise().wait = {};
  r.handle.resume();
  r.running = false;
  r.waitFrame = frame;
  if (r.handle.done() || r.cancelled) finish(r);
}

void Scheduler::finish(Record& r) {
  r.cancelled = true;
  if (r.handle && !r.running) {
    // The frame may own Refs and other state; destroying it runs their destructors.
    Routine::Handle h = std::exchange(r.handle, {});
    h.destroy();
  }
}

void Scheduler::stop(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id && !r->cancelled) {
      finish(*r);  // a running routine is freed when it next suspends
      return;
    }
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner && !r->cancelled) finish(*r);
}

bool Scheduler::running(RoutineId id) const {
  for (const auto& r : routines_)
    if (r->id == id) return !r->cancelled;
  return false;
}

std::size_t Scheduler::routineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const auto& r) { return !r->cancelled; }));
}

void Scheduler::resumeDue(double gameTime, double realTime, std::uint64_t frame) {
  ++passDepth_;
  std::vector<std::pair<double, Record*>> due;
  for (auto& rp : routines_) {
    Record& r = *rp;
    if (r.cancelled || !r.handle || r.waitFrame >= frame) continue;
    RoutineWait& w = r.handle.promise().wait;
    switch (w.kind) {
      case WaitKind::GameSeconds:
        // A positive wait needs the clock to have moved: one within the epsilon,
        // or so small that it vanishes in the addition, would otherwise end
        // while the game is paused.
        if (gameTime + kTimeEpsilon >= w.until && (!w.positive || gameTime > w.from))
          due.emplace_back(w.until, &r);
        break;
      case WaitKind::RealSeconds:
        if (realTime + kTimeEpsilon >= w.until) due.emplace_back(gameTime, &r);
        break;
      case WaitKind::Until:
        if (!w.condition || w.condition()) due.emplace_back(gameTime, &r);
        break;
      case WaitKind::Routine:
        if (!running(w.other)) due.emplace_back(gameTime, &r);
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        due.emplace_back(gameTime, &r);
        break;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, r] : due)
    if (!r->cancelled && r->handle && r->ownerRef) resume(*r, frame);
  --passDepth_;
  if (passDepth_ == 0) compact();
}

void Scheduler::compact() {
  std::erase_if(routines_, [](const auto& r) { return r->cancelled && !r->handle; });
}

}  // namespace eng
