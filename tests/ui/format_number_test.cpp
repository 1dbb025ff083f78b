// Scores in little room: the grid's short form.

#include "ui/util.h"
#include "ui/world_button.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

// Checks number shortening against exact texts, first the general formatter with and without its
// suffix, then the grid's score text, which chooses between plain digits and that short form.
TEST(FormatNumberTest, ShortensFromTenThousandWithKAndFromTenMillionWithM) {
  struct Case {
    long long num;
    const char* withSuffix;
    const char* without;
  };
  // Below 100 units the value is rounded to one decimal and a zero decimal is dropped: 12950 is
  // 12.95 and gives 13 K. From 100 units on the rest is cut off, so 999999 gives 999 K and not
  // 1,000 K.
  for (const Case c : {Case{0, "0", "0"}, Case{999, "999", "999"}, Case{9999, "9,999", "9,999"},
                       Case{10000, "10 K", "10"}, Case{12345, "12.3 K", "12.3"}, Case{12950, "13 K", "13"},
                       Case{99999, "100 K", "100"}, Case{100000, "100 K", "100"}, Case{999999, "999 K", "999"},
                       Case{1234567, "1,234 K", "1,234"}, Case{9999999, "9,999 K", "9,999"},
                       Case{10000000, "10 M", "10"}, Case{12345678, "12.3 M", "12.3"},
                       Case{123456789, "123 M", "123"}, Case{-42, "-42", "-42"}}) {
    EXPECT_EQ(Util::FormatNumber(c.num, true), c.withSuffix) << c.num;
    EXPECT_EQ(Util::FormatNumber(c.num, false), c.without) << c.num;
  }
}

TEST(FormatNumberTest, TheGridShowsPlainScoresUpToAMillionAndTheShortFormAbove) {
  // Zero and negative scores give an empty text.
  EXPECT_EQ(WorldButton::ScoreText(0), "");
  EXPECT_EQ(WorldButton::ScoreText(-5), "");
  EXPECT_EQ(WorldButton::ScoreText(12345), "12345");
  EXPECT_EQ(WorldButton::ScoreText(1000000), "1000000");
  // Just above a million the short form still counts in thousands, because M starts at ten
  // million.
  EXPECT_EQ(WorldButton::ScoreText(1000001), "1,000 K");
  EXPECT_EQ(WorldButton::ScoreText(25000000), "25 M");
}

}  // namespace
}  // namespace starlane
