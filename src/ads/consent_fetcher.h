#pragma once
// ConsentFetcher: fetches the consent text document for the consent dialog.
//
// A platform service (docs/architecture.md, "Platform services"): the dialog
// asks `current()` to start a fetch and polls it from its frame step, so the
// frame never waits on the network. The desktop's is CurlConsentFetcher
// (https with certificate checks, on a worker thread); tests install their own.

#include "engine/core/class_state.h"

#include <cstddef>
#include <memory>
#include <string>

namespace starlane {

struct ConsentRequest {
  std::string url;        // https only; anything else is refused as offline
  std::string userAgent;
  long timeoutMs = 2000;  // the whole transfer, connection included
  std::size_t maxBodyBytes = 64u << 10;
};

struct ConsentResponse {
  enum class Status {
    Ok,         // HTTP 200 and a body within the cap
    Offline,    // no connection, time-out, refused address, failed certificate or host name check
    HttpError,  // the server answered, but not 200
    TooLarge,   // the body went past the cap
  };
  Status status = Status::Offline;
  long httpCode = 0;
  std::string body;
  std::string error;  // for the log
};

const char* consentStatusName(ConsentResponse::Status status);

// One fetch in flight. Destroying it abandons the transfer.
class ConsentFetch {
 public:
  virtual ~ConsentFetch() = default;
  // True once the answer is in; never blocks.
  virtual bool done() const = 0;
  // The answer; call once, after done().
  virtual ConsentResponse take() = 0;
  // Blocks until done(); for tests and tools only, never from a frame step.
  virtual void wait() = 0;
};

class ConsentFetcher {
 public:
  virtual ~ConsentFetcher() = default;
  // Starts a fetch; the caller owns it.
  virtual std::unique_ptr<ConsentFetch> start(const ConsentRequest& request) = 0;

  // The installed fetcher; the desktop's when none is installed. Valid until
  // the next install().
  static ConsentFetcher& current();
  // Installs `fetcher`, which the caller owns and keeps alive while
  // installed; null goes back to the desktop's.
  static void install(ConsentFetcher* fetcher);

 private:
  static inline ConsentFetcher* installed_ = nullptr;
  static void resetClassState() { installed_ = nullptr; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
