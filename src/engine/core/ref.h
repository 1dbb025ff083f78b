#pragma once
// Weak references to scene objects and components.
//
// Anything that points at a scene object from outside the object's own
// lifetime (class-wide singletons, remembered targets, dialog records) holds a
// Ref. A Ref reads as absent once its target is destroyed, so nothing dangles
// after a scene change.

#include <memory>

namespace eng {

// Shared token that outlives the object it tracks; the object clears it when
// it is destroyed.
struct Lifetime {
  bool alive = true;
};

// Base of everything a Ref can point at.
class Trackable {
 public:
  Trackable() : life_(std::make_shared<Lifetime>()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { life_->alive = false; }
  const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

 private:
  std::shared_ptr<Lifetime> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads naturally as "no target"
  Ref(T* target) { reset(target); }  // NOLINT: a pointer converts to a reference on purpose
  template <class U>
  Ref(const Ref<U>& other) { reset(other.get()); }  // NOLINT: upcasts

  void reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Trackable*>(target)->lifetime() : nullptr;  // a member may shadow lifetime()
  }
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace eng
