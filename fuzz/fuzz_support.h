#pragma once
// What every fuzz target shares: a private folder per process, an asset folder that sees the
// shipped files, and silent logs (millions of broken inputs would otherwise flood stderr).

#include "engine/core/engine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Called once from LLVMFuzzerInitialize: logs go nowhere, the work folder is made.
void setUp();
// setUp(), and an engine reading `assets` stays current for loaders that look it up.
void setUpWithEngine(const std::string& assets);

// A fresh folder for this process under $TMPDIR, removed at exit.
const std::string& workDir();

// workDir()/assets: "scenes", "templates", "animations", "render" and "input" are real folders
// holding links to the shipped files (so includes and templates resolve, and a target may add or
// replace a file); "sprites", "sounds" and "music" are links to the shipped folders.
const std::string& assetDir();

// An engine reading `assets`, its save in the work folder.
eng::EngineConfig engineConfig(const std::string& assets = assetDir());

// Loads the scene into a fresh headless engine with every module, and if it loads runs `more`
// (may be empty) and then two frames and a render.
void playScene(const std::string& name, void (*more)(eng::Engine&) = nullptr);

// Replaces the file (a link is removed, never written through).
void writeFile(const std::string& path, std::string_view bytes);

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
