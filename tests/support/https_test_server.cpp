/*
 * Runs a small HTTPS server on the loopback address, with certificates made on the spot. The
 * authority signs itself and writes its certificate to a file that a client can be told to trust;
 * issue then signs a server certificate with the authority's key. The server takes that
 * certificate and answers one connection at a time on its own thread, recording each request head.
 * The request list is shared with the test's thread under a mutex, and stop_ ends the loop.
 */
#include "support/https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace starlane::test {

// Named, not anonymous: the certificate holders in the header's classes use them.
namespace tls {

// These deleters let unique_ptr release OpenSSL objects, also when an exception cuts the setup
// short.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

}  // namespace tls

namespace {

using tls::Cert;
using tls::Key;

// Turns a text such as "critical,CA:TRUE" into an extension. X509_add_ext stores a copy, so the
// local one is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) throw std::runtime_error("bad certificate extension " + value);
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A null issuer makes the certificate its own issuer, signed with its own key. subjectAltName is
// used only when ca is false.
Cert makeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
                     const std::string& subjectAltName) {
  // Each certificate gets a new number, because two from one issuer must not share a serial.
  static long serial = 1;
  Cert cert(X509_new());
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
  // Valid from an hour ago, which tolerates small clock differences, until a day ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  if (ca) {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), signer, NID_subject_alt_name, subjectAltName);
  }
  // Signing comes last because the signature covers every field set above.
  if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256())) throw std::runtime_error("X509_sign");
  return cert;
}

}  // namespace

struct TestCertificateAuthority::Leaf {
  tls::Key key;
  tls::Cert cert;
};

struct TestCertificateAuthority::Impl {
  tls::Key key;
  tls::Cert cert;
};

TestCertificateAuthority::TestCertificateAuthority(const std::string& dir, const std::string& name)
    : impl_(std::make_unique<Impl>()) {
  impl_->key.reset(EVP_EC_gen("P-256"));
  if (!impl_->key) throw std::runtime_error("EVP_EC_gen");
  impl_->cert = makeCertificate(impl_->key.get(), name, nullptr, nullptr, true, "");
  // Numbers the files so that several authorities can share one directory.
  static int count = 0;
  caFile_ = dir + "/test-ca-" + std::to_string(++count) + ".pem";
  FILE* f = std::fopen(caFile_.c_str(), "w");
  if (!f || !PEM_write_X509(f, impl_->cert.get())) throw std::runtime_error("cannot write " + caFile_);
  std::fclose(f);
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

// The leaf holds its own key and certificate, so a server can use it after the authority is gone.
std::shared_ptr<TestCertificateAuthority::Leaf> TestCertificateAuthority::issue(const std::string& subjectAltName) const {
  auto leaf = std::make_shared<Leaf>();
  leaf->key.reset(EVP_EC_gen("P-256"));
  leaf->cert = makeCertificate(leaf->key.get(), "starlane test server", impl_->cert.get(), impl_->key.get(), false,
                               subjectAltName);
  return leaf;
}

HttpsTestServer::HttpsTestServer(std::shared_ptr<TestCertificateAuthority::Leaf> certificate)
    : certificate_(std::move(certificate)) {
  std::signal(SIGPIPE, SIG_IGN);  // a client that gave up must not end the test program
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below finds out which.
  addr.sin_port = 0;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 8) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, when the socket and port are ready. Clients can connect even before the thread
  // runs, since listen already queues them.
  thread_ = std::thread([this] { serve(); });
}

HttpsTestServer::~HttpsTestServer() {
  // The thread must have ended before the listening socket it polls is closed.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(listenFd_);
}

std::string HttpsTestServer::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

std::vector<std::string> HttpsTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HttpsTestServer::serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // Waits at most 20 ms at a time, so the loop soon notices stop_ when no client comes.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int client = ::accept(listenFd_, nullptr, nullptr);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

void HttpsTestServer::answer(int client) {
  // A client that connects and then sends nothing holds up a read for one second at most.
  timeval timeout{1, 0};
  ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate(ctx, certificate_->cert.get());
  SSL_CTX_use_PrivateKey(ctx, certificate_->key.get());
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, client);
  // A client that breaks off the handshake, for instance because it does not accept the
  // certificate, leaves no entry in the requests.
  if (SSL_accept(ssl) == 1) {
    std::string head;
    char buf[1024];
    // The blank line ends the request head; without one, reading stops once 16384 bytes are
    // reached or the client goes quiet.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
      const int n = SSL_read(ssl, buf, sizeof buf);
      if (n <= 0) break;
      head.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      // Recorded before the delay, so a test can see the request while its answer is still
      // pending.
      requests_.push_back(head);
    }
    // A slow server: waits, but gives up at once when the test ends.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    while (!stop_ && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: text/xml\r\n" +
                              "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  // OpenSSL keeps errors per thread, so a failed connection's leftovers are dropped before the
  // next one.
  ERR_clear_error();
}

}  // namespace starlane::test
