#pragma once
// Diagnostics. Warnings and errors go to stderr; info and the warnings meant
// for the game's developers only with --verbose; everything goes to the log
// file when one is set.

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace eng {

// Developer: a warning about how the game is built or set up, which a player
// cannot act on ("REMEMBER TO SET THE BUILD SETTINGS ...").
enum class LogLevel { Info, Developer, Warning, Error };

class Log {
 public:
  static void write(LogLevel level, std::string_view line);

  template <class... A>
  static void info(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void developer(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Developer, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void warning(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void error(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

  static void setVerbose(bool verbose);
  // Off for fuzzers, which feed millions of broken files: the sink and the log file still get every line.
  static void setEchoToStderr(bool echo);
  // Opens (truncates) the log file; returns false when it cannot be written.
  static bool setFile(const std::string& path);
  // Closes the log file; false when any line failed to reach it (a full disk) or the close failed.
  static bool closeFile();
  // Why the log file failed, or "".
  static std::string fileError();

  // Tests capture lines to assert on them; the sink sees every line.
  using Sink = void (*)(LogLevel, std::string_view, void* user);
  static void setSink(Sink sink, void* user);
};

}  // namespace eng
