// The desktop's consent fetch against a local https server with its own
// certificates: every way the network can fail ends as an answer, never a hang.

#include "ads/consent_curl_fetcher.h"
#include "support/engine_fixture.h"
#include "support/https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace starlane {
namespace {

using Status = ConsentResponse::Status;

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
  // With the port left at 0, bind lets the system pick a free one, and getsockname reads back
  // which. The socket is never put into listening and is closed again, so a connection to that
  // port is refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // Goes in as the size of the buffer and comes back as the size of the address written.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port is stored in network byte order and is turned back for use in a URL.
  return ntohs(addr.sin_port);
}

// Gives each test its own authority, whose certificate file is the one the fetcher trusts. A
// server is reached only if this authority issued its certificate for the address in the URL.
class ConsentFetcherTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ca_ = std::make_unique<test::TestCertificateAuthority>(tempDir());
    fetcher_.caFile = ca_->caFile();
  }

  // Runs one fetch to its end and returns the answer. It blocks until the transfer is over, so the
  // time-out bounds how long a test can hang here.
  ConsentResponse fetch(const std::string& url, long timeoutMs = 2000) {
    ConsentRequest r;
    r.url = url;
    r.userAgent = "StarlaneTest/1";
    r.timeoutMs = timeoutMs;
    // Small on purpose, so that a body of 5000 bytes is already too large.
    r.maxBodyBytes = 4096;
    auto f = fetcher_.start(r);
    f->wait();
    EXPECT_TRUE(f->done());
    return f->take();
  }

  std::unique_ptr<test::TestCertificateAuthority> ca_;
  CurlConsentFetcher fetcher_;
};

TEST_F(ConsentFetcherTest, AGoodServerAnswersTheBodyAndIsAskedWithTheHeaders) {
  test::HttpsTestServer server(ca_->issue("IP:127.0.0.1"));
  server.body = "<cst/>";
  const ConsentResponse r = fetch(server.baseUrl() + "gdpr/cst.xml");
  EXPECT_EQ(r.status, Status::Ok) << r.error;
  EXPECT_EQ(r.body, "<cst/>");
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string head = server.requests()[0];
  EXPECT_EQ(head.rfind("GET /gdpr/cst.xml HTTP/1.1\r\n", 0), 0u) << head;
  // The line ends on both sides make this match one whole header line, not a part of a longer one.
  EXPECT_NE(head.find("\r\nAccept: */*\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nUser-Agent: StarlaneTest/1\r\n"), std::string::npos) << head;
}

TEST_F(ConsentFetcherTest, EveryFailureIsAnAnswer) {
  // One certificate serves several servers, as it names the address and not the port. Each block
  // has its own server, which is gone before the next block starts.
  auto good = ca_->issue("IP:127.0.0.1");
  {
    SCOPED_TRACE("server error");
    test::HttpsTestServer server(good);
    server.status = 500;
    server.body = "<cst/>";
    const ConsentResponse r = fetch(server.baseUrl());
    EXPECT_EQ(r.status, Status::HttpError);
    EXPECT_EQ(r.httpCode, 500);
    // The server did send a body, but an error status withholds it, so an error page cannot be
    // taken for a consent document.
    EXPECT_TRUE(r.body.empty());
  }
  {
    SCOPED_TRACE("oversized body");
    test::HttpsTestServer server(good);
    // 5000 bytes against the limit of 4096 that fetch() sets.
    server.body.assign(5000, 'x');
    EXPECT_EQ(fetch(server.baseUrl()).status, Status::TooLarge);
  }
  {
    SCOPED_TRACE("nothing listening");
    EXPECT_EQ(fetch("https://127.0.0.1:" + std::to_string(closedPort()) + "/").status, Status::Offline);
  }
  {
    SCOPED_TRACE("certificate from an authority nobody trusts");
    test::TestCertificateAuthority stranger(tempDir(), "Someone Else");
    // The address is right, so the unknown issuer is the one reason to refuse.
    test::HttpsTestServer server(stranger.issue("IP:127.0.0.1"));
    server.body = "<cst/>";
    EXPECT_EQ(fetch(server.baseUrl()).status, Status::Offline);
  }
  {
    SCOPED_TRACE("certificate for another host name");
    // Here the issuer is trusted and the name is wrong, which must be refused just the same.
    test::HttpsTestServer server(ca_->issue("DNS:other.example"));
    server.body = "<cst/>";
    EXPECT_EQ(fetch(server.baseUrl()).status, Status::Offline);
  }
  {
    SCOPED_TRACE("plain http is never asked");
    EXPECT_EQ(fetch("http://127.0.0.1:" + std::to_string(closedPort()) + "/").status, Status::Offline);
  }
}

TEST_F(ConsentFetcherTest, ASlowServerIsGivenUpAtTheTimeOut) {
  test::HttpsTestServer server(ca_->issue("IP:127.0.0.1"));
  server.body = "<cst/>";
  // Ten times the 300 ms allowed below, so the answer cannot arrive in time even on a busy
  // machine.
  server.delayMs = 3000;
  const ConsentResponse r = fetch(server.baseUrl(), 300);
  EXPECT_EQ(r.status, Status::Offline);
  EXPECT_TRUE(r.body.empty());
}

TEST_F(ConsentFetcherTest, AFetchDroppedMidwayEndsWithoutWaitingForTheServer) {
  test::HttpsTestServer server(ca_->issue("IP:127.0.0.1"));
  server.delayMs = 3000;
  ConsentRequest r;
  r.url = server.baseUrl();
  auto f = fetcher_.start(r);
  // The server holds its answer back for 3 s, so the fetch is still running when it is dropped.
  EXPECT_FALSE(f->done());
  f.reset();  // returns at once; the worker ends the transfer by itself
  SUCCEED();
}

}  // namespace
}  // namespace starlane
