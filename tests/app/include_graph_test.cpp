// The include graph of src/ against the layer order in docs/architecture.md:
// no folder includes one above it. Read from the files themselves, so a new
// upward include fails here rather than in a review.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace starlane {
namespace {

namespace fs = std::filesystem;

// Folder prefixes ("core/", "core/level/") by layer, bottom first.
using Layers = std::vector<std::vector<std::string>>;

struct Include {
  std::string file;    // relative to src/
  std::string target;  // as written between the quotes
};

// The numbered list between the layer markers; a layer is every backticked
// name ending in "/" on its item's first line.
Layers parseLayers(const std::string& doc) {
  Layers layers;
  const auto begin = doc.find("<!-- layers -->");
  const auto end = doc.find("<!-- /layers -->");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return layers;
  std::istringstream in(doc.substr(begin, end - begin));
  for (std::string line; std::getline(in, line);) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || line.compare(digits, 2, ". ") != 0) continue;
    std::vector<std::string> folders;
    for (std::size_t open = line.find('`'); open != std::string::npos;) {
      const std::size_t close = line.find('`', open + 1);
      if (close == std::string::npos) break;
      const std::string name = line.substr(open + 1, close - open - 1);
      if (!name.empty() && name.back() == '/') folders.push_back(name);
      open = line.find('`', close + 1);
    }
    if (!folders.empty()) layers.push_back(folders);
  }
  return layers;
}

// The layer of a path under src/: that of its longest matching folder, or -1.
int layerOf(const std::string& path, const Layers& layers) {
  int layer = -1;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < layers.size(); ++i)
    for (const std::string& f : layers[i])
      if (path.compare(0, f.size(), f) == 0 && f.size() > longest) {
        longest = f.size();
        layer = static_cast<int>(i);
      }
  return layer;
}

// "file -> target" for every include that reaches up, or whose ends have no layer.
std::vector<std::string> violations(const std::vector<Include>& includes, const Layers& layers) {
  std::vector<std::string> out;
  for (const Include& inc : includes) {
    const int from = layerOf(inc.file, layers);
    const int to = layerOf(inc.target, layers);
    if (from < 0 || to < 0)
      out.push_back(inc.file + " -> " + inc.target + " (no layer)");
    else if (to > from)
      out.push_back(inc.file + " -> " + inc.target);
  }
  return out;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<Include> includesUnder(const fs::path& src) {
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // #include "x/y.h", with any spacing around the '#'.
      std::size_t i = line.find_first_not_of(" \t");
      if (i == std::string::npos || line[i] != '#') continue;
      i = line.find_first_not_of(" \t", i + 1);
      if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
      const std::size_t open = line.find('"', i + 7);
      const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
      if (close != std::string::npos) out.push_back({file, line.substr(open + 1, close - open - 1)});
    }
  }
  return out;
}

const fs::path kRoot = STARLANE_SOURCE_ROOT;

TEST(IncludeGraph, NoFolderOfSrcIncludesOneAboveIt) {
  const Layers layers = parseLayers(readFile(kRoot / "docs/architecture.md"));
  ASSERT_GE(layers.size(), 3u) << "docs/architecture.md has no layer list between its markers";
  const std::vector<Include> includes = includesUnder(kRoot / "src");
  ASSERT_GT(includes.size(), 100u);
  std::string report;
  for (const std::string& v : violations(includes, layers)) report += "\n  " + v;
  EXPECT_TRUE(report.empty()) << "includes against the layer order:" << report;
}

TEST(IncludeGraph, EveryFolderOfSrcHasALayer) {
  const Layers layers = parseLayers(readFile(kRoot / "docs/architecture.md"));
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    if (!entry.is_directory()) continue;
    const std::string dir = fs::relative(entry.path(), kRoot / "src").generic_string() + "/";
    EXPECT_GE(layerOf(dir, layers), 0) << "src/" << dir << " is in no layer of docs/architecture.md";
  }
}

// The checker itself, on a small graph with one fault of each kind.
TEST(IncludeGraph, CatchesUpwardAndUnplacedIncludesButAllowsDownAndSideways) {
  const Layers layers = parseLayers(
      "intro `not/` a layer\n<!-- layers -->\n1. `engine/` — knows no game.\n"
      "2. `core/` — the floor, with `core/pool.h`.\n   `wrapped/` is no item\n"
      "3. `player/` `enemies/` — actors.\n4. `core/level/` — the controller.\n<!-- /layers -->\n");
  ASSERT_EQ(layers, (Layers{{"engine/"}, {"core/"}, {"player/", "enemies/"}, {"core/level/"}}));

  const std::vector<Include> graph = {
      {"core/level/main.cpp", "player/ship.h"},   // down
      {"player/ship.cpp", "enemies/enemy.h"},     // sideways within a layer
      {"core/pool.cpp", "core/pool.h"},           // own folder
      {"player/ship.cpp", "core/level/main.h"},   // up
      {"engine/world.cpp", "core/pool.h"},        // up from the engine
      {"player/ship.cpp", "stray/thing.h"},       // unplaced target
  };
  EXPECT_EQ(violations(graph, layers),
            (std::vector<std::string>{"player/ship.cpp -> core/level/main.h", "engine/world.cpp -> core/pool.h",
                                      "player/ship.cpp -> stray/thing.h (no layer)"}));
}

}  // namespace
}  // namespace starlane
