#pragma once
// The consent text document the maker's server answers at "gdpr/cst.xml":
//
//   <cst><titleText>..</titleText><text1>..</text1><text2>..</text2>
//        <yesText>..</yesText><noText>..</noText><enableCheck>yes</enableCheck></cst>
//
// The first element of each name counts, wherever it sits; everything else is
// ignored. It comes from the network, so it is treated as hostile: parsed
// without a document type (no entity can expand), each text trimmed, stripped
// of control characters and capped, and only ever shown as plain text.

#include <cstddef>
#include <string>
#include <string_view>

namespace starlane {

struct ConsentDocument {
  static constexpr std::size_t kMaxTextBytes = 2048;  // a paragraph; longer is cut at a character

  bool ok = false;     // all five texts were found
  std::string error;   // why not, for the log
  std::string titleText, text1, text2, yesText, noText;
  std::string enableCheck;  // the dialog shows by itself only for exactly "yes"

  bool checkEnabled() const { return enableCheck == "yes"; }

  static ConsentDocument parse(std::string_view body);
};

// Breaks `text` at spaces into lines of at most `columns` characters (a word
// longer than that gets a line of its own) and keeps at most `maxLines`,
// ending the last kept one with "..." when some are left out. The game's texts
// do not wrap by themselves, and the dialog has room for so much.
std::string wrapConsentText(std::string_view text, std::size_t columns, std::size_t maxLines);

// Trims `text`, drops control characters other than line breaks and cuts it
// to `maxBytes` without splitting a UTF-8 character.
std::string consentPlainText(std::string_view text, std::size_t maxBytes);

}  // namespace starlane
