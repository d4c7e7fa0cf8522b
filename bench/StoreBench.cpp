// Committed-write throughput of the preference stores. The file store should take at least
// 100,000 committed sets a second in WAL + synchronous=NORMAL mode.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int level = 1; level <= 4; ++level) {
    for (int b = 0; b < 16; ++b)
      keys.push_back(std::to_string(level) + "_house" + std::to_string(b) + "_stage");
  }
  return keys;
}

void SetFloats(benchmark::State& state, stk::PreferenceStore& store) {
  const std::vector<std::string> keys = Keys();
  size_t i = 0;
  float value = 0;
  for (auto _ : state) {
    bool ok = store.SetFloat(keys[i], value);
    benchmark::DoNotOptimize(ok);
    i = (i + 1) % keys.size();
    value += 0.5f;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SqliteStoreSetFloat(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "stk-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot make a temp directory");
    return;
  }
  {
    auto store = stk::SqlitePreferenceStore::Open(pattern);
    if (store->IsMemoryOnly()) state.SkipWithError("the file store did not open");
    SetFloats(state, *store);
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SqliteStoreSetFloat);

// What a program would do without our store: SQLite's own file layer, the same table, the
// same pragmas our store's connection sets (1 KB pages, WAL, synchronous=NORMAL, the type
// check skipped) and one prepared INSERT OR REPLACE a committed set.
void BM_PlainSqliteInsertOrReplace(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "stk-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("cannot make a temp directory");
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::string path = dir + "/prefs.sqlite3";
  bool ok =
      sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
      sqlite3_exec(db,
                   "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                   "PRAGMA ignore_check_constraints=ON",
                   nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, stk::SqlitePreferenceStore::kCreateTable, nullptr, nullptr, nullptr) ==
          SQLITE_OK &&
      sqlite3_prepare_v2(db,
                         "INSERT OR REPLACE INTO preferences (key, type, value) "
                         "VALUES (?1, 'float', ?2)",
                         -1, &stmt, nullptr) == SQLITE_OK;
  if (!ok) {
    state.SkipWithError(db ? sqlite3_errmsg(db) : "cannot open SQLite");
  } else {
    const std::vector<std::string> keys = Keys();
    size_t i = 0;
    double value = 0;
    for (auto _ : state) {
      sqlite3_bind_text(stmt, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_double(stmt, 2, value);
      int rc = sqlite3_step(stmt);
      sqlite3_reset(stmt);
      if (rc != SQLITE_DONE) {
        state.SkipWithError(sqlite3_errmsg(db));
        break;
      }
      i = (i + 1) % keys.size();
      value += 0.5;
    }
    state.SetItemsProcessed(state.iterations());
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainSqliteInsertOrReplace);

// The writes of a frame of play: the wave countdown every frame, and a balance at each
// income. A busy town earns a few times a second: here one frame in twenty also writes a
// balance (three incomes a second); each iteration is one frame.
void BM_GameWritePattern(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "stk-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot make a temp directory");
    return;
  }
  {
    auto store = stk::SqlitePreferenceStore::Open(pattern);
    const char* balances[] = {"Food", "Wood", "Iron"};
    float countdown = 1800;
    float balance = 0;
    std::int64_t frame = 0, writes = 0;
    for (auto _ : state) {
      countdown -= 1.0f / 60.0f;
      store->SetFloat("TTLW_1", countdown);
      ++writes;
      if (++frame % 20 == 0) {
        balance += 3;
        store->SetFloat(balances[(frame / 20) % 3], balance);
        ++writes;
      }
    }
    state.counters["writes_per_frame"] =
        static_cast<double>(writes) / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_GameWritePattern)->Unit(benchmark::kMicrosecond);

void BM_MemoryStoreSetFloat(benchmark::State& state) {
  stk::MemoryPreferenceStore store;
  SetFloats(state, store);
}
BENCHMARK(BM_MemoryStoreSetFloat);

}  // namespace
