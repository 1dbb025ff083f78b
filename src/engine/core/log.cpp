#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {

struct LogState {
  bool verbose = false;
  std::FILE* file = nullptr;
  Log::Sink sink = nullptr;
  void* sinkUser = nullptr;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
  LogState& s = state();
  if (level != LogLevel::Info || s.verbose)
    std::fprintf(stderr, "%s: %.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
  if (s.file) {
    std::fprintf(s.file, "%s: %.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
  }
  if (s.sink) s.sink(level, line, s.sinkUser);
}

void Log::setVerbose(bool verbose) { state().verbose = verbose; }

bool Log::setFile(const std::string& path) {
  closeFile();
  state().file = std::fopen(path.c_str(), "w");
  return state().file != nullptr;
}

void Log::closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

void Log::setSink(Sink sink, void* user) {
  state().sink = sink;
  state().sinkUser = user;
}

}  // namespace eng
