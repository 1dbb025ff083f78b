#include "ads/consent_curl_fetcher.h"

#include "ads/curl_library.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace starlane {

const char* consentStatusName(ConsentResponse::Status status) {
  switch (status) {
    case ConsentResponse::Status::Ok:
      return "ok";
    case ConsentResponse::Status::Offline:
      return "offline";
    case ConsentResponse::Status::HttpError:
      return "server error";
    case ConsentResponse::Status::TooLarge:
      return "too large";
  }
  return "?";
}

namespace {

CurlConsentFetcher& desktopFetcher() {
  static CurlConsentFetcher fetcher;
  return fetcher;
}

// The workers still running. A game quit mid-fetch lets the cancelled transfer
// end before the libraries under it go: this waits for them when it is torn
// down (made by the first fetch, before curl is set up) and once more from an
// exit handler added after curl's set-up, which runs before TLS's own clean-up.
class Workers {
 public:
  static Workers& get() {
    static Workers workers;
    return workers;
  }
  ~Workers() { waitForAll(); }
  void waitForAll() {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(3), [this] { return running_ == 0; });
  }
  void begin() {
    std::lock_guard lock(mutex_);
    ++running_;
  }
  void end() {
    std::lock_guard lock(mutex_);
    --running_;
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  int running_ = 0;
};

// The system's libcurl, opened and set up by the first transfer on its worker
// thread, so the frame never waits for the libraries under it. Null, with the
// reason in *error, when it is missing: every fetch then ends as offline.
const CurlLibrary* curlLibrary(std::string* error) {
  static std::once_flag once;
  static const CurlLibrary* lib = nullptr;  // never freed: see CurlLibrary::open
  static const std::string* why = nullptr;
  std::call_once(once, [] {
    auto reason = std::make_unique<std::string>();
    std::unique_ptr<const CurlLibrary> opened = CurlLibrary::open(CurlLibrary::kSystemFile, reason.get());
    // curl_global_init is not thread-safe; the once flag runs it before any transfer.
    if (opened && opened->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      *reason = "curl_global_init failed";
      opened.reset();
    }
    if (opened) std::atexit([] { Workers::get().waitForAll(); });
    lib = opened.release();
    why = reason.release();
  });
  if (!lib && error) *error = *why;
  return lib;
}

struct Transfer {
  ConsentRequest request;
  std::string caFile;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  bool tooLarge = false;
  std::mutex mutex;
  std::condition_variable cv;
  ConsentResponse response;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > t->request.maxBodyBytes) {
    t->tooLarge = true;
    return 0;  // curl stops the transfer with a write error
  }
  t->response.body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled.load() ? 1 : 0;
}

void runTransfer(Transfer& t) {
  ConsentResponse& r = t.response;
  r.status = ConsentResponse::Status::Offline;
  if (t.request.url.rfind("https://", 0) != 0) {
    r.error = "not an https address";
    return;
  }
  // A fetch dropped before it began (a quit on the first frame) need not open the library.
  if (t.cancelled) {
    r.error = "cancelled";
    return;
  }
  const CurlLibrary* lib = curlLibrary(&r.error);
  if (!lib) return;
  CURL* curl = lib->easy_init();
  if (!curl) {
    r.error = "curl_easy_init failed";
    return;
  }
  curl_slist* headers = lib->slist_append(nullptr, "Accept: */*");
  lib->easy_setopt(curl, CURLOPT_URL, t.request.url.c_str());
  lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!t.caFile.empty()) lib->easy_setopt(curl, CURLOPT_CAINFO, t.caFile.c_str());
  lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  lib->easy_setopt(curl, CURLOPT_USERAGENT, t.request.userAgent.c_str());
  lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.request.timeoutMs);
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.request.timeoutMs);
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
  lib->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  const CURLcode code = lib->easy_perform(curl);
  lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.httpCode);
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.status = ConsentResponse::Status::TooLarge;
    r.error = "the answer is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    r.body.clear();
  } else if (code != CURLE_OK) {
    // curl's own message names the host, which stays out of the log.
    r.error = std::string(lib->easy_strerror(code)) + " (curl " + std::to_string(static_cast<int>(code)) + ")";
    r.body.clear();
  } else if (r.httpCode != 200) {
    r.status = ConsentResponse::Status::HttpError;
    r.error = "HTTP " + std::to_string(r.httpCode);
    r.body.clear();
  } else {
    r.status = ConsentResponse::Status::Ok;
  }
  lib->slist_free_all(headers);
  lib->easy_cleanup(curl);
}

class CurlFetch final : public ConsentFetch {
 public:
  CurlFetch(const ConsentRequest& request, const std::string& caFile) : t_(std::make_shared<Transfer>()) {
    t_->request = request;
    t_->caFile = caFile;
    // The worker holds its own share: a fetch dropped midway (the dialog's
    // scene unloaded) lets it finish on its own, and the frame never waits.
    Workers::get().begin();
    std::thread([t = t_] {
      runTransfer(*t);
      {
        std::lock_guard lock(t->mutex);
        t->finished = true;
        t->cv.notify_all();
      }
      Workers::get().end();
    }).detach();
  }
  ~CurlFetch() override { t_->cancelled = true; }  // the progress callback ends the transfer soon
  bool done() const override { return t_->finished.load(); }
  ConsentResponse take() override {
    wait();
    return std::move(t_->response);
  }
  void wait() override {
    std::unique_lock lock(t_->mutex);
    t_->cv.wait(lock, [this] { return t_->finished.load(); });
  }

 private:
  std::shared_ptr<Transfer> t_;
};

}  // namespace

std::unique_ptr<ConsentFetch> CurlConsentFetcher::start(const ConsentRequest& request) {
  return std::make_unique<CurlFetch>(request, caFile);
}

ConsentFetcher& ConsentFetcher::current() { return installed_ ? *installed_ : desktopFetcher(); }

void ConsentFetcher::install(ConsentFetcher* fetcher) { installed_ = fetcher; }

}  // namespace starlane
