/*
 * Sends each line to up to three places: stderr, an optional file and an optional callback, all
 * held in one process-wide state. The verbose and echo switches filter the stderr copy alone. The
 * first file failure is remembered and stays readable after closing, until the next setFile clears
 * it.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {

struct LogState {
  bool verbose = false;
  bool echo = true;
  std::FILE* file = nullptr;
  std::string fileError;  // the first failure since the file was opened
  Log::Sink sink = nullptr;
  void* sinkUser = nullptr;
};

// Built on first use, so logging works even from the initialisers of static objects elsewhere.
LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Developer: return "warning";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
  LogState& s = state();
  const bool quiet = level == LogLevel::Info || level == LogLevel::Developer;
  if (s.echo && (!quiet || s.verbose))
    std::fprintf(stderr, "%s: %.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
  // Flushing after each line keeps the log current if the process dies, and lets a full disk show
  // up at the line that hit it.
  if (s.file) {
    const bool ok = std::fprintf(s.file, "%s: %.*s\n", prefix(level), static_cast<int>(line.size()), line.data()) >= 0 &&
                    std::fflush(s.file) == 0;
    if (!ok && s.fileError.empty()) {
      s.fileError = std::strerror(errno);
      // Said once, where it can still be seen.
      std::fprintf(stderr, "error: the log file cannot be written: %s\n", s.fileError.c_str());
    }
  }
  if (s.sink) s.sink(level, line, s.sinkUser);
}

void Log::setVerbose(bool verbose) { state().verbose = verbose; }

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

bool Log::setFile(const std::string& path) {
  // Closing can record an error of the old file, so the clear below has to come after it.
  closeFile();
  LogState& s = state();
  s.fileError.clear();
  // Without blocking: a FIFO nobody reads would otherwise hang the start (it fails with ENXIO).
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd >= 0) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    s.file = ::fdopen(fd, "w");
    if (!s.file) ::close(fd);
  }
  if (!s.file) s.fileError = std::strerror(errno);
  return s.file != nullptr;
}

bool Log::closeFile() {
  LogState& s = state();
  if (!s.file) return s.fileError.empty();
  if (std::fclose(s.file) != 0 && s.fileError.empty()) s.fileError = std::strerror(errno);
  // fclose ends the stream even when it reports failure, so the pointer must not be used or closed
  // again.
  s.file = nullptr;
  return s.fileError.empty();
}

std::string Log::fileError() { return state().fileError; }

void Log::setSink(Sink sink, void* user) {
  state().sink = sink;
  state().sinkUser = user;
}

}  // namespace eng
