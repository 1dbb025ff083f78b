#pragma once
// CurlLibrary: libcurl, opened the first time a fetch runs rather than linked.
//
// Linked, libcurl and its TLS, LDAP, SSH and Kerberos libraries were a third of
// every start-up, also for the headless runs and sessions that never fetch.
// Opened from the fetch's worker thread, the frame never waits for it either.

#include <curl/curl.h>

#include <memory>
#include <string>

namespace starlane {

struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;

  // The one the game was built against.
  static constexpr const char* kSystemFile = "libcurl.so.4";

  // The library in `file` with every function above, or null with the reason
  // in *error. A library that opens stays loaded for the rest of the process:
  // transfers may still run while it exits.
  static std::unique_ptr<const CurlLibrary> open(const char* file, std::string* error);
};

}  // namespace starlane
