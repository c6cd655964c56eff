/*
 * Checks the settings store that keeps typed values under string keys in an SQLite file. The first
 * tests cover reading, typing and reopening; the later ones cover trouble with the file: a killed
 * writer, damaged contents, a lock held elsewhere and a limit on file size. A damaged file is
 * moved aside under a new name and replaced by a fresh store, while a busy or unwritable one makes
 * the constructor throw and stays where it is. Two tests fork a child process, which opens its own
 * store after the fork, since an SQLite connection must not be carried across one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::TempDir;

TEST(StoredSettingsTest, AbsentKeysReadAsNeutralValues) {
  TempDir dir;
  StoredSettings s(dir.path() / "settings.db");
  EXPECT_EQ(s.getString("IPADDRESS"), "");
  EXPECT_EQ(s.getInt("SaveState"), 0);
  EXPECT_EQ(s.getFloat("MaxValue"), 0.0);
  EXPECT_FALSE(s.getBool("CameraPermission"));
  EXPECT_FALSE(s.hasKey("Complete"));
  EXPECT_EQ(s.getString("IPADDRESS", "UNKNOWN"), "UNKNOWN");
}

TEST(StoredSettingsTest, TypedValuesBooleansAndCompositeKeys) {
  TempDir dir;
  StoredSettings s(dir.path() / "settings.db");
  struct Case {
    long long stored;
    bool reads;
  } bools[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : bools) {
    s.setInt("CameraPermission", c.stored);
    EXPECT_EQ(s.getBool("CameraPermission"), c.reads) << c.stored;
  }
  s.setBool("AllowCamera", true);
  EXPECT_EQ(s.getInt("AllowCamera"), 1);

  std::string marker = "StickInsect_IAM";
  s.setInt(marker + "counter", 3);
  s.setFloat(marker + "timer", 65.0);
  EXPECT_TRUE(s.hasKey("StickInsect_IAMcounter"));
  EXPECT_EQ(s.getInt("StickInsect_IAMcounter"), 3);
  EXPECT_DOUBLE_EQ(s.getFloat("StickInsect_IAMtimer"), 65.0);
  // The value keeps the type it was written with, and reading it as another type gives the neutral
  // value, not 65.
  EXPECT_EQ(s.getInt("StickInsect_IAMtimer"), 0) << "a float key does not read as an integer";

  s.setString("InsectName", "Ant");
  // Differs from the key above only in case and must not replace its value.
  s.setString("insectname", "other");
  EXPECT_EQ(s.getString("InsectName"), "Ant") << "keys are case-sensitive";
  s.setString("InsectName", "");
  EXPECT_TRUE(s.hasKey("InsectName")) << "an empty string is still present";
  s.deleteKey("InsectName");
  EXPECT_FALSE(s.hasKey("InsectName"));
  s.setInt("ScreenshotHelp", 0);
  EXPECT_TRUE(s.hasKey("ScreenshotHelp")) << "a marker holding 0 is present";
}

TEST(StoredSettingsTest, ValuesSurviveReopening) {
  TempDir dir;
  {
    StoredSettings s(dir.path() / "settings.db");
    s.setString("CountryCode", "FR");
    // Quotes and a piece of SQL inside a value have to come back unchanged as plain text.
    s.setString("quote", "it's \"fine\"; DROP TABLE settings");
  }
  // The block above has closed the first store, so this one reads from the file and not from
  // memory.
  StoredSettings s(dir.path() / "settings.db");
  EXPECT_EQ(s.getString("CountryCode"), "FR");
  EXPECT_EQ(s.getString("quote"), "it's \"fine\"; DROP TABLE settings");
}

TEST(StoredSettingsTest, EveryReturnedWriteSurvivesAKill) {
  TempDir dir;
  auto file = dir.path() / "settings.db";
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    StoredSettings s(file);
    // The loop has no end, so the store is never closed in an orderly way and the kill lands
    // between or during writes.
    for (int i = 0;; ++i) {
      s.setInt("k" + std::to_string(i), i);
      // Report each write only after the call returned.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // The parent must close its copy of the write end, or the reading loop after the kill would wait
  // forever: a pipe reports its end only when no writer is left.
  close(pipeFds[1]);
  int last = -1, value;
  while (last < 500 && read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
  // After at least 500 reports the child is killed at an arbitrary point. Numbers still waiting in
  // the pipe belong to writes that had returned, so the loop below reads them too.
  kill(child, SIGKILL);
  while (read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Confirms that the signal ended the child and that it did not leave by itself after an error.
  ASSERT_TRUE(WIFSIGNALED(status));
  StoredSettings s(file);
  // The default of -1 makes a lost key visible; with the neutral 0 a missing k0 would look
  // correct.
  for (int i = 0; i <= last; ++i) ASSERT_EQ(s.getInt("k" + std::to_string(i), -1), i) << i;
}

TEST(StoredSettingsTest, CorruptFileIsMovedAsideAndReported) {
  TempDir dir;
  auto file = dir.path() / "settings.db";
  {
    std::ofstream out(file, std::ios::binary);
    out << "this is not a settings store, but the reader's data must not be overwritten";
  }
  Log::setEcho(false);
  Log::clear();
  StoredSettings s(file);
  s.setString("CountryCode", "GB");
  EXPECT_EQ(s.getString("CountryCode"), "GB");
  // Moving the file aside gives exactly one log line, which has to name both the original path and
  // the new one.
  ASSERT_EQ(Log::lines().size(), 1u);
  const std::string& line = Log::lines()[0].text;
  EXPECT_NE(line.find(file.string()), std::string::npos);
  EXPECT_NE(line.find(".corrupt-"), std::string::npos);
  int asideCount = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // Skips files that are not the saved copy, among them SQLite's write-ahead log, so the count
    // below covers the copies alone.
    if (entry.path().filename().string().find(".corrupt-") == std::string::npos) continue;
    if (entry.path().extension() == ".db" ||
        entry.path().string().find("-wal") != std::string::npos)
      continue;
    ++asideCount;
    std::ifstream in(entry.path());
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    // rfind with position 0 looks only at the start of the text, so this means "begins with".
    EXPECT_EQ(kept.rfind("this is not a settings store", 0), 0u);
    EXPECT_NE(line.find(entry.path().string()), std::string::npos);
  }
  EXPECT_EQ(asideCount, 1);
}

namespace {

// The copies moved aside next to a store: file name to contents.
std::map<std::string, std::string> movedAside(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // SQLite's side files may share the name of a copy; they are left out so that each copy gives
    // one entry.
    if (name.find(".corrupt-") == std::string::npos || name.ends_with("-wal") ||
        name.ends_with("-shm"))
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    out[name] = std::string((std::istreambuf_iterator<char>(in)), {});
  }
  return out;
}

}  // namespace

TEST(StoredSettingsTest, EveryCopyMovedAsideKeepsItsOwnName) {
  TempDir dir;
  auto file = dir.path() / "settings.db";
  Log::setEcho(false);
  std::set<std::string> written;
  for (int i = 0; i < 3; ++i) {  // well within one second
    const std::string damaged = "damaged store number " + std::to_string(i);
    // Opening the stream empties the fresh store that the previous round left at this path, so
    // every round starts with a damaged file again.
    std::ofstream(file, std::ios::binary) << damaged;
    written.insert(damaged);
    StoredSettings s(file);
  }
  std::set<std::string> kept;
  for (const auto& [name, contents] : movedAside(dir.path())) kept.insert(contents);
  // Compares contents and not names: if two copies had been given the same name, one text would be
  // lost and the sets would differ.
  EXPECT_EQ(kept, written);
}

// A store held by another process beyond the busy time-out, and a store on a disk that takes no
// more (here: a file size limit below what opening it needs), are not damaged: each is reported
// and left where it is, with the reader's settings in it.
TEST(StoredSettingsTest, ABusyOrUnwritableStoreIsReportedAndLeftAsItIs) {
  TempDir dir;
  auto file = dir.path() / "settings.db";
  { StoredSettings(file).setString("CountryCode", "FR"); }
  Log::setEcho(false);

  {
    // A second connection, made directly through SQLite, plays the other process. The update
    // inside the exclusive transaction keeps the database locked until the rollback below.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           " UPDATE settings SET value = value WHERE key = 'CountryCode';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    try {
      // The short time-out keeps the test quick; the lock is held throughout, so a longer wait
      // would not help.
      StoredSettings busy(file, std::chrono::milliseconds(50));
      ADD_FAILURE() << "a busy store was opened";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // The lock must be gone before the next parts, which open the same file again.
    sqlite3_close(holder);
  }

  // The file size limit and the ignored signal apply to a whole process, so they are set in a
  // child and leave the test program as it was.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default, writing past the limit kills the process. With the signal ignored the write
    // fails with an error, which the store can report.
    signal(SIGXFSZ, SIG_IGN);
    // The limit equals the present size, so the file cannot grow by a single byte.
    const rlim_t size = static_cast<rlim_t>(std::filesystem::file_size(file));
    rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      StoredSettings full(file);
    } catch (const std::runtime_error&) {
      // _exit skips destructors and exit handlers, so the child does not delete the temporary
      // folder that the parent still uses. Code 0 means the constructor threw, 1 that the store
      // opened.
      _exit(0);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a store that cannot be written was opened";

  EXPECT_TRUE(movedAside(dir.path()).empty());
  // With the lock and the limit gone, the same file opens normally and still holds the value
  // written at the start.
  StoredSettings again(file);
  EXPECT_EQ(again.getString("CountryCode"), "FR");
}
