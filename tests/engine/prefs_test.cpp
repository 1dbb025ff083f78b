/*
 * Exercises a typed key-value store that holds its entries in memory and saves them as JSON at a
 * given path. The usual pattern is to change one store, flush it or let it go out of scope, then
 * open another on the same path to see what reached the disk. The main fixture supplies a
 * temporary directory and collects log lines, so tests can also check which files remain and how
 * often a problem was reported. Time is passed in through endOfFrame, so the throttling tests need
 * no real waiting. A second fixture guards the environment variables that decide the default path.
 */
#include "engine/core/prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that saved copies can be compared byte for byte. A file that can't be opened
// gives an empty string, so existence needs a check of its own.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so a store opened next sees all the
// bytes.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

struct LogLine {
  eng::LogLevel level;
  std::string text;
};

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs a writable string, and dir_ can
    // only be taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "prefs.json").string();
    eng::Log::setSink(
        [](eng::LogLevel level, std::string_view line, void* user) {
          // The sink is handed a view, so the text is copied to outlive the call. The user pointer
          // is the address of log_.
          static_cast<std::vector<LogLine>*>(user)->push_back({level, std::string(line)});
        },
        &log_);
  }

  void TearDown() override {
    // Unhooked first, because the sink still points at log_, which dies with the fixture.
    eng::Log::setSink(nullptr, nullptr);
    std::error_code ec;
    // A test may have taken away write permission and stopped early, and then the files inside
    // couldn't be deleted. The error_code forms keep a failed cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  int count(eng::LogLevel level, const std::string& needle = "") const {
    int n = 0;
    for (const LogLine& l : log_)
      if (l.level == level && l.text.find(needle) != std::string::npos) ++n;
    return n;
  }

  // Lists only the top level, directories included. Iteration order is unspecified, so the names
  // are sorted to make comparison with a fixed list possible.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  std::string path_;
  std::vector<LogLine> log_;
};

// --- Round trips and types ---

TEST_F(PrefStoreTest, EveryTypeSurvivesAQuitAndRestartExactly) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"coins", 25}, {"level3AccesoryWeaponUpgradeScriptIndex", -1},
      {"min", INT_MIN}, {"max", INT_MAX}};
  // These cover the smallest subnormal, both ends of the finite range, a signed zero and the
  // infinities. JSON has no number for an infinity, so the store must save it in some other form
  // and still bring it back as a float.
  const std::vector<std::pair<std::string, float>> floats = {
      {"one", 1.0f}, {"negZero", -0.0f}, {"tenth", 0.1f}, {"Spawn position", -1234.5678f},
      {"tiny", FLT_TRUE_MIN}, {"huge", FLT_MAX}, {"lowest", -FLT_MAX},
      {"inf", std::numeric_limits<float>::infinity()}, {"negInf", -std::numeric_limits<float>::infinity()}};
  // The last value is built with an explicit length of 3; made from a plain C string it would end
  // after "a" and the zero byte would go untested.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Game state", "inGame"}, {"empty", ""}, {"", "empty key"},
      {"unicode key \xC3\xA9\xE2\x98\x85", "Z\xC3\xB3\xC5\x82w \xF0\x9F\x9A\x80 \xE6\x97\xA5\xE6\x9C\xAC"},
      {"escapes", "quote\" backslash\\ newline\n tab\t"}, {"nul", std::string("a\0b", 3)}};

  {
    eng::PrefStore store(path_);
    for (const auto& [k, v] : ints) store.setInt(k, v);
    for (const auto& [k, v] : floats) store.setFloat(k, v);
    for (const auto& [k, v] : strings) store.setString(k, v);
    // Kept out of the table because NaN equals nothing, itself included; it is checked with isnan
    // below.
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.flush();
    // Twenty-one sets and one flush make a single write, since setting a value only marks the
    // store as changed.
    EXPECT_EQ(store.writeCount(), 1);
  }

  eng::PrefStore again(path_);
  for (const auto& [k, v] : ints) {
    // No stored number is 7, so a returned 7 can only be the default. Reading the same key as the
    // other type must give exactly that.
    EXPECT_EQ(again.getInt(k, 7), v) << k;
    EXPECT_EQ(again.getFloat(k, 7.0f), 7.0f) << k << " must stay an int";
  }
  for (const auto& [k, v] : floats) {
    // Compares bit patterns because -0.0f == 0.0f is true, so an ordinary comparison would miss a
    // lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(again.getFloat(k, 7.0f)), std::bit_cast<uint32_t>(v)) << k;
    EXPECT_EQ(again.getInt(k, 7), 7) << k << " must stay a float";
  }
  for (const auto& [k, v] : strings) EXPECT_EQ(again.getString(k, "def"), v) << k;
  EXPECT_TRUE(std::isnan(again.getFloat("nan", 0)));
  EXPECT_EQ(count(eng::LogLevel::Error), 0);
  EXPECT_EQ(count(eng::LogLevel::Warning), 0);
}

TEST_F(PrefStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
  eng::PrefStore store(path_);
  store.setInt("i", 5);
  store.setFloat("f", 2.5f);
  // Text that looks like a number is still a string: getInt("s", 3) below gives 3, not 12. Reads
  // never convert between types.
  store.setString("s", "12");

  EXPECT_EQ(store.getFloat("i", 9.5f), 9.5f);
  EXPECT_EQ(store.getString("i", "d"), "d");
  EXPECT_EQ(store.getInt("f", 3), 3);
  EXPECT_EQ(store.getString("f", "d"), "d");
  EXPECT_EQ(store.getInt("s", 3), 3);
  EXPECT_EQ(store.getFloat("s", 9.5f), 9.5f);
  EXPECT_EQ(store.getInt("missing", -1), -1);
  EXPECT_EQ(store.getFloat("missing", 100.0f), 100.0f);
  EXPECT_EQ(store.getString("missing", "menu"), "menu");
  EXPECT_TRUE(store.hasKey("s"));
  EXPECT_FALSE(store.hasKey("missing"));

  // Setting another type replaces the old one.
  store.setFloat("i", 1.0f);
  EXPECT_EQ(store.getInt("i", -7), -7);
  EXPECT_EQ(store.getFloat("i", 0), 1.0f);
}

TEST_F(PrefStoreTest, FileUsesTheDocumentedTypedLayout) {
  {
    eng::PrefStore store(path_);
    store.setInt("coins", 5);
    store.setFloat("soundVolume", 1.0f);
    store.setString("soundIsOn", "true");
  }
  // The store above has gone out of scope, and its destructor did the writing; there was no flush.
  const auto doc = nlohmann::json::parse(readBytes(path_));
  EXPECT_EQ(doc.at("version"), 1);
  const auto& e = doc.at("entries");
  // Compares the whole object, so an extra member in an entry would fail here as well as a wrong
  // value.
  EXPECT_EQ(e.at("coins"), (nlohmann::json{{"type", "int"}, {"value", 5}}));
  EXPECT_EQ(e.at("soundVolume").at("type"), "float");
  // The JSON library compares numbers by value, so this holds whether the file says 1 or 1.0. The
  // type member is what marks the entry as a float on loading.
  EXPECT_EQ(e.at("soundVolume").at("value"), 1.0);
  EXPECT_EQ(e.at("soundIsOn"), (nlohmann::json{{"type", "string"}, {"value", "true"}}));
}

TEST_F(PrefStoreTest, DeletionsPersist) {
  {
    eng::PrefStore store(path_);
    store.setInt("a", 1);
    store.setInt("b", 2);
    // Writes both keys and clears the dirty flag, so the flag seen after the deletions must come
    // from removing "a". It also means "a" is really on disk and has to be removed from there.
    store.flush();
    store.deleteKey("a");
    store.deleteKey("never there");
    EXPECT_TRUE(store.dirty());
  }
  {
    eng::PrefStore store(path_);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b"), 2);
    // Left for the destructor to save; the third store then proves that the emptied state replaced
    // the old file.
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("b"));
  }
  eng::PrefStore store(path_);
  EXPECT_FALSE(store.hasKey("b"));
}

TEST_F(PrefStoreTest, InvalidUtf8IsReplacedSoTheFileStaysWritable) {
  {
    eng::PrefStore store(path_);
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one, so "\xFFb" would be read as a single escape.
    store.setString("name", "a\xFF" "b\xC0\xAF");
    store.flush();
    EXPECT_FALSE(store.dirty());
    // EF BF BD is U+FFFD, the replacement character. Each of the three bad bytes gets its own: one
    // after "a", two after "b". The store's own copy holds the replaced text too, so memory and
    // file agree, and one warning covers the whole string.
    EXPECT_EQ(store.getString("name"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(count(eng::LogLevel::Warning, "UTF-8"), 1);
  }
  eng::PrefStore again(path_);
  EXPECT_EQ(again.getString("name"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(PrefStoreTest, MissingDirectoriesAreCreatedOnTheFirstWriteOnly) {
  const fs::path nested = dir_ / "data" / "starlane" / "prefs.json";
  eng::PrefStore store(nested.string());
  // Opening a store must leave no trace on disk; the missing parents, two levels here, appear only
  // with the first write.
  EXPECT_FALSE(fs::exists(dir_ / "data"));
  store.setInt("coins", 1);
  store.flush();
  EXPECT_TRUE(fs::is_regular_file(nested));
}

// --- When writes happen ---

TEST_F(PrefStoreTest, QuickChangesCoalesceIntoOneWritePerHalfSecond) {
  eng::PrefStore store(path_);
  // The last of these frames is at 29/60, about 0.483 s, just short of the limit. A new store
  // waits too, as if its last write had been at time zero.
  for (int frame = 1; frame <= 29; ++frame) {
    store.setInt("score", frame);
    store.endOfFrame(frame / 60.0);
  }
  EXPECT_EQ(store.writeCount(), 0);
  EXPECT_TRUE(store.dirty());
  EXPECT_FALSE(fs::exists(path_));

  // No flush: the first frame at half a second writes on its own.
  store.endOfFrame(0.5);
  EXPECT_EQ(store.writeCount(), 1);
  EXPECT_FALSE(store.dirty());
  // A second store reads what is on disk while the first is alive. It has no changes of its own,
  // so its destructor writes nothing.
  EXPECT_EQ(eng::PrefStore(path_).getInt("score"), 29);

  // Clean frames write nothing, however long.
  store.endOfFrame(5.0);
  EXPECT_EQ(store.writeCount(), 1);

  // After a quiet spell a change goes out at the next frame, then the half-second limit applies again.
  store.setInt("score", 100);
  store.endOfFrame(5.1);
  EXPECT_EQ(store.writeCount(), 2);
  store.setInt("score", 101);
  // The last write was at 5.1, so the limit ends at 5.6. The frames at 5.2 and 5.59 fall before it
  // and 5.61 after it, far enough from the edge that rounding can't change the result.
  store.endOfFrame(5.2);
  store.endOfFrame(5.59);
  EXPECT_EQ(store.writeCount(), 2);
  store.endOfFrame(5.61);
  EXPECT_EQ(store.writeCount(), 3);
  EXPECT_EQ(eng::PrefStore(path_).getInt("score"), 101);
}

TEST_F(PrefStoreTest, FlushWritesAtOnceOnlyWhenDirty) {
  eng::PrefStore store(path_);
  store.flush();
  EXPECT_EQ(store.writeCount(), 0);
  store.setFloat("musicVolume", 0.45f);
  store.flush();
  EXPECT_EQ(store.writeCount(), 1);
  store.flush();
  EXPECT_EQ(store.writeCount(), 1);

  // Storing the value already there is not a change.
  store.setFloat("musicVolume", 0.45f);
  EXPECT_FALSE(store.dirty());
  // ...but a sign flip of zero is.
  store.setFloat("z", 0.0f);
  // Without this flush the store would still be dirty from the new key, and the check below would
  // pass even if the sign flip went unnoticed.
  store.flush();
  store.setFloat("z", -0.0f);
  EXPECT_TRUE(store.dirty());
}

TEST_F(PrefStoreTest, DestructionWritesPendingChanges) {
  {
    eng::PrefStore store(path_);
    store.setInt("level4", 10);
    // Too early for a timed write, so the pending value depends on the destructor alone.
    store.endOfFrame(0.1);
    EXPECT_EQ(store.writeCount(), 0);
  }
  EXPECT_EQ(eng::PrefStore(path_).getInt("level4"), 10);
}

TEST_F(PrefStoreTest, ABackwardClockDoesNotHoldWritesOff) {
  eng::PrefStore store(path_);
  store.setInt("a", 1);
  store.endOfFrame(100.0);
  EXPECT_EQ(store.writeCount(), 1);
  store.setInt("a", 2);
  // Measured from the write at 100.0, the elapsed time is negative, and a plain comparison would
  // hold the change until 100.5. Exactly one of these two frames must write it.
  store.endOfFrame(1.0);
  store.endOfFrame(1.6);
  EXPECT_EQ(store.writeCount(), 2);
}

// --- Crash safety and corrupt files ---

TEST_F(PrefStoreTest, LeftoverTemporaryFilesAreIgnoredAndRemoved) {
  {
    eng::PrefStore store(path_);
    store.setInt("coins", 30);
  }
  // The first two names start with the save's own name plus ".tmp" and must go, whatever follows
  // and whatever they contain. The third belongs to another save in the same directory and must
  // stay.
  writeBytes(dir_ / "prefs.json.tmp-99999", "{\"version\": 1, \"entr");
  writeBytes(dir_ / "prefs.json.tmp", "");
  writeBytes(dir_ / "other.json.tmp-1", "not ours");

  eng::PrefStore store(path_);
  EXPECT_EQ(store.getInt("coins"), 30);
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"other.json.tmp-1", "prefs.json"}));
  EXPECT_EQ(count(eng::LogLevel::Error), 0);
}

TEST_F(PrefStoreTest, ATruncatedFileIsKeptAsideByteForByteAndTheStoreStartsEmpty) {
  {
    eng::PrefStore store(path_);
    for (int n = 1; n <= 24; ++n) store.setInt("level" + std::to_string(n) + "isUnlocked", 1);
  }
  const std::string full = readBytes(path_);
  // Half the text has lost the closing brace of the outer object, so it can't parse, although many
  // entries in it are still whole. None of them may be salvaged.
  const std::string torn = full.substr(0, full.size() / 2);
  writeBytes(path_, torn);

  {
    eng::PrefStore store(path_);
    EXPECT_FALSE(store.hasKey("level1isUnlocked"));
    // Starting empty after a bad file is not a change. The path stays vacant until something is
    // set, so merely opening and closing the store doesn't write an empty save.
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(readBytes(dir_ / "prefs.json.corrupt-1"), torn);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(count(eng::LogLevel::Error, path_), 1);
    EXPECT_EQ(count(eng::LogLevel::Error, "JSON"), 1);

    store.setInt("coins", 3);
    store.flush();
  }
  EXPECT_EQ(eng::PrefStore(path_).getInt("coins"), 3);

  // A second bad file takes the next free name; the first copy is untouched.
  writeBytes(path_, "garbage");
  eng::PrefStore store(path_);
  EXPECT_EQ(readBytes(dir_ / "prefs.json.corrupt-1"), torn);
  EXPECT_EQ(readBytes(dir_ / "prefs.json.corrupt-2"), "garbage");
}

TEST_F(PrefStoreTest, FilesWithTheWrongLayoutAreMovedAside) {
  // Each of these condemns the whole file, unlike a bad single entry, which is dropped alone. The
  // version must be the number 1: the text "1" and the number 2 are both refused. 1e400 is beyond
  // a double, and in the version it rejects the file, while in an entry's value it costs only that
  // entry.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty file", ""},
      {"not JSON", "\x01\x02 binary"},
      {"array at the top", "[1, 2]"},
      {"no version", R"({"entries": {}})"},
      {"version from a newer game", R"({"version": 2, "entries": {}})"},
      {"version as text", R"({"version": "1", "entries": {}})"},
      {"no entries", R"({"version": 1})"},
      {"entries as array", R"({"version": 1, "entries": [{"type": "int", "value": 1}]})"},
      {"version past the number range", R"({"version": 1e400, "entries": {}})"},
      {"invalid UTF-8 inside", "{\"version\": 1, \"entries\": {\"k\xFF\": {\"type\": \"int\", \"value\": 1}}}"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // A new directory keeps "corrupt-1" free; otherwise the second case would be saved as
    // "corrupt-2". The log is cleared for the same reason, so that one error means one from this
    // case.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    log_.clear();
    writeBytes(path_, bytes);

    eng::PrefStore store(path_);
    EXPECT_FALSE(store.hasKey("k"));
    EXPECT_EQ(readBytes(dir_ / "prefs.json.corrupt-1"), bytes);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(count(eng::LogLevel::Error, path_), 1);
  }
}

TEST_F(PrefStoreTest, BadEntriesAreDroppedAndTheRestKeptWithTheOriginalSavedAside) {
  // Two entries are good, and soundVolume shows that a whole number is accepted for a float.
  // 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits, and 1e300 fits a double but not a
  // float, whose limit is about 3.4e38. These must be dropped, not clamped or wrapped.
  const std::string original = R"({
    "version": 1,
    "comment": "unknown members are ignored",
    "entries": {
      "coins": {"type": "int", "value": 40},
      "soundVolume": {"type": "float", "value": 1},
      "wordy": {"type": "int", "value": "five"},
      "fraction": {"type": "int", "value": 1.5},
      "too big": {"type": "int", "value": 4294967296},
      "float overflow": {"type": "float", "value": 1e300},
      "odd type": {"type": "bool", "value": true},
      "no value": {"type": "string"},
      "bare": 7
    }
  })";
  writeBytes(path_, original);

  {
    eng::PrefStore store(path_);
    EXPECT_EQ(store.getInt("coins"), 40);
    EXPECT_EQ(store.getFloat("soundVolume", 0.5f), 1.0f);
    for (const char* bad : {"wordy", "fraction", "too big", "float overflow", "odd type", "no value", "bare"}) {
      EXPECT_FALSE(store.hasKey(bad)) << bad;
      // The key is matched with its quotes, so the warning must name the entry, and each dropped
      // entry gets exactly one.
      EXPECT_EQ(count(eng::LogLevel::Warning, std::string("\"") + bad + "\""), 1) << bad;
    }
    // The cleaned store replaced the file straight away.
    EXPECT_EQ(store.writeCount(), 1);
    EXPECT_FALSE(store.dirty());
  }
  EXPECT_EQ(readBytes(dir_ / "prefs.json.corrupt-1"), original);
  eng::PrefStore again(path_);
  EXPECT_EQ(again.getInt("coins"), 40);
  // The log covers both stores, so dropping entries counts as a warning even on the first load,
  // and the cleaned file then loads without errors.
  EXPECT_EQ(count(eng::LogLevel::Error), 0);
}

TEST_F(PrefStoreTest, ANumberPastTheDoubleRangeDropsOnlyItsEntry) {
  // The parser refuses numbers past the double range, so these entries need handling that spares
  // their neighbours. The last value is a 1 followed by 400 zeros, the same size as 1e400 but
  // written as an integer. In "note" the same characters are inside a string and must come back
  // unchanged.
  const std::string original = R"({"version": 1, "entries": {
    "coins": {"type": "int", "value": 40},
    "level2isUnlocked": {"type": "int", "value": 1},
    "musicVolume": {"type": "float", "value": 1e400},
    "debt": {"type": "int", "value": -1e400},
    "note": {"type": "string", "value": "1e400 stays text"},
    "huge": {"type": "string", "value": 1)" + std::string(400, '0') + R"(}
  }})";
  writeBytes(path_, original);
  {
    eng::PrefStore store(path_);
    EXPECT_EQ(store.getInt("coins"), 40);
    EXPECT_EQ(store.getInt("level2isUnlocked"), 1);
    EXPECT_EQ(store.getString("note"), "1e400 stays text");
    for (const char* bad : {"musicVolume", "debt", "huge"}) EXPECT_FALSE(store.hasKey(bad)) << bad;
    EXPECT_EQ(store.writeCount(), 1);
  }
  EXPECT_EQ(readBytes(dir_ / "prefs.json.corrupt-1"), original);
  EXPECT_EQ(eng::PrefStore(path_).getInt("coins"), 40);
}

// --- What is at the path ---

TEST_F(PrefStoreTest, OnlyRegularFilesAreReadMovedOrReplaced) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the path is passed
    // in when the case runs.
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"directory", [](const std::string& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    log_.clear();
    c.make(path_);
    // Looks at the path itself without opening it, which matters for the FIFO. The type is
    // compared again afterwards to show that the object was not replaced.
    const auto kind = fs::symlink_status(path_).type();
    {
      // Opening a FIFO for reading blocks until a writer comes; this must return at once.
      eng::PrefStore store(path_);
      store.setInt("coins", 5);
      EXPECT_EQ(store.getInt("coins"), 5);
      store.flush();
      // Ten seconds is far past the half-second limit, so throttling can't be why nothing was
      // written.
      store.endOfFrame(10);
      EXPECT_EQ(store.writeCount(), 0);
    }
    EXPECT_EQ(fs::symlink_status(path_).type(), kind);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"prefs.json"});
    // Checked after the store is gone, so its destructor must not report the unsaved values a
    // second time.
    EXPECT_EQ(count(eng::LogLevel::Error), 1);
    EXPECT_EQ(count(eng::LogLevel::Error, "in memory only"), 1);
  }
}

TEST_F(PrefStoreTest, ALinkedSaveIsWrittenThroughToItsTarget) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "save.json";
  // A relative link target is resolved from the directory holding the link, so this leads to
  // dir_/real/save.json whatever the working directory is.
  fs::create_symlink("real/save.json", path_);  // dangling until the first write
  {
    eng::PrefStore store(path_);
    store.setInt("coins", 7);
  }
  // Renaming a finished temporary file onto path_ would replace the link with a regular file. The
  // store has to resolve the link first and replace the target instead.
  ASSERT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(eng::PrefStore(target.string()).getInt("coins"), 7);
  {
    eng::PrefStore store(path_);
    EXPECT_EQ(store.getInt("coins"), 7);
    store.setInt("coins", 8);
  }
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(eng::PrefStore(target.string()).getInt("coins"), 8);
  // Two rounds of writing must leave nothing beside the link, such as a temporary file.
  EXPECT_EQ(filesInDir(), std::vector<std::string>({"prefs.json", "real"}));

  // A damaged target is kept beside itself; the link is left alone.
  writeBytes(target, "{torn");
  eng::PrefStore store(path_);
  EXPECT_EQ(readBytes(dir_ / "real" / "save.json.corrupt-1"), "{torn");
  EXPECT_TRUE(fs::is_symlink(path_));
}

// --- Failing writes ---

TEST_F(PrefStoreTest, AnUnwritableDirectoryKeepsValuesInMemoryAndRetriesLater) {
  // A plain file where the directory should be fails even for root.
  const fs::path blocker = dir_ / "blocker";
  writeBytes(blocker, "x");
  const std::string path = (blocker / "prefs.json").string();

  eng::PrefStore store(path);
  store.setInt("coins", 12);
  store.setString("Game state", "inGame");
  store.flush();
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.writeCount(), 0);
  EXPECT_EQ(store.getInt("coins"), 12);
  EXPECT_EQ(count(eng::LogLevel::Error, path), 1);

  // Retries keep failing quietly: one error line for the run, not one per attempt.
  for (int i = 1; i <= 10; ++i) store.endOfFrame(i * 0.5);
  EXPECT_EQ(store.writeCount(), 0);
  EXPECT_EQ(count(eng::LogLevel::Error), 1);

  // Now the missing directory can be created in its place, and the values kept in memory since the
  // start are saved without being set again.
  fs::remove(blocker);
  store.endOfFrame(5.2);
  EXPECT_EQ(store.writeCount(), 0) << "throttled: last attempt was at 5.0";
  store.endOfFrame(5.5);
  EXPECT_EQ(store.writeCount(), 1);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(eng::PrefStore(path).getString("Game state"), "inGame");
}

TEST_F(PrefStoreTest, AFailedWriteLeavesTheOldFileUntouched) {
  {
    eng::PrefStore store(path_);
    store.setInt("coins", 1);
  }
  const std::string before = readBytes(path_);

  // Opened before the obstacle is made, because opening a store clears away leftovers whose names
  // follow this same pattern.
  eng::PrefStore store(path_);
  // A non-empty directory where the temporary file goes makes the write fail, even for root.
  const fs::path obstacle = path_ + ".tmp-" + std::to_string(getpid());
  fs::create_directory(obstacle);
  writeBytes(obstacle / "inside", "");

  store.setInt("coins", 2);
  store.flush();
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(readBytes(path_), before);
  EXPECT_EQ(store.getInt("coins"), 2);

  fs::remove_all(obstacle);
  // A flush tries again at once; the half-second limit applies only to endOfFrame.
  store.flush();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(eng::PrefStore(path_).getInt("coins"), 2);
}

TEST_F(PrefStoreTest, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads and renames regardless of permissions";
  const std::string original = R"({"version": 1, "entries": {"coins": {"type": "int", "value": 99}}})";
  writeBytes(path_, original);
  fs::permissions(path_, fs::perms::none);
  // Without write permission on the directory the file can't be renamed, and with no permissions
  // of its own it can't be read. The store can neither learn what is in it nor put it aside, so it
  // must leave it alone.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

  {
    eng::PrefStore store(path_);
    EXPECT_FALSE(store.hasKey("coins"));
    store.setInt("coins", 0);
    store.flush();
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.writeCount(), 0);
  }
  fs::permissions(dir_, fs::perms::owner_all);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  // Read after the store is gone, so this covers the destructor's last attempt as well as the
  // flush. Had either got through, the 99 would now be 0.
  EXPECT_EQ(readBytes(path_), original);
}

// --- Where the file lives ---

class PrefStoreDefaultPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // Copied at once, because a later setenv may invalidate the pointer from getenv. An unset
      // variable is kept as nullopt, apart from one that is set but empty. The order of names in
      // the loop fixes the indexes used in TearDown.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", saved_[0]);
    restore("HOME", saved_[1]);
  }
  // Removes the variable when there is no value, since setting it to an empty string would not be
  // the same state. The test also uses it to set up its cases.
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(PrefStoreDefaultPathTest, PrefersXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;  // nullptr = unset
    const char* expected;
  };
  // Only an absolute XDG_DATA_HOME is used. For "relative/dir" the result is the same as when the
  // variable is unset: .local/share under HOME.
  const Case cases[] = {
      {"/xdg/data", "/xdg/data/starlane/prefs.json"},
      {nullptr, "/home/pilot/.local/share/starlane/prefs.json"},
      {"", "/home/pilot/.local/share/starlane/prefs.json"},
      {"relative/dir", "/home/pilot/.local/share/starlane/prefs.json"},
  };
  setenv("HOME", "/home/pilot", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    EXPECT_EQ(eng::PrefStore::defaultPath(), c.expected);
  }
}

}  // namespace
