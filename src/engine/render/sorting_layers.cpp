/*
 * Turns layer names into positions in one process-wide table, filled from the data file at the
 * first lookup. Lookups go through loaded(), while set() and reload() replace the names directly
 * and clear the list of names already warned about. A position is just an index into the table, so
 * it holds only until the names are replaced.
 */
#include "engine/render/sorting_layers.h"

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace eng {

namespace {

struct Table {
  bool loaded = false;
  std::vector<std::string> names;
  std::set<std::string, std::less<>> reported;
};

Table& table() {
  static Table t;
  return t;
}

std::vector<std::string> defaults() { return {"Default", "ParticleLayer", "UI"}; }

void load(Table& t) {
  // Marked as loaded and given the defaults first, so each early return leaves a usable table and
  // a missing file is not looked for again on every lookup.
  t.loaded = true;
  t.names = defaults();
  Engine* e = Engine::currentOrNull();
  if (!e) return;
  std::string path = e->assetPath("render/sorting_layers.json");
  std::string text, problem;
  switch (readRegularFile(path, kMaxDataFileBytes, text, problem)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: return;
    default:
      Log::error("{}: cannot be read: {}; using Default, ParticleLayer, UI", path, problem);
      return;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    // Collected aside: an entry that is not a string throws halfway and leaves the defaults whole.
    std::vector<std::string> names;
    for (const auto& n : j.at("layers")) names.push_back(n.get<std::string>());
    if (names.empty()) throw std::runtime_error("'layers' is empty");
    t.names = std::move(names);
  } catch (const std::exception& ex) {
    Log::error("{}: {}; using Default, ParticleLayer, UI", path, ex.what());
  }
}

// Tests start from the data file again.
void forget() {
  table().loaded = false;
  table().reported.clear();
}
const bool kRegistered = ClassState::add(&forget);

Table& loaded() {
  Table& t = table();
  if (!t.loaded) load(t);
  return t;
}

}  // namespace

int SortingLayers::order(std::string_view name) {
  Table& t = loaded();
  for (std::size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == name) return static_cast<int>(i);
  if (!t.reported.count(name)) {
    t.reported.emplace(name);
    Log::warning("SortingLayers: no sorting layer \"{}\"; it sorts as \"Default\"", name);
  }
  // With Background, Default, ParticleLayer, UI an unknown name gets 1; a table without Default
  // gives 0, the backmost layer.
  for (std::size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == "Default") return static_cast<int>(i);
  return 0;
}

bool SortingLayers::exists(std::string_view name) {
  for (const auto& n : loaded().names)
    if (n == name) return true;
  return false;
}

const std::vector<std::string>& SortingLayers::names() { return loaded().names; }

void SortingLayers::reload() {
  Table& t = table();
  t.reported.clear();
  load(t);
}

void SortingLayers::set(std::vector<std::string> names) {
  Table& t = table();
  t.loaded = true;
  t.names = std::move(names);
  t.reported.clear();
}

}  // namespace eng
