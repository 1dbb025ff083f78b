#pragma once
// A tiny https server for tests, on 127.0.0.1 and an ephemeral port, with
// certificates made at test time: a throwaway authority and leaf
// certificates it signs for a given name. Each connection reads one request
// and answers `status` and `body` after `delayMs`. Nothing leaves the machine.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace starlane::test {

// A certificate authority of its own; `caFile()` is its certificate in PEM,
// written into `dir`, for a client's trust store.
class TestCertificateAuthority {
 public:
  explicit TestCertificateAuthority(const std::string& dir, const std::string& name = "Starlane Test CA");
  ~TestCertificateAuthority();
  TestCertificateAuthority(const TestCertificateAuthority&) = delete;
  TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

  const std::string& caFile() const { return caFile_; }

  struct Leaf;
  // A server certificate for `subjectAltName` ("IP:127.0.0.1", "DNS:other.example").
  std::shared_ptr<Leaf> issue(const std::string& subjectAltName) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string caFile_;
};

class HttpsTestServer {
 public:
  explicit HttpsTestServer(std::shared_ptr<TestCertificateAuthority::Leaf> certificate);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  int port() const { return port_; }
  // "https://127.0.0.1:PORT/"
  std::string baseUrl() const;

  // The answer; set before the client connects.
  int status = 200;
  std::string body;
  int delayMs = 0;

  // The request heads received so far (request line and headers).
  std::vector<std::string> requests() const;

 private:
  void serve();
  void answer(int client);

  std::shared_ptr<TestCertificateAuthority::Leaf> certificate_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace starlane::test
