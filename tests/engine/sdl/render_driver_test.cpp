// Which renderer draws the window: Mesa's CPU rasterisers are told apart from real GPUs by
// their GL_RENDERER names and by the environment variables that force them.

#include "engine/sdl/render_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// The table guards two traps. Capital letters must match as well as small ones, and "LLVM" alone
// proves nothing, since the Radeon row carries it in its name and is still a real GPU.
TEST(RenderDriver, CpuRasterisersAreKnownByTheirGlRendererNames) {
  const struct {
    const char* name;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer (swrast)", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(sdl::isSoftwareGl(c.name), c.cpu) << c.name;
}

// The variables reach the function through a lookup callback, so no row touches the environment of
// the test process. A variable that is present does not settle it by itself: "0" and "false"
// switch nothing on, and GALLIUM_DRIVER counts only when it names a CPU rasteriser.
TEST(RenderDriver, TheEnvironmentCanSettleItBeforeOpenGlIsLoaded) {
  const struct {
    std::map<std::string, std::string> env;
    bool software;
  } cases[] = {
      {{}, false},
      {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}, true},
      {{{"LIBGL_ALWAYS_SOFTWARE", "true"}}, true},
      {{{"LIBGL_ALWAYS_SOFTWARE", "0"}}, false},
      {{{"LIBGL_ALWAYS_SOFTWARE", "false"}}, false},
      {{{"LIBGL_ALWAYS_SOFTWARE", ""}}, false},
      {{{"GALLIUM_DRIVER", "llvmpipe"}}, true},
      {{{"GALLIUM_DRIVER", "softpipe"}}, true},
      {{{"GALLIUM_DRIVER", "radeonsi"}}, false},
      {{{"GALLIUM_DRIVER", "zink"}}, false},
  };
  for (const auto& c : cases) {
    // Answers as getenv does, with nullptr for a variable that is not there. The pointer stays
    // good because it points into the row itself, which outlives the call.
    const auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string what;
    for (const auto& [k, v] : c.env) what += k + "=" + v + " ";
    EXPECT_EQ(sdl::environmentForcesSoftwareGl(env), c.software) << what;
  }
}

// A directory is not enough: "dri/" and "dri/by-path/" hold no device. Nor is the prefix "nvidia",
// since "nvidiactl" is no GPU while "nvidia0" is.
TEST(RenderDriver, AMachineWithoutAGpuDeviceNodeIsSettledWithoutOpenGl) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / ("render_driver_dev_" + std::to_string(getpid()));
  const struct {
    std::vector<std::string> nodes;  // files made under the fake /dev
    bool gpu;
  } cases[] = {
      {{}, false},
      {{"dri/"}, false},
      {{"dri/by-path/"}, false},
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidia0"}, true},
      {{"nvidiactl", "null"}, false},
  };
  for (const auto& c : cases) {
    // Without a fresh tree, a "dri/card0" left by an earlier row would make the "nvidiactl" row
    // report a GPU.
    fs::remove_all(root);
    fs::create_directories(root);
    std::string what;
    for (const std::string& n : c.nodes) {
      what += n + " ";
      if (n.back() == '/') {
        fs::create_directories(root / n);
      } else {
        // An ofstream does not create folders, so "dri/card0" would silently not be written
        // without its parent.
        fs::create_directories((root / n).parent_path());
        std::ofstream(root / n).put('x');
      }
    }
    EXPECT_EQ(sdl::hasGpuDevice(root.string()), c.gpu) << what;
  }
  fs::remove_all(root);
  EXPECT_FALSE(sdl::hasGpuDevice((root / "missing").string())) << "no /dev at all";
}

}  // namespace
}  // namespace eng::test
