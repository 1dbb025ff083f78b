/*
 * Reads whole files into strings and replaces files on disk through POSIX calls, handing system
 * errors back as text. A read opens first and then inspects the open descriptor, so the file that
 * was checked is the file that is read. A write turns the path into its final target with
 * resolveLinks, builds the full content under another name and only then swaps it in. The order
 * write, fsync, close, rename, directory sync must be kept for a crash to leave a whole file.
 */
#include "engine/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ioErrorText(int err) { return std::strerror(err); }

const char* fileKindText(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// A kind that already begins with "not" stands alone: a directory gives "it is a directory, not a
// regular file", the fallback just "it is not a regular file".
std::string notRegularText(mode_t mode) {
  const std::string kind = fileKindText(mode);
  return kind.starts_with("not") ? "it is " + kind : "it is " + kind + ", not a regular file";
}

// A bare name such as "a.txt" has an empty parent, which cannot be opened as a folder, so it
// becomes ".".
std::string folderOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

}  // namespace

ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    error = ioErrorText(errno);
    return ReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = ioErrorText(errno);
    ::close(fd);
    return ReadStatus::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = notRegularText(st.st_mode);
    ::close(fd);
    return ReadStatus::NotRegular;
  }
  // A file of exactly maxBytes is accepted, here and in the loop below.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = fmt::format("it is {} bytes, more than the {} bytes allowed", st.st_size, maxBytes);
    ::close(fd);
    return ReadStatus::Failed;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any byte arrived, so the same read is repeated.
      if (errno == EINTR) continue;
      error = ioErrorText(errno);
      ::close(fd);
      out.clear();
      return ReadStatus::Failed;
    }
    // A file still growing past the cap is refused too.
    if (out.size() + static_cast<std::size_t>(got) > maxBytes) {
      error = fmt::format("it grew past the {} bytes allowed while being read", maxBytes);
      ::close(fd);
      out.clear();
      return ReadStatus::Failed;
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ReadStatus::Ok;
}

std::string resolveLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it.
    const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
    if (n <= 0) return current;
    target[n] = '\0';
    fs::path next(target);
    // A relative link counts from the folder holding the link, not from the working directory:
    // /a/b/link pointing to ../c becomes /a/b/../c.
    current = next.is_absolute() ? next.string() : (fs::path(folderOf(current)) / next).string();
  }
  return current;
}

std::string syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ioErrorText(errno);
  std::string error;
  if (::fsync(fd) != 0) error = ioErrorText(errno);
  ::close(fd);
  return error;
}

std::string writeFileAtomically(const std::string& path, std::string_view data, std::string tempPath) {
  const std::string target = resolveLinks(path);
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return fmt::format("{} is not replaced: {}", target, notRegularText(st.st_mode));
  // The default lies in the target's folder because rename cannot cross file systems. For
  // saves/p.json and process 812 it is saves/p.json.tmp-812; isLeftoverTemp in prefs.cpp matches
  // this form, so the two must change together.
  if (tempPath.empty()) tempPath = target + ".tmp-" + std::to_string(::getpid());

  // O_NOFOLLOW makes the open fail when the temporary name is itself a link, instead of truncating
  // what it points to.
  const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fmt::format("cannot create {}: {}", tempPath, ioErrorText(errno));
  std::string error;
  // One write may take fewer bytes than asked, so done advances by what was taken; after an
  // interrupted call it stays put and the same bytes are tried again.
  for (std::size_t done = 0; done < data.size() && error.empty();) {
    const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put < 0) {
      if (errno != EINTR) error = fmt::format("cannot write {}: {}", tempPath, ioErrorText(errno));
      continue;
    }
    done += static_cast<std::size_t>(put);
  }
  // Without this sync the rename could reach the disk before the data, and a crash could leave an
  // empty or partial file under the final name.
  if (error.empty() && ::fsync(fd) != 0) error = fmt::format("cannot sync {}: {}", tempPath, ioErrorText(errno));
  // The close runs even after an earlier error so the descriptor is released, but the first error
  // text is the one kept.
  if (::close(fd) != 0 && error.empty()) error = fmt::format("cannot close {}: {}", tempPath, ioErrorText(errno));
  if (error.empty() && ::rename(tempPath.c_str(), target.c_str()) != 0)
    error = fmt::format("cannot rename {} over {}: {}", tempPath, target, ioErrorText(errno));
  if (!error.empty()) {
    ::unlink(tempPath.c_str());
    return error;
  }
  // The rename is durable only once the directory is; the data itself is safe either way.
  syncDirectory(folderOf(target));
  return {};
}

}  // namespace eng
