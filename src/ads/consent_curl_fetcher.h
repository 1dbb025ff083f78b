#pragma once
// CurlConsentFetcher: the desktop's consent text fetch, libcurl (opened by the
// first fetch, see CurlLibrary) on a worker thread per fetch.
//
// https only (no redirects to anything else), the peer's certificate and host
// name checked against the system's trust store (or `caFile`), one time-out
// for the whole transfer, and the body capped while it arrives. Every failure
// is an answer, never an exception.

#include "ads/consent_fetcher.h"

#include <string>

namespace starlane {

class CurlConsentFetcher final : public ConsentFetcher {
 public:
  // Trust these certificates (PEM) instead of the system's; empty = system.
  std::string caFile;

  std::unique_ptr<ConsentFetch> start(const ConsentRequest& request) override;
};

}  // namespace starlane
