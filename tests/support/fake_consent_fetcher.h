#pragma once
// A ConsentFetcher that answers at once with the response a test sets, and
// records each request; installed while it lives.

#include "ads/consent_fetcher.h"

#include <vector>

namespace starlane::test {

class FakeConsentFetcher final : public ConsentFetcher {
 public:
  FakeConsentFetcher() { install(this); }
  ~FakeConsentFetcher() override { install(nullptr); }
  FakeConsentFetcher(const FakeConsentFetcher&) = delete;
  FakeConsentFetcher& operator=(const FakeConsentFetcher&) = delete;

  ConsentResponse response;  // offline unless a test says otherwise
  std::vector<ConsentRequest> requests;

  void answer(std::string body) {
    response.status = ConsentResponse::Status::Ok;
    response.httpCode = 200;
    response.body = std::move(body);
  }

  std::unique_ptr<ConsentFetch> start(const ConsentRequest& request) override {
    requests.push_back(request);
    return std::make_unique<Answered>(response);
  }

 private:
  class Answered final : public ConsentFetch {
   public:
    explicit Answered(ConsentResponse r) : r_(std::move(r)) {}
    bool done() const override { return true; }
    ConsentResponse take() override { return std::move(r_); }
    void wait() override {}

   private:
    ConsentResponse r_;
  };
};

}  // namespace starlane::test
