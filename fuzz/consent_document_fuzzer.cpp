// The consent text document as any server (or anyone between) might answer it: parsing
// never crashes, and whatever it gives the dialog is capped plain text.

#include "ads/consent_document.h"
#include "fuzz_support.h"

#include <cstdlib>

namespace {

void checkText(const std::string& t) {
  if (t.size() > starlane::ConsentDocument::kMaxTextBytes) std::abort();
  for (unsigned char c : t)
    if ((c < 0x20 && c != '\n') || c == 0x7f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const starlane::ConsentDocument d = starlane::ConsentDocument::parse(fuzz::text(data, size));
  if (d.ok != d.error.empty()) std::abort();
  for (const std::string* t : {&d.titleText, &d.text1, &d.text2, &d.yesText, &d.noText}) checkText(*t);
  if (d.enableCheck.size() > starlane::ConsentDocument::kMaxTextBytes) std::abort();
  return 0;
}
