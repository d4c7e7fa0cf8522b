// Committed-write throughput of the preference stores. The file store should take at least
// 100,000 committed sets a second in WAL + synchronous=NORMAL mode.
#include <benchmark/benchmark.h>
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
