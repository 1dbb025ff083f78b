#pragma once
// CallbackList: the listeners of a game-services event, each added under its
// owner so that owner can take it away again (and adding twice is harmless:
// the owner's old callback is replaced).

#include <functional>
#include <utility>
#include <vector>

namespace starlane {

class CallbackList {
 public:
  void add(const void* owner, std::function<void()> callback) {
    remove(owner);
    entries_.push_back({owner, std::move(callback)});
  }
  void remove(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
  }
  // Runs a copy, so a callback may add or remove listeners.
  void invoke() const {
    const std::vector<Entry> copy = entries_;
    for (const Entry& e : copy)
      if (e.callback) e.callback();
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const void* owner;
    std::function<void()> callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace starlane
