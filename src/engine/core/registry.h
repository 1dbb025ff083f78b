#pragma once
// Component classes by type name, for scene files.

#include "engine/core/component.h"

#include <map>
#include <string>
#include <string_view>

namespace eng {

class ComponentRegistry {
 public:
  template <class T>
  void add() {
    const ComponentType& t = ComponentType::of<T>();
    types_[t.name] = &t;
  }
  const ComponentType* find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
  }
  std::size_t size() const { return types_.size(); }
  // Every registered class by name; the classes live as long as the program.
  const std::map<std::string, const ComponentType*>& types() const { return types_; }

 private:
  std::map<std::string, const ComponentType*> types_;
};

}  // namespace eng
