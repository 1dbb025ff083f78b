#pragma once
// The argument of a message sent by name, with the conversions a handler's
// parameter type asks for (an int damage reaches a float handler).

#include <string>
#include <type_traits>
#include <variant>

namespace eng {

class SceneObject;
class Component;

using Arg = std::variant<std::monostate, int, float, std::string, SceneObject*, Component*>;

namespace detail {
SceneObject* objectOf(Component* c);
template <class T>
T* componentOn(SceneObject* o);
}  // namespace detail

// Converts a message argument to a handler's parameter type. An argument that
// does not fit reads as the type's default, as a missing argument does.
template <class P>
P argAs(const Arg& arg) {
  using T = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (auto* f = std::get_if<float>(&arg)) return static_cast<T>(*f);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<T>(*i);
    return T{};
  } else if constexpr (std::is_same_v<T, int>) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    return 0;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    if (auto* f = std::get_if<float>(&arg)) return *f != 0.0f;
    if (auto* s = std::get_if<std::string>(&arg)) return *s == "true";
    return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return std::string();
  } else if constexpr (std::is_same_v<T, SceneObject*>) {
    if (auto* o = std::get_if<SceneObject*>(&arg)) return *o;
    if (auto* c = std::get_if<Component*>(&arg)) return *c ? detail::objectOf(*c) : nullptr;
    return nullptr;
  } else if constexpr (std::is_pointer_v<T>) {
    using C = std::remove_pointer_t<T>;
    static_assert(std::is_base_of_v<Component, C>, "message arguments are objects or components");
    if (auto* c = std::get_if<Component*>(&arg)) return dynamic_cast<T>(*c);
    if (auto* o = std::get_if<SceneObject*>(&arg)) return *o ? detail::componentOn<C>(*o) : nullptr;
    return nullptr;
  } else {
    static_assert(sizeof(T) == 0, "unsupported message parameter type");
  }
}

// Whether an argument can serve a handler's parameter: numbers serve numbers
// (and bool), texts serve texts (and bool, as "true"), objects and components
// serve object and component parameters. A missing argument serves nothing.
template <class P>
bool argServes(const Arg& arg) {
  using T = std::remove_cvref_t<P>;
  const bool number = std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int>) {
    return number;
  } else if constexpr (std::is_same_v<T, bool>) {
    return number || std::holds_alternative<std::string>(arg);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::holds_alternative<std::string>(arg);
  } else {
    return std::holds_alternative<SceneObject*>(arg) || std::holds_alternative<Component*>(arg);
  }
}

// What an argument holds, for log lines: "nothing", "a number", "a text", ...
const char* describeArg(const Arg& arg);

}  // namespace eng
