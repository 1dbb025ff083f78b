#include "ads/consent_curl_fetcher.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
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

// curl_global_init is not thread-safe: run it once, from the first start() on the frame thread.
void initCurlOnce() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ok;
}

// The workers still running. Made after curl (and so TLS) is set up, so it is
// torn down before them at exit: a game quit mid-fetch lets the cancelled
// transfer end before the libraries under it go.
class Workers {
 public:
  static Workers& get() {
    static Workers workers;
    return workers;
  }
  ~Workers() {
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
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "curl_easy_init failed";
    return;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Accept: */*");
  curl_easy_setopt(curl, CURLOPT_URL, t.request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!t.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, t.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, t.request.userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.request.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.request.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.httpCode);
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.status = ConsentResponse::Status::TooLarge;
    r.error = "the answer is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    r.body.clear();
  } else if (code != CURLE_OK) {
    // curl's own message names the host, which stays out of the log.
    r.error = std::string(curl_easy_strerror(code)) + " (curl " + std::to_string(static_cast<int>(code)) + ")";
    r.body.clear();
  } else if (r.httpCode != 200) {
    r.status = ConsentResponse::Status::HttpError;
    r.error = "HTTP " + std::to_string(r.httpCode);
    r.body.clear();
  } else {
    r.status = ConsentResponse::Status::Ok;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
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
  initCurlOnce();
  return std::make_unique<CurlFetch>(request, caFile);
}

ConsentFetcher& ConsentFetcher::current() { return installed_ ? *installed_ : desktopFetcher(); }

void ConsentFetcher::install(ConsentFetcher* fetcher) { installed_ = fetcher; }

}  // namespace starlane
