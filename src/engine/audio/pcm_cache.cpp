#include "engine/audio/pcm_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'P', 'C', 'M', '2', '\n', '\0'};
// The first cache files (no checksum): an older version of the game wrote them under the same names.
constexpr char kOldMagic[8] = {'S', 'L', 'P', 'C', 'M', '1', '\n', '\0'};
constexpr std::size_t kBytesPerFrame = 2 * sizeof(std::int16_t);
// Checked and copied in pieces this big, so checking a long track costs no memory.
constexpr std::size_t kBlockBytes = 256 * 1024;

struct Header {
  char magic[8];
  std::int32_t sampleRate;
  std::int32_t channels;
  std::int64_t frames;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

// Word-wise multiply-xor hash: cheap enough to check a whole track at every
// start, strong enough to catch a damaged block.
class Checksum {
 public:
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

// pread until done: a signal or a pipe-sized piece may cut one call short.
std::size_t readAt(int fd, void* out, std::size_t bytes, std::int64_t offset) {
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::pread(fd, static_cast<char*>(out) + done, bytes - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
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
    if (n <= 0) return false;
    p += n;
    bytes -= static_cast<std::size_t>(n);
  }
  return true;
}

std::uint64_t checksumOf(const std::int16_t* samples, std::size_t count) {
  Checksum sum;
  sum.add(reinterpret_cast<const unsigned char*>(samples), count * sizeof(std::int16_t));
  return sum.value();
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
  if (frames < 0 || frames > (std::numeric_limits<std::int64_t>::max() - std::int64_t(sizeof h)) /
                                 std::int64_t(kBytesPerFrame))
    return refuse("an impossible length");
  const std::int64_t expected = std::int64_t(sizeof h) + frames * std::int64_t(kBytesPerFrame);
  if (st.st_size != expected)
    return refuse(fmt::format("{} bytes where {} belong", static_cast<long long>(st.st_size), expected));

  Checksum sum;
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
  const std::size_t frames = static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(count), frames_ - at));
  const std::size_t got =
      readAt(fd_, out, frames * kBytesPerFrame, std::int64_t(sizeof(Header)) + at * std::int64_t(kBytesPerFrame));
  return got / kBytesPerFrame;
}

bool PcmCacheFile::readAll(synth::PcmBuffer& out) const {
  synth::PcmBuffer pcm;
  pcm.sampleRate = sampleRate_;
  pcm.channels = 2;
  pcm.samples.resize(static_cast<std::size_t>(frames_) * 2);
  if (read(0, pcm.samples.data(), static_cast<std::size_t>(frames_)) != static_cast<std::size_t>(frames_))
    return false;
  out = std::move(pcm);
  return true;
}

std::string writePcmCache(const std::string& path, const synth::PcmBuffer& pcm) {
  namespace fs = std::filesystem;
  if (pcm.channels != 2) return "only stereo samples are kept";
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) return fmt::format("cannot make {}: {}", fs::path(path).parent_path().string(), ec.message());

  const std::string tmp = fmt::format("{}.tmp{}", path, ::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fmt::format("cannot write {}: {}", tmp, std::strerror(errno));
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.sampleRate = pcm.sampleRate;
  h.channels = 2;
  h.frames = static_cast<std::int64_t>(pcm.frames());
  h.checksum = checksumOf(pcm.samples.data(), pcm.samples.size());
  bool ok = writeAll(fd, &h, sizeof h) &&
            writeAll(fd, pcm.samples.data(), pcm.samples.size() * sizeof(std::int16_t));
  std::string problem = ok ? std::string() : fmt::format("cannot write {}: {}", tmp, std::strerror(errno));
  if (::close(fd) != 0 && ok) {
    ok = false;
    problem = fmt::format("cannot write {}: {}", tmp, std::strerror(errno));
  }
  // No sync: a file lost to a crash fails its checksum next run and is made again.
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    problem = fmt::format("cannot rename {} to {}: {}", tmp, path, std::strerror(errno));
  }
  if (!ok) ::unlink(tmp.c_str());
  return problem;
}

}  // namespace eng
