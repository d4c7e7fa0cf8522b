#include "platform/store/WalCheckpointer.h"

#include <algorithm>
#include <string_view>

#include "platform/store/WalWriteMergeVfs.h"

namespace stk {
namespace {

// Checkpoints in a row: each takes in the frames committed while the one before synced, far
// fewer each time, so that what is left for the game's connection is a few frames.
constexpr int kTries = 4;

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path, sqlite3* game) {
  sqlite3* db = nullptr;
  // Through the store's file layer: the process holds the database, and its connections take
  // SQLite's locks among themselves (DatabaseHold).
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, WalWriteMergeVfs::Name()) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // A new connection knows the log only once it has read the file.
  sqlite3_stmt* mode = nullptr;
  bool wal = sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
             sqlite3_step(mode) == SQLITE_ROW &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
  sqlite3_finalize(mode);
  if (!wal) {
    sqlite3_close(db);
    return nullptr;
  }
  // Closing must not try to checkpoint either: the game's connection does that last.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The bounds are in bytes of log: a store made by another tool may have larger pages.
  int pageSize = 1024;
  sqlite3_stmt* size = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &size, nullptr) == SQLITE_OK &&
      sqlite3_step(size) == SQLITE_ROW) {
    pageSize = std::max(512, sqlite3_column_int(size, 0));
  }
  sqlite3_finalize(size);
  std::unique_ptr<WalCheckpointer> checkpointer(new WalCheckpointer(db, game));
  const int frameBytes = pageSize + 24;
  checkpointer->handFrames_ = std::max(16, kHandBytes / frameBytes);
  checkpointer->limitFrames_ = std::max(32, kLimitBytes / frameBytes);
  checkpointer->nextAt_ = checkpointer->handFrames_;
  checkpointer->worker_ = std::thread([c = checkpointer.get()] { c->Run(); });
  return checkpointer;
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
  sqlite3_close(db_);
}

void WalCheckpointer::LogGrew(int frames) {
  if (frames >= limitFrames_) {
    FoldBackNow();
    return;
  }
  if (busy_.load(std::memory_order_acquire)) return;
  // The log starts again at the first write that finds it all taken in. When the commit
  // after the worker's run did not, the game kept committing while the worker synced: the
  // few frames left are taken in here, between two of the game's own transactions.
  const int backfilled = backfilledByWorker_.exchange(0);
  if (backfilled > 0 && frames > backfilled) {
    int log = 0, done = 0;
    sqlite3_wal_checkpoint_v2(game_, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &done);
  }
  if (frames < handFrames_) {
    nextAt_ = handFrames_;  // the log started again
    return;
  }
  if (frames < nextAt_) return;
  nextAt_ = frames + handFrames_;
  busy_.store(true, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    due_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::FoldBackNow() {
  // A run of the worker under way stops after the checkpoint it is in (its syncs cannot be
  // cut short) and the game folds back at its next commit: the log outgrows the bound by
  // at most the frames of one sync.
  if (busy_.load(std::memory_order_acquire)) {
    hurry_.store(true, std::memory_order_release);
    return;
  }
  hurry_.store(false, std::memory_order_release);
  // It leaves the log to start again from its beginning at the next write.
  int log = 0, done = 0;
  sqlite3_wal_checkpoint_v2(game_, "main", SQLITE_CHECKPOINT_RESTART, &log, &done);
  backfilledByWorker_.store(0);
  nextAt_ = handFrames_;
}

void WalCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || stop_; });
    if (stop_) return;
    due_ = false;
    lock.unlock();
    int backfilled = 0, lastLog = -1;
    for (int i = 0; i < kTries; ++i) {
      int log = 0, done = 0;
      int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &done);
      if (rc != SQLITE_OK || log < 0 || done < log) break;  // busy, failing or a reader's mark
      backfilled = done;
      if (log == lastLog) break;                          // nothing came in during the last one
      if (hurry_.load(std::memory_order_acquire)) break;  // the game folds back the rest
      lastLog = log;
    }
    backfilledByWorker_.store(backfilled);
    busy_.store(false, std::memory_order_release);
    lock.lock();
  }
}

}  // namespace stk
