// The command line: good arguments, and bad ones refused with a clear message.

#include "app/options.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

// Feeds argument lists to parseArguments and reads the outcome from its result: an empty error
// means the options can be used, and anything else is the message for the player. Good arguments
// are checked option by option, bad ones by a piece of their message.
TEST(Options, ParsesEveryFlag) {
  ParseResult r = parseArguments({"--scene", "Level1", "--headless", "--frames", "600", "--dt", "0.02", "--seed", "7",
                                  "--prefs", "/tmp/p.json", "--log", "/tmp/l.txt", "--verbose", "--screenshot",
                                  "/tmp/s.png", "--window", "800x600"});
  ASSERT_EQ(r.error, "");
  const AppOptions& o = r.options;
  EXPECT_EQ(o.scene, "Level1");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_DOUBLE_EQ(*o.dt, 0.02);
  // A separate flag tells a seed from the command line from one that was merely left at its
  // default.
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.prefsPath, "/tmp/p.json");
  EXPECT_EQ(o.logPath, "/tmp/l.txt");
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.screenshotPath, "/tmp/s.png");
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
}

TEST(Options, VersionIsTheProjectVersion) {
  EXPECT_TRUE(parseArguments({"--version"}).options.version);
  // The line break is part of the match, so a longer version that only starts the same way fails.
  EXPECT_EQ(versionText().rfind("starlane " STARLANE_TEST_VERSION "\n", 0), 0u) << versionText();
}

TEST(Options, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Many cases sit just past a limit: 319 against a least width of 320, 199 against a least height
  // of 200, 16385 against a most of 16384. Others have a good start and a bad end, such as 12x,
  // which must not pass as 12.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "whole number of frames"},
      {{"--frames", "12x"}, "whole number of frames"},
      {{"--dt", "0"}, "between 0 and 1"},
      {{"--dt", "nan"}, "between 0 and 1"},
      {{"--dt", "1e-300"}, "between 0 and 1"},  // a float frame time of 0
      {{"--dt", "1.5"}, "between 0 and 1"},
      {{"--frames", "0"}, "above 0"},
      {{"--scene", ""}, "--scene needs a value, not an empty text"},
      {{"--record", ""}, "--record needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--scene", "--headless"}, "--scene needs a value"},
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"--input", "a", "--record", "b"}, "cannot be used together"},
      {{"--window", "800"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "800x"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "x600"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "800x600x2"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "-800x600"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "319x600"}, "at least 320x200"},
      {{"--window", "800x199"}, "at least 320x200"},
      {{"--window", "16385x600"}, "at most 16384"},
  };
  for (const Case& c : cases) {
    ParseResult r = parseArguments(c.args);
    // An argument wrongly accepted fails here as well, since an empty error contains none of the
    // expected pieces.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args.front() << " gave: " << r.error;
  }
}

}  // namespace
}  // namespace starlane
