#pragma once
// A UrlOpener that records what it was asked to open; installed while it lives.

#include "core/url_opener.h"

#include <string>
#include <vector>

namespace starlane::test {

class FakeUrlOpener final : public UrlOpener {
 public:
  FakeUrlOpener() { install(this); }
  ~FakeUrlOpener() override { install(nullptr); }
  FakeUrlOpener(const FakeUrlOpener&) = delete;
  FakeUrlOpener& operator=(const FakeUrlOpener&) = delete;

  std::vector<std::string> opened;
  bool succeeds = true;

  bool openInBrowser(const std::string& url) override {
    opened.push_back(url);
    return succeeds;
  }
};

}  // namespace starlane::test
