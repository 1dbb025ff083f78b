/*
 * Keeps rendered stereo samples on disk and checks them on the way back. PcmCacheWriter appends
 * pieces to a temporary file while a checksum runs along, and commit() adds the header and renames
 * the file into place. PcmCacheFile::open() goes from cheap checks of type, header and size to
 * reading all the samples against the checksum, and gives out an object only when everything
 * agrees. Later reads go to the file by offset. prunePcmCache() depends on the exact names that
 * pcmCacheName() and the writer produce.
 */
#include "engine/audio/pcm_cache.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

// Word-wise multiply-xor hash: cheap enough to check a whole track at every
// start, strong enough to catch a damaged block.
class PcmChecksum {
 public:
  // A word left incomplete by one call is carried in word_ and fill_ to the next: after 12 bytes,
  // 4 wait, and 4 more complete the second word. The writer's pieces and the blocks of open()
  // differ in size, so the sum must not depend on the split. The byte loop builds little-endian
  // words, which match the copied ones on a little-endian machine.
  void add(const unsigned char* bytes, std::size_t n) {
    std::size_t i = 0;
    if (fill_ == 0) {
      // Whole words at once; the byte loop below only takes the ragged ends.
      for (; i + 8 <= n; i += 8) {
        std::memcpy(&word_, bytes + i, 8);
        fill_ = 8;
        flush();
      }
    }
    for (; i < n; ++i) {
      word_ |= std::uint64_t(bytes[i]) << (8 * fill_);
      if (++fill_ == 8) flush();
    }
  }
  std::uint64_t value() {
    // Closes an incomplete word, so this belongs after the last add(). The byte count is mixed in
    // because a tail padded with zeros would otherwise hash like one that really ends in zeros.
    if (fill_) flush();
    std::uint64_t h = h_ ^ count_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
  }

 private:
  void flush() {
    h_ = (h_ ^ word_) * 0x100000001b3ull;
    h_ ^= h_ >> 29;
    count_ += fill_;
    word_ = 0;
    fill_ = 0;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
  std::uint64_t word_ = 0;
  std::uint64_t count_ = 0;
  unsigned fill_ = 0;
};

namespace {

constexpr char kMagic[8] = {'S', 'L', 'P', 'C', 'M', '2', '\n', '\0'};
// The first cache files (no checksum): an older version of the game wrote them under the same names.
constexpr char kOldMagic[8] = {'S', 'L', 'P', 'C', 'M', '1', '\n', '\0'};
constexpr std::size_t kBytesPerFrame = 2 * sizeof(std::int16_t);
// Checked and copied in pieces this big, so checking a long track costs no memory.
constexpr std::size_t kBlockBytes = 256 * 1024;

// Goes to disk byte for byte, so the order and size of the fields are the file format: 8 + 4 + 4 +
// 8 + 8 = 32 bytes, with no padding.
struct Header {
  char magic[8];
  std::int32_t sampleRate;
  std::int32_t channels;
  std::int64_t frames;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

// pread until done: a signal or a pipe-sized piece may cut one call short.
std::size_t readAt(int fd, void* out, std::size_t bytes, std::int64_t offset) {
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::pread(fd, static_cast<char*>(out) + done, bytes - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // End of file and a real error both stop here; callers notice by comparing the returned count
    // with what they asked for.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool writeAll(int fd, const void* data, std::size_t bytes) {
  const char* p = static_cast<const char*>(data);
  while (bytes > 0) {
    const ssize_t n = ::write(fd, p, bytes);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure too, since retrying it could loop forever.
    if (n <= 0) return false;
    p += n;
    bytes -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

PcmCacheFile::PcmCacheFile(std::string path, int fd, int sampleRate, std::int64_t frames)
    : path_(std::move(path)), fd_(fd), sampleRate_(sampleRate), frames_(frames) {}

PcmCacheFile::~PcmCacheFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<PcmCacheFile> PcmCacheFile::open(const std::string& path, int sampleRate, std::int64_t frames,
                                                 std::string* why, bool* stale) {
  if (stale) *stale = false;
  auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  // Non-blocking, so a FIFO planted at the path cannot hang the loader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return refuse(errno == ENOENT ? "missing" : fmt::format("cannot open: {}", std::strerror(errno)));
  // The object owns fd from here on, so each refusal below closes it through the destructor.
  std::unique_ptr<PcmCacheFile> file(new PcmCacheFile(path, fd, sampleRate, frames));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse("not a regular file");
  Header h{};
  if (readAt(fd, &h, sizeof h, 0) != sizeof h) return refuse("shorter than its header");
  if (std::memcmp(h.magic, kOldMagic, sizeof kOldMagic) == 0) {
    if (stale) *stale = true;
    return refuse("an older version's cache file");
  }
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return refuse("not a sample cache file");
  if (h.sampleRate != sampleRate || h.channels != 2 || h.frames != frames)
    return refuse(fmt::format("holds {} frames at {} Hz in {} channels, not {} at {} Hz in 2", h.frames,
                              h.sampleRate, h.channels, frames, sampleRate));
  // Must come before the multiplication below, which could otherwise overflow. The header matching
  // `frames` proves nothing about the range, as both could hold the same absurd number.
  if (frames < 0 || frames > (std::numeric_limits<std::int64_t>::max() - std::int64_t(sizeof h)) /
                                 std::int64_t(kBytesPerFrame))
    return refuse("an impossible length");
  // For 44100 frames this is 32 + 44100 * 4 = 176432 bytes; a longer file is refused just like a
  // shorter one.
  const std::int64_t expected = std::int64_t(sizeof h) + frames * std::int64_t(kBytesPerFrame);
  if (st.st_size != expected)
    return refuse(fmt::format("{} bytes where {} belong", static_cast<long long>(st.st_size), expected));

  PcmChecksum sum;
  std::vector<unsigned char> block(kBlockBytes);
  for (std::int64_t at = sizeof h; at < expected;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(kBlockBytes), expected - at));
    if (readAt(fd, block.data(), want, at) != want) return refuse("cut short while being read");
    sum.add(block.data(), want);
    at += std::int64_t(want);
  }
  if (sum.value() != h.checksum) return refuse("its samples do not match their checksum");
  return file;
}

std::size_t PcmCacheFile::read(std::int64_t at, std::int16_t* out, std::size_t count) const {
  if (at < 0 || at >= frames_ || count == 0) return 0;
  // With 1000 frames in the file, asking for 20 at frame 990 gives 10, read from byte 32 + 990 * 4
  // = 3992. pread takes its own offset and moves no shared file position, which is what lets
  // several threads read at once.
  const std::size_t frames = static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(count), frames_ - at));
  const std::size_t got =
      readAt(fd_, out, frames * kBytesPerFrame, std::int64_t(sizeof(Header)) + at * std::int64_t(kBytesPerFrame));
  // The division drops a frame that was only partly read: 10 bytes count as 2 frames.
  return got / kBytesPerFrame;
}

bool PcmCacheFile::readAll(synth::PcmBuffer& out) const {
  // Filled on the side and moved out at the end, so `out` keeps its old contents when the read
  // fails.
  synth::PcmBuffer pcm;
  pcm.sampleRate = sampleRate_;
  pcm.channels = 2;
  pcm.samples.resize(static_cast<std::size_t>(frames_) * 2);
  if (read(0, pcm.samples.data(), static_cast<std::size_t>(frames_)) != static_cast<std::size_t>(frames_))
    return false;
  out = std::move(pcm);
  return true;
}

// Keeps PcmChecksum out of the header. It has to be complete before the writer's constructor and
// destructor, because the unique_ptr deletes it there.
struct PcmCacheWriter::Sum {
  PcmChecksum sum;
};

PcmCacheWriter::PcmCacheWriter(std::string path, int sampleRate)
    : path_(std::move(path)), sampleRate_(sampleRate), sum_(std::make_unique<Sum>()) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(path_).parent_path();
  fs::create_directories(dir, ec);
  if (ec) {
    fail(fmt::format("cannot make {}: {}", dir.string(), ec.message()));
    return;
  }
  // The process id keeps two running games from writing into the same temporary, and lets
  // prunePcmCache() find out whether the writer is still alive.
  tmp_ = fmt::format("{}.tmp{}", path_, ::getpid());
  fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    fail(fmt::format("cannot write {}: {}", tmp_, std::strerror(errno)));
    return;
  }
  // Room for the header, written once the length and checksum are known.
  const Header blank{};
  if (!writeAll(fd_, &blank, sizeof blank)) fail(fmt::format("cannot write {}: {}", tmp_, std::strerror(errno)));
}

PcmCacheWriter::~PcmCacheWriter() {
  if (fd_ >= 0) ::close(fd_);
  // commit() clears tmp_ only when it succeeds, so a failed close or rename is cleaned up here as
  // well.
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
}

void PcmCacheWriter::fail(std::string what) {
  // The first failure is kept, since later ones tend to be its consequences.
  if (error_.empty()) error_ = std::move(what);
}

bool PcmCacheWriter::append(const std::int16_t* samples, std::size_t frames) {
  if (!error_.empty()) return false;
  const std::size_t bytes = frames * kBytesPerFrame;
  if (!writeAll(fd_, samples, bytes)) {
    fail(fmt::format("cannot write {}: {}", tmp_, std::strerror(errno)));
    return false;
  }
  // Summed and counted only once the whole piece is written. After a failed write the file may
  // hold part of a piece, which is why append() and commit() refuse to go on from there.
  sum_->sum.add(reinterpret_cast<const unsigned char*>(samples), bytes);
  frames_ += std::int64_t(frames);
  return true;
}

std::string PcmCacheWriter::commit() {
  // A successful commit leaves fd_ at -1 and error_ empty, so a second call is caught here and
  // reports an error.
  if (error_.empty() && fd_ < 0) fail("already committed");
  if (!error_.empty()) return error_;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.sampleRate = sampleRate_;
  h.channels = 2;
  h.frames = frames_;
  h.checksum = sum_->sum.value();
  if (::pwrite(fd_, &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h))
    fail(fmt::format("cannot write {}: {}", tmp_, errno ? std::strerror(errno) : "short write"));
  const int fd = fd_;
  // Cleared before the close, so the destructor cannot close the same descriptor again, even if
  // this close fails. Closing comes before the rename because it may report a late write error,
  // and such a file must not get the real name. The rename swaps the name in one step, and a
  // reader that has the previous file open keeps reading that one.
  fd_ = -1;
  if (::close(fd) != 0) fail(fmt::format("cannot write {}: {}", tmp_, std::strerror(errno)));
  // No sync: a file lost to a crash fails its checksum next run and is made again.
  if (error_.empty() && ::rename(tmp_.c_str(), path_.c_str()) != 0)
    fail(fmt::format("cannot rename {} to {}: {}", tmp_, path_, std::strerror(errno)));
  if (error_.empty()) tmp_.clear();  // nothing left to remove
  return error_;
}

// Padded with zeros to a fixed width: key 255 gives "00000000000000ff.pcm", 20 characters, the
// shape classify() looks for.
std::string pcmCacheName(std::uint64_t key) { return fmt::format("{:016x}.pcm", key); }

namespace {

// Lowercase digits only, as pcmCacheName() writes them; a name in capitals is not taken for a
// cache file.
bool isHex16(std::string_view s) {
  return s.size() == 16 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// "<16 hex>.pcm" is a cache file; "<16 hex>.pcm.tmp<pid>" a writer's temporary.
enum class CacheName { Other, File, Temporary };
CacheName classify(std::string_view name, long* pid) {
  if (name.size() < 20 || !isHex16(name.substr(0, 16)) || name.substr(16, 4) != ".pcm") return CacheName::Other;
  if (name.size() == 20) return CacheName::File;
  std::string_view rest = name.substr(20);
  // After ".tmp" this leaves one to ten digits, enough for the largest 32-bit pid, 2147483647.
  if (rest.size() < 5 || rest.size() > 14 || rest.substr(0, 4) != ".tmp") return CacheName::Other;
  rest.remove_prefix(4);
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return CacheName::Other;
  *pid = std::stol(std::string(rest));
  // kill() takes 0 and negative numbers as process groups, so they must not reach running(). The
  // upper bound keeps the cast to pid_t there from changing the number.
  if (*pid <= 0 || *pid > std::numeric_limits<pid_t>::max()) return CacheName::Other;
  return CacheName::Temporary;
}

// Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists but
// may not be signalled, so its temporary is still in use.
bool running(long pid) { return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::size_t prunePcmCache(const std::string& dir, const std::set<std::string>& keep) {
  // The folder itself is opened without following a link; every name below is looked at and removed
  // through that handle, so nothing outside it can be reached.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dfd < 0) {
    if (errno != ENOENT) Log::warning("Sound cache: cannot look through {}: {}", dir, std::strerror(errno));
    return 0;
  }
  // On success the directory stream takes over dfd, and closedir() at the end closes both; dfd
  // must stay open until the last unlinkat().
  DIR* d = ::fdopendir(dfd);
  if (!d) {
    ::close(dfd);
    return 0;
  }
  // Names are gathered first and removed afterwards, so the folder is not changed by this loop
  // while readdir() walks it.
  std::vector<std::string> doomed;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    long pid = 0;
    const CacheName kind = classify(name, &pid);
    if (kind == CacheName::Other) continue;
    if (kind == CacheName::File && keep.count(std::string(name))) continue;
    if (kind == CacheName::Temporary && running(pid)) continue;
    struct stat st {};
    // A symbolic link is reported as a link rather than as its target, so it fails the regular
    // file test and stays.
    if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    doomed.emplace_back(name);
  }
  std::size_t removed = 0;
  for (const std::string& name : doomed) {
    // A file that is already gone, perhaps removed by another process, is neither counted nor
    // warned about.
    if (::unlinkat(dfd, name.c_str(), 0) == 0)
      ++removed;
    else if (errno != ENOENT)
      Log::warning("Sound cache: cannot remove the old {} from {}: {}", name, dir, std::strerror(errno));
  }
  ::closedir(d);
  if (removed) Log::info("Sound cache: removed {} old file{} from {}", removed, removed == 1 ? "" : "s", dir);
  return removed;
}

std::string writePcmCache(const std::string& path, const synth::PcmBuffer& pcm) {
  if (pcm.channels != 2) return "only stereo samples are kept";
  PcmCacheWriter out(path, pcm.sampleRate);
  // The result can be ignored because commit() returns the error that a failed append() recorded.
  out.append(pcm.samples.data(), pcm.frames());
  return out.commit();
}

}  // namespace eng
