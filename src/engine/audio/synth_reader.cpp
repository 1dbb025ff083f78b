/*
 * Wraps one JSON value together with the path that led to it, so each getter can check type and
 * range and name the exact field when it refuses one. child() and at() step down by making a new
 * Reader that points into the same JSON tree, so that tree has to outlive them all. Errors leave
 * through fail() or failField(), which throw DefinitionError, so the code after a failed check
 * never runs.
 */
#include "engine/audio/synth_reader.h"

#include <fmt/format.h>

namespace eng::synth {

namespace {

const char* typeName(const nlohmann::json& v) {
  return v.type_name();
}

}  // namespace

std::string Reader::fieldPath(const char* key) const {
  return path_.empty() ? std::string(key) : path_ + "." + key;
}

void Reader::fail(const std::string& what) const {
  throw DefinitionError(path_.empty() ? what : path_ + ": " + what);
}

void Reader::failField(const char* key, const std::string& what) const {
  throw DefinitionError(fieldPath(key) + ": " + what);
}

void Reader::requireObject() const {
  if (!value_->is_object()) fail(fmt::format("expected an object, found {}", typeName(*value_)));
}

void Reader::requireArray() const {
  if (!value_->is_array()) fail(fmt::format("expected an array, found {}", typeName(*value_)));
}

// The default is returned without a range check, so it may lie outside [min, max] to mean "not
// set".
float Reader::number(const char* key, float def, float min, float max) const {
  if (!has(key)) return def;
  return requireNumber(key, min, max);
}

float Reader::requireNumber(const char* key, float min, float max) const {
  if (!has(key)) failField(key, "missing");
  const nlohmann::json& v = (*value_)[key];
  if (!v.is_number()) failField(key, fmt::format("expected a number, found {}", typeName(v)));
  double d = v.get<double>();
  // Put as a negated "inside" test so that NaN, which fails both comparisons, is refused too.
  if (!(d >= min && d <= max)) failField(key, fmt::format("{} is outside [{}, {}]", d, min, max));
  return float(d);
}

int Reader::integer(const char* key, int def, int min, int max) const {
  if (!has(key)) return def;
  const nlohmann::json& v = (*value_)[key];
  // A whole number written as 2.0 is stored as floating point and is refused here.
  if (!v.is_number_integer()) failField(key, fmt::format("expected an integer, found {}", typeName(v)));
  // Read in 64 bits so that 3000000000 fails the range check instead of wrapping in an int.
  int64_t i = v.get<int64_t>();
  if (i < min || i > max) failField(key, fmt::format("{} is outside [{}, {}]", i, min, max));
  return int(i);
}

bool Reader::boolean(const char* key, bool def) const {
  if (!has(key)) return def;
  const nlohmann::json& v = (*value_)[key];
  if (!v.is_boolean()) failField(key, fmt::format("expected true or false, found {}", typeName(v)));
  return v.get<bool>();
}

std::string Reader::string(const char* key, const std::string& def) const {
  if (!has(key)) return def;
  const nlohmann::json& v = (*value_)[key];
  if (!v.is_string()) failField(key, fmt::format("expected a text, found {}", typeName(v)));
  return v.get<std::string>();
}

Reader Reader::child(const char* key) const {
  if (!has(key)) failField(key, "missing");
  return Reader((*value_)[key], fieldPath(key));
}

// Precondition: the value is an array and index is below size(). Element 1 of "voices" gets the
// path "voices[1]".
Reader Reader::at(size_t index) const {
  return Reader((*value_)[index], fmt::format("{}[{}]", path_, index));
}

// A value that isn't an object passes; refusing it is left to requireObject().
void Reader::allowOnly(std::initializer_list<const char*> keys) const {
  if (!value_->is_object()) return;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    const std::string& k = it.key();
    if (!k.empty() && k[0] == '_') continue;
    bool known = false;
    for (const char* allowed : keys) {
      if (k == allowed) { known = true; break; }
    }
    if (!known) failField(k.c_str(), "unknown field");
  }
}

}  // namespace eng::synth
