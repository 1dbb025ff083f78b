/*
 * Feeds strings straight to the consent document parser and its two text helpers, without a scene
 * or a network. The parser cases settle which element supplies a text, which value switches the
 * check on and which bodies are refused with a reason. The remaining cases cover what is done to a
 * text before it is shown: entities, control characters, the length limit and the wrapping into
 * lines.
 */
#include "ads/consent_document.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

// The title is padded with spaces on purpose, so that the first test can see them trimmed.
const char* kGood =
    "<?xml version=\"1.0\"?><cst><titleText>  Hello  </titleText><text1>One</text1><text2>Two</text2>"
    "<yesText>Yes</yesText><noText>No</noText><enableCheck>yes</enableCheck></cst>";

TEST(ConsentDocumentTest, AGoodDocumentGivesEveryTextTrimmedAndSwitchesTheCheckOn) {
  const ConsentDocument d = ConsentDocument::parse(kGood);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.titleText, "Hello");
  EXPECT_EQ(d.text1, "One");
  EXPECT_EQ(d.text2, "Two");
  EXPECT_EQ(d.yesText, "Yes");
  EXPECT_EQ(d.noText, "No");
  EXPECT_TRUE(d.checkEnabled());
}

TEST(ConsentDocumentTest, TheFirstElementOfANameCountsWhereverItSitsAndItsInnerTextIsAllItsText) {
  // The nested title comes first in the document, so it wins over "later". Its inner text joins
  // "A", the "B" inside the child element and the CDATA "C" into "ABC".
  const ConsentDocument d = ConsentDocument::parse(
      "<r><x><titleText>A<b>B</b><![CDATA[C]]></titleText></x><titleText>later</titleText>"
      "<text1>1</text1><text2>2</text2><yesText>y</yesText><noText>n</noText></r>");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.titleText, "ABC");
}

struct CheckCase {
  const char* enableCheck;  // null: no element
  bool enabled;
};

class ConsentEnableCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ConsentEnableCheckTest, OnlyExactlyYesSwitchesTheDialogOn) {
  std::string body = "<cst><titleText>t</titleText><text1>1</text1><text2>2</text2><yesText>y</yesText>"
                     "<noText>n</noText>";
  // Null leaves the element out, while "" writes an empty one. Both documents are still good; they
  // just leave the check off.
  if (GetParam().enableCheck) body += std::string("<enableCheck>") + GetParam().enableCheck + "</enableCheck>";
  body += "</cst>";
  const ConsentDocument d = ConsentDocument::parse(body);
  // The document being ok and the check being on are separate results: an odd check value does not
  // spoil the texts.
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.checkEnabled(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Values, ConsentEnableCheckTest,
                         ::testing::Values(CheckCase{"yes", true}, CheckCase{"no", false}, CheckCase{"YES", false},
                                           CheckCase{"yes please", false}, CheckCase{"", false},
                                           CheckCase{nullptr, false}));

// The name labels the case in the test's own name, so it may hold only letters and digits.
struct BadCase {
  const char* name;
  const char* body;
};

class ConsentBadDocumentTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ConsentBadDocumentTest, IsRefusedWithAReason) {
  const ConsentDocument d = ConsentDocument::parse(GetParam().body);
  EXPECT_FALSE(d.ok);
  EXPECT_FALSE(d.error.empty());
}

// The last body is well-formed XML that lacks noText alone. All five texts are thus required,
// unlike enableCheck, which may be missing.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ConsentBadDocumentTest,
    ::testing::Values(BadCase{"Empty", ""}, BadCase{"Html", "<html><body>Service Unavailable</body>"},
                      BadCase{"Unclosed", "<cst><titleText>t</titleText><text1>"},
                      BadCase{"MissingNoText",
                              "<cst><titleText>t</titleText><text1>1</text1><text2>2</text2><yesText>y</yesText>"
                              "</cst>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentDocumentTest, ADeclaredEntityIsNeverExpanded) {
  // The classic expansion bomb: with a DTD reader this grows to gigabytes.
  const std::string body =
      "<!DOCTYPE cst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
      "<cst><titleText>&b;</titleText><text1>1</text1><text2>2</text2><yesText>y</yesText><noText>n</noText></cst>";
  const ConsentDocument d = ConsentDocument::parse(body);
  // Expanded, b would be ten times the ten letters of a, so a run of "aaaa" would give it away.
  // Whether the document is accepted is left open; only the expansion is ruled out.
  EXPECT_EQ(d.titleText.find("aaaa"), std::string::npos) << d.titleText;
}

TEST(ConsentDocumentTest, ControlCharactersGoAndALongTextIsCutWithoutSplittingACharacter) {
  // The literal is split after \x01 because the b would otherwise be read as another hex digit.
  // The \x01, \r and \x7f are dropped and the line break stays.
  EXPECT_EQ(consentPlainText("a\x01" "b\r\nc\x7f", 100), "ab\nc");
  // "é" is two bytes: a cut at 3 would split the second one.
  EXPECT_EQ(consentPlainText("\xc3\xa9\xc3\xa9", 3), "\xc3\xa9");
  std::string longText(10000, 'x');
  const ConsentDocument d = ConsentDocument::parse(
      "<cst><titleText>" + longText + "</titleText><text1>1</text1><text2>2</text2><yesText>y</yesText>"
      "<noText>n</noText></cst>");
  ASSERT_TRUE(d.ok);
  // Each x is one byte, so the cut lands exactly on the limit, and the long text does not make the
  // document fail.
  EXPECT_EQ(d.titleText.size(), ConsentDocument::kMaxTextBytes);
}

TEST(ConsentDocumentTest, TextsWrapAtSpacesKeepTheirLineBreaksAndStopAtTheRoomThereIs) {
  struct Case {
    const char* text;
    std::size_t columns, lines;
    const char* wrapped;
  };
  // With 9 columns "one two" takes 7 and adding " three" would make 13, so the line breaks there.
  // A word longer than the line stays whole, and text beyond the last line ends in "...", which
  // may pass the column limit. The accented case is 9 bytes but 5 characters and fits in 5
  // columns, so columns count characters.
  for (const Case& c : {Case{"one two three four", 9, 5, "one two\nthree\nfour"},
                        Case{"para one\n\npara two", 20, 5, "para one\n\npara two"},
                        Case{"averyveryverylongword x", 5, 5, "averyveryverylongword\nx"},
                        Case{"a b c d e f", 1, 3, "a\nb\nc..."},
                        Case{"\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 5, 5, "\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9"},
                        Case{"", 10, 3, ""}}) {
    EXPECT_EQ(wrapConsentText(c.text, c.columns, c.lines), c.wrapped) << c.text;
  }
}

}  // namespace
}  // namespace starlane
