#pragma once
// Files a person can edit or damage, and outputs that must not be lost.
//
// Reading: only regular files are read. They are opened without blocking, so a FIFO or a device
// at the path can never hang the game, checked after opening, and read up to a size cap, so an
// endless or huge file is refused instead of filling memory.
//
// Writing: the data goes to a temporary file beside the target, is synced, closed and renamed over
// the target, every step checked; a crash leaves the old file or the new one, never half of one.
// A symbolic link is written through (the new file replaces the link's target, beside it), and
// anything that is not a regular file is never replaced.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

enum class ReadStatus {
  Ok,
  Missing,     // nothing at the path (or a parent is not a directory)
  NotRegular,  // a directory, FIFO, socket or device: refused without reading
  Failed,      // unreadable, or larger than the cap
};

// The JSON data files the game ships are far smaller; anything this big is damage, not data.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// Fills `out` with the whole file. On anything but Ok, `error` says why in words.
ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

// The file a path names once symbolic links are followed (the final target need not exist).
// Loops and chains longer than the system allows come back as the last link reached.
std::string resolveLinks(const std::string& path);

// Replaces the file at `path` (links followed) with `data` through `tempPath` (default
// "<target>.tmp-<pid>"). Returns an empty string on success, else what went wrong; the target is
// then untouched and no temporary file is left.
std::string writeFileAtomically(const std::string& path, std::string_view data, std::string tempPath = {});

// Syncs a directory so the renames in it are on disk. Empty on success, else the error.
std::string syncDirectory(const std::string& dir);

}  // namespace eng
