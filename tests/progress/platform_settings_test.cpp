// The platform settings file: the shipped file, damaged files and values of
// the wrong kind. Whatever happens, the game gets usable settings, a log line
// names the problem, and no value (account data) reaches the log.

#include "progress/platform_settings.h"
#include "support/engine_fixture.h"

#include "engine/core/engine.h"

#include <filesystem>
#include <fstream>

namespace starlane::test {
namespace {

// Tests pair a LogCapture with a load or read, so each checks both the value the game gets and the
// lines that reach the log.
class PlatformSettingsTest : public eng::test::EngineTest {
 protected:
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is returned.
  std::string write(const std::string& name, const std::string& body) {
    std::string path = tempDir() + "/" + name;
    std::ofstream(path) << body;
    return path;
  }
};

TEST_F(PlatformSettingsTest, TheShippedFileLoadsWithoutWarningsAndLogsNoIdentifier) {
  // The capture has to exist before load runs, or the lines checked below would be missed.
  eng::test::LogCapture log;
  PlatformSettings s = PlatformSettings::load(engine().assetPath(std::string(PlatformSettings::kAssetPath)));
  EXPECT_TRUE(log.contains("PlatformSettings: loaded"));
  EXPECT_EQ(s.text("ads", "network"), "house");
  EXPECT_EQ(s.text("ads", "testBannerId"), "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(s.text("ads", "testInterstitialId"), "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(s.text("ads", "testRewardedId"), "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(s.text("ads", "testRewardedInterstitialId"), "ca-app-pub-3940256099942544/5354046379");
  EXPECT_EQ(s.text("ads", "testAppOpenId"), "ca-app-pub-3940256099942544/3419835294");
  EXPECT_TRUE(s.has("ads", "androidBannerId"));
  // Looks at every captured line, not just the "loaded" one, and prints the offending line on
  // failure.
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find("ca-app-pub"), std::string::npos) << line;
    EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
  }
}

TEST_F(PlatformSettingsTest, AnUnusableFileGivesTheBuiltInSettingsWithALineSayingWhy) {
  // A path that exists but is a directory must be reported like a missing file.
  std::filesystem::create_directory(tempDir() + "/dir.json");
  // The write calls run while the array is built, so the files exist before the loop starts.
  // cut.json lacks both closing braces. big.json is one byte over the limit and holds only spaces,
  // so "cannot read" rather than "not JSON" shows that the size is checked before parsing.
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {tempDir() + "/missing.json", "cannot read"},
      {tempDir() + "/dir.json", "cannot read"},
      {write("cut.json", R"({"ads": {"network": "house")"), "not JSON"},
      {write("list.json", R"(["ads"])"), "not an object of sections"},
      {write("flat.json", R"({"ads": "house"})"), "section \"ads\" is not an object"},
      {write("big.json", std::string(PlatformSettings::kMaxFileBytes + 1, ' ')), "cannot read"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps a line from an earlier file from satisfying this one.
    eng::test::LogCapture log;
    PlatformSettings s = PlatformSettings::load(c.path);
    EXPECT_TRUE(log.contains(c.why)) << c.path;
    EXPECT_TRUE(log.contains("no ads, built-in settings")) << c.path;
    EXPECT_EQ(s.text("ads", "network", "none"), "none") << c.path;
  }
}

TEST_F(PlatformSettingsTest, AValueOfTheWrongKindReadsAsTheFallbackAndOnlyItsKeyIsLogged) {
  std::string doc = R"({"ads": {
      "network": 7, "fillSecret": "s3cret", "loadSeconds": "s3cret", "testMode": "s3cret",
      "testDevices": ["aa", 3, "s3cret"], "long": ")";
  // The literal above stops inside the string of "long"; this adds 600 characters, the closing
  // quote and both braces.
  doc.append(600, 'x').append(R"("}})");
  std::optional<PlatformSettings> s = PlatformSettings::parse(doc);
  ASSERT_TRUE(s);
  // Starts after parse, so the lines checked below come from the reads alone.
  eng::test::LogCapture log;
  EXPECT_EQ(s->text("ads", "network", "none"), "none");
  EXPECT_EQ(s->text("ads", "fillSecret"), "s3cret");
  EXPECT_EQ(s->number("ads", "loadSeconds", 2.5), 2.5);
  EXPECT_FALSE(s->flag("ads", "testMode", false));
  // One wrong element costs only itself: 3 is dropped, both strings stay in order, and the key is
  // still logged.
  EXPECT_EQ(s->texts("ads", "testDevices"), (std::vector<std::string>{"aa", "s3cret"}));
  // The value is a string, but at 600 characters it is too long to be accepted, so it counts as
  // unusable.
  EXPECT_EQ(s->text("ads", "long", "short"), "short");
  EXPECT_EQ(s->text("consent", "host", "fallback"), "fallback");  // a missing section is no error
  EXPECT_TRUE(log.contains("ads.network is not"));
  EXPECT_TRUE(log.contains("ads.loadSeconds is not"));
  EXPECT_TRUE(log.contains("ads.testMode is not"));
  EXPECT_TRUE(log.contains("ads.testDevices is not"));
  EXPECT_TRUE(log.contains("ads.long is not"));
  EXPECT_FALSE(log.contains("consent"));
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

// Leaves its settings installed on purpose; the next test checks that they do not carry over.
TEST_F(PlatformSettingsTest, InstalledSettingsAreWhatTheGameReadsUntilTheNextTest) {
  PlatformSettings::install(*PlatformSettings::parse(R"({"ads": {"network": "none"}})"));
  EXPECT_EQ(PlatformSettings::current().text("ads", "network"), "none");
}

TEST_F(PlatformSettingsTest, EachTestStartsFromTheBuiltInSettings) {
  EXPECT_FALSE(PlatformSettings::current().has("ads", "network"));
}

}  // namespace
}  // namespace starlane::test
