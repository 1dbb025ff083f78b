/*
 * Opens libcurl at run time and fills a table with the functions a transfer needs, all of them or
 * none.
 */
#include "ads/curl_library.h"

#include "engine/core/runtime_library.h"

namespace starlane {

std::unique_ptr<const CurlLibrary> CurlLibrary::open(const char* file, std::string* error) {
  eng::RuntimeLibrary so;
  auto lib = std::make_unique<CurlLibrary>();
  // The chain stops at the first failure, so error() is read straight after the step that failed.
  const bool ok = so.open(file) && so.find("curl_global_init", lib->global_init) &&
                  so.find("curl_easy_init", lib->easy_init) && so.find("curl_easy_setopt", lib->easy_setopt) &&
                  so.find("curl_easy_perform", lib->easy_perform) &&
                  so.find("curl_easy_getinfo", lib->easy_getinfo) &&
                  so.find("curl_easy_strerror", lib->easy_strerror) &&
                  so.find("curl_easy_cleanup", lib->easy_cleanup) &&
                  so.find("curl_slist_append", lib->slist_append) &&
                  so.find("curl_slist_free_all", lib->slist_free_all);
  if (!ok) {
    if (error) *error = so.error();
    return nullptr;
  }
  // Reached only with every function found; the table's pointers need the library to stay loaded
  // after `so` goes out of scope.
  so.keep();
  return lib;
}

}  // namespace starlane
