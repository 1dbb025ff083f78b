/*
 * Turns the consent answer into plain, size-capped strings and breaks such strings into lines.
 * parse() loads the whole body as XML, finds each text by its element name, joins the character
 * data below it and passes that through consentPlainText(). Wrapping is a separate step that
 * parse() does not take, so the parsed texts keep their own line breaks.
 */
#include "ads/consent_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

namespace starlane {

namespace {

// The inner text: every character-data descendant, in document order.
std::string innerText(const pugi::xml_node& node) {
  std::string out;
  // Walks the subtree in a loop rather than by recursion, so deep nesting costs no stack. For
  // <a>x<b>y</b>z</a> the result is "xyz"; a node without children gives an empty string.
  for (pugi::xml_node n = node.first_child(); n;) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != node && !n.next_sibling()) n = n.parent();
    // Back at the starting node the walk is over. Without this test it would go on to that node's
    // next sibling and add the text of the following elements.
    if (!n || n == node) break;
    n = n.next_sibling();
  }
  return out;
}

pugi::xml_node firstNamed(const pugi::xml_document& doc, const char* name) {
  return doc.find_node([name](const pugi::xml_node& n) {
    return n.type() == pugi::node_element && std::string_view(n.name()) == name;
  });
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// Trims first, then filters, then cuts. Dropping '\r' turns CRLF into a single line break, and a
// tab inside the text is removed, not replaced by a space.
std::string consentPlainText(std::string_view text, std::size_t maxBytes) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && isSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string out;
  for (std::size_t i = begin; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') continue;
    if ((c < 0x20 && c != '\n') || c == 0x7f) continue;
    out += static_cast<char>(c);
  }
  if (out.size() > maxBytes) {
    // out[cut] is the first byte left out, and exists because the text is longer than maxBytes.
    // With maxBytes 4, "abc" plus a two-byte character has a continuation byte at 4, so the cut
    // moves back to 3 and leaves "abc".
    std::size_t cut = maxBytes;
    // Back up to the first byte of a character, so the cut never leaves half of one.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

namespace {

// Characters, not bytes: continuation bytes of UTF-8 do not count.
std::size_t columnsOf(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string wrapConsentText(std::string_view text, std::size_t columns, std::size_t maxLines) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= lets an empty text, or one ending in '\n', still give its last empty line; start
  // becomes size + 1 after that and ends the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
      const std::string_view word = paragraph.substr(i, space - i);
      // The 1 is the joining space. With 10 columns, "hello brave" would need 5 + 1 + 5 = 11, so
      // "brave" starts a new line; with 11 columns it stays.
      if (!line.empty() && columnsOf(line) + 1 + columnsOf(word) > columns) {
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before it is used again.
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
      i = space + 1;
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.size() > maxLines) {
    lines.resize(maxLines);
    // With maxLines 0 the list is empty, back() would be undefined, and the result is an empty
    // string.
    if (maxLines > 0) lines.back() += "...";
  }
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k) out += '\n';
    out += lines[k];
  }
  return out;
}

ConsentDocument ConsentDocument::parse(std::string_view body) {
  ConsentDocument d;
  pugi::xml_document doc;
  // Default parsing minus nothing risky: pugixml reads no DTD (parse_doctype is
  // off), so only the five XML escapes and character references are decoded.
  constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;
  const pugi::xml_parse_result result = doc.load_buffer(body.data(), body.size(), kOptions, pugi::encoding_utf8);
  if (!result) {
    d.error = std::string("not XML: ") + result.description();
    return d;
  }
  struct Field {
    const char* name;
    std::string* target;
  };
  // Stops at the first missing element and leaves the texts found before it filled in, so callers
  // must go by `ok`. An element that is present but empty counts as found.
  for (const Field& f : {Field{"titleText", &d.titleText}, Field{"text1", &d.text1}, Field{"text2", &d.text2},
                         Field{"yesText", &d.yesText}, Field{"noText", &d.noText}}) {
    const pugi::xml_node node = firstNamed(doc, f.name);
    if (!node) {
      d.error = std::string("no element ") + f.name;
      return d;
    }
    *f.target = consentPlainText(innerText(node), kMaxTextBytes);
  }
  // Compared as it stands: only exactly "yes" switches the dialog on.
  if (const pugi::xml_node check = firstNamed(doc, "enableCheck"))
    d.enableCheck = innerText(check).substr(0, kMaxTextBytes);
  // A missing enableCheck is no error: it stays empty, and checkEnabled() is then false.
  d.ok = true;
  return d;
}

}  // namespace starlane
