#pragma once
// Reads fields of a sound definition and reports the first bad one with its full path
// ("voices[1].filter.cutoff: ..."), so a typo in a data file is found at once.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace eng::synth {

// Thrown while parsing; render() turns it into the error text.
class DefinitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  Reader(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const nlohmann::json& value() const { return *value_; }
  const std::string& path() const { return path_; }
  bool has(const char* key) const { return value_->is_object() && value_->contains(key); }

  // Object fields. Optional getters return the default when the key is absent; present values must
  // have the right type and lie in [min, max].
  float number(const char* key, float def, float min, float max) const;
  float requireNumber(const char* key, float min, float max) const;
  int integer(const char* key, int def, int min, int max) const;
  bool boolean(const char* key, bool def) const;
  std::string string(const char* key, const std::string& def) const;
  Reader child(const char* key) const;

  // Array elements.
  size_t size() const { return value_->size(); }
  Reader at(size_t index) const;

  void requireObject() const;
  void requireArray() const;
  // Unknown keys are errors, so a misspelt field does not silently fall back to its default.
  // Keys starting with '_' are comments.
  void allowOnly(std::initializer_list<const char*> keys) const;

  [[noreturn]] void fail(const std::string& what) const;
  [[noreturn]] void failField(const char* key, const std::string& what) const;
  std::string fieldPath(const char* key) const;

 private:
  const nlohmann::json* value_;
  std::string path_;
};

}  // namespace eng::synth
