/*
 * Keeps typed settings in one SQLite table, and offers them through static functions that forward
 * to the current engine's store. Construction opens the file and diagnoses it: a damaged store is
 * moved aside and replaced, while other trouble throws and leaves the file in place. Only then are
 * the statements prepared that later calls reuse. Each row holds a type beside its value, and the
 * typed getters return the fallback when the stored type is not the one asked for. Single-key
 * reads share one statement, so each must finish with its row and reset before the next.
 */
#include "platform/engine/StoredSettings.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {

// The type column holds the number of a SettingType, so renumbering that enum would change the
// meaning of stores already written. IF NOT EXISTS leaves an existing table alone whatever its
// columns are, which is why diagnose tests the shape separately.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value ANY) WITHOUT ROWID";

// The message is the connection's latest one, so this must run straight after the call it checks.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "sqlite error"));
}

// The key is parameter 1 in the upsert, select and delete statements alike. A string_view need not
// end in a zero byte, so its length is passed. SQLITE_TRANSIENT makes SQLite copy the bytes,
// because the binding stays on the statement after the caller's key is gone.
void bindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string timestamp() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Only these say the file itself is damaged; busy, locked, full, read-only and I/O errors say
// nothing about the reader's data.
bool isDamage(int rc) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff gives 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool anyFileExists(const std::filesystem::path& base) {
  std::error_code ec;
  // The -wal and -shm companions count too, so a leftover one also makes the name taken and is not
  // overwritten by a later rename.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path f = base;
    f += suffix;
    if (std::filesystem::exists(f, ec)) return true;
  }
  return false;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
  open();
  if (std::optional<Problem> problem = diagnose()) {
    if (!problem->damaged) {
      // Closed by hand, since the destructor does not run for an object whose constructor throws.
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("cannot use stored settings " + file_.string() + ": " +
                               problem->text + " (the file is left as it is)");
    }
    moveAsideAndReopen("is not a valid settings store (" + problem->text + ")");
  }
  prepare();
}

StoredSettings::~StoredSettings() {
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones.
  finalize();
  if (db_) sqlite3_close(db_);
}

void StoredSettings::open() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. It carries the message, so
    // read that before closing; a null one means that no memory could be had for it.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open stored settings " + file_.string() + ": " + msg);
  }
  // Another process holding the store (a second copy of the app) is waited for this long.
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
}

// A store is valid when SQLite can read it, its integrity check passes and the table can be made.
// A store that fails for another reason (busy beyond the time-out, a full disk) is not damaged.
std::optional<StoredSettings::Problem> StoredSettings::diagnose() {
  auto failed = [this](int rc) { return Problem{isDamage(rc), sqlite3_errmsg(db_)}; };
  // Also the first statement to touch the file's contents, so a file that is not a database tends
  // to show up here rather than in open.
  int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) {
    sqlite3_finalize(s);
    return failed(rc);
  }
  const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  std::string result = verdict ? verdict : "";
  sqlite3_finalize(s);
  // The check reports its findings as rows, not as an error code. A sound file gives the single
  // row "ok"; anything else is the first problem found and counts as damage.
  if (result != "ok") return Problem{true, "integrity check: " + result};
  rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  // The table must have the shape this code writes.
  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings LIMIT 1", -1, &s, nullptr);
  // A failed prepare leaves s null, and finalizing null does nothing, so this needs no branch.
  sqlite3_finalize(s);
  // Preparing the query resolves the column names without reading a row, so an empty table passes
  // while one lacking a named column fails with SQLITE_ERROR.
  if (rc == SQLITE_ERROR) return Problem{true, "the settings table has another shape"};
  if (rc != SQLITE_OK) return failed(rc);
  return std::nullopt;
}

void StoredSettings::moveAsideAndReopen(const std::string& reason) {
  // The connection must let go of the file before it is renamed. No prepared statements exist yet,
  // because the constructor calls prepare only after this.
  sqlite3_close(db_);
  db_ = nullptr;
  // Every copy moved aside keeps its own name, even two in the same second.
  std::filesystem::path base = file_;
  base += ".corrupt-" + timestamp();
  std::filesystem::path aside = base;
  // If settings.db.corrupt-100 is taken, the next names tried are settings.db.corrupt-100-2 and
  // then settings.db.corrupt-100-3.
  for (int n = 2; anyFileExists(aside); ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  // The companions follow the main file under matching names, so SQLite can still pair them with
  // the copy. Left behind, an old log would sit beside the new store under the name that store
  // uses for its own.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file_;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    std::error_code ignored;
    if (std::filesystem::exists(side)) std::filesystem::rename(side, sideAside, ignored);
  }
  if (ec) throw std::runtime_error("cannot move aside stored settings " + file_.string());
  Log::error("Stored settings " + file_.string() + " " + reason + "; moved it to " +
             aside.string() + " and started a new store");
  open();
  // This second diagnosis also creates the table in the new file. Any problem now throws, damage
  // or not, so there is no loop of moving files aside.
  if (std::optional<Problem> problem = diagnose())
    throw std::runtime_error("cannot create stored settings " + file_.string() + ": " +
                             problem->text);
}

void StoredSettings::prepare() {
  // WAL with NORMAL sync: a commit is in the log file when the call returns, so a crash of the
  // process loses nothing; only a power cut can lose the last commits.
  check(sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db_, "pragma");
  // Writing an existing key replaces type and value together, so a key can change type: after
  // setString("a", "x") and setInt("a", 5), getInt finds 5 and getString returns its fallback.
  const char* upsert =
      "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  check(sqlite3_prepare_v2(db_, upsert, -1, &upsertText_, nullptr), db_, "prepare");
  check(sqlite3_prepare_v2(db_, upsert, -1, &upsertInt_, nullptr), db_, "prepare");
  check(sqlite3_prepare_v2(db_, upsert, -1, &upsertFloat_, nullptr), db_, "prepare");
  check(sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &select_,
                           nullptr),
        db_, "prepare");
  check(sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr), db_,
        "prepare");
}

// Setting the pointers to null makes a second call harmless.
void StoredSettings::finalize() {
  for (sqlite3_stmt* s : {upsertText_, upsertInt_, upsertFloat_, select_, remove_})
    sqlite3_finalize(s);
  upsertText_ = upsertInt_ = upsertFloat_ = select_ = remove_ = nullptr;
}

// The type decides how value is cast: it must point to a std::string_view for String, a long long
// for Int and a double for Float. A failure is logged and not reported to the caller.
void StoredSettings::write(std::string_view key, SettingType type, const void* value) {
  sqlite3_stmt* s = type == SettingType::String ? upsertText_
                    : type == SettingType::Int  ? upsertInt_
                                                : upsertFloat_;
  sqlite3_reset(s);
  bindKey(s, key);
  sqlite3_bind_int(s, 2, static_cast<int>(type));
  if (type == SettingType::String) {
    auto* text = static_cast<const std::string_view*>(value);
    sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  } else if (type == SettingType::Int) {
    sqlite3_bind_int64(s, 3, *static_cast<const long long*>(value));
  } else {
    sqlite3_bind_double(s, 3, *static_cast<const double*>(value));
  }
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE)
    Log::error("Stored settings: could not write \"" + std::string(key) +
               "\": " + sqlite3_errmsg(db_));
}

void StoredSettings::setString(std::string_view key, std::string_view value) {
  write(key, SettingType::String, &value);
}
void StoredSettings::setInt(std::string_view key, long long value) {
  write(key, SettingType::Int, &value);
}
void StoredSettings::setFloat(std::string_view key, double value) {
  write(key, SettingType::Float, &value);
}

// Returns select_ standing on the key's row, or null when there is none. The caller reads its
// columns and then resets select_; until then the open row keeps a read transaction going, and
// another lookup would replace it.
sqlite3_stmt* StoredSettings::lookup(std::string_view key) const {
  sqlite3_reset(select_);
  bindKey(select_, key);
  return sqlite3_step(select_) == SQLITE_ROW ? select_ : nullptr;
}

std::string StoredSettings::getString(std::string_view key) const {
  return getString(key, "");
}

std::string StoredSettings::getString(std::string_view key, std::string_view fallback) const {
  sqlite3_stmt* s = lookup(key);
  std::string out(fallback);
  if (s && sqlite3_column_int(s, 0) == static_cast<int>(SettingType::String)) {
    const unsigned char* text = sqlite3_column_text(s, 1);
    // The length is asked for after the text, as SQLite requires, because fetching the text may
    // convert the value. Using it keeps any zero bytes inside the string.
    out.assign(text ? reinterpret_cast<const char*>(text) : "",
               static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
  }
  sqlite3_reset(select_);
  return out;
}

long long StoredSettings::getInt(std::string_view key, long long fallback) const {
  sqlite3_stmt* s = lookup(key);
  long long out = fallback;
  // No conversion between types: a key stored as Float gives the fallback here, even if it holds
  // 2.0.
  if (s && sqlite3_column_int(s, 0) == static_cast<int>(SettingType::Int))
    out = sqlite3_column_int64(s, 1);
  sqlite3_reset(select_);
  return out;
}

double StoredSettings::getFloat(std::string_view key, double fallback) const {
  sqlite3_stmt* s = lookup(key);
  double out = fallback;
  if (s && sqlite3_column_int(s, 0) == static_cast<int>(SettingType::Float))
    out = sqlite3_column_double(s, 1);
  sqlite3_reset(select_);
  return out;
}

bool StoredSettings::hasKey(std::string_view key) const {
  bool found = lookup(key) != nullptr;
  sqlite3_reset(select_);
  return found;
}

std::optional<SettingType> StoredSettings::typeOf(std::string_view key) const {
  sqlite3_stmt* s = lookup(key);
  std::optional<SettingType> t;
  // Stays empty for a missing key, which tells it apart from a key of any type.
  if (s) t = static_cast<SettingType>(sqlite3_column_int(s, 0));
  sqlite3_reset(select_);
  return t;
}

void StoredSettings::deleteKey(std::string_view key) {
  sqlite3_reset(remove_);
  bindKey(remove_, key);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

// Uses its own statement and leaves select_ alone. The cast gives numbers as text, so one entry
// type serves every setting; a null value becomes an empty string.
std::vector<SettingEntry> StoredSettings::entries() const {
  std::vector<SettingEntry> out;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db_, "SELECT key, type, CAST(value AS TEXT) FROM settings ORDER BY key", -1,
                     &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s, 2);
    out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                   static_cast<SettingType>(sqlite3_column_int(s, 1)),
                   text ? reinterpret_cast<const char*>(text) : ""});
  }
  sqlite3_finalize(s);
  return out;
}

// ---------------------------------------------------------------------------------------------

namespace {
// The engine is asked on each call, so the static functions need a current Engine whenever they
// are used.
StoredSettings& store() {
  return Engine::current().settings();
}
}  // namespace

void Settings::setString(std::string_view key, std::string_view value) {
  store().setString(key, value);
}
void Settings::setInt(std::string_view key, long long value) {
  store().setInt(key, value);
}
void Settings::setFloat(std::string_view key, double value) {
  store().setFloat(key, value);
}
void Settings::setBool(std::string_view key, bool value) {
  store().setBool(key, value);
}
std::string Settings::getString(std::string_view key) {
  return store().getString(key);
}
std::string Settings::getString(std::string_view key, std::string_view fallback) {
  return store().getString(key, fallback);
}
int Settings::getInt(std::string_view key, int fallback) {
  return static_cast<int>(store().getInt(key, fallback));
}
float Settings::getFloat(std::string_view key, float fallback) {
  // The fallback passes through double, which holds every float value exactly, so it comes back
  // unchanged when the key is missing.
  return static_cast<float>(store().getFloat(key, fallback));
}
bool Settings::getBool(std::string_view key) {
  return store().getBool(key);
}
bool Settings::hasKey(std::string_view key) {
  return store().hasKey(key);
}
void Settings::deleteKey(std::string_view key) {
  store().deleteKey(key);
}

}  // namespace eng
