// libcurl is opened by the first fetch: a missing or wrong library is a
// reason (the fetch then ends as offline), never a crash.

#include "ads/curl_library.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

TEST(CurlLibrary, TheSystemLibcurlHasEveryFunction) {
  std::string error;
  std::unique_ptr<const CurlLibrary> lib = CurlLibrary::open(CurlLibrary::kSystemFile, &error);
  ASSERT_NE(lib, nullptr) << error;
  EXPECT_NE(lib->easy_perform, nullptr);
  EXPECT_NE(lib->slist_free_all, nullptr);
}

TEST(CurlLibrary, AMissingOrWrongLibraryIsRefusedWithAReason) {
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"libstarlane-no-such-curl.so.4", "cannot open libstarlane-no-such-curl.so.4"},
      {"libc.so.6", "libc.so.6 has no curl_global_init"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(CurlLibrary::open(c.file, &error), nullptr) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace starlane
